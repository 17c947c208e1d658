/*
 * Keeps one shared engine pointer in a function-local static, which is null until setWeiboEngine
 * fills it and is replaced by later calls.
 */
#include "microblog/tencent/WeiboEngine.h"

#include "platform/tencent/TCWBEngine.h"

namespace microblog {

namespace {

std::shared_ptr<platform::TCWBEngine>& slot() {
    static std::shared_ptr<platform::TCWBEngine> engine;
    return engine;
}

}  // namespace

std::shared_ptr<platform::TCWBEngine> weiboEngine() {
    return slot();
}

void setWeiboEngine(std::shared_ptr<platform::TCWBEngine> engine) {
    slot() = std::move(engine);
}

}  // namespace microblog
