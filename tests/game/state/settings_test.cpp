/*
 * Tests the settings page, the single-purpose panels, the start-up step and the sound manager on
 * the shared menu fixture. Components with button rows are built on an inactive object, get their
 * images and colours, and are then activated, because activation is when they read the stored
 * choices. A test then calls the click handlers and compares the results: the colours of the
 * buttons, the stored keys, and the renderer or audio service that the choice acts on. The sound
 * manager tests look at the clips that are playing and at the master volume.
 */
#include "engine/ui/slider.h"
#include "game/menus/initializer.h"
#include "game/state/game_settings.h"
#include "game/state/select_difficulty.h"
#include "game/state/select_quality.h"
#include "game/state/select_sensitivity.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/game/state/renderer_probe.h"

namespace quarn::game::testing {
namespace {

// The two colours must differ, or colours() could not tell a highlighted button from a plain one.
constexpr Color kSelected{1, 0, 0, 1}, kPlain{0, 0, 1, 1};

class SettingsTest : public MenuFixture {
protected:
    // The renderer has to be in the world before a test builds a page or calls quality(), since
    // the probe uses the service without a null check.
    SettingsTest() { addHeadlessRenderer(world); }
    int quality() { return rendererQuality(world); }

    // The images come back in creation order, so an image's position in the row is the index of
    // the button it stands for.
    std::vector<Ref<Image>> images(GameObject& parent, int count) {
        std::vector<Ref<Image>> out;
        for (int i = 0; i < count; ++i) out.emplace_back(&world.createObject("b", &parent.transform()).addComponent<Image>());
        return out;
    }
    // The object starts inactive and is activated last, so the page finds its colours and images
    // already set when it first shows the stored choices. Keys that a test wants shown must be
    // written before this call.
    GameSettings& createSettings() {
        GameObject& object = world.createObject("Settings", nullptr, false);
        auto& settings = object.addComponent<GameSettings>();
        settings.selected = kSelected;
        settings.nonSelected = kPlain;
        settings.soundsImg = &world.createObject("Sound", &object.transform()).addComponent<Image>();
        settings.difficultyButtonImage = images(object, 3);
        settings.QualitybuttonImage = images(object, 3);
        object.setActive(true);
        return settings;
    }
    // Turns a row into one character per image: '*' for selected, '.' for plain, '?' for a colour
    // that is neither. Three buttons with the last one chosen give "..*".
    static std::string colours(const std::vector<Ref<Image>>& row) {
        std::string out;
        for (const auto& image : row) out += image->color == kSelected ? '*' : image->color == kPlain ? '.' : '?';
        return out;
    }
};

TEST_F(SettingsTest, TheSoundButtonTurnsTheFirstRunSilenceOnAndOffAgain) {
    auto& settings = createSettings();
    EXPECT_EQ(settings.soundsImg->sprite, settings.soundsOff) << "the switch shows the stored state";
    settings.soundsBtnOnClick();
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(GameKey::Sound), 1);
    // The master volume follows the stored switch: 1 gives full volume here, and the second click
    // brings both back to 0.
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1);
    EXPECT_EQ(settings.soundsImg->sprite, settings.soundsOn);
    settings.soundsBtnOnClick();
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(GameKey::Sound), 0);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0);
    EXPECT_EQ(settings.soundsImg->sprite, settings.soundsOff);
}

TEST_F(SettingsTest, OpeningThePageHighlightsTheStoredChoicesAndAppliesTheQuality) {
    // Written before the page exists, because the page reads the key on activation. Level 2 is the
    // third button, hence "..*".
    GameConfiguration::SetIntegerGameKeyValue(GameKey::DifficultyLevel, 2);
    auto& settings = createSettings();
    EXPECT_EQ(colours(settings.difficultyButtonImage), "..*");
    EXPECT_EQ(colours(settings.QualitybuttonImage), "..*") << "first-run quality 2";
    EXPECT_EQ(quality(), 2);
}

TEST_F(SettingsTest, AQualityChoiceIsAppliedAtOnceAndStoredForTheNextRun) {
    auto& settings = createSettings();
    settings.onClickQualityButton(0);
    EXPECT_EQ(quality(), 0);
    EXPECT_EQ(colours(settings.QualitybuttonImage), "*..");
    settings.onClickDifficultyButton(1);
    EXPECT_EQ(colours(settings.difficultyButtonImage), ".*.");

    // A second store on the same folder sees just what has reached the disk. The default of -1
    // keeps a missing key apart from the stored quality 0.
    PreferenceStore reopened(folder.path(), world.log());
    EXPECT_EQ(reopened.getInt("SelectedQuality", -1), 0);
    EXPECT_EQ(reopened.getInt("DifficultyLevel", -1), 1);
}

