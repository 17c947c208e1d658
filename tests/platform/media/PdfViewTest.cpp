/*
 * Tests the scrolling PDF view with documents that cairo writes into memory. Each page has its own
 * shape and one flat colour, so a page's frame follows from its proportions and a single pixel
 * shows which page was drawn. The tests cover the layout, the drawing and release of pages while
 * scrolling, and the refusal of bad input. Layout must run before frames or drawn pages are read,
 * hence the layoutIfNeeded() calls.
 */
#include "platform/media/PdfView.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/media/PdfDocument.h"
#include "platform/ui/ImageView.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

struct PageSpec {
    double width, height;  // points
    double r, g, b;
};

// Three pages of different shapes, each filled with its own colour.
const std::vector<PageSpec> kPages{
    {300, 400, 1, 0, 0},  // portrait, red
    {600, 400, 0, 1, 0},  // landscape, green
    {300, 300, 0, 0, 1},  // square, blue
};

// Cairo hands the file over in pieces, so each call appends. `closure` is the Bytes object given
// to the surface in makePdf().
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Needs at least one page, because the first one sizes the surface.
Bytes makePdf(const std::vector<PageSpec>& pages) {
    Bytes out;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        appendBytes, &out, pages.front().width, pages.front().height);
    cairo_t* cr = cairo_create(surface);
    for (const auto& page : pages) {
        // The size applies to the current page and has to be set before anything is drawn on it.
        cairo_pdf_surface_set_size(surface, page.width, page.height);
        cairo_set_source_rgb(cr, page.r, page.g, page.b);
        cairo_paint(cr);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing writes the rest of the file through appendBytes(), so it has to happen before
    // `out` is returned.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return out;
}

std::uint32_t opaque(double r, double g, double b) {
    // Adding 0.5 rounds to the nearest step: 1 gives 255 and 0.5 gives 128.
    auto c = [](double v) { return static_cast<std::uint32_t>(v * 255 + 0.5); };
    return 0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b);
}

}  // namespace

class PdfViewTest : public UiTest {};

TEST_F(PdfViewTest, PagesAreFittedToTheWidthOneUnderTheOther) {
    auto view = PdfView::viewWithData(makePdf(kPages), {0, 0, 320, 480});
    ASSERT_NE(view, nullptr);
    view->layoutIfNeeded();
    ASSERT_EQ(view->pageCount(), 3);
    double y = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& page = kPages[static_cast<std::size_t>(i)];
        // The heights come to about 426.67, 213.33 and 320 points at a width of 320.
        double height = 320 * page.height / page.width;
        Rect frame = view->pageFrame(i);
        EXPECT_DOUBLE_EQ(frame.x(), 0);
        EXPECT_DOUBLE_EQ(frame.y(), y);
        EXPECT_DOUBLE_EQ(frame.width(), 320);
        EXPECT_NEAR(frame.height(), height, 1e-9);
        y += height + PdfView::kPageGap;

        // The third page starts below the visible 480 points but within one more view height, so
        // it is drawn as well.
        ASSERT_TRUE(view->isPageRendered(i));
        auto image = view->pageView(i)->image();
        EXPECT_EQ(image->pixelWidth(), 640) << "drawn at the screen's scale";
        // 2 * 426.67 is no whole number of pixels, hence the tolerance of one.
        EXPECT_NEAR(image->pixelHeight(), 2 * height, 1);
        EXPECT_EQ(image->pixelAt(image->pixelWidth() / 2, image->pixelHeight() / 2),
                  opaque(page.r, page.g, page.b));
    }
    // The gap lies only between pages, so the one added after the last page is taken off.
    EXPECT_NEAR(view->contentSize().height, y - PdfView::kPageGap, 1e-9);
    EXPECT_DOUBLE_EQ(view->contentSize().width, 320);
}

TEST_F(PdfViewTest, PagesAreDrawnAsTheyComeNearTheVisiblePart) {
    auto view = PdfView::viewWithData(makePdf(kPages), {0, 0, 320, 200});
    ASSERT_NE(view, nullptr);
    view->layoutIfNeeded();
    auto rendered = [&] {
        std::vector<bool> out;
        for (int i = 0; i < view->pageCount(); ++i)
            out.push_back(view->isPageRendered(i));
        return out;
    };
    // Visible 0-200, ready down to 400: the first page (0-427) only.
    EXPECT_EQ(rendered(), (std::vector<bool>{true, false, false}));
    view->setContentOffset({0, 300});
    // Visible is 300-500 and ready 100-700, one view height to each side. The pages start at 0,
    // about 435 and 656, so all three fall within it.
    EXPECT_EQ(rendered(), (std::vector<bool>{true, true, true}));
    view->setContentOffset(view->maximumContentOffset());  // 776: ready from 576 on
    // The first page ends near 427, above 576, and is dropped; the second ends at 648 and stays.
    EXPECT_EQ(rendered(), (std::vector<bool>{false, true, true})) << "far pages are let go";

    view->setFrame({0, 0, 160, 200});  // a new width lays out and draws again
    view->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(view->pageFrame(0).width(), 160);
    EXPECT_DOUBLE_EQ(view->contentSize().width, 160);
}

TEST_F(PdfViewTest, FilesReadAndBadDocumentsAreRefused) {
    testing_support::TemporaryFolder folder;
    std::string path = folder / "page-Text.PDF";
    Bytes pdf = makePdf(kPages);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
    auto view = PdfView::viewWithFile(path, {0, 0, 320, 480});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->pageCount(), 3);

    EXPECT_EQ(PdfView::viewWithFile(folder / "missing.pdf"), nullptr);
    EXPECT_EQ(PdfView::viewWithData({}), nullptr);
    // The first third keeps the PDF header but loses the cross-reference table, which cairo writes
    // at the end.
    Bytes truncated(pdf.begin(), pdf.begin() + static_cast<std::ptrdiff_t>(pdf.size() / 3));
    EXPECT_EQ(PdfView::viewWithData(truncated), nullptr);
    std::string html = "<html>not a pdf</html>";
    // The view's makers answer a refusal with null alone; the document's result also carries a
    // message, checked here for naming the format.
    auto failure = PdfDocument::documentWithData(Bytes(html.begin(), html.end()));
    EXPECT_FALSE(failure);
    EXPECT_NE(failure.error().find("PDF"), std::string::npos);
}
