#include "app/FeatureScreens.h"

#include "features/impression/QKnewImpressionViewController.h"
#include "features/news/XUSortListViewController.h"
#include "features/servicehall/QKserviceHallViewController.h"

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
    return table;
}

}  // namespace app
