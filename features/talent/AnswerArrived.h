#pragma once
// Whether a model's callback carries an answer: a request that failed on its way, or whose
// answer was not JSON, calls back with nothing in all three values.

#include "platform/foundation/Value.h"

namespace features {

inline bool answerArrived(const platform::Value& code, const platform::Value& message,
                          const platform::Value& data) {
    return !code.isNil() || !message.isNil() || !data.isNil();
}

}  // namespace features
