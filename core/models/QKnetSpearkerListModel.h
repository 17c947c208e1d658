#pragma once
// The microblog directories: InfoList.ashx with "method=infolist&name=政务微博" or
// "name=企业信息", then "&pageNum=10&PageStart=1"; asked without a dictionary.

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKnetSpearkerListModel final
    : public FeatureModel<QKnetSpearkerListModel, commonBackDelegate,
                          &commonBackDelegate::doFinished, UrlForm::Dictionary> {};

}  // namespace core
