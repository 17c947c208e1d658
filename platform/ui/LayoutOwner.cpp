/*
 * Supplies owners that refuse every name by default, and a table-backed owner filled through
 * chainable calls before a layout uses it.
 */
#include "platform/ui/LayoutOwner.h"

namespace platform {

bool LayoutOwner::setOutlet(std::string_view, const std::shared_ptr<View>&) {
    return false;
}

LayoutAction LayoutOwner::actionNamed(std::string_view) {
    return {};
}

LayoutBindings& LayoutBindings::outlet(std::string name, OutletSetter setter) {
    // A repeated name replaces the earlier setter.
    outlets_[std::move(name)] = std::move(setter);
    return *this;
}

LayoutBindings& LayoutBindings::action(std::string name, LayoutAction handler) {
    actions_[std::move(name)] = std::move(handler);
    return *this;
}

bool LayoutBindings::setOutlet(std::string_view name, const std::shared_ptr<View>& object) {
    auto it = outlets_.find(name);
    // An empty setter counts as a missing outlet; calling it would throw.
    if (it == outlets_.end() || !it->second)
        return false;
    it->second(object);
    return true;
}

LayoutAction LayoutBindings::actionNamed(std::string_view name) {
    auto it = actions_.find(name);
    // Answers a copy, so a control's handler outlives this table.
    return it == actions_.end() ? LayoutAction{} : it->second;
}

}  // namespace platform
