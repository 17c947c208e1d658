#pragma once
// What the two microblog stand-ins' APIs share: reading a request's fields (the query, then
// the form or the multipart fields), whole numbers of fields, the service's posts newest
// first with the ones sent to it ahead of the sample's, the picture of a picture post, and
// the answer with an uploaded picture.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Result.h"
#include "tools/devserver/MicroblogSample.h"
#include "tools/devserver/Multipart.h"
#include "tools/devserver/Request.h"
#include "tools/devserver/Response.h"

namespace devserver {

struct MicroblogFields {
    TextPairs fields;  // query, then form or multipart fields
    std::vector<MultipartPart> parts;
};

// The fields of an API request; a failure when a multipart body cannot be read.
platform::Result<MicroblogFields> readMicroblogFields(const Request& request);

// `text` as a whole decimal number, or `fallback` when it is empty or not wholly one.
std::int64_t microblogNumber(const std::string& text, std::int64_t fallback);

// The posts sent to the service (`posted`, newest last), newest first, then the sample's.
std::vector<const MicroblogPost*> newestFirst(const std::vector<MicroblogPost>& posted,
                                              const std::vector<MicroblogPost>& sample);

// The post of `posts` with `id`, or nullptr.
const MicroblogPost* findPost(const std::vector<const MicroblogPost*>& posts, std::int64_t id);

// The bytes of the "pic" part of a picture post, "" when there is none.
std::string pictureOf(const std::vector<MultipartPart>& parts);

// The uploaded picture whose post id is `id` (image/png), or 404.
void answerUpload(const std::map<std::int64_t, std::string>& uploads, const std::string& id,
                  Response& response);

}  // namespace devserver
