#pragma once
// A forum post's details (no screen asks it yet).

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKdetailsOfMessageModel final
    : public FeatureModel<QKdetailsOfMessageModel, commonBackDelegate,
                          &commonBackDelegate::doFinished> {};

}  // namespace core
