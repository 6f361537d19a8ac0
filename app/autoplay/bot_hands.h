#pragma once
// The bot's hands on the player's devices: keys held down, the mouse turning the view with its
// right button held, the left button on the trigger, and taps on on-screen buttons. Everything goes
// in as device events through Input, as a person's presses would.
#include <glm/glm.hpp>

#include <set>
#include <string>

namespace quarn {
class GameObject;
class Input;
class World;
}  // namespace quarn

namespace quarn::app::autoplay {

class BotHands {
public:
    explicit BotHands(World& world) : world_(world) {}

    // Holds or lets go of a key; only a change sends an event.
    void hold(const std::string& key, bool down);
    // Presses a key for one frame (it goes up on the next call to tap or endFrame).
    void tap(const std::string& key);
    // Turns the view by these degrees this frame (right button held, mouse moved).
    void turn(float yawDegrees, float pitchDegrees, float lookSpeed);
    // Taps the on-screen control at this path when it shows and takes a touch there; true if tapped.
    bool tapButton(const std::string& path);
    // Taps this on-screen object at a point given as a share of its width and height from its lower
    // left corner (0.5, 0.5 is its middle) when it shows and takes a touch there; true if tapped.
    bool tapObject(GameObject& object, glm::vec2 share = glm::vec2(0.5f));
    // Lets go of everything (the fight ended, or a screen came up).
    void release();
    // Lifts the keys tapped last frame.
    void endFrame();

private:
    Input* input() const;

    World& world_;
    std::set<std::string> held_;
    std::set<std::string> tapped_;
    bool fingerDown_ = false;
    glm::vec2 fingerAt_{0};
};

}  // namespace quarn::app::autoplay
