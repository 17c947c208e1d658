#pragma once
// The ground of the opinion and questionnaire lists: a pushed screen with its title bar that
// asks its data model for its rows once its view has loaded and, on every answer whatever it
// holds, shows its own fixed titles in a new title list over the whole view. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/models/commonBackDelegate.h"
#include "core/ui/widgets/ListTitleTbSelectRowDelegate.h"
#include "core/ui/widgets/listTitleDisplayTb.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Label;
}

namespace features {

class FixedTitleListViewController : public platform::ViewController,
                                     public core::commonBackDelegate,
                                     public core::ListTitleTbSelectRowDelegate {
  public:
    FixedTitleListViewController(std::string title, std::vector<std::string> titles);
    ~FixedTitleListViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backToRoot();
    // Any answer builds the list; its values are not used. A request that brought no answer
    // builds nothing.
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;
    void buildTableview();

    const std::vector<std::string>& fixedTitles() const { return titles_; }
    // The title list last built (none before the first answer).
    const std::shared_ptr<core::listTitleDisplayTb>& titleList() const { return list_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  protected:
    // Sends the list request with this screen as receiver.
    virtual void requestList() = 0;

  private:
    std::string title_;
    std::vector<std::string> titles_;
    std::shared_ptr<core::listTitleDisplayTb> list_;
    std::shared_ptr<platform::Label> titleLabel_;
};

}  // namespace features
