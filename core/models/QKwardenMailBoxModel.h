#pragma once
// The mailbox: submitmailbox.ashx under "/qeltAPI/Add/" with "method=submitmailbox"; the
// parameters {"type", "username", "telephone", "content"} go in the body; the answer's
// "message" is the message.

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKwardenMailBoxModel final : public FeatureModel<QKwardenMailBoxModel, commonBackDelegate,
                                                       &commonBackDelegate::doFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address() {
        return districtSubmissionUrl("submitmailbox.ashx", "submitmailbox").text();
    }
    QKwardenMailBoxModel() : FeatureModel(AnswerKeys{"message", "datas"}) {}
};

}  // namespace core
