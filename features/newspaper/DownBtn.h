#pragma once
// The download button of a newspaper row: a custom button that also remembers whether the
// row's progress area shows and whether the row's download has finished.

#include "platform/ui/Button.h"

namespace features {

class DownBtn final : public platform::Button {
  public:
    using Button::Button;

    bool showProgress = false;
    bool downloadSucceed = false;
};

}  // namespace features
