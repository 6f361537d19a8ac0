// Text entry: focus by a press, typed text cleaned and limited, Return submits, leaving ends the edit.
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "tests/engine/ui/ui_fixture.h"

#include <vector>

namespace quarn::testing {
namespace {

// Feeds text and edit keys to InputField and checks the stored text, the label and the two events.
// Most tests inject straight into UiSystem, which passes the text to the focused field; one goes
// through the Input service and needs a world frame for each step. Focus comes from a tap or from
// activateInputField(), and text typed before that is lost. Submitting raises onSubmit and
// onEndEdit, while leaving the field raises onEndEdit alone.
class InputFieldTest : public UiFixture {
protected:
    // The field covers x 100 to 400 and y 100 to 150, so a tap at (150, 120) focuses it and one at
    // (900, 600) misses. A limit of 0 means no limit.
    InputField& makeField(int limit = 0) {
        GameObject& o = element("Name", {100, 100}, {300, 50});
        o.addComponent<Image>();
        auto& field = o.addComponent<InputField>();
        field.characterLimit = limit;
        GameObject& label = element("Text", {0, 0}, {300, 50}, &o);
        field.textComponent = &label.addComponent<Text>();
        field.onSubmit.addListener([this](std::string s) { submitted.push_back(s); });
        field.onEndEdit.addListener([this](std::string s) { ended.push_back(s); });
        return field;
    }
    // Filled by the listeners of whichever fields makeField built, so several fields in one test
    // share these lists.
    std::vector<std::string> submitted, ended;
};

TEST_F(InputFieldTest, APressFocusesTypedTextArrivesAndReturnConfirms) {
    InputField& field = makeField();
    ui.injectText("ignored");  // nothing has the focus yet
    tap({150, 120});
    ASSERT_TRUE(field.isFocused());
    ui.injectText("Ridley");
    // Backspace turns "Ridley" into "Ridle", and the "ey" that follows makes "Ridleey".
    ui.injectEditKey(UiEditKey::Backspace);
    ui.injectText("ey");
    // The label is read after layout(). The caret is part of the label's text only, as the
    // submitted string shows.
    ui.layout();
    EXPECT_EQ(field.textComponent->text, "Ridleey|");  // the caret shows while focused
    ui.injectEditKey(UiEditKey::Submit);
    EXPECT_EQ(submitted, (std::vector<std::string>{"Ridleey"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"Ridleey"}));
    EXPECT_FALSE(field.isFocused());
    ui.layout();
    EXPECT_EQ(field.textComponent->text, "Ridleey");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditWithoutSubmitting) {
    InputField& field = makeField();
    tap({150, 120});
    ui.injectText("abc");
    tap({900, 600});
    EXPECT_FALSE(field.isFocused());
    EXPECT_TRUE(submitted.empty());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
}

TEST_F(InputFieldTest, ControlCharactersAndBrokenSequencesAreRejectedAndLongInputIsCut) {
    struct Case {
        const char* name;
        int limit;
        // Pieces are injected one after another, so a case can show the limit applying to the
        // total rather than to one injection.
        std::vector<std::string> typed;
        std::string expected;
    };
    // Some literals are split because a hex escape swallows any hex digits after it: "\x1b"
    // followed directly by d would be read as one longer escape.
    const Case cases[] = {
        {"plain text", 0, {"Hello"}, "Hello"},
        {"newline, tab, escape and delete dropped", 0, {"a\nb\tc\x1b" "d\x7f" "e"}, "abcde"},
        {"C1 control dropped", 0, {"x\xc2\x85y"}, "xy"},
        {"broken UTF-8 dropped", 0, {"ok\xff\xc3"}, "ok"},
        {"overlong encoding of a slash dropped", 0, {"a\xc0\xaf" "b"}, "ab"},
        {"cut at the limit", 5, {"abcdefgh"}, "abcde"},
        {"limit counts characters, not bytes", 3, {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}, "\xc3\xa9\xc3\xa9\xc3\xa9"},
        {"further typing at the limit is ignored", 2, {"ab", "c"}, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputField& field = makeField(c.limit);
        field.activateInputField();
        for (const auto& t : c.typed) ui.injectText(t);
        EXPECT_EQ(field.text, c.expected);
        // The control character in front and the newline behind must both go, leaving the expected
        // text; that text already fits the limit, so nothing is cut here.
        field.setText(std::string("\x01") + c.expected + "\n");  // code goes through the same cleaning
        EXPECT_EQ(field.text, c.expected);
        // Removes the focused field and runs a frame before the next case puts another in the same
        // place.
        world.destroy(field.gameObject());
        world.frame(1.0 / 60);
    }
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharacters) {
    // A byte-wise cut would leave half a character: é takes two bytes and the emoji four. An empty
    // string stays empty.
    EXPECT_EQ(utf8::dropLast("a\xc3\xa9"), "a");
    EXPECT_EQ(utf8::dropLast("\xf0\x9f\x98\x80"), "");
    EXPECT_EQ(utf8::dropLast(""), "");
}

TEST_F(InputFieldTest, TextAndEditKeysFromInputReachTheFocusedField) {
    World w;
    auto& input = w.addService<Input>(w);
    auto& system = w.addService<UiSystem>(w);
    GameObject& root = w.createObject("Canvas");
    root.addComponent<Canvas>();
    GameObject& o = w.createObject("Name", &root.transform());
    auto& field = o.addComponent<InputField>();
    std::vector<std::string> submittedHere;
    field.onSubmit.addListener([&](std::string s) { submittedHere.push_back(s); });
    // This field has neither rectangle nor image to tap, so the focus is given by code.
    field.activateInputField();
    ASSERT_EQ(system.focusedField(), &field);
    input.injectText("Zo\xc3\xab\x07!");
    w.frame(1.0 / 60);
    EXPECT_EQ(field.text, "Zo\xc3\xab!");
    input.injectKey("Backspace", true);
    w.frame(1.0 / 60);
    // Backspace, pressed for the frame before, has removed the "!". It is let go before the frame
    // that handles Return, which therefore submits "Zoë".
    input.injectKey("Backspace", false);
    input.injectKey("Return", true);
    w.frame(1.0 / 60);
    EXPECT_EQ(submittedHere, (std::vector<std::string>{"Zo\xc3\xab"}));
    EXPECT_FALSE(field.isFocused());
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoFocus) {
    InputField& field = makeField();
    field.interactable = false;
    tap({150, 120});
    EXPECT_FALSE(field.isFocused());
}

}  // namespace
}  // namespace quarn::testing
