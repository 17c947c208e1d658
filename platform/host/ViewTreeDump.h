#pragma once
// The view-tree dump of the script runner's `dump` command:
//
//   {"windows": [window...], "alerts": [{"title", "message", "buttons"}],
//    "statusBarHidden": bool, "controllers": [class names]}
//
// Each window and view is {"class", "frame": [x, y, w, h] in screen points (model values),
// "tag", then what the view describes itself with (View::describe: "text", "image", "url",
// "contentOffset", "contentSize"), "hidden", "alpha", "interactive", "children": [...]}.
// Windows are listed back to front, every live one; alerts are the one on screen then the
// waiting ones; controllers are the class names from the key window's root controller down
// every child (navigation stacks included) and modal, depth first. Main thread only.

#include <memory>
#include <string>

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"

namespace platform {

class View;

// One view and its subtree.
Dictionary describeViewTree(const View& view);
Value describeScreen();
// describeScreen() as JSON text.
std::string screenDumpJson();
Status writeScreenDump(const std::string& path);

// Where a view's bounds lie on the screen (screen points, model values).
Rect frameOnScreen(const View& view);

}  // namespace platform
