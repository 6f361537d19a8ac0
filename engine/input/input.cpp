/*
 * Turns device events into per-frame state that game code asks for by key, button or axis name.
 * The inject calls for keys, pointer, pads and touches append to one queue. Once per frame
 * beginFrame clears the previous frame's edges, applies as much of the queue as that frame may
 * take, and then derives named buttons and smoothed axes from the bindings. The getters answer
 * from that state, so a queued event is not seen before the next beginFrame. Virtual axes, the
 * debug switch and the screen size skip the queue and count at once.
 */
#include "engine/input/input.h"

#include "engine/input/input_bindings.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace quarn {

using input_detail::normalized;

namespace {

// A key, mouse button, gamepad button or virtual button, as seen in the current frame.
struct Digital {
    bool held = false;
    bool down = false;  // went down this frame
    bool up = false;    // went up this frame
};

using ButtonState = Digital;

// One queued change. Besides kind, MouseMove uses position and delta, Scroll and GamepadAxis use
// value, and Touch uses finger, phase and position.
struct DeviceEvent {
    enum class Kind { Digital, MouseMove, Scroll, GamepadAxis, Touch };
    explicit DeviceEvent(Kind k, std::string c = {}, bool d = false) : kind(k), control(std::move(c)), down(d) {}
    Kind kind;
    std::string control;  // Digital: "key:a", "mouse:0", "pad:a", "virtual:Fire"; GamepadAxis: its name
    bool down = false;
    glm::vec2 position{0};
    glm::vec2 delta{0};
    float value = 0;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
};

// Bindings, queries and injected events all pass through here, so their spellings meet in one key
// of the digital map: "mouse 0" becomes "mouse:0" and "esc" becomes "key:escape".
std::string keyControl(std::string_view key) {
    std::string name = normalized(key);
    if (name.rfind("mouse ", 0) == 0) return "mouse:" + name.substr(6);
    if (name == "enter") name = "return";
    if (name == "esc") name = "escape";
    return "key:" + name;
}

// Lands on the target instead of passing it: from 0.9 towards 1 with a step of 0.3 gives 1, not
// 1.2.
float moveTowards(float from, float to, float step) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

// The strongest of the sources wins, so a stick at rest does not cancel a held key.
float strongest(std::initializer_list<float> values) {
    // The sign is kept and a tie goes to the earlier value: {0.2, -0.7} gives -0.7, {1, -1} gives
    // 1.
    float best = 0;
    for (float v : values)
        if (std::abs(v) > std::abs(best)) best = v;
    return best;
}

}  // namespace

struct Input::Impl {
    World& world;
    input_detail::Bindings bindings;
    // Positions in bindings.axes, valid only until the bindings are replaced; index() rebuilds
    // them.
    std::unordered_map<std::string, std::size_t> axisIndex;
    // Combined state of each bound button, derived from digital by updateButtons.
    std::unordered_map<std::string, ButtonState> buttons;
    std::unordered_map<std::string, float> smoothed;  // key part of each axis, after sensitivity and gravity
    // State of each single control, keyed by its prefixed name; an entry appears with the
    // control's first event.
    std::unordered_map<std::string, Digital> digital;
    std::unordered_map<std::string, float> gamepadAxes;
    std::unordered_map<std::string, float> virtualAxes;
    std::vector<DeviceEvent> queue;
    std::vector<Touch> touches;
    glm::vec2 mousePosition{0};
    glm::vec2 mouseDelta{0};
    float wheel = 0;
    glm::ivec2 screen{1280, 720};
    std::string pendingText, typedText;
    // Mutable because the const getters record here which unknown names they have already
    // reported.
    mutable std::unordered_set<std::string> warned;
    std::unordered_set<std::string> debugButtons;
    bool debugOn = false;

    explicit Impl(World& w) : world(w) {}

