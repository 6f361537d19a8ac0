#pragma once
// The menu's button click for buttons whose own handler plays none: a scene event calls Play.
#include "engine/core/component.h"

namespace quarn::game {

class MenuClick : public Component {
public:
    void Play();
};

}  // namespace quarn::game
