// Layout, hit testing and batching of a canvas with 1,000 elements (panels, icons, bars, labels,
// buttons): microseconds per frame (the table), against drawing alone and against copying the
// finished draw list (the ratios). A 60 fps frame has 16,667 us.
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include "bench/ratio.h"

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

// The raw way of producing the same frame: copying its finished vertices and indices.
void BM_UiRawDrawListCopy(benchmark::State& state) {
    World world;
    auto& ui = world.addService<UiSystem>(world);
    buildCanvas(world);
    ui.render();
    const UiDrawList finished = ui.drawList();
    UiDrawList list;
    for (auto _ : state) {
        list.clear();
        list.vertices.insert(list.vertices.end(), finished.vertices.begin(), finished.vertices.end());
        list.indices.insert(list.indices.end(), finished.indices.begin(), finished.indices.end());
        list.batches = finished.batches;
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(BM_UiRawDrawListCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return quarn::bench::runWithRatios(
        argc, argv,
        {{"1,000-element UI frame (2 touches + draw) against drawing alone", "BM_UiCanvasFrame", "BM_UiCanvasDrawOnly"},
         {"1,000-element UI frame against copying its finished draw list", "BM_UiCanvasFrame", "BM_UiRawDrawListCopy"}});
}
