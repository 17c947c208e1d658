#pragma once
// The pages of a PDF document one under the other in a vertical scroll view, each fitted to
// the view's width with a small gap between them. Pages are drawn only when they come near
// the visible part (one screen above or below it) and let go again when they move far away,
// so a long document keeps only a few page bitmaps. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/ScrollView.h"

namespace platform {

class ImageView;
class PdfDocument;

class PdfView final : public ScrollView {
  public:
    static constexpr double kPageGap = 8;

    // Null when the bytes or the file are not a readable PDF.
    static std::shared_ptr<PdfView> viewWithData(const Bytes& data, const Rect& frame = {});
    static std::shared_ptr<PdfView> viewWithFile(const std::string& path, const Rect& frame = {});

    explicit PdfView(std::shared_ptr<PdfDocument> document, const Rect& frame = {});
    ~PdfView() override;

    int pageCount() const;
    // Where page `index` lies in the content (zero for an index out of range).
    Rect pageFrame(int index) const;
    // The view that shows page `index`; its image is null while the page is not drawn.
    std::shared_ptr<ImageView> pageView(int index) const;
    bool isPageRendered(int index) const;

  protected:
    void layoutSubviews() override;
    void contentOffsetDidChange() override;

  private:
    void layoutPages();
    void renderVisiblePages();

    std::shared_ptr<PdfDocument> document_;
    std::vector<std::shared_ptr<ImageView>> pages_;
    std::vector<double> renderedWidths_;
    double laidOutWidth_ = -1;
};

}  // namespace platform
