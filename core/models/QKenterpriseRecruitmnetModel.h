#pragma once
// One company's jobs: recruit.ashx with "method=recruit&name=<company name>".

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKenterpriseRecruitmnetModel final
    : public FeatureModel<QKenterpriseRecruitmnetModel, commonBackDelegate,
                          &commonBackDelegate::doFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address(std::string_view companyName) {
        return districtQueryUrl("recruit.ashx", "recruit").addQuery("name", companyName).text();
    }
};

}  // namespace core
