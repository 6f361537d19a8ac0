#include "engine/anim/animator.h"

#include "engine/anim/animation_library.h"
#include "engine/core/world.h"
#include "engine/model/model_renderer.h"
#include "engine/scene/reflection.h"

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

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
    for (const ParameterSpec& p : graph_->parameters) values_.push_back(p.initial);
    current_ = {graph_->initialState, 0};
    fade_ = {};
    if (!state.empty()) play(state);
    applyStartValues();
    for (Pose* pose : {&pose_, &fromPose_, &frozenPose_, &scratch_}) pose->assign(graph_->channels.size(), PartPose{});
}

void Animator::applyStartValues() {
    for (const AnimatorParameterValue& start : parameters) {
        const int i = graph_->findParameter(start.name);
        if (i < 0) {
            world().log().warning("animator on {}: graph \"{}\" has no parameter \"{}\"", gameObject().name, graph, start.name);
            continue;
        }
        values_[i] = graph_->parameters[i].type == ParameterType::Float ? start.value : (start.value != 0 ? 1.0f : 0.0f);
    }
}

void Animator::update() { advance(time().deltaTime * speed); }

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
    const bool bothFlags = i >= 0 && type != ParameterType::Float && graph_->parameters[i].type != ParameterType::Float;
    if (bothFlags) return i;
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

std::string_view Animator::currentState() const {
    return graph_ && current_.state >= 0 ? std::string_view(graph_->states[current_.state].name) : std::string_view();
}

void Animator::play(std::string_view state) {
    const int i = graph_ ? graph_->findState(state) : -1;
    if (i < 0) {
        if (graph_) world().log().warning("animator on {}: graph \"{}\" has no state \"{}\"", gameObject().name, graph, state);
        return;
    }
    current_ = {i, 0};
    fade_ = {};
}

float Animator::lengthOf(const AnimatorState& state) const {
    if (state.clips.size() == 1 || state.blendParameter < 0) return state.clips.front().clip->length;
    // Clips along a blend play in step; their lengths blend as the clips do.
    const float at = values_[state.blendParameter];
    const auto& points = state.clips;
    if (at <= points.front().at) return points.front().clip->length;
    if (at >= points.back().at) return points.back().clip->length;
    auto next = std::find_if(points.begin(), points.end(), [&](const BlendPoint& p) { return p.at > at; });
    auto prev = next - 1;
    const float t = (at - prev->at) / (next->at - prev->at);
    return prev->clip->length * (1 - t) + next->clip->length * t;
}

void Animator::step(Playing& playing, float seconds) const {
    const AnimatorState& state = graph_->states[playing.state];
    playing.time += seconds * state.speed / lengthOf(state);
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    if (t.exitTime && current_.time < *t.exitTime) return false;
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

bool Animator::tryTransitions() {
    for (const AnimatorTransition& t : graph_->transitions) {
        const bool fromHere = t.from == current_.state || (t.from < 0 && t.to != current_.state);
        if (fromHere && conditionsHold(t)) {
            startTransition(t);
            return true;
        }
    }
    return false;
}

void Animator::startTransition(const AnimatorTransition& t) {
    for (const TransitionCondition& c : t.conditions)
        if (graph_->parameters[c.parameter].type == ParameterType::Trigger) values_[c.parameter] = 0;
    if (t.blend <= 0) {
        fade_ = {};
    } else if (inTransition()) {
        // Interrupted mid-fade: fade from the pose last shown, held still, so nothing jumps.
        frozenPose_ = pose_;
        fade_ = {current_, true, 0, t.blend};
    } else {
        fade_ = {current_, false, 0, t.blend};
    }
    current_ = {t.to, 0};
}

void Animator::sampleState(const Playing& playing, Pose& out) {
    resetPose(out);
    const AnimatorState& state = graph_->states[playing.state];
    const auto& points = state.clips;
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
    prev->clip->sample(playing.time, prev->channels, out);
    resetPose(scratch_);
    next->clip->sample(playing.time, next->channels, scratch_);
    blendPoses(out, scratch_, (at - prev->at) / (next->at - prev->at));
}

void Animator::advance(float seconds) {
    if (!graph_) return;
    if (!bound_) bind();
    step(current_, seconds);
    if (inTransition()) {
        if (!fade_.frozen) step(fade_.from, seconds);
        fade_.elapsed += seconds;
        if (fade_.elapsed >= fade_.duration) fade_ = {};
    }
    tryTransitions();
    sampleState(current_, pose_);
    if (inTransition()) {
        if (fade_.frozen) fromPose_ = frozenPose_;
        else sampleState(fade_.from, fromPose_);
        blendPoses(fromPose_, pose_, fade_.elapsed / fade_.duration);
        std::swap(pose_, fromPose_);
    }
    writePose();
}

void Animator::writePose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Transform* part = bones_[i].part.get();
        if (!part) continue;
        part->setLocalPosition(bones_[i].restPosition + pose_[i].offset);
        part->setLocalRotation(bones_[i].restRotation * pose_[i].turn);
    }
}

}  // namespace quarn