    bool held(const std::string& control) const {
        auto it = digital.find(control);
        return it != digital.end() && it->second.held;
    }
    const Digital* find(const std::string& control) const {
        auto it = digital.find(control);
        return it == digital.end() ? nullptr : &it->second;
    }
    // A named axis: the strongest of its keys (smoothed or raw), its device axes and its virtual
    // value; an unknown name reads its virtual value, or 0 with one warning.
    float axisValue(std::string_view name, bool smoothedKeys) const {
        const std::string key(name);
        auto virtualValue = virtualAxes.find(key);
        const float touch = virtualValue == virtualAxes.end() ? 0.0f : virtualValue->second;
        auto it = axisIndex.find(key);
        if (it == axisIndex.end()) {
            if (virtualValue == virtualAxes.end()) warnOnce("axis", name);
            return touch;
        }
        const auto& a = bindings.axes[it->second];
        const float keys = smoothedKeys ? smoothedValue(key) : keyValue(a);
        const float v = strongest({keys, deviceValue(a), touch});
        // Inverting comes last, so it flips the keys, the device and the virtual value alike.
        return a.invert ? -v : v;
    }
    float smoothedValue(const std::string& axis) const {
        auto it = smoothed.find(axis);
        return it == smoothed.end() ? 0.0f : it->second;
    }
    // One flag of a named button, or of the virtual button of that name.
    bool buttonFlag(std::string_view name, bool Digital::*flag) const {
        auto it = buttons.find(std::string(name));
        // A debug button reads false while debugging is off, yet updateButtons goes on tracking
        // it. Switched on in the middle of a press, it shows as held without a fresh down.
        if (it != buttons.end()) return (debugOn || !debugButtons.contains(it->first)) && it->second.*flag;
        if (const Digital* d = find("virtual:" + std::string(name))) return d->*flag;
        warnOnce("button", name);
        return false;
    }
    void warnOnce(std::string_view kind, std::string_view name) const {
        std::string key = std::string(kind) + ":" + std::string(name);
        if (warned.insert(key).second) world.log().warning("unknown input {} '{}'", kind, name);
    }

    // Must run after each change of bindings. Emptying buttons forgets what was held, so a button
    // whose key stays pressed across a reload reports down again on the next frame. Of two axes
    // with the same name, the later one is found.
    void index() {
        axisIndex.clear();
        buttons.clear();
        debugButtons.clear();
        for (const auto& b : bindings.buttons) {
            buttons[b.name] = {};
            if (b.debug) debugButtons.insert(b.name);
        }
        for (std::size_t i = 0; i < bindings.axes.size(); ++i) axisIndex[bindings.axes[i].name] = i;
    }

    void beginFrame();
    bool apply(const DeviceEvent& e, std::set<std::string>& changed);
    void applyTouch(const DeviceEvent& e);
    void updateButtons();
    void updateAxes(float dt);
    float keyValue(const input_detail::AxisBinding& a) const;
    float deviceValue(const input_detail::AxisBinding& a) const;
};

void Input::Impl::beginFrame() {
    typedText = std::move(pendingText);
    // A moved-from string has unspecified contents, so it is cleared before new text is added.
    pendingText.clear();
    // Touches that ended stayed listed for the whole last frame so that callers could see the end;
    // only now do they go. This comes before the queue is applied, or this frame's ends would
    // vanish unseen.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches) {
        // Stationary is the starting guess for each frame; a move applied below raises it to
        // Moved.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // Only the edges are reset; held lasts until an opposite event arrives.
    for (auto& [name, d] : digital) d.down = d.up = false;
    mouseDelta = {0, 0};
    wheel = 0;

    // A control changes at most once per frame: a second change waits for the next frame, and so
    // does everything after it, so a press and release between two frames are both seen.
    std::set<std::string> changed;
    std::size_t applied = 0;
    while (applied < queue.size() && apply(queue[applied], changed)) ++applied;
    // What was not applied stays in order for later frames: down, up, down of one key queued
    // together takes three frames.
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(applied));

    // Both steps read the digital states, so they come after the queue has been applied.
    updateButtons();
    updateAxes(world.time().unscaledDeltaTime);
}

// Returns false when the event has to wait for the next frame, at which the caller stops taking
// events.
bool Input::Impl::apply(const DeviceEvent& e, std::set<std::string>& changed) {
    switch (e.kind) {
        case DeviceEvent::Kind::Digital: {
            Digital& d = digital[e.control];
            // A repeated report of the same state is used up without raising an edge, and does not
            // count as the control's one change.
            if (d.held == e.down) return true;
            if (!changed.insert(e.control).second) return false;
            d.held = e.down;
            (e.down ? d.down : d.up) = true;
            return true;
        }
        case DeviceEvent::Kind::MouseMove:
            // Deltas add up while the position is simply the last one: moves of (10, 0) and (5, 2)
            // in one frame give (15, 2).
            mouseDelta += e.delta;
            mousePosition = e.position;
            return true;
        case DeviceEvent::Kind::Scroll:
            wheel += e.value;
            return true;
        case DeviceEvent::Kind::GamepadAxis:
            gamepadAxes[e.control] = e.value;
            return true;
        case DeviceEvent::Kind::Touch: {
            // Only beginnings and ends count as a finger's change, so any number of moves fit in a
            // frame, but a quick tap spreads its Began and Ended over two. The prefix keeps
            // fingers apart from control names in the shared set.
            const std::string finger = "finger:" + std::to_string(e.finger);
            if (e.phase != TouchPhase::Moved && e.phase != TouchPhase::Stationary && !changed.insert(finger).second)
                return false;
            applyTouch(e);
            return true;
        }
    }
    return true;
}

