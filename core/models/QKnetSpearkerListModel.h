#pragma once
// The microblog directories: InfoList.ashx with "method=infolist&name=政务微博" or
// "name=企业信息", then "&pageNum=10&PageStart=1"; asked without a dictionary.

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKnetSpearkerListModel final
    : public FeatureModel<QKnetSpearkerListModel, commonBackDelegate,
                          &commonBackDelegate::doFinished, UrlForm::Dictionary> {
  public:
    // The model's address (the first page of a list).
    static std::string address(std::string_view directory) {
        return districtQueryUrl("InfoList.ashx", "infolist")
            .addQuery("name", directory)
            .addQuery("pageNum", "10")
            .addQuery("PageStart", "1")
            .text();
    }
};

}  // namespace core
