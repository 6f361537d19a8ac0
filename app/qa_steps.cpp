/*
 * Implements the steps a QA script is made of, each an object ticked once a frame with its own
 * frame count and elapsed time until it passes or fails. Acting steps inject touches, keys and
 * text through Input, then stay running for a few frames so the game can react before the next
 * step looks. Checking steps share one polling class that takes a function returning what was
 * found, or nothing when the expectation holds. The step classes are private to this unit, and the
 * factory functions at the end are the way to create them.
 */
#include "app/qa_steps.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

namespace quarn::app {

namespace {

// Input injected in one frame is applied at the start of the next; one more frame lets the
// handlers' effects run their updates before the next step looks.
constexpr int kSettleFrames = 2;

// The wording is more than a message: expectActiveStep compares these strings with the state it
// wants, so both places must change together.
std::string objectState(World& world, const std::string& path) {
    if (world.find(path)) return "active";
    return world.findAnywhere(path) ? "inactive" : "no such object";
}

// Names the type with the value, so a report tells int 1, float 1 and string "1" apart.
std::string describe(const PreferenceStore::Value& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return fmt::format("int {}", *i);
    if (auto* f = std::get_if<float>(&v)) return fmt::format("float {}", *f);
    return fmt::format("string \"{}\"", std::get<std::string>(v));
}

bool same(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        return std::abs(*f - g) <= 1e-6f * std::max(1.0f, std::abs(*f));
    }
    return a == b;
}

// Recurses up to the root and joins the names with slashes on the way back, giving the full path
// from the root object down.
std::string pathOf(const GameObject& o) {
    const Transform* parent = o.transform().parent();
    return parent ? pathOf(parent->gameObject()) + "/" + o.name : o.name;
}

// An expectation checked every frame until it holds or its time-out passes (0: checked once).
class Expectation : public QaStep {
public:
    // check: empty when the expectation holds, otherwise what was found.
    Expectation(std::string expected, double timeout, std::function<std::optional<std::string>(World&)> check)
        : expected_(std::move(expected)), timeout_(timeout), check_(std::move(check)) {}
    // The check runs before the clock is looked at, so an expectation that comes true on the last
    // frame still passes. With a time-out of 0 the first tick already fails the comparison with
    // elapsed, which makes it a single check. The small addition keeps rounding in summed frame
    // times from granting an extra frame.
    QaOutcome tick(QaContext& c, int, double elapsed) override {
        auto found = check_(c.world);
        if (!found) return QaOutcome::passed();
        if (elapsed + 1e-9 < timeout_) return QaOutcome::running();
        return QaOutcome::failed(expected_ + (timeout_ > 0 ? fmt::format(" within {} s", timeout_) : ""), *found);
    }

private:
    std::string expected_;
    double timeout_;
    std::function<std::optional<std::string>(World&)> check_;
};

// Looks up what a step needs; the message names what is missing.
template <class T>
T* need(World& world, const char* what, QaOutcome& failure) {
    // failure is written only when the service is missing, so callers return it only after a null
    // result.
    T* service = world.service<T>();
    if (!service) failure = QaOutcome::failed(fmt::format("the game to have {}", what), "none");
    return service;
}

// Turns a scripted point into screen coordinates; whenever it returns nothing, failure says why. A
// point without a path is a plain screen position, and its offset is added unscaled.
std::optional<glm::vec2> resolve(World& world, const QaPoint& point, QaOutcome& failure) {
    if (point.path.empty()) return point.position + point.offset;
    UiSystem* ui = need<UiSystem>(world, "a UI system", failure);
    if (!ui) return std::nullopt;
    GameObject* object = world.find(point.path);
    const auto rect = object ? ui->screenRect(*object) : std::nullopt;
    if (!rect) {
        failure = QaOutcome::failed(fmt::format("'{}' on a canvas, active", point.path),
                                    object ? "not on any canvas" : objectState(world, point.path));
        return std::nullopt;
    }
    // An offset from a control is in its canvas's reference pixels, so a script drags as far on a
    // phone's large screen as in a 1280 x 720 window.
    const Canvas* canvas = object->getComponentInParent<Canvas>();
    // With a canvas scale of 2, an offset of (100, 0) lands 200 screen pixels to the right of the
    // control's centre; without a canvas the offset is used as it is.
    const float scale = canvas ? canvas->scaleFor(glm::vec2(ui->screenSize())) : 1.0f;
    return rect->center() + point.offset * scale;
}

// Whether a touch at p reaches the object: its control when it belongs to one, else the object or
// something inside it; otherwise what is in the way.
std::optional<std::string> obstruction(UiSystem& ui, GameObject& object, glm::vec2 p) {
    GameObject* hit = ui.raycast(p);
    if (auto* control = object.getComponentInParent<Selectable>()) {
        // controlAt decides whether the press would work. If it gives another answer although the
        // ray still hits something belonging to this control, the control is not covered but
        // switched off, and the message says so.
        if (ui.controlAt(p) == control) return std::nullopt;
        if (hit && hit->getComponentInParent<Selectable>() == control)
            return fmt::format("'{}' is not interactable", pathOf(control->gameObject()));
    } else if (hit && (hit == &object || hit->transform().isChildOf(object.transform()))) {
        return std::nullopt;
    }
    return hit ? fmt::format("'{}' takes the touch", pathOf(*hit)) : std::string("nothing takes a touch there");
}

// Passes on the first tick at which the time is up, so a wait of 0 seconds takes no frame. The
// small addition matters because frame times summed up to a second can land just below it.
class Wait : public QaStep {
public:
    explicit Wait(double seconds) : seconds_(seconds) {}
    QaOutcome tick(QaContext&, int, double elapsed) override {
        return elapsed + 1e-9 >= seconds_ ? QaOutcome::passed() : QaOutcome::running();
    }

private:
    double seconds_;
};

// Presses and releases one finger at the centre of an object, after making sure that the touch
// would reach it. Until the press, downAt_ is empty and each tick looks again; afterwards
// everything is timed from that frame. Pressed at frame 0, the finger lifts at frame 1 and the
// step passes at frame 3.
class Click : public QaStep {
public:
    // A dialog still opening keeps its buttons from taking touches this long at most; the click waits.
    static constexpr double kOpeningWait = 1.0;

