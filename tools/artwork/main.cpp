// district-artwork: draws the application's bundle images into a resource folder.
//
//     district-artwork FOLDER [NAME...]
//
// Writes every image of the catalogue (or only the named ones) at 1x and 2x. The results are
// kept in the repository, so the build never has to run this.
#include <cstdio>
#include <set>
#include <string>

#include "tools/artwork/Artwork.h"
#include "tools/artwork/ArtworkWriter.h"
#include "tools/artwork/Painter.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: district-artwork FOLDER [NAME...]\n");
        return 2;
    }
    std::string folder = argv[1];
    std::set<std::string> wanted(argv + 2, argv + argc);

    artwork::Catalogue catalogue = artwork::allArtwork();
    std::set<std::string> seen;
    int written = 0;
    for (const artwork::Artwork& image : catalogue) {
        if (!seen.insert(image.name).second) {
            std::fprintf(stderr, "district-artwork: %s is in the catalogue twice\n",
                         image.name.c_str());
            return 1;
        }
        if (!wanted.empty() && !wanted.count(image.name))
            continue;
        for (int scale : {1, 2}) {
            std::string error;
            if (!artwork::writeArtwork(image, folder, scale, error)) {
                std::fprintf(stderr, "district-artwork: %s: %s\n",
                             artwork::fileNameAtScale(image.name, scale).c_str(), error.c_str());
                return 1;
            }
            ++written;
        }
    }
    for (const std::string& name : wanted) {
        if (!seen.count(name)) {
            std::fprintf(stderr, "district-artwork: no image named %s\n", name.c_str());
            return 1;
        }
    }
    artwork::releaseTextResources();
    std::printf("district-artwork: wrote %d files into %s\n", written, folder.c_str());
    return 0;
}
