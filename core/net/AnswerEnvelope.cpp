/*
 * Reads the error fields of an answer, falling back to 0 or empty text.
 */
#include "core/net/AnswerEnvelope.h"

namespace core {

int AnswerEnvelope::errorValue(const platform::Value& answer) {
    return answer["error"].intValue();
}

std::string AnswerEnvelope::errorMessage(const platform::Value& answer) {
    const platform::Value& message = answer["errormsg"];
    // A missing field and a JSON null both end here, so neither reaches description().
    if (message.isNil() || message.isNull())
        return {};
    return message.description();
}

int AnswerEnvelope::codeValue(std::string_view header) {
    return platform::leadingInt32(header);
}

}  // namespace core
