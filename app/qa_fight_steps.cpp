// QA steps that look at and change the fight itself: registered fields of components, positions,
// the player's aim, registered methods, the time scale, and the quick start into a fight.
#include "app/qa_steps.h"
#include "app/quick_start.h"

#include "engine/core/world.h"
#include "engine/scene/field_access.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "game/menus/loading_screen.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/player/smooth_look.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace quarn::app {

namespace {

// The first component of that registered type (or one derived from it) on the object, active or not.
Component* componentAt(World& world, const QaComponent& at, std::string& problem) {
    // Both this lookup and the component loop ignore whether things are active, so a step can
    // reach into a closed menu or a disabled object.
    GameObject* object = world.findAnywhere(at.path);
    // The comma expression fills problem and then yields the null result, so every failing exit
    // leaves its reason with the caller. On success problem is left untouched.
    if (!object) return problem = "no such object", nullptr;
    const ComponentDescriptor* wanted = Reflection::global().find(at.component);
    if (!wanted) return problem = fmt::format("no component type '{}'", at.component), nullptr;
    for (Component* c : object->getComponents<Component>()) {
        const ComponentDescriptor* type = Reflection::global().find(*c);
        // isA() accepts derived types, so a script may name a base type. When several components
        // match, the first in the object's order is taken and the rest cannot be reached by name.
        if (type && type->isA(wanted)) return c;
    }
    return problem = fmt::format("'{}' has no {}", at.path, at.component), nullptr;
}

std::string describe(const QaComponent& at, const std::string& field) {
    return fmt::format("{} of {} on '{}'", field, at.component, at.path);
}

// Whether a field's value (as JSON) passes the comparison; numbers compare as numbers.
bool holds(const nlohmann::json& value, const QaComparison& test) {
    // The expected side travels as JSON text, so a string arrives with its quotes ("\"Idle\"") and
    // parse() throws on bare words. comparison() in the script reader produces it with dump().
    const auto expected = nlohmann::json::parse(test.value);
    if (test.kind == QaCompare::Equals) {
        // The tolerance is relative above 1 and absolute below it: an expected 200 allows 0.02
        // either way, an expected 0.5 allows 0.0001. It absorbs the rounding of float fields, and
        // it lets 3 match 3.0.
        if (value.is_number() && expected.is_number())
            return std::abs(value.get<double>() - expected.get<double>()) <= 1e-4 * std::max(1.0, std::abs(expected.get<double>()));
        // Everything else must match exactly, including its type. Numbers nested in an array or
        // object get no tolerance.
        return value == expected;
    }
    // A value that is not a number fails an ordering test here; get<double>() below would throw on
    // it.
    if (!value.is_number() || !expected.is_number()) return false;
    const double v = value.get<double>(), limit = expected.get<double>();
    switch (test.kind) {
        case QaCompare::Below: return v < limit;
        case QaCompare::Above: return v > limit;
        case QaCompare::Near: return std::abs(v - limit) <= test.within;
        // Equals has already returned above; the case is listed so that the switch names every
        // kind.
        case QaCompare::Equals: break;
    }
    return false;
}

std::string wanted(const QaComparison& test) {
    switch (test.kind) {
        case QaCompare::Equals: return fmt::format("equal to {}", test.value);
        case QaCompare::Below: return fmt::format("below {}", test.value);
        case QaCompare::Above: return fmt::format("above {}", test.value);
        case QaCompare::Near: return fmt::format("within {} of {}", test.within, test.value);
    }
    return {};
}

// Reads the field again on each tick until the comparison holds or the time-out passes. A missing
// object or component counts as "not yet", so the step can wait for something to spawn, while a
// field the component does not have fails at once.
class ExpectField : public QaStep {
public:
    ExpectField(QaComponent at, std::string field, QaComparison test, double timeout)
        : at_(std::move(at)), field_(std::move(field)), test_(std::move(test)), timeout_(timeout) {}
    QaOutcome tick(QaContext& c, int, double elapsed) override {
        // Serves two purposes: componentAt() writes its reason here, and otherwise it takes the
        // last value read. The time-out report then shows whichever applied on the final tick.
        std::string found;
        if (Component* component = componentAt(c.world, at_, found)) {
            const auto text = readFieldText(*component, field_);
            if (!text) return QaOutcome::failed(describe(at_, field_), fmt::format("{} has no field '{}'", at_.component, field_));
            if (holds(nlohmann::json::parse(*text), test_)) return QaOutcome::passed();
            found = *text;
        }
        // The small margin keeps rounding in the summed frame times from buying one more frame:
        // 0.4999999999 s counts as 0.5 s. With a time-out of 0 the first tick decides.
        if (elapsed + 1e-9 < timeout_) return QaOutcome::running();
        return QaOutcome::failed(fmt::format("{} {}{}", describe(at_, field_), wanted(test_),
                                             timeout_ > 0 ? fmt::format(" within {} s", timeout_) : ""),
                                 found);
    }

private:
    QaComponent at_;
    std::string field_;
    QaComparison test_;
    double timeout_;
};

// Passes once the object no longer carries a component of that type (or is gone itself): something
// was removed, like an objective's map marker.
class ExpectNoComponent : public QaStep {
public:
    ExpectNoComponent(QaComponent at, double timeout) : at_(std::move(at)), timeout_(timeout) {}
    QaOutcome tick(QaContext& c, int, double elapsed) override {
        // The type name is checked before the object. componentAt() also returns null for an
        // unknown type, so without this a misspelt name would pass as "no such component".
        if (!Reflection::global().find(at_.component))
            return QaOutcome::failed(fmt::format("no {} on '{}'", at_.component, at_.path),
                                     fmt::format("no component type '{}'", at_.component));
        std::string problem;
        // With the type known, null can only mean that the object is gone or carries no such
        // component. Both are what the step wants, so the reason in problem is dropped.
        if (!componentAt(c.world, at_, problem)) return QaOutcome::passed();
        if (elapsed + 1e-9 < timeout_) return QaOutcome::running();
        return QaOutcome::failed(fmt::format("no {} on '{}'{}", at_.component, at_.path,
                                             timeout_ > 0 ? fmt::format(" within {} s", timeout_) : ""),
                                 fmt::format("'{}' still has one", at_.path));
    }

private:
    QaComponent at_;
    double timeout_;
};

// Writes once and never waits: the object and component must exist by the time the step starts. An
// expectField or waitActive step before it can provide the wait.
class SetField : public QaStep {
public:
    SetField(QaComponent at, std::string field, std::string json)
        : at_(std::move(at)), field_(std::move(field)), json_(std::move(json)) {}
    QaOutcome tick(QaContext& c, int, double) override {
        std::string problem;
        Component* component = componentAt(c.world, at_, problem);
        // When the component is missing the write is skipped and problem keeps componentAt()'s
        // reason; otherwise a refused write puts its own reason there.
        if (component && writeFieldText(*component, field_, json_, &problem)) return QaOutcome::passed();
        return QaOutcome::failed(fmt::format("{} set to {}", describe(at_, field_), json_), problem);
    }

private:
    QaComponent at_;
    std::string field_, json_;
};

// Calls the method on frame 0 only, then holds the script for a few frames so that the next step
// sees the result.
class CallMethod : public QaStep {
public:
    CallMethod(QaComponent at, std::string method, MethodArg arg)
        : at_(std::move(at)), method_(std::move(method)), arg_(std::move(arg)) {}
    QaOutcome tick(QaContext& c, int frame, double) override {
        // Frames 1 and 2 keep running and frame 3 passes. Returning here before any lookup keeps
        // the call from repeating, and lets the method destroy its own object without failing the
        // step.
        if (frame > 0) return frame > 2 ? QaOutcome::passed() : QaOutcome::running();  // its effects settle
        std::string problem;
        Component* component = componentAt(c.world, at_, problem);
        // Uses the descriptor of the component actually found, not of the type the script named,
        // so the method is searched for on the derived type.
        const ComponentDescriptor* type = component ? Reflection::global().find(*component) : nullptr;
        const MethodDescriptor* method = type ? type->findMethod(method_) : nullptr;
        if (!method) {
            // Without a component, problem already says why from componentAt() and must not be
            // overwritten.
            if (component) problem = fmt::format("{} has no method '{}'", at_.component, method_);
            return QaOutcome::failed(fmt::format("{} called on {} of '{}'", method_, at_.component, at_.path), problem);
        }
        method->call(*component, arg_);
        return QaOutcome::running();
    }

private:
    QaComponent at_;
    std::string method_;
    MethodArg arg_;
};

// An empty path selects the literal position. A named object is looked up on each call, so a
// moving target is measured where it is now.
std::optional<glm::vec3> pointOf(World& world, const QaPlace& place, std::string& problem) {
    if (place.path.empty()) return place.position;
    GameObject* object = world.findAnywhere(place.path);
    if (!object) return problem = fmt::format("no object '{}'", place.path), std::nullopt;
    return object->transform().position();
}

std::string describe(const QaPlace& place) {
    if (!place.path.empty()) return fmt::format("'{}'", place.path);
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", place.position.x, place.position.y, place.position.z);
}

// Measures the straight-line distance, height included, on every tick, either to a fixed point or
// to another object.
class ExpectPosition : public QaStep {
public:
    ExpectPosition(std::string path, QaPlace place, bool near, float distance, double timeout)
        : path_(std::move(path)), place_(std::move(place)), near_(near), distance_(distance), timeout_(timeout) {}
    QaOutcome tick(QaContext& c, int, double elapsed) override {
        std::string found;
        GameObject* object = c.world.findAnywhere(path_);
        // The second object's absence is reported by pointOf() through found, the first one's by
        // the line below. Either way there is no point to measure, so a missing object does not
        // satisfy "further than" and the step waits for it instead.
        const auto point = object ? pointOf(c.world, place_, found) : std::nullopt;
        if (!object) found = "no such object";
        if (point) {
            const glm::vec3 at = object->transform().position();
            const float d = glm::distance(at, *point);
            // The two tests are exact opposites: at 0.5 m with a limit of 0.5 "near" passes and
            // "further than" does not.
            if (near_ ? d <= distance_ : d > distance_) return QaOutcome::passed();
            found = fmt::format("at ({:.2f}, {:.2f}, {:.2f}), {:.2f} m away", at.x, at.y, at.z, d);
        }
        if (elapsed + 1e-9 < timeout_) return QaOutcome::running();
        return QaOutcome::failed(fmt::format("'{}' {} {} m of {}", path_, near_ ? "within" : "further than", distance_,
                                             describe(place_)),
                                 found);
    }

private:
    std::string path_;
    QaPlace place_;
    bool near_;
    float distance_;
    double timeout_;
};

// Turns the player's view onto an object at once, as a scripted turn does, then lets the view settle.
class LookAt : public QaStep {
public:
    LookAt(std::string path, float height) : path_(std::move(path)), height_(height) {}
    QaOutcome tick(QaContext& c, int frame, double) override {
        // The turn happens on frame 0 alone. Frames 1 to 6 wait and frame 7 passes, without
        // correcting the aim if the target moves meanwhile.
        if (frame > 0) return frame > 6 ? QaOutcome::passed() : QaOutcome::running();
        auto* look = c.world.findObjectOfType<shooter::SmoothLook>();
        // Unlike the field steps this uses find(), which returns active objects only, so a hidden
        // target is refused.
        GameObject* target = c.world.find(path_);
        if (!look || !target)
            return QaOutcome::failed(fmt::format("the player to look at '{}'", path_),
                                     look ? "no such object, active" : "no player's look in the scene");
        const glm::vec3 point = target->transform().position() + glm::vec3(0, height_, 0);
        // The aim must start from the eye, or the pitch would be off at close range. The look
        // component's own position stands in when no movement component sits on the same object.
        const auto* legs = look->gameObject().getComponent<shooter::FPSMovement>();
        const glm::vec3 eye = legs ? legs->eyePosition() : look->transform().position();
        const glm::vec3 to = point - eye;
        look->faceTowards(point);
        // Pitch is the angle between the line of sight and the horizontal, positive for a point
        // above the eye. With to = (3, 5, 4) the horizontal distance is 5, so the result is 45
        // degrees.
        look->setPitch(glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z))));
        return QaOutcome::running();
    }

