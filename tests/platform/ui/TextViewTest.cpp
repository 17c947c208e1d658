// Text views: typing with the delegate told UTF-16 ranges and each change, the return key's
// "\n" that a screen turns into the end of editing, read-only views, the content size and
// scrolling to the caret, a tap placing the caret, and the input method's composition.

#include "platform/ui/TextView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/TextViewDelegate.h"
#include "tests/platform/ui/TextInputTestSupport.h"

using namespace platform;
using textinput::Log;

namespace {

// Logs every call; like the forms that hold a content box, it moves `panel` up while the
// view is edited and ends the editing on a "\n" (answering no), when `closesOnReturn`.
class RecordingViewDelegate : public TextViewDelegate {
  public:
    explicit RecordingViewDelegate(Log* log) : log_(log) {}

    bool textViewShouldBeginEditing(TextView&) override {
        log_->push_back("shouldBegin");
        return allowBegin;
    }
    void textViewDidBeginEditing(TextView&) override {
        log_->push_back("didBegin");
        if (panel)
            panel->setFrame(panel->frame().offsetBy(0, -60));
    }
    void textViewDidEndEditing(TextView& view) override {
        log_->push_back("didEnd \"" + view.text() + "\"");
        if (panel)
            panel->setFrame(panel->frame().offsetBy(0, 60));
    }
    bool textViewShouldChangeTextInRange(TextView& view, TextRange range,
                                         std::string_view text) override {
        log_->push_back("change {" + std::to_string(range.location) + "," +
                        std::to_string(range.length) + "} \"" + std::string(text) + "\"");
        if (closesOnReturn && text == "\n") {
            view.resignFirstResponder();
            return false;
        }
        return true;
    }
    void textViewDidChange(TextView& view) override {
        log_->push_back("didChange \"" + view.text() + "\"");
    }

    bool allowBegin = true;
    bool closesOnReturn = true;
    std::shared_ptr<View> panel;

  private:
    Log* log_;
};

class TextViewTest : public textinput::TextInputTest {
  protected:
    void SetUp() override {
        TextInputTest::SetUp();
        panel = std::make_shared<View>(Rect{0, 0, 320, 568});
        window->addSubview(panel);
        content = std::make_shared<TextView>(Rect{85, 157, 210, 85});
        content->setFont(Font::fontWithName("Arial", 16));
        delegate = std::make_shared<RecordingViewDelegate>(&log);
        delegate->panel = panel;
        content->setDelegate(delegate);
        panel->addSubview(content);
    }

    std::shared_ptr<View> panel;
    std::shared_ptr<TextView> content;
    std::shared_ptr<RecordingViewDelegate> delegate;
};

}  // namespace

TEST_F(TextViewTest, TypingTellsTheDelegateRangesAndEachChange) {
    content->setText("新建内容");
    tap(*content);
    ASSERT_TRUE(content->isFirstResponder());
    EXPECT_EQ(panel->frame().y(), -60);
    EXPECT_EQ(content->text(), "新建内容");  // beginning keeps the text
    EXPECT_EQ(log, (Log{"shouldBegin", "didBegin"}));
    log.clear();

    app().moveCursor(CursorMove::End);
    app().insertText("：👍");
    app().deleteBackward();
    EXPECT_EQ(log, (Log{"change {4,0} \"：👍\"", "didChange \"新建内容：👍\"", "change {5,2} \"\"",
                        "didChange \"新建内容：\""}));
}

TEST_F(TextViewTest, ReturnEndsTheEditingWithoutALineBreakWhenTheDelegateSaysSo) {
    content->becomeFirstResponder();
    app().insertText("意见");
    log.clear();
    EXPECT_TRUE(app().insertReturn());
    EXPECT_EQ(log, (Log{"change {2,0} \"\n\"", "didEnd \"意见\""}));
    EXPECT_EQ(content->text(), "意见");
    EXPECT_EQ(panel->frame().y(), 0);  // back down
    EXPECT_EQ(app().firstResponder(), nullptr);

    // Without that answer the return key starts a new line.
    delegate->closesOnReturn = false;
    content->becomeFirstResponder();
    app().insertReturn();
    app().insertText("第二行");
    EXPECT_EQ(content->text(), "意见\n第二行");
}

