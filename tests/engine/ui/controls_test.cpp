// The toggle, and the registration through which scene files set every UI component's fields.
#include "engine/scene/reflection.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

#include <vector>

namespace quarn::testing {
namespace {

class Controls : public UiFixture {};

// The toggle starts switched on, so the first tap reports false and the second true. The check
// mark covers the same square as the toggle's own image, so a tap has to reach the Toggle
// whichever of them it meets first. The mark is read after ui.layout(), which brings it in line
// with the new value.
TEST_F(Controls, ATogglePressFlipsItAndItsCheckMarkFollows) {
    GameObject& o = element("Sound", {0, 0}, {60, 60});
    o.addComponent<Image>();
    auto& toggle = o.addComponent<Toggle>();
    GameObject& check = element("Check", {0, 0}, {60, 60}, &o);
    toggle.graphic = &check.addComponent<Image>();
    std::vector<bool> reported;
    toggle.onValueChanged.addListener([&](bool on) { reported.push_back(on); });
    tap({30, 30});
    ui.layout();
    EXPECT_FALSE(toggle.isOn);
    EXPECT_FALSE(toggle.graphic->enabled());
    tap({30, 30});
    ui.layout();
    EXPECT_TRUE(toggle.graphic->enabled());
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
}

// The table is a minimum: an additional registered field does not fail the test. Fields that
// several types share, such as interactable or color, are looked up through each type's own
// descriptor, so a type registered without its inherited fields is caught.
TEST_F(Controls, EveryUiComponentIsRegisteredWithItsFieldsAndItsBasesFields) {
    const std::pair<const char*, std::vector<const char*>> expected[] = {
        {"Canvas", {"referenceResolution", "matchWidthOrHeight", "sortOrder", "scaleMode"}},
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        {"CanvasGroup", {"alpha", "blocksRaycasts", "interactable"}},
        {"Image", {"color", "raycastTarget", "sprite", "fillAmount", "fillMethod", "fillOrigin"}},
        {"Text", {"color", "text", "fontSize", "alignment"}},
        {"Button", {"interactable", "targetGraphic", "onClick"}},
        {"Slider", {"interactable", "minValue", "maxValue", "value", "wholeNumbers", "onValueChanged", "fillRect", "handleRect"}},
        {"InputField", {"interactable", "text", "characterLimit", "onEndEdit", "onSubmit", "textComponent"}},
        {"Toggle", {"interactable", "isOn", "onValueChanged"}},
    };
    for (const auto& [type, fields] : expected) {
        SCOPED_TRACE(type);
        const ComponentDescriptor* d = Reflection::global().find(type);
        // An unregistered type ends the test here because its descriptor is dereferenced next,
        // while missing fields are reported one by one.
        ASSERT_NE(d, nullptr);
        for (const char* field : fields) EXPECT_NE(d->findField(field), nullptr) << field;
    }
}

TEST_F(Controls, AButtonEventBoundInTheSceneCallsTheNamedMethod) {
    int presses = 0;
    Button& b = button("OK", {0, 0}, {100, 100}, presses);
    GameObject& field = element("Name", {200, 0}, {100, 100});
    auto& input = field.addComponent<InputField>();
    // The call names its target by object, component type and method, as scene data would. It is
    // added next to the counter that button() was given, and a single tap has to run both.
    b.onClick.calls.push_back({&field, "InputField", "ActivateInputField", {}});
    tap({50, 50});
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(input.isFocused());
}

}  // namespace
}  // namespace quarn::testing
