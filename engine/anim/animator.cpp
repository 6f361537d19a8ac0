/*
 * Runs each layer's states against one shared set of parameter values and writes the combined pose
 * to the bones. awake has to come first: it fetches the graph and sizes values_, runs_ and the
 * poses. From then on update calls advance, which takes the layers from the base up, lets
 * advanceLayer move time, fire a transition and sample, and lays the result over composed_.
 * writePose follows once the layers are done. Because values_ is shared, a trigger consumed by a
 * lower layer is already cleared when a higher one tests it.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animation_library.h"
#include "engine/core/world.h"
#include "engine/model/model_renderer.h"
#include "engine/scene/reflection.h"

#include <algorithm>

namespace quarn {

namespace {

// Initialised for its side effect: the registrations run during static initialisation, and the
// bool only gives the lambda something to fill.
const bool registered = [] {
    reflectRecord<AnimatorParameterValue>("AnimatorParameterValue")
        .field("name", &AnimatorParameterValue::name)
        .field("value", &AnimatorParameterValue::value);
    reflectComponent<Animator>("Animator")
        .field("graph", &Animator::graph)
        .field("state", &Animator::state)
        .field("parameters", &Animator::parameters)
        .field("speed", &Animator::speed);
    return true;
}();

// Depth first below (and not including) the root.
Transform* findDescendant(Transform& root, std::string_view name) {
    // A match deep inside an earlier child wins over a direct child that comes later.
    for (Transform* child : root.children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* found = findDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void Animator::awake() {
    graph_ = AnimationLibrary::of(world()).graph(graph);
    if (!graph_) return;
    values_.clear();
    // values_ keeps the order of graph_->parameters, so an index from findParameter serves both.
    for (const AnimatorParameter& p : graph_->parameters) values_.push_back(p.initial);
    // Poses are indexed by the graph's channel number, so they get their full size here, before
    // masks or writePose index into them.
    const Pose rest(graph_->channels.size(), PartPose{});
    runs_.clear();
    for (const AnimatorLayer& layer : graph_->layers) runs_.push_back({{layer.initialState, 0}, {}, rest, rest, rest});
    composed_ = scratch_ = rest;
    // Needs runs_ filled, because play writes to the layer's run. An unknown name is logged and
    // leaves the initial state playing.
    if (!state.empty()) play(state);
    applyStartValues();
}

void Animator::applyStartValues() {
    for (const AnimatorParameterValue& start : parameters) {
        const int i = graph_->findParameter(start.name);
        if (i < 0) {
            world().log().warning("animator on {}: graph \"{}\" has no parameter \"{}\"", gameObject().name, graph, start.name);
            continue;
        }
        // Bools and triggers are reduced to 0 or 1: a start value of 0.3 becomes 1 for a bool but
        // stays 0.3 for a float.
        values_[i] = graph_->parameters[i].type == ParameterType::Float ? start.value : (start.value != 0 ? 1.0f : 0.0f);
    }
}

void Animator::update() { advance(time().deltaTime * speed); }

// Called by the first advance, before anything is written, so the rest pose is what the parts hold
// at that moment. The model's own part wins over a descendant of the same name. A channel with
// neither still gets a Bone, which keeps bones_ in step with composed_.
void Animator::bind() {
    bound_ = true;
    bones_.clear();
    auto* model = gameObject().getComponent<ModelRenderer>();
    for (const std::string& channel : graph_->channels) {
        Transform* part = model ? model->part(channel) : nullptr;
        if (!part) part = findDescendant(transform(), channel);
        Bone bone;
        if (part) bone = {Ref<Transform>(part), part->localPosition(), part->localRotation()};
        bones_.push_back(bone);
    }
}

int Animator::parameterIndex(std::string_view name, ParameterType type) const {
    const int i = graph_ ? graph_->findParameter(name) : -1;
    if (i >= 0 && graph_->parameters[i].type == type) return i;
    // Bool and trigger names are interchangeable, which lets getBool read a pending trigger; a
    // float matches only a float.
    const bool bothFlags = i >= 0 && type != ParameterType::Float && graph_->parameters[i].type != ParameterType::Float;
    if (bothFlags) return i;
    // warned_ is mutable because the const getters come through here as well, often once a frame.
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        world().log().warning("animator on {}: graph \"{}\" has no {} parameter \"{}\"", gameObject().name, graph,
                              type == ParameterType::Float ? "float" : "bool or trigger", name);
    }
    return -1;
}

void Animator::setBool(std::string_view name, bool value) {
    if (int i = parameterIndex(name, ParameterType::Bool); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
void Animator::setFloat(std::string_view name, float value) {
    if (int i = parameterIndex(name, ParameterType::Float); i >= 0) values_[i] = value;
}
void Animator::setTrigger(std::string_view name) {
    if (int i = parameterIndex(name, ParameterType::Trigger); i >= 0) values_[i] = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (int i = parameterIndex(name, ParameterType::Trigger); i >= 0) values_[i] = 0;
}
bool Animator::getBool(std::string_view name) const {
    const int i = parameterIndex(name, ParameterType::Bool);
    return i >= 0 && values_[i] != 0;
}
float Animator::getFloat(std::string_view name) const {
    const int i = parameterIndex(name, ParameterType::Float);
    return i >= 0 ? values_[i] : 0.0f;
}

// Negative when there is no graph or no such layer; callers must check before indexing runs_.
int Animator::layerIndex(std::string_view layer) const {
    if (!graph_) return -1;
    return layer.empty() ? 0 : graph_->findLayer(layer);
}

std::string_view Animator::currentState(std::string_view layer) const {
    const int i = layerIndex(layer);
    return i < 0 ? std::string_view() : std::string_view(graph_->layers[i].states[runs_[i].current.state].name);
}

float Animator::transitionProgress() const {
    return inTransition() ? runs_[0].fade.elapsed / runs_[0].fade.duration : 1;
}

void Animator::play(std::string_view state, std::string_view layer) {
    const int i = layerIndex(layer);
    const int s = i < 0 ? -1 : graph_->layers[i].findState(state);
    if (s < 0) {
        if (graph_) world().log().warning("animator on {}: graph \"{}\" has no state \"{}\" in layer \"{}\"", gameObject().name,
                                          graph, state, layer.empty() ? "base" : layer);
        return;
    }
    // Both parts of the run are replaced, so a cross-fade under way is cut and the next step shows
    // the new state alone. Pending triggers are left as they are.
    runs_[i].current = {s, 0};
    runs_[i].fade = {};
}

float Animator::lengthOf(const AnimatorState& state) const {
    // A state without clips counts as one second long, so its exit times still work: at speed 1,
    // an exitTime of 2 is reached after two seconds.
    if (state.clips.empty()) return 1;
    if (state.clips.size() == 1 || state.blendParameter < 0) return state.clips.front().clip->length;
    // Clips along a blend play in step; their lengths blend as the clips do.
    const float at = values_[state.blendParameter];
    const auto& points = state.clips;
    if (at <= points.front().at) return points.front().clip->length;
    if (at >= points.back().at) return points.back().clip->length;
    // With the value strictly between the end points, there is a point on both sides, and next->at
    // is above prev->at, so the division has a non-zero divisor. For points at 0 (1 s) and 2 (0.5
    // s) and a value of 0.5, t is 0.25 and the length is 0.75 + 0.125 = 0.875 s.
    auto next = std::find_if(points.begin(), points.end(), [&](const BlendPoint& p) { return p.at > at; });
    auto prev = next - 1;
    const float t = (at - prev->at) / (next->at - prev->at);
    return prev->clip->length * (1 - t) + next->clip->length * t;
}

void Animator::step(const AnimatorLayer& layer, Playing& playing, float seconds) const {
    const AnimatorState& state = layer.states[playing.state];
    // Half a second of a 2 s state at speed 1 adds 0.25. The time is not wrapped, so 2.5 means
    // halfway through the third pass.
    playing.time += seconds * state.speed / lengthOf(state);
}

bool Animator::conditionsHold(const AnimatorTransition& t, const Playing& current) const {
    // Compared with the unwrapped time, so an exitTime of 3 waits for three full passes.
    if (t.exitTime && current.time < *t.exitTime) return false;
    // An empty condition list holds, so a transition can fire on its exit time alone.
    return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const TransitionCondition& c) {
        const float v = values_[c.parameter];
        switch (c.test) {
            case ConditionTest::IsTrue: return v != 0;
            case ConditionTest::IsFalse: return v == 0;
            case ConditionTest::Above: return v > c.threshold;
            case ConditionTest::Below: return v < c.threshold;
        }
        return false;
    });
}

// Fires at most one transition per call, so a chain of states takes one step for each link.
void Animator::tryTransitions(const AnimatorLayer& layer, LayerRun& run) {
    auto fires = [&](const AnimatorTransition& t) {
        // Without the second test, an any-state transition would restart its own target on each
        // step its conditions hold.
        const bool fromHere = t.from == run.current.state || (t.from < 0 && t.to != run.current.state);
        return fromHere && conditionsHold(t, run.current);
    };
    auto it = std::find_if(layer.transitions.begin(), layer.transitions.end(), fires);
    if (it == layer.transitions.end()) return;
    // Clears the triggers of the transition that fired and no others; those tested by the rest
    // stay pending.
    for (const TransitionCondition& c : it->conditions)
        if (graph_->parameters[c.parameter].type == ParameterType::Trigger) values_[c.parameter] = 0;
    if (it->blend <= 0) {
        run.fade = {};
    } else if (run.fade.duration > 0) {
        // Interrupted mid-fade: fade from the pose last shown, held still, so nothing jumps.
        run.frozenPose = run.pose;
        run.fade = {run.current, true, 0, it->blend};
    } else {
        run.fade = {run.current, false, 0, it->blend};
    }
    // Comes after the fade is set up, since the fade copies the outgoing state from run.current.
    run.current = {it->to, 0};
}

void Animator::sampleState(const AnimatorLayer& layer, const Playing& playing, const Pose& below, Pose& out) {
    const AnimatorState& state = layer.states[playing.state];
    const auto& points = state.clips;
    if (points.empty()) {
        // For the base layer this is the reset pose, as advance clears composed_ before the first
        // layer.
        out = below;
        return;
    }
    // Drops what the last step left in the buffer, since a clip's channels need not cover the
    // whole pose.
    resetPose(out);
    const float at = state.blendParameter >= 0 ? values_[state.blendParameter] : 0;
    if (points.size() == 1 || at <= points.front().at) {
        points.front().clip->sample(playing.time, points.front().channels, out);
        return;
    }
    if (at >= points.back().at) {
        points.back().clip->sample(playing.time, points.back().channels, out);
        return;
    }
    auto next = std::find_if(points.begin(), points.end(), [&](const BlendPoint& p) { return p.at > at; });
    auto prev = next - 1;
    // Both clips are sampled at the same normalised time, which keeps strides of different length
    // in phase: at 0.25 each is a quarter through. The result is built in out, with scratch_
    // holding the second clip only until the blend.
    prev->clip->sample(playing.time, prev->channels, out);
    resetPose(scratch_);
    next->clip->sample(playing.time, next->channels, scratch_);
    blendPoses(out, scratch_, (at - prev->at) / (next->at - prev->at));
}

void Animator::advanceLayer(const AnimatorLayer& layer, LayerRun& run, float seconds) {
    step(layer, run.current, seconds);
    if (run.fade.duration > 0) {
        if (!run.fade.frozen) step(layer, run.fade.from, seconds);
        run.fade.elapsed += seconds;
        // A finished fade is dropped before transitions are tried, so one that fires now fades
        // from the live state and not from a frozen pose.
        if (run.fade.elapsed >= run.fade.duration) run.fade = {};
    }
    tryTransitions(layer, run);
    // What the layers below give is what a state without clips shows.
    sampleState(layer, run.current, composed_, run.pose);
    if (run.fade.duration > 0) {
        if (run.fade.frozen) run.fromPose = run.frozenPose;
        else sampleState(layer, run.fade.from, composed_, run.fromPose);
        // The blend lands in its first argument, fromPose; the swap then brings it to run.pose,
        // which advance composes and a later interruption freezes. At 0.05 s into a 0.2 s fade the
        // new state weighs 0.25, and on the step that starts a fade it weighs 0.
        blendPoses(run.fromPose, run.pose, run.fade.elapsed / run.fade.duration);
        std::swap(run.pose, run.fromPose);
    }
}

void Animator::advance(float seconds) {
    if (!graph_) return;
    if (!bound_) bind();
    resetPose(composed_);
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const AnimatorLayer& layer = graph_->layers[i];
        advanceLayer(layer, runs_[i], seconds);
        // Later layers replace rather than add: a masked one overwrites its listed channels and
        // leaves the others as composed so far.
        if (layer.mask.empty()) composed_ = runs_[i].pose;
        else for (int channel : layer.mask) composed_[channel] = runs_[i].pose[channel];
    }
    writePose();
}

void Animator::writePose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Transform* part = bones_[i].part.get();
        if (!part) continue;
        // Built from the stored rest pose and not from the part's current one, so offsets do not
        // pile up: a rest x of 2 with an offset of 0.1 gives 2.1 on each step.
        part->setLocalPosition(bones_[i].restPosition + composed_[i].offset);
        part->setLocalRotation(bones_[i].restRotation * composed_[i].turn);
    }
}

}  // namespace quarn
