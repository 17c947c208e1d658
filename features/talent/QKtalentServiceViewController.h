#pragma once
// The talent service (feature 6, "人才服务"): two entries, "企业招聘" (the recruitment list of
// all district companies' vacancies) and "职位搜索" (the job search form), over a red line that
// names the talent website the data comes from (the settings `data_source_site_name` and
// `data_source_host`). It runs as the root of its feature inside the side-menu container,
// which gives the left button. Main thread only.

#include <memory>
#include <string>

#include "core/ui/widgets/ListTitleTbSelectRowDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Label;
}

namespace core {
class listTitleDisplayTb;
}

namespace features {

class QKtalentServiceViewController final : public platform::ViewController,
                                            public core::ListTitleTbSelectRowDelegate {
  public:
    // "数据来源“<site>”（<host>）".
    static std::string dataSourceText(const std::string& siteName, const std::string& host);

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void buildTableview();
    void ListTitleTbSelectSpecificRow(int row) override;

    const platform::List& arr_tbcontent() const { return arr_tbcontent_; }
    const std::shared_ptr<core::listTitleDisplayTb>& entryList() const { return entryList_; }
    const std::shared_ptr<platform::Label>& dataSourceLabel() const { return dataSourceLabel_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  private:
    platform::List arr_tbcontent_;
    std::shared_ptr<core::listTitleDisplayTb> entryList_;
    std::shared_ptr<platform::Label> dataSourceLabel_;
    std::shared_ptr<platform::Label> titleLabel_;
};

}  // namespace features
