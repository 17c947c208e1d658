/*
 * Hands out the image loader in use, choosing on each call between the replacement and the
 * platform's shared one.
 */
#include "core/ui/widgets/SharedImageLoader.h"

namespace core {

namespace {
platform::RemoteImageLoader* replacement = nullptr;
}

platform::RemoteImageLoader& sharedImageLoader() {
    return replacement ? *replacement : platform::RemoteImageLoader::shared();
}

void setSharedImageLoader(platform::RemoteImageLoader* loader) {
    replacement = loader;
}

}  // namespace core
