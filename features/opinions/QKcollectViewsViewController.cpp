/*
 * Hands the base list controller a title and eight fixed row texts, and starts a first-page
 * request with itself as receiver when requestList runs, while row selections are accepted and
 * ignored.
 */
#include "features/opinions/QKcollectViewsViewController.h"

#include "core/models/QKcollectViewsModel.h"

namespace features {

QKcollectViewsViewController::QKcollectViewsViewController()
    : FixedTitleListViewController("意见征集", {
                                                   "Dravel区“绿手指——环保齐参与活动”",
                                                   "征集2013年为民办实事项目建议",
                                                   "区环保局关于行风政风建设征求",
                                                   "企业上市情况在线调查问卷",
                                                   "践行“三创三行”精神征集",
                                                   "云岭街道公众安全感调查问卷",
                                                   "农村外出务工人员就业情况调查",
                                                   "关于环保工作征集意见（已结束）",
                                               }) {}

void QKcollectViewsViewController::requestList() {
    // shared_from_this() works only while a shared_ptr owns the controller, so this must not run
    // from the constructor.
    core::QKcollectViewsModel::requestFirstPage(
        std::static_pointer_cast<QKcollectViewsViewController>(shared_from_this()));
}

void QKcollectViewsViewController::ListTitleTbSelectSpecificRow(int) {}

}  // namespace features
