#pragma once
// The in-game loading screen: one second after its first activation it loads the menu or the fight
// with activation withheld, fills its bar, shows the percentage and lets the new scene in at 0.9.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/menus/loading_screen.h"

#include <memory>
#include <string>

namespace quarn {
class Image;
class SceneLoad;
class Text;
}  // namespace quarn

namespace quarn::game {

class LoadingMy : public Component {
public:
    static constexpr double kLoadDelay = 1.0;
    static constexpr float kActivationProgress = 0.9f;

    LoadingScreen toScreen = LoadingScreen::MainMenu;
    std::shared_ptr<SceneLoad> asynchOperation;
    Ref<Text> LoadingPercentage;
    Ref<Image> LoadingFiller;

    LoadingMy() = default;
    LoadingMy(const LoadingMy& other);

    void awake() override;
    void update() override;
    void LoadScene(int SceneIndex);
    void LoadScene(const std::string& SceneName);
    void ActiveLoad();
};

}  // namespace quarn::game