private:
    std::string path_;
    float height_;
};

// Straight into a fight, as --play starts one; passes once the gameplay scene is the active one.
class Play : public QaStep {
public:
    Play(PlayRequest request, double timeout) : request_(request), timeout_(timeout) {}
    QaOutcome tick(QaContext& c, int frame, double elapsed) override {
        SceneManager* scenes = c.world.service<SceneManager>();
        if (!scenes) return QaOutcome::failed("the game to have a scene manager", "none");
        // The choice is stored before the load is requested, so it is already in place when the
        // new scene comes up. Later ticks only watch the handle.
        if (frame == 0) {
            storeFightChoice(request_);
            load_ = scenes->loadSceneAsync(game::kGameplayScene);
        }
        // A null handle, meaning no load was started, and a load that broke off later are reported
        // alike. The null test must come first, as the lines below use the handle.
        if (!load_ || load_->failed()) return QaOutcome::failed("the gameplay scene loaded", "the load failed (the log says why)");
        // Checked before the time-out, so a load that finishes on the very last tick still passes.
        if (load_->isDone()) return QaOutcome::passed();
        if (elapsed + 1e-9 >= timeout_) return QaOutcome::failed(fmt::format("the gameplay scene loaded within {} s", timeout_),
                                                                 fmt::format("progress {:.2f}", load_->progress()));
        return QaOutcome::running();
    }

private:
    PlayRequest request_;
    double timeout_;
    std::shared_ptr<SceneLoad> load_;
};

