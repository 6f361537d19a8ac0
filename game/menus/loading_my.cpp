/*
 * Loads a scene after a delay and holds back its activation until the progress reaches a
 * threshold. awake schedules ActiveLoad, which turns toScreen into a scene number for LoadScene.
 * LoadScene keeps the load in asynchOperation; update idles until that is set, then draws the
 * progress each frame and finally lets the scene in.
 */
#include "game/menus/loading_my.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/loading_percent.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectEnum<LoadingScreen>("LoadingScreen",
                               {{"MainMenu", LoadingScreen::MainMenu}, {"GamePlay", LoadingScreen::GamePlay}});
    reflectComponent<LoadingMy>("LoadingMy")
        .field("toScreen", &LoadingMy::toScreen)
        .field("LoadingPercentage", &LoadingMy::LoadingPercentage)
        .field("LoadingFiller", &LoadingMy::LoadingFiller)
        .method("LoadScene", static_cast<void (LoadingMy::*)(int)>(&LoadingMy::LoadScene))
        .method("LoadSceneByName", static_cast<void (LoadingMy::*)(const std::string&)>(&LoadingMy::LoadScene))
        .method("ActiveLoad", &LoadingMy::ActiveLoad);
    return true;
}();
}  // namespace

// A copy starts without a load of its own.
LoadingMy::LoadingMy(const LoadingMy& other)
    : Component(other),
      toScreen(other.toScreen),
      LoadingPercentage(other.LoadingPercentage),
      LoadingFiller(other.LoadingFiller) {}

void LoadingMy::awake() { invoke("ActiveLoad", kLoadDelay, [this] { ActiveLoad(); }); }

void LoadingMy::ActiveLoad() {
    // There is no default case, so a new LoadingScreen value loads nothing until it gets a case
    // here.
    switch (toScreen) {
        case LoadingScreen::GamePlay: LoadScene(kGameplayScene); break;
        case LoadingScreen::MainMenu: LoadScene(kMenuScene); break;
    }
}

void LoadingMy::LoadScene(int SceneIndex) {
    auto* scenes = world().service<SceneManager>();
    if (!scenes) return;
    asynchOperation = scenes->loadSceneAsync(SceneIndex);
    // Activation is switched off as soon as the load is requested, so that the scene does not take
    // over before update allows it. A null load leaves update idle.
    if (asynchOperation) asynchOperation->allowSceneActivation = false;
}

void LoadingMy::LoadScene(const std::string& SceneName) {
    auto* scenes = world().service<SceneManager>();
    if (!scenes) return;
    asynchOperation = scenes->loadSceneAsync(SceneName);
    if (asynchOperation) asynchOperation->allowSceneActivation = false;
}

void LoadingMy::update() {
    if (!asynchOperation) return;
    const float progress = asynchOperation->progress();
    if (Image* filler = LoadingFiller.get()) filler->fillAmount = progress;
    // This is an exact comparison, so it relies on the progress resting at this very float while
    // activation is withheld. The constant must stay a float, since 0.9f and the double 0.9
    // differ.
    if (progress == kActivationProgress) asynchOperation->allowSceneActivation = true;
    // The raw progress is shown, so the text reads "90 %" at the point where loadingPanelText
    // would already give 100%.
    if (Text* percentage = LoadingPercentage.get()) percentage->text = loadingPercentText(progress);
}

}  // namespace quarn::game
