#pragma once
// The recruitment list: recruit.ashx with "method=recruit"; the answer's rows are also kept
// in tb_talentService (the store is made when the answer arrives).

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKtalentServiceModel final : public FeatureModel<QKtalentServiceModel, commonBackDelegate,
                                                       &commonBackDelegate::doFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address() { return districtQueryUrl("recruit.ashx", "recruit").text(); }
    QKtalentServiceModel() : FeatureModel(AnswerKeys{}, StoreTiming::AtAnswer) {}

  protected:
    std::optional<CallbackValues> answerValues(int code, const platform::Value& answer) override;
};

}  // namespace core
