// Text fields: becoming first responder by a tap, typing Chinese text and emoji with the
// delegate told UTF-16 ranges, refusals, the return key, first responder moves and endEditing
// with the order of the delegate calls, the input method's composition, secure entry,
// placeholder, clear button, clearing on begin and the blinking caret.

#include "platform/ui/TextField.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextFieldDelegate.h"
#include "tests/platform/ui/TextInputTestSupport.h"

using namespace platform;
using textinput::Log;

namespace {

// Writes every call into a log as "<name> <call>"; answers as told.
class RecordingFieldDelegate : public TextFieldDelegate {
  public:
    RecordingFieldDelegate(Log* log, std::string name) : log_(log), name_(std::move(name)) {}

    bool textFieldShouldBeginEditing(TextField&) override {
        record("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(TextField& field) override {
        record("didBegin" + std::string(field.isFirstResponder() ? "" : " (not first)"));
    }
    void textFieldDidEndEditing(TextField& field) override {
        record("didEnd \"" + field.text() + "\"" + (field.isFirstResponder() ? " (first)" : ""));
    }
    bool textFieldShouldChangeCharactersInRange(TextField&, TextRange range,
                                                std::string_view replacement) override {
        record("change {" + std::to_string(range.location) + "," + std::to_string(range.length) +
               "} \"" + std::string(replacement) + "\"");
        return refuse.empty() || replacement != refuse;
    }
    bool textFieldShouldClear(TextField&) override {
        record("shouldClear");
        return allowClear;
    }
    bool textFieldShouldReturn(TextField& field) override {
        record("shouldReturn");
        if (resignOnReturn)
            field.resignFirstResponder();
        return true;
    }

    bool allowBegin = true;
    bool allowClear = true;
    bool resignOnReturn = true;
    std::string refuse;  // a replacement refused

  private:
    void record(const std::string& call) { log_->push_back(name_ + " " + call); }
    Log* log_;
    std::string name_;
};

class TextFieldTest : public textinput::TextInputTest {
  protected:
    // A field of 200 x 35 at (20, 60) in the window, with a recording delegate.
    std::shared_ptr<TextField> addField(const std::string& name, double y = 60) {
        auto field = std::make_shared<TextField>(Rect{20, y, 200, 35});
        auto delegate = std::make_shared<RecordingFieldDelegate>(&log, name);
        delegates.push_back(delegate);
        field->setDelegate(delegate);
        window->addSubview(field);
        return field;
    }
    RecordingFieldDelegate& delegateOf(const TextField& field) {
        return *std::static_pointer_cast<RecordingFieldDelegate>(field.delegate());
    }

