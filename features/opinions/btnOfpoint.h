#pragma once
// The questionnaire form's checkbox: a plain button with a selectIf flag that nothing reads.

#include "platform/ui/Button.h"

namespace features {

class btnOfpoint final : public platform::Button {
  public:
    using platform::Button::Button;

    bool selectIf() const { return selectIf_; }
    void setSelectIf(bool selectIf) { selectIf_ = selectIf; }

  private:
    bool selectIf_ = false;
};

}  // namespace features
