/*
 * Picks the resource folder from the environment, where a variable set but empty counts as unset;
 * a build without a configured folder uses the relative path "resources".
 */
#include "platform/ui/UiResources.h"

#include <cstdlib>

namespace platform {

std::string uiResourceFolder() {
    if (const char* folder = std::getenv("DISTRICT_RESOURCES"); folder && *folder)
        return folder;
    if (const char* source = std::getenv("DISTRICT_SOURCE_DIR"); source && *source) {
        return std::string(source) + "/resources";
    }
#ifdef DISTRICT_DEFAULT_RESOURCES
    return DISTRICT_DEFAULT_RESOURCES;
#else
    return "resources";
#endif
}

}  // namespace platform
