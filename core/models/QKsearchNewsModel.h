#pragma once
// News search: searchnews.ashx with "x=480&method=searchnews&type=<type>&key=<key>".

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/CurrentSettings.h"
#include "platform/foundation/UrlBuilder.h"

namespace core {

class QKsearchNewsModel final
    : public FeatureModel<QKsearchNewsModel, commonBackDelegate, &commonBackDelegate::doFinished> {
  public:
    // The search of `keyword` among news ("新闻") or pictures ("图片"). The server reads "x"
    // before "method" here, so the fixed keys are written in that order rather than by
    // districtQueryUrl; every value is escaped once, so a keyword holding "&", "=", "#" or "%"
    // reaches the server as it was typed.
    static std::string address(std::string_view type, std::string_view keyword) {
        platform::Settings settings = currentSettings();
        return platform::UrlBuilder(settings.district_base_url,
                                    "/qeltAPI/SelectMessage/searchnews.ashx")
            .addQuery("sig", settings.district_sig)
            .addQuery("app_key", settings.district_app_key)
            .addQuery("x", "480")
            .addQuery("method", "searchnews")
            .addQuery("type", type)
            .addQuery("key", keyword)
            .text();
    }
};

}  // namespace core
