/*
 * Sets two process-wide values at launch: the shared engine and the factory for account timelines.
 */
#include "app/TencentScreens.h"

#include "microblog/directory/MicroblogAccountScreens.h"
#include "microblog/tencent/TCWeiboVC.h"
#include "microblog/tencent/WeiboEngine.h"

namespace app {

void installTencentScreens(std::shared_ptr<platform::TCWBEngine> engine) {
    microblog::setWeiboEngine(std::move(engine));
    microblog::MicroblogAccountScreens::shared().tencent = [](const std::string& title,
                                                              const std::string& id) {
        // Takes only the row's title and id; the engine was handed over separately above.
        return std::make_shared<microblog::TCWeiboVC>(title, id);
    };
}

}  // namespace app
