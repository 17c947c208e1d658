#pragma once
// A row view of a table, as the phone platform's table cell: a background, the content view
// that subclasses and owners put their views in, and, by style, an image view and one or two
// text labels laid out in it; an accessory (the disclosure chevron) at the right; a bottom
// separator line the table styles. Touching the row highlights it; a selected row shows the
// selected background (blue or grey by selection style, or one set by the owner) and draws its
// labels highlighted.
//
// Styles (row 44 points high, content from the left edge):
//   Default  image at the left, one bold 20-point text label beside it
//   Value1   text label at the left, detail label right-aligned in blue-grey
//   Value2   small blue right-aligned text label in a 67-point column, bold detail beside it
//   Subtitle text label with a smaller grey detail label under it
// The image view and the labels are made on first use (the detail label only in the styles
// that have one) and laid out in layoutSubviews; a subclass that places its own views in the
// content view simply never asks for them.
//
// Reuse: a table keeps cells that scrolled out of view by their reuse identifier and hands
// them back through dequeueReusableCell after prepareForReuse, which clears the highlight
// and selection (an override calls the base). Main thread only.

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {

class ImageView;
class Label;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellSelectionStyle { None, Blue, Gray };
enum class TableViewCellAccessoryType { None, DisclosureIndicator };

class TableViewCell : public View {
  public:
    static constexpr double kDefaultHeight = 44;
    static constexpr double kAccessoryWidth = 30;  // the chevron and its margins

    TableViewCell();
    explicit TableViewCell(TableViewCellStyle style, std::string reuseIdentifier = {});
    // For layouts that build cells by frame.
    explicit TableViewCell(const Rect& frame);
    ~TableViewCell() override;

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

    // --- views --------------------------------------------------------------------------
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<Label>& textLabel();
    // Null in the default style.
    const std::shared_ptr<Label>& detailTextLabel();
    const std::shared_ptr<ImageView>& imageView();
    // Behind the content (none by default); it fills the cell.
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    // Shown while highlighted or selected; by default a plain view of the selection style's
    // colour, made on first use.
    const std::shared_ptr<View>& selectedBackgroundView();
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style);

    // --- state --------------------------------------------------------------------------
    bool isSelected() const { return selected_; }
    // Animated: the selected background fades in or out over kSelectionFadeSeconds.
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    virtual void prepareForReuse();

    static constexpr double kSelectionFadeSeconds = 0.3;

    // --- set by the table ---------------------------------------------------------------
    // The bottom line: hidden when `visible` is false.
    void setSeparator(bool visible, const Color& color);
    const std::shared_ptr<View>& separatorView() const { return separator_; }
    const std::shared_ptr<View>& accessoryView() const { return accessory_; }

  protected:
    void layoutSubviews() override;

  private:
    void build();
    void updateSelectionAppearance(bool animated);
    void layoutLabels(const Rect& content);

    TableViewCellStyle style_ = TableViewCellStyle::Default;
    std::string reuseIdentifier_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
    bool selected_ = false;
    bool highlighted_ = false;
    bool separatorVisible_ = false;
    bool defaultSelectedBackground_ = false;

    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    std::shared_ptr<View> separator_;
    std::shared_ptr<View> accessory_;
};

}  // namespace platform
