#pragma once
// Job search: searchpost.ashx with "method=searchpost&type=<type>&key=<key>", or by type
// only.

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKsearchJobModel final
    : public FeatureModel<QKsearchJobModel, commonBackDelegate, &commonBackDelegate::doFinished> {
  public:
    // The vacancies of `type` ("职位" or "公司") whose job title or company holds `key`.
    static std::string address(std::string_view type, std::string_view key) {
        return districtQueryUrl("searchpost.ashx", "searchpost")
            .addQuery("type", type)
            .addQuery("key", key)
            .text();
    }
    // Every vacancy of `type`.
    static std::string address(std::string_view type) {
        return districtQueryUrl("searchpost.ashx", "searchpost").addQuery("type", type).text();
    }
};

}  // namespace core