TEST_F(SettingsTest, TheSinglePurposePanelsShareTheSteps) {
    // Both panels sit on one inactive object, so a single activation shows them together after
    // their fields are set.
    GameObject& object = world.createObject("Panels", nullptr, false);
    auto& difficulty = object.addComponent<SelectDifficulty>();
    difficulty.selected = kSelected, difficulty.nonSelected = kPlain;
    difficulty.difficultyButtonImage = images(object, 2);
    auto& qualityPanel = object.addComponent<SelectQuality>();
    qualityPanel.selected = kSelected, qualityPanel.notSelected = kPlain;
    qualityPanel.buttonImage = images(object, 3);
    // Moves the renderer away from the first-run level 2, so the 2 expected below can come only
    // from the panel being shown.
    setRendererQuality(world, 0);
    object.setActive(true);
    EXPECT_EQ(colours(difficulty.difficultyButtonImage), "*.");
    EXPECT_EQ(quality(), 2) << "the stored level applied when shown";
    difficulty.onClickDifficultyButton(1);
    qualityPanel.onClickQualityButton(1);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(GameKey::DifficultyLevel), 1);
    EXPECT_EQ(colours(qualityPanel.buttonImage), ".*.");
    EXPECT_EQ(quality(), 1);
}

TEST_F(SettingsTest, TheStartUpAppliesTheStoredQualityBeforeAnyPageShows) {
    GameConfiguration::SetIntegerGameKeyValue(kSelectedQualityKey, 0);
    // The renderer starts at a level other than the stored 0. No frame runs after the component is
    // added, so the quality must already change while it is being added.
    setRendererQuality(world, 2);
    world.createObject("Initializer").addComponent<Initializer>();
    EXPECT_EQ(quality(), 0) << "a player who chose Low plays at Low from the start";
}

TEST_F(SettingsTest, TheSensitivitySliderStartsAtTheStoredValueAndStoresItsChanges) {
    // A stored value of -1 means that the key is left unwritten, so the first pass expects the
    // default 0.5. The second pass overwrites the 0.25 left by the first with 0.8.
    for (auto [stored, expected] : {std::pair{-1.0f, 0.5f}, std::pair{0.8f, 0.8f}}) {
        if (stored >= 0) GameConfiguration::SetFloatGameKeyValue(GameKey::Sensitivity, stored);
        GameObject& object = world.createObject("Sensitivity");
        auto& slider = object.addComponent<Slider>();
        auto& panel = object.addComponent<SelectSensitivity>();
        panel.sensitivityslider = &slider;
        // The slider is assigned before the first frames run, and these frames give the panel time
        // to copy the stored value into it.
        run(0.1);
        EXPECT_FLOAT_EQ(slider.value, expected);
        // Changes the slider without telling its listeners, so the 0.25 in the store must come
        // from the direct call on the next line.
        slider.setValueWithoutNotify(0.25f);
        panel.OnSensitivityValueChanged();
        EXPECT_FLOAT_EQ(GameConfiguration::GetFloatGameKeyValue(GameKey::Sensitivity), 0.25f);
    }
    // The settings page takes the new value as an argument, where the panel above reads it from
    // its slider.
    createSettings().OnSensitivityValueChanged(1.0f);
    EXPECT_FLOAT_EQ(GameConfiguration::GetFloatGameKeyValue(GameKey::Sensitivity), 1.0f);
}

class SoundManagerTest : public MenuFixture {
protected:
    std::vector<std::string> clips() const {
        std::vector<std::string> out;
        for (const auto& v : audio->playing()) out.push_back(v.clip);
        return out;
    }
};

TEST_F(SoundManagerTest, TracksSwitchOnlyWhenTheyChange) {
    auto& sound = addSoundManager();
    sound.MainMenu();
    EXPECT_EQ(clips(), std::vector<std::string>{"music_menu"});
    run(0.5);
    sound.GamePlay(GameMode::BattleRoyale);
    run(0.5);
    // Half a second of play has moved the position off the start, so a restarted track would show
    // up as a different position. No frame runs between the two readings, which is why they must
    // match exactly.
    const double position = audio->playing().front().position;
    sound.GamePlay(GameMode::BattleRoyale);
    EXPECT_EQ(clips(), std::vector<std::string>{"music_royale"});
    EXPECT_DOUBLE_EQ(audio->playing().front().position, position) << "not restarted";
    sound.GamePlay(GameMode::Campaign);
    EXPECT_EQ(clips(), std::vector<std::string>{"music_mission"});
}

TEST_F(SoundManagerTest, TheFirstManagerSurvivesLoadsAndAppliesTheStoredVolume) {
    // The volume is stored first because the manager applies it when it is added, before a frame
    // runs.
    GameConfiguration::SetFloatGameKeyValue(GameKey::Volume, 0.3f);
    auto& first = addSoundManager();
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.3f);
    EXPECT_EQ(first.gameObject().scene(), kSurvivingScene);
    auto& second = addSoundManager();
    // The duplicate is gone only after some frames have run, so the count is taken after them.
    run(0.1);
    EXPECT_EQ(SoundManager::Instance.get(), &first);
    EXPECT_EQ(world.findObjectsOfType<SoundManager>().size(), 1u) << "a later duplicate removes itself";
    (void)second;
}

TEST_F(SoundManagerTest, TheStoresButtonSoundClicksOnlyWhenSoundIsOn) {
    addSoundManager();
    GameConfiguration::PlayButtonSound();
    EXPECT_EQ(clicksPlaying(), 0) << "first-run sound is off";
    GameConfiguration::SetIntegerGameKeyValue(GameKey::Sound, 1);
    GameConfiguration::PlayButtonSound();
    EXPECT_EQ(clicksPlaying(), 1);
}

}  // namespace
}  // namespace quarn::game::testing
