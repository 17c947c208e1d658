#include "app/FeatureScreens.h"

#include "features/news/XUSortListViewController.h"
#include "features/servicehall/QKserviceHallViewController.h"
#include "microblog/directory/QKcompanyInformationController.h"
#include "microblog/directory/QKpolicyMicroBolgViewController.h"

namespace app {

core::FeatureTable applicationFeatureTable() {
    core::FeatureTable table = core::FeatureTable::standard();
    // Each feature's screen replaces its placeholder here.
    table.setScreenFactory(0,
                           [] { return std::make_shared<features::XUSortListViewController>(); });
    table.setScreenFactory(
        2, [] { return std::make_shared<features::QKserviceHallViewController>(); });
    table.setScreenFactory(
        3, [] { return std::make_shared<microblog::QKpolicyMicroBolgViewController>(); });
    table.setScreenFactory(
        5, [] { return std::make_shared<microblog::QKcompanyInformationController>(); });
    return table;
}

}  // namespace app
