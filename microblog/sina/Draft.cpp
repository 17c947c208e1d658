/*
 * Creates drafts with a fresh id, keeps an attached picture together with its JPEG bytes, and
 * carries the whole draft through a keyed archive. The archive holds the bytes rather than the
 * picture object, so encoding goes through attachmentData() and decoding rebuilds the picture from
 * them. Both directions must use the same keys and integer widths.
 */
#include "microblog/sina/Draft.h"

#include "microblog/sina/StringAdditions.h"

namespace microblog {

Draft::Draft() : draftId_(generateGuid()) {}

// Delegates first, so a typed draft gets its generated id the same way.
Draft::Draft(std::int32_t draftType) : Draft() {
    draftType_ = draftType;
}

void Draft::setAttachmentImage(platform::ImagePtr image) {
    // Compares pointers, not pixels: setting the same picture again keeps the existing bytes and
    // avoids another lossy encoding.
    if (image == attachmentImage_)
        return;
    attachmentImage_ = std::move(image);
    attachmentData_.reset();
    if (attachmentImage_)
        attachmentData_ = attachmentImage_->jpegRepresentation(kJpegQuality);
}

// Encodes on demand when a picture has no bytes yet; without a picture the result stays empty.
const std::optional<platform::Bytes>& Draft::attachmentData() const {
    if (!attachmentData_ && attachmentImage_)
        attachmentData_ = attachmentImage_->jpegRepresentation(kJpegQuality);
    return attachmentData_;
}

void Draft::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeObject("draftId", platform::Value(draftId_));
    coder.encodeInt32("draftType", draftType_);
    coder.encodeInt32("draftStatus", draftStatus_);
    coder.encodeInt64("statusId", statusId_);
    coder.encodeInt64("commentId", commentId_);
    coder.encodeInt32("recipientedId", recipientedId_);
    coder.encodeBool("commentOrRetweet", commentOrRetweet_);
    coder.encodeInt64("createdAt", createdAt_);
    coder.encodeObject("text", platform::Value(text_));
    coder.encodeDouble("latitude", latitude_);
    coder.encodeDouble("longitude", longitude_);
    const std::optional<platform::Bytes>& data = attachmentData();
    // Without bytes a null value goes under the key, which the isBytes() test in initWithCoder
    // passes over.
    coder.encodeObject("attachmentImage", data ? platform::Value(*data) : platform::Value());
}

Draft Draft::initWithCoder(const platform::KeyedUnarchiver& coder) {
    Draft draft{PlainInit{}};
    const platform::Value id = coder.decodeObject("draftId");
    if (id.isText())
        draft.draftId_ = id.text();
    draft.draftType_ = coder.decodeInt32("draftType");
    draft.draftStatus_ = coder.decodeInt32("draftStatus");
    draft.statusId_ = coder.decodeInt64("statusId");
    draft.commentId_ = coder.decodeInt64("commentId");
    draft.recipientedId_ = coder.decodeInt32("recipientedId");
    draft.commentOrRetweet_ = coder.decodeBool("commentOrRetweet");
    draft.createdAt_ = coder.decodeInt64("createdAt");
    const platform::Value text = coder.decodeObject("text");
    if (text.isText())
        draft.text_ = text.text();
    draft.latitude_ = coder.decodeDouble("latitude");
    draft.longitude_ = coder.decodeDouble("longitude");
    const platform::Value picture = coder.decodeObject("attachmentImage");
    if (picture.isBytes()) {
        // Keeps the archived bytes as they are, so archiving again does not recompress the
        // picture.
        draft.attachmentData_ = picture.bytes();
        draft.attachmentImage_ = platform::Image::imageWithData(picture.bytes());
    }
    return draft;
}

}  // namespace microblog
