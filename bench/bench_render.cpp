// Painting the phone screen at scale 2 (640 x 1136 pixels):
//   - a news list: the stretched title bar image, ten rows each with a bundle picture and a
//     label of Chinese text (the figure the frame budget is set for: a quarter of 16.7 ms);
//   - a list screen of ten 70-point rows (row background, thumbnail with rounded corners and a
//     border, two text-sized bars) under a title bar, with a side panel's shadow on the root
//     view, still and mid-animation while the root slides.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

using namespace platform;

struct Scene {
    std::shared_ptr<Window> window;
    std::shared_ptr<View> root;
};

Scene makeScene() {
    Scene s;
    s.window = std::make_shared<Window>();
    s.window->setBackgroundColor(Color::black());
    s.root = std::make_shared<View>(Screen::main().applicationFrame());
    s.root->setBackgroundColor(Color::whiteColor());
    s.root->layer()->setShadowOpacity(0.8);
    s.root->layer()->setShadowRadius(4);
    s.root->layer()->setShadowOffset({0, 0});
    s.root->layer()->setShadowPath(Path::rect(s.root->bounds()));
    s.window->addSubview(s.root);
    auto bar = std::make_shared<View>(Rect{0, 0, 320, 44});
    bar->setBackgroundColor(Color::fromRgb24(0x2a5caa));
    s.root->addSubview(bar);
    for (int i = 0; i < 10; ++i) {
        auto row = std::make_shared<View>(Rect{0, 44 + 70.0 * i, 320, 70});
        row->setBackgroundColor(i % 2 ? Color::white(0.96) : Color::whiteColor());
        auto thumb = std::make_shared<View>(Rect{10, 8, 72, 54});
        thumb->setBackgroundColor(Color::fromRgb24(0x88aacc));
        thumb->layer()->setCornerRadius(6);
        thumb->layer()->setBorderWidth(1);
        thumb->layer()->setBorderColor(Color::gray());
        thumb->setClipsToBounds(true);
        row->addSubview(thumb);
        for (int line = 0; line < 2; ++line) {
            auto text = std::make_shared<View>(Rect{92, 14 + 24.0 * line, 210, 14});
            text->setBackgroundColor(Color::darkGray());
            text->setAlpha(line ? 0.6 : 1);
            row->addSubview(text);
        }
        s.root->addSubview(row);
    }
    s.window->makeKeyAndVisible();
    return s;
}

Scene makeNewsScene() {
    static const char* const kTitles[] = {
        "高新区召开二〇一三年经济工作会议",   "区领导走访调研重点科技企业",
        "软件园三期项目正式开工建设",         "第五届创新创业大赛决赛举行",
        "高新区出台支持小微企业发展十条措施", "国家级孵化器年度考核结果公布",
        "区政务服务中心推行网上预约办理",     "光电子产业园签约项目十二个",
        "高新区举办人才招聘会提供岗位三千个", "区图书馆新增电子阅览服务"};
    Scene s;
    s.window = std::make_shared<Window>();
    s.window->setBackgroundColor(Color::black());
    s.root = std::make_shared<View>(Screen::main().applicationFrame());
    s.root->setBackgroundColor(Color::whiteColor());
    s.window->addSubview(s.root);
    auto bar = std::make_shared<ImageView>(Rect{0, 0, 320, 44});
    if (auto image = Image::imageNamed("titlebar.png"))
        bar->setImage(image->stretchableImageWithLeftCapWidth(10, 0));
    s.root->addSubview(bar);
    auto picture = Image::imageNamed("acquiescent_pic.png");
    for (int i = 0; i < 10; ++i) {
        auto thumb = std::make_shared<ImageView>(Rect{8, 50 + 49.0 * i, 60, 45});
        thumb->setImage(picture);
        s.root->addSubview(thumb);
        auto label = std::make_shared<Label>(Rect{76, 50 + 49.0 * i, 236, 45});
        label->setText(kTitles[i]);
        label->setFont(Font::systemFontOfSize(15));
        label->setNumberOfLines(2);
        s.root->addSubview(label);
    }
    s.window->makeKeyAndVisible();
    return s;
}

void BM_RenderNewsList(benchmark::State& state) {
    Scene scene = makeNewsScene();
    Canvas canvas(640, 1136);
    for (auto _ : state) {
        Renderer::renderScreen(canvas);
        benchmark::DoNotOptimize(canvas.argb(100, 100));
    }
    // The share of one 60 Hz frame (16.7 ms) a repaint takes; the goal is at most 0.25.
    state.counters["frame_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderNewsList)->Unit(benchmark::kMillisecond);

void BM_RenderListScreen(benchmark::State& state) {
    Scene scene = makeScene();
    Canvas canvas(640, 1136);
    for (auto _ : state) {
        Renderer::renderScreen(canvas);
        benchmark::DoNotOptimize(canvas.argb(100, 100));
    }
}
BENCHMARK(BM_RenderListScreen)->Unit(benchmark::kMillisecond);

void BM_RenderMidSlide(benchmark::State& state) {
    auto clock = std::make_shared<VirtualClock>(0);
    RunLoop::main().setClock(clock);
    Scene scene = makeScene();
    View::animate(1000, 0, AnimationOptions::CurveLinear, [&] {
        scene.root->setFrame({145, 20, 320, 548});
    });
    Canvas canvas(640, 1136);
    double t = 0;
    for (auto _ : state) {
        t += 0.016;
        clock->set(t);
        Renderer::renderScreen(canvas);
        benchmark::DoNotOptimize(canvas.argb(100, 100));
    }
}
BENCHMARK(BM_RenderMidSlide)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
