// The on-screen combat and driving controls in a touch frame: the stick steered by one finger and a
// look drag by another, then the canvas laid out and drawn. Microseconds per frame, against a
// ceiling of 3 % of a 60 fps frame, and against drawing the same canvas alone.
#include "engine/core/world.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/ui_system.h"

#include "bench/ratio.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

using namespace quarn;

// The bridge the controls call, without a player: the frame measured is the controls' own.
const char* kControls = R"({"objects": [
  {"name": "PlayerRig", "components": [{"type": "QuarnManager"}]},
  {"name": "ControlsCanvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}],
   "children": [{"prefab": "prefabs/controls/combat_controls.json", "active": true},
                {"prefab": "prefabs/controls/driving_controls.json", "active": true}]}]})";

struct ControlsWorld {
    ControlsWorld() {
        world.addService<ContentFolder>(ContentFolder{std::string(QUARN_SOURCE_DIR) + "/content"});
        SceneBuild build(world, "controls", world.createScene());
        if (!build.parse(kControls) || !build.buildRest()) throw std::runtime_error(build.error());
        world.setActiveScene(build.scene());
        build.activate();
        ui.setScreenSize({1280, 720});
        ui.render();  // glyphs rasterised once, as in any frame after the first
    }
    World world;
    UiSystem& ui = world.addService<UiSystem>(world);
};

void BM_TouchControlsFrame(benchmark::State& state) {
    ControlsWorld c;
    const glm::vec2 stick{310, 190}, look{800, 400};
    c.ui.pointer(0, TouchPhase::Began, stick);
    c.ui.pointer(1, TouchPhase::Began, look);
    int frame = 0;
    for (auto _ : state) {
        const float t = float(frame++) * 0.05f;
        c.ui.pointer(0, TouchPhase::Moved, stick + 100.0f * glm::vec2(std::cos(t), std::sin(t)));
        c.ui.pointer(1, TouchPhase::Moved, look + glm::vec2(40 * std::sin(t), 0));
        c.ui.render();
        benchmark::DoNotOptimize(c.ui.drawList().vertices.data());
    }
    state.counters["vertices"] = double(c.ui.drawList().vertices.size());
}
BENCHMARK(BM_TouchControlsFrame)->Unit(benchmark::kMicrosecond);

void BM_TouchControlsDrawOnly(benchmark::State& state) {
    ControlsWorld c;
    for (auto _ : state) {
        c.ui.render();
        benchmark::DoNotOptimize(c.ui.drawList().vertices.data());
    }
}
BENCHMARK(BM_TouchControlsDrawOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return quarn::bench::runWithRatios(
        argc, argv,
        {{"touch frame (two fingers + draw) against drawing the controls alone", "BM_TouchControlsFrame",
          "BM_TouchControlsDrawOnly"}},
        {{"on-screen controls' touch frame (3 % of a 60 fps frame)", "BM_TouchControlsFrame", 500, "us"}});
}
