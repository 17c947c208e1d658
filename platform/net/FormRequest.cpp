/*
 * Collects form fields and file parts in one ordered list and turns them into a request body when
 * the transfer is prepared. The format is worked out from that list unless one was set, and both
 * the body and its Content-Type follow it. In multipart form they also share boundary_, so parts,
 * format and boundary must be settled before the transfer is prepared.
 */
#include "platform/net/FormRequest.h"

#include <algorithm>
#include <random>

#include "platform/foundation/PercentEscape.h"
#include "platform/net/detail/TransferSpec.h"

namespace platform {

namespace {

// Gives 32 random hex digits, 128 bits, after the prefix. buildPostBody does not search the parts
// for the boundary, so its length is what keeps it from turning up in the data; one set by hand
// must not occur there either.
std::string randomBoundary() {
    static const char hex[] = "0123456789abcdef";
    std::random_device device;
    std::string b = "Boundary-";
    for (int i = 0; i < 32; ++i)
        b += hex[device() % 16];
    return b;
}

// A name or file name inside a quoted Content-Disposition parameter.
std::string quotedParameter(std::string_view text) {
    std::string out;
    for (char c : text) {
        // A raw quote would end the parameter and a line break would end the header line, so a"b
        // becomes a%22b. A percent sign passes through unchanged.
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out;
}

std::string withoutLineBreaks(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != '\r' && c != '\n')
            out += c;
    }
    return out;
}

void append(Bytes& body, std::string_view text) {
    body.insert(body.end(), text.begin(), text.end());
}

}  // namespace

std::string formEncode(std::string_view text) {
    return escapeQueryComponent(text);
}

std::shared_ptr<FormRequest> FormRequest::requestWithUrl(std::string url) {
    return std::make_shared<FormRequest>(Passkey{}, std::move(url));
}

FormRequest::FormRequest(Passkey key, std::string url)
    : HttpRequest(key, std::move(url)), boundary_(randomBoundary()) {
    setRequestMethod("POST");
}

void FormRequest::addPostValue(std::string key, std::string value) {
    Part part;
    part.key = std::move(key);
    part.value = std::move(value);
    parts_.push_back(std::move(part));
}

void FormRequest::setPostValue(std::string key, std::string value) {
    // Only plain fields are removed; a file part under the same key stays. The erase must come
    // before the moves below, since the lambda reads key by reference.
    parts_.erase(std::remove_if(parts_.begin(), parts_.end(),
                                [&](const Part& p) { return !p.isFile && p.key == key; }),
                 parts_.end());
    addPostValue(std::move(key), std::move(value));
}

void FormRequest::addData(Bytes data, std::string fileName, std::string contentType,
                          std::string key) {
    Part part;
    part.key = std::move(key);
    part.isFile = true;
    part.data = std::move(data);
    part.fileName = std::move(fileName);
    part.contentType = contentType.empty() ? "application/octet-stream" : std::move(contentType);
    parts_.push_back(std::move(part));
}

PostFormat FormRequest::postFormat() const {
    if (format_)
        return *format_;
    bool hasFile =
        std::any_of(parts_.begin(), parts_.end(), [](const Part& p) { return p.isFile; });
    return hasFile ? PostFormat::Multipart : PostFormat::UrlEncoded;
}

std::string FormRequest::contentType() const {
    if (postFormat() == PostFormat::Multipart)
        return "multipart/form-data; boundary=" + boundary_;
    return "application/x-www-form-urlencoded; charset=utf-8";
}

Bytes FormRequest::buildPostBody() const {
    Bytes body;
    if (postFormat() == PostFormat::UrlEncoded) {
        bool first = true;
        for (const Part& p : parts_) {
            // Reached with file parts only when UrlEncoded was set explicitly; they are then left
            // out of the body without an error.
            if (p.isFile)
                continue;  // file data needs the multipart form
            if (!first)
                append(body, "&");
            first = false;
            append(body, formEncode(p.key));
            append(body, "=");
            append(body, formEncode(p.value));
        }
        return body;
    }
    for (const Part& p : parts_) {
        append(body, "--" + boundary_ + "\r\n");
        append(body, "Content-Disposition: form-data; name=\"" + quotedParameter(p.key) + "\"");
        if (p.isFile) {
            append(body, "; filename=\"" + quotedParameter(p.fileName) + "\"\r\n");
            append(body, "Content-Type: " + withoutLineBreaks(p.contentType) + "\r\n\r\n");
            body.insert(body.end(), p.data.begin(), p.data.end());
        } else {
            append(body, "\r\n\r\n");
            append(body, p.value);
        }
        // This line break belongs to the delimiter that follows, not to the value, so the receiver
        // gets the data without it.
        append(body, "\r\n");
    }
    // The trailing "--" marks the end of the body; with no parts at all, this line is the whole
    // body.
    append(body, "--" + boundary_ + "--\r\n");
    return body;
}

void FormRequest::prepareTransfer(detail::TransferSpec& spec) const {
    HttpRequest::prepareTransfer(spec);
    // Runs after the base class has filled the spec, because it corrects that result: GET becomes
    // POST, while other methods such as PUT are kept.
    if (spec.method == "GET")
        spec.method = "POST";
    spec.body = std::make_shared<const Bytes>(buildPostBody());
    // A Content-Type already in the spec wins. For a multipart body it then has to name the same
    // boundary as boundary_, or the receiver cannot split the parts.
    if (!spec.headers.contains("Content-Type"))
        spec.headers.set("Content-Type", contentType());
}

}  // namespace platform
