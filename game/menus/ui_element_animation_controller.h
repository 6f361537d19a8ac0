#pragma once
// Slides a UI element in: each time it is enabled (or clicked) the element jumps to its start
// position and, after a wait, tweens to its resting position along an easing curve.
#include "engine/core/component.h"
#include "kits/tween/easing.h"

#include <glm/glm.hpp>

namespace quarn::game {

class UIElementAnimationController : public Component {
public:
    glm::vec3 startPos{0};
    glm::vec3 moveToPos{0};
    float speed = 0.1f;      // seconds
    float startWait = 0;     // seconds
    tween::Ease type = tween::Ease::EaseOutBack;

    void onEnable() override;
    void onDisable() override;
    void OnClick() { animateElement(); }
    void animateElement();
    void SetStartPos(glm::vec3 pos) { startPos = pos; }
};

}  // namespace quarn::game
