#pragma once
// The image picker, as the phone platform's: a navigation controller the screen presents
// modally to pick a picture. The photo library is the desktop's file chooser for pictures
// (installed by the host); there is no camera, so that source is never available. When the
// picker appears it opens the chooser once; a chosen picture reaches the delegate in the info
// entry kImagePickerOriginalImage (a PickedImage), and a cancelled choice, a file that is no
// picture, or a missing chooser ends as a cancel. The screen dismisses the picker itself. The
// delegate is held weakly and is called on the main thread, never inside the call that
// started the choice. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"

namespace platform {

class ImagePicker;

enum class ImagePickerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

inline constexpr std::string_view kImagePickerOriginalImage =
    "UIImagePickerControllerOriginalImage";

// A picked picture, as the info dictionary carries it.
class PickedImage final : public Object {
  public:
    explicit PickedImage(ImagePtr image) : image_(std::move(image)) {}
    const ImagePtr& image() const { return image_; }
    std::string description() const override { return "<PickedImage>"; }

  private:
    ImagePtr image_;
};

class ImagePickerDelegate {
  public:
    virtual ~ImagePickerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePicker& /*picker*/,
                                                                    const Dictionary& /*info*/) {}
    virtual void imagePickerControllerDidCancel(ImagePicker& /*picker*/) {}
};

// Shows the host's chooser for picture files and calls `done` once, on the main thread, with
// the chosen file's path or nothing when the user cancelled.
using ImageFileChooser =
    std::function<void(std::function<void(std::optional<std::string> path)> done)>;

class ImagePicker final : public NavigationController {
  public:
    ImagePicker();
    ~ImagePicker() override;

    static bool isSourceTypeAvailable(ImagePickerSourceType type);
    // The host's chooser; empty: none (headless runs).
    static void setImageFileChooser(ImageFileChooser chooser);

    ImagePickerSourceType sourceType() const { return sourceType_; }
    void setSourceType(ImagePickerSourceType type) { sourceType_ = type; }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool on) { allowsEditing_ = on; }

    std::shared_ptr<ImagePickerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ImagePickerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // Opens the chooser (once per picker); viewDidAppear does it.
    void beginPicking();
    bool isPicking() const { return picking_; }

    void viewDidAppear(bool animated) override;

  private:
    void choiceMade(const std::optional<std::string>& path);
    void cancelLater();

    ImagePickerSourceType sourceType_ = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    std::weak_ptr<ImagePickerDelegate> delegate_;
    bool began_ = false;
    bool picking_ = false;
};

}  // namespace platform
