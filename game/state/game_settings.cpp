/*
 * Runs the settings page and supplies the highlight and store steps that the single-purpose panels
 * also call. Choices live in the preference store, not in the component: enabling the page reads
 * them back to colour the rows, set the sound picture and apply the quality. A press writes the
 * new choice and updates the display. Difficulty and quality writes are followed by an explicit
 * save, while the sound and sensitivity handlers only call the configuration setters.
 */
#include "game/state/game_settings.h"

#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/reflection.h"
#include "engine/ui/image.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectComponent<GameSettings>("GameSettings")
        .field("soundsImg", &GameSettings::soundsImg)
        .field("soundsOff", &GameSettings::soundsOff)
        .field("soundsOn", &GameSettings::soundsOn)
        .field("selected", &GameSettings::selected)
        .field("nonSelected", &GameSettings::nonSelected)
        .field("difficultyButtonImage", &GameSettings::difficultyButtonImage)
        .field("QualitybuttonImage", &GameSettings::QualitybuttonImage)
        .method("soundsBtnOnClick", &GameSettings::soundsBtnOnClick)
        .method("OnSensitivityValueChanged", &GameSettings::OnSensitivityValueChanged)
        .method("onClickDifficultyButton", &GameSettings::onClickDifficultyButton)
        .method("onClickQualityButton", &GameSettings::onClickQualityButton);
    return true;
}();

// Does nothing when no world is current or the world has no preference store.
void commitStore() {
    if (PreferenceStore* store = currentStore()) store->save();
}

// Only a stored 1 counts as on; any other number reads as off, and the next press then turns sound
// on.
bool soundOn() { return GameConfiguration::GetIntegerGameKeyValue(GameKey::Sound) == 1; }

}  // namespace

// With three images and index 1, the second gets selected and the other two nonSelected. An empty
// reference is skipped but still takes up its position. Comparing as int lets an index of -1 match
// nothing, which leaves the whole row unselected.
void highlightChoice(const std::vector<Ref<Image>>& images, int index, Color selected, Color nonSelected) {
    for (std::size_t i = 0; i < images.size(); ++i)
        if (Image* image = images[i].get()) image->color = static_cast<int>(i) == index ? selected : nonSelected;
}

int storedDifficulty() { return GameConfiguration::GetIntegerGameKeyValue(GameKey::DifficultyLevel); }
int storedQuality() { return GameConfiguration::GetIntegerGameKeyValue(kSelectedQualityKey); }

void storeDifficulty(int level) {
    GameConfiguration::SetIntegerGameKeyValue(GameKey::DifficultyLevel, level);
    commitStore();
}

void storeQuality(int quality) {
    GameConfiguration::SetIntegerGameKeyValue(kSelectedQualityKey, quality);
    commitStore();
}

// Quality is applied here as well as on a press, so the renderer takes on the stored level as soon
// as the page is enabled.
void GameSettings::onEnable() {
    highlightChoice(difficultyButtonImage, storedDifficulty(), selected, nonSelected);
    highlightChoice(QualitybuttonImage, storedQuality(), selected, nonSelected);
    applyQuality(world(), storedQuality());
    // The switch shows the stored state from the start, not only after a press.
    showSoundState();
}

void GameSettings::soundsBtnOnClick() {
    // Read before the write below, because the new state is the opposite of the stored one.
    const bool turnOn = !soundOn();
    GameConfiguration::SetIntegerGameKeyValue(GameKey::Sound, turnOn ? 1 : 0);
    if (auto* audio = world().service<AudioDevice>()) audio->setMasterVolume(turnOn ? 1.0f : 0.0f);
    // Must follow the write: showSoundState reads the store again rather than taking the new state
    // as an argument.
    showSoundState();
}

void GameSettings::showSoundState() {
    if (Image* image = soundsImg.get()) image->sprite = soundOn() ? soundsOn : soundsOff;
}

void GameSettings::OnSensitivityValueChanged(float value) { GameConfiguration::SetFloatGameKeyValue(GameKey::Sensitivity, value); }

// The highlight uses the pressed index directly, so it does not depend on the store being written
// first.
void GameSettings::onClickDifficultyButton(int difficultyLevel) {
    highlightChoice(difficultyButtonImage, difficultyLevel, selected, nonSelected);
    storeDifficulty(difficultyLevel);
}

// Storing comes first because the highlight reads the stored value back; in the other order the
// row would show the previous choice.
void GameSettings::onClickQualityButton(int quality) {
    storeQuality(quality);
    highlightChoice(QualitybuttonImage, storedQuality(), selected, nonSelected);
    applyQuality(world(), quality);
}

}  // namespace quarn::game
