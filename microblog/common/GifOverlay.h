#pragma once
// The animated picture the microblog screens lay over the picture viewer's image when the large
// picture is a GIF: the picture's size fitted by aspect into the image view's bounds, centred
// with its offsets rounded down, without user interaction, tag 9999. Main thread only.

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

namespace core {
class ImageBrowser;
}

namespace microblog {

// Lays the GIF `data` (whose first frame is `picture`) over `viewer`'s image; nothing for a
// picture without size.
void overlayGif(core::ImageBrowser& viewer, const platform::Bytes& data,
                const platform::Image& picture);

}  // namespace microblog
