/*
 * Decides whether a district request may reach its endpoint. The checks run in a fixed order,
 * signature, method name, then for POST the headers and the body, and the first one that fails
 * supplies the message.
 */
#include "tools/devserver/DistrictQuery.h"

namespace devserver {

// The result is a view into `text`, so the caller must keep the underlying string alive while
// using it.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

platform::Status checkSignature(const Request& request, const SampleSiteOptions& options) {
    // The hasQuery test makes a missing parameter fail by itself, whatever queryValue gives for
    // it.
    if (!request.hasQuery("sig") || request.queryValue("sig") != options.sig)
        return platform::Failure{"签名验证失败：参数sig无效"};
    if (!request.hasQuery("app_key") || request.queryValue("app_key") != options.appKey)
        return platform::Failure{"签名验证失败：参数app_key无效"};
    return {};
}

namespace {

platform::Status checkPostHeaders(const Request& request) {
    std::string header = request.header("Content-Type");
    std::string_view type = trimmed(header);
    // Parameters after a semicolon are ignored: "application/json; charset=utf-8" passes. Without
    // a semicolon find gives npos and substr keeps the whole type.
    if (type.substr(0, type.find(';')) != "application/json")
        return platform::Failure{"请求头Content-Type必须为application/json"};
    if (request.header("te_method") != "doAction")
        return platform::Failure{"请求头te_method无效"};
    if (request.header("te_version") != "1.0")
        return platform::Failure{"请求头te_version无效"};
    return {};
}

}  // namespace

platform::Result<DistrictQuery> checkDistrictQuery(const Request& request,
                                                   const SampleSiteOptions& options,
                                                   std::string_view method) {
    if (auto signature = checkSignature(request, options); !signature)
        return platform::Failure{signature.error()};
    std::string sent = request.queryValue("method");
    if (!equalsIgnoringCase(trimmed(sent), method))
        return platform::Failure{"参数method无效：" + request.queryValue("method")};
    DistrictQuery query;
    if (request.method == "POST") {
        if (auto headers = checkPostHeaders(request); !headers)
            return platform::Failure{headers.error()};
        // With exceptions switched off, malformed JSON comes back as a discarded value and becomes
        // an ordinary failure below.
        Json body = Json::parse(request.body, nullptr, false);
        if (body.is_discarded() || !body.is_object())
            return platform::Failure{"请求体必须是JSON对象"};
        if (auto parameters = body.find("parameters"); parameters != body.end())
            query.parameters = *parameters;
    }
    return query;
}

}  // namespace devserver
