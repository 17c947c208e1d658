#pragma once
// The forum login: Login.ashx on the forum server ("/DZ7.2/SelectMessage/") with
// "method=login" and the fixed account; the dictionary adds username, userpassword, deviceid.

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKloginModel final
    : public FeatureModel<QKloginModel, commonBackDelegate, &commonBackDelegate::doFinished,
                          UrlForm::Dictionary> {};

}  // namespace core
