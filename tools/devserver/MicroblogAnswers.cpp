/*
 * Gathers a request's fields into one list and looks up posts and uploaded pictures for the
 * answers. Fields of a multipart body come from its parts, which are also kept whole so that
 * pictureOf can find the picture. newestFirst merges two post lists into pointers, which findPost
 * can then search.
 */
#include "tools/devserver/MicroblogAnswers.h"

#include <charconv>

namespace devserver {

platform::Result<MicroblogFields> readMicroblogFields(const Request& request) {
    // Query fields go in first and body fields are appended, so a name given in both occurs twice,
    // the query's first.
    MicroblogFields out{request.query, {}};
    std::string type = request.header("Content-Type");
    if (request.method == "POST" && type.find("multipart/form-data") != std::string::npos) {
        auto parts = parseMultipart(request.body, type);
        if (!parts)
            return platform::Failure{parts.error()};
        out.parts = std::move(*parts);
        for (const auto& part : out.parts) {
            // Parts with a filename stay in `parts` only, which keeps file bytes out of the text
            // fields.
            if (part.filename.empty())
                out.fields.emplace_back(part.name, part.data);
        }
    } else if (request.method == "POST") {
        for (auto& pair : request.formFields())
            out.fields.push_back(std::move(pair));
    }
    return out;
}

// The number must fill the whole text: "12" gives 12, while "12a", " 12", "+12" and values beyond
// 64 bits give the fallback.
std::int64_t microblogNumber(const std::string& text, std::int64_t fallback) {
    std::int64_t value = fallback;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty() ? value
                                                                                     : fallback;
}

// The pointers lead into both vectors, so use the result before either one grows or goes away.
std::vector<const MicroblogPost*> newestFirst(const std::vector<MicroblogPost>& posted,
                                              const std::vector<MicroblogPost>& sample) {
    std::vector<const MicroblogPost*> out;
    for (auto it = posted.rbegin(); it != posted.rend(); ++it)
        out.push_back(&*it);
    for (const auto& post : sample)
        out.push_back(&post);
    return out;
}

const MicroblogPost* findPost(const std::vector<const MicroblogPost*>& posts, std::int64_t id) {
    for (const MicroblogPost* post : posts) {
        if (post->id == id)
            return post;
    }
    return nullptr;
}

std::string pictureOf(const std::vector<MultipartPart>& parts) {
    std::string picture;
    for (const auto& part : parts) {
        // When several parts are named "pic", the last one wins.
        if (part.name == "pic")
            picture = part.data;
    }
    return picture;
}

void answerUpload(const std::map<std::int64_t, std::string>& uploads, const std::string& id,
                  Response& response) {
    // An id that is no number is looked up as 0.
    auto found = uploads.find(microblogNumber(id, 0));
    if (found == uploads.end()) {
        response.status = 404;
        return;
    }
    response.setContent(found->second, "image/png");
}

}  // namespace devserver