void Input::Impl::applyTouch(const DeviceEvent& e) {
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
    if (e.phase == TouchPhase::Began) {
        if (it != touches.end()) touches.erase(it);  // a finger that began again without ending
        touches.push_back({e.finger, e.position, {0, 0}, TouchPhase::Began});
        return;
    }
    if (it == touches.end()) return;  // moves and ends of a finger never seen beginning
    // Adds up over the frame, since beginFrame zeroed it; position must still hold the old value
    // here.
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
        it->phase = e.phase;
    } else if (it->phase != TouchPhase::Began && it->deltaPosition != glm::vec2(0, 0)) {
        // Began is kept for its whole frame even if the finger moves, so callers do not miss it;
        // the movement still shows in deltaPosition.
        it->phase = TouchPhase::Moved;
    }
}

// Edges come from all sources of a button taken together. Pressing a second bound key while the
// first is held raises no down, and letting go of one of the two raises no up.
void Input::Impl::updateButtons() {
    for (const auto& b : bindings.buttons) {
        bool now = held("virtual:" + b.name);
        for (const auto& k : b.keys) now = now || held(keyControl(k));
        for (const auto& g : b.gamepad) now = now || held("pad:" + g);
        ButtonState& s = buttons[b.name];
        // Both edges compare with last frame's held, so it is overwritten last.
        s.down = now && !s.held;
        s.up = !now && s.held;
        s.held = now;
    }
}

// Each side counts once however many of its keys are held, giving -1, 0 or 1; opposite sides
// cancel to 0.
float Input::Impl::keyValue(const input_detail::AxisBinding& a) const {
    float v = 0;
    for (const auto& k : a.positive)
        if (held(keyControl(k))) {
            v += 1;
            break;
        }
    for (const auto& k : a.negative)
        if (held(keyControl(k))) {
            v -= 1;
            break;
        }
    return v;
}

float Input::Impl::deviceValue(const input_detail::AxisBinding& a) const {
    float pad = 0;
    if (!a.gamepad.empty()) {
        auto it = gamepadAxes.find(a.gamepad);
        // Below the dead zone the stick reads 0; from there on its value is passed unscaled. With
        // dead at 0.2, 0.19 gives 0 and 0.2 gives 0.2.
        if (it != gamepadAxes.end() && std::abs(it->second) >= a.dead) pad = it->second;
    }
    float mouse = 0;
    // Mouse input is the frame's total movement, not a position between -1 and 1, and is not
    // clamped: 30 units at a scale of 0.1 give 3.
    if (a.mouse == "x") mouse = mouseDelta.x * a.scale;
    if (a.mouse == "y") mouse = mouseDelta.y * a.scale;
    if (a.mouse == "wheel") mouse = wheel * a.scale;
    return strongest({pad, mouse});
}

// Moves each axis towards its keys at sensitivity per second while they pull, and back to 0 at
// gravity per second otherwise. With a sensitivity of 3 and dt of 0.1, a press takes 0 to 0.3.
void Input::Impl::updateAxes(float dt) {
    for (const auto& a : bindings.axes) {
        const float target = keyValue(a);
        float& v = smoothed[a.name];
        // Snap drops the old direction at once: at 0.8 with target -1 and a step of 0.3, the
        // result is -0.3 instead of 0.5.
        if (a.snap && target != 0 && v * target < 0) v = 0;
        v = moveTowards(v, target, (target != 0 ? a.sensitivity : a.gravity) * dt);
    }
}

Input::Input(World& world) : impl_(std::make_unique<Impl>(world)) {}

Input::~Input() = default;

// The new bindings replace the old ones only after a full parse, so a failed load leaves the
// current ones working.
bool Input::loadBindings(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        impl_->world.log().error("input bindings {}: cannot be read", path);
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto bindings = input_detail::parseBindings(text.str(), "input bindings " + path, error);
    if (!bindings) {
        impl_->world.log().error("{}", error);
        return false;
    }
    impl_->bindings = std::move(*bindings);
    impl_->index();
    return true;
}

