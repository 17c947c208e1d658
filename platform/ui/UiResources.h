#pragma once
// Where the drawing layer finds its resources (images, fonts.conf): $DISTRICT_RESOURCES when
// set, else $DISTRICT_SOURCE_DIR/resources, else the folder the build was configured with.

#include <string>

namespace platform {

std::string uiResourceFolder();

}  // namespace platform
