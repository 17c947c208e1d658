// The devserver's reading of a request, over any bytes taken as an HTTP request as the client
// sent it: a request line, header lines, a blank line and the body. The request is made as the
// server makes it from what its HTTP library received (the target split into path and query,
// both decoded), then every reading the routes do runs over it: query and form fields, the
// district checks with the JSON body, multipart parts, the Range header, the microblog
// fields. Nothing crashes, and what is read stays inside what was sent.

#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "tools/devserver/ByteRange.h"
#include "tools/devserver/DistrictQuery.h"
#include "tools/devserver/MicroblogAnswers.h"
#include "tools/devserver/Multipart.h"
#include "tools/devserver/Request.h"

namespace {

std::string_view withoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// "GET /path?query HTTP/1.1", "Name: value" lines, a blank line, the body.
devserver::Request requestOf(std::string_view sent) {
    devserver::Request request;
    std::size_t lineEnd = sent.find('\n');
    std::string_view requestLine = withoutCarriageReturn(sent.substr(0, lineEnd));
    std::string_view rest =
        lineEnd == std::string_view::npos ? std::string_view() : sent.substr(lineEnd + 1);
    std::size_t space = requestLine.find(' ');
    request.method = std::string(requestLine.substr(0, space));
    std::string_view target =
        space == std::string_view::npos ? std::string_view() : requestLine.substr(space + 1);
    request.setTarget(std::string(target.substr(0, target.rfind(" HTTP/"))));
    while (!rest.empty()) {
        lineEnd = rest.find('\n');
        std::string_view line = withoutCarriageReturn(rest.substr(0, lineEnd));
        rest = lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 1);
        if (line.empty())
            break;
        std::size_t colon = line.find(':');
        std::string_view value =
            colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
        value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
        request.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    request.body = std::string(rest);
    return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view sent = fuzz::textOf(data, size);
    devserver::Request request = requestOf(sent);

    fuzz::check(request.path.size() <= request.target.size(), "the decoded path is no longer");
    auto fieldsIn = [](const std::string& text) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '&')) + 1;
    };
    fuzz::check(request.query.size() <= fieldsIn(request.rawQuery),
                "at most one query pair per field");
    fuzz::check(request.formFields().size() <= fieldsIn(request.body),
                "at most one form pair per field");

    devserver::SampleSiteOptions options;
    for (std::string_view method : {"newscenter", "recruit", "introduce"}) {
        auto query = devserver::checkDistrictQuery(request, options, method);
        if (!query)
            fuzz::check(!query.error().empty(), "a refused request is told why");
    }
    (void)devserver::checkSignature(request, options);

    auto parts = devserver::parseMultipart(request.body, request.header("Content-Type"));
    if (parts) {
        for (const devserver::MultipartPart& part : *parts)
            fuzz::check(request.body.find(part.data) != std::string::npos,
                        "a part's bytes were sent");
    }
    if (auto microblog = devserver::readMicroblogFields(request)) {
        (void)devserver::pictureOf(microblog->parts);
        for (const auto& [name, value] : microblog->fields)
            (void)devserver::microblogNumber(value, 0);
    }

    for (std::uint64_t length : {std::uint64_t{0}, std::uint64_t{1},
                                 std::uint64_t{request.body.size()}, std::uint64_t{1} << 40}) {
        devserver::ByteRange range = devserver::ByteRange::resolve(request.header("Range"), length);
        if (range.kind == devserver::ByteRange::Kind::Partial)
            fuzz::check(range.first <= range.last && range.last < length,
                        "a partial range lies inside");
    }
    return 0;
}
