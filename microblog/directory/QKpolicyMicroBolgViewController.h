#pragma once
// The government microblog directory (feature 3, "政务微博"): the InfoList directory
// "政务微博" under the stretched "titlebar.png". A tap on a row outside its button does
// nothing. Main thread only.

#include "microblog/directory/MicroblogDirectoryViewController.h"

namespace microblog {

class QKpolicyMicroBolgViewController final : public MicroblogDirectoryViewController {
  public:
    QKpolicyMicroBolgViewController();
    // Does nothing.
    void selectSpecificRow(int index);

  protected:
    void didSelectRow(const platform::Value& row, int index) override;
};

}  // namespace microblog
