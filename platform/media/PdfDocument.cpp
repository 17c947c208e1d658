/*
 * Opens PDF documents with Poppler and draws single pages into images through cairo. Both ways of
 * opening end in adopt, which turns Poppler's result into a document object or a Failure with a
 * message. The object owns the Poppler document for its whole life, while pages are fetched for
 * each call and released again.
 */
#include "platform/media/PdfDocument.h"

#include <cairo.h>
#include <poppler.h>

#include <cmath>

namespace platform {

struct PdfDocument::Native {
    PopplerDocument* document = nullptr;
    ~Native() {
        if (document)
            g_object_unref(document);
    }
};

namespace {

// Takes over both arguments: the document reference passes to Native, which drops it on
// destruction, and the error is freed here once its message has been copied.
Result<std::shared_ptr<PdfDocument>> adopt(PopplerDocument* document, GError* error) {
    if (!document) {
        std::string why = error && error->message ? error->message : "unknown error";
        g_clear_error(&error);
        return Failure{"the PDF document does not read: " + why};
    }
    auto native = std::make_unique<PdfDocument::Native>();
    native->document = document;
    return std::make_shared<PdfDocument>(std::move(native));
}

}  // namespace

PdfDocument::PdfDocument(std::unique_ptr<Native> native) : native_(std::move(native)) {}

// Defined here, where Native is a complete type, as destroying the unique_ptr requires.
PdfDocument::~PdfDocument() = default;

Result<std::shared_ptr<PdfDocument>> PdfDocument::documentWithData(const Bytes& data) {
    if (data.empty())
        return Failure{"the PDF document does not read: no data"};
    // g_bytes_new copies the data, so the caller's buffer need not outlive this call.
    GBytes* bytes = g_bytes_new(data.data(), data.size());  // the document keeps a reference
    GError* error = nullptr;
    PopplerDocument* document = poppler_document_new_from_bytes(bytes, nullptr, &error);
    g_bytes_unref(bytes);
    return adopt(document, error);
}

Result<std::shared_ptr<PdfDocument>> PdfDocument::documentWithFile(const std::string& path) {
    GError* error = nullptr;
    GFile* file = g_file_new_for_path(path.c_str());
    PopplerDocument* document = poppler_document_new_from_gfile(file, nullptr, nullptr, &error);
    g_object_unref(file);
    return adopt(document, error);
}

int PdfDocument::pageCount() const {
    return poppler_document_get_n_pages(native_->document);
}

// Gives the size in points, or 0 x 0 for an index out of range or a page that cannot be fetched;
// renderPage relies on this as its index check.
Size PdfDocument::pageSize(int index) const {
    if (index < 0 || index >= pageCount())
        return {0, 0};
    PopplerPage* page = poppler_document_get_page(native_->document, index);
    if (!page)
        return {0, 0};
    double w = 0, h = 0;
    poppler_page_get_size(page, &w, &h);
    g_object_unref(page);
    return {w, h};
}

ImagePtr PdfDocument::renderPage(int index, double width, double scale) const {
    Size size = pageSize(index);
    if (size.width <= 0 || size.height <= 0 || width <= 0 || scale <= 0)
        return nullptr;
    PopplerPage* page = poppler_document_get_page(native_->document, index);
    if (!page)
        return nullptr;
    // The height follows the page's proportions. A 600 x 800 page at width 150 and scale 2 gets
    // height 200 and a surface of 300 x 400 pixels. Very small results are raised to one pixel, so
    // the surface is never empty.
    double height = width * size.height / size.width;
    int pw = std::max(1, static_cast<int>(std::lround(width * scale)));
    int ph = std::max(1, static_cast<int>(std::lround(height * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    // A new ARGB32 surface is transparent and a page need not paint its own background, so white
    // paper goes down first.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Uses the rounded pixel counts, so the page fills the surface exactly: 300 / 600 = 0.5 in the
    // example above.
    cairo_scale(cr, pw / size.width, ph / size.height);
    poppler_page_render(page, cr);
    cairo_destroy(cr);
    g_object_unref(page);
    ImagePtr image = Image::imageWithCairoSurface(surface, scale);
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace platform
