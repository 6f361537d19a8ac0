#pragma once
// The island's own look in the gameplay scene the campaign shares: when the match's root comes
// alive it gives the scene its palette and its sky, fog and ambient light.
#include "engine/core/color.h"
#include "engine/core/component.h"

#include <string>

namespace quarn::game {

class IslandLook : public Component {
public:
    std::string palette = "island";
    Color ambientLight{0.42f, 0.45f, 0.42f, 1};
    Color fogColor{0.72f, 0.82f, 0.88f, 1};
    float fogStartDistance = 120;
    float fogEndDistance = 650;
    Color skyColor{0.30f, 0.55f, 0.85f, 1};
    Color horizonColor{0.76f, 0.86f, 0.92f, 1};

    void awake() override;
};

}  // namespace quarn::game
