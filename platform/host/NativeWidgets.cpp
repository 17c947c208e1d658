/*
 * Keeps one GTK widget per view with native content, each in a clipping box on the stage's
 * GtkFixed. Factories registered by kind sit in a process-wide table; the stage installs a
 * provider that looks a view's kind up there, wraps the new widget in an entry and hands the entry
 * to the view. Stage and provider share a list of weak pointers to the entries, so the view's hold
 * decides how long a widget lives. After that, place() matches entries to the renderer's
 * placements by layer and moves, sizes, fades, shows or hides each box.
 */
#include "platform/host/NativeWidgets.h"

#include <gtk/gtk.h>

#include <cmath>
#include <map>

#include "platform/host/NativeWidgetStage.h"
#include "platform/ui/NativeContentView.h"

namespace platform {

namespace {

// A function-local static, so the table exists at the first call even when a registration runs
// during static initialisation. std::less<> lets find() take a string_view without building a
// string.
std::map<std::string, NativeWidgetFactory, std::less<>>& factories() {
    static std::map<std::string, NativeWidgetFactory, std::less<>> table;
    return table;
}

}  // namespace

// What a view keeps while it has native content: the widget in its clipping box on the stage.
struct NativeWidgetStage::Entry final : NativeContent {
    GtkWidget* fixed = nullptr;  // the stage's; null once the stage is gone
    GtkWidget* box = nullptr;    // clipping box, a child of the fixed
    GtkWidget* widget = nullptr;
    std::weak_ptr<Layer> layer;
    bool shown = false;
    Rect clip;

    // Removing the box drops the fixed's reference, the unref drops the entry's own from
    // makeNativeContent(). With the stage gone, fixed is null and only the second step runs.
    ~Entry() override {
        if (fixed && box)
            gtk_fixed_remove(GTK_FIXED(fixed), box);
        if (box)
            g_object_unref(box);
    }
};

namespace {

// Halves round away from zero: 10.5 gives 11, -0.5 gives -1.
int px(double v) {
    return static_cast<int>(std::lround(v));
}

class StageProvider final : public NativeContentProvider {
  public:
    StageProvider(GtkWidget* fixed,
                  std::shared_ptr<std::vector<std::weak_ptr<NativeWidgetStage::Entry>>> entries)
        : fixed_(fixed), entries_(std::move(entries)) {}

    bool providesNativeContent(std::string_view kind) const override {
        return hasNativeWidgetFactory(kind);
    }

    std::shared_ptr<NativeContent> makeNativeContent(NativeContentView& view) override {
        auto found = factories().find(view.nativeKind());
        if (found == factories().end())
            return nullptr;
        NativeWidgetFactory factory = found->second;  // a copy: the factory may register others
        GtkWidget* widget = factory(view);
        if (!widget)
            return nullptr;
        auto entry = std::make_shared<NativeWidgetStage::Entry>();
        entry->fixed = fixed_;
        entry->widget = widget;
        entry->layer = view.layer();
        entry->box = gtk_fixed_new();
        // The entry needs a reference of its own, so that the box is still valid after
        // gtk_fixed_remove() in ~Entry.
        g_object_ref_sink(entry->box);
        gtk_widget_set_overflow(entry->box, GTK_OVERFLOW_HIDDEN);
        gtk_fixed_put(GTK_FIXED(entry->box), widget, 0, 0);
        gtk_fixed_put(GTK_FIXED(fixed_), entry->box, 0, 0);
        // Matches the entry's initial shown == false; place() shows the box once a render has
        // given it a position.
        gtk_widget_set_visible(entry->box, false);
        entries_->push_back(entry);
        return entry;
    }

  private:
    GtkWidget* fixed_;
    std::shared_ptr<std::vector<std::weak_ptr<NativeWidgetStage::Entry>>> entries_;
};

}  // namespace

void registerNativeWidgetFactory(std::string kind, NativeWidgetFactory factory) {
    factories()[std::move(kind)] = std::move(factory);
}

bool hasNativeWidgetFactory(std::string_view kind) {
    auto found = factories().find(kind);
    // A kind registered with an empty function counts as not registered.
    return found != factories().end() && found->second;
}

GtkWidget* nativeWidgetFor(const NativeContentView& view) {
    // The cast gives null both for a view without content and for content that is not a stage
    // entry.
    auto* entry = dynamic_cast<NativeWidgetStage::Entry*>(view.nativeContent().get());
    return entry ? entry->widget : nullptr;
}

NativeWidgetStage::NativeWidgetStage()
    : fixed_(gtk_fixed_new()), entries_(std::make_shared<std::vector<std::weak_ptr<Entry>>>()) {
    g_object_ref_sink(fixed_);
    gtk_widget_set_overflow(fixed_, GTK_OVERFLOW_HIDDEN);
    NativeContentView::setNativeContentProvider(std::make_shared<StageProvider>(fixed_, entries_));
}

NativeWidgetStage::~NativeWidgetStage() {
    // The provider holds a plain pointer to the fixed, so it is uninstalled before the fixed is
    // released.
    NativeContentView::setNativeContentProvider(nullptr);
    for (auto& weak : *entries_) {
        if (auto entry = weak.lock()) {
            // The box goes with the fixed; the entry must not remove it later.
            entry->fixed = nullptr;
        }
    }
    g_object_unref(fixed_);
}

void NativeWidgetStage::place(const std::vector<NativeContentPlacement>& placements) {
    // Dropping dead entries first is what lets the loop use lock() without a null test.
    std::erase_if(*entries_, [](const std::weak_ptr<Entry>& weak) { return weak.expired(); });
    for (auto& weak : *entries_) {
        auto entry = weak.lock();
        auto layer = entry->layer.lock();
        const NativeContentPlacement* where = nullptr;
        for (const auto& placement : placements) {
            if (layer && placement.layer == layer.get())
                where = &placement;
        }
        bool show = where && !where->clip.isEmpty();
        if (show) {
            Rect clip = where->clip;
            gtk_fixed_move(GTK_FIXED(fixed_), entry->box, px(clip.x()), px(clip.y()));
            gtk_widget_set_size_request(entry->box, px(clip.width()), px(clip.height()));
            // The widget's position is relative to its box: with the frame at x 10 and the clip at
            // x 25 it goes to -15, and the box cuts off its left 15 pixels.
            gtk_fixed_move(GTK_FIXED(entry->box), entry->widget, px(where->frame.x() - clip.x()),
                           px(where->frame.y() - clip.y()));
            gtk_widget_set_size_request(entry->widget, px(where->frame.width()),
                                        px(where->frame.height()));
            gtk_widget_set_opacity(entry->box, where->opacity);
            entry->clip = clip;
        }
        // GTK is told only when the visibility changes, not after every repaint.
        if (show != entry->shown) {
            gtk_widget_set_visible(entry->box, show);
            entry->shown = show;
        }
    }
}

}  // namespace platform
