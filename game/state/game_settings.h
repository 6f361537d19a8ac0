#pragma once
// The settings page: the sound switch, look sensitivity, and the difficulty and graphics quality
// rows, each highlighting the stored choice. The single-purpose panels share its steps.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace quarn {
class Image;
class World;
}  // namespace quarn

namespace quarn::game {

class GameSettings : public Component {
public:
    Ref<Image> soundsImg;
    std::string soundsOff = "close";  // sprite names
    std::string soundsOn = "check";
    Color selected{1.0f, 0.55f, 0.1f, 1};
    Color nonSelected{0.25f, 0.27f, 0.31f, 1};
    std::vector<Ref<Image>> difficultyButtonImage;
    std::vector<Ref<Image>> QualitybuttonImage;

    void onEnable() override;

    void soundsBtnOnClick();
    void OnSensitivityValueChanged(float value);
    void onClickDifficultyButton(int difficultyLevel);
    void onClickQualityButton(int quality);

private:
    void showSoundState();
};

// --- The steps the settings page and the single-purpose panels share ---
// Colours every image nonSelected and the one at index selected (when there is one).
void highlightChoice(const std::vector<Ref<Image>>& images, int index, Color selected, Color nonSelected);
int storedDifficulty();
int storedQuality();
// Stores the index and commits the store to disk.
void storeDifficulty(int level);
void storeQuality(int quality);
// Sets the renderer's graphics quality level at once, when there is a renderer.
void applyQuality(World& world, int quality);

}  // namespace quarn::game
