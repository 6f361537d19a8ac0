#pragma once
// The menu's slide-down panel: closed at vertical offset 0, open at minus its height; its buttons
// open a page and close the drawer.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/menus/ui_types.h"

#include <vector>

namespace quarn {
class RectTransform;
}

namespace quarn::game {

class UIDrawer : public Component {
public:
    static constexpr float kArrivalTolerance = 0.01f;

    Ref<RectTransform> drawerRect;
    bool isSliding = false;
    float targetXPos = 0;  // the vertical offset to reach
    float currentXPos = 0;
    float currentVelocity = 0;
    float timeToSlide = 0.15f;
    std::vector<NavigationPair> ButtonToScreenList;

    void awake() override;
    void update() override;
    void Show();
    void Dismiss();
};

}  // namespace quarn::game
