#pragma once
// The district server's query addresses, from the installed settings:
//   <district_base_url>/qeltAPI/SelectMessage/<endpoint>?sig=<sig>&app_key=<app_key>&method=<m>
// and the submission address under "/qeltAPI/Add/". Screens add their own keys with addQuery,
// which escapes each value once as a query component.

#include <string_view>

#include "platform/foundation/UrlBuilder.h"

namespace core {

// `endpoint` is the file name ("BooksList.ashx").
platform::UrlBuilder districtQueryUrl(std::string_view endpoint, std::string_view method);
platform::UrlBuilder districtSubmissionUrl(std::string_view endpoint, std::string_view method);

}  // namespace core
