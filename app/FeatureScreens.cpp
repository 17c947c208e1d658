#include "app/FeatureScreens.h"

#include "features/mailbox/QKwardenMailBoxViewController.h"
#include "features/news/XUSortListViewController.h"
#include "features/opinions/QKcollectViewsViewController.h"
#include "features/opinions/QKquestionnaireSurveyViewController.h"
#include "features/servicehall/QKserviceHallViewController.h"

namespace app {

core::FeatureTable applicationFeatureTable() {
    core::FeatureTable table = core::FeatureTable::standard();
    // Each feature's screen replaces its placeholder here.
    table.setScreenFactory(0,
                           [] { return std::make_shared<features::XUSortListViewController>(); });
    table.setScreenFactory(
        2, [] { return std::make_shared<features::QKserviceHallViewController>(); });
    table.setScreenFactory(
        9, [] { return std::make_shared<features::QKwardenMailBoxViewController>(); });
    table.setScreenFactory(
        10, [] { return std::make_shared<features::QKcollectViewsViewController>(); });
    table.setScreenFactory(
        11, [] { return std::make_shared<features::QKquestionnaireSurveyViewController>(); });
    return table;
}

}  // namespace app
