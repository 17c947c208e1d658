#pragma once
// The questionnaire form ("问卷调查填写"): a heading and three questions in a four-row table,
// single choice per question with checkbox buttons, a comment box under question 2 and a
// submit button. A ticked option's tag is kept in the user defaults under the question's key
// ("aclick", "bclick", "cclick"); every checkbox starts unticked, and submitting reads the
// stored answers but sends nothing. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Label;
}

namespace features {

class QKfillqustionnaireSurveyViewController final : public platform::ViewController,
                                                     public platform::TextViewDelegate,
                                                     public platform::TableViewDataSource,
                                                     public platform::TableViewDelegate {
  public:
    // The options' tags: question 1 from 2100, question 2 from 2110, question 3 from 2120.
    static constexpr int kFirstTags[3] = {2100, 2110, 2120};
    static constexpr const char* kKeys[3] = {"aclick", "bclick", "cclick"};
    static constexpr double kCommentScroll = 100;

    QKfillqustionnaireSurveyViewController();
    ~QKfillqustionnaireSurveyViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backToRoot();
    void buildTbContent();

    // An option of question 1, 2 or 3 was tapped.
    void atbtnPointClick(platform::Button& sender);
    void bbtnPointClick(platform::Button& sender);
    void cbtnPointClick(platform::Button& sender);
    // Reads the stored answers and the comment; nothing is sent.
    void btnSubmitToService();

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;

    void textViewDidBeginEditing(platform::TextView& view) override;
    void textViewDidEndEditing(platform::TextView& view) override;
    bool textViewShouldChangeTextInRange(platform::TextView& view, platform::TextRange range,
                                         std::string_view text) override;

    const std::shared_ptr<platform::TableView>& tbView() const { return tbView_; }
    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    // The tag of the option last ticked in question `question` (0 to 2), and whether one of
    // its options has been tapped.
    int formerClickedBtnTag(int question) const { return questions_[question].formerTag; }
    bool loaded(int question) const { return questions_[question].loaded; }

  private:
    struct Question {
        int formerTag = 0;
        bool loaded = false;
    };
    void pointClick(int question, platform::Button& sender);
    std::shared_ptr<platform::View> questionPanel(int row, double height);

    std::shared_ptr<platform::TableView> tbView_;
    std::shared_ptr<platform::TextView> textView_;
    std::shared_ptr<platform::Label> titleLabel_;
    Question questions_[3];
};

}  // namespace features
