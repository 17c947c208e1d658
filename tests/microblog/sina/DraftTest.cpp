/*
 * Archives drafts and reads them back, and checks that a draft's picture and its encoded bytes
 * change together. A draft goes through a keyed archiver into bytes, and an unarchiver opened on
 * those bytes feeds initWithCoder, so writing and reading are tested against each other. A last
 * test shows that a gap entry does not keep its table cell alive. The tests share no state, as
 * each builds its own objects.
 */
#include "microblog/sina/Draft.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "microblog/sina/DummyGapStatus.h"
#include "platform/ui/ImageContext.h"

namespace {

using microblog::Draft;

// Width and height differ so that a swap of the two would show after decoding.
platform::ImagePtr bluePicture() {
    platform::ImageContext context({8, 6});
    cairo_set_source_rgb(context.cairo(), 0, 0, 1);
    cairo_paint(context.cairo());
    return context.image();
}

// Goes through the finished bytes and not the archiver's entries, so the reader gets only what was
// really written.
platform::KeyedUnarchiver roundTrip(const Draft& draft) {
    platform::KeyedArchiver out;
    draft.encodeWithCoder(out);
    auto archive = out.archivedData();
    EXPECT_TRUE(archive) << archive.error();
    auto in = platform::KeyedUnarchiver::fromData(archive.value());
    EXPECT_TRUE(in) << in.error();
    return in.value();
}

TEST(DraftTest, NewDraftsHaveTheirOwnGuid) {
    Draft a;
    Draft b(3);
    // A GUID in text form has 32 hex digits and 4 hyphens.
    EXPECT_EQ(a.draftId().size(), 36u);
    EXPECT_NE(a.draftId(), b.draftId());
    EXPECT_EQ(b.draftType(), 3);
}

TEST(DraftTest, ArchiveWritesTheTwelveKeysInOrderAndRoundTripsExactIds) {
    Draft draft(2);
    draft.setDraftStatus(1);
    // Doubles of this size are 512 apart, so a detour through one would change the id.
    draft.setStatusId(3'512'345'678'901'234'567LL);  // beyond 2^53
    draft.setCommentId(9'007'199'254'740'993LL);
    draft.setRecipientedId(42);
    draft.setCommentOrRetweet(true);
    draft.setCreatedAt(4'102'444'800LL);  // 2100: past 32 bits
    draft.setText("转发 & 评论");
    draft.setLatitude(31.25);
    draft.setLongitude(121.5);
    draft.setAttachmentImage(bluePicture());

    // Encoded separately here because roundTrip() returns only the reader, while the order of the
    // keys is checked on the writer.
    platform::KeyedArchiver out;
    draft.encodeWithCoder(out);
    EXPECT_EQ(
        out.entries().keys(),
        (std::vector<std::string>{"draftId", "draftType", "draftStatus", "statusId", "commentId",
                                  "recipientedId", "commentOrRetweet", "createdAt", "text",
                                  "latitude", "longitude", "attachmentImage"}));

    const Draft back = Draft::initWithCoder(roundTrip(draft));
    EXPECT_EQ(back.draftId(), draft.draftId());
    EXPECT_EQ(back.draftType(), 2);
    EXPECT_EQ(back.draftStatus(), 1);
    EXPECT_EQ(back.statusId(), 3'512'345'678'901'234'567LL);
    EXPECT_EQ(back.commentId(), 9'007'199'254'740'993LL);
    EXPECT_EQ(back.recipientedId(), 42);
    EXPECT_TRUE(back.commentOrRetweet());
    EXPECT_EQ(back.createdAt(), 4'102'444'800LL);
    EXPECT_EQ(back.text(), "转发 & 评论");
    EXPECT_DOUBLE_EQ(back.latitude(), 31.25);
    EXPECT_DOUBLE_EQ(back.longitude(), 121.5);
    ASSERT_TRUE(back.attachmentData());
    // JPEG loses detail, so the stored bytes are compared and not the pixels.
    EXPECT_EQ(*back.attachmentData(), *draft.attachmentData());
    ASSERT_TRUE(back.attachmentImage());
    EXPECT_EQ(back.attachmentImage()->pixelWidth(), 8);
    EXPECT_EQ(back.attachmentImage()->pixelHeight(), 6);
}

TEST(DraftTest, PictureDataFollowsThePicture) {
    Draft draft;
    EXPECT_FALSE(draft.attachmentData());
    const platform::ImagePtr picture = bluePicture();
    draft.setAttachmentImage(picture);
    ASSERT_TRUE(draft.attachmentData());
    const platform::Bytes first = *draft.attachmentData();
    EXPECT_EQ(first[0], 0xFF);  // JPEG start of image
    EXPECT_EQ(first[1], 0xD8);
    // Setting the same picture again must leave the bytes as they were, and setting null must
    // remove them.
    draft.setAttachmentImage(picture);
    EXPECT_EQ(*draft.attachmentData(), first);
    draft.setAttachmentImage(nullptr);
    EXPECT_FALSE(draft.attachmentData());

    // A draft without a picture must come back without one, not with empty data.
    const Draft back = Draft::initWithCoder(roundTrip(draft));
    EXPECT_FALSE(back.attachmentImage());
    EXPECT_FALSE(back.attachmentData());
}

TEST(DraftTest, GapHoldsItsCellWeakly) {
    microblog::DummyGapStatus gap(7'000'000'000'000'000'001LL);
    EXPECT_EQ(gap.statusId(), 7'000'000'000'000'000'001LL);
    auto cell = std::make_shared<platform::TableViewCell>();
    gap.setCell(cell);
    EXPECT_EQ(gap.cell(), cell);
    // This was the only strong reference, so the cell is destroyed here and the gap's weak one
    // yields null.
    cell.reset();
    EXPECT_FALSE(gap.cell());
}

}  // namespace
