/*
 * Loads a scene and shows its progress on a bar and in a text. Both LoadNextLevel overloads begin
 * an asynchronous load and pass it to showProgress, a routine that redraws the panel once a frame.
 * They share the routine name "load", so a newer load takes over the display.
 */
#include "game/menus/loading.h"

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cmath>
#include <fmt/format.h>

namespace quarn::game {

namespace {
const bool registered = [] {
    // The two overloads need separate names for scene events, and the casts choose which overload
    // each name calls.
    reflectComponent<Loading>("Loading")
        .field("loadingSlider", &Loading::loadingSlider)
        .field("loadingText", &Loading::loadingText)
        .method("LoadNextLevel", static_cast<void (Loading::*)(int)>(&Loading::LoadNextLevel))
        .method("LoadNextLevelByName", static_cast<void (Loading::*)(const std::string&)>(&Loading::LoadNextLevel));
    return true;
}();

// Stretches 0 to 0.9 over the whole bar: 0.45 gives 0.5, and 0.9 or more gives 1.
float panelProgress(float loadProgress) { return math::clamp01(loadProgress / 0.9f); }
}  // namespace

std::string loadingPanelText(float loadProgress) {
    // Rounded to the nearest whole number, not cut off: 0.6 / 0.9 is shown as 67%.
    return fmt::format("Loading...{}%", static_cast<int>(std::lround(panelProgress(loadProgress) * 100.0f)));
}

void Loading::LoadNextLevel(int sceneIndex) {
    if (auto* scenes = world().service<SceneManager>()) restartRoutine("load", showProgress(scenes->loadSceneAsync(sceneIndex)));
}

void Loading::LoadNextLevel(const std::string& sceneName) {
    if (auto* scenes = world().service<SceneManager>()) restartRoutine("load", showProgress(scenes->loadSceneAsync(sceneName)));
}

Routine Loading::showProgress(std::shared_ptr<SceneLoad> load) {
    // A failed load must end the loop too, or it would wait forever for isDone.
    while (load && !load->isDone() && !load->failed()) {
        if (Text* text = loadingText.get()) text->text = loadingPanelText(load->progress());
        if (Image* slider = loadingSlider.get()) slider->fillAmount = panelProgress(load->progress());
        co_await nextFrame();
    }
}

}  // namespace quarn::game
