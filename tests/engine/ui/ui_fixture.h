#pragma once
// A world with the UI service and a 1280 x 720 canvas, and a helper that places rectangles on it.
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

namespace quarn::testing {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() : ui(world.addService<UiSystem>(world)), canvasObject(world.createObject("Canvas")) {
        canvas = &canvasObject.addComponent<Canvas>();
    }

    // An object with a rectangle of the given size whose bottom-left corner sits at `at` in the
    // parent's rectangle (anchored bottom-left).
    GameObject& element(const std::string& name, glm::vec2 at, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, &(parent ? *parent : canvasObject).transform());
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        return o;
    }

    // A button with an image, counting its presses.
    Button& button(const std::string& name, glm::vec2 at, glm::vec2 size, int& presses, GameObject* parent = nullptr) {
        GameObject& o = element(name, at, size, parent);
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        b.onClick.addListener([&presses] { ++presses; });
        return b;
    }

    void tap(glm::vec2 p, int finger = 0) {
        ui.pointer(finger, TouchPhase::Began, p);
        ui.pointer(finger, TouchPhase::Ended, p);
    }

    World world;
    UiSystem& ui;
    GameObject& canvasObject;
    Canvas* canvas = nullptr;
};

}  // namespace quarn::testing