    Click(std::string path, int finger) : path_(std::move(path)), finger_(finger) {}
    QaOutcome tick(QaContext& c, int frame, double elapsed) override {
        QaOutcome failure;
        Input* input = need<Input>(c.world, "an input service", failure);
        if (!input) return failure;
        if (!downAt_) {
            UiSystem* ui = need<UiSystem>(c.world, "a UI system", failure);
            const auto at = ui ? resolve(c.world, {path_}, failure) : std::nullopt;
            if (!at) return failure;
            GameObject& object = *c.world.find(path_);
            if (auto blocked = obstruction(*ui, object, *at)) {
                // Only a control that is itself switched off is worth waiting for. An object
                // covered by something else while its control is interactable fails at once, and
                // after a second so does a control that stayed off.
                if (opening(object) && elapsed < kOpeningWait) return QaOutcome::running();
                return QaOutcome::failed(fmt::format("a touch at ({:.0f}, {:.0f}) to press '{}'", at->x, at->y, path_), *blocked);
            }
            // The point is kept so that the release lands where the press did, even if the control
            // moves or disappears in between.
            at_ = *at;
            downAt_ = frame;
            input->injectTouch(finger_, TouchPhase::Began, at_);
        } else if (frame == *downAt_ + 1) {
            input->injectTouch(finger_, TouchPhase::Ended, at_);
        }
        return frame >= *downAt_ + 1 + kSettleFrames ? QaOutcome::passed() : QaOutcome::running();
    }

private:
    // The object's control is switched off for now, as a dialog's are while it opens.
    static bool opening(GameObject& object) {
        const auto* control = object.getComponentInParent<Selectable>();
        return control && !control->isInteractable();
    }

