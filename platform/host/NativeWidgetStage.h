#pragma once
// The GTK window's layer of native widgets (see NativeWidgets.h): a GtkFixed under the
// drawing that holds, for each view with native content, a clipping box at the view's clip
// with the widget inside it at the view's frame. The window installs the stage as the process's
// native content provider while it runs and calls place() after every repaint.

#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Renderer.h"

typedef struct _GtkWidget GtkWidget;

namespace platform {

class NativeWidgetStage final {
  public:
    NativeWidgetStage();
    ~NativeWidgetStage();  // uninstalls the provider; the widgets go with the fixed
    NativeWidgetStage(const NativeWidgetStage&) = delete;
    NativeWidgetStage& operator=(const NativeWidgetStage&) = delete;

    // The GtkFixed to put under the drawing (owned by the stage until added to a parent).
    GtkWidget* widget() const { return fixed_; }

    // Moves, clips, fades and shows each widget where the last render left its hole; hides the
    // widgets of views that were not drawn.
    void place(const std::vector<NativeContentPlacement>& placements);

    struct Entry;

  private:
    GtkWidget* fixed_;
    std::shared_ptr<std::vector<std::weak_ptr<Entry>>> entries_;
};

}  // namespace platform
