#pragma once
// The district newspaper: NewspaperList.ashx with
// "method=NewspaperList&pageNum=10&PageStart=1"; asked without a dictionary.

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKnewsPaperListModel final
    : public FeatureModel<QKnewsPaperListModel, commonBackDelegate, &commonBackDelegate::doFinished,
                          UrlForm::Dictionary> {
  public:
    // The model's address (the first page of a list).
    static std::string address() {
        return districtQueryUrl("NewspaperList.ashx", "NewspaperList")
            .addQuery("pageNum", "10")
            .addQuery("PageStart", "1")
            .text();
    }
};

}  // namespace core
