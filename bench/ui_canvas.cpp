// Layout, hit testing and batching of a canvas with 1,000 elements (panels, icons, bars, labels,
// buttons): microseconds per frame, and the share of a 60 fps frame budget it takes.
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using namespace quarn;

constexpr int kPanels = 10, kPerPanel = 99;  // 10 panels + 990 children = 1,000 elements

RectTransform& place(GameObject& o, glm::vec2 at, glm::vec2 size) {
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
}

void buildCanvas(World& world) {
    GameObject& root = world.createObject("Canvas");
    root.addComponent<Canvas>();
    const char* icons[] = {"star", "pause", "gear", "heart", "lock"};
    for (int p = 0; p < kPanels; ++p) {
        GameObject& panel = world.createObject("Panel" + std::to_string(p), &root.transform());
        place(panel, {float(p % 5) * 256, float(p / 5) * 360}, {250, 350});
        panel.addComponent<Image>().sprite = "panel";
        panel.addComponent<CanvasGroup>().alpha = 0.9f;
        for (int i = 0; i < kPerPanel; ++i) {
            GameObject& e = world.createObject("E" + std::to_string(i), &panel.transform());
            place(e, {float(i % 9) * 27 + 2, float(i / 9) * 31 + 2}, {25, 29});
            switch (i % 4) {
                case 0: e.addComponent<Image>().sprite = icons[i % 5]; break;
                case 1: {
                    auto& bar = e.addComponent<Image>();
                    bar.fillAmount = 0.3f + 0.05f * float(i % 10);
                    bar.fillMethod = i % 8 == 1 ? FillMethod::Radial360 : FillMethod::Horizontal;
                    break;
                }
                case 2: {
                    auto& label = e.addComponent<Text>();
                    label.text = std::to_string(i * 37);
                    label.fontSize = 12;
                    break;
                }
                case 3:
                    e.addComponent<Image>().sprite = "panel";
                    e.addComponent<Button>();
                    break;
            }
        }
    }
}

void BM_UiCanvasFrame(benchmark::State& state) {
    World world;
    auto& ui = world.addService<UiSystem>(world);
    buildCanvas(world);
    ui.render();  // glyphs rasterised once, as in any frame after the first
    int finger = 0;
    for (auto _ : state) {
        // A frame: a touch goes down and up (each a layout and hit test), then the draw list.
        const glm::vec2 at{float(finger * 97 % 1280), float(finger * 53 % 720)};
        ui.pointer(0, TouchPhase::Began, at);
        ui.pointer(0, TouchPhase::Ended, at);
        ui.render();
        ++finger;
        benchmark::DoNotOptimize(ui.drawList().vertices.data());
    }
    state.counters["batches"] = double(ui.drawList().batches.size());
    state.counters["vertices"] = double(ui.drawList().vertices.size());
}
BENCHMARK(BM_UiCanvasFrame)->Unit(benchmark::kMicrosecond);

// The same frame with nothing but the draw list, to show what layout and hit tests add.
void BM_UiCanvasDrawOnly(benchmark::State& state) {
    World world;
    auto& ui = world.addService<UiSystem>(world);
    buildCanvas(world);
    ui.render();
    for (auto _ : state) {
        ui.render();
        benchmark::DoNotOptimize(ui.drawList().vertices.data());
    }
}
BENCHMARK(BM_UiCanvasDrawOnly)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double us = run.GetAdjustedRealTime();  // in the run's unit, microseconds
            if (run.benchmark_name() == "BM_UiCanvasFrame") frame_ = us;
            if (run.benchmark_name() == "BM_UiCanvasDrawOnly") drawOnly_ = us;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (frame_ > 0)
            std::printf("1,000-element canvas: %.1f us per frame (layout + 2 hit tests + batching) = %.2f%% of a 60 fps frame;"
                        " layout and hit tests cost %.2fx the drawing alone\n",
                        frame_, frame_ / 16666.7 * 100, drawOnly_ > 0 ? frame_ / drawOnly_ : 0.0);
    }

private:
    double frame_ = 0, drawOnly_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
