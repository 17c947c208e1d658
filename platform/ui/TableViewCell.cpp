/*
 * Builds a table row out of a separator, a transparent content view and a chevron, and shows
 * selection by fading a coloured view in behind them. The labels and the image view are made on
 * first request and live inside the content view. Changes of state, style or selection view end in
 * updateSelectionAppearance, which works out from the current fields whether the row shows as
 * selected. Changes that affect geometry only mark the cell for layout; layoutSubviews then
 * divides the bounds, and layoutLabels places the labels by style.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>

#include "platform/ui/DrawingContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

constexpr double kMargin = 10;
constexpr double kValue2Column = 67;

const Color kBlueSelection{0.02, 0.55, 0.96, 1};
const Color kGraySelection{0.75, 0.75, 0.75, 1};
const Color kValue1Detail{0.22, 0.33, 0.53, 1};
const Color kValue2Text{0.32, 0.40, 0.57, 1};
const Color kSubtitleDetail{0.5, 0.5, 0.5, 1};
const Color kChevron{0.5, 0.5, 0.5, 1};

// The grey ">" of a row that leads further.
class DisclosureIndicator final : public View {
  public:
    // Touches are refused so that a tap on the chevron counts as a tap on the row.
    DisclosureIndicator() {
        setOpaque(false);
        setUserInteractionEnabled(false);
    }

  protected:
    void drawRect(DrawingContext& context, const Rect&) override {
        Rect b = bounds();
        double cx = b.midX(), cy = b.midY();
        context.setStrokeColor(highlighted ? Color::whiteColor() : kChevron);
        context.setLineWidth(3);
        context.setLineCap(LineCap::Square);
        context.setLineJoin(LineJoin::Miter);
        context.beginPath();
        // Two strokes of equal rise and run meet at the tip, so the arms stand at 45 degrees
        // whatever the view's size. In bounds of 20 by 44 the path runs (7, 17.5), (11.5, 22), (7,
        // 26.5).
        context.moveTo({cx - 3, cy - 4.5});
        context.lineTo({cx + 1.5, cy});
        context.lineTo({cx - 3, cy + 4.5});
        context.strokePath();
    }

  public:
    // A plain field: whoever changes it must also call setNeedsDisplay, or the old colour stays on
    // screen.
    bool highlighted = false;
};

std::shared_ptr<Label> makeLabel(const Font& font, const Color& color) {
    auto label = std::make_shared<Label>();
    label->setFont(font);
    label->setTextColor(color);
    label->setHighlightedTextColor(Color::whiteColor());
    label->setBackgroundColor(Color::clear());
    label->setOpaque(false);
    return label;
}

// A missing or empty label counts as height 0, which lets the Subtitle layout centre the other
// line alone. The 1e6 leaves the height practically unlimited, so only the width constrains the
// text.
double lineHeight(const std::shared_ptr<Label>& label, double width) {
    if (!label || label->text().empty())
        return 0;
    return label->sizeThatFits({width, 1e6}).height;
}

}  // namespace

TableViewCell::TableViewCell() : TableViewCell(TableViewCellStyle::Default) {}

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect{0, 0, 320, kDefaultHeight}),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)) {
    build();
}

TableViewCell::TableViewCell(const Rect& frame) : View(frame) {
    build();
}

TableViewCell::~TableViewCell() = default;

// Every constructor ends up here, so the rest of the class uses separator_, contentView_ and
// accessory_ without null checks. The order of the addSubview calls is the stacking order, and
// backgrounds are later inserted below all three; the content view must stay transparent for them
// to show through.
void TableViewCell::build() {
    setBackgroundColor(Color::whiteColor());
    setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    separator_ = std::make_shared<View>();
    separator_->setHidden(true);
    separator_->setUserInteractionEnabled(false);
    contentView_ = std::make_shared<View>(bounds());
    contentView_->setBackgroundColor(Color::clear());
    contentView_->setOpaque(false);
    accessory_ = std::make_shared<DisclosureIndicator>();
    accessory_->setHidden(true);
    addSubview(separator_);
    addSubview(contentView_);
    addSubview(accessory_);
}

// --- views -----------------------------------------------------------------------------------

const std::shared_ptr<Label>& TableViewCell::textLabel() {
    if (!textLabel_) {
        switch (style_) {
            case TableViewCellStyle::Default:
                textLabel_ = makeLabel(Font::boldSystemFontOfSize(20), Color::black());
                break;
            case TableViewCellStyle::Value1:
                textLabel_ = makeLabel(Font::boldSystemFontOfSize(17), Color::black());
                break;
            case TableViewCellStyle::Value2:
                textLabel_ = makeLabel(Font::boldSystemFontOfSize(12), kValue2Text);
                textLabel_->setTextAlignment(TextAlignment::Right);
                break;
            case TableViewCellStyle::Subtitle:
                textLabel_ = makeLabel(Font::boldSystemFontOfSize(18), Color::black());
                break;
        }
        textLabel_->setHighlighted(highlighted_ || selected_);
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

const std::shared_ptr<Label>& TableViewCell::detailTextLabel() {
    // Default style has no detail label, so the result is null there and callers must check it.
    // With Default excluded here, the default branch of the switch below serves Subtitle.
    if (!detailTextLabel_ && style_ != TableViewCellStyle::Default) {
        switch (style_) {
            case TableViewCellStyle::Value1:
                detailTextLabel_ = makeLabel(Font::systemFontOfSize(17), kValue1Detail);
                detailTextLabel_->setTextAlignment(TextAlignment::Right);
                break;
            case TableViewCellStyle::Value2:
                detailTextLabel_ = makeLabel(Font::boldSystemFontOfSize(15), Color::black());
                break;
            default:
                detailTextLabel_ = makeLabel(Font::systemFontOfSize(14), kSubtitleDetail);
                break;
        }
        detailTextLabel_->setHighlighted(highlighted_ || selected_);
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        imageView_->setContentMode(ContentMode::Center);
        imageView_->setHighlighted(highlighted_ || selected_);
        // Index 0 keeps the image behind the labels even when a label was created first.
        contentView_->insertSubview(imageView_, 0);
        setNeedsLayout();
    }
    return imageView_;
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
    if (view == backgroundView_)
        return;
    if (backgroundView_)
        backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        backgroundView_->setFrame(bounds());
        // Inserting at 0 pushes a selection view that is already showing up to index 1, so the
        // selection stays above the background.
        insertSubview(backgroundView_, 0);
    }
}

// Creates the view without inserting it; updateSelectionAppearance does that once the row has to
// show as selected. The flag records that the colour is the cell's own, which allows
// setSelectionStyle to recolour it; a view supplied by the caller keeps its colour.
const std::shared_ptr<View>& TableViewCell::selectedBackgroundView() {
    if (!selectedBackgroundView_) {
        auto view = std::make_shared<View>(bounds());
        view->setBackgroundColor(
            selectionStyle_ == TableViewCellSelectionStyle::Gray ? kGraySelection : kBlueSelection);
        view->setUserInteractionEnabled(false);
        selectedBackgroundView_ = std::move(view);
        defaultSelectedBackground_ = true;
    }
    return selectedBackgroundView_;
}

// The old view is taken out at once, even in the middle of a fade. Passing null while the row
// shows as selected makes updateSelectionAppearance create the default view again.
void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (selectedBackgroundView_)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    defaultSelectedBackground_ = false;
    updateSelectionAppearance(false);
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    // Every type other than None shows the same chevron.
    accessory_->setHidden(type == TableViewCellAccessoryType::None);
    setNeedsLayout();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
    selectionStyle_ = style;
    if (selectedBackgroundView_ && defaultSelectedBackground_) {
        selectedBackgroundView_->setBackgroundColor(
            style == TableViewCellSelectionStyle::Gray ? kGraySelection : kBlueSelection);
    }
    updateSelectionAppearance(false);
}

void TableViewCell::setSeparator(bool visible, const Color& color) {
    separatorVisible_ = visible;
    separator_->setHidden(!visible);
    separator_->setBackgroundColor(color);
    // Layout is needed because a visible separator takes one point from the content height.
    setNeedsLayout();
}

// --- state -----------------------------------------------------------------------------------

void TableViewCell::setSelected(bool selected, bool animated) {
    if (selected_ == selected)
        return;
    selected_ = selected;
    updateSelectionAppearance(animated);
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    updateSelectionAppearance(animated);
}

// Both flags are cleared directly so that one unanimated update removes the selection view at
// once. Texts, image, accessory and selection style keep their values from the previous row, so
// whoever reuses the cell must set them again.
void TableViewCell::prepareForReuse() {
    highlighted_ = false;
    selected_ = false;
    updateSelectionAppearance(false);
}

// Selected and highlighted share one look: clearing the highlight after selecting leaves the view
// in place. Selection style None hides the look but leaves the flags as they are.
void TableViewCell::updateSelectionAppearance(bool animated) {
    bool shows =
        (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    if (textLabel_)
        textLabel_->setHighlighted(shows);
    if (detailTextLabel_)
        detailTextLabel_->setHighlighted(shows);
    if (imageView_)
        imageView_->setHighlighted(shows);
    static_cast<DisclosureIndicator&>(*accessory_).highlighted = shows;
    accessory_->setNeedsDisplay();
    // A reference to the member, not a copy: the selectedBackgroundView() call below fills the
    // member, and the following lines need to see the new view.
    auto& selectedView = selectedBackgroundView_;
    if (!selectedView) {
        if (!shows)
            return;
        selectedBackgroundView();
    }
    // A view not yet in the cell starts at alpha 0 so that it has something to fade from. Index 1
    // puts it just above the background view when there is one, otherwise it goes to the very
    // bottom.
    if (shows && selectedView->superviewPointer() != this) {
        selectedView->setFrame(bounds());
        selectedView->setAlpha(0);
        insertSubview(selectedView, backgroundView_ ? 1 : 0);
    }
    // Reached when the row is not to show as selected and the view is already out of the cell:
    // there is nothing to fade.
    if (selectedView->superviewPointer() != this)
        return;
    double target = shows ? 1 : 0;
    std::weak_ptr<View> weak = selectedView;
    std::weak_ptr<View> self = weak_from_this();
    // Runs when a fade ends, by which time the row may have been selected again or given another
    // selection view. It therefore reads the state afresh and removes the view only if it is still
    // the current one and no longer wanted. The weak pointers keep a pending fade from holding the
    // cell or the view alive.
    auto done = [weak, self](bool) {
        auto view = weak.lock();
        auto cell = std::static_pointer_cast<TableViewCell>(self.lock());
        if (!view || !cell || view != cell->selectedBackgroundView_)
            return;
        bool showing = (cell->selected_ || cell->highlighted_) &&
                       cell->selectionStyle_ != TableViewCellSelectionStyle::None;
        if (!showing)
            view->removeFromSuperview();
    };
    if (animated) {
        View::animate(
            kSelectionFadeSeconds, [&] { selectedView->setAlpha(target); }, done);
    } else {
        View::performWithoutAnimation([&] { selectedView->setAlpha(target); });
        if (!shows)
            selectedView->removeFromSuperview();
    }
}

// --- layout ----------------------------------------------------------------------------------

void TableViewCell::layoutSubviews() {
    View::layoutSubviews();
    Rect b = bounds();
    double separatorHeight = separatorVisible_ ? 1 : 0;
    bool accessory = accessoryType_ != TableViewCellAccessoryType::None;
    // The accessory's width comes off the content, and the max keeps a very narrow cell from
    // getting a negative width. A 44-point row with a separator has content 43 high and its line
    // at y = 43. The chevron's frame is kMargin narrower than the space reserved, which leaves 10
    // points free at the right edge.
    double contentWidth = std::max(0.0, b.width() - (accessory ? kAccessoryWidth : 0));
    Rect content{0, 0, contentWidth, std::max(0.0, b.height() - separatorHeight)};
    contentView_->setFrame(content);
    separator_->setFrame({0, b.height() - 1, b.width(), 1});
    if (accessory)
        accessory_->setFrame({contentWidth, 0, kAccessoryWidth - kMargin, content.height()});
    if (backgroundView_)
        backgroundView_->setFrame(b);
    // A selection view outside the cell is skipped; it gets its frame when it is inserted.
    if (selectedBackgroundView_ && selectedBackgroundView_->superviewPointer() == this)
        selectedBackgroundView_->setFrame(b);
    layoutLabels(Rect{0, 0, content.width(), content.height()});
}

void TableViewCell::layoutLabels(const Rect& content) {
    double h = content.height();
    double x = kMargin;
    // An image 30 wide moves the text to x = 40, and 320 points of content then leave 320 - 40 -
    // 10 = 270 for it. Height is capped at the row's, width is not. An image view without an image
    // collapses to nothing and leaves x at the margin.
    if (imageView_ && imageView_->image()) {
        Size s = imageView_->image()->size();
        double ih = std::min(s.height, h);
        imageView_->setFrame({0, (h - ih) / 2, s.width, ih});
        x = s.width + kMargin;
    } else if (imageView_) {
        imageView_->setFrame({0, 0, 0, 0});
    }
    double width = std::max(0.0, content.width() - x - kMargin);
    switch (style_) {
        case TableViewCellStyle::Default:
            if (textLabel_)
                textLabel_->setFrame({x, 0, width, h});
            break;
        // The detail text is measured first and takes what it needs, up to the full width; the
        // main text gets the rest less a margin. With x = 10, width = 300 and a detail 80 wide,
        // the detail starts at 230 and the main text is 210 wide.
        case TableViewCellStyle::Value1: {
            double detail = 0;
            if (detailTextLabel_ && !detailTextLabel_->text().empty())
                detail = std::min(width, detailTextLabel_->sizeThatFits({width, h}).width);
            if (detailTextLabel_)
                detailTextLabel_->setFrame({x + width - detail, 0, detail, h});
            if (textLabel_)
                textLabel_->setFrame({x, 0, std::max(0.0, width - detail - kMargin), h});
            break;
        }
        // The columns are fixed and do not depend on x: the right-aligned text spans 10 to 77 and
        // the detail starts at 83, which leaves it 227 of 320 points.
        case TableViewCellStyle::Value2:
            if (textLabel_)
                textLabel_->setFrame({kMargin, 0, kValue2Column, h});
            if (detailTextLabel_) {
                double dx = kMargin + kValue2Column + 6;
                detailTextLabel_->setFrame(
                    {dx, 0, std::max(0.0, content.width() - dx - kMargin), h});
            }
            break;
        case TableViewCellStyle::Subtitle: {
            double th = lineHeight(textLabel_, width);
            double dh = lineHeight(detailTextLabel_, width);
            // Centres the two lines as one block: in 43 points, lines of 22 and 18 start at 1.5,
            // and the first line alone at 10.5. Lines taller than the row give a negative y and
            // overflow equally above and below.
            double y = (h - th - dh) / 2;
            if (textLabel_)
                textLabel_->setFrame({x, y, width, th});
            if (detailTextLabel_)
                detailTextLabel_->setFrame({x, y + th, width, dh});
            break;
        }
    }
}

}  // namespace platform
