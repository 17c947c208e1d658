#pragma once
// The district overview: survey.ashx with "method=survey"; the answer's "url" is the data.

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKnewSituationModel final : public FeatureModel<QKnewSituationModel, commonBackDelegate,
                                                      &commonBackDelegate::doFinished> {
  public:
    QKnewSituationModel() : FeatureModel(AnswerKeys{"errormsg", "url"}) {}
};

}  // namespace core
