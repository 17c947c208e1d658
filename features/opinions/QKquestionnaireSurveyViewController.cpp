/*
 * Fills the base list controller with a title and eight fixed rows, requests the named
 * questionnaire's first page with itself as receiver, and opens a new questionnaire form on any
 * row selection.
 */
#include "features/opinions/QKquestionnaireSurveyViewController.h"

#include "core/models/QKquestionaireSurveyModel.h"
#include "features/opinions/QKfillqustionnaireSurveyViewController.h"
#include "platform/ui/NavigationController.h"

namespace features {

QKquestionnaireSurveyViewController::QKquestionnaireSurveyViewController()
    : FixedTitleListViewController("问卷调查", {
                                                   "Quorth诞生首个“家庭农场”",
                                                   "道德讲堂有创新 退休仪式展风采",
                                                   "林建国赴Dravel区进行专题调研",
                                                   "周明远调研Dravel区",
                                                   "陈秀兰：这个年比以往过得都要好",
                                                   "云岭街道公众安全感调查问卷",
                                                   "农村外出务工人员就业情况调查",
                                                   "关于环保工作征求意见（已结束）",
                                               }) {}

void QKquestionnaireSurveyViewController::requestList() {
    core::QKquestionaireSurveyModel::requestFirstPage(
        std::static_pointer_cast<QKquestionnaireSurveyViewController>(shared_from_this()),
        kQuestionnaire);
}

// The row index is ignored because every row leads to the same form. Each tap makes a new form, so
// ticks from an earlier visit are not carried over on screen; without a navigation controller
// nothing opens.
void QKquestionnaireSurveyViewController::ListTitleTbSelectSpecificRow(int) {
    if (auto nav = navigationController())
        nav->pushViewController(std::make_shared<QKfillqustionnaireSurveyViewController>(), true);
}

}  // namespace features
