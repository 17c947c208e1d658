#include "app/FeatureScreens.h"

namespace app {

core::FeatureTable applicationFeatureTable() {
    core::FeatureTable table = core::FeatureTable::standard();
    // Each feature's screen replaces its placeholder here:
    //     table.setScreenFactory(0, [] { return std::make_shared<XUSortListViewController>(); });
    return table;
}

}  // namespace app
