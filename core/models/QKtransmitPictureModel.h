#pragma once
// A picture upload (no screen asks it yet).

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKtransmitPictureModel final
    : public FeatureModel<QKtransmitPictureModel, commonBackDelegate,
                          &commonBackDelegate::doFinished, UrlForm::Dictionary> {};

}  // namespace core
