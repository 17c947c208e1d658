#pragma once
// The button of a microblog directory row: it remembers which service the row's account lives
// on (0 Sina, 1 Tencent; 0 for a new button).

#include "platform/ui/Button.h"

namespace microblog {

class customBlogButton final : public platform::Button {
  public:
    static constexpr int kSina = 0;
    static constexpr int kTencent = 1;

    explicit customBlogButton(const platform::Rect& frame) : Button(frame) {}

    int blogType() const { return blogType_; }
    void setBlogType(int type) { blogType_ = type; }

  private:
    int blogType_ = kSina;
};

}  // namespace microblog
