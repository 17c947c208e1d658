#pragma once
// A POST of form fields: URL-encoded text, or a multipart body when file data is added (or
// the multipart format is asked for). Fields go out in the order they were added, as one list
// with the file parts. Values are percent-encoded as UTF-8 in the URL-encoded form (only
// letters, digits and "-._~" stay as they are) and sent as they are in the multipart form. The
// multipart boundary is random unless set. Main thread only, like every request.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace platform {

enum class PostFormat { UrlEncoded, Multipart };

class FormRequest final : public HttpRequest {
  public:
    static std::shared_ptr<FormRequest> requestWithUrl(std::string url);
    FormRequest(Passkey, std::string url);

    // Appends a field, also when the name is already used.
    void addPostValue(std::string key, std::string value);
    // Removes every field of that name, then appends this one.
    void setPostValue(std::string key, std::string value);
    // Appends a file part; an empty content type becomes "application/octet-stream".
    void addData(Bytes data, std::string fileName, std::string contentType, std::string key);

    // Multipart once file data has been added, else URL-encoded, unless set.
    void setPostFormat(PostFormat format) { format_ = format; }
    PostFormat postFormat() const;
    void setBoundary(std::string boundary) { boundary_ = std::move(boundary); }
    const std::string& boundary() const { return boundary_; }

    // The body and its Content-Type as they will be sent.
    Bytes buildPostBody() const;
    std::string contentType() const;

  protected:
    void prepareTransfer(detail::TransferSpec& spec) const override;

  private:
    struct Part {
        std::string key;
        std::string value;
        bool isFile = false;
        Bytes data;
        std::string fileName;
        std::string contentType;
    };
    std::vector<Part> parts_;
    std::optional<PostFormat> format_;
    std::string boundary_;
};

// Percent-encodes UTF-8 text for a form field: letters, digits and "-._~" stay, every other
// byte becomes %XX (upper-case hex), as escapeQueryComponent does.
std::string formEncode(std::string_view text);

}  // namespace platform
