#pragma once
// The answers a screen waits for, by round. A screen that asks again for another channel, tab
// or search begins a new round; from then on the answers of earlier rounds are superseded:
// they reach only the handler given for that case (which takes their waiting overlay down),
// never the one that shows rows, so a late answer cannot replace what the user asked for last.
//
// Each request is asked through its own relay (AnswerRelay.h) from receiver(); the rounds hold
// it until its answer came. Every request ends in one callback (an answer or nil values), so
// nothing stays held; when the screen, and with it this object, goes, the requests still out
// are cancelled. Main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/ui/kit/AnswerRelay.h"

namespace core {

class AnswerRounds final {
  public:
    using Handler = AnswerRelay::Handler;

    // Supersedes every request asked until now.
    void beginRound() { ++round_; }

    // The receiver for one request of the current round: its answer goes to `current` unless
    // a newer round has begun by then, else to `superseded`.
    std::shared_ptr<AnswerRelay> receiver(Handler current, Handler superseded);

    // Requests whose answer has not come yet.
    std::size_t pendingCount() const { return pending_.size(); }

  private:
    void release(std::uint64_t id);

    std::uint64_t round_ = 0;
    std::uint64_t lastId_ = 0;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<AnswerRelay>>> pending_;
};

}  // namespace core
