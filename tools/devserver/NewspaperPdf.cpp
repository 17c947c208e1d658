/*
 * Draws a newspaper page as a PDF in memory with Cairo and serves it by address. The route looks
 * for the issue page whose address equals the request path and asks the site's cache for its
 * bytes. On a miss the cache calls the renderer, which gathers the articles named by the page's
 * sources and lays them out in two columns on each sheet. Cairo hands its output to a callback
 * that appends to a string, complete once the surface is finished. Rendering takes the drawing
 * lock while the cache's own mutex is held.
 */
#include "tools/devserver/NewspaperPdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "tools/devserver/SampleAddresses.h"
#include "tools/devserver/SampleData.h"
#include "tools/devserver/SampleDrawing.h"
#include "tools/devserver/SampleSite.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace {

constexpr double kWidth = 595;  // A4 in points
constexpr double kHeight = 842;
constexpr double kMargin = 36;

// Cairo calls this as it writes the PDF, up to the finishing of the surface, so the string behind
// `closure` must live until then. A status other than success would put the surface into an error
// state.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Draws `text` at (x, y) wrapped to `width` in the paper's serif face, one weight only (each
// embedded CJK face adds a few hundred KB); answers the height used.
double textBlock(cairo_t* cr, const std::string& text, double x, double y, double width,
                 double size, double r = 0.15, double g = 0.15, double b = 0.15) {
    return drawText(cr, text,
                    {.x = x,
                     .y = y,
                     .width = width,
                     .size = size,
                     .serif = true,
                     .red = r,
                     .green = g,
                     .blue = b});
}

// A photo-like picture with grain, so the file has the weight of a printed page's scan.
void photo(cairo_t* cr, double x, double y, double width, double height, std::uint32_t seed) {
    constexpr int kPixelsWide = 240, kPixelsHigh = 150;
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPixelsWide, kPixelsHigh);
    cairo_surface_flush(image);
    unsigned char* pixels = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    // The noise depends on the seed alone, so equal seeds give equal pictures. Unsigned overflow
    // wraps, as the generator needs.
    std::uint32_t state = seed * 2654435761u + 1;
    for (int row = 0; row < kPixelsHigh; ++row) {
        // The stride is in bytes and may exceed the width of the pixels, so rows are found through
        // it.
        auto* line = reinterpret_cast<std::uint32_t*>(pixels + row * stride);
        for (int col = 0; col < kPixelsWide; ++col) {
            state = state * 1664525u + 1013904223u;
            int grain = static_cast<int>((state >> 24) % 48) - 24;
            // The threshold moves between 61 and 100 from column to column: seed 0 and column 3
            // give 100 - 21 = 79, so rows from 80 down are ground.
            bool ground = row > kPixelsHigh * 2 / 3 - static_cast<int>((col * 7 + seed) % 40);
            int red = (ground ? 60 : 110) + grain, green = (ground ? 120 : 160) + grain,
                blue = (ground ? 80 : 215) + grain;
            line[col] = (static_cast<std::uint32_t>(std::clamp(red, 0, 255)) << 16) |
                        (static_cast<std::uint32_t>(std::clamp(green, 0, 255)) << 8) |
                        static_cast<std::uint32_t>(std::clamp(blue, 0, 255));
        }
    }
    // Pixels written directly must be announced to Cairo before it draws from the surface again,
    // just as the flush had to come before the writing.
    cairo_surface_mark_dirty(image);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, width / kPixelsWide, height / kPixelsHigh);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

struct Article {
    std::string title;
    std::string meta;
    std::vector<std::string> paragraphs;
};

// Sources keep the page's order, and a name is tried as a news channel before it is tried as a
// public list. A name that is neither adds nothing, so the result can be empty.
std::vector<Article> articlesOf(const SampleData& data, const NewspaperPage& page) {
    std::vector<Article> out;
    for (const auto& source : page.sources) {
        if (const NewsChannel* channel = data.newsChannel(source)) {
            for (const auto& item : channel->items)
                out.push_back({item.title, item.dept, item.paragraphs});
        } else if (const PublicList* list = data.publicList(source)) {
            for (const auto& item : list->items)
                out.push_back({item.title, item.dept, item.paragraphs});
        }
    }
    return out;
}

}  // namespace