class ExpectTimeScale : public QaStep {
public:
    ExpectTimeScale(float scale, double timeout) : scale_(scale), timeout_(timeout) {}
    QaOutcome tick(QaContext& c, int, double elapsed) override {
        const float now = c.world.time().timeScale;
        // An absolute tolerance of a millionth, which works for a paused game too, where a
        // relative one would shrink to nothing at 0.
        if (std::abs(now - scale_) <= 1e-6f) return QaOutcome::passed();
        if (elapsed + 1e-9 < timeout_) return QaOutcome::running();
        return QaOutcome::failed(fmt::format("the time scale to be {}{}", scale_,
                                             timeout_ > 0 ? fmt::format(" within {} s", timeout_) : ""),
                                 fmt::format("{}", now));
    }

private:
    float scale_;
    double timeout_;
};

}  // namespace

// The step classes sit in an unnamed namespace, so this function and those below are the way in
// for other files. Each hands ownership of the new step to the caller.
std::unique_ptr<QaStep> expectTimeScaleStep(float scale, double timeout) {
    return std::make_unique<ExpectTimeScale>(scale, timeout);
}
std::unique_ptr<QaStep> expectFieldStep(QaComponent at, std::string field, QaComparison test, double timeout) {
    return std::make_unique<ExpectField>(std::move(at), std::move(field), std::move(test), timeout);
}
std::unique_ptr<QaStep> expectNoComponentStep(QaComponent at, double timeout) {
    return std::make_unique<ExpectNoComponent>(std::move(at), timeout);
}
// json must be JSON text, so a string value needs its own quotes inside it.
std::unique_ptr<QaStep> setFieldStep(QaComponent at, std::string field, std::string json) {
    return std::make_unique<SetField>(std::move(at), std::move(field), std::move(json));
}
std::unique_ptr<QaStep> callStep(QaComponent at, std::string method, MethodArg arg) {
    return std::make_unique<CallMethod>(std::move(at), std::move(method), std::move(arg));
}
// near picks the test: true passes within distance of place, false passes beyond it.
std::unique_ptr<QaStep> expectPositionStep(std::string path, QaPlace place, bool near, float distance, double timeout) {
    return std::make_unique<ExpectPosition>(std::move(path), std::move(place), near, distance, timeout);
}
std::unique_ptr<QaStep> lookAtStep(std::string path, float height) {
    return std::make_unique<LookAt>(std::move(path), height);
}
std::unique_ptr<QaStep> playStep(PlayRequest request, double timeout) { return std::make_unique<Play>(request, timeout); }

}  // namespace quarn::app
