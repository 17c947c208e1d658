#pragma once
// The checks every district request passes before an endpoint looks at it: the fixed "sig" and
// "app_key" values, the "method" the endpoint expects, and for POST the request layer's three
// headers ("Content-Type" application/json, "te_method" doAction, "te_version" 1.0) and a body
// that is a JSON object ("{}" or {"parameters": ...}). GET (the app's paging reads and the job
// detail) carries no body and no headers of its own.
//
//     auto query = checkDistrictQuery(request, site.options(), "newscenter");
//     if (!query) { Envelope::failure(query.error()).writeTo(response); return; }
//     query->parameters   // the body's "parameters" (null when absent)

#include <string_view>

#include "platform/foundation/Result.h"
#include "tools/devserver/JsonFieldReader.h"
#include "tools/devserver/Request.h"
#include "tools/devserver/SampleSiteOptions.h"

namespace devserver {

struct DistrictQuery {
    Json parameters;  // the POST body's "parameters", or null
};

// `method`: the method name the endpoint answers, compared without case and without blanks
// around it (the company profile sends "introduce "). The failure is the message to answer.
platform::Result<DistrictQuery> checkDistrictQuery(const Request& request,
                                                   const SampleSiteOptions& options,
                                                   std::string_view method);

// Only the "sig" and "app_key" checks (the forum login, the mailbox and the query endpoints).
platform::Status checkSignature(const Request& request, const SampleSiteOptions& options);

// `text` without blanks, tabs and line breaks at either end.
std::string_view trimmed(std::string_view text);

}  // namespace devserver