    std::string path_;
    int finger_;
    glm::vec2 at_{0};
    std::optional<int> downAt_;
};

// Without a value in down_ the key is tapped: down at frame 0, up at frame 1, passed at frame 3.
// With a value only that one event is sent, and the step passes at frame 2, so a key pressed this
// way needs a later step to release it.
class Key : public QaStep {
public:
    Key(std::string key, std::optional<bool> down) : key_(std::move(key)), down_(down) {}
    QaOutcome tick(QaContext& c, int frame, double) override {
        QaOutcome failure;
        Input* input = need<Input>(c.world, "an input service", failure);
        if (!input) return failure;
        if (frame == 0) input->injectKey(key_, down_.value_or(true));
        if (frame == 1 && !down_) input->injectKey(key_, false);
        return frame >= (down_ ? 0 : 1) + kSettleFrames ? QaOutcome::passed() : QaOutcome::running();
    }

private:
    std::string key_;
    std::optional<bool> down_;
};

// Sends a single touch event, so a press has to be ended by a later step with the same finger. The
// phase is cast straight to TouchPhase and is not checked here, so the caller must pass the number
// of a real enumerator.
class Touch : public QaStep {
public:
    Touch(QaPoint at, int phase, int finger) : at_(std::move(at)), phase_(phase), finger_(finger) {}
    QaOutcome tick(QaContext& c, int frame, double) override {
        QaOutcome failure;
        Input* input = need<Input>(c.world, "an input service", failure);
        if (!input) return failure;
        // The target is looked up only now; on the settling frames it may already be gone, as
        // after a press that closed its panel.
        if (frame == 0) {
            const auto p = resolve(c.world, at_, failure);
            if (!p) return failure;
            input->injectTouch(finger_, TouchPhase(phase_), *p);
        }
        return frame >= kSettleFrames ? QaOutcome::passed() : QaOutcome::running();
    }

private:
    QaPoint at_;
    int phase_, finger_;
};

// Down at the start, a move every frame along the line for the given time, up at the end.
class Drag : public QaStep {
public:
    Drag(QaPoint from, QaPoint to, double seconds, int finger) : from_(std::move(from)), to_(std::move(to)), seconds_(seconds), finger_(finger) {}
    QaOutcome tick(QaContext& c, int frame, double elapsed) override {
        QaOutcome failure;
        Input* input = need<Input>(c.world, "an input service", failure);
        if (!input) return failure;
        if (frame == 0) {
            // Both ends are resolved before anything is injected, so a missing target fails the
            // step without leaving a finger down.
            const auto a = resolve(c.world, from_, failure);
            const auto b = a ? resolve(c.world, to_, failure) : std::nullopt;
            if (!b) return failure;
            a_ = *a, b_ = *b;
            input->injectTouch(finger_, TouchPhase::Began, a_);
            return QaOutcome::running();
        }
        if (releasedAt_ < 0) {
            // The position follows elapsed time rather than the frame count: 0.25 s into a drag of
            // 0.5 s, t is 0.5 and the finger is halfway. A drag of 0 seconds avoids the division
            // and jumps to the end in one move.
            const float t = seconds_ > 0 ? float(std::min(1.0, elapsed / seconds_)) : 1.0f;
            input->injectTouch(finger_, TouchPhase::Moved, a_ + (b_ - a_) * t);
            // The release waits for the next frame, so the final move to the end point is sent a
            // frame before the finger lifts there.
            if (t >= 1) releasedAt_ = frame + 1;
            return QaOutcome::running();
        }
        if (frame == releasedAt_) input->injectTouch(finger_, TouchPhase::Ended, b_);
        return frame >= releasedAt_ + kSettleFrames ? QaOutcome::passed() : QaOutcome::running();
    }

private:
    QaPoint from_, to_;
    double seconds_;
    int finger_;
    glm::vec2 a_{0}, b_{0};
    int releasedAt_ = -1;
};

// Text as the keyboard would type it, through Input; Return afterwards when asked.
class Type : public QaStep {
public:
    Type(std::string text, bool submit) : text_(std::move(text)), submit_(submit) {}
    QaOutcome tick(QaContext& c, int frame, double) override {
        QaOutcome failure;
        Input* input = need<Input>(c.world, "an input service", failure);
        // The UI system is asked for only when there is an input service, so failure keeps the
        // first missing one and the single null test covers both.
        UiSystem* ui = input ? need<UiSystem>(c.world, "a UI system", failure) : nullptr;
        if (!ui) return failure;
        if (frame == 0) {
            // Focus is required only before the text is sent, since submitting may well take it
            // away.
            if (!ui->focusedField()) return QaOutcome::failed("an input field with the focus", "none has it");
            input->injectText(text_);
        }
        if (submit_ && frame == 1) input->injectKey("Return", true);
        if (submit_ && frame == 2) input->injectKey("Return", false);
        // With Return the key goes down at frame 1 and up at frame 2, so the step passes at frame
        // 4; without it, at frame 2.
        return frame >= (submit_ ? 2 : 0) + kSettleFrames ? QaOutcome::passed() : QaOutcome::running();
    }

private:
    std::string text_;
    bool submit_;
};

class SetPreference : public QaStep {
public:
    SetPreference(std::string key, PreferenceStore::Value value) : key_(std::move(key)), value_(std::move(value)) {}
    QaOutcome tick(QaContext& c, int, double) override {
        QaOutcome failure;
        PreferenceStore* store = need<PreferenceStore>(c.world, "a preference store", failure);
        if (!store) return failure;
        // The alternative held by the value picks the setter, so an int in the script is stored as
        // an int and never turned into a float.
        if (auto* i = std::get_if<std::int32_t>(&value_)) store->setInt(key_, *i);
        else if (auto* f = std::get_if<float>(&value_)) store->setFloat(key_, *f);
        else store->setString(key_, std::get<std::string>(value_));
        return QaOutcome::passed();
    }

private:
    std::string key_;
    PreferenceStore::Value value_;
};

class Screenshot : public QaStep {
public:
    explicit Screenshot(std::string path) : path_(std::move(path)) {}
    QaOutcome tick(QaContext& c, int, double) override {
        // Counts as a pass, so the same script can run headless, where no screenshot function is
        // set; the note puts the skip in the report.
        if (!c.screenshot) return QaOutcome::passed("skipped: nothing is rendered in this run");
        return c.screenshot(path_) ? QaOutcome::passed("wrote " + path_) : QaOutcome::failed("a screenshot in " + path_, "it could not be written");
    }

private:
    std::string path_;
};

std::string describe(const QaScene& scene) {
    return scene.name.empty() ? fmt::format("scene {}", scene.index) : fmt::format("scene '{}'", scene.name);
}

// A name, when given, takes precedence and the index is ignored; describe and LoadScene choose the
// same way, so the message names the scene that was really compared.
bool isActive(const SceneManager& scenes, const QaScene& scene) {
    return scene.name.empty() ? scenes.activeSceneIndex() == scene.index : scenes.activeSceneName() == scene.name;
}

// Starts loading a scene the way the game does, and waits until it has replaced the active one.
class LoadScene : public QaStep {
public:
    LoadScene(QaScene scene, double timeout) : scene_(std::move(scene)), timeout_(timeout) {}
    QaOutcome tick(QaContext& c, int frame, double elapsed) override {
        QaOutcome failure;
        SceneManager* scenes = need<SceneManager>(c.world, "a scene manager", failure);
        if (!scenes) return failure;
        // The load is started on the first tick only and kept in load_, and later ticks just poll
        // it.
        if (frame == 0) load_ = scene_.name.empty() ? scenes->loadSceneAsync(scene_.index) : scenes->loadSceneAsync(scene_.name);
        // Tested before isDone, so a failed load is never taken for a finished one; the null test
        // also covers a load that could not be started.
        if (!load_ || load_->failed())
            return QaOutcome::failed(describe(scene_) + " loaded", "the load failed (the log says why)");
        // Comes before the time-out, so a load that finishes on the last frame still passes.
        if (load_->isDone()) return QaOutcome::passed();
        if (elapsed + 1e-9 >= timeout_)
            return QaOutcome::failed(fmt::format("{} loaded within {} s", describe(scene_), timeout_),
                                     fmt::format("progress {:.2f}", load_->progress()));
        return QaOutcome::running();
    }

private:
    QaScene scene_;
    double timeout_;
    std::shared_ptr<SceneLoad> load_;
};

// The return value is the problem, empty on success, and the text goes to out. The comma
// expressions assign out and then return the empty optional.
std::optional<std::string> textOf(World& world, const std::string& path, std::string& out) {
    GameObject* object = world.find(path);
    if (!object) return objectState(world, path);
    if (auto* text = object->getComponent<Text>()) return out = text->text, std::nullopt;
    // Asked before the children, so an input field gives its own text rather than that of a Text
    // below it; the child search then serves objects such as a button with a label.
    if (auto* field = object->getComponent<InputField>()) return out = field->text, std::nullopt;
    if (auto* text = object->getComponentInChildren<Text>()) return out = text->text, std::nullopt;
    return std::string("no text on it");
}

}  // namespace

