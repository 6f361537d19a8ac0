// Which control a touch presses: drawing order, canvas groups, raycast targets, canvases' order.
#include "tests/engine/ui/ui_fixture.h"

#include <functional>

namespace quarn::testing {
namespace {

// Feeds touches to UiSystem::pointer() as Began, Moved and Ended and counts the clicks that reach
// the buttons' listeners. Began picks the control, and the lift decides whether it is pressed.
// Most scenes come from the fixture, while the overlap test builds a world of its own for each
// case. Tests change components and send touches without running a frame, so hit testing has to
// work from the current state.
class HitTest : public UiFixture {};

// One variation of a scene with two overlapping buttons. Expected counts of 0 and 1 mean the front
// took the tap, 1 and 0 that it fell through to the back, and 0 and 0 that the front swallowed it
// without being pressed.
struct OverlapCase {
    const char* name;
    std::function<void(GameObject& frontGroup, Button& front)> setUp;
    int backPresses, frontPresses;
};

TEST_F(HitTest, CanvasGroupsDecideWhichOfTwoOverlappingButtonsIsPressed) {
    const OverlapCase cases[] = {
        {"front on top takes it", [](GameObject&, Button&) {}, 0, 1},
        {"half-transparent group still blocks", [](GameObject& g, Button&) { g.getComponent<CanvasGroup>()->alpha = 0.5f; }, 0, 1},
        {"group not blocking lets it through", [](GameObject& g, Button&) { g.getComponent<CanvasGroup>()->blocksRaycasts = false; }, 1, 0},
        {"group faded out lets it through", [](GameObject& g, Button&) { g.getComponent<CanvasGroup>()->alpha = 0; }, 1, 0},
        {"group not interactable blocks without pressing", [](GameObject& g, Button&) { g.getComponent<CanvasGroup>()->interactable = false; }, 0, 0},
        {"button not interactable blocks without pressing", [](GameObject&, Button& f) { f.interactable = false; }, 0, 0},
        {"image not a raycast target lets it through", [](GameObject&, Button& f) { f.gameObject().getComponent<Image>()->raycastTarget = false; }, 1, 0},
        {"inactive front is not there", [](GameObject&, Button& f) { f.gameObject().setActive(false); }, 1, 0},
        {"a non-blocking outer group wins over a blocking inner one",
         [](GameObject& g, Button& f) {
             g.getComponent<CanvasGroup>()->blocksRaycasts = false;
             // The inner group keeps its default settings and still cannot restore blocking that
             // the outer group took away.
             f.gameObject().addComponent<CanvasGroup>();
         }, 1, 0},
        {"an inner group that ignores its parents blocks again",
         [](GameObject& g, Button& f) {
             g.getComponent<CanvasGroup>()->blocksRaycasts = false;
             // Ignoring the parents cuts the outer group's setting off, so the inner group's own
             // default, blocking, applies.
             f.gameObject().addComponent<CanvasGroup>().ignoreParentGroups = true;
         }, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case keeps one case's group settings and buttons out of the next. The
        // local ui hides the fixture's member of that name.
        World w;
        auto& ui = w.addService<UiSystem>(w);
        GameObject& root = w.createObject("Canvas");
        root.addComponent<Canvas>();
        auto place = [&](const char* name, Transform& parent, glm::vec2 at) -> GameObject& {
            GameObject& o = w.createObject(name, &parent);
            auto& rt = o.addComponent<RectTransform>();
            // With anchors and pivot at the bottom-left, the position is the lower left corner
            // within the parent.
            rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
            rt.anchoredPosition = at;
            rt.sizeDelta = {200, 100};
            return o;
        };
        int backPresses = 0, frontPresses = 0;
        GameObject& back = place("Back", root.transform(), {100, 100});
        back.addComponent<Image>();
        back.addComponent<Button>().onClick.addListener([&] { ++backPresses; });
        // Created after Back under the same canvas, so its contents are in front. It has no
        // RectTransform and spans the canvas, so Front's position still counts from the canvas
        // corner.
        GameObject& group = w.createObject("Group", &root.transform());
        group.addComponent<CanvasGroup>();
        GameObject& frontObject = place("Front", group.transform(), {150, 120});
        frontObject.addComponent<Image>();
        auto& front = frontObject.addComponent<Button>();
        front.onClick.addListener([&] { ++frontPresses; });
        // Applied last, once both buttons, their images and the group exist for it to change.
        c.setUp(group, front);

        // Back covers 100 to 300 by 100 to 200 and Front 150 to 350 by 120 to 220, so (200, 150)
        // lies in both.
        ui.pointer(0, TouchPhase::Began, {200, 150});
        ui.pointer(0, TouchPhase::Ended, {200, 150});
        EXPECT_EQ(backPresses, c.backPresses);
        EXPECT_EQ(frontPresses, c.frontPresses);
    }
}

TEST_F(HitTest, ReleaseOutsideTheButtonDoesNotPress) {
    int presses = 0;
    button("OK", {100, 100}, {200, 100}, presses);
    ui.pointer(3, TouchPhase::Began, {150, 150});
    ui.pointer(3, TouchPhase::Moved, {600, 150});
    ui.pointer(3, TouchPhase::Ended, {600, 150});
    EXPECT_EQ(presses, 0);
    ui.pointer(3, TouchPhase::Began, {150, 150});
    ui.pointer(3, TouchPhase::Moved, {600, 150});
    // Sliding off does not cancel the press for good; what matters is where the finger is when it
    // lifts. The counter was 0 until here.
    ui.pointer(3, TouchPhase::Ended, {160, 160});  // back over it before letting go
    EXPECT_EQ(presses, 1);
}

// A dialog still growing moves its buttons between the finger's landing and its lift: a finger that
// stays where it landed presses the button it landed on; one that slides off does not.
TEST_F(HitTest, AButtonThatMovesUnderAStillFingerIsStillPressed) {
    // The button first spans x 100 to 200. The tremble is a move of 3 and 2 pixels, the slide one
    // of 70. The slide ends at x = 120, inside the button's old place, and still must not press.
    const struct {
        const char* what;
        glm::vec2 liftAt;
        bool hideButton;
        int presses;
    } cases[] = {
        {"still finger", {190, 150}, false, 1},
        {"a finger's tremble", {193, 148}, false, 1},
        {"slid away", {120, 150}, false, 0},
        {"button gone meanwhile", {190, 150}, true, 0},
    };
    for (const auto& c : cases) {
        int presses = 0;
        Button& b = button(c.what, {100, 100}, {100, 100}, presses);
        ui.pointer(0, TouchPhase::Began, {190, 150});
        // The button now starts at x = 200, so a finger still at 190 is outside it when it lifts.
        b.gameObject().getComponent<RectTransform>()->anchoredPosition = {200, 100};  // now right of the finger
        if (c.hideButton) b.gameObject().setActive(false);
        ui.pointer(0, TouchPhase::Ended, c.liftAt);
        EXPECT_EQ(presses, c.presses) << c.what;
        world.destroy(b.gameObject());
        world.frame(1.0 / 60);
    }
}

TEST_F(HitTest, TouchOnALabelPressesTheButtonItBelongsTo) {
    int presses = 0;
    Button& ok = button("OK", {100, 100}, {200, 100}, presses);
    GameObject& label = element("Label", {10, 10}, {100, 50}, &ok.gameObject());
    // The image makes the label something a ray can hit, in front of its parent button.
    label.addComponent<Image>();
    tap({150, 150});
    EXPECT_EQ(presses, 1);
    // raycast() gives the topmost object hit, while controlAt() goes on from it to the button that
    // owns it.
    EXPECT_EQ(ui.raycast({150, 150}), &label);
    EXPECT_EQ(ui.controlAt({150, 150}), &ok);
}

TEST_F(HitTest, AHigherSortOrderCanvasIsOnTopWhateverItsCreationOrder) {
    int underPresses = 0, overPresses = 0;
    GameObject& overlay = world.createObject("Overlay");
    overlay.addComponent<Canvas>().sortOrder = 5;
    button("Over", {100, 100}, {200, 100}, overPresses, &overlay);
    // Both buttons cover the same rectangle, so only the canvases' order can decide between them.
    button("Under", {100, 100}, {200, 100}, underPresses);  // on the first canvas, created later
    tap({150, 150});
    EXPECT_EQ(overPresses, 1);
    EXPECT_EQ(underPresses, 0);
}

TEST_F(HitTest, PressedTintShowsWhileHeldAndDisabledTintWhenNotInteractable) {
    int presses = 0;
    Button& b = button("OK", {0, 0}, {100, 100}, presses);
    Image& image = *b.gameObject().getComponent<Image>();
    ui.pointer(0, TouchPhase::Began, {50, 50});
    // The tint is brought up to date by layout(), so it runs after each change of state before the
    // tint is read.
    ui.layout();
    EXPECT_EQ(image.tint(), b.pressedColor);
    ui.pointer(0, TouchPhase::Ended, {50, 50});
    ui.layout();
    EXPECT_EQ(image.tint(), b.normalColor);
    b.interactable = false;
    ui.layout();
    EXPECT_EQ(image.tint(), b.disabledColor);
}

TEST_F(HitTest, AButtonDestroyedWhileHeldIsForgottenSafely) {
    int presses = 0;
    Button& b = button("OK", {0, 0}, {100, 100}, presses);
    ui.pointer(0, TouchPhase::Began, {50, 50});
    world.destroy(b.gameObject());
    // The frame runs between destruction and lift, so Ended arrives for a press whose button is
    // gone. The reference b must not be used from here on.
    world.frame(1.0 / 60);
    ui.pointer(0, TouchPhase::Ended, {50, 50});
    EXPECT_EQ(presses, 0);
}

}  // namespace
}  // namespace quarn::testing
