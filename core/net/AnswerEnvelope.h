#pragma once
// The district server's answer: a JSON object with "error" (number or numeric text, 0 means
// success), "errormsg" (the server's message) and "datas" (a list of row dictionaries); a few
// endpoints answer "url" or "message" instead. The response header "code" carries a number.

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace core {

struct AnswerEnvelope {
    // The integer value of "error"; missing, non-numeric or not an object: 0.
    static int errorValue(const platform::Value& answer);
    // "errormsg" as text: a text as it is, a number in decimal, "" when missing or null.
    static std::string errorMessage(const platform::Value& answer);
    // The integer value of a "code" header text; missing or non-numeric: 0.
    static int codeValue(std::string_view header);
};

}  // namespace core
