#include "core/ui/kit/AnswerRounds.h"

#include <utility>

namespace core {

std::shared_ptr<AnswerRelay> AnswerRounds::receiver(Handler current, Handler superseded) {
    // The relay is held here, and this object lives inside the screen that handles the
    // answers, so the handlers run only while both stand.
    std::uint64_t id = ++lastId_;
    std::uint64_t asked = round_;
    auto relay = std::make_shared<AnswerRelay>(
        [this, id, asked, current = std::move(current), superseded = std::move(superseded)](
            const platform::Value& code, const platform::Value& message,
            const platform::Value& data) {
            release(id);  // the model holds the relay while it calls it
            const Handler& handler = asked == round_ ? current : superseded;
            if (handler)
                handler(code, message, data);
        });
    pending_.emplace_back(id, relay);
    return relay;
}

void AnswerRounds::release(std::uint64_t id) {
    std::erase_if(pending_, [id](const auto& held) { return held.first == id; });
}

}  // namespace core
