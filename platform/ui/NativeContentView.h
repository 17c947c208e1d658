#pragma once
// A view whose area a native widget of the desktop host fills: a web page, a movie.
//
// The view stays in the view tree like any other (frame, clipping, hit testing, subviews,
// animations). Once the host has attached native content to it (hasNativeContent()), its
// layer is a native-content hole: the renderer leaves the view's area transparent and records
// where it left it (Renderer::nativeContentPlacements()), and the host places the widget
// under the drawing at that place and clip after every repaint, so whatever the view tree puts
// in front of the view (a waiting overlay, an alert, a side menu sliding over) is drawn in
// front of the widget. Without native content (headless runs, tests, a host that offers none
// for the kind) the view draws itself: subclasses draw a placeholder in drawRect.
//
// Each kind of native content has a name ("web", "movie"). The host installs one provider for
// the process; a view asks for its native content with attachNativeContent() when it first
// needs it (lazily: the engine behind a kind starts when its first view asks), and the
// content lives as long as the view keeps it. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/View.h"

namespace platform {

class NativeContentView;

// What the host keeps for one view (its widget); released when the view lets it go.
class NativeContent {
  public:
    virtual ~NativeContent() = default;
};

// The host's side: which kinds it can show natively, and making the content for a view.
class NativeContentProvider {
  public:
    virtual ~NativeContentProvider() = default;
    virtual bool providesNativeContent(std::string_view kind) const = 0;
    // Null when the content cannot be made (the view then draws itself).
    virtual std::shared_ptr<NativeContent> makeNativeContent(NativeContentView& view) = 0;
};

class NativeContentView : public View {
  public:
    explicit NativeContentView(std::string kind, const Rect& frame = {});
    ~NativeContentView() override;

    const std::string& nativeKind() const { return kind_; }

    // The process's provider (the GTK host installs one; null: none, as headless).
    static void setNativeContentProvider(std::shared_ptr<NativeContentProvider> provider);
    static bool isNativeContentAvailable(std::string_view kind);

    // Makes the native content through the provider unless the view has it already; answers
    // whether the view has it now.
    bool attachNativeContent();
    // Lets the native content go; the view draws itself again.
    void detachNativeContent();
    bool hasNativeContent() const { return content_ != nullptr; }
    const std::shared_ptr<NativeContent>& nativeContent() const { return content_; }

  private:
    std::string kind_;
    std::shared_ptr<NativeContent> content_;
};

}  // namespace platform
