#pragma once
// Dresses a body in one material drawn at random from a list, once at start, so a crowd of the same
// figure does not look cloned. An empty list leaves the body as it is.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"

#include <vector>

namespace quarn {
class MeshRenderer;
}

namespace quarn::game {

class RandomSkin : public Component {
public:
    Ref<MeshRenderer> Body;
    std::vector<Material> skins;

    void start() override;
};

}  // namespace quarn::game
