#pragma once
// A one-line text entry: a press focuses it, typed text goes to the focused field (control
// characters and broken UTF-8 dropped, cut at the character limit), Return submits, focus leaving
// ends the edit.
#include "engine/scene/reflection.h"
#include "engine/ui/selectable.h"

#include <string>
#include <string_view>

namespace quarn {

class Text;

class InputField : public Selectable {
public:
    std::string text;
    int characterLimit = 0;  // in characters; 0 for none
    Ref<Text> textComponent;  // shows the text
    Ref<Graphic> placeholder; // shown while the text is empty
    SceneValueEvent<std::string> onValueChanged;
    SceneValueEvent<std::string> onEndEdit;
    SceneValueEvent<std::string> onSubmit;

    // Replaces the text, cleaned like typing; notifies onValueChanged when it changed.
    void setText(std::string_view value);
    bool isFocused() const;
    void activateInputField();
    void deactivateInputField();

    // --- Called by the UI system while this field has the focus ---
    void typed(std::string_view utf8);
    void backspace();
    void submit();
    void focusLost();

    void awake() override;
    void onDisable() override;
    void pointerUp(const PointerEvent& event, bool releasedOver) override;
    void beforeLayout() override;

private:
    void replace(std::string next);
};

}  // namespace quarn
