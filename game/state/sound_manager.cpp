/*
 * Plays looping background music and a click over it. The first manager to wake becomes its
 * world's instance, survives scene loads and subscribes to the click event; a later one destroys
 * its own object. Both track choices go through playTrack, which uses the AudioSource on the
 * manager's own object.
 */
#include "game/state/sound_manager.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "game/state/game_configuration.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<SoundManager>("SoundManager")
        .field("MainSound", &SoundManager::MainSound)
        .field("ButtonSound", &SoundManager::ButtonSound)
        .field("menuSound", &SoundManager::menuSound)
        .field("gameSound", &SoundManager::gameSound)
        .field("BattleRoyale", &SoundManager::BattleRoyale)
        .field("ButtonClickSound", &SoundManager::ButtonClickSound)
        .method("MainMenu", &SoundManager::MainMenu)
        .method("ButtonClick", &SoundManager::ButtonClick);
    return true;
}();
}  // namespace

void SoundManager::awake() {
    SoundManager* registered = Instance.in(&world());
    if (!registered) {
        Instance = this;
        world().keepAcrossLoads(gameObject());
        // The store's click (weapon-store buttons) plays here when sound is on.
        clickSubscription_ = GameConfiguration::clickRequested(world()).subscribe([this] { ButtonClick(); });
    } else if (registered != this) {
        world().destroy(gameObject());
    }
    // A missing volume reads as 0, which is silence, so the stored default has to exist before
    // this runs.
    if (auto* device = world().service<AudioDevice>())
        device->setMasterVolume(GameConfiguration::GetFloatGameKeyValue(GameKey::Volume));
}

void SoundManager::onDestroy() {
    // The handler captures this, so it must not outlive the component. A duplicate never
    // subscribed and still holds 0.
    if (clickSubscription_ != 0) GameConfiguration::clickRequested(world()).unsubscribe(clickSubscription_);
    // A duplicate being destroyed must leave the registered manager's slot alone.
    if (Instance.in(&world()) == this) Instance.reset(&world());
}

void SoundManager::GamePlay(GameMode mode) { playTrack(mode == GameMode::BattleRoyale ? BattleRoyale : gameSound); }

void SoundManager::MainMenu() { playTrack(menuSound); }

void SoundManager::playTrack(const std::string& clip) {
    auto* track = gameObject().getComponent<AudioSource>();
    // Asking for the clip already set changes nothing, so the music does not start over.
    if (!track || track->clip == clip) return;
    track->clip = clip;
    track->loop = true;
    track->play();
}

void SoundManager::ButtonClick() {
    if (AudioSource* source = ButtonSound.get()) source->playOneShot(ButtonClickSound);
}

void SoundManager::ClickIfPresent() {
    // Does not consult the stored Sound switch, unlike GameConfiguration::PlayButtonSound.
    if (SoundManager* manager = Instance.get()) manager->ButtonClick();
}

}  // namespace quarn::game
