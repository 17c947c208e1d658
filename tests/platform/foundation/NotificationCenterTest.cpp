/*
 * Posts notifications through local NotificationCenter objects and checks which observers run, in
 * what order and with what content. Observers register either through a shared_ptr, which the
 * center does not keep alive, or through addObserverForName, whose ObserverToken ends the
 * observation when it is reset or destroyed. Delivery happens inside post(), so the tests can
 * check their logs as soon as it returns. The later tests change observers during delivery, nest
 * posts and use several threads.
 */
#include "platform/foundation/NotificationCenter.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RecordingObserver.h"

using platform::Dictionary;
using platform::Notification;
using platform::NotificationCenter;
using platform::ObserverToken;
using platform::Value;

namespace {

// Callbacks log into `seen`, so a test can compare both which of them ran and their order.
class Screen {
  public:
    virtual ~Screen() = default;
    std::vector<std::string> seen;
};

// A second base first, so that a Screen* and the whole object have different addresses.
class Delegate {
  public:
    virtual ~Delegate() = default;
    int padding = 0;
};

// Keeps a reference to the center and calls it on destruction, so the center must outlive the
// screen.
class MenuScreen final : public Delegate, public Screen {
  public:
    explicit MenuScreen(NotificationCenter& center) : center_(center) {}
    // This passes a MenuScreen pointer even where the observer was registered as a Screen, so the
    // center has to match the object rather than the raw address.
    ~MenuScreen() override { center_.removeObserver(this); }

    void popToRoot(const Notification& n) { seen.push_back("popToRoot:" + n.name); }
    void dismiss() { seen.push_back("dismiss"); }

  private:
    NotificationCenter& center_;
};

// Gives tests an object with an identity of its own, to be posted as a sender.
class Record final : public platform::Object {};

}  // namespace

TEST(NotificationCenterTest, WeakObserverIsCalledWhileAliveThenSkippedAndDropped) {
    NotificationCenter center;
    auto screen = std::make_shared<MenuScreen>(center);
    std::shared_ptr<Screen> asBase = screen;
    // The observer is held as a Screen while the callback belongs to MenuScreen, so the center
    // must get from the base pointer to the whole object.
    center.addObserver(asBase, &MenuScreen::popToRoot, "popToRoot");
    center.addObserver(asBase, &MenuScreen::dismiss, "tapClicked");
    // From here `screen` is the only owner, so resetting it further down destroys the object.
    asBase.reset();

    center.post("popToRoot");
    center.post("tapClicked");
    center.post("other");
    EXPECT_EQ(screen->seen, (std::vector<std::string>{"popToRoot:popToRoot", "dismiss"}));
    EXPECT_EQ(center.observationCount(screen.get()), 2u);

    // `this` of the subclass finds observations registered through a base pointer.
    center.removeObserver(screen.get(), "tapClicked");
    EXPECT_EQ(center.observationCount(screen.get()), 1u);

    std::weak_ptr<MenuScreen> watch = screen;
    int lambdaCalls = 0;
    center.addObserver(
        screen, [&](const Notification&) { ++lambdaCalls; }, "popToRoot");
    // The object dies here although two observations still name it, which shows that the center
    // holds no owning reference.
    screen.reset();
    EXPECT_TRUE(watch.expired());
    center.post("popToRoot");
    EXPECT_EQ(lambdaCalls, 0);
    EXPECT_EQ(center.observationCount(), 0u);
}

TEST(NotificationCenterTest, ObserverStaysAliveWhileItsCallbackRuns) {
    NotificationCenter center;
    // The pointer is wrapped in another shared pointer so that the callback can release the last
    // outside owner from within. Plain Screen does not unregister itself, so the zero count at the
    // end comes from the center dropping a dead observer.
    auto owner = std::make_shared<std::shared_ptr<Screen>>(std::make_shared<Screen>());
    auto screen = *owner;
    std::weak_ptr<Screen> watch = screen;
    center.addObserver(
        screen,
        [raw = screen.get(), owner](const Notification&) {
            owner->reset();  // the last outside owner lets go during the call
            raw->seen.push_back("still here");
        },
        "popToFirst");
    screen.reset();
    // The center must own the screen for the length of the call, or the callback's second line
    // would use a destroyed object. That ownership has ended once post() returns.
    center.post("popToFirst");
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(center.observationCount(), 0u);
}

