#include "platform/ui/PixbufLoader.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace platform::pixbuf {

GdkPixbufLoader* loadWhole(const std::vector<std::uint8_t>& data) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    GError* error = nullptr;
    bool ok = gdk_pixbuf_loader_write(loader, data.data(), data.size(), &error);
    if (error)
        g_clear_error(&error);
    // Closing finishes the decode; an error there means truncated or damaged data.
    ok = gdk_pixbuf_loader_close(loader, &error) && ok;
    if (error)
        g_clear_error(&error);
    if (ok)
        return loader;
    g_object_unref(loader);
    return nullptr;
}

}  // namespace platform::pixbuf
