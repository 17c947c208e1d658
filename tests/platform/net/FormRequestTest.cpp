/*
 * Checks the bytes FormRequest builds for URL-encoded and multipart bodies, partly by calling
 * buildPostBody() and partly by looking at what the server received. For the second way, send()
 * runs a request to its end and hands back the last one logged. The expected bodies are written
 * out in full, so field order, escaping and line ends are all pinned down.
 */
#include "platform/net/FormRequest.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/net/NetTestFixture.h"

using platform::Bytes;
using platform::FormRequest;
using platform::PostFormat;

namespace {
std::string text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}
}  // namespace

class FormRequestTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        routeText("/form", R"({"errcode":0})");
    }

    // Uses EXPECT because gtest's ASSERT macros need a void function. With nothing logged it
    // returns an empty Request, so the caller's comparisons fail without touching a missing entry.
    devserver::Request send(const std::shared_ptr<FormRequest>& request) {
        keep(request);
        request->startAsynchronous();
        EXPECT_TRUE(waitUntilFinished(*request));
        EXPECT_FALSE(request->error());
        auto last = requestLog().last();
        return last ? *last : devserver::Request{};
    }
};

TEST_F(FormRequestTest, UrlEncodedFieldsGoInOrderWithEveryReservedByteEscaped) {
    auto request = FormRequest::requestWithUrl(url("/form"));
    // A space becomes %20 and not "+", a literal "+" becomes %2B, and 中 becomes its three UTF-8
    // bytes %E4%B8%AD. The second "id" is a field of its own and does not replace the first.
    request->addPostValue("comment", "a&b=c+d%e f/中");
    request->addPostValue("id", "3712345678901234567");
    request->addPostValue("access_token", "tok-._~");
    request->addPostValue("id", "second");

    const std::string expected =
        "comment=a%26b%3Dc%2Bd%25e%20f%2F%E4%B8%AD&id=3712345678901234567&access_token=tok-._~"
        "&id=second";
    EXPECT_EQ(text(request->buildPostBody()), expected);

    devserver::Request received = send(request);
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.body, expected);
    EXPECT_EQ(received.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    auto fields = received.formFields();
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"comment", "a&b=c+d%e f/中"}));
    EXPECT_EQ(fields[3].second, "second");
}

TEST_F(FormRequestTest, SetPostValueReplacesEveryEarlierValueOfTheName) {
    auto request = FormRequest::requestWithUrl(url("/form"));
    request->addPostValue("a", "1");
    request->addPostValue("b", "2");
    request->addPostValue("a", "3");
    // Both earlier "a" fields go and the new one joins at the end, which is why "b" comes first in
    // the result.
    request->setPostValue("a", "4");
    EXPECT_EQ(text(request->buildPostBody()), "b=2&a=4");
}

TEST_F(FormRequestTest, MultipartBodyIsSentByteForByte) {
    auto request = FormRequest::requestWithUrl(url("/form"));
    request->setBoundary("XyZ-boundary");
    request->addPostValue("access_token", "tok");
    request->addPostValue("status", "hi 中 & =");
    // The explicit length keeps the embedded NULs, where a plain C string would stop. It counts
    // the literal's 15 characters and its closing NUL.
    const std::string png("\x89PNG\r\n\x1a\n\0\0--XyZ", 16);
    request->addData(Bytes(png.begin(), png.end()), "pic.png", "image/png", "pic");
    // The quotes must come out as %22, or they would end the quoted filename early.
    request->addData(Bytes{'x'}, "say \"hi\".txt", "", "note");

    const std::string expected =
        "--XyZ-boundary\r\n"
        "Content-Disposition: form-data; name=\"access_token\"\r\n"
        "\r\n"
        "tok\r\n"
        "--XyZ-boundary\r\n"
        "Content-Disposition: form-data; name=\"status\"\r\n"
        "\r\n"
        "hi 中 & =\r\n"
        "--XyZ-boundary\r\n"
        "Content-Disposition: form-data; name=\"pic\"; filename=\"pic.png\"\r\n"
        "Content-Type: image/png\r\n"
        "\r\n" +
        png +
        "\r\n"
        "--XyZ-boundary\r\n"
        "Content-Disposition: form-data; name=\"note\"; filename=\"say %22hi%22.txt\"\r\n"
        "Content-Type: application/octet-stream\r\n"
        "\r\n"
        "x\r\n"
        "--XyZ-boundary--\r\n";
    // Calling addData() was enough to switch the format; the test never set it.
    EXPECT_EQ(request->postFormat(), PostFormat::Multipart);
    EXPECT_EQ(text(request->buildPostBody()), expected);

    devserver::Request received = send(request);
    EXPECT_EQ(received.body, expected);
    EXPECT_EQ(received.header("Content-Type"), "multipart/form-data; boundary=XyZ-boundary");
}

TEST_F(FormRequestTest, MultipartCanBeAskedForWithoutFilesAndBoundariesDiffer) {
    auto one = FormRequest::requestWithUrl(url("/form"));
    auto two = FormRequest::requestWithUrl(url("/form"));
    EXPECT_NE(one->boundary(), two->boundary());
    // Without files the format has to be set by hand, and a plain field then carries neither a
    // filename nor a Content-Type.
    one->setPostFormat(PostFormat::Multipart);
    one->addPostValue("k", "v");
    devserver::Request received = send(one);
    EXPECT_EQ(received.body, "--" + one->boundary() +
                                 "\r\nContent-Disposition: form-data; name=\"k\"\r\n\r\nv\r\n--" +
                                 one->boundary() + "--\r\n");
}
