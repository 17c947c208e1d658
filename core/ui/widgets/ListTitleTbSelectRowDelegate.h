#pragma once
// What the title list tells its delegate. Main thread only.

namespace core {

class ListTitleTbSelectRowDelegate {
  public:
    virtual ~ListTitleTbSelectRowDelegate() = default;
    // The row `row` (from 0) was tapped.
    virtual void ListTitleTbSelectSpecificRow(int /*row*/) {}
};

}  // namespace core
