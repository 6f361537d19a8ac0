#pragma once
// The short wait before the plane takes off: a timer counts down while the other players' figures
// turn up one by one, a count-down plays, the figures run off to the plane, and behind a fade the
// diver and its plane start and the lobby goes.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"

#include <string>
#include <vector>

namespace quarn {
class Animator;
class NavMeshAgent;
}  // namespace quarn

namespace quarn::game::Verrine::SkyDiver {

struct Player {
    std::string name;
    Ref<GameObject> player;  // may carry a navigation agent and an animator with a "Run" trigger
};

class PlayerLobby : public Component {
public:
    // Seconds of the timer left when it is hidden and the count-down starts.
    static constexpr float kCountDownLead = 4;
    static constexpr double kCountDownLength = 3;
    static constexpr double kFirstPick = 1, kPickInterval = 2;

    std::vector<Player> players;  // hidden in the scene at start
    Ref<Transform> destination;
    float gameStartTime = 20;
    float controlsDelay = 2;
    float currentTime = 0;
    double delayTime = 0;
    int index = 0;

    void start() override;

    void ActivePlayer();
    bool GameTime();
    void StartController();

private:
    Routine TimeCounter();
    void board(GameObject& figure);

    Ref<NavMeshAgent> agent_;
    Ref<Animator> anim_;
    Subscription switch_ = 0;
};

}  // namespace quarn::game::Verrine::SkyDiver