TEST(NotificationCenterTest, SenderFilter) {
    NotificationCenter center;
    auto player = std::make_shared<Record>();
    auto otherPlayer = std::make_shared<Record>();
    int plain = 0;
    struct Case {
        const char* label;
        const void* observedSender;
        std::function<void()> post;
        bool delivered;
    };
    // A null observedSender accepts any post, and a non-null one must equal the sender's address.
    // With post(), an object carried by the value counts as the sender; text or no object gives
    // none, so a filtered observer is not called.
    const Case cases[] = {
        {"any sender, object post", nullptr,
         [&] { center.post("loadState", Value(std::shared_ptr<platform::Object>(player))); }, true},
        {"any sender, no object", nullptr, [&] { center.post("loadState"); }, true},
        {"that player, its post", player.get(),
         [&] { center.post("loadState", Value(std::shared_ptr<platform::Object>(player))); }, true},
        {"that player, another player's post", player.get(),
         [&] { center.post("loadState", Value(std::shared_ptr<platform::Object>(otherPlayer))); },
         false},
        {"that player, no object", player.get(), [&] { center.post("loadState"); }, false},
        {"that player, text object", player.get(), [&] { center.post("loadState", "x"); }, false},
        {"explicit sender", &plain, [&] { center.postWithSender("loadState", &plain); }, true},
        {"explicit other sender", &plain, [&] { center.postWithSender("loadState", player.get()); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        int calls = 0;
        // The token lives for one round of the loop, so its observation is gone before the next
        // case registers its own and before `calls` goes out of scope.
        auto token =
            center.addObserverForName("loadState", c.observedSender, [&](auto&) { ++calls; });
        c.post();
        EXPECT_EQ(calls, c.delivered ? 1 : 0);
    }
}

TEST(NotificationCenterTest, ObjectAndUserInfoReachTheObserver) {
    NotificationCenter center;
    RecordingObserver recorder({"popToFirst", "popToRoot"}, center);
    center.post("popToRoot");
    center.post("popToFirst", Dictionary{{"KVNetDataCacheURLKey", "http://a/b"}},
                Dictionary{{"pageInfo", "4"}});
    // The recorder was not given this name, so it must not appear in names().
    center.post("showRootView");
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{"popToRoot", "popToFirst"}));
    auto got = recorder.last("popToFirst");
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->object["KVNetDataCacheURLKey"].text(), "http://a/b");
    EXPECT_EQ(got->userInfo["pageInfo"].intValue(), 4);
    // A dictionary passed as the object is content and does not become the sender.
    EXPECT_EQ(got->sender, nullptr);
}

TEST(NotificationCenterTest, RemoveByNameSenderOrAll) {
    NotificationCenter center;
    int sender = 0;
    auto screen = std::make_shared<Screen>();
    auto observe = [&](const std::string& name, const void* from) {
        center.addObserver(
            screen, [s = screen.get(), name](const Notification&) { s->seen.push_back(name); },
            name, from);
    };
    // Clears the log before posting and returns a copy of it, so each result shows only the
    // observations left at that moment.
    auto postAll = [&] {
        screen->seen.clear();
        center.postWithSender("a", &sender);
        center.postWithSender("b", &sender);
        center.postWithSender("c", &sender);
        return screen->seen;
    };
    observe("a", nullptr);
    observe("b", &sender);
    observe("b", nullptr);
    observe("c", nullptr);
    // "b" appears twice: once for the observation tied to the sender and once for the one open to
    // any sender.
    EXPECT_EQ(postAll(), (std::vector<std::string>{"a", "b", "b", "c"}));

    center.removeObserver(screen.get(), "b", &sender);  // only the sender-specific one
    EXPECT_EQ(postAll(), (std::vector<std::string>{"a", "b", "c"}));
    center.removeObserver(screen.get(), "c");
    EXPECT_EQ(postAll(), (std::vector<std::string>{"a", "b"}));
    int unrelated = 0;
    // Removing an address that was never registered leaves the other observations alone.
    center.removeObserver(&unrelated);
    EXPECT_EQ(postAll(), (std::vector<std::string>{"a", "b"}));
    center.removeObserver(screen.get());
    EXPECT_TRUE(postAll().empty());
}

