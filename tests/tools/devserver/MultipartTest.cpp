/*
 * Checks parseMultipart on bodies written out by hand and on one that httplib really sent. Good
 * input must give the parts in body order with names, file names, types and exact bytes; bad input
 * must give an error instead of a partial list. The last test takes the body from the server's
 * request log, so it also shows that the log keeps binary content whole.
 */
#include "tools/devserver/Multipart.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "tests/support/DevServerFixture.h"

namespace {

using devserver::parseMultipart;

TEST(Multipart, ReadsFieldsAndFilesInOrderWithExactBytes) {
    // The length is given because the text holds a NUL, where a plain literal would end. The line
    // break followed by "--" looks like a delimiter but has another name, so it must stay in the
    // data.
    std::string picture("\x89PNG\r\n\x1a\n\r\n--notTheBoundary\0end", 30);
    std::string body =
        "preamble\r\n"
        "--XyZ\r\n"
        "Content-Disposition: form-data; name=\"type\"\r\n\r\n"
        "1\r\n"
        "--XyZ\r\n"
        "Content-Disposition: form-data; name=\"pic\"; filename=\"a;b.png\"\r\n"
        "Content-Type: image/png\r\n\r\n" +
        picture +
        "\r\n"
        "--XyZ\r\n"
        "Content-Disposition: form-data; name=\"empty\"\r\n\r\n"
        "\r\n"
        "--XyZ--\r\n";
    // The quotes around the boundary are not part of it. The three parts below also show that the
    // preamble is skipped and that an empty value still counts as a part.
    auto parts = parseMultipart(body, "multipart/form-data; boundary=\"XyZ\"");
    ASSERT_TRUE(parts) << parts.error();
    ASSERT_EQ(parts->size(), 3u);
    EXPECT_EQ((*parts)[0].name, "type");
    EXPECT_EQ((*parts)[0].data, "1");
    EXPECT_EQ((*parts)[0].filename, "");
    EXPECT_EQ((*parts)[1].name, "pic");
    EXPECT_EQ((*parts)[1].filename, "a;b.png");
    EXPECT_EQ((*parts)[1].contentType, "image/png");
    EXPECT_EQ((*parts)[1].data, picture);
    EXPECT_EQ((*parts)[2].data, "");
}

TEST(Multipart, RefusesBodiesThatDoNotFollowTheBoundary) {
    // The first case has a sound body and lacks only the boundary in its content type; the others
    // name a boundary that the body does not follow to the end.
    struct Case {
        const char* why;
        std::string body;
        std::string contentType;
    } cases[] = {
        {"no boundary", "--a\r\n\r\nx\r\n--a--", "multipart/form-data"},
        {"boundary absent", "hello", "multipart/form-data; boundary=a"},
        {"not closed", "--a\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\nvalue",
         "multipart/form-data; boundary=a"},
        {"no head end", "--a\r\nContent-Disposition: x", "multipart/form-data; boundary=a"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.why);
        EXPECT_FALSE(parseMultipart(item.body, item.contentType));
    }
}

class MultipartUploadTest : public testing_support::DevServerFixture {};

TEST_F(MultipartUploadTest, ParsesWhatAnotherClientUploads) {
    // The handler does nothing; the route is there so that the upload is accepted and logged.
    server().route("POST", "/upload", [](const devserver::Request&, devserver::Response&) {});
    httplib::Client client("127.0.0.1", port());
    httplib::MultipartFormDataItems items{{"username", "张三", "", ""},
                                          {"file", std::string("a\0b", 3), "x.jpg", "image/jpeg"}};
    ASSERT_TRUE(client.Post("/upload", items));
    auto logged = requestLog().last();
    ASSERT_TRUE(logged);
    // The client picks its own boundary, so it has to be taken from the logged Content-Type.
    auto parts = parseMultipart(logged->body, logged->header("Content-Type"));
    ASSERT_TRUE(parts) << parts.error();
    ASSERT_EQ(parts->size(), 2u);
    EXPECT_EQ((*parts)[0].name, "username");
    EXPECT_EQ((*parts)[0].data, "张三");
    EXPECT_EQ((*parts)[1].filename, "x.jpg");
    EXPECT_EQ((*parts)[1].contentType, "image/jpeg");
    EXPECT_EQ((*parts)[1].data, std::string("a\0b", 3));
}

}  // namespace
