// Resource images by name, with the "@2x" file preferred, kept by name once found.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/foundation/AppFolders.h"
#include "platform/ui/Image.h"

namespace platform {

namespace {

std::map<std::string, ImagePtr, std::less<>>& namedImages() {
    static std::map<std::string, ImagePtr, std::less<>> images;
    return images;
}

// `scale` is the one the file's name gives ("@2x": 2).
ImagePtr loadIfPresent(const std::string& path, double scale) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A screen's pictures decode side by side while it is built; others decode here.
    if (ImagePtr image = Image::imageDecodingInBackground(data, scale))
        return image;
    return Image::imageWithData(data, scale);
}

}  // namespace

ImagePtr Image::imageNamed(std::string_view name) {
    if (name.empty())
        return nullptr;
    auto& images = namedImages();
    if (auto found = images.find(name); found != images.end())
        return found->second;

    std::string file(name);
    std::size_t slash = file.rfind('/');
    std::size_t dot = file.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        file += ".png";
        dot = file.size() - 4;
    }
    std::string stem = file.substr(0, dot), extension = file.substr(dot);
    std::string folder = AppFolders::current().resourcesDirectory() + "/";

    ImagePtr image;
    if (stem.size() >= 3 && stem.compare(stem.size() - 3, 3, "@2x") == 0) {
        image = loadIfPresent(folder + file, 2);
    } else {
        image = loadIfPresent(folder + stem + "@2x" + extension, 2);
        if (!image)
            image = loadIfPresent(folder + file, 1);
    }
    if (image) {
        image = image->withSourceName(std::string(name));
        images.emplace(std::string(name), image);
    }
    return image;
}

void Image::purgeNamedImages() {
    namedImages().clear();
}

}  // namespace platform
