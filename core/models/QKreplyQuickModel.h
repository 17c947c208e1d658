#pragma once
// A quick forum reply (no screen asks it yet).

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKreplyQuickModel final
    : public FeatureModel<QKreplyQuickModel, commonBackDelegate, &commonBackDelegate::doFinished,
                          UrlForm::Dictionary> {};

}  // namespace core
