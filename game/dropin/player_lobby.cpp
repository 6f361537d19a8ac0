/*
 * Runs the lobby as one routine beside a repeating random pick. The routine polls the timer each
 * frame, then plays the count-down, sends the figures off and starts a fade, whose midpoint event
 * calls back to start the diver and switch the lobby off. The HUD is reached through the diver on
 * each use, so the timer runs on without either.
 */
#include "game/dropin/player_lobby.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/reflection.h"
#include "game/dropin/screen_fader.h"
#include "game/dropin/sky_diver.h"
#include "game/dropin/sky_diver_ui.h"

namespace quarn::game::Verrine::SkyDiver {

namespace {

const bool registered = [] {
    reflectRecord<Player>("Player").field("name", &Player::name).field("player", &Player::player);
    reflectComponent<PlayerLobby>("PlayerLobby")
        .field("players", &PlayerLobby::players)
        .field("destination", &PlayerLobby::destination)
        .field("gameStartTime", &PlayerLobby::gameStartTime)
        .field("controlsDelay", &PlayerLobby::controlsDelay);
    return true;
}();

SkyDiverUI* hudOf(World& world) {
    SkyDiver* diver = SkyDiver::Instance(world);
    return diver ? diver->uiController.get() : nullptr;
}

}  // namespace

void PlayerLobby::start() {
    delayTime = world().time().time;
    invokeRepeating("ActivePlayer", kFirstPick, kPickInterval, [this] { ActivePlayer(); });
    restartRoutine("TimeCounter", TimeCounter());
}

// A pick that lands on a figure already shown does nothing this time round.
void PlayerLobby::ActivePlayer() {
    if (players.empty()) return;
    const int pick = world().random().range(0, static_cast<int>(players.size()));
    GameObject* figure = players[pick].player.get();
    if (!figure || figure->activeSelf()) return;
    figure->setActive(true);
    // Counts only figures shown by a pick, not those first shown when boarding.
    ++index;
}

bool PlayerLobby::GameTime() {
    // Subtracted as doubles before narrowing, so a large world clock costs the timer no precision.
    currentTime = static_cast<float>(world().time().time - delayTime);
    SkyDiverUI* hud = hudOf(world());
    if (hud) hud->ShowTimerText(gameStartTime - currentTime);
    // With the default 20 seconds, this holds the wait until 16 have passed and the text nears 4.
    if (currentTime < gameStartTime - kCountDownLead) return false;
    if (hud) hud->ShowTimerText(0);
    return true;
}

Routine PlayerLobby::TimeCounter() {
    while (!GameTime()) co_await nextFrame();
    if (SkyDiverUI* hud = hudOf(world())) hud->PlayCounDownAnimation();
    co_await waitSeconds(kCountDownLength);
    cancelInvoke("ActivePlayer");
    for (const Player& entry : players)
        if (GameObject* figure = entry.player.get()) board(*figure);
    co_await waitSeconds(controlsDelay);
    // Subscribed before the fade starts, so the handler is in place when the midpoint comes.
    switch_ = ScreenFader::Switch.subscribe(*this, [this] { StartController(); });
    if (ScreenFader* fader = ScreenFader::Instance(world())) fader->Fade(0);
    co_await nextFrame();
}

void PlayerLobby::board(GameObject& figure) {
    // Figures no pick reached are still hidden here.
    figure.setActive(true);
    anim_ = figure.getComponentInChildren<Animator>();
    agent_ = figure.getComponent<NavMeshAgent>();
    if (NavMeshAgent* walker = agent_.get(); walker && destination) walker->setDestination(destination->position());
    if (Animator* animator = anim_.get()) animator->setTrigger("Run");
}

// Behind the fade's full cover.
void PlayerLobby::StartController() {
    if (SkyDiver* diver = SkyDiver::Instance(world())) diver->StartController();
    // Fades share this event, so a handler left subscribed could run again at a later midpoint.
    ScreenFader::Switch.unsubscribe(switch_);
    gameObject().setActive(false);
}

}  // namespace quarn::game::Verrine::SkyDiver
