#pragma once
// The application's main window among its windows: the backmost visible normal-level window
// with tag 0 (the notice window has tag 1). The Sina screens give it the key status back and
// put the picture viewer on it.

#include <memory>

namespace platform {
class Window;
}

namespace microblog {

std::shared_ptr<platform::Window> mainApplicationWindow();

}  // namespace microblog
