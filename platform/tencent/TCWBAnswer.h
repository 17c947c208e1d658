#pragma once
// Reading an answer of the Tencent open API: a 2xx answer whose body is a JSON object with
// integer "ret" and "errcode", both 0, is a success (the whole object); anything else is a
// failure (TCWBError.h says which domain). An answer with "ret" 3 is an authorisation error:
// the token it carried is no longer good.

#include <variant>

#include "platform/foundation/Value.h"
#include "platform/tencent/TCWBError.h"

namespace platform {

class HttpRequest;

using TCWBAnswer = std::variant<Dictionary, TCWBError>;

// The outcome of a request that has ended (finished or failed).
TCWBAnswer readTCWBAnswer(const HttpRequest& request);
// The same for a body that arrived with `status`.
TCWBAnswer readTCWBAnswerBody(int status, std::string_view body);

}  // namespace platform
