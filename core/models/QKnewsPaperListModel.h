#pragma once
// The district newspaper: NewspaperList.ashx with
// "method=NewspaperList&pageNum=10&PageStart=1"; asked without a dictionary.

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKnewsPaperListModel final
    : public FeatureModel<QKnewsPaperListModel, commonBackDelegate, &commonBackDelegate::doFinished,
                          UrlForm::Dictionary> {};

}  // namespace core