std::unique_ptr<QaStep> waitStep(double seconds) { return std::make_unique<Wait>(seconds); }

std::unique_ptr<QaStep> expectActiveStep(std::string path, QaObjectState state, double timeout) {
    // Both are string literals, so the lambda can keep the bare pointer after this function has
    // returned.
    const char* wanted = state == QaObjectState::Active ? "active" : "inactive";
    return std::make_unique<Expectation>(fmt::format("'{}' {}", path, wanted), timeout,
                                         [path, wanted](World& w) -> std::optional<std::string> {
                                             const std::string now = objectState(w, path);
                                             // a missing object counts as inactive
                                             if (now == wanted || (now == "no such object" && wanted == std::string("inactive")))
                                                 return std::nullopt;
                                             return now;
                                         });
}

std::unique_ptr<QaStep> clickStep(std::string path, int finger) { return std::make_unique<Click>(std::move(path), finger); }
std::unique_ptr<QaStep> keyStep(std::string key, std::optional<bool> down) { return std::make_unique<Key>(std::move(key), down); }
std::unique_ptr<QaStep> touchStep(QaPoint at, int phase, int finger) { return std::make_unique<Touch>(std::move(at), phase, finger); }
std::unique_ptr<QaStep> dragStep(QaPoint from, QaPoint to, double seconds, int finger) {
    return std::make_unique<Drag>(std::move(from), std::move(to), seconds, finger);
}
std::unique_ptr<QaStep> typeStep(std::string text, bool submit) { return std::make_unique<Type>(std::move(text), submit); }
std::unique_ptr<QaStep> setPreferenceStep(std::string key, PreferenceStore::Value value) {
    return std::make_unique<SetPreference>(std::move(key), std::move(value));
}

