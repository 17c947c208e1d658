#pragma once
// The questionnaire list ("问卷调查"): asks the results of the questionnaire "Dravel区房管中心
// 调查卷" and shows eight fixed titles; any tapped row opens the same questionnaire form.
// Pushed bare on the application's navigation controller. Main thread only.

#include "features/opinions/FixedTitleListViewController.h"

namespace features {

class QKquestionnaireSurveyViewController final : public FixedTitleListViewController {
  public:
    static constexpr const char* kQuestionnaire = "Dravel区房管中心调查卷";

    QKquestionnaireSurveyViewController();

    void ListTitleTbSelectSpecificRow(int row) override;

  protected:
    void requestList() override;
};

}  // namespace features