TEST_F(TextViewTest, EndEditingOfTheFormEndsTheViewsEditingAtOnce) {
    auto name = std::make_shared<TextView>(Rect{10, 300, 200, 40});
    panel->addSubview(name);
    content->becomeFirstResponder();
    app().setMarkedText("nei rong", 8);
    log.clear();
    EXPECT_TRUE(panel->endEditing(true));
    // The composition is committed first, then the end is told, all before endEditing returns.
    EXPECT_EQ(log,
              (Log{"change {0,0} \"nei rong\"", "didChange \"nei rong\"", "didEnd \"nei rong\""}));
    EXPECT_FALSE(content->isEditing());

    // Moving to another view ends this one's editing before the other begins.
    content->becomeFirstResponder();
    log.clear();
    EXPECT_TRUE(name->becomeFirstResponder());
    EXPECT_EQ(log, (Log{"didEnd \"nei rong\""}));
    EXPECT_TRUE(name->isEditing());
}

TEST_F(TextViewTest, AReadOnlyViewShowsItsTextButNeverEdits) {
    content->setEditable(false);
    content->setText("区内企业名录");
    tap(*content);
    EXPECT_FALSE(content->isFirstResponder());
    EXPECT_FALSE(content->becomeFirstResponder());
    EXPECT_FALSE(app().insertText("x"));
    EXPECT_EQ(content->text(), "区内企业名录");
    EXPECT_TRUE(log.empty());

    // Turning editing off ends a running edit.
    content->setEditable(true);
    content->becomeFirstResponder();
    content->setEditable(false);
    EXPECT_FALSE(content->isEditing());
    EXPECT_EQ(log.back(), "didEnd \"区内企业名录\"");
}

TEST_F(TextViewTest, TheContentSizeFollowsTheTextAndTheViewScrollsToTheCaret) {
    double line = content->font().lineHeight();
    // An empty view holds one line, for the caret.
    EXPECT_EQ(content->contentSize().width, 210);
    EXPECT_DOUBLE_EQ(content->contentSize().height, std::ceil(line + 2 * TextView::kTextInset));

    std::string paragraph = "高新区管委会欢迎您提出宝贵意见";  // wraps in 194 points
    content->setText(paragraph);
    TextLayout lines(paragraph, content->font(), {210 - 2 * TextView::kTextInset, 0});
    ASSERT_GE(lines.lineCount(), 2);
    EXPECT_DOUBLE_EQ(content->contentSize().height,
                     std::ceil(lines.lineCount() * line + 2 * TextView::kTextInset));
    EXPECT_EQ(content->contentOffset(), (Point{0, 0}));  // not editing: no scrolling

    content->becomeFirstResponder();
    delegate->closesOnReturn = false;
    for (int i = 0; i < 6; ++i) {
        app().insertReturn();
        app().insertText("第" + std::to_string(i) + "行");
    }
    Rect visible = content->bounds();
    Rect caret = content->caretRect();
    EXPECT_GT(content->contentOffset().y, 0);
    EXPECT_GE(caret.minY(), visible.minY());
    EXPECT_LE(caret.maxY(), visible.maxY() + 0.5);
    EXPECT_GE(content->contentSize().height, caret.maxY());

    // Back to the top of the text: the view follows the caret up.
    for (int i = 0; i < 6; ++i) {
        app().moveCursor(CursorMove::Home);
        app().moveCursor(CursorMove::Left);
    }
    app().moveCursor(CursorMove::Home);
    EXPECT_LE(content->contentOffset().y, content->caretRect().minY());

    // A final line break puts the caret, and the content, one line lower.
    content->setText("一");
    app().insertReturn();
    EXPECT_DOUBLE_EQ(content->contentSize().height, std::ceil(2 * line + 2 * TextView::kTextInset));
    EXPECT_NEAR(content->caretRect().minY(), TextView::kTextInset + line, 0.01);
}

