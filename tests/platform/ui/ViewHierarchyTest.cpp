/*
 * Checks the view tree without any window or clock: order and ownership of subviews, lookup by
 * tag, resizing with the superview, coordinate conversion and hit testing. Views carry integer
 * tags, so a list of tags stands for the order of subviews, from back to front. The layer tree is
 * compared at several points because it has to follow each change to the views. The geometry tests
 * rest on one rule: a view's centre, bounds and transform together give its frame.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/View.h"

using namespace platform;

namespace {

std::shared_ptr<View> makeView(int tag, Rect frame = {}) {
    auto v = std::make_shared<View>(frame);
    v->setTag(tag);
    return v;
}

std::vector<int> tagsOf(const View& v) {
    std::vector<int> tags;
    for (auto& s : v.subviews())
        tags.push_back(s->tag());
    return tags;
}

// A view that records its removal, as subclasses that stop timers do.
class RecordingView : public View {
  public:
    // The log is not owned, so it has to outlive the view.
    explicit RecordingView(std::vector<std::string>* log) : log_(log) {}
    // Writes its line before the base call, which may release the last reference to this view.
    void removeFromSuperview() override {
        log_->push_back("remove " + std::to_string(tag()));
        View::removeFromSuperview();
    }

  private:
    std::vector<std::string>* log_;
};

}  // namespace

TEST(ViewWithTag, AnswersSelfFirstThenDepthFirstInSubviewOrder) {
    auto root = makeView(7);
    // Tags repeat on purpose: 7 on the root and on c, 5 on a1 and on b, so the answer depends on
    // the search order.
    auto a = makeView(1), a1 = makeView(5), b = makeView(5), c = makeView(7);
    root->addSubview(a);
    a->addSubview(a1);
    root->addSubview(b);
    b->addSubview(c);

    EXPECT_EQ(root->viewWithTag(7), root);  // itself before its descendant with the same tag
    EXPECT_EQ(root->viewWithTag(5), a1);    // a's subtree comes before its later sibling b
    EXPECT_EQ(b->viewWithTag(7), c);
    EXPECT_EQ(root->viewWithTag(42), nullptr);
}

TEST(ViewHierarchy, OrdersSubviewsAndMovesExistingOnes) {
    auto root = makeView(0);
    auto v1 = makeView(1), v2 = makeView(2), v3 = makeView(3);
    root->addSubview(v1);
    root->addSubview(v2);
    // Index 0 is the back, so v3 goes behind the two already there.
    root->insertSubview(v3, 0);
    EXPECT_EQ(tagsOf(*root), (std::vector<int>{3, 1, 2}));
    root->bringSubviewToFront(v3.get());
    EXPECT_EQ(tagsOf(*root), (std::vector<int>{1, 2, 3}));
    root->sendSubviewToBack(v2.get());
    EXPECT_EQ(tagsOf(*root), (std::vector<int>{2, 1, 3}));
    root->insertSubview(v2, 99);  // clamped; an existing subview moves
    EXPECT_EQ(tagsOf(*root), (std::vector<int>{1, 3, 2}));
    // Moving a subview shifts its neighbours: v2 leaves the end, then takes v1's place, turning 1,
    // 3, 2 into 2, 1, 3.
    root->insertSubviewBelow(v2, v1.get());
    EXPECT_EQ(tagsOf(*root), (std::vector<int>{2, 1, 3}));
    root->insertSubviewAbove(v2, v3.get());
    EXPECT_EQ(tagsOf(*root), (std::vector<int>{1, 3, 2}));
    // Swaps by position and not by view: the first and last of 1, 3, 2 change places.
    root->exchangeSubviews(0, 2);
    EXPECT_EQ(tagsOf(*root), (std::vector<int>{2, 3, 1}));

    // The layers follow the subview order.
    auto layers = root->layer()->sublayers();
    // Stops the test if the count is wrong, since the next lines index into the list.
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0], v2->layer());
    EXPECT_EQ(layers[1], v3->layer());
    EXPECT_EQ(layers[2], v1->layer());

    // Adding to another superview moves the view there.
    auto other = makeView(9);
    // No removal from root is needed first; the view and its layer leave the old superview as they
    // join the new one.
    other->addSubview(v3);
    EXPECT_EQ(tagsOf(*root), (std::vector<int>{2, 1}));
    EXPECT_EQ(v3->superview(), other);
    EXPECT_EQ(v3->layer()->superlayer(), other->layer().get());

    // Cycles are refused.
    v3->addSubview(other);
    EXPECT_EQ(other->superview(), nullptr);
    v3->addSubview(v3);
    EXPECT_EQ(v3->subviewCount(), 0u);
}

TEST(ViewHierarchy, RemovingWhileIteratingSubviewsVisitsEveryViewOnce) {
    std::vector<std::string> log;
    auto root = makeView(0);
    std::vector<std::weak_ptr<View>> weak;
    for (int i = 1; i <= 4; ++i) {
        auto v = std::make_shared<RecordingView>(&log);
        v->setTag(i);
        root->addSubview(v);
        // A weak pointer, so that after the loop body the superview holds the last strong
        // reference.
        weak.push_back(v);
    }
    // The loop body takes views out of the list being walked. It works because subviews() gives a
    // list that removal does not disturb; walking a live one would skip views or use a dead
    // iterator.
    for (auto& v : root->subviews())
        v->removeFromSuperview();
    EXPECT_EQ(log, (std::vector<std::string>{"remove 1", "remove 2", "remove 3", "remove 4"}));
    EXPECT_EQ(root->subviewCount(), 0u);
    EXPECT_TRUE(root->layer()->sublayers().empty());
    for (auto& w : weak)
        EXPECT_TRUE(w.expired());  // the superview was the only owner
}

TEST(ViewHierarchy, SuperviewLinkEmptiesWhenTheSuperviewGoes) {
    auto child = makeView(1);
    {
        auto parent = makeView(0);
        parent->addSubview(child);
        EXPECT_EQ(child->superview(), parent);
    }
    // The child is kept alive by the test while its parent is destroyed at the closing brace, so
    // the link back must become null and not dangle.
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(child->layer()->superlayer(), nullptr);
    child->removeFromSuperview();  // nothing to leave
}

namespace {
struct AutoresizeCase {
    const char* name;
    // Names the parts, margins or size, that may change; what is not named keeps its length.
    AutoresizingMask mask;
    Rect before;
    Rect after;  // when the superview goes from 320 x 480 to 420 x 380
};
}  // namespace

TEST(ViewAutoresizing, DistributesTheSizeChangeOverTheFlexibleParts) {
    using M = AutoresizingMask;
    // The width grows by 100 and the height shrinks by 100. With the top margin flexible, 430
    // becomes 330. With both side margins flexible, left and right are 60 each, so each takes 50
    // and x becomes 110. With width and right margin, the width's share is 100 * 100 / 310, about
    // 32.26. With two zero-sized parts there is no proportion to use, so left margin and width get
    // 50 each.
    const AutoresizeCase cases[] = {
        {"none", M::None, {10, 20, 100, 50}, {10, 20, 100, 50}},
        {"width", M::FlexibleWidth, {10, 20, 100, 50}, {10, 20, 200, 50}},
        {"left margin", M::FlexibleLeftMargin, {10, 20, 100, 50}, {110, 20, 100, 50}},
        {"right margin", M::FlexibleRightMargin, {10, 20, 100, 50}, {10, 20, 100, 50}},
        {"height", M::FlexibleHeight, {0, 0, 320, 480}, {0, 0, 320, 380}},
        {"top margin", M::FlexibleTopMargin, {0, 430, 320, 50}, {0, 330, 320, 50}},
        // Both margins: the view keeps its size, the change splits by the margins' sizes.
        {"both margins",
         M::FlexibleLeftMargin | M::FlexibleRightMargin,
         {60, 0, 200, 10},
         {110, 0, 200, 10}},
        // Width and right margin: in proportion to 100 and 210.
        {"width and right",
         M::FlexibleWidth | M::FlexibleRightMargin,
         {10, 0, 100, 10},
         {10, 0, 100 + 100 * 100.0 / 310, 10}},
        // Zero-sized flexible parts share the change evenly.
        {"even split", M::FlexibleLeftMargin | M::FlexibleWidth, {0, 0, 0, 10}, {50, 0, 50, 10}},
    };
    for (const auto& c : cases) {
        auto parent = makeView(0, {0, 0, 320, 480});
        auto child = makeView(1, c.before);
        child->setAutoresizingMask(c.mask);
        // The child must be in place before the parent is resized, since it is the change of size
        // that moves it.
        parent->addSubview(child);
        parent->setFrame({0, 0, 420, 380});
        Rect f = child->frame();
        // Compared with a tolerance because the proportional case gives a width that is not a
        // whole number.
        EXPECT_NEAR(f.x(), c.after.x(), 1e-9) << c.name;
        EXPECT_NEAR(f.y(), c.after.y(), 1e-9) << c.name;
        EXPECT_NEAR(f.width(), c.after.width(), 1e-9) << c.name;
        EXPECT_NEAR(f.height(), c.after.height(), 1e-9) << c.name;
    }
}

TEST(ViewAutoresizing, ReachesGrandchildrenAndCanBeSwitchedOff) {
    using M = AutoresizingMask;
    auto root = makeView(0, {0, 0, 320, 460});
    auto mid = makeView(1, {0, 0, 320, 460});
    auto leaf = makeView(2, {0, 410, 320, 50});
    mid->setAutoresizingMask(M::FlexibleWidth | M::FlexibleHeight);
    leaf->setAutoresizingMask(M::FlexibleTopMargin);
    root->addSubview(mid);
    mid->addSubview(leaf);
    // Adds 88 points of height. The middle view takes them all, and its own growth then pushes the
    // leaf down from 410 to 498.
    root->setBounds({0, 0, 320, 548});
    EXPECT_EQ(mid->frame(), (Rect{0, 0, 320, 548}));
    EXPECT_EQ(leaf->frame(), (Rect{0, 498, 320, 50}));
    // The size changed, so the view is marked for a later layout pass.
    EXPECT_TRUE(mid->needsLayout());

    root->setAutoresizesSubviews(false);
    root->setBounds({0, 0, 320, 100});
    // The root is now only 100 high, yet its child keeps the height of 548.
    EXPECT_EQ(mid->frame(), (Rect{0, 0, 320, 548}));
}

TEST(ViewGeometry, FrameBoundsAndCenterStayConsistent) {
    auto v = makeView(0, {10, 20, 100, 40});
    EXPECT_EQ(v->center(), (Point{60, 40}));
    EXPECT_EQ(v->bounds(), (Rect{0, 0, 100, 40}));
    v->setCenter({160, 240});
    // The centre less half the size: 160 - 50 and 240 - 20.
    EXPECT_EQ(v->frame(), (Rect{110, 220, 100, 40}));
    v->setBounds({0, 0, 50, 20});  // size changes around the centre
    EXPECT_EQ(v->frame(), (Rect{135, 230, 50, 20}));
    v->setTransform(AffineTransform::scale(2, 2));
    // The frame is the box around the transformed view: 50 x 20 doubled about (160, 240). The
    // bounds below stay in the view's own units.
    EXPECT_EQ(v->frame(), (Rect{110, 220, 100, 40}));
    EXPECT_EQ(v->bounds(), (Rect{0, 0, 50, 20}));
}

TEST(ViewGeometry, ConvertsPointsThroughOffsetsBoundsOriginsAndTransforms) {
    auto root = makeView(0, {0, 0, 320, 480});
    auto a = makeView(1, {10, 20, 200, 200});
    auto b = makeView(2, {5, 5, 50, 50});
    root->addSubview(a);
    a->addSubview(b);

    // Adds the offsets on the way up: 1 + 5 + 10 and 2 + 5 + 20.
    EXPECT_EQ(b->convertPointTo({1, 2}, root.get()), (Point{16, 27}));
    EXPECT_EQ(root->convertPointTo({16, 27}, b.get()), (Point{1, 2}));
    EXPECT_EQ(b->convertPointFrom({16, 27}, root.get()), (Point{1, 2}));
    EXPECT_EQ(b->convertPointTo({1, 2}, nullptr), (Point{16, 27}));  // the tree's root
    EXPECT_EQ(b->convertRectTo({0, 0, 10, 10}, a.get()), (Rect{5, 5, 10, 10}));

    // Scrolling: the bounds origin moves the content.
    a->setBounds({0, 100, 200, 200});
    // Going up a level subtracts the superview's bounds origin before its frame offset is added: 0
    // + 5 - 100 + 20 = -75.
    EXPECT_EQ(b->convertPointTo({0, 0}, root.get()), (Point{15, -75}));

    // A half turn about b's centre maps its top-left corner to its bottom-right.
    a->setBounds({0, 0, 200, 200});
    b->setTransform(AffineTransform::rotation(3.141592653589793));
    // The centre of b is (30, 30) in a, so (5, 5) lands on (55, 55).
    Point p = b->convertPointTo({0, 0}, a.get());
    EXPECT_NEAR(p.x, 55, 1e-9);
    EXPECT_NEAR(p.y, 55, 1e-9);
    // The way back needs the inverse transform; a tolerance is used as sine and cosine leave tiny
    // remainders.
    Point back = b->convertPointFrom(p, a.get());
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(ViewHitTest, SkipsHiddenTransparentAndNonInteractiveViewsFrontFirst) {
    auto root = makeView(0, {0, 0, 320, 480});
    auto back = makeView(1, {0, 0, 100, 100});
    auto front = makeView(2, {50, 50, 100, 100});
    // Covers 60 to 80 on both axes in the root's coordinates, inside front and also over back.
    auto inner = makeView(3, {10, 10, 20, 20});
    root->addSubview(back);
    root->addSubview(front);
    front->addSubview(inner);

    EXPECT_EQ(root->hitTest({60, 60}), inner);
    // Inside both back and front, where the later subview wins, but past the edge of inner.
    EXPECT_EQ(root->hitTest({90, 90}), front);
    EXPECT_EQ(root->hitTest({20, 20}), back);
    EXPECT_EQ(root->hitTest({300, 400}), root);
    // A point outside the root's own bounds gives null, not the root.
    EXPECT_EQ(root->hitTest({-1, 0}), nullptr);

    front->setHidden(true);
    EXPECT_EQ(root->hitTest({90, 90}), back);
    front->setHidden(false);
    front->setAlpha(0);
    EXPECT_EQ(root->hitTest({90, 90}), back);
    front->setAlpha(1);
    inner->setUserInteractionEnabled(false);
    // The view that refuses touches is passed over, and its superview answers for the point.
    EXPECT_EQ(root->hitTest({60, 60}), front);
    // A subview outside its superview's bounds is not reached.
    auto outside = makeView(4, {200, 200, 10, 10});
    back->addSubview(outside);
    // The search enters a subview only when the point is inside it. Back ends at 100, so the view
    // at 200 is not tried and the root answers.
    EXPECT_EQ(root->hitTest({205, 205}), root);
}
