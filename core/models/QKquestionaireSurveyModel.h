#pragma once
// Questionnaire results: questionresult.ashx with
// "method=questionresult&titleid=<questionnaire>".

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKquestionaireSurveyModel final
    : public FeatureModel<QKquestionaireSurveyModel, commonBackDelegate,
                          &commonBackDelegate::doFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address(std::string_view questionnaire) {
        return districtQueryUrl("questionresult.ashx", "questionresult")
            .addQuery("titleid", questionnaire)
            .text();
    }
};

}  // namespace core
