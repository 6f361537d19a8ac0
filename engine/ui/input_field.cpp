/*
 * Holds a line of text and tells listeners when it changes, is submitted or stops being edited.
 * The UI system owns the focus; this code asks it to move and compares its focused field with
 * itself. Typing, backspace and setText() all pass through replace(), and beforeLayout() copies
 * the outcome to the visible components.
 */
#include "engine/ui/input_field.h"

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace quarn {

namespace {
const bool registered = [] {
    reflectComponent<InputField>("InputField")
        .inherits<Selectable>()
        .field("text", &InputField::text)
        .field("characterLimit", &InputField::characterLimit)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit)
        .field("onSubmit", &InputField::onSubmit)
        .method("ActivateInputField", &InputField::activateInputField)
        .method("DeactivateInputField", &InputField::deactivateInputField);
    return true;
}();

// A negative limit would convert to a huge size, so it becomes 0 as well, meaning no limit.
std::size_t limitOf(int characterLimit) { return characterLimit > 0 ? std::size_t(characterLimit) : 0; }
}  // namespace

void InputField::replace(std::string next) {
    // Input that leaves the text as it was, such as a character cut at the limit, notifies nobody.
    if (next == text) return;
    text = std::move(next);
    onValueChanged.invoke(text);
}

void InputField::setText(std::string_view value) { replace(utf8::appendTyped("", value, limitOf(characterLimit)).text); }

bool InputField::isFocused() const {
    const UiSystem* ui = world().service<UiSystem>();
    return ui && ui->focusedField() == this;
}

void InputField::activateInputField() {
    if (auto* ui = world().service<UiSystem>(); ui && isInteractable()) ui->focus(this);
}

void InputField::deactivateInputField() {
    // Checking the focus first keeps a field that is being disabled from taking it away from
    // another field.
    if (auto* ui = world().service<UiSystem>(); ui && isFocused()) ui->focus(nullptr);
}

void InputField::typed(std::string_view utf8Text) {
    replace(utf8::appendTyped(text, utf8Text, limitOf(characterLimit)).text);
}

void InputField::backspace() { replace(utf8::dropLast(text)); }

void InputField::submit() {
    // Listeners receive the text before the focus is given up.
    onSubmit.invoke(text);
    deactivateInputField();
}

void InputField::focusLost() { onEndEdit.invoke(text); }

void InputField::awake() {
    Selectable::awake();
    // Assigned directly instead of through replace(), so cleaning the initial text does not fire
    // onValueChanged.
    text = utf8::appendTyped("", text, limitOf(characterLimit)).text;  // scene text obeys the same rules
}

void InputField::onDisable() { deactivateInputField(); }

void InputField::pointerUp(const PointerEvent& event, bool releasedOver) {
    Selectable::pointerUp(event, releasedOver);
    if (releasedOver) activateInputField();
}

void InputField::beforeLayout() {
    // The bar marking the focus goes into the shown copy only, never into text.
    if (Text* shown = textComponent.get()) shown->text = isFocused() ? text + "|" : text;
    if (Graphic* hint = placeholder.get(); hint && hint->enabled() != text.empty()) hint->setEnabled(text.empty());
}

}  // namespace quarn
