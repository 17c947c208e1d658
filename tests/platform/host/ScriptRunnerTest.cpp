/*
 * Runs scripts on a small launched screen without a window and checks their effects: taps counted,
 * text typed, console lines written and files read back. Each test launches the screen first, then
 * adds its own views or delayed work before running commands. Parse errors and failing commands
 * both come back from run() as a Status, so a test compares one message in either case. Checks on
 * the view tree use dump(), which runs the dump command itself and parses the file it wrote, so
 * they cover the command as well as the tree.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/host/ScriptRunner.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "tests/platform/host/HostTestScreen.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/TemporaryFolder.h"

using namespace platform;
using host_test::HostTest;

namespace {

// Three rows, "Row 1" to "Row 3", 44 points each; records the rows tapped.
class ThreeRows final : public TableViewDataSource, public TableViewDelegate {
  public:
    int tableViewNumberOfRowsInSection(TableView&, int) override { return 3; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(
        TableView&, const IndexPath& indexPath) override {
        auto cell = std::make_shared<TableViewCell>();
        // Rows count from 0 and their texts from 1: tapping "Row 2" records 1.
        cell->textLabel()->setText("Row " + std::to_string(indexPath.row + 1));
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override {
        tapped.push_back(indexPath.row);
    }
    std::vector<int> tapped;
};

// Draws a mark where the finger is; records, for each drawing, that point and whether the
// finger had lifted by then.
class FingerMark final : public View {
  public:
    using View::View;
    void touchesMoved(const Touches& touches, const Event&) override {
        // A drag has a single finger, so the first touch of the set is the one to follow.
        finger_ = (*touches.begin())->locationInView(nullptr);
        // Only asks for a drawing. The point is recorded in drawRect, so moves that fall between
        // two frames leave one entry, and the list tells what frames showed rather than what
        // touches arrived.
        setNeedsDisplay();
    }
    // Asks for no drawing, so the mark itself gives no cause for a frame after the lift.
    void touchesEnded(const Touches&, const Event&) override { lifted_ = true; }
    void drawRect(DrawingContext&, const Rect&) override {
        // A repeated drawing at the same place adds nothing to the list, while after the lift
        // every drawing counts.
        if (lifted_)
            ++drawnAfterLift;
        else if (drawnMoving.empty() || drawnMoving.back() != finger_)
            drawnMoving.push_back(finger_);
    }
    std::vector<Point> drawnMoving;  // the finger's places as drawn, each once
    int drawnAfterLift = 0;

  private:
    // Still a default Point until the first move; a drawing before that move records it as a place
    // too.
    Point finger_;
    bool lifted_ = false;
};

class ScriptRunnerTest : public HostTest {
  protected:
    // The whole script is parsed before its first command runs. Line numbers start again at 1 with
    // each call, so an error from a one-line script begins with "1:" however many scripts ran
    // before it.
    Status run(const std::string& script) {
        auto commands = parseScript(script);
        if (!commands)
            return Failure{commands.error()};
        return ScriptRunner().run(*commands);
    }
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions return without a value and
    // so need a void function. After a failure it goes on and returns whatever was parsed.
    Value dump() {
        std::string path = folder / "dump.json";
        Status written = run("dump " + path);
        EXPECT_TRUE(written) << written.error();
        auto text = readFile(path);
        EXPECT_TRUE(text);
        // The file's text may be missing after the failed check above, so it is not dereferenced
        // blindly.
        JsonParseResult parsed = parseJson(text ? *text : "");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        return parsed.value;
    }
    testing_support::TemporaryFolder folder;
};

TEST_F(ScriptRunnerTest, TapsReachTheButtonByPointTagAndText) {
    launch();
    // The button's frame is {20, 100, 120, 44}, which puts its centre at 20 + 60 and 100 + 22.
    ASSERT_TRUE(run("tap 80 122"));  // the button's centre
    EXPECT_EQ(delegate->taps, 1);
    EXPECT_EQ(delegate->label->text(), "Pressed");
    // Two commands, two presses: the count goes from 1 to 3.
    ASSERT_TRUE(run("tap-tag 7\ntap-text Press"));
    EXPECT_EQ(delegate->taps, 3);
    ASSERT_TRUE(run("tap 300 10"));  // beside it
    EXPECT_EQ(delegate->taps, 3);
}

TEST_F(ScriptRunnerTest, TapTextFindsLabelsAndSkipsHiddenViews) {
    launch();
    // Before a press the label reads "Ready", and the button's "Press" is only the beginning of
    // the wanted text, which is not enough for a match.
    auto status = run("tap-text Pressed");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), "1: no visible view shows the text \"Pressed\"");
    delegate->button->setHidden(true);
    status = run("tap-tag 1\n\ntap-tag 7");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), "3: no visible view has the tag 7");
    EXPECT_EQ(delegate->taps, 0);
}

TEST_F(ScriptRunnerTest, TapByTagSkipsViewsScrolledAwayAndHitsThePartThatShows) {
    launch();
    // A clipping strip holding a button scrolled out of it, and a button half inside it.
    auto strip = std::make_shared<View>(Rect{0, 160, 320, 30});
    // Without clipping the first button would show at y 100 to 140 on the screen and could rightly
    // be tapped.
    strip->setClipsToBounds(true);
    delegate->window->addSubview(strip);
    int awayTaps = 0, halfTaps = 0;
    auto away = std::make_shared<Button>();
    away->setFrame({0, -60, 100, 40});
    // Both buttons carry the same tag and this one is added first, so the search has to pass over
    // a match that does not show.
    away->setTag(9);
    away->addAction([&awayTaps](Control&) { ++awayTaps; }, ControlEvents::TouchUpInside);
    auto half = std::make_shared<Button>();
    // On the screen it spans y 170 to 210 and the strip ends at 190. The button's own centre is at
    // y 190, on that edge, so a tap has to aim at the visible part between 170 and 190 to count.
    half->setFrame({120, 10, 100, 40});  // 20 of its 40 points inside the strip
    half->setTag(9);
    half->addAction([&halfTaps](Control&) { ++halfTaps; }, ControlEvents::TouchUpInside);
    strip->addSubview(away);
    strip->addSubview(half);
    ASSERT_TRUE(run("tap-tag 9"));
    EXPECT_EQ(awayTaps, 0);
    EXPECT_EQ(halfTaps, 1);
}

// A table's rows are made by its first layout, which headless only a command can run: no frame
// is drawn between a screen change and the next command.
TEST_F(ScriptRunnerTest, CommandsLayOutTheScreenBeforeLookingAtIt) {
    launch();
    auto rows = std::make_shared<ThreeRows>();
    // Each call makes a table that has never been laid out, so each of the three commands below
    // starts without rows and has to bring them about itself.
    auto addTable = [&] {
        auto table = std::make_shared<TableView>(Rect{0, 200, 320, 200});
        table->setDataSource(rows);
        table->setDelegate(rows);
        delegate->window->addSubview(table);
        return table;
    };

    auto table = addTable();
    Status ran = run("tap-text Row 2");
    ASSERT_TRUE(ran) << ran.error();
    EXPECT_EQ(rows->tapped, (std::vector<int>{1}));

    // The old table already has its rows and lies at the same place; left there, it could answer
    // for the new one.
    table->removeFromSuperview();
    table = addTable();
    ASSERT_TRUE(run("tap 160 310"));  // the third row (288 to 332)
    EXPECT_EQ(rows->tapped, (std::vector<int>{1, 2}));

    table->removeFromSuperview();
    table = addTable();
    // The quotes are part of the search, so only a complete JSON string "Row 3" matches.
    std::string shown = writeJson(dump()).value_or("");
    EXPECT_NE(shown.find("\"Row 3\""), std::string::npos) << shown;
}

TEST_F(ScriptRunnerTest, DragIsOneTouchMovingOverTime) {
    launch();
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(run("drag 10 250 110 350 0.2"));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The drag lasts as long as the script says, here 0.2 s; the bound leaves a hundredth of a
    // second of slack.
    EXPECT_GE(took, 0.19);
    const auto& phases = delegate->recorder->phases;
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    // Runs over everything between the first and the last phase. The assertion on three phases
    // above makes sure that there is at least one to check.
    for (std::size_t i = 1; i + 1 < phases.size(); ++i)
        EXPECT_EQ(phases[i], TouchPhase::Moved);
    // Window coordinates: the recorder sits at y = 200.
    EXPECT_EQ(delegate->recorder->points.front(), (Point{10, 250}));
    EXPECT_EQ(delegate->recorder->points.back(), (Point{110, 350}));
}

// As a window's frame clock draws them: a fling's rows are laid out and drawn while the
// finger moves, not all in the first frame after it lifts.
TEST_F(ScriptRunnerTest, DragDrawsTheScreenWhileTheTouchMoves) {
    launch();
    // Covers the touch recorder's place and is added after it, so the drag, which stays between y
    // 250 and 350, lands on the mark.
    auto mark = std::make_shared<FingerMark>(Rect{0, 200, 320, 200});
    delegate->window->addSubview(mark);
    // Collects console output from here on, so the single line expected below can only come from
    // the drag.
    testing_support::ConsoleRecorder console;
    ASSERT_TRUE(run("drag 10 250 110 350 0.2"));  // 12 moves, 1/60 s apart
    // Frames every 1/60 s, each showing the latest move; a busy machine may miss a few.
    EXPECT_GE(mark->drawnMoving.size(), 6u);
    // Twelve moves give at most twelve places, and a frame drawn before the first move adds the
    // mark's initial point: 13.
    EXPECT_LE(mark->drawnMoving.size(), 13u);
    // The drag goes steadily from x 10 to 110, so a later drawing must lie further right; an equal
    // or smaller x would mean an old move was shown again.
    for (std::size_t i = 1; i < mark->drawnMoving.size(); ++i)
        EXPECT_GT(mark->drawnMoving[i].x, mark->drawnMoving[i - 1].x) << i;
    // Nothing draws once the finger is up, until a command draws again.
    EXPECT_EQ(mark->drawnAfterLift, 0);
    // The frames drawn meanwhile are counted and timed.
    auto lines = console.lines();
    ASSERT_EQ(lines.size(), 1u) << console.text();
    ASSERT_TRUE(lines[0].starts_with("motion: ")) << lines[0];
    // "motion: " is 8 characters long, and stoul stops at the first character that is no digit.
    // The figure must equal the number of places drawn, so each counted frame showed a new one.
    EXPECT_EQ(std::stoul(lines[0].substr(8)), mark->drawnMoving.size()) << lines[0];
    EXPECT_NE(lines[0].find(", slowest "), std::string::npos) << lines[0];
}

TEST_F(ScriptRunnerTest, TypingAndKeysGoToTheFirstResponder) {
    launch();
    // Backspace takes the x away again and leaves the blank before it. Return adds no text; the
    // box counts it, as checked further down.
    ASSERT_TRUE(run("type 你好 x\nkey backspace\nkey return"));
    EXPECT_EQ(delegate->box->text(), "你好 ");
    // Typing adds to the text already in the box. The comment line is skipped, while the '#' signs
    // after type are typed.
    ASSERT_TRUE(run("# a keyword with a hash\ntype #高新 # 区"));
    EXPECT_EQ(delegate->box->text(), "你好 #高新 # 区");
    EXPECT_EQ(delegate->box->returns, 1);
    // Without a first responder the typing has nowhere to go, and the command fails rather than
    // dropping the text.
    delegate->box->resignFirstResponder();
    auto status = run("type more");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), "1: no text field takes typing (no first responder)");
}

TEST_F(ScriptRunnerTest, BarButtonItemsWithATitleAreDumpedAndTappedByTheirText) {
    launch();
    auto screen = std::make_shared<ViewController>();
    int done = 0;
    // The title holds a " #1", so the tap below also shows that a hash in the text of tap-text is
    // not cut off as a comment.
    screen->navigationItem()->setRightBarButtonItem(
        BarButtonItem::withTitle("完成 #1", BarButtonItemStyle::Plain, [&done] { ++done; }));
    delegate->window->setRootViewController(std::make_shared<NavigationController>(screen));
    ASSERT_TRUE(run("wait-idle 2"));
    // Searches depth first and gives the first match or null. It is a std::function because a
    // lambda can't name itself in its own body; it calls the variable through the reference
    // capture.
    std::function<const Value*(const Value&)> find = [&](const Value& view) -> const Value* {
        if (view["class"].text() == "BarButtonView")
            return &view;
        for (const Value& child : view["children"].list()) {
            if (const Value* found = find(child))
                return found;
        }
        return nullptr;
    };
    // Kept in a variable because the item found below points into this tree.
    Value tree = dump();
    const Value* item = find(tree["windows"].at(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ((*item)["text"].text(), "完成 #1");
    Status tapped = run("tap-text 完成 #1");
    ASSERT_TRUE(tapped) << tapped.error();
    EXPECT_EQ(done, 1);
}

TEST_F(ScriptRunnerTest, WaitIdleReturnsOnceDelayedWorkHasRun) {
    launch();
    bool ran = false;
    // Due well before the limit of 5 s: the command has to wait for this work, yet return soon
    // after it instead of using up the limit.
    RunLoop::main().performAfterDelay(this, "later", 0.1, [&ran] { ran = true; });
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(run("wait-idle 5"));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_TRUE(ran);
    EXPECT_LT(took, 2.0);
}

TEST_F(ScriptRunnerTest, WaitIdleGivesUpAtItsLimit) {
    launch();
    // Work due in 60 s keeps the run loop from becoming idle within the limit. Reaching the limit
    // still counts as success, so a script goes on after it.
    RunLoop::main().performAfterDelay(this, "much later", 60, [] {});
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(run("wait-idle 0.2"));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(took, 0.19);
    EXPECT_LT(took, 2.0);
    // The work is still queued on the main run loop, which other tests use too, and it is
    // registered under this test object, which is about to go.
    RunLoop::main().cancelPerforms(this);
}

TEST_F(ScriptRunnerTest, FrameShowsTimesFromTheTouchToTheFrameWithTheText) {
    launch();
    bool shown = false;
    // The text comes 0.2 s after this call, so frame-shows can't find it at once and has to keep
    // running the loop until a frame has it.
    RunLoop::main().performAfterDelay(this, "answer", 0.2, [this, &shown] {
        delegate->label->setText("Answer arrived");
        shown = true;
    });
    testing_support::ConsoleRecorder console;
    // The tap hits no button; it only gives the time a touch to start from. "arrived" is just a
    // part of the label's text, and that is enough here, unlike for tap-text.
    ASSERT_TRUE(run("tap 300 10\nframe-shows arrived"));
    // The command waited for the text (how long the tap took before it is the machine's).
    EXPECT_TRUE(shown);
    auto lines = console.lines();
    ASSERT_EQ(lines.size(), 1u) << console.text();
    ASSERT_TRUE(lines[0].starts_with("shown after ")) << lines[0];
    // "shown after " is 12 characters long, so the number starts at index 12.
    double ms = std::stod(lines[0].substr(12));
    EXPECT_GT(ms, 0);
    EXPECT_LT(ms, 2000);
    EXPECT_NE(lines[0].find(" ms (touch "), std::string::npos) << lines[0];
    RunLoop::main().cancelPerforms(this);
}

TEST_F(ScriptRunnerTest, MeasuringCommandsWriteTheirFigures) {
    launch();
    testing_support::ConsoleRecorder console;
    ASSERT_TRUE(run("frames 0.25\nmemory\ncpu 0.1"));
    auto lines = console.lines();
    // One line for each command, in the order of the script.
    ASSERT_EQ(lines.size(), 3u) << console.text();
    // About one frame every 1/60 s.
    ASSERT_TRUE(lines[0].starts_with("frames: ")) << lines[0];
    int frames = std::stoi(lines[0].substr(8));
    // A quarter of a second holds 15 frames at 1/60 s. The range allows a slow machine to miss ten
    // and the timing to give two more.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 17);
    EXPECT_NE(lines[0].find(", slowest "), std::string::npos) << lines[0];
    ASSERT_TRUE(lines[1].starts_with("memory: Pss ")) << lines[1];
    EXPECT_GT(std::stol(lines[1].substr(12)), 0);
    // The figures are found by the words around them: " kB, private " has 13 characters, so the
    // number starts 13 after its position. The dirty figure below is read the same way with 11.
    std::size_t own = lines[1].find(" kB, private ");
    ASSERT_NE(own, std::string::npos) << lines[1];
    long privateKb = std::stol(lines[1].substr(own + 13));
    EXPECT_GT(privateKb, 0);
    // The written pages are a part of the private ones.
    std::size_t written = lines[1].find(" kB, dirty ");
    ASSERT_NE(written, std::string::npos) << lines[1];
    long dirtyKb = std::stol(lines[1].substr(written + 11));
    EXPECT_GT(dirtyKb, 0);
    EXPECT_LE(dirtyKb, privateKb);
    EXPECT_TRUE(lines[2].starts_with("cpu: ")) << lines[2];
    EXPECT_NE(lines[2].find(" ms over 0.1 s (main thread "), std::string::npos) << lines[2];
}

TEST_F(ScriptRunnerTest, AlertTapClicksTheShownAlert) {
    launch();
    auto alert = std::make_shared<AlertView>("Title", "Message", std::weak_ptr<AlertViewDelegate>{},
                                             std::nullopt, std::vector<std::string>{"OK", "Retry"});
    alert->show();
    // Lets the alert finish coming up before the tree is dumped.
    ASSERT_TRUE(run("wait-idle 2"));
    Value before = dump();
    ASSERT_EQ(before["alerts"].count(), 1u);
    EXPECT_EQ(before["alerts"].at(0)["title"].text(), "Title");
    EXPECT_EQ(before["alerts"].at(0)["message"].text(), "Message");
    EXPECT_EQ(before["alerts"].at(0)["buttons"].list(), (List{"OK", "Retry"}));

    // Buttons count from 0, so of the two only 0 and 1 exist. The failed tap leaves the alert up
    // for the next command.
    auto status = run("alert-tap 5");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), "1: the alert has no button 5 to tap (it has 2)");
    // Index 1 is "Retry". The wait lets the alert go away, so that the dump below no longer lists
    // it.
    ASSERT_TRUE(run("alert-tap 1\nwait-idle 2"));
    auto shown = AlertView::shownAlerts();
    // A dismissed alert stays in this record with the button that closed it, whereas the dump
    // lists only alerts on the screen.
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_TRUE(shown[0].dismissedButtonIndex);
    EXPECT_EQ(*shown[0].dismissedButtonIndex, 1);
    EXPECT_EQ(dump()["alerts"].count(), 0u);
    status = run("alert-tap 0");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), "1: no alert is on screen");
}

TEST_F(ScriptRunnerTest, DumpDescribesWindowsAndViews) {
    launch();
    Value tree = dump();
    ASSERT_TRUE(tree.isDictionary());
    // The keys are compared as a list, so their order in the file matters as well; the same goes
    // for the keys of a view below.
    EXPECT_EQ(tree.dictionary().keys(),
              (std::vector<std::string>{"windows", "alerts", "statusBarHidden", "controllers"}));
    EXPECT_FALSE(tree["statusBarHidden"].boolValue());
    EXPECT_EQ(tree["controllers"].count(), 0u);
    ASSERT_EQ(tree["windows"].count(), 1u);
    const Value& window = tree["windows"].at(0);
    EXPECT_EQ(window["class"].text(), "Window");
    EXPECT_EQ(window["frame"].list(), (List{0, 0, 320, 480}));
    // The children are read by position from here on: label, button, then touch recorder.
    ASSERT_EQ(window["children"].count(), 4u);

    const Value& label = window["children"].at(0);
    EXPECT_EQ(label.dictionary().keys(),
              (std::vector<std::string>{"class", "frame", "tag", "text", "hidden", "alpha",
                                        "interactive", "children"}));
    EXPECT_EQ(label["class"].text(), "Label");
    EXPECT_EQ(label["text"].text(), "Ready");
    EXPECT_EQ(label["tag"].intValue(), 1);
    EXPECT_FALSE(label["interactive"].boolValue());
    EXPECT_EQ(label["alpha"].doubleValue(), 1);

    const Value& button = window["children"].at(1);
    EXPECT_EQ(button["class"].text(), "Button");
    EXPECT_EQ(button["text"].text(), "Press");
    EXPECT_EQ(button["frame"].list(), (List{20, 100, 120, 44}));
    EXPECT_TRUE(button["interactive"].boolValue());
    // The title label inside it, placed on the screen.
    bool foundTitle = false;
    for (const Value& child : button["children"].list()) {
        if (child["class"].text() == "Label" && child["text"].text() == "Press") {
            foundTitle = true;
            // Frames in the dump are in screen coordinates. The button starts at (20, 100) and is
            // 44 high, so a y counted from the button's own corner would stay far below 100.
            EXPECT_GE(child["frame"].at(0).doubleValue(), 20);
            EXPECT_GE(child["frame"].at(1).doubleValue(), 100);
        }
    }
    EXPECT_TRUE(foundTitle);

    EXPECT_EQ(window["children"].at(2)["class"].text(), "TouchRecorder");
    // A view that has no text lacks the key altogether instead of having an empty one.
    EXPECT_FALSE(window["children"].at(2).dictionary().contains("text"));

    // Hidden views stay in the dump and are marked as such, although the tap commands pass over
    // them.
    delegate->label->setHidden(true);
    delegate->label->setAlpha(0.5);
    Application::shared().setStatusBarHidden(true);
    tree = dump();
    EXPECT_TRUE(tree["statusBarHidden"].boolValue());
    EXPECT_TRUE(tree["windows"].at(0)["children"].at(0)["hidden"].boolValue());
    EXPECT_EQ(tree["windows"].at(0)["children"].at(0)["alpha"].doubleValue(), 0.5);
}

TEST_F(ScriptRunnerTest, ShotWritesTheScreenAtScaleTwo) {
    launch();
    std::string path = folder / "screen.png";
    ASSERT_TRUE(run("shot " + path));
    ImagePtr image = Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(image);
    // The screen is 320 by 480 points, and two pixels a point make 640 by 960.
    EXPECT_EQ(image->pixelWidth(), 640);
    EXPECT_EQ(image->pixelHeight(), 960);
    // The button's blue at its left edge.
    EXPECT_EQ(image->pixelAt(2 * 22, 2 * 102), 0xff0000ffu);
}

TEST_F(ScriptRunnerTest, FailingCommandsNameTheirLine) {
    launch();
    auto status = run("tap 1 1\ndump " + folder.path() + "/missing/dir/x.json");
    ASSERT_FALSE(status);
    EXPECT_TRUE(status.error().starts_with("2: cannot write ")) << status.error();
    status = run("shot " + folder.path() + "/missing/dir/x.png");
    ASSERT_FALSE(status);
    EXPECT_TRUE(status.error().starts_with("1: cannot write ")) << status.error();
}

TEST_F(ScriptRunnerTest, ABadLineStopsTheScriptBeforeAnythingRuns) {
    launch();
    std::string path = folder / "bad.txt";
    // The first line alone would press the button. That the count stays 0 shows that the whole
    // file is parsed before anything runs.
    ASSERT_TRUE(writeFileAtomically(path, "tap-tag 7\nwait 0\nfly away\n"));
    auto status = ScriptRunner().runFile(path);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), "3: unknown command \"fly\"");
    EXPECT_EQ(delegate->taps, 0);
    // A file that can't be read has no line to blame, so this message has no number in front.
    status = ScriptRunner().runFile(folder / "none.txt");
    ASSERT_FALSE(status);
    EXPECT_TRUE(status.error().starts_with("cannot read the script ")) << status.error();
}

namespace {
// These classes add nothing to ViewController but a name; the dump lists controllers by class
// name, without the namespace.
class HomeScreen final : public ViewController {};
class DetailScreen final : public ViewController {};
class LoginScreen final : public ViewController {};
}  // namespace

TEST_F(ScriptRunnerTest, DumpListsControllersDownStacksAndModals) {
    launch();
    auto home = std::make_shared<HomeScreen>();
    auto nav = std::make_shared<NavigationController>(home);
    delegate->window->setRootViewController(nav);
    nav->pushViewController(std::make_shared<DetailScreen>(), false);
    auto login = std::make_shared<NavigationController>(std::make_shared<LoginScreen>());
    // Presented from the detail screen on top of the stack. The dump gives a navigation controller
    // first, then its stack from the bottom up, then what is presented over it, itself listed the
    // same way.
    nav->topViewController()->presentModalViewController(login, false);
    ASSERT_TRUE(run("wait-idle 2"));
    EXPECT_EQ(dump()["controllers"].list(),
              (List{"NavigationController", "HomeScreen", "DetailScreen", "NavigationController",
                    "LoginScreen"}));
}

TEST_F(ScriptRunnerTest, DumpGivesScrollViewsTheirOffsetAndSize) {
    launch();
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 320, 100});
    scroll->setContentSize({320, 900});
    // Within range: 900 points of content in a view 100 high can scroll by up to 800.
    scroll->setContentOffset({0, 150});
    delegate->window->addSubview(scroll);
    Value tree = dump();
    // The launched screen has four children, so the added view is the one at index 4.
    const Value& entry = tree["windows"].at(0)["children"].at(4);
    EXPECT_EQ(entry["class"].text(), "ScrollView");
    EXPECT_EQ(entry["contentOffset"].list(), (List{0, 150}));
    EXPECT_EQ(entry["contentSize"].list(), (List{320, 900}));
    // Scrolling moves the content only; the view's own frame stays as it was set.
    EXPECT_EQ(entry["frame"].list(), (List{0, 0, 320, 100}));
}

}  // namespace
