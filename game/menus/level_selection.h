#pragma once
// The story page's level list: one picture button per level record, the chosen level's title and
// description, and the start of the fight, refused for a sniper level without a sniper rifle.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <string>
#include <vector>

namespace quarn {
class Text;
}

namespace quarn::game {

class LevelSelection : public Component {
public:
    struct Level {
        std::string Title;
        std::string Discription;
        std::string levelImage;  // a sprite name
        bool SniperMission = false;
    };

    bool StoryModeSelection = true;
    Ref<GameObject> levelButton;  // template
    Ref<Transform> levelButtonsPanel;
    Ref<Text> levelTitle;
    Ref<Text> levelDiscription;
    std::vector<Level> level;

    void awake() override;
    void start() override;

    void SelectLevel(int i);
    void setDiscription(int i);
    void startGame();
};

}  // namespace quarn::game
