#pragma once
// Company information lists (no screen asks it yet).

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKcompanyInformationListModel final
    : public FeatureModel<QKcompanyInformationListModel, commonBackDelegate,
                          &commonBackDelegate::doFinished, UrlForm::Dictionary> {};

}  // namespace core
