#pragma once
// A small GIF89a writer for the sample site's animated picture: frames of palette indexes,
// written with LZW codes that never grow past nine bits (a clear code every 250 pixels), so the
// encoder stays a few lines; the files are larger than a full LZW coder's, which is no matter
// for a picture of a few frames.
//
//     std::string gif = encodeGif(64, 64, palette, frames, 25);   // 25/100 s a frame

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

using GifColour = std::array<std::uint8_t, 3>;

// Every frame holds width * height indexes into `palette` (at most 256 colours); the picture
// loops for ever. An empty frame list or a frame of the wrong size gives "".
std::string encodeGif(int width, int height, const std::vector<GifColour>& palette,
                      const std::vector<std::vector<std::uint8_t>>& frames, int delayCentiseconds);

}  // namespace devserver
