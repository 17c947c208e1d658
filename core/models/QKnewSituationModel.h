#pragma once
// The district overview: survey.ashx with "method=survey"; the answer's "url" is the data.

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKnewSituationModel final : public FeatureModel<QKnewSituationModel, commonBackDelegate,
                                                      &commonBackDelegate::doFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address() { return districtQueryUrl("survey.ashx", "survey").text(); }
    QKnewSituationModel() : FeatureModel(AnswerKeys{"errormsg", "url"}) {}
};

}  // namespace core
