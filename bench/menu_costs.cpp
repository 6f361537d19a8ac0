// The menu's own costs against the work they sit on:
// - a frame of the real menu scene with pages changing (fades running) against an idle frame of the
//   same menu (what the page manager's fades cost); the times themselves against a 16,667 us frame;
// - 1,000 UI slides run as tween routines against 1,000 components moving the same values in
//   their own per-frame hook (what the routine form costs);
// - an analytics event appended as one JSON line against writing the same line to an open file.
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "game/menus/ui_manager.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "kits/ads/local_analytics.h"
#include "kits/tween/tween.h"

#include "bench/ratio.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace quarn;

constexpr double kFrame = 1.0 / 60;

// A world running the start-up scene, then the menu, as the game boots it (headless).
struct MenuWorld {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "quarn-bench-menu-costs";
    World world;

    MenuWorld() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        game::setCurrentWorld(&world);
        world.log().setMinimumLevel(LogLevel::Error);
        world.addService<Input>(world);
        world.addService<UiSystem>(world);
        world.addService<AudioClips>(world.log());
        world.addService<AudioDevice>(world, AudioOutput::None);
        world.addService<PreferenceStore>(folder.string(), world.log());
        auto& scenes = world.addService<SceneManager>(world, std::string(QUARN_SOURCE_DIR) + "/content/scenes/build_list.json");
        scenes.loadScene(0);
        world.frame(kFrame);
        scenes.loadScene(1);
        for (int i = 0; i < 120; ++i) world.frame(kFrame);
    }
    ~MenuWorld() {
        game::GameConfiguration::instance.reset();
        game::setCurrentWorld(nullptr);
    }
};

void BM_MenuFrame(benchmark::State& state) {
    MenuWorld menu;
    const game::UIScreenType pages[] = {game::UIScreenType::ProfileScreen, game::UIScreenType::SettingScreen,
                                        game::UIScreenType::MainScreen};
    int frame = 0;
    for (auto _ : state) {
        // A page change every half second keeps fades running most of the time.
        if (frame % 30 == 0) game::UIManager::Instance()->GoToScreen(pages[(frame / 30) % 3]);
        menu.world.frame(kFrame);
        ++frame;
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_MenuIdleFrame(benchmark::State& state) {
    MenuWorld menu;
    for (auto _ : state) menu.world.frame(kFrame);
}
BENCHMARK(BM_MenuIdleFrame)->Unit(benchmark::kMicrosecond);

constexpr int kMovers = 1000;

struct Slider : Component {
    glm::vec3 position{0};
    void slide() {
        restartRoutine("slide", tween::moveTo(time(), {0.5f, tween::Ease::EaseOutBack, 0}, [this] { return position; },
                                              [this](glm::vec3 p) { position = p; }, glm::vec3(position.x > 0 ? 0 : 100, 0, 0)));
    }
};

// The same move written by hand in the per-frame hook.
struct HandMover : Component {
    glm::vec3 position{0}, from{0}, to{100, 0, 0};
    float elapsed = 0;
    void update() override {
        elapsed += time().unscaledDeltaTime;
        if (elapsed >= 0.5f) std::swap(from, to), elapsed = 0;
        position = from + (to - from) * tween::evaluate(tween::Ease::EaseOutBack, elapsed / 0.5f);
    }
};

void BM_TweenRoutines(benchmark::State& state) {
    World world;
    std::vector<Slider*> sliders;
    for (int i = 0; i < kMovers; ++i) sliders.push_back(&world.createObject("s").addComponent<Slider>());
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0)
            for (Slider* s : sliders) s->slide();
        world.frame(kFrame);
    }
}
BENCHMARK(BM_TweenRoutines)->Unit(benchmark::kMicrosecond);

void BM_HandWrittenMoves(benchmark::State& state) {
    World world;
    for (int i = 0; i < kMovers; ++i) world.createObject("h").addComponent<HandMover>();
    for (auto _ : state) world.frame(kFrame);
}
BENCHMARK(BM_HandWrittenMoves)->Unit(benchmark::kMicrosecond);

const std::string kEventsPath = (std::filesystem::temp_directory_path() / "quarn-bench-analytics.jsonl").string();

void BM_AnalyticsEvent(benchmark::State& state) {
    std::filesystem::remove(kEventsPath);
    Log log;
    ads::LocalAnalytics analytics(kEventsPath, log);
    analytics.setCollectionEnabled(true);
    for (auto _ : state) analytics.logEvent("Profile_Screen", {{"level", 3}});
    std::filesystem::remove(kEventsPath);
}
BENCHMARK(BM_AnalyticsEvent)->Unit(benchmark::kMicrosecond);

void BM_RawLineAppend(benchmark::State& state) {
    std::filesystem::remove(kEventsPath);
    std::ofstream file(kEventsPath, std::ios::app);
    const std::string line = R"({"name":"Profile_Screen","parameters":{"level":3},"time":"2026-12-22T19:30:00.000Z"})";
    for (auto _ : state) file << line << '\n' << std::flush;
    std::filesystem::remove(kEventsPath);
}
BENCHMARK(BM_RawLineAppend)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return quarn::bench::runWithRatios(
        argc, argv,
        {{"menu frame with page fades against an idle menu frame", "BM_MenuFrame", "BM_MenuIdleFrame", 1.5},
         {"1,000 tween routines against 1,000 hand-written per-frame moves", "BM_TweenRoutines", "BM_HandWrittenMoves", 2.0},
         {"one analytics event line against a raw append of the same line", "BM_AnalyticsEvent", "BM_RawLineAppend", 0}},
        {{"menu frame with page fades", "BM_MenuFrame", 16667, "us"}});
}
