// The text work of a list's new rows, on the sample site's texts at their labels' sizes:
//   - a news row: the title (system 14, one line in 200 points, cut with "…" at the tail when
//     longer), the abstract (Helvetica 11, two lines in 200 points, measured by sizeToFit,
//     then laid out again in the fitted size to be drawn) and the date (system 9);
//   - a vacancy row: the post (system 14 in 280 points), the company (Helvetica 11, measured,
//     then drawn in the fitted size) and the date;
//   - the titles' cuts alone, in each truncating mode;
//   - a news row's texts drawn at scale 2 the first time, in a size not drawn before (new
//     glyphs), against the same drawing once its glyphs are cached.
// Figures are per round of all the rows (the `rows` counter says how many). The layouts are made
// directly, as a new row makes them (the drawing's cache of layouts would answer repeats from
// memory).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "tests/support/SampleSiteFixture.h"

namespace {

using namespace platform;

struct Texts {
    std::vector<std::string> titles, abstracts, dates;
    std::vector<std::string> posts, companies, times;
};

platform::Value sampleFile(const std::string& name) {
    auto body = readFile(testing_support::sampleDataFolder() + "/" + name);
    if (!body) {
        std::fprintf(stderr, "cannot read %s\n", name.c_str());
        return {};
    }
    return parseJson(*body).value;
}

const Texts& texts() {
    static const Texts t = [] {
        Texts t;
        Value news = sampleFile("news.json");
        for (const Value& channel : news["channels"].list()) {
            for (const Value& item : channel["items"].list()) {
                t.titles.push_back(item["title"].text());
                t.abstracts.push_back(item["abstract"].text());
                t.dates.push_back(item["date"].text().substr(0, 10));
            }
        }
        Value talent = sampleFile("talent.json");
        for (const Value& job : talent["jobs"].list()) {
            t.posts.push_back(job["postName"].text());
            t.companies.push_back(job["companyName"].text());
            t.times.push_back(job["time"].text());
        }
        return t;
    }();
    return t;
}

// A label's drawn layout after sizeToFit: measured within the width, drawn in the fitted size.
void fittedLabel(const std::string& text, const Font& font, double width, int lines) {
    Size fitted = sizeWithFont(text, font, {width, 0}, LineBreakMode::TruncateTail, lines);
    TextLayout drawn(text, font, fitted, LineBreakMode::TruncateTail, lines);
    benchmark::DoNotOptimize(drawn.lineCount());
}

void oneLineLabel(const std::string& text, const Font& font, Size size) {
    TextLayout drawn(text, font, size, LineBreakMode::TruncateTail, 1);
    benchmark::DoNotOptimize(drawn.lineCount());
}

void perRow(benchmark::State& state, std::size_t rows) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rows));
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_NewsRowTexts(benchmark::State& state) {
    const Texts& t = texts();
    Font title = Font::systemFontOfSize(14), abstract = Font::fontWithName("Helvetica", 11),
         date = Font::systemFontOfSize(9);
    for (auto _ : state) {
        for (std::size_t i = 0; i < t.titles.size(); ++i) {
            oneLineLabel(t.titles[i], title, {200, 14});
            fittedLabel(t.abstracts[i], abstract, 200, 2);
            oneLineLabel(t.dates[i], date, {200, 15});
        }
    }
    perRow(state, t.titles.size());
}
BENCHMARK(BM_NewsRowTexts)->Unit(benchmark::kMicrosecond);

void BM_VacancyRowTexts(benchmark::State& state) {
    const Texts& t = texts();
    Font post = Font::systemFontOfSize(14), company = Font::fontWithName("Helvetica", 11),
         time = Font::systemFontOfSize(9);
    for (auto _ : state) {
        for (std::size_t i = 0; i < t.posts.size(); ++i) {
            oneLineLabel(t.posts[i], post, {280, 14});
            fittedLabel(t.companies[i], company, 200, 0);
            oneLineLabel(t.times[i], time, {200, 15});
        }
    }
    perRow(state, t.posts.size());
}
BENCHMARK(BM_VacancyRowTexts)->Unit(benchmark::kMicrosecond);

// The titles cut to a label of 200 points (TruncateTail, TruncateHead, TruncateMiddle, Clip).
void BM_TitleCut(benchmark::State& state) {
    const Texts& t = texts();
    Font font = Font::systemFontOfSize(14);
    auto mode = static_cast<LineBreakMode>(state.range(0));
    for (auto _ : state) {
        for (const std::string& title : t.titles) {
            TextLayout drawn(title, font, {200, 14}, mode, 1);
            benchmark::DoNotOptimize(drawn.lineCount());
        }
    }
    perRow(state, t.titles.size());
}
BENCHMARK(BM_TitleCut)
    ->Arg(static_cast<int>(LineBreakMode::TruncateTail))
    ->Arg(static_cast<int>(LineBreakMode::TruncateHead))
    ->Arg(static_cast<int>(LineBreakMode::TruncateMiddle))
    ->Arg(static_cast<int>(LineBreakMode::Clip))
    ->Unit(benchmark::kMicrosecond);

// A news row's three texts laid out and drawn at scale 2; `fresh` draws each round in a size
// not used before, so every glyph is rendered for the first time (with the new size's font
// loading, which a new row of a list does not pay: see BM_NewsRowNewSizeLayouts).
void drawNewsRows(benchmark::State& state, bool fresh, bool draw) {
    const Texts& t = texts();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 100);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 2, 2);
    double step = 0;
    for (auto _ : state) {
        double grow = fresh ? (step += 0.001) : 0;
        Font title = Font::systemFontOfSize(14 + grow),
             abstract = Font::fontWithName("Helvetica", 11 + grow),
             date = Font::systemFontOfSize(9 + grow);
        for (std::size_t i = 0; i < t.titles.size(); ++i) {
            TextLayout a(t.titles[i], title, {200, 14}, LineBreakMode::TruncateTail, 1);
            Size fitted =
                sizeWithFont(t.abstracts[i], abstract, {200, 0}, LineBreakMode::TruncateTail, 2);
            TextLayout b(t.abstracts[i], abstract, fitted, LineBreakMode::TruncateTail, 2);
            TextLayout c(t.dates[i], date, {200, 15}, LineBreakMode::TruncateTail, 1);
            if (draw) {
                a.draw(cr, {10, 5}, 200, TextAlignment::Left);
                b.draw(cr, {10, 23}, fitted.width, TextAlignment::Left);
                c.draw(cr, {10, 50}, 200, TextAlignment::Left);
            }
        }
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    perRow(state, t.titles.size());
}

void BM_NewsRowFirstDraw(benchmark::State& state) {
    drawNewsRows(state, true, true);
}
BENCHMARK(BM_NewsRowFirstDraw)->Unit(benchmark::kMicrosecond)->Iterations(40);

void BM_NewsRowNewSizeLayouts(benchmark::State& state) {
    drawNewsRows(state, true, false);
}
BENCHMARK(BM_NewsRowNewSizeLayouts)->Unit(benchmark::kMicrosecond)->Iterations(40);

void BM_NewsRowCachedDraw(benchmark::State& state) {
    drawNewsRows(state, false, true);
}
BENCHMARK(BM_NewsRowCachedDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
