#pragma once
// gzip framing (RFC 1952) for answers sent with Content-Encoding: gzip.

#include <string>
#include <string_view>

namespace devserver {

std::string gzipCompress(std::string_view data);

// True when an Accept-Encoding header value accepts gzip ("gzip", "x-gzip" or "*", q not 0).
bool acceptsGzip(std::string_view acceptEncoding);

}  // namespace devserver
