#pragma once
// Job details (no screen asks it yet).

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKjobDetailModel final
    : public FeatureModel<QKjobDetailModel, commonBackDelegate, &commonBackDelegate::doFinished> {};

}  // namespace core
