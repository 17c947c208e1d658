/*
 * Returns the first window in the application's list that passes all three tests, so list order
 * decides; null when none does.
 */
#include "microblog/sina/MainWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace microblog {

std::shared_ptr<platform::Window> mainApplicationWindow() {
    for (const auto& window : platform::Application::shared().windows()) {
        if (window->tag() == 0 && !window->isHidden() &&
            window->windowLevel() == platform::WindowLevel::Normal)
            return window;
    }
    return nullptr;
}

}  // namespace microblog