std::string renderNewspaperPage(const SampleData& data, const NewspaperIssue& issue,
                                const NewspaperPage& page) {
    auto lock = drawingLock();
    std::string pdf;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(appendBytes, &pdf, kWidth, kHeight);
    std::string stamp = issue.date + "T06:00:00";
    // Without fixed dates Cairo would write the current time, and the bytes would differ between
    // renderings.
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, stamp.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, stamp.c_str());
    std::string title =
        data.newspaperName() + " " + issue.number + " 第" + page.periodical + "版 " + page.name;
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_t* cr = cairo_create(surface);

    std::vector<Article> articles = articlesOf(data, page);
    // Rotate the articles by issue so every issue reads a little differently.
    size_t first =
        articles.empty() ? 0 : (issue.number.size() + issue.date.back()) % articles.size();
    // Counts on across columns and sheets, so a column continues with the next article and the
    // list wraps round at its end. With 10 articles, an 8-byte number and a date ending in '3'
    // (code 51), `first` is 59 % 10 = 9, and the order is 9, 0, 1 and so on.
    size_t next = 0;
    // (595 - 72 - 18) / 2 = 252.5 points, so two columns and an 18-point gap fill the space
    // between the margins.
    const double column = (kWidth - 2 * kMargin - 18) / 2;
    std::uint32_t seed = static_cast<std::uint32_t>(std::hash<std::string>{}(title));
    for (int sheet = 0; sheet < kNewspaperSheets; ++sheet) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        double y = kMargin;
        if (sheet == 0) {
            y += textBlock(cr, data.newspaperName(), kMargin, y, kWidth - 2 * kMargin, 40, 0.72,
                           0.1, 0.1);
            y += 4;
        }
        std::string line = issue.date + "  " + issue.number + "  第" + page.periodical + "版  " +
                           page.name + "  (" + std::to_string(sheet + 1) + "/" +
                           std::to_string(kNewspaperSheets) + ")";
        y += textBlock(cr, line, kMargin, y, kWidth - 2 * kMargin, 11, 0.4, 0.4, 0.4);
        cairo_set_source_rgb(cr, 0.72, 0.1, 0.1);
        cairo_rectangle(cr, kMargin, y + 4, kWidth - 2 * kMargin, 2);
        cairo_fill(cr);
        y += 16;
        // Adding the sheet number gives each sheet its own noise and ground line.
        photo(cr, kMargin, y, kWidth - 2 * kMargin, 220, seed + static_cast<std::uint32_t>(sheet));
        y += 232;
        // Two columns of articles.
        for (int col = 0; col < 2 && !articles.empty(); ++col) {
            double x = kMargin + col * (column + 18);
            double at = y;
            // An article starts only above 842 - 36 - 120 = 686 points. The fixed gaps move `at`
            // down 18 points per article, so the loop ends even when the articles have no text.
            while (at < kHeight - kMargin - 120) {
                const Article& article = articles[(first + next++) % articles.size()];
                at += textBlock(cr, article.title, x, at, column, 15) + 4;
                at += textBlock(cr, article.meta, x, at, column, 9, 0.5, 0.5, 0.5) + 4;
                for (const auto& paragraph : article.paragraphs) {
                    // Below 746 points the rest of the article is dropped; the next column begins
                    // with another article, not with the remainder.
                    if (at > kHeight - kMargin - 60)
                        break;
                    at += textBlock(cr, "　　" + paragraph, x, at, column, 10.5) + 4;
                }
                at += 10;
            }
        }
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
#if defined(__SANITIZE_ADDRESS__)
    // Cairo 1.16 loses a few small buffers when a PDF surface finishes; the leak checker
    // skips what this thread allocates here, also in the app's test programs that serve pages.
    __lsan_disable();
#endif
    // Finishing sends the remaining PDF data through appendBytes, so it must happen before `pdf`
    // is returned.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    return pdf;
}

// The mutex is held while rendering, so two requests for one page render it once, though requests
// for other pages wait too. On a hit only `key` counts and the other arguments are ignored, so a
// key must stand for one page. The caller gets a copy, made under the lock.
std::string NewspaperPdfCache::get(const std::string& key, const SampleData& data,
                                   const NewspaperIssue& issue, const NewspaperPage& page) {
    std::lock_guard lock(mutex_);
    auto found = files_.find(key);
    if (found == files_.end())
        found = files_.emplace(key, renderNewspaperPage(data, issue, page)).first;
    return found->second;
}

void registerNewspaperPages(Server& server, std::shared_ptr<const SampleSite> site) {
    // The handler holds its own shared pointer, which keeps the site alive as long as the route.
    server.routePrefix(
        "GET", std::string(addresses::kNewspaperPrefix),
        [site](const Request& request, Response& response) {
            for (const auto& issue : site->data().newspaperIssues()) {
                for (const auto& page : issue.pages) {
                    // The path is not parsed: each page's address is built and compared, so a
                    // malformed path simply matches nothing and ends in the 404 below.
                    if (request.path != addresses::newspaperPage(issue.date, page.periodical))
                        continue;
                    response.setContent(
                        site->newspapers().get(request.path, site->data(), issue, page),
                        "application/pdf");
                    return;
                }
            }
            response.status = 404;
            response.body = "no such newspaper page";
        });
}

}  // namespace devserver
