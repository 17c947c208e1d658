/*
 * Runs one picture choice per picker and hands the outcome to a weakly held delegate. The first
 * appearance asks the shared host chooser for a path; the answer travels through a post on the
 * main run loop to choiceMade, which loads the file and reports either a finish or a cancel. A
 * refused source or an absent chooser takes the same posted route, so the delegate is not called
 * from inside beginPicking.
 */
#include "platform/media/ImagePicker.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {

ImageFileChooser& fileChooser() {
    static ImageFileChooser chooser;
    return chooser;
}

}  // namespace

ImagePicker::ImagePicker() = default;

ImagePicker::~ImagePicker() = default;

bool ImagePicker::isSourceTypeAvailable(ImagePickerSourceType type) {
    return type != ImagePickerSourceType::Camera;
}

void ImagePicker::setImageFileChooser(ImageFileChooser chooser) {
    fileChooser() = std::move(chooser);
}

void ImagePicker::viewDidAppear(bool animated) {
    NavigationController::viewDidAppear(animated);
    beginPicking();
}

void ImagePicker::beginPicking() {
    // The flag is never cleared, so a picker that appears a second time does not open another
    // chooser.
    if (began_)
        return;
    began_ = true;
    if (!isSourceTypeAvailable(sourceType_) || !fileChooser()) {
        cancelLater();
        return;
    }
    picking_ = true;
    // Held weakly so that a pending choice does not keep a dismissed picker alive; its answer is
    // then dropped.
    std::weak_ptr<ViewController> weak = weak_from_this();
    ImageFileChooser chooser = fileChooser();  // a copy: the call may install another
    chooser([weak](std::optional<std::string> path) {
        // Posted, so the delegate never runs inside the chooser's own call.
        RunLoop::main().post([weak, path] {
            if (auto self = std::static_pointer_cast<ImagePicker>(weak.lock()))
                self->choiceMade(path);
        });
    });
}

void ImagePicker::cancelLater() {
    std::weak_ptr<ViewController> weak = weak_from_this();
    RunLoop::main().post([weak] {
        if (auto self = std::static_pointer_cast<ImagePicker>(weak.lock()))
            self->choiceMade(std::nullopt);
    });
}

void ImagePicker::choiceMade(const std::optional<std::string>& path) {
    picking_ = false;
    // The delegate may release the picker during its call; this reference keeps it alive until the
    // method returns.
    auto keep = weak_from_this().lock();
    ImagePtr image = path ? Image::imageWithContentsOfFile(*path) : nullptr;
    if (path && !image)
        console("image picker: the chosen file is not a picture");
    auto d = delegate();
    if (!d)
        return;
    if (!image) {
        d->imagePickerControllerDidCancel(*this);
        return;
    }
    Dictionary info;
    info.set(std::string(kImagePickerOriginalImage),
             Value(std::static_pointer_cast<Object>(std::make_shared<PickedImage>(image))));
    d->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
}

}  // namespace platform
