#pragma once
// Component types for scene tests: one field of every kind the scene format knows, call targets
// with each kind of argument, a component that logs its creation hooks and one that records its steps.
#include "engine/core/world.h"
#include "engine/scene/reflection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quarn::testing {

enum class Mood { Calm, Angry, Sleepy };

struct Loot {
    std::string item;
    int count = 0;
    Ref<GameObject> spot;
};

class Target : public Component {
public:
    int hits = 0;
    int lastInt = 0;
    float lastFloat = 0;
    bool lastBool = false;
    std::string lastText;

    void hit() { ++hits; }
    void setInt(int v) { lastInt = v; }
    void setFloat(float v) { lastFloat = v; }
    void setBool(bool v) { lastBool = v; }
    void say(const std::string& text) { lastText = text; }
};

class SpecialTarget : public Target {
public:
    int armour = 5;
};

class Kitchen : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    glm::vec4 margins{0};
    glm::quat turn{1, 0, 0, 0};
    Color tint;
    Mood mood = Mood::Calm;
    Ref<GameObject> other;
    Ref<Transform> anchor;
    Ref<Target> target;
    Ref<SpecialTarget> special;
    Loot loot;
    std::vector<int> numbers;
    std::vector<Loot> loots;
    std::vector<Ref<GameObject>> spots;
    SceneEvent onClick;
    SceneValueEvent<float> onValue;
};

// Writes "awake NAME" and "enable NAME" to the world's log.
class HookLogger : public Component {
public:
    void awake() override { world().log().info("awake {}", gameObject().name); }
    void onEnable() override { world().log().info("enable {}", gameObject().name); }
};

// Records, for each of its fixed steps, how many frames had begun since it woke.
class StepRecorder : public Component {
public:
    std::vector<std::int64_t> stepFrames;
    void awake() override { awakeFrame_ = time().frameCount; }
    void fixedUpdate() override { stepFrames.push_back(time().frameCount - awakeFrame_); }

private:
    std::int64_t awakeFrame_ = 0;
};

}  // namespace quarn::testing
