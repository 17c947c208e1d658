/*
 * Compresses an answer body with one zlib call and decides from an Accept-Encoding value whether
 * the client takes gzip. The two functions share no state. gzipCompress returns an empty string
 * when zlib fails; since a gzip stream has a header and trailer even for empty input, an empty
 * result means failure.
 */
#include "tools/devserver/Gzip.h"

#include <zlib.h>

#include <cstdlib>

#include "tools/devserver/Request.h"

namespace devserver {

std::string gzipCompress(std::string_view data) {
    z_stream stream{};
    // 15 window bits plus 16 asks zlib for the gzip header and trailer.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can end the
    // stream without growing the buffer.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : std::string{};
}

bool acceptsGzip(std::string_view acceptEncoding) {
    size_t start = 0;
    while (start < acceptEncoding.size()) {
        size_t end = acceptEncoding.find(',', start);
        if (end == std::string_view::npos)
            end = acceptEncoding.size();
        std::string_view item = acceptEncoding.substr(start, end - start);
        start = end + 1;

        // For "br, gzip;q=0.5" the item "br" is skipped, then the name "gzip" with value "0.5"
        // returns true. "gzip;q=0" alone runs out of items and returns false.
        size_t semicolon = item.find(';');
        std::string_view name = item.substr(0, semicolon);
        while (!name.empty() && name.front() == ' ')
            name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        if (!equalsIgnoringCase(name, "gzip") && !equalsIgnoringCase(name, "x-gzip") &&
            name != "*") {
            continue;
        }
        if (semicolon == std::string_view::npos)
            return true;
        std::string_view parameter = item.substr(semicolon + 1);
        size_t q = parameter.find("q=");
        if (q == std::string_view::npos)
            return true;
        // The copy gives strtod the terminating null that a string_view lacks; a value that is no
        // number reads as 0.
        std::string value(parameter.substr(q + 2));
        if (std::strtod(value.c_str(), nullptr) > 0)
            return true;
    }
    return false;
}

}  // namespace devserver