void Input::setDebugBindings(bool on) { impl_->debugOn = on; }
bool Input::debugBindings() const { return impl_->debugOn; }

bool Input::getButton(std::string_view name) const { return impl_->buttonFlag(name, &Digital::held); }
bool Input::getButtonDown(std::string_view name) const { return impl_->buttonFlag(name, &Digital::down); }
bool Input::getButtonUp(std::string_view name) const { return impl_->buttonFlag(name, &Digital::up); }

float Input::getAxis(std::string_view name) const { return impl_->axisValue(name, true); }
float Input::getAxisRaw(std::string_view name) const { return impl_->axisValue(name, false); }

bool Input::getKey(std::string_view key) const { return impl_->held(keyControl(key)); }

bool Input::getKeyDown(std::string_view key) const {
    // A control that has had no event yet has no entry and reads as not pressed.
    const Digital* d = impl_->find(keyControl(key));
    return d && d->down;
}

bool Input::getKeyUp(std::string_view key) const {
    const Digital* d = impl_->find(keyControl(key));
    return d && d->up;
}

bool Input::getMouseButton(int button) const { return getKey("mouse " + std::to_string(button)); }
bool Input::getMouseButtonDown(int button) const { return getKeyDown("mouse " + std::to_string(button)); }
bool Input::getMouseButtonUp(int button) const { return getKeyUp("mouse " + std::to_string(button)); }

glm::vec2 Input::mousePosition() const { return impl_->mousePosition; }

const std::vector<Touch>& Input::touches() const { return impl_->touches; }

// Takes effect at once and stays until set again, so whoever drives it has to send the 0 on
// release.
void Input::setVirtualAxis(std::string_view name, float value) { impl_->virtualAxes[std::string(name)] = value; }

void Input::setVirtualButton(std::string_view name, bool held) {
    // Goes through the queue like a real key, so a tap set and cleared between frames is still
    // seen.
    impl_->queue.emplace_back(DeviceEvent::Kind::Digital, "virtual:" + std::string(name), held);
}

void Input::injectKey(std::string_view key, bool down) {
    impl_->queue.emplace_back(DeviceEvent::Kind::Digital, keyControl(key), down);
}

void Input::injectMouseButton(int button, bool down) { injectKey("mouse " + std::to_string(button), down); }

void Input::injectMouseMove(glm::vec2 position) {
    // The motion is measured from where the last queued move left the pointer.
    glm::vec2 from = impl_->mousePosition;
    // Scanning to the end leaves the last queued move: from (0, 0), moves to (10, 0) and (15, 0)
    // get deltas of 10 and 5.
    for (const DeviceEvent& e : impl_->queue)
        if (e.kind == DeviceEvent::Kind::MouseMove) from = e.position;
    injectMouseMotion(position, position - from);
}

// Position and delta are stored as given and need not agree with each other.
void Input::injectMouseMotion(glm::vec2 position, glm::vec2 delta) {
    DeviceEvent e(DeviceEvent::Kind::MouseMove);
    e.position = position;
    e.delta = delta;
    impl_->queue.push_back(e);
}

void Input::injectMouseScroll(float delta) {
    DeviceEvent e(DeviceEvent::Kind::Scroll);
    e.value = delta;
    impl_->queue.push_back(e);
}

void Input::injectGamepadAxis(std::string_view axis, float value) {
    DeviceEvent e(DeviceEvent::Kind::GamepadAxis, normalized(axis));
    e.value = std::clamp(value, -1.0f, 1.0f);
    impl_->queue.push_back(e);
}

void Input::injectGamepadButton(std::string_view button, bool down) {
    impl_->queue.emplace_back(DeviceEvent::Kind::Digital, "pad:" + normalized(button), down);
}

// Text bypasses the event queue: all of it shows on the next frame, even when key events are held
// over.
void Input::injectText(std::string_view utf8) { impl_->pendingText += utf8; }

const std::string& Input::typedText() const { return impl_->typedText; }

void Input::injectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    DeviceEvent e(DeviceEvent::Kind::Touch);
    e.finger = fingerId;
    e.phase = phase;
    e.position = position;
    impl_->queue.push_back(e);
}

void Input::setScreenSize(glm::ivec2 size) { impl_->screen = size; }

glm::ivec2 Input::screenSize() const { return impl_->screen; }

void Input::beginFrame() { impl_->beginFrame(); }

}  // namespace quarn
