/*
 * Sorts an answer into success or one of three error domains, checking from the outside in:
 * transport error, HTTP status, JSON shape, then the API's own codes. The first check that fails
 * decides the error.
 */
#include "platform/tencent/TCWBAnswer.h"

#include "platform/foundation/Json.h"
#include "platform/net/HttpRequest.h"

namespace platform {

namespace {

// A field of another type counts as missing, so "ret": "0" as a string makes the whole answer a
// bad one.
const Value* integerField(const Dictionary& answer, std::string_view key) {
    const Value* value = answer.find(key);
    return value && value->isInteger() ? value : nullptr;
}

}  // namespace

TCWBAnswer readTCWBAnswerBody(int status, std::string_view body) {
    // The body is not looked at here, so a 404 carrying valid JSON still gives code 404 in the
    // network domain.
    if (status < 200 || status > 299)
        return TCWBError{kTCWBNetworkErrorDomain, status, "HTTP " + std::to_string(status)};
    JsonParseResult parsed = parseJson(body);
    if (!parsed.ok() || !parsed.value.isDictionary())
        return TCWBError{kTCWBDataErrorDomain, kTCWBErrorBadAnswer, "not a JSON object"};
    const Dictionary& answer = parsed.value.dictionary();
    const Value* ret = integerField(answer, "ret");
    const Value* errcode = integerField(answer, "errcode");
    if (!ret || !errcode)
        return TCWBError{kTCWBDataErrorDomain, kTCWBErrorBadAnswer, "no ret or errcode"};
    if (ret->longLongValue() != 0 || errcode->longLongValue() != 0) {
        const Value* msg = answer.find("msg");
        // A non-zero errcode wins over ret, which is passed along separately: ret 1 with errcode
        // 20 gives code 20, ret 3 with errcode 0 gives code 3.
        std::int64_t code =
            errcode->longLongValue() != 0 ? errcode->longLongValue() : ret->longLongValue();
        return TCWBError{kTCWBApiErrorDomain, code, msg && msg->isText() ? msg->text() : "",
                         ret->longLongValue()};
    }
    return answer;
}

TCWBAnswer readTCWBAnswer(const HttpRequest& request) {
    if (const auto& error = request.error())
        return TCWBError{kTCWBNetworkErrorDomain, static_cast<std::int64_t>(error->code()),
                         describe(error->code())};
    return readTCWBAnswerBody(request.responseStatusCode(), request.responseString());
}

}  // namespace platform
