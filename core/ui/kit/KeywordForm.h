#pragma once
// The keyword search forms' shared part: the keyword field on its "input_btn.png" backing, a
// pair of radio choices (tags 4000 and 4001, the first one on when the form opens, exactly one
// on at a time) with their labels, and the "searchbtn.png" search button. A keyword may be
// sent when it has 1 to 30 UTF-16 units (blanks count, nothing is trimmed); else the form
// alerts "请输入1-30个关键字".
//
// Only the latest submission is answered: submission() makes the receiver of a new request
// and drops the one before, so an earlier answer still on its way reaches no one. The form
// lives inside its screen, and its handlers run only while that screen stands. Main thread
// only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/ui/kit/AnswerRelay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"

namespace core {

class KeywordForm final {
  public:
    static constexpr int kFirstChoiceTag = 4000;
    static constexpr int kSecondChoiceTag = 4001;
    static constexpr std::size_t kLongestKeyword = 30;
    static constexpr const char* kKeywordAlert = "请输入1-30个关键字";

    // The texts of the two choices, as they are labelled and sent.
    struct Choices {
        const char* first;
        const char* second;
    };

    // Whether `keyword` may be sent: 1 to 30 UTF-16 units.
    static bool isSendableKeyword(const std::string& keyword);

    explicit KeywordForm(Choices choices) : choices_(choices) {}
    // Its receivers point back at it: it stays where its screen made it.
    KeywordForm(const KeywordForm&) = delete;
    KeywordForm& operator=(const KeywordForm&) = delete;

    // Lays the form out in `screen`'s view: the field (its delegate the screen, held weakly),
    // the choices running `choose` and the search button running `search` (the screen held
    // weakly by both).
    template <class T>
    void layOut(const std::shared_ptr<T>& screen, void (T::*choose)(platform::Button&),
                void (T::*search)()) {
        platform::View& root = *screen->view();
        layOutField(root, screen);
        first_ = choiceButton(kFirstChoiceTag, 90, true);
        second_ = choiceButton(kSecondChoiceTag, 170, false);
        for (const auto& button : {first_, second_}) {
            button->addTarget(screen, choose, platform::ControlEvents::TouchUpInside);
            root.addSubview(button);
        }
        layOutLabels(root);
        searchButton_ = std::make_shared<platform::Button>(platform::Rect{80, 130, 160, 50});
        searchButton_->setImage(platform::Image::imageNamed("searchbtn.png"),
                                platform::ControlState::Normal);
        searchButton_->addTarget(screen, search, platform::ControlEvents::TouchUpInside);
        root.addSubview(searchButton_);
    }

    // A choice's action: logs it, turns the choice before off and `button` on.
    void choose(platform::Button& button);

    // The text of the choice that is on.
    const char* chosenText() const { return choice_ != 0 ? choices_.second : choices_.first; }
    // What is typed (empty before the form is laid out).
    std::string keyword() const;
    // Whether `keyword` may be sent; alerts when it may not.
    static bool checkKeyword(const std::string& keyword);

    // The receiver of a new submission: answers reach `handler` while `screen` stands and no
    // later submission was made. The receiver before is dropped (its request is cancelled).
    std::shared_ptr<AnswerRelay> submission(std::weak_ptr<void> screen,
                                            AnswerRelay::Handler handler);
    // The same, handing answers to `screen->answered`.
    template <class T>
    std::shared_ptr<AnswerRelay> submission(const std::shared_ptr<T>& screen,
                                            void (T::*answered)(const platform::Value& code,
                                                                const platform::Value& message,
                                                                const platform::Value& data)) {
        std::weak_ptr<T> weak = screen;
        return submission(
            weak, [weak, answered](const platform::Value& code, const platform::Value& message,
                                   const platform::Value& data) {
                if (auto standing = weak.lock())
                    ((*standing).*answered)(code, message, data);
            });
    }
    // Drops the receiver of the latest submission.
    void endSubmission() { pending_.reset(); }

    const std::shared_ptr<platform::TextField>& field() const { return field_; }
    // The last digit of the tag of the choice that is on (0 for the first).
    int choice() const { return choice_; }
    int formerClickedTag() const { return formerClickedTag_; }
    bool loaded() const { return loaded_; }
    const std::shared_ptr<platform::Button>& firstButton() const { return first_; }
    const std::shared_ptr<platform::Button>& secondButton() const { return second_; }
    const std::shared_ptr<platform::Button>& searchButton() const { return searchButton_; }

  private:
    void layOutField(platform::View& root, std::weak_ptr<platform::TextFieldDelegate> delegate);
    void layOutLabels(platform::View& root);
    static std::shared_ptr<platform::Button> choiceButton(int tag, double x, bool on);

    Choices choices_;
    std::shared_ptr<platform::TextField> field_;
    std::shared_ptr<platform::Button> first_;
    std::shared_ptr<platform::Button> second_;
    std::shared_ptr<platform::Button> searchButton_;
    int choice_ = 0;
    int formerClickedTag_ = kFirstChoiceTag;
    bool loaded_ = false;
    std::uint64_t submissions_ = 0;
    std::shared_ptr<AnswerRelay> pending_;
};

}  // namespace core
