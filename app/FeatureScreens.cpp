#include "app/FeatureScreens.h"

#include "features/mailbox/QKwardenMailBoxViewController.h"
#include "features/news/XUSortListViewController.h"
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
    return table;
}

}  // namespace app
