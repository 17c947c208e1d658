// The layers' kept pictures on a timeline screen at scale 2 (640 x 1136 pixels): rows as a
// microblog timeline shows them, each a stretched background image the row's height, an
// avatar, a name, a post text and a stretched repost box with its text, the rows' heights
// varying as their texts do.
//   - still: a screen painted from the pictures already made;
//   - new rows: the frame after the rows were replaced by others (as a fling brings new rows
//     and lets the old ones go), which makes the new rows' pictures; the frame before it, which
//     draws them directly, is not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

using namespace platform;

const char* const kTexts[] = {
    "【高新区召开二〇一三年经济工作会议】会议总结了过去一年的工作，部署了今年的重点任务。",
    "【软件园三期项目正式开工建设】项目总投资四十亿元，建成后可容纳企业三百家。",
    "【第五届创新创业大赛决赛举行】来自全国的六十个项目参加了决赛，十个项目获奖。",
    "【区政务服务中心推行网上预约办理】市民可以通过网站和手机预约办理一百多项业务。",
};

std::shared_ptr<ImageView> stretched(const char* name, double leftCap, double topCap,
                                     const Rect& frame) {
    auto view = std::make_shared<ImageView>(frame);
    if (auto image = Image::imageNamed(name))
        view->setImage(image->stretchableImageWithLeftCapWidth(leftCap, topCap));
    return view;
}

std::shared_ptr<Label> label(const std::string& text, const Rect& frame, double size, int lines) {
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    l->setFont(Font::systemFontOfSize(size));
    l->setNumberOfLines(lines);
    l->setBackgroundColor(Color::clear());
    return l;
}

// A post row `height` points tall at `y`, its texts chosen by `seed`.
std::shared_ptr<View> postRow(double y, double height, int seed) {
    auto row = std::make_shared<View>(Rect{0, y, 320, height});
    row->setBackgroundColor(Color::clear());
    row->addSubview(stretched("table_header_bg.png", 10, 10, {2, 0, 316, height}));
    auto avatar = std::make_shared<ImageView>(Rect{8, 4, 24, 24});
    avatar->setImage(Image::imageNamed("acquiescent_pic.png"));
    row->addSubview(avatar);
    row->addSubview(label("云溪高新区发布", {40, 4, 170, 20}, 14, 1));
    row->addSubview(label(kTexts[seed % 4], {8, 32, 304, 60}, 15, 3));
    auto repost = std::make_shared<View>(Rect{8, 96, 304, height - 104});
    repost->setBackgroundColor(Color::clear());
    repost->addSubview(stretched("回复显示框.png", 130, 7, repost->bounds()));
    repost->addSubview(
        label(std::string("转发") + kTexts[(seed + 1) % 4], {10, 12, 284, height - 124}, 14, 4));
    row->addSubview(repost);
    return row;
}

struct Timeline {
    std::shared_ptr<Window> window;
    std::shared_ptr<View> list;
    int round = 0;

    Timeline() {
        window = std::make_shared<Window>();
        window->setBackgroundColor(Color::whiteColor());
        list = std::make_shared<View>(Screen::main().applicationFrame());
        list->setBackgroundColor(Color::whiteColor());
        window->addSubview(list);
        window->makeKeyAndVisible();
        fill();
    }
    // Replaces the rows by a screenful of others of heights not shown for a while (each new
    // height makes new copies of the stretched images' parts, as rows new to a list do).
    void fill() {
        for (auto& row : std::vector<std::shared_ptr<View>>(list->subviews()))
            row->removeFromSuperview();
        static const double kHeights[] = {146, 190, 213, 230, 178, 291};
        double y = 0;
        for (int i = 0; y < list->bounds().height(); ++i) {
            double height = kHeights[(i + round) % 6] + round % 50;
            list->addSubview(postRow(y, height, i + round));
            y += height;
        }
        ++round;
    }
};

void BM_TimelineStill(benchmark::State& state) {
    Timeline timeline;
    Canvas canvas(640, 1136);
    Renderer::renderScreen(canvas);
    Renderer::renderScreen(canvas);
    for (auto _ : state) {
        Renderer::renderScreen(canvas);
        benchmark::DoNotOptimize(canvas.argb(100, 100));
    }
}
BENCHMARK(BM_TimelineStill)->Unit(benchmark::kMillisecond);

void BM_TimelineNewRowsPictures(benchmark::State& state) {
    Timeline timeline;
    Canvas canvas(640, 1136);
    Renderer::renderScreen(canvas);
    Renderer::renderScreen(canvas);
    for (auto _ : state) {
        state.PauseTiming();
        timeline.fill();
        Renderer::renderScreen(canvas);
        state.ResumeTiming();
        Renderer::renderScreen(canvas);
        benchmark::DoNotOptimize(canvas.argb(100, 100));
    }
}
BENCHMARK(BM_TimelineNewRowsPictures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
