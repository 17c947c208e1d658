#pragma once
// The company microblog directory (feature 5, "企业微博"): the InfoList directory "企业信息"
// under "btitlebar.png". A tap on a row outside its button does nothing; selectSpecificRow,
// which nothing calls, would open the company text page of the row. Main thread only.

#include "microblog/directory/MicroblogDirectoryViewController.h"

namespace microblog {

class QKcompanyInformationController final : public MicroblogDirectoryViewController {
  public:
    QKcompanyInformationController();
    // Pushes the company text page with the row's "detailurl" and "title".
    void selectSpecificRow(int index);
};

}  // namespace microblog
