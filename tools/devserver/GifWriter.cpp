/*
 * Writes an animated GIF into a string: header, a full colour table and the loop block, then a
 * control block, image header and packed pixels for each frame. Pixels go out as plain codes
 * without searching for repeats.
 */
#include "tools/devserver/GifWriter.h"

namespace devserver {

namespace {

// Low byte first, as GIF requires: 300 becomes 0x2c 0x01. Only the low 16 bits are kept.
void putWord(std::string& out, int value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

// LSB-first packing of 9-bit codes into 255-byte sub-blocks.
class CodeWriter {
  public:
    // Fewer than 8 bits remain between calls, so 16 at most are pending. From empty, 256 emits
    // 0x00 and leaves one bit set; a following 5 emits 0x0b and leaves two bits.
    void put(unsigned code) {
        bits_ |= code << count_;
        count_ += 9;
        while (count_ >= 8) {
            bytes_ += static_cast<char>(bits_ & 0xff);
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    void finish(std::string& out) {
        if (count_ > 0)
            bytes_ += static_cast<char>(bits_ & 0xff);
        // Each block starts with its length, so 600 bytes become blocks of 255, 255 and 90; a zero
        // length ends the data.
        for (size_t at = 0; at < bytes_.size(); at += 255) {
            size_t size = std::min<size_t>(255, bytes_.size() - at);
            out += static_cast<char>(size);
            out.append(bytes_, at, size);
        }
        out += '\0';
    }

  private:
    unsigned bits_ = 0;
    int count_ = 0;
    std::string bytes_;
};

}  // namespace

std::string encodeGif(int width, int height, const std::vector<GifColour>& palette,
                      const std::vector<std::vector<std::uint8_t>>& frames, int delayCentiseconds) {
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (frames.empty() || palette.empty() || palette.size() > 256 || width <= 0 || height <= 0)
        return {};
    for (const auto& frame : frames) {
        if (frame.size() != pixels)
            return {};
    }
    std::string out = "GIF89a";
    putWord(out, width);
    putWord(out, height);
    out += static_cast<char>(0xf7);  // global table of 256 colours, 8 bits per channel
    out += '\0';                     // background colour
    out += '\0';                     // aspect ratio
    for (size_t i = 0; i < 256; ++i) {
        // Unused entries are filled with black because the header promises 256 colours.
        GifColour colour = i < palette.size() ? palette[i] : GifColour{0, 0, 0};
        out.append(reinterpret_cast<const char*>(colour.data()), 3);
    }
    // Loop for ever.
    out += "\x21\xff\x0bNETSCAPE2.0\x03\x01";
    // A zero count means endless looping. The zero bytes are added separately because appending a
    // literal stops at its first zero.
    putWord(out, 0);
    out += '\0';
    constexpr unsigned kClear = 256;
    constexpr unsigned kEnd = 257;
    for (const auto& frame : frames) {
        out += "\x21\xf9\x04";
        out += static_cast<char>(0x04);  // leave the frame in place
        putWord(out, delayCentiseconds);
        out += '\0';  // no transparent colour
        out += '\0';
        out += ',';
        putWord(out, 0);
        putWord(out, 0);
        putWord(out, width);
        putWord(out, height);
        out += '\0';
        out += static_cast<char>(8);  // minimum code size
        CodeWriter codes;
        for (size_t i = 0; i < pixels; ++i) {
            // A decoder adds a table entry for each code after the first, so 250 pixels fill 258
            // to 506, short of 512, where codes would widen to ten bits.
            if (i % 250 == 0)
                codes.put(kClear);
            codes.put(frame[i]);
        }
        codes.put(kEnd);
        codes.finish(out);
    }
    out += ';';
    return out;
}

}  // namespace devserver
