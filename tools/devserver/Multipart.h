#pragma once
// Reading a multipart/form-data body (RFC 7578) into its parts, in the order sent, so tests
// and routes can check uploaded fields and files.

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Result.h"
#include "tools/devserver/Request.h"

namespace devserver {

struct MultipartPart {
    TextPairs headers;        // the part's own headers, in order
    std::string name;         // from Content-Disposition: form-data; name="..."
    std::string filename;     // from filename="..." ("" for plain fields)
    std::string contentType;  // the part's Content-Type ("" when none)
    std::string data;         // the part's bytes, exactly
};

// `contentType` is the request's Content-Type ("multipart/form-data; boundary=..."). Fails
// when the boundary is missing or the body does not follow it up to the closing delimiter.
platform::Result<std::vector<MultipartPart>> parseMultipart(std::string_view body,
                                                            std::string_view contentType);

}  // namespace devserver
