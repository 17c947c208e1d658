#pragma once
// One company's vacancies ("企业招聘"), pushed from the job detail with the company's name:
// a header with the company name of the answer's last row, a thin line, and the vacancies in a
// contentTbview. The screen hears the table's "contentTbviewSelect" only while it is on
// display (from its appearance to its disappearance), so of a chain of such screens only the
// top one opens the job detail of a tapped row. It asks recruit.ashx once; a request that
// brought no answer leaves the screen empty under its title bar. Main thread only.

#include <memory>
#include <string>

#include "core/models/commonBackDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Label;
class ImageView;
}  // namespace platform

namespace features {

class contentTbview;

class QKspecificCompanyViewController final : public platform::ViewController,
                                              public core::commonBackDelegate {
  public:
    // initWithContent: the company's name.
    explicit QKspecificCompanyViewController(std::string companyName);
    ~QKspecificCompanyViewController() override;

    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLoad() override;
    void backToRoot();
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;
    void buildDatailContent();
    // The observer of "contentTbviewSelect": the job detail of the row "count".
    void showQiye(const platform::Notification& notification);

    const std::string& str_company() const { return str_company_; }
    const platform::List& arr_content() const { return arr_content_; }
    const std::shared_ptr<platform::Label>& headerLabel() const { return headerLabel_; }
    const std::shared_ptr<platform::ImageView>& lineView() const { return lineView_; }
    const std::shared_ptr<contentTbview>& jobsTable() const { return jobsTable_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  private:
    std::string str_company_;
    platform::List arr_content_;
    std::shared_ptr<platform::Label> headerLabel_;
    std::shared_ptr<platform::ImageView> lineView_;
    std::shared_ptr<contentTbview> jobsTable_;
    std::shared_ptr<platform::Label> titleLabel_;
};

}  // namespace features
