// Painting the phone screen: a list screen of ten 70-point rows (row background, thumbnail with
// rounded corners and a border, two text-sized bars) under a title bar, with a side panel's
// shadow on the root view, at scale 2 (640 x 1136 pixels). Also the cost of one
// mid-animation frame while the root slides.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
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