TEST_F(TextViewTest, ATapPutsTheCaretWhereItLands) {
    content->setFrame({0, 100, 300, 200});
    content->setText("第一行\n第二行文字");
    double line = content->font().lineHeight();
    // At the left end of the second line.
    tapAt(content->convertPointTo({TextView::kTextInset + 1, TextView::kTextInset + line * 1.5},
                                  nullptr));
    ASSERT_TRUE(content->isEditing());
    EXPECT_EQ(content->caretOffset(), 4u);
    advance(1);
    // Far right of the first line: before its line break.
    tapAt(content->convertPointTo({290, TextView::kTextInset + line * 0.5}, nullptr));
    EXPECT_EQ(content->caretOffset(), 3u);
    // Below the text: its end.
    advance(1);
    tapAt(content->convertPointTo({20, 190}, nullptr));
    EXPECT_EQ(content->caretOffset(), 9u);
}

TEST_F(TextViewTest, APreeditIsShownButNotToldAsAChange) {
    content->setText("区");
    content->becomeFirstResponder();
    log.clear();
    app().setMarkedText("zhang", 5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(content->drawnText(), "区zhang");
    EXPECT_EQ(content->text(), "区");
    app().insertText("长");
    EXPECT_EQ(log, (Log{"change {1,0} \"长\"", "didChange \"区长\""}));
}

TEST_F(TextViewTest, TheTextIsDrawnInTheContentAndScrollsWithIt) {
    content->setFrame({0, 0, 210, 85});
    content->setBackgroundColor(Color::whiteColor());
    content->setTextColor(Color::black());
    content->setText("高新区");
    Canvas top = kinds::renderTree(*content, {210, 85});
    auto ink = textinput::matchingColumns(top, textinput::isInk);
    ASSERT_GE(ink.first, 0);
    EXPECT_GE(ink.first, TextView::kTextInset - 1);
    content->setContentOffset({0, 40});
    Canvas scrolled = kinds::renderTree(*content, {210, 85});
    EXPECT_EQ(textinput::countPixels(scrolled, textinput::isInk), 0);  // scrolled away
}

TEST_F(TextViewTest, ADragScrollsALongReadOnlyTextAndATapInsideAScrollViewStillEdits) {
    auto page = std::make_shared<TextView>(Rect{0, 0, 320, 200});
    page->setEditable(false);
    page->setFont(Font::systemFontOfSize(16));
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "高新区企业简介第" + std::to_string(i) + "段。\n";
    page->setText(text);
    window->addSubview(page);
    ASSERT_GT(page->contentSize().height, 600);
    app().sendTouch(TouchPhase::Began, {160, 180}, now());
    for (int i = 1; i <= 10; ++i) {
        advance(0.016);
        app().sendTouch(TouchPhase::Moved, {160, 180 - 12.0 * i}, now());
    }
    advance(0.3);  // held still before lifting: no coasting
    app().sendTouch(TouchPhase::Ended, {160, 60}, now());
    advance(1);
    EXPECT_GT(page->contentOffset().y, 60);
    EXPECT_FALSE(page->isFirstResponder());

    // A comment box in a scrolling form: a tap reaches it through the form's touch delay.
    auto form = std::make_shared<ScrollView>(Rect{0, 250, 320, 300});
    form->setContentSize({320, 900});
    window->addSubview(form);
    auto box = std::make_shared<TextView>(Rect{30, 75, 240, 50});
    form->addSubview(box);
    tap(*box);
    advance(0.5);
    EXPECT_TRUE(box->isFirstResponder());
}
