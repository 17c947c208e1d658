/*
 * Turns a byte count into megabyte text by cutting printed digits: 1572864 bytes print as
 * "1.500000" and come out as "1.50".
 */
#include "features/newspaper/SizeText.h"

#include <cstdio>

namespace features {

std::string megabytesText(std::uint64_t bytes) {
    float megabytes = static_cast<float>(bytes) / 1024 / 1024;
    char text[64];
    std::snprintf(text, sizeof text, "%lf", static_cast<double>(megabytes));
    std::string shown = text;
    auto point = shown.find('.');
    if (point != std::string::npos && shown.size() > point + 3)
        shown.resize(point + 3);
    return shown;
}

}  // namespace features
