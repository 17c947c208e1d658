#pragma once
// Layout files as code: the registry maps a layout name ("ProfileVC", "StatusCell") to a
// builder that makes the layout's views, connects the owner's outlets and wires the owner's
// actions by name, and answers the layout's top-level objects in their order (callers take the
// first or the last, as they would of a loaded layout file).
//
// Builders are registered once, at start-up, by the code that owns the layouts; loading an
// unknown name answers no objects. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/LayoutOwner.h"

namespace platform {

class View;

// What a builder gets: the owner's outlets and actions, reached by name.
class LayoutContext final {
  public:
    explicit LayoutContext(LayoutOwner* owner) : owner_(owner) {}

    // Connects the owner's outlet `name` to `object`; nothing without owner or outlet.
    void connect(std::string_view name, const std::shared_ptr<View>& object);
    // The owner's handler of action `name`; empty without owner or action.
    LayoutAction action(std::string_view name) const;
    LayoutOwner* owner() const { return owner_; }
    // Outlet names the owner did not have, in the order they were asked (for diagnostics).
    const std::vector<std::string>& missingOutlets() const { return missing_; }

  private:
    LayoutOwner* owner_;
    std::vector<std::string> missing_;
};

using LayoutBuilder = std::function<std::vector<std::shared_ptr<View>>(LayoutContext& context)>;

class LayoutRegistry final {
  public:
    static LayoutRegistry& shared();

    // Registers (or replaces) the builder of `name`.
    void registerLayout(std::string name, LayoutBuilder builder);
    void removeLayout(std::string_view name);
    bool hasLayout(std::string_view name) const;

    // Builds the layout `name` for `owner` (may be null) and answers its top-level objects in
    // order; none when the name is unknown.
    std::vector<std::shared_ptr<View>> loadLayout(std::string_view name,
                                                  LayoutOwner* owner = nullptr) const;

    // Forgets every builder (between tests).
    void reset() { builders_.clear(); }

    LayoutRegistry(const LayoutRegistry&) = delete;
    LayoutRegistry& operator=(const LayoutRegistry&) = delete;

  private:
    LayoutRegistry() = default;
    std::map<std::string, LayoutBuilder, std::less<>> builders_;
};

}  // namespace platform
