#pragma once
// The game's music and button clicks: one background track per scene and mode, the click over it,
// and the stored master volume applied at start. Lives in the start-up scene and survives loads.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/state/game_keys.h"
#include "game/state/world_instance.h"

#include <string>

namespace quarn {
class AudioSource;
}

namespace quarn::game {

class SoundManager : public Component {
public:
    static inline WorldInstance<SoundManager> Instance;

    Ref<AudioSource> MainSound;
    Ref<AudioSource> ButtonSound;
    std::string menuSound = "music_menu";
    std::string gameSound = "music_mission";
    std::string BattleRoyale = "music_royale";
    std::string ButtonClickSound = "click";

    void awake() override;
    void onDestroy() override;

    void GamePlay(GameMode mode);
    void MainMenu();
    void ButtonClick();

    // The menu buttons' click: played when a sound manager exists, silent otherwise.
    static void ClickIfPresent();

private:
    void playTrack(const std::string& clip);
    Subscription clickSubscription_ = 0;
};

}  // namespace quarn::game
