/*
 * Starts from the core's standard table and sets the screen factory of indices 0 to 11, which
 * binds each entry to a concrete controller class. The factories are lambdas without captures that
 * make a new controller per call, so building the table constructs no screen and two openings
 * share no instance through it. The launch code takes the finished table by value and hands it to
 * the home view controller.
 */
#include "app/FeatureScreens.h"

#include "features/impression/QKnewImpressionViewController.h"
#include "features/mailbox/QKwardenMailBoxViewController.h"
#include "features/news/XUSortListViewController.h"
#include "features/newspaper/QKhightechNewsPaperViewController.h"
#include "features/opinions/QKcollectViewsViewController.h"
#include "features/opinions/QKquestionnaireSurveyViewController.h"
#include "features/reading/QKreadingController.h"
#include "features/servicehall/QKserviceHallViewController.h"
#include "features/spokesperson/QKnetSpeakerController.h"
#include "features/talent/QKtalentServiceViewController.h"
#include "microblog/directory/QKcompanyInformationController.h"
#include "microblog/directory/QKpolicyMicroBolgViewController.h"

namespace app {

core::FeatureTable applicationFeatureTable() {
    core::FeatureTable table = core::FeatureTable::standard();
    // Each feature's screen replaces its placeholder here.
    table.setScreenFactory(0,
                           [] { return std::make_shared<features::XUSortListViewController>(); });
    table.setScreenFactory(
        1, [] { return std::make_shared<features::QKnewImpressionViewController>(); });
    table.setScreenFactory(
        2, [] { return std::make_shared<features::QKserviceHallViewController>(); });
    table.setScreenFactory(
        3, [] { return std::make_shared<microblog::QKpolicyMicroBolgViewController>(); });
    // The index picks the entry, not the order of the calls: 5 is set before 4 here and 6 after 8
    // below, and since no index is set twice the order has no effect. When adding or moving a
    // call, keep its number matched to the entry the standard table holds there.
    table.setScreenFactory(
        5, [] { return std::make_shared<microblog::QKcompanyInformationController>(); });
    table.setScreenFactory(4, [] { return std::make_shared<features::QKnetSpeakerController>(); });
    table.setScreenFactory(
        7, [] { return std::make_shared<features::QKhightechNewsPaperViewController>(); });
    table.setScreenFactory(8, [] { return std::make_shared<features::QKreadingController>(); });
    table.setScreenFactory(
        6, [] { return std::make_shared<features::QKtalentServiceViewController>(); });
    table.setScreenFactory(
        9, [] { return std::make_shared<features::QKwardenMailBoxViewController>(); });
    table.setScreenFactory(
        10, [] { return std::make_shared<features::QKcollectViewsViewController>(); });
    table.setScreenFactory(
        11, [] { return std::make_shared<features::QKquestionnaireSurveyViewController>(); });
    return table;
}

}  // namespace app
