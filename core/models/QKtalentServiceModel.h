#pragma once
// The recruitment list: recruit.ashx with "method=recruit"; the answer's rows are also kept
// in tb_talentService (the store is made when the answer arrives).

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKtalentServiceModel final : public FeatureModel<QKtalentServiceModel, commonBackDelegate,
                                                       &commonBackDelegate::doFinished> {
  public:
    QKtalentServiceModel() : FeatureModel(AnswerKeys{}, StoreTiming::AtAnswer) {}

  protected:
    std::optional<CallbackValues> answerValues(int code, const platform::Value& answer) override;
};

}  // namespace core
