#pragma once
// One numbered button of the campaign level list: shows its level as cleared, next (highlighted)
// or locked from the stored cleared count, and makes a pressed level the current one. A locked
// button takes no press.
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace quarn {
class Text;
}

namespace quarn::game {

class LevelBtnController : public Component {
public:
    static constexpr double kCollectDelay = 2.0;

    int levelNumber = 1;
    Ref<GameObject> locked;
    Ref<GameObject> unloacked;
    Ref<GameObject> selected;
    Ref<Text> levelNoText;
    std::vector<Ref<LevelBtnController>> levelsButton;

    void onEnable() override;

    void OnClickLevel();
    void updateLevelStatus();
    // Moves the highlight to the stored current level and leaves the locks as they are: the
    // cleared count does not change in the menu, and reading it costs an experience tick.
    void refreshHighlight();
    int clearedLevel() const;
    void clearedLevel(int i);
    void GetReference();

private:
    void setLocked(bool isLocked);
    void setHighlighted(bool on);
};

}  // namespace quarn::game
