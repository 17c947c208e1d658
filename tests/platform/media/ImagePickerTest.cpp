/*
 * Checks how the picker turns the answer of a file chooser into one delegate call. The fixture
 * installs a chooser that opens nothing: it counts the request and keeps the picker's callback in
 * `pending`. A test then plays the user by calling `pending` with a path or with nullopt, and runs
 * advance(0), because the delegate hears the result from the run loop and not inside the callback.
 * The chooser is a static hook, so TearDown has to remove it.
 */
#include "platform/media/ImagePicker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/ui/ImageContext.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

class RecordingPickerDelegate final : public ImagePickerDelegate {
  public:
    int cancels = 0;
    ImagePtr picked;
    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePicker&,
                                                            const Dictionary& info) override {
        // A missing entry or one of another type leaves `picked` null, so the tests can tell a
        // real picture from an empty answer.
        auto entry = info[std::string(kImagePickerOriginalImage)].objectAs<PickedImage>();
        picked = entry ? entry->image() : nullptr;
    }
    void imagePickerControllerDidCancel(ImagePicker&) override { ++cancels; }
};

}  // namespace

class ImagePickerTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The lambda holds `this`, and the hook outlives the fixture object; without the reset in
        // TearDown a later picker would call into a destroyed test.
        ImagePicker::setImageFileChooser([this](auto done) {
            ++opened;
            pending = std::move(done);
        });
        picker = std::make_shared<ImagePicker>();
        delegate = std::make_shared<RecordingPickerDelegate>();
        picker->setDelegate(delegate);
    }
    void TearDown() override {
        ImagePicker::setImageFileChooser({});
        UiTest::TearDown();
    }

    int opened = 0;
    // Empty until beginPicking() reaches the chooser; calling it before that throws
    // std::bad_function_call.
    std::function<void(std::optional<std::string>)> pending;
    std::shared_ptr<ImagePicker> picker;
    std::shared_ptr<RecordingPickerDelegate> delegate;
    testing_support::TemporaryFolder folder;
};

TEST_F(ImagePickerTest, AChosenPictureReachesTheDelegate) {
    ImageContext context({30, 20}, 1, ImageOpacity::Opaque);
    auto png = context.image()->pngRepresentation();
    ASSERT_TRUE(png);
    std::string path = folder / "photo.png";
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the picker reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()),
               static_cast<std::streamsize>(png->size()));

    picker->beginPicking();
    // A second call during a pick is ignored, so `opened` stays at 1.
    picker->beginPicking();
    EXPECT_EQ(opened, 1) << "the chooser opens once";
    EXPECT_TRUE(picker->isPicking());
    pending(path);
    EXPECT_EQ(delegate->picked, nullptr) << "told from the run loop";
    advance(0);
    ASSERT_NE(delegate->picked, nullptr);
    EXPECT_EQ(delegate->picked->size(), (Size{30, 20}));
    EXPECT_FALSE(picker->isPicking());
}

TEST_F(ImagePickerTest, EveryOtherEndIsACancel) {
    std::string notPicture = folder / "notes.png";
    // The name ends in .png but the content is text, so the extension alone must not pass for a
    // picture.
    std::ofstream(notPicture) << "not a picture";
    struct Case {
        std::string name;
        std::function<void()> act;
    };
    // The lambdas capture by reference and so act on the picker made afresh in each round. "no
    // chooser" must stay last, because it removes the hook that the first two cases need.
    std::vector<Case> cases{
        {"user cancelled",
         [&] {
             picker->beginPicking();
             pending(std::nullopt);
         }},
        {"not a picture",
         [&] {
             picker->beginPicking();
             pending(notPicture);
         }},
        {"camera",
         [&] {
             picker->setSourceType(ImagePickerSourceType::Camera);
             picker->beginPicking();
         }},
        {"no chooser",
         [&] {
             ImagePicker::setImageFileChooser({});
             picker->beginPicking();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        picker = std::make_shared<ImagePicker>();
        delegate = std::make_shared<RecordingPickerDelegate>();
        picker->setDelegate(delegate);
        c.act();
        advance(0);
        EXPECT_EQ(delegate->cancels, 1);
        EXPECT_EQ(delegate->picked, nullptr);
    }
    EXPECT_FALSE(ImagePicker::isSourceTypeAvailable(ImagePickerSourceType::Camera));
    // The chooser is already gone here, so the photo library counts as available even without one.
    EXPECT_TRUE(ImagePicker::isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary));
}

TEST_F(ImagePickerTest, AGonePickerOrDelegateHearsNothing) {
    picker->beginPicking();
    // A copy of the callback, as a chooser would keep it while its dialog is open.
    auto done = pending;
    std::weak_ptr<RecordingPickerDelegate> weak = delegate;
    delegate.reset();
    done(std::nullopt);
    advance(0);  // no delegate: nothing called, nothing crashes
    // The picker still exists, so this also shows that it does not own its delegate.
    EXPECT_TRUE(weak.expired());

    auto second = std::make_shared<ImagePicker>();
    auto listener = std::make_shared<RecordingPickerDelegate>();
    second->setDelegate(listener);
    second->beginPicking();
    auto late = pending;
    // The picker goes before its answer comes. The listener stays alive, so its zero cancels mean
    // that the late callback did nothing.
    second.reset();
    late(std::nullopt);
    advance(0);
    EXPECT_EQ(listener->cancels, 0);
}
