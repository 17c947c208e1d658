#pragma once
// The forum login: Login.ashx on the forum server ("/DZ7.2/SelectMessage/") with
// "method=login" and the fixed account; the dictionary adds username, userpassword, deviceid.

#include <string>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/CurrentSettings.h"
#include "platform/foundation/UrlBuilder.h"

namespace core {

class QKloginModel final
    : public FeatureModel<QKloginModel, commonBackDelegate, &commonBackDelegate::doFinished,
                          UrlForm::Dictionary> {
  public:
    // The model's address: the forum login server's Login.ashx with the district server's
    // "sig" and "app_key", "method=login" and the fixed forum account of the settings.
    static std::string address() {
        platform::Settings settings = currentSettings();
        return platform::UrlBuilder(settings.forum_login_base_url,
                                    "/DZ7.2/SelectMessage/Login.ashx")
            .addQuery("sig", settings.district_sig)
            .addQuery("app_key", settings.district_app_key)
            .addQuery("method", "login")
            .addQuery("username", settings.forum_account_username)
            .addQuery("userpassword", settings.forum_account_password)
            .text();
    }
};

}  // namespace core
