#pragma once
// A post, comment or repost not sent yet, with its optional picture. It writes itself into a
// keyed archive and reads itself back (ids and the creation time exact in 64 bits; the picture
// travels as its JPEG data). Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/ui/Image.h"

namespace microblog {

class Draft final {
  public:
    static constexpr double kJpegQuality = 0.8;

    Draft();  // a new GUID as draftId
    explicit Draft(std::int32_t draftType);
    // The archived draft; its draftId is the archive's, no new one is made.
    static Draft initWithCoder(const platform::KeyedUnarchiver& coder);
    void encodeWithCoder(platform::KeyedArchiver& coder) const;

    const std::string& draftId() const { return draftId_; }
    void setDraftId(std::string id) { draftId_ = std::move(id); }
    std::int32_t draftType() const { return draftType_; }
    void setDraftType(std::int32_t type) { draftType_ = type; }
    std::int32_t draftStatus() const { return draftStatus_; }
    void setDraftStatus(std::int32_t status) { draftStatus_ = status; }
    std::int64_t statusId() const { return statusId_; }
    void setStatusId(std::int64_t id) { statusId_ = id; }
    std::int64_t commentId() const { return commentId_; }
    void setCommentId(std::int64_t id) { commentId_ = id; }
    std::int32_t recipientedId() const { return recipientedId_; }
    void setRecipientedId(std::int32_t id) { recipientedId_ = id; }
    bool commentOrRetweet() const { return commentOrRetweet_; }
    void setCommentOrRetweet(bool on) { commentOrRetweet_ = on; }
    std::int64_t createdAt() const { return createdAt_; }  // seconds since 1970
    void setCreatedAt(std::int64_t seconds) { createdAt_ = seconds; }
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    double latitude() const { return latitude_; }
    void setLatitude(double value) { latitude_ = value; }
    double longitude() const { return longitude_; }
    void setLongitude(double value) { longitude_ = value; }

    const platform::ImagePtr& attachmentImage() const { return attachmentImage_; }
    // The same picture again changes nothing; another one replaces the picture and its data.
    void setAttachmentImage(platform::ImagePtr image);
    // The picture's JPEG data at quality 0.8, made once; nothing without a picture.
    const std::optional<platform::Bytes>& attachmentData() const;

  private:
    struct PlainInit {};
    explicit Draft(PlainInit) {}

    std::string draftId_;
    std::int32_t draftType_ = 0;
    std::int32_t draftStatus_ = 0;
    std::int64_t statusId_ = 0;
    std::int64_t commentId_ = 0;
    std::int32_t recipientedId_ = 0;
    bool commentOrRetweet_ = false;
    std::int64_t createdAt_ = 0;
    std::string text_;
    double latitude_ = 0;
    double longitude_ = 0;
    platform::ImagePtr attachmentImage_;
    mutable std::optional<platform::Bytes> attachmentData_;
};

}  // namespace microblog
