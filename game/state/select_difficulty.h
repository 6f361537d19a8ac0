#pragma once
// A panel with only the difficulty row of the settings.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace quarn {
class Image;
}

namespace quarn::game {

class SelectDifficulty : public Component {
public:
    Color selected{1.0f, 0.55f, 0.1f, 1};
    Color nonSelected{0.25f, 0.27f, 0.31f, 1};
    std::vector<Ref<Image>> difficultyButtonImage;
    Ref<GameObject> gameController;  // scene reference the panel does not read

    void onEnable() override;
    void onClickDifficultyButton(int difficultyLevel);
};

}  // namespace quarn::game
