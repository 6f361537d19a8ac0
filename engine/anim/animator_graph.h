#pragma once
// An animator's state graph as its content file describes it: parameters, states playing a clip
// (or a blend of clips along a float parameter), and transitions with conditions, exit times and
// blend times. Layers above the base one each run their own states over some of the parts (the
// upper body aiming while the legs run); a layer's state without clips leaves those parts to the
// layers below.
#include "engine/anim/animation_clip.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

enum class ParameterType { Bool, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float initial = 0;  // bools and triggers: 0 or 1
};

enum class ConditionTest { IsTrue, IsFalse, Above, Below };

struct TransitionCondition {
    int parameter = 0;
    ConditionTest test = ConditionTest::IsTrue;  // a trigger is tested with IsTrue, and consumed
    float threshold = 0;
};

// A clip placed along the state's blend parameter.
struct BlendPoint {
    std::shared_ptr<const AnimationClip> clip;
    float at = 0;
    std::vector<int> channels;  // the graph's channel for each of the clip's tracks
};

struct AnimatorState {
    std::string name;
    std::vector<BlendPoint> clips;  // none, one, or several sorted by `at`
    int blendParameter = -1;        // the float that picks between the clips
    float speed = 1;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state (never into the state already playing)
    int to = 0;
    std::vector<TransitionCondition> conditions;
    std::optional<float> exitTime;  // normalised time of `from` after which it may fire
    float blend = 0.2f;             // seconds of cross-fade; 0 switches at once
};

struct AnimatorLayer {
    std::string name;                             // "base" for the first
    std::vector<int> mask;                        // the channels it moves; empty: all
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in file order; the first that holds fires
    int initialState = 0;

    int findState(std::string_view name) const;
};

struct AnimatorGraph {
    std::vector<std::string> channels;  // the part names the clips move
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;  // the base first, at least one

    int findParameter(std::string_view name) const;
    int findLayer(std::string_view name) const;
};

}  // namespace quarn
