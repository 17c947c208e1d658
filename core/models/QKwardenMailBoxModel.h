#pragma once
// The mailbox: submitmailbox.ashx under "/qeltAPI/Add/" with "method=submitmailbox"; the
// parameters {"type", "username", "telephone", "content"} go in the body; the answer's
// "message" is the message.

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKwardenMailBoxModel final : public FeatureModel<QKwardenMailBoxModel, commonBackDelegate,
                                                       &commonBackDelegate::doFinished> {
  public:
    QKwardenMailBoxModel() : FeatureModel(AnswerKeys{"message", "datas"}) {}
};

}  // namespace core
