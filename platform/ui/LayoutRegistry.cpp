/*
 * Keeps layout builders by name and runs one on request, handing it a context through which it
 * reaches the owner's outlets and actions. The registry keeps no views: what the builder returns
 * goes straight to the caller.
 */
#include "platform/ui/LayoutRegistry.h"

#include "platform/foundation/Console.h"

namespace platform {

void LayoutContext::connect(std::string_view name, const std::shared_ptr<View>& object) {
    // Without an owner every name asked for is recorded as missing.
    if (!owner_ || !owner_->setOutlet(name, object))
        missing_.emplace_back(name);
}

LayoutAction LayoutContext::action(std::string_view name) const {
    return owner_ ? owner_->actionNamed(name) : LayoutAction{};
}

LayoutRegistry& LayoutRegistry::shared() {
    static auto* registry = new LayoutRegistry();  // lives for the whole run
    return *registry;
}

void LayoutRegistry::registerLayout(std::string name, LayoutBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

void LayoutRegistry::removeLayout(std::string_view name) {
    auto it = builders_.find(name);
    if (it != builders_.end())
        builders_.erase(it);
}

bool LayoutRegistry::hasLayout(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

std::vector<std::shared_ptr<View>> LayoutRegistry::loadLayout(std::string_view name,
                                                              LayoutOwner* owner) const {
    auto it = builders_.find(name);
    // A name registered with an empty builder is treated as unknown.
    if (it == builders_.end() || !it->second) {
        console("Could not load the layout named \"" + std::string(name) + "\"");
        return {};
    }
    auto builder = it->second;  // a builder may register layouts while it runs
    // The context lives only for this call, so a builder must not keep a reference to it; the
    // missing names go with it.
    LayoutContext context(owner);
    return builder(context);
}

}  // namespace platform
