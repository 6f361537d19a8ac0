#pragma once
// The one facade over the preference store: every persistent key passes through here. The component
// sits in the start-up scene, survives scene loads and writes the first-run defaults.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/state/game_keys.h"
#include "game/state/world_instance.h"

#include <string>
#include <string_view>

namespace quarn::game {

class GameConfiguration : public Component {
public:
    static inline WorldInstance<GameConfiguration> instance;
    // The mode of the fight about to be played or being played; every launch starts in Campaign.
    static inline GameMode gameMode = GameMode::Campaign;

    void awake() override;

    static int GetIntegerGameKeyValue(GameKey keyname);
    static int GetIntegerGameKeyValue(PlayerStat keyname);
    static int GetIntegerGameKeyValue(std::string_view keyname);
    static void SetIntegerGameKeyValue(GameKey keyName, int value);
    static void SetIntegerGameKeyValue(PlayerStat keyname, int value);
    static void SetIntegerGameKeyValue(std::string_view keyName, int value);
    // Adds a signed amount (negative to spend); a result of 0 or less is stored as 0.
    static void SetVariableIntegerGameKeyValue(GameKey keyName, int value);
    static float GetFloatGameKeyValue(GameKey keyName);
    static void SetFloatGameKeyValue(GameKey keyName, float value);
    // "null" when missing.
    static std::string GetStringGameKeyValue(GameKey keyName);
    static std::string GetStringGameKeyValue(PlayerStat keyName);
    static void SetStringGameKeyValue(GameKey keyName, std::string_view value);
    static void SetStringGameKeyValue(PlayerStat keyName, std::string_view value);
    static bool HasKey(GameKey keyName);
    static bool HasKey(std::string_view keyName);

    static int CurrentLevel();  // 1 when missing
    static void CurrentLevel(int level);
    // Runs one experience tick, then the cleared count (Campaign) or 0 (any other mode).
    static int LevelsCleared(GameMode mode);
    // Campaign only. A replay of an earlier level never lowers the stored count.
    static void LevelsCleared(GameMode mode, int cleared);
    // A decided fight as one commit: the level it cleared (0 for none) and the reward it paid.
    static void RecordFightOutcome(GameMode mode, int clearedLevel, int reward);
    static void UpdateXp();
    // The menu click, when sound is on: raises clickRequested, which the sound manager plays.
    static void PlayButtonSound();
    static Event<>& clickRequested(World& world);

private:
    static void CheckForDefaultValues();
    static void AssignDefaultValues();
};

}  // namespace quarn::game
