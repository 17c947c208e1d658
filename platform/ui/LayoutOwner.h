#pragma once
// The owner of a layout being built: the object whose outlets the layout connects and whose
// actions its controls call (a view controller for its own layout, a table for a cell's).
//
// Outlets and actions are found by name. An owner implements LayoutOwner (view controllers
// do), or fills a LayoutBindings with a setter per outlet and a handler per action. Handlers
// are stored by the controls they are wired to, so an owner hands out handlers that reach it
// through a weak reference; a handler never keeps its owner alive.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class View;

// What a control calls when the event it is wired to happens; `sender` is the control.
using LayoutAction = std::function<void(const std::shared_ptr<View>& sender)>;

class LayoutOwner {
  public:
    virtual ~LayoutOwner() = default;
    // Connects the outlet `name` to `object`; answers whether the owner has that outlet.
    virtual bool setOutlet(std::string_view name, const std::shared_ptr<View>& object);
    // The handler of the action `name`; empty when the owner has no such action.
    virtual LayoutAction actionNamed(std::string_view name);
};

// An owner made of tables: outlet name -> setter, action name -> handler.
class LayoutBindings final : public LayoutOwner {
  public:
    using OutletSetter = std::function<void(const std::shared_ptr<View>& object)>;

    LayoutBindings& outlet(std::string name, OutletSetter setter);
    LayoutBindings& action(std::string name, LayoutAction handler);

    bool setOutlet(std::string_view name, const std::shared_ptr<View>& object) override;
    LayoutAction actionNamed(std::string_view name) override;

  private:
    std::map<std::string, OutletSetter, std::less<>> outlets_;
    std::map<std::string, LayoutAction, std::less<>> actions_;
};

}  // namespace platform
