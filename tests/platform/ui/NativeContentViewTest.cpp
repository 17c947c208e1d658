/*
 * Renders a small view tree and reads back pixels to check how a view gives up its area to native
 * content. Once a provider has given a NativeContentView its content, the renderer clears that
 * area down to transparent and lists a placement with the frame, clip and opacity for the native
 * widget; views in front are still painted over it. The provider is set for the whole class and
 * not per view, so the fixture installs it and takes it away again. A last test covers the text
 * and image descriptions that views put into a Dictionary.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NativeContentView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

class FakeProvider final : public NativeContentProvider {
  public:
    bool providesNativeContent(std::string_view kind) const override { return kind == "web"; }
    std::shared_ptr<NativeContent> makeNativeContent(NativeContentView&) override {
        ++made;
        return std::make_shared<NativeContent>();
    }
    int made = 0;
};

// A red full-screen window with the status bar hidden and a blue native-content view in a
// clipping container.
class NativeContentViewTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Application::shared().setStatusBarHidden(true);
        window = std::make_shared<Window>();
        window->setBackgroundColor(Color::red());
        container = std::make_shared<View>(Rect{0, 100, 320, 100});
        container->setClipsToBounds(true);
        // In window coordinates the content starts at (10, 150) and would reach y 350, but the
        // container ends at 200, so 50 points of its height stay visible.
        content = std::make_shared<NativeContentView>("web", Rect{10, 50, 200, 200});
        content->setBackgroundColor(Color{0, 0, 1, 1});
        container->addSubview(content);
        window->addSubview(container);
        window->makeKeyAndVisible();
        NativeContentView::setNativeContentProvider(provider);
    }
    void TearDown() override {
        // The setting is static and would otherwise carry over into the next test.
        NativeContentView::setNativeContentProvider(nullptr);
        UiTest::TearDown();
    }

    std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>();
    std::shared_ptr<Window> window;
    std::shared_ptr<View> container;
    std::shared_ptr<NativeContentView> content;
};

TEST_F(NativeContentViewTest, WithoutContentTheViewDrawsItself) {
    NativeContentView::setNativeContentProvider(nullptr);
    EXPECT_FALSE(content->attachNativeContent());
    Canvas canvas = Renderer::renderScreen();
    // Samples are given in points times 2, the scale of the canvas; (50, 170) lies inside the
    // visible part of content. Colors read as alpha, red, green, blue.
    EXPECT_EQ(canvas.argb(2 * 50, 2 * 170), 0xff0000ffu);
    EXPECT_TRUE(Renderer::nativeContentPlacements().empty());
}

TEST_F(NativeContentViewTest, UnknownKindGetsNoContent) {
    auto movie = std::make_shared<NativeContentView>("movie");
    EXPECT_FALSE(movie->attachNativeContent());
    // The provider answers for one kind only, and it is not asked to make anything for others.
    EXPECT_EQ(provider->made, 0);
}

TEST_F(NativeContentViewTest, HoleIsClearedThroughTheWindowAndClipped) {
    ASSERT_TRUE(content->attachNativeContent());
    // A repeated attach reports success but keeps the content it has, so made stays at 1.
    EXPECT_TRUE(content->attachNativeContent());
    EXPECT_EQ(provider->made, 1);
    Canvas canvas = Renderer::renderScreen();
    // Zero means no color and no alpha: the red window behind is cleared as well, not just the
    // view's own blue.
    EXPECT_EQ(canvas.argb(2 * 50, 2 * 170), 0u);           // inside the hole
    EXPECT_EQ(canvas.argb(2 * 5, 2 * 170), 0xffff0000u);   // left of it
    EXPECT_EQ(canvas.argb(2 * 50, 2 * 210), 0xffff0000u);  // below the container's clip

    const auto& placements = Renderer::nativeContentPlacements();
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_EQ(placements[0].layer, content->layer().get());
    EXPECT_EQ(placements[0].frame, (Rect{10, 150, 200, 200}));
    // The frame is the full view; the clip is its overlap with the container, y 150 to 200.
    EXPECT_EQ(placements[0].clip, (Rect{10, 150, 200, 50}));
    EXPECT_DOUBLE_EQ(placements[0].opacity, 1);
}

TEST_F(NativeContentViewTest, ViewsInFrontAreDrawnOverTheHole) {
    ASSERT_TRUE(content->attachNativeContent());
    auto badge = std::make_shared<View>(Rect{0, 0, 20, 20});
    badge->setBackgroundColor(Color{0, 1, 0, 1});
    // Covers (10, 150) to (30, 170) in the window, so the sample at (15, 155) hits it.
    content->addSubview(badge);  // a subview
    auto overlay = std::make_shared<View>(Rect{100, 160, 20, 20});
    overlay->setBackgroundColor(Color::whiteColor());
    window->addSubview(overlay);  // a later sibling of an ancestor
    Canvas canvas = Renderer::renderScreen();
    EXPECT_EQ(canvas.argb(2 * 15, 2 * 155), 0xff00ff00u);
    EXPECT_EQ(canvas.argb(2 * 110, 2 * 170), 0xffffffffu);
    EXPECT_EQ(canvas.argb(2 * 50, 2 * 170), 0u);
}

TEST_F(NativeContentViewTest, TranslucentAncestorFadesTheWidgetAndStillClears) {
    ASSERT_TRUE(content->attachNativeContent());
    container->setAlpha(0.5);
    Canvas canvas = Renderer::renderScreen();
    // Alpha does not soften the clearing; a half-cleared hole would leave color over the widget.
    // The fade goes to the placement instead.
    EXPECT_EQ(canvas.argb(2 * 50, 2 * 170), 0u);
    ASSERT_EQ(Renderer::nativeContentPlacements().size(), 1u);
    EXPECT_DOUBLE_EQ(Renderer::nativeContentPlacements()[0].opacity, 0.5);
}

TEST_F(NativeContentViewTest, HiddenOrDetachedViewLeavesNoHole) {
    ASSERT_TRUE(content->attachNativeContent());
    content->setHidden(true);
    Renderer::renderScreen();
    EXPECT_TRUE(Renderer::nativeContentPlacements().empty());
    // Shown again, so that the next result depends on the detaching alone.
    content->setHidden(false);
    content->detachNativeContent();
    EXPECT_FALSE(content->hasNativeContent());
    Canvas canvas = Renderer::renderScreen();
    EXPECT_EQ(canvas.argb(2 * 50, 2 * 170), 0xff0000ffu);
    EXPECT_TRUE(Renderer::nativeContentPlacements().empty());
}

TEST(ViewDescription, LabelsButtonsAndImagesSayWhatTheyShow) {
    Label label;
    label.setText("天气");
    Dictionary labelInfo;
    label.describe(labelInfo);
    EXPECT_EQ(labelInfo["text"].text(), "天气");

    auto button = std::make_shared<Button>();
    button->setTitle("Go", ControlState::Normal);
    Dictionary buttonInfo;
    button->describe(buttonInfo);
    EXPECT_EQ(buttonInfo["text"].text(), "Go");
    EXPECT_FALSE(buttonInfo.contains("image"));

    // Images say where they came from: the resource name, kept by derived forms, or the
    // address a loader labelled them with.
    ImagePtr named = Image::imageNamed("1.png");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->sourceName(), "1.png");
    EXPECT_EQ(named->resizableImageWithCapInsets({4, 4, 4, 4})->sourceName(), "1.png");
    ImagePtr remote = named->withSourceName("http://example.cn/a.jpg");
    EXPECT_EQ(remote->sourceName(), "http://example.cn/a.jpg");
    EXPECT_EQ(remote->pixelWidth(), named->pixelWidth());
    ImageView imageView(remote);
    Dictionary imageInfo;
    imageView.describe(imageInfo);
    EXPECT_EQ(imageInfo["image"].text(), "http://example.cn/a.jpg");
    button->setBackgroundImage(named, ControlState::Normal);
    // Emptied so that a key left from the previous call cannot pass for a new one.
    buttonInfo.clear();
    button->describe(buttonInfo);
    EXPECT_EQ(buttonInfo["image"].text(), "1.png");
    // The background image is still set; the front image wins when a button has both.
    button->setImage(remote, ControlState::Normal);
    buttonInfo.clear();
    button->describe(buttonInfo);
    EXPECT_EQ(buttonInfo["image"].text(), "http://example.cn/a.jpg");

    View plain;
    Dictionary plainInfo;
    plain.describe(plainInfo);
    EXPECT_TRUE(plainInfo.empty());
}

}  // namespace
