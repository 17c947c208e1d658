// The synchronous picture reads: a picture, a failure, the overall limit, and one read per
// address.

#include "core/ui/widgets/SynchronousPictureReader.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/ui/ImageContext.h"
#include "tests/support/DevServerFixture.h"

namespace {

// Runs against a server in this process and in real time, since the reads block the calling
// thread.
class SynchronousPictureReaderTest : public testing_support::DevServerFixture {
  protected:
    void SetUp() override {
        DevServerFixture::SetUp();
        platform::ImageContext context({6, 4});
        cairo_set_source_rgb(context.cairo(), 0, 0, 1);
        cairo_paint(context.cairo());
        platform::Bytes bytes = context.image()->pngRepresentation().value();
        // The handlers run after SetUp() has returned, so each captures its own copy of these
        // bytes.
        std::string png(bytes.begin(), bytes.end());
        for (const char* path : {"/p.png", "/slow.png"})
            server().route("GET", path, [png](const devserver::Request&, devserver::Response& r) {
                r.setContent(png, "image/png");
            });
        server().route("GET", "/missing.png",
                       [png](const devserver::Request&, devserver::Response& r) {
                           r.status = 404;
                           r.setContent(png, "image/png");  // a picture, but not an answer
                       });
        // Much longer than the 0.5 s limit the test gives the reader.
        switches().set("/slow.png", {.delaySeconds = 3});
    }
};

TEST_F(SynchronousPictureReaderTest, ReadsEachAddressOnceWithinTheLimit) {
    core::SynchronousPictureReader reader(0.5);
    auto picture = reader.read(url("/p.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 6);
    // The same picture object comes back, and the log shows a single request for both reads.
    EXPECT_EQ(reader.read(url("/p.png")), picture);
    EXPECT_EQ(requestLog().entriesForPath("/p.png").size(), 1u);

    // The body is a valid PNG, so it is the status 404 that makes this read fail.
    EXPECT_FALSE(reader.read(url("/missing.png")));
    EXPECT_FALSE(reader.read("file:///etc/hostname"));
    EXPECT_FALSE(reader.read("http://127.0.0.1:1/refused.png"));

    // A picture that does not come within the limit: none, and not asked again.
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(reader.read(url("/slow.png")));
    EXPECT_FALSE(reader.read(url("/slow.png")));
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Below the server's 3 s delay, so the reader gave up at its limit instead of waiting for the
    // answer.
    EXPECT_LT(waited, 2.0);
    // Five different addresses were read: p, missing, the file, refused and slow. The repeated
    // reads of p and slow do not count, so a failure is remembered just like a picture.
    EXPECT_EQ(reader.readCount(), 5u);
}

}  // namespace
