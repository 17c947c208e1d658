#pragma once
// The image loader the remote image views and buttons use: the program's shared loader,
// unless another one was put in its place (tests give theirs a temporary cache folder).
// Main thread only.

#include "platform/widgets/RemoteImageLoader.h"

namespace core {

platform::RemoteImageLoader& sharedImageLoader();
// Null puts the program's shared loader back. The loader must outlive its use here.
void setSharedImageLoader(platform::RemoteImageLoader* loader);

}  // namespace core
