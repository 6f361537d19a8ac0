#pragma once
// Plays a state graph from content/animations on the parts of its object's model: named
// parameters (bool, float, trigger) drive transitions; clips are sampled and cross-faded, and the
// result is written to the parts' local poses, relative to the poses they had when first bound.
#include "engine/anim/animator_graph.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// A parameter's value set from a scene file (bools and triggers: non-zero is set).
struct AnimatorParameterValue {
    std::string name;
    float value = 0;
};

class Animator : public Component {
public:
    std::string graph;  // the animation file's name: "soldier"
    std::string state;  // the state to start in; empty: the graph's initial state
    std::vector<AnimatorParameterValue> parameters;  // values to start with
    float speed = 1;

    void awake() override;
    void update() override;

    // Parameters; a name the graph lacks (or of another type) is logged once and ignored.
    void setBool(std::string_view name, bool value);
    void setFloat(std::string_view name, float value);
    // Stays set until a transition that waits for it fires (or it is reset).
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name) const;  // also a trigger's pending state
    float getFloat(std::string_view name) const;

    // The state playing (the destination while cross-fading); empty before the graph loaded.
    std::string_view currentState() const;
    float normalizedTime() const { return current_.time; }
    bool inTransition() const { return fade_.duration > 0; }
    // 0 at the start of a cross-fade, 1 at its end (1 when none runs).
    float transitionProgress() const { return inTransition() ? fade_.elapsed / fade_.duration : 1; }
    // Switches to a state at once, from its start.
    void play(std::string_view state);

    // One step of the given game seconds: times advance, transitions fire, the pose is written.
    void advance(float seconds);
    const AnimatorGraph* graphData() const { return graph_.get(); }
    const Pose& pose() const { return pose_; }

private:
    struct Playing {
        int state = -1;
        float time = 0;  // normalised: 1 is one length of the state's clips
    };
    struct Fade {
        Playing from;
        bool frozen = false;  // interrupted: `from` is the pose held in `frozenPose`
        float elapsed = 0, duration = 0;
    };

    int parameterIndex(std::string_view name, ParameterType type) const;
    void applyStartValues();
    void bind();
    void step(Playing& playing, float seconds) const;
    float lengthOf(const AnimatorState& state) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    bool tryTransitions();
    void startTransition(const AnimatorTransition& t);
    void sampleState(const Playing& playing, Pose& out);
    void writePose();

    std::shared_ptr<const AnimatorGraph> graph_;
    std::vector<float> values_;  // one per parameter
    Playing current_;
    Fade fade_;
    Pose pose_, fromPose_, frozenPose_, scratch_;
    struct Bone {
        Ref<Transform> part;
        glm::vec3 restPosition{0};
        glm::quat restRotation{1, 0, 0, 0};
    };
    std::vector<Bone> bones_;  // one per channel; empty refs for parts the model lacks
    bool bound_ = false;
    mutable std::vector<std::string> warned_;
};

}  // namespace quarn