std::unique_ptr<QaStep> expectPreferenceStep(std::string key, PreferenceStore::Value value, double timeout) {
    const std::string expected = fmt::format("preference '{}' = {}", key, describe(value));
    // The key and the value are captured by copy because the check runs on later frames, long
    // after the factory's parameters are gone.
    return std::make_unique<Expectation>(expected, timeout, [key, value](World& w) -> std::optional<std::string> {
        const PreferenceStore* store = w.service<PreferenceStore>();
        if (!store) return std::string("no preference store");
        for (const auto& entry : store->entries())
            if (entry.key == key) return same(entry.value, value) ? std::nullopt : std::optional(describe(entry.value));
        return std::string("no such key");
    });
}

std::unique_ptr<QaStep> expectTextStep(std::string path, std::string text, QaMatch match, double timeout) {
    const std::string expected = fmt::format("the text of '{}' {} \"{}\"", path, match == QaMatch::Equals ? "to be" : "to contain", text);
    return std::make_unique<Expectation>(expected, timeout, [path, text, match](World& w) -> std::optional<std::string> {
        std::string actual;
        // A missing object or text is an ordinary finding, not an immediate failure, so the
        // expectation keeps polling and still passes if the object appears within the time-out.
        if (auto problem = textOf(w, path, actual)) return problem;
        const bool ok = match == QaMatch::Equals ? actual == text : actual.find(text) != std::string::npos;
        return ok ? std::nullopt : std::optional(fmt::format("\"{}\"", actual));
    });
}

std::unique_ptr<QaStep> expectLogStep(std::string fragment, double timeout) {
    const std::string expected = fmt::format("a log line containing \"{}\"", fragment);
    return std::make_unique<Expectation>(expected, timeout, [fragment](World& w) -> std::optional<std::string> {
        if (w.log().contains(fragment)) return std::nullopt;
        const auto& lines = w.log().lines();
        // An empty log is handled apart because back() needs at least one line.
        return lines.empty() ? std::string("an empty log") : fmt::format("none; the last line is \"{}\"", lines.back());
    });
}

std::unique_ptr<QaStep> screenshotStep(std::string path) { return std::make_unique<Screenshot>(std::move(path)); }

std::unique_ptr<QaStep> loadSceneStep(QaScene scene, double timeout) { return std::make_unique<LoadScene>(std::move(scene), timeout); }

std::unique_ptr<QaStep> expectSceneStep(QaScene scene, double timeout) {
    return std::make_unique<Expectation>(describe(scene) + " active", timeout, [scene](World& w) -> std::optional<std::string> {
        const SceneManager* scenes = w.service<SceneManager>();
        if (!scenes) return std::string("no scene manager");
        // While another scene is active, the index and name of that scene are reported, which
        // shows at a glance where the game got stuck.
        if (isActive(*scenes, scene)) return std::nullopt;
        return fmt::format("scene {} ('{}')", scenes->activeSceneIndex(), scenes->activeSceneName());
    });
}

}  // namespace quarn::app
