// The request layer's reading of a district answer, over any bytes: the first line is the
// "code" response header, the rest the body. The body is read as JSON and the envelope's
// "error", "errormsg" and the header's number are picked as an answer's arrival does; nothing
// crashes, whatever the body holds.

#include <string>
#include <string_view>

#include "core/net/AnswerEnvelope.h"
#include "fuzz/FuzzCheck.h"
#include "platform/foundation/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzz::textOf(data, size);
    std::size_t lineEnd = input.find('\n');
    std::string_view header = input.substr(0, lineEnd);
    std::string_view body =
        lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);

    fuzz::check(core::AnswerEnvelope::codeValue(header) == platform::leadingInt32(header),
                "the code header reads as its leading number");

    platform::JsonParseResult parsed = platform::parseJson(body);
    const platform::Value& answer = parsed.value;
    int error = core::AnswerEnvelope::errorValue(answer);
    std::string message = core::AnswerEnvelope::errorMessage(answer);
    if (!answer.isDictionary()) {
        fuzz::check(error == 0 && message.empty(), "an answer that is no object has no error");
        return 0;
    }
    fuzz::check(error == answer["error"].intValue(), "the error is the number of \"error\"");
    const platform::Value& sent = answer["errormsg"];
    if (sent.isText())
        fuzz::check(message == sent.text(), "a text message is shown as it was sent");
    if (sent.isNil() || sent.isNull())
        fuzz::check(message.empty(), "no message when there is none");
    // What the screens go on to read out of the answer.
    (void)answer["datas"].count();
    for (const platform::Value& row : answer["datas"].list())
        (void)row.description();
    (void)answer["url"].description();
    (void)answer["message"].description();
    return 0;
}
