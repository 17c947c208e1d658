/*
 * Turns a PDF into a column of image views and decides which of them hold a bitmap. The
 * constructor makes one empty view per page; a layout pass places them when the width has changed
 * and then draws the near ones, while a scroll repeats only the drawing step. Frames have to be
 * set before drawing, because they decide both which pages are near and how wide each is drawn.
 */
#include "platform/media/PdfView.h"

#include "platform/media/PdfDocument.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace platform {

std::shared_ptr<PdfView> PdfView::viewWithData(const Bytes& data, const Rect& frame) {
    auto document = PdfDocument::documentWithData(data);
    if (!document)
        return nullptr;
    return std::make_shared<PdfView>(*document, frame);
}

std::shared_ptr<PdfView> PdfView::viewWithFile(const std::string& path, const Rect& frame) {
    auto document = PdfDocument::documentWithFile(path);
    if (!document)
        return nullptr;
    return std::make_shared<PdfView>(*document, frame);
}

PdfView::PdfView(std::shared_ptr<PdfDocument> document, const Rect& frame)
    : ScrollView(frame), document_(std::move(document)) {
    setBackgroundColor(Color::lightGray());
    setAlwaysBounceVertical(true);
    setShowsHorizontalScrollIndicator(false);
    int count = document_->pageCount();
    for (int i = 0; i < count; ++i) {
        auto page = std::make_shared<ImageView>();
        page->setBackgroundColor(Color::whiteColor());
        page->setContentMode(ContentMode::ScaleToFill);
        addSubview(page);
        pages_.push_back(page);
    }
    // Runs parallel to pages_: the width each page was last drawn at, where 0 means not drawn. A
    // page of zero width also has zero height and is skipped, so 0 never stands for a drawn page.
    renderedWidths_.assign(pages_.size(), 0);
    setNeedsLayout();
}

PdfView::~PdfView() = default;

int PdfView::pageCount() const {
    return static_cast<int>(pages_.size());
}

Rect PdfView::pageFrame(int index) const {
    if (index < 0 || index >= pageCount())
        return {};
    return pages_[static_cast<std::size_t>(index)]->frame();
}

std::shared_ptr<ImageView> PdfView::pageView(int index) const {
    if (index < 0 || index >= pageCount())
        return nullptr;
    return pages_[static_cast<std::size_t>(index)];
}

bool PdfView::isPageRendered(int index) const {
    auto page = pageView(index);
    return page && page->image();
}

void PdfView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // laidOutWidth_ starts at -1, so the first pass places the pages even at width 0. A change of
    // height alone keeps the frames but can bring other pages near, hence the drawing step below
    // runs regardless.
    if (bounds().width() != laidOutWidth_)
        layoutPages();
    renderVisiblePages();
}

void PdfView::contentOffsetDidChange() {
    ScrollView::contentOffsetDidChange();
    renderVisiblePages();
}

void PdfView::layoutPages() {
    double width = bounds().width();
    laidOutWidth_ = width;
    double y = 0;
    for (int i = 0; i < pageCount(); ++i) {
        Size size = document_->pageSize(i);
        // Keeps the page's proportions: a 600 by 800 page in a view 300 wide becomes 400 high, and
        // the next page starts at 408. A size of zero gives height 0 rather than a division by
        // zero.
        double height = size.width > 0 ? width * size.height / size.width : 0;
        if (i > 0)
            y += kPageGap;
        pages_[static_cast<std::size_t>(i)]->setFrame({0, y, width, height});
        y += height;
    }
    setContentSize({width, y});
}

void PdfView::renderVisiblePages() {
    Rect visible = bounds();
    if (visible.width() <= 0 || visible.height() <= 0)
        return;
    // One screen of margin above and below: pages about to come into view are ready.
    Rect nearby{visible.x(), visible.y() - visible.height(), visible.width(), visible.height() * 3};
    double scale = Screen::main().scale();
    for (int i = 0; i < pageCount(); ++i) {
        auto& page = pages_[static_cast<std::size_t>(i)];
        double& renderedWidth = renderedWidths_[static_cast<std::size_t>(i)];
        Rect frame = page->frame();
        if (frame.intersects(nearby) && frame.height() > 0) {
            // Scrolling comes through here often, so a page is redrawn only when its width differs
            // from the last draw. The width is recorded even if renderPage gives null, which keeps
            // a failing page from being tried again at every scroll step.
            if (renderedWidth != frame.width()) {
                page->setImage(document_->renderPage(i, frame.width(), scale));
                renderedWidth = frame.width();
            }
        } else if (renderedWidth != 0) {
            page->setImage(nullptr);
            renderedWidth = 0;
        }
    }
}

}  // namespace platform
