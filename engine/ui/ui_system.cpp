/*
 * Runs the canvases of a world: it turns touches and typed text into calls on controls, and the
 * laid-out elements into a draw list. beginFrame feeds input through pointer, which remembers for
 * each finger the control it pressed until that finger lifts or is cancelled. Queries and render
 * run the layout afresh, so they see the scene as it stands; draw reuses the layout that render
 * has just made. Font, sprites and glyph cells share one atlas, and render recovers when it fills
 * up.
 */
#include "engine/ui/ui_system.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_mesh_writer.h"

#include <algorithm>

namespace quarn {

namespace {

Color multiply(Color a, Color b, float alpha) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha}; }

// Searches from the parent up, so the canvas does not find itself.
bool nested(const Canvas& canvas) {
    const Transform* parent = canvas.gameObject().transform().parent();
    return parent && parent->gameObject().getComponentInParent<Canvas>() != nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world, const std::string& fontPath, const std::vector<sprite_shapes::ShapeSpec>& extraSprites)
    : world_(world), sprites_(atlas_, extraSprites) {
    font_.load(fontPath, world.log());
    drawList_ = world.service<UiDrawList>();
    if (!drawList_) drawList_ = &world.addService<UiDrawList>();
    // Picks up canvases that existed before this system; addCanvas ignores one that is already
    // listed.
    for (Canvas* canvas : world.findObjectsOfType<Canvas>()) addCanvas(*canvas);
}

UiSystem::~UiSystem() = default;

void UiSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.emplace_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    // Also sweeps out references whose canvas is gone.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::canvasesInOrder() const {
    std::vector<Canvas*> out;
    for (const auto& ref : canvases_)
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && !nested(*c)) out.push_back(c);
    // Stable, so canvases with equal sortOrder keep the order in which they were added.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

UiRect UiSystem::safeArea() const {
    const glm::vec2 screen(screenSize_);
    const glm::vec2 lowCorner(std::max(safeInsets_.left, 0.0f), std::max(safeInsets_.bottom, 0.0f));
    const glm::vec2 highCorner(std::max(safeInsets_.right, 0.0f), std::max(safeInsets_.top, 0.0f));
    // A 1000 x 500 screen with insets left 40, right 60 and top 20 leaves 900 x 480 at (40, 0).
    // Insets larger than the screen still leave one pixel, which keeps the layout from getting an
    // empty or negative area.
    const glm::vec2 size = glm::max(screen - lowCorner - highCorner, glm::vec2(1));
    // The min pulls that last pixel back on screen: a left inset of 150 on a width of 100 gives x
    // = 99.
    return {glm::min(lowCorner, screen - size), size};
}

void UiSystem::layout() { layout_.run(canvasesInOrder(), safeArea()); }

GameObject* UiSystem::raycast(glm::vec2 p) {
    layout();
    const int i = layout_.hit(p);
    return i < 0 ? nullptr : layout_.elements()[std::size_t(i)].object;
}

Selectable* UiSystem::controlAt(glm::vec2 p) {
    layout();
    const int i = layout_.hit(p);
    Selectable* control = i < 0 ? nullptr : layout_.elements()[std::size_t(i)].control;
    // A disabled control still takes the hit and yields null; the search does not go on to
    // whatever lies beneath it.
    return control && control->isInteractable() ? control : nullptr;
}

std::optional<UiRect> UiSystem::screenRect(const GameObject& object) {
    layout();
    for (const UiElement& e : layout_.elements())
        if (e.object == &object) return boundsUnder(e.toScreen, e.rect);
    return std::nullopt;
}

void UiSystem::pointer(int fingerId, TouchPhase phase, glm::vec2 p) {
    if (phase == TouchPhase::Stationary) return;
    if (phase == TouchPhase::Began) {
        pointer(fingerId, TouchPhase::Canceled, p);  // a press whose release never came
        Selectable* control = controlAt(p);
        // Pressing anything but the focused field ends its focus, empty space included.
        if (focused_ && focused_.get() != control) focus(nullptr);
        if (!control) return;
        pressed_[fingerId] = {control, p};
        control->pointerDown(control->eventAt(fingerId, p));
        return;
    }
    auto it = pressed_.find(fingerId);
    if (it == pressed_.end()) return;
    // Null when the control was destroyed during the press; the entry is still removed on release.
    Selectable* control = it->second.control.get();
    if (phase == TouchPhase::Moved) {
        if (control) {
            // Refreshes the placement the control got through laidOut before the event is made
            // from it.
            layout();
            control->drag(control->eventAt(fingerId, p));
        }
        return;
    }
    const Press press = it->second;
    // The entry is copied and erased before the control is called, so a callback that leads back
    // into pointer handling finds this press finished.
    pressed_.erase(it);
    if (!control) return;
    // A cancelled touch still reaches pointerUp, but never as a release over the control.
    const bool over = phase == TouchPhase::Ended && releasedOver(*control, press, p);
    control->pointerUp(control->eventAt(fingerId, p), over);
}

