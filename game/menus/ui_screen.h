#pragma once
// One full-screen page of the menu: fades in or out through its canvas group, blocks touches only
// while shown, and wires its navigation and back buttons to the screen manager.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/reflection.h"
#include "game/menus/ui_types.h"

#include <functional>
#include <vector>

namespace quarn {
class Button;
class CanvasGroup;
}  // namespace quarn

namespace quarn::game {

class UIScreen : public Component {
public:
    static constexpr float kArrivalTolerance = 0.01f;

    bool visibility = true;
    bool isFading = false;
    float targetAlpha = 0;
    float currentVelocity = 0;
    float timeToFade = 0.15f;
    std::function<void()> _postFadeAction;
    Ref<CanvasGroup> canvasGroup;
    UIScreenType screenID = UIScreenType::MainScreen;
    std::vector<NavigationPair> ButtonToScreenList;
    Ref<Button> backButton;
    SceneEvent OnShow;
    SceneEvent OnHide;

    void awake() override;
    void start() override;
    void update() override;

    // The action runs once the fade has arrived; it may be empty.
    void Show(std::function<void()> postFadeAction = {});
    void Hide(std::function<void()> postFadeAction = {});
    void ToggleInteractivity(bool interactive);
    bool isVisible() const { return visibility; }
    // Fades without touching touch blocking or raising the events.
    void setVisible(bool visible);

private:
    void fadeTo(bool visible, std::function<void()> postFadeAction);
};

}  // namespace quarn::game
