#pragma once
// Questionnaire results: questionresult.ashx with
// "method=questionresult&titleid=<questionnaire>".

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKquestionaireSurveyModel final
    : public FeatureModel<QKquestionaireSurveyModel, commonBackDelegate,
                          &commonBackDelegate::doFinished> {};

}  // namespace core