    std::vector<std::shared_ptr<RecordingFieldDelegate>> delegates;
};

}  // namespace

TEST_F(TextFieldTest, ATapStartsEditingAndTypingAsksTheDelegateInUtf16Units) {
    auto field = addField("f");
    int changed = 0;
    field->addAction([&](Control&) { ++changed; }, ControlEvents::EditingChanged);
    EXPECT_FALSE(app().insertText("x"));  // nobody takes the keyboard yet

    tap(*field);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(app().firstResponder(), field);
    EXPECT_EQ(log, (Log{"f shouldBegin", "f didBegin"}));
    log.clear();

    EXPECT_TRUE(app().insertText("高新区"));
    app().insertText("😀");
    app().insertText("网");
    app().deleteBackward();
    app().deleteBackward();  // the emoji, both halves
    EXPECT_EQ(log, (Log{"f change {0,0} \"高新区\"", "f change {3,0} \"😀\"",
                        "f change {5,0} \"网\"", "f change {5,1} \"\"", "f change {3,2} \"\""}));
    EXPECT_EQ(field->text(), "高新区");
    EXPECT_EQ(changed, 5);

    // A refused change leaves text and caret as they were and sends no EditingChanged.
    delegateOf(*field).refuse = "!";
    app().moveCursor(CursorMove::Left);
    app().insertText("!");
    EXPECT_EQ(field->text(), "高新区");
    EXPECT_EQ(field->caretOffset(), 2u);
    EXPECT_EQ(changed, 5);
    app().insertText("技");
    EXPECT_EQ(field->text(), "高新技区");
    EXPECT_EQ(log.back(), "f change {2,0} \"技\"");

    // Text set by the program is not offered to the delegate.
    log.clear();
    field->setText("园区");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(field->caretOffset(), 2u);
}

TEST_F(TextFieldTest, TheReturnKeyReachesTheDelegateWhichEndsEditing) {
    auto field = addField("f");
    ASSERT_TRUE(field->becomeFirstResponder());
    app().insertText("关键字");
    log.clear();
    EXPECT_TRUE(app().insertReturn());
    EXPECT_EQ(log, (Log{"f shouldReturn", "f didEnd \"关键字\""}));
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(app().firstResponder(), nullptr);
    EXPECT_EQ(field->text(), "关键字");  // no line break in a one-line field

    // A delegate that only answers yes leaves the field editing.
    delegateOf(*field).resignOnReturn = false;
    field->becomeFirstResponder();
    app().insertReturn();
    EXPECT_TRUE(field->isEditing());
}

TEST_F(TextFieldTest, FirstResponderMovesWithTheCallbacksInOrder) {
    auto a = addField("a", 60);
    auto b = addField("b", 120);
    a->setText("甲");
    tap(*a);
    log.clear();
    tap(*b);
    // b is asked first; a ends (no longer first) before b begins.
    EXPECT_EQ(log, (Log{"b shouldBegin", "a didEnd \"甲\"", "b didBegin"}));
    EXPECT_TRUE(b->isFirstResponder());
    EXPECT_FALSE(a->isEditing());

    // A refusal keeps the current one.
    log.clear();
    delegateOf(*a).allowBegin = false;
    tap(*a);
    EXPECT_EQ(log, (Log{"a shouldBegin"}));
    EXPECT_TRUE(b->isFirstResponder());

    // A field outside any window does not become first responder.
    auto loose = std::make_shared<TextField>(Rect{0, 0, 100, 30});
    EXPECT_FALSE(loose->becomeFirstResponder());
    EXPECT_TRUE(b->isFirstResponder());
}

TEST_F(TextFieldTest, EndEditingOfATreeEndsTheChildsEditingBeforeItReturns) {
    auto panel = std::make_shared<View>(Rect{0, 0, 320, 400});
    window->addSubview(panel);
    auto name = std::make_shared<TextField>(Rect{20, 60, 200, 35});
    auto delegate = std::make_shared<RecordingFieldDelegate>(&log, "name");
    name->setDelegate(delegate);
    panel->addSubview(name);
    auto other = std::make_shared<View>(Rect{0, 450, 320, 50});
    window->addSubview(other);

    name->becomeFirstResponder();
    app().insertText("张三");
    log.clear();
    // A tree that does not hold the first responder leaves it alone.
    EXPECT_TRUE(other->endEditing(true));
    EXPECT_TRUE(name->isEditing());

    EXPECT_TRUE(panel->endEditing(true));
    EXPECT_EQ(log, (Log{"name didEnd \"张三\""}));
    EXPECT_FALSE(name->isFirstResponder());
    EXPECT_FALSE(name->isEditing());
    EXPECT_TRUE(panel->endEditing(false));  // nothing left to end
    EXPECT_EQ(log.size(), 1u);

    // Leaving the window ends the editing too.
    name->becomeFirstResponder();
    log.clear();
    panel->removeFromSuperview();
    EXPECT_EQ(log, (Log{"name didEnd \"张三\""}));
    EXPECT_EQ(app().firstResponder(), nullptr);
}

TEST_F(TextFieldTest, APreeditShowsUnderlinedAndIsAskedAboutOnlyWhenCommitted) {
    auto field = addField("f");
    field->setPlaceholder("输入关键字");
    field->becomeFirstResponder();
    log.clear();
    EXPECT_TRUE(field->isShowingPlaceholder());

    app().setMarkedText("gao", 3);
    app().setMarkedText("gao xin", 7);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(field->hasMarkedText());
    EXPECT_FALSE(field->isShowingPlaceholder());
    EXPECT_EQ(field->drawnText(), "gao xin");
    EXPECT_EQ(field->text(), "");

    app().insertText("高新");  // the input method's commit
    EXPECT_EQ(log, (Log{"f change {0,0} \"高新\""}));
    EXPECT_EQ(field->text(), "高新");
    EXPECT_FALSE(field->hasMarkedText());

    // Ending the editing commits a composition still open, before the delegate hears of the
    // end, so what was typed is there.
    app().setMarkedText("区", 3);
    log.clear();
    field->resignFirstResponder();
    EXPECT_EQ(log, (Log{"f change {2,0} \"区\"", "f didEnd \"高新区\""}));

    // An empty preedit cancels.
    field->becomeFirstResponder();
    app().setMarkedText("qu", 2);
    app().setMarkedText("", 0);
    EXPECT_FALSE(field->hasMarkedText());
    EXPECT_EQ(field->drawnText(), "高新区");
}

TEST_F(TextFieldTest, APreeditIsDrawnUnderlined) {
    auto field = std::make_shared<TextField>(Rect{0, 0, 200, 35});
    field->setContentVerticalAlignment(ControlContentVerticalAlignment::Center);
    window->addSubview(field);
    field->becomeFirstResponder();
    app().insertText("高");
    auto inkBelowBaseline = [&] {
        Canvas c = kinds::renderTree(*field, {200, 35});
        double base = (35 - field->font().lineHeight()) / 2 + field->font().ascender();
        int n = 0;
        for (int y = static_cast<int>(base) + 1; y < static_cast<int>(base) + 4; ++y) {
            for (int x = 20; x < 150; ++x)
                n += textinput::isInk(c.pixel(x, y)) ? 1 : 0;
        }
        return n;
    };
    int before = inkBelowBaseline();
    app().setMarkedText("xin qu", 6);
    EXPECT_GT(inkBelowBaseline(), before + 40);  // a line under the preedit's width
}

TEST_F(TextFieldTest, SecureEntryDrawsOneDotPerCharacterAndKeepsTheText) {
    auto field = addField("pwd");
    field->setSecureTextEntry(true);
    field->becomeFirstResponder();
    app().insertText("密码a😀");
    EXPECT_EQ(field->text(), "密码a😀");
    EXPECT_EQ(field->drawnText(), "\u2022\u2022\u2022\u2022");
    app().deleteBackward();
    EXPECT_EQ(field->drawnText(), "\u2022\u2022\u2022");
    field->resignFirstResponder();
    EXPECT_EQ(log.back(), "pwd didEnd \"密码a\"");
    // A view-tree dump shows the dots, never the password.
    Dictionary described;
    field->describe(described);
    EXPECT_EQ(described["text"].text(), "\u2022\u2022\u2022");

    // What is drawn: dots, not the characters; four dots hold far less ink than four
    // Chinese characters.
    auto plain = std::make_shared<TextField>(Rect{0, 0, 200, 35});
    plain->setText("密码密码");
    auto secure = std::make_shared<TextField>(Rect{0, 0, 200, 35});
    secure->setSecureTextEntry(true);
    secure->setText("密码密码");
    int plainInk = textinput::countPixels(kinds::renderTree(*plain, {200, 35}), textinput::isInk);
    int secureInk = textinput::countPixels(kinds::renderTree(*secure, {200, 35}), textinput::isInk);
    EXPECT_GT(secureInk, 8);
    EXPECT_LT(secureInk, plainInk / 3);
}

TEST_F(TextFieldTest, ThePlaceholderShowsGreyWhileTheTextIsEmpty) {
    auto field = std::make_shared<TextField>(Rect{0, 0, 200, 35});
    field->setPlaceholder("请输入您的真实姓名");
    field->setTextColor(Color::black());
    auto grey = [](const Color& c) {
        return c.a > 0.5 && std::abs(c.r - c.b) < 0.05 && c.r < 0.9 && c.r > 0.55;
    };
    Canvas placeholder = kinds::renderTree(*field, {200, 35});
    EXPECT_GT(textinput::countPixels(placeholder, grey), 20);
    EXPECT_EQ(textinput::countPixels(placeholder, textinput::isInk), 0);

    field->setText("王");
    EXPECT_FALSE(field->isShowingPlaceholder());
    EXPECT_EQ(field->drawnText(), "王");
    Canvas text = kinds::renderTree(*field, {200, 35});
    EXPECT_GT(textinput::countPixels(text, textinput::isInk), 10);
}

TEST_F(TextFieldTest, TheClearButtonShowsWhileEditingATextAndEmptiesIt) {
    auto field = addField("f");
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    int changed = 0;
    field->addAction([&](Control&) { ++changed; }, ControlEvents::EditingChanged);
    field->setText("高新区");
    EXPECT_FALSE(field->isClearButtonShown());  // not editing
    Rect full = field->textRectForBounds(field->bounds());

    field->becomeFirstResponder();
    EXPECT_TRUE(field->isClearButtonShown());
    EXPECT_LT(field->textRectForBounds(field->bounds()).width(), full.width());

    Rect button = field->clearButtonRectForBounds(field->bounds());
    log.clear();
    delegateOf(*field).allowClear = false;
    tapAt(field->convertPointTo(button.center(), nullptr));
    EXPECT_EQ(field->text(), "高新区");
    delegateOf(*field).allowClear = true;
    tapAt(field->convertPointTo(button.center(), nullptr));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(log, (Log{"f shouldClear", "f shouldClear"}));  // no change question
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(field->isEditing());
    EXPECT_FALSE(field->isClearButtonShown());  // nothing to clear
}

TEST_F(TextFieldTest, ClearsOnBeginEditingOnlyWhenAsked) {
    auto keeps = addField("keeps", 60);
    keeps->setText("保留");
    keeps->becomeFirstResponder();
    EXPECT_EQ(keeps->text(), "保留");
    EXPECT_EQ(keeps->caretOffset(), 2u);  // the caret at the end

    auto clears = addField("clears", 120);
    clears->setClearsOnBeginEditing(true);
    clears->setText("旧");
    clears->becomeFirstResponder();
    EXPECT_EQ(clears->text(), "");
}

TEST_F(TextFieldTest, TheCaretBlinksOnTheClockAndTypingShowsIt) {
    auto field = addField("f");
    EXPECT_FALSE(field->isCaretVisible());
    field->becomeFirstResponder();
    EXPECT_TRUE(field->isCaretVisible());
    advance(0.5);
    EXPECT_FALSE(field->isCaretVisible());
    advance(0.5);
    EXPECT_TRUE(field->isCaretVisible());
    advance(0.6);
    EXPECT_FALSE(field->isCaretVisible());
    app().insertText("a");
    EXPECT_TRUE(field->isCaretVisible());
    advance(0.4);
    EXPECT_TRUE(field->isCaretVisible());  // restarted by the typing
    field->resignFirstResponder();
    EXPECT_FALSE(field->isCaretVisible());
    advance(2);
    EXPECT_FALSE(field->isCaretVisible());
}

TEST_F(TextFieldTest, ALongTextScrollsToKeepTheCaretInSight) {
    auto field = std::make_shared<TextField>(Rect{0, 0, 120, 35});
    window->addSubview(field);
    field->becomeFirstResponder();
    app().insertText("高新区举行重点项目集中开工仪式");  // far wider than 120 points
    Canvas end = kinds::renderTree(*field, {120, 35});
    auto caret = textinput::matchingColumns(end, textinput::isCaretBlue);
    ASSERT_GE(caret.first, 0);
    EXPECT_GT(caret.first, 100);
    EXPECT_LE(caret.second, 120);

    app().moveCursor(CursorMove::Home);
    Canvas start = kinds::renderTree(*field, {120, 35});
    caret = textinput::matchingColumns(start, textinput::isCaretBlue);
    ASSERT_GE(caret.first, 0);
    EXPECT_LT(caret.second, 4);
}

TEST_F(TextFieldTest, ADelegateThatEndsEditingInItsChangeAnswerRefusesTheChange) {
    // A screen that closes the keyboard on "\n" from its change answer: the line break is not
    // inserted even when it answers yes.
    class Closing : public TextFieldDelegate {
      public:
        bool textFieldShouldChangeCharactersInRange(TextField& f, TextRange,
                                                    std::string_view r) override {
            if (r == "x")
                f.resignFirstResponder();
            return true;
        }
    };
    auto delegate = std::make_shared<Closing>();
    auto field = std::make_shared<TextField>(Rect{0, 0, 120, 35});
    field->setDelegate(delegate);
    window->addSubview(field);
    field->becomeFirstResponder();
    app().insertText("ab");
    app().insertText("x");
    EXPECT_EQ(field->text(), "ab");
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(app().insertText("c"));
}

TEST_F(TextFieldTest, ATapReachesAFieldInsideAScrollingForm) {
    auto form = std::make_shared<ScrollView>(Rect{0, 0, 320, 400});
    form->setContentSize({320, 800});
    window->addSubview(form);
    auto field = std::make_shared<TextField>(Rect{66, 2, 230, 38});
    form->addSubview(field);
    tap(*field);
    advance(0.5);
    EXPECT_TRUE(field->isFirstResponder());
}
