/*
 * Turns the live windows, alerts and view controllers into nested lists and dictionaries and
 * writes them as JSON. describeScreen() gathers the state afresh on each call: describeViewTree()
 * recurses through a window's subviews, and a separate walk collects the controllers' class names.
 * The text and file forms share that description but differ over a value JSON cannot carry: the
 * text falls back to an empty object, the file form fails.
 */
#include "platform/host/ViewTreeDump.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/host/ClassName.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

List rectList(const Rect& r) {
    return List{r.x(), r.y(), r.width(), r.height()};
}

void addControllers(const ViewController& controller, List& into, int depth) {
    // A controller cycle is a bug elsewhere; the dump stays finite regardless.
    if (depth > 64)
        return;
    // The name goes in before the children's and the modal's: a controller with children A and B
    // and a modal M gives itself, A, B, M.
    into.emplace_back(classNameOf(controller));
    for (const auto& child : controller.childViewControllers()) {
        if (child)
            addControllers(*child, into, depth + 1);
    }
    if (const auto& modal = controller.modalViewController())
        addControllers(*modal, into, depth + 1);
}

// The key window's root controller; while the key window has none (an alert's window), the
// front-most window that has one.
std::shared_ptr<ViewController> rootController() {
    Application& app = Application::shared();
    if (auto key = app.keyWindow(); key && key->rootViewController())
        return key->rootViewController();
    auto windows = app.windows();
    // Windows are listed back to front, so walking backwards meets the front-most one first;
    // hidden ones are passed over.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (!(*it)->isHidden() && (*it)->rootViewController())
            return (*it)->rootViewController();
    }
    return nullptr;
}

}  // namespace

Rect frameOnScreen(const View& view) {
    // With no target layer the bounds are converted all the way to the screen.
    return view.layer()->convertRectTo(view.bounds(), nullptr);
}

Dictionary describeViewTree(const View& view) {
    Dictionary entry;
    entry.set("class", classNameOf(view));
    entry.set("frame", rectList(frameOnScreen(view)));
    entry.set("tag", view.tag());
    // The view fills a dictionary of its own, which is then copied in after the class, frame and
    // tag.
    Dictionary own;
    view.describe(own);
    for (const auto& [key, value] : own)
        entry.set(key, value);
    entry.set("hidden", view.isHidden());
    entry.set("alpha", view.alpha());
    entry.set("interactive", view.isUserInteractionEnabled());
    List children;
    for (const auto& sub : view.subviews())
        children.emplace_back(describeViewTree(*sub));
    entry.set("children", std::move(children));
    return entry;
}

Value describeScreen() {
    Application& app = Application::shared();
    List windows;
    for (const auto& window : app.windows())
        windows.emplace_back(describeViewTree(*window));
    List alerts;
    for (const auto& alert : AlertView::visibleAlerts()) {
        List buttons;
        for (const auto& title : alert->buttonTitles())
            buttons.emplace_back(title);
        alerts.emplace_back(Dictionary{{"title", alert->title()},
                                       {"message", alert->message()},
                                       {"buttons", std::move(buttons)}});
    }
    List controllers;
    // Without a root controller the list stays empty, but its key is still written.
    if (auto root = rootController())
        addControllers(*root, controllers, 0);
    return Dictionary{{"windows", std::move(windows)},
                      {"alerts", std::move(alerts)},
                      {"statusBarHidden", app.isStatusBarHidden()},
                      {"controllers", std::move(controllers)}};
}

std::string screenDumpJson() {
    // Texts the views hold are UTF-8 already; a view that answered something JSON cannot
    // carry (bytes, an object) is a bug in its describe(), reported as an empty dump.
    return writeJson(describeScreen()).value_or("{}");
}

Status writeScreenDump(const std::string& path) {
    // The JSON is made in full before the file is touched, so a description that cannot be written
    // leaves the file at `path` as it was.
    std::optional<std::string> json = writeJson(describeScreen());
    if (!json)
        return Failure{"the view tree holds a value JSON cannot carry"};
    return writeFileAtomically(path, *json + "\n");
}

}  // namespace platform
