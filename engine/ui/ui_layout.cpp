/*
 * Walks the object tree under each canvas, parents before children, and flattens it into a list of
 * elements in drawing order. Each visit receives its parent's frame by value (matrix, rectangle,
 * opacity, touch rules, nearest control), adjusts it and hands it to its children, so siblings
 * cannot affect each other. Hit testing then reads that list backwards and depends on the last
 * run.
 */
#include "engine/ui/ui_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace quarn {

bool UiLayout::isUiComponent(const Component& c) {
    const std::type_info* type = &typeid(c);
    // Few types occur, so a linear search by address will do; a second address for the same type
    // would just add another entry.
    for (const auto& [known, ui] : knownTypes_)
        if (known == type) return ui;
    const bool ui = dynamic_cast<const UiComponent*>(&c) != nullptr;
    knownTypes_.emplace_back(type, ui);
    return ui;
}

// The first active and enabled component of each role wins; later ones of that role are ignored.
// The static casts rely on uiRole matching the real class.
UiLayout::Parts UiLayout::partsOf(const GameObject& object) {
    Parts parts;
    for (const auto& c : object.components()) {
        if (!isUiComponent(*c) || !c->isActiveAndEnabled()) continue;
        auto* ui = static_cast<UiComponent*>(c.get());
        switch (ui->uiRole()) {
            case UiRole::Rect: parts.rect = parts.rect ? parts.rect : static_cast<RectTransform*>(ui); break;
            case UiRole::Group: parts.group = parts.group ? parts.group : static_cast<CanvasGroup*>(ui); break;
            case UiRole::Graphic: parts.graphic = parts.graphic ? parts.graphic : static_cast<Graphic*>(ui); break;
            case UiRole::Selectable: parts.control = parts.control ? parts.control : static_cast<Selectable*>(ui); break;
            // A canvas below another one has no part of its own here: it is visited like an
            // ordinary object within the outer canvas.
            case UiRole::Canvas: break;
        }
    }
    return parts;
}

namespace {

// The element's own placement: pivot position in the parent's space, then the Transform's rotation
// (as seen on screen) and scale.
glm::mat3 placement(const RectTransform& rt, const UiRect& parent, UiRect& rect) {
    const glm::vec2 anchorLo = parent.min + parent.size * rt.anchorMin;
    const glm::vec2 anchorHi = parent.min + parent.size * rt.anchorMax;
    // Anchors are fractions of the parent. In a parent 800 wide from 0, anchors 0 and 1 with
    // sizeDelta -20 give a width of 780; with pivot 0.5 and no offset the pivot lands at 400.
    const glm::vec2 size = anchorHi - anchorLo + rt.sizeDelta;
    const glm::vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * rt.pivot + rt.anchoredPosition;
    // The pivot is the origin of the element's own space, so that rectangle runs from -390 to 390
    // and rotation and scale turn about the pivot.
    rect = {-size * rt.pivot, size};

    const Transform& t = rt.gameObject().transform();
    const glm::quat q = t.localRotation();
    const glm::vec3 s = t.localScale();
    glm::mat3 m(1);
    if (q == glm::quat(1, 0, 0, 0)) {
        m[0] = {s.x, 0, 0};
        m[1] = {0, s.y, 0};
    } else {
        // The z part of the turned axes is dropped, so a turn about x or y shows as a narrower
        // element.
        const glm::vec3 x = q * glm::vec3(1, 0, 0), y = q * glm::vec3(0, 1, 0);
        m[0] = {x.x * s.x, x.y * s.x, 0};
        m[1] = {y.x * s.y, y.y * s.y, 0};
    }
    m[2] = {pivotAt, 1};
    return m;
}

}  // namespace

void UiLayout::run(const std::vector<Canvas*>& canvases, UiRect area) {
    elements_.clear();
    canvases_.clear();
    for (Canvas* canvas : canvases) {
        const float scale = canvas->scaleFor(area.size);
        canvases_.push_back({canvas, scale});
        glm::mat3 toScreen(1);
        toScreen[0][0] = toScreen[1][1] = scale;
        toScreen[2] = glm::vec3(area.min, 1);
        // The root rectangle is in canvas units: an area 1920 pixels wide at scale 2 gives 960.
        visit(canvas->gameObject(), {toScreen, {{0, 0}, area.size / scale}, 1, true, true, nullptr}, true);
    }
}

void UiLayout::visit(GameObject& object, Inherited frame, bool isCanvasRoot) {
    const Parts parts = partsOf(object);
    // Runs before the placement is read and the children are checked for activity, so changes a
    // control makes to those count in this same pass.
    if (parts.control) parts.control->beforeLayout();
    if (parts.rect) {
        // The canvas root fills the area it was given; its own anchors and scale are not applied.
        if (!isCanvasRoot) {
            UiRect rect;
            frame.toScreen = frame.toScreen * placement(*parts.rect, frame.rect, rect);
            frame.rect = rect;
        }
        parts.rect->rect_ = frame.rect;
        parts.rect->toScreen_ = frame.toScreen;
    }
    if (const CanvasGroup* g = parts.group) {
        // A group at 0.5 under another at 0.5 gives 0.25, or 0.5 if it ignores its parents.
        frame.alpha = g->ignoreParentGroups ? g->alpha : frame.alpha * g->alpha;
        frame.blocksRaycasts = (g->ignoreParentGroups || frame.blocksRaycasts) && g->blocksRaycasts;
        frame.interactable = (g->ignoreParentGroups || frame.interactable) && g->interactable;
    }
    // Comes after the group, so a CanvasGroup on the same object already decides whether this
    // control is interactable.
    if (parts.control) {
        frame.control = parts.control;
        parts.control->laidOut(frame.toScreen, frame.rect, frame.interactable);
    }
    elements_.push_back({&object, parts.graphic, frame.control, frame.toScreen, frame.rect, frame.alpha,
                         frame.blocksRaycasts, int(canvases_.size()) - 1});
    for (Transform* child : object.transform().children())
        if (child->gameObject().activeInHierarchy()) visit(child->gameObject(), frame, false);
}

int UiLayout::hit(glm::vec2 screen) const {
    for (int i = int(elements_.size()) - 1; i >= 0; --i) {
        const UiElement& e = elements_[std::size_t(i)];
        // A group faded out completely lets touches through: nothing visible takes a press.
        if (!e.graphic || !e.graphic->raycastTarget || !e.blocksRaycasts || e.alpha <= 0.001f) continue;
        const glm::mat3& m = e.toScreen;
        // A zero scale makes the matrix impossible to invert, and such an element covers no area
        // to touch.
        if (glm::determinant(m) == 0) continue;
        // Testing in the element's own space keeps hits exact for rotated elements.
        const glm::vec2 local(glm::inverse(m) * glm::vec3(screen, 1));
        if (e.rect.contains(local)) return i;
    }
    return -1;
}

}  // namespace quarn
