#pragma once
// One transition of the interface at a time: pushes and pops of navigation controllers and
// modal presentations and dismissals all run through this queue, application-wide.
//
// A step starts at once when nothing runs (inside the call that asked for it), else after the
// steps queued before it. It gets a `done` function to call once, when its transition has
// ended and its closing callbacks have run; the next step starts from inside that call. So a
// push asked for while another push slides, or a modal presented from the viewDidLoad of a
// screen being pushed, waits for the running transition, and a push from inside viewDidAppear
// runs right after the transition that sent it. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>

namespace platform {

class TransitionQueue final {
  public:
    using Done = std::function<void()>;
    using Step = std::function<void(Done done)>;

    static TransitionQueue& shared();

    void enqueue(Step step);
    // Whether a step has started and not yet called its `done`.
    bool isTransitioning() const { return busy_; }
    std::size_t pendingCount() const { return queue_.size(); }

    // Drops the queued steps and forgets the running one (between tests); a late `done` of a
    // forgotten step does nothing.
    void reset();

    TransitionQueue(const TransitionQueue&) = delete;
    TransitionQueue& operator=(const TransitionQueue&) = delete;

  private:
    TransitionQueue() = default;
    void drain();
    void finish(std::uint64_t generation);

    std::deque<Step> queue_;
    bool busy_ = false;
    bool draining_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace platform
