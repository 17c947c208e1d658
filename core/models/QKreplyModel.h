#pragma once
// A forum reply (no screen asks it yet).

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKreplyModel final
    : public FeatureModel<QKreplyModel, commonBackDelegate, &commonBackDelegate::doFinished,
                          UrlForm::Dictionary> {};

}  // namespace core