TEST(NotificationCenterTest, DeliveryUsesASnapshotTakenWhenThePostStarts) {
    NotificationCenter center;
    std::vector<std::string> calls;
    // The tokens are declared before the callbacks because the first callback captures them by
    // reference.
    ObserverToken second;
    ObserverToken added;
    auto first = center.addObserverForName("x", nullptr, [&](const Notification&) {
        calls.push_back("first");
        second.reset();  // before its turn: not called
        // Registers the extra observer during the first post only; the second post must find it
        // already there.
        if (!added.isActive()) {
            added = center.addObserverForName(
                "x", nullptr, [&](const Notification&) { calls.push_back("added"); });
        }
    });
    second = center.addObserverForName("x", nullptr,
                                       [&](const Notification&) { calls.push_back("second"); });
    ObserverToken self;
    self = center.addObserverForName("x", nullptr, [&](const Notification&) {
        calls.push_back("self");
        self.reset();  // removing itself while running
    });

    // The snapshot holds first, second and self. The second is cancelled before its turn, and the
    // added one came too late. The next post finds just first and added, since self has removed
    // itself.
    center.post("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    center.post("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(NotificationCenterTest, ObserverDestroyedByAnEarlierObserverIsSkipped) {
    NotificationCenter center;
    auto screen = std::make_shared<MenuScreen>(center);
    std::vector<std::string> order;
    auto first = center.addObserverForName("popToRoot", nullptr, [&](const Notification&) {
        order.push_back("first");
        // The screen is in the snapshot already, yet it must not be called once it is gone.
        screen.reset();  // its destructor removes its observations
    });
    center.addObserver(
        screen, [&](const Notification&) { order.push_back("screen"); }, "popToRoot");
    center.post("popToRoot");
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
}

TEST(NotificationCenterTest, ReentrantPostsAreDeliveredInsideTheOuterDelivery) {
    NotificationCenter center;
    std::vector<std::string> order;
    auto root = center.addObserverForName("popToRoot", nullptr, [&](const Notification&) {
        order.push_back("root");
        // The inner post runs to its end before "root done" is logged, so a center that held a
        // plain lock while calling observers would block here.
        center.post("popToFirst", {}, Dictionary{{"pageInfo", "4"}});
        order.push_back("root done");
    });
    auto first = center.addObserverForName("popToFirst", nullptr, [&](const Notification& n) {
        order.push_back("first " + n.userInfo["pageInfo"].text());
    });
    // The empty name observes every notification, so this callback runs for the inner post and
    // then for the outer one.
    auto all = center.addObserverForName(
        "", nullptr, [&](const Notification& n) { order.push_back("all " + n.name); });
    center.post("popToRoot");
    EXPECT_EQ(order, (std::vector<std::string>{"root", "first 4", "all popToFirst", "root done",
                                               "all popToRoot"}));
}

TEST(NotificationCenterTest, TokenMovesAndOutlivesItsCentre) {
    int calls = 0;
    // Declared outside the block so that it is still there after the center is destroyed.
    ObserverToken kept;
    {
        NotificationCenter center;
        ObserverToken token = center.addObserverForName("x", nullptr, [&](auto&) { ++calls; });
        kept = std::move(token);
        EXPECT_FALSE(token.isActive());
        EXPECT_TRUE(kept.isActive());
        token.reset();  // an emptied token removes nothing
        center.post("x");
        EXPECT_EQ(calls, 1);
        // Moving the token neither repeats nor drops the observation.
        EXPECT_EQ(center.observationCount(), 1u);
    }
    // The token has to notice that its center is gone, and resetting it afterwards must do
    // nothing.
    EXPECT_FALSE(kept.isActive());
    kept.reset();
}

TEST(NotificationCenterTest, ThreadsPostAndObserveConcurrently) {
    NotificationCenter center;
    std::atomic<int> delivered{0};
    // Callbacks run on the posting threads, possibly several at once, so the counter is atomic.
    auto counter = center.addObserverForName("tick", nullptr, [&](auto&) { ++delivered; });
    constexpr int kThreads = 4;
    constexpr int kPosts = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kPosts; ++i) {
                // The token and the screen both end with each round, so observers come and go
                // while other threads are posting.
                auto churn = center.addObserverForName("tick", nullptr, [](auto&) {});
                auto screen = std::make_shared<Screen>();
                center.addObserver(
                    screen, [](const Notification&) {}, "tick");
                center.post("tick");
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // The counting observer stays registered throughout and must see each post once: 4 * 300 =
    // 1200. It is also the only observation left at the end.
    EXPECT_EQ(delivered.load(), kThreads * kPosts);
    EXPECT_EQ(center.observationCount(), 1u);
}

TEST(NotificationCenterTest, DefaultCenterIsShared) {
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}