// A finger that hardly moved counts as released over its control even if the control slid away or
// got covered meanwhile, provided it is still active and interactable.
bool UiSystem::releasedOver(Selectable& control, const Press& press, glm::vec2 liftedAt) {
    if (controlAt(liftedAt) == &control) return true;
    const bool still = glm::distance(liftedAt, press.landedAt) <= kStillFingerPixels;
    return still && control.gameObject().activeInHierarchy() && control.isInteractable();
}

InputField* UiSystem::focusedField() const { return focused_.get(); }

void UiSystem::focus(InputField* field) {
    InputField* previous = focused_.get();
    if (previous == field) return;
    // Set before focusLost is called, so a nested focus call sees the new state and the old field
    // is not told twice.
    focused_ = field;
    if (previous) previous->focusLost();
}

void UiSystem::injectText(std::string_view utf8) {
    if (InputField* field = focused_.get(); field && field->isInteractable()) field->typed(utf8);
}

void UiSystem::injectEditKey(UiEditKey key) {
    InputField* field = focused_.get();
    if (!field) return;
    switch (key) {
        case UiEditKey::Backspace: field->backspace(); break;
        case UiEditKey::Submit: field->submit(); break;
        case UiEditKey::Cancel: focus(nullptr); break;
    }
}

void UiSystem::beginFrame() {
    const Input* input = world_.service<Input>();
    if (!input) return;
    // A size of zero is ignored and the last usable one kept.
    if (input->screenSize().x > 0 && input->screenSize().y > 0) screenSize_ = input->screenSize();
    for (const Touch& touch : input->touches()) pointer(touch.fingerId, touch.phase, touch.position);
    // Checked after the touches, so a tap that focuses a field lets it receive text typed in the
    // same frame.
    if (!focused_) return;
    if (!input->typedText().empty()) injectText(input->typedText());
    static constexpr std::pair<const char*, UiEditKey> kEditKeys[] = {
        {"Backspace", UiEditKey::Backspace}, {"Return", UiEditKey::Submit}, {"Keypad Enter", UiEditKey::Submit},
        {"Escape", UiEditKey::Cancel}};
    for (const auto& [key, edit] : kEditKeys)
        if (input->getKeyDown(key)) injectEditKey(edit);
}

bool UiSystem::draw() {
    sprites_.writePixels(atlas_);
    drawList_->clear();
    UiMeshWriter writer(*drawList_);
    writer.setTexture(atlas_.texture());
    // One context per canvas, in the order UiElement::canvas indexes them, because pixelsPerUnit
    // differs between canvases. They are rebuilt on each draw, so a full atlas noted in one
    // attempt is not carried into the next.
    std::vector<UiDrawContext> contexts;
    for (const UiCanvasFrame& frame : layout_.canvases())
        contexts.push_back({atlas_, font_, sprites_, frame.pixelsPerUnit});
    for (const UiElement& e : layout_.elements()) {
        if (!e.graphic || e.alpha <= 0) continue;
        // Opacities multiply: a graphic at 0.8, a tint at 0.5 and groups at 0.5 give 0.2.
        const Color color = multiply(e.graphic->color, e.graphic->tint(), e.alpha);
        // Invisible graphics (touch zones, faded panels) still take pointers but cost no pixels:
        // the software renderer pays for every blended one, however transparent.
        if (color.a <= 0) continue;
        UiDrawContext& context = contexts[std::size_t(e.canvas)];
        writer.setElement(e.toScreen, color);
        e.graphic->populate(writer, e.rect, context);
        // Leaves the list partly filled; the next draw clears it first.
        if (context.atlasFull) return false;
    }
    return true;
}

void UiSystem::render() {
    layout();
    // Usually the end of the frame. After a reset everything has to be drawn again, since quads
    // already in the list point at wiped cells.
    if (draw()) return;
    // The glyphs of this frame did not fit beside the old ones: start the glyph cells afresh.
    atlas_.resetTransientCells();
    // Failing with only the sprites kept means this frame alone needs too much room. What was
    // drawn up to that point stays in the list, and the warning appears once per UiSystem instead
    // of every frame.
    if (!draw() && !warnedAtlasFull_) {
        warnedAtlasFull_ = true;
        world_.log().warning("the UI atlas cannot hold this frame's glyphs; some texts are missing");
    }
}

}  // namespace quarn
