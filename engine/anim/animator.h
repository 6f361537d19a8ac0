#pragma once
// Plays a state graph from content/animations on the parts of its object's model: named
// parameters (bool, float, trigger) drive transitions; clips are sampled and cross-faded, layers
// over some parts replace what the layers below them give those parts, and the result is written
// to the parts' local poses, relative to the poses they had when first bound.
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
    std::string state;  // the base layer's state to start in; empty: the graph's initial state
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

    // The state playing in a layer (the destination while cross-fading); empty for an unknown layer
    // or before the graph loaded. No layer name: the base layer.
    std::string_view currentState(std::string_view layer = {}) const;
    float normalizedTime() const { return runs_.empty() ? 0 : runs_[0].current.time; }
    bool inTransition() const { return !runs_.empty() && runs_[0].fade.duration > 0; }
    // 0 at the start of the base layer's cross-fade, 1 at its end (1 when none runs).
    float transitionProgress() const;
    // Switches a layer to a state at once, from its start.
    void play(std::string_view state, std::string_view layer = {});

    // One step of the given game seconds: times advance, transitions fire, the pose is written.
    void advance(float seconds);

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
    // One layer's progress and its pose this step.
    struct LayerRun {
        Playing current;
        Fade fade;
        Pose pose, fromPose, frozenPose;
    };
    struct Bone {
        Ref<Transform> part;
        glm::vec3 restPosition{0};
        glm::quat restRotation{1, 0, 0, 0};
    };

    int parameterIndex(std::string_view name, ParameterType type) const;
    int layerIndex(std::string_view layer) const;
    void applyStartValues();
    void bind();
    void step(const AnimatorLayer& layer, Playing& playing, float seconds) const;
    float lengthOf(const AnimatorState& state) const;
    bool conditionsHold(const AnimatorTransition& t, const Playing& current) const;
    void tryTransitions(const AnimatorLayer& layer, LayerRun& run);
    void sampleState(const AnimatorLayer& layer, const Playing& playing, const Pose& below, Pose& out);
    void advanceLayer(const AnimatorLayer& layer, LayerRun& run, float seconds);
    void writePose();

    std::shared_ptr<const AnimatorGraph> graph_;
    std::vector<float> values_;  // one per parameter
    std::vector<LayerRun> runs_;  // one per layer
    Pose composed_, scratch_;     // all layers together; a blend's second clip
    std::vector<Bone> bones_;     // one per channel; empty refs for parts the model lacks
    bool bound_ = false;
    mutable std::vector<std::string> warned_;
};

}  // namespace quarn
