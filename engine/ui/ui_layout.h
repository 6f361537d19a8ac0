#pragma once
// One pass over the canvases in drawing order: every element's rectangle and screen mapping, the
// opacity and touch rules its canvas groups leave it, and the control it belongs to.
#include "engine/ui/ui_rect.h"

#include <glm/glm.hpp>

#include <typeinfo>
#include <utility>
#include <vector>

namespace quarn {

class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class RectTransform;
class Graphic;
class Selectable;

struct UiElement {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;        // drawn and hit, when enabled
    Selectable* control = nullptr;     // the nearest control at or above this element
    glm::mat3 toScreen{1};
    UiRect rect;                       // in the element's own space
    float alpha = 1;                   // product of the canvas groups above
    bool blocksRaycasts = true;
    int canvas = 0;                    // index into UiLayout::canvases()
};

struct UiCanvasFrame {
    Canvas* canvas = nullptr;
    float pixelsPerUnit = 1;
};

class UiLayout {
public:
    // canvases: drawing order, bottom first; area: the part of the screen they lay out in, in pixels.
    void run(const std::vector<Canvas*>& canvases, UiRect area);
    const std::vector<UiElement>& elements() const { return elements_; }
    const std::vector<UiCanvasFrame>& canvases() const { return canvases_; }

    // The topmost element that takes a touch at this screen point, or -1.
    int hit(glm::vec2 screen) const;

private:
    struct Inherited {
        glm::mat3 toScreen;
        UiRect rect;
        float alpha;
        bool blocksRaycasts;
        bool interactable;
        Selectable* control;
    };
    struct Parts {
        RectTransform* rect = nullptr;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        Selectable* control = nullptr;
    };
    void visit(GameObject& object, Inherited frame, bool isCanvasRoot);
    Parts partsOf(const GameObject& object);
    // Whether a component is a canvas component, by its dynamic type: one cast per type, not per frame.
    bool isUiComponent(const Component& c);

    std::vector<std::pair<const std::type_info*, bool>> knownTypes_;

    std::vector<UiElement> elements_;
    std::vector<UiCanvasFrame> canvases_;
};

}  // namespace quarn
