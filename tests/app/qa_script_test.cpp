// A malformed QA script is refused as a whole with one message naming the file, the step and why.
#include "app/qa_script.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn::app {
namespace {

// Each broken script is parsed on its own and its error text searched for the expected part. Steps
// are numbered from 0: in the case with "clik", the good wait is /steps/0 and the bad step is
// reported as /steps/1.
TEST(QaScript, MistakesNameTheFileTheStepAndTheReason) {
    struct Case {
        const char* json;
        // Matched as a substring, so an entry can leave out the "qa script s.json: " prefix or
        // stop before a long tail such as the list of actions. The prefix is spelled out in enough
        // entries to pin the whole form.
        const char* message;
    };
    // A step nested far deeper than any script needs: refused before anything recurses into it.
    const std::string deep = R"({"steps": [{"wait": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}";
    // The entries keep raw pointers, so the string behind the first one has to outlive the table.
    // Its column follows from the limit: the text before the brackets is 20 characters long and
    // opens 3 levels, so bracket n sits at column 20 + n and level 3 + n. Bracket 509 reaches
    // level 512 at column 529, and bracket 510 at column 530 is the first one refused. Changing
    // that opening text moves the column.
    const Case cases[] = {
        {deep.c_str(), "qa script s.json: at line 1, column 530: expected at most 512 levels of nested arrays and objects"},
        {R"({"steps": [{"wait": 1}, {"clik": "Menu/Play"}]})", "qa script s.json: /steps/1: no action in {\"clik\":\"Menu/Play\"}; the actions are "},
        {R"({"steps": [{"click": "A", "wait": 2}]})", "qa script s.json: /steps/0: one action per step"},
        {R"({"steps": [{"wait": "soon"}]})", "qa script s.json: /steps/0: 'wait' must be a number of seconds, not \"soon\""},
        {R"({"steps": [{"wait": -1}]})", "/steps/0: 'wait' must be a number of seconds"},
        {R"({"steps": [{"click": 5}]})", "/steps/0: the object path must be a string, not 5"},
        {R"({"steps": [{"setPref": "Gold", "value": 1.5, "as": "int"}]})", "/steps/0: 1.5 is not a 32-bit int"},
        {R"({"steps": [{"setPref": "Gold", "value": 3000000000}]})", "/steps/0: 3000000000 is not a 32-bit int"},
        {R"({"steps": [{"setPref": "Gold"}]})", "/steps/0: 'value' is missing"},
        {R"({"steps": [{"expectText": "HUD/Kills"}]})", "/steps/0: expectText needs 'equals' or 'contains'"},
        {R"({"steps": [{"drag": [1, 2]}]})", "/steps/0: a drag needs 'to' or 'by'"},
        {R"({"steps": [{"touch": [1, 2], "phase": "Pressed"}]})", "/steps/0: 'phase' must be Began, Moved"},
        {R"({"steps": [{"touch": [1]}]})", "/steps/0: 'touch' must be [x, y] in pixels, not [1]"},
        {R"({"steps": [{"click": "A", "fingers": 1}]})", "/steps/0: 'click' does not take 'fingers'"},
        {R"({"steps": {"wait": 1}})", "qa script s.json: expected an object with a \"steps\" array"},
        {R"({"steps": [{"wait": 1}], "timeout": 30})",
         "qa script s.json: unknown key 'timeout' at the top level; a script has \"steps\" and may have a \"note\""},
        {R"({"stpes": [], "steps": [{"wait": 1}]})", "qa script s.json: unknown key 'stpes' at the top level"},
        {R"({"steps": [{"wait": 1}, ])", "qa script s.json: not valid JSON: "},
        {R"({"steps": [{"expectField": "A", "field": "hitPoints", "equals": 1}]})", "/steps/0: 'component' (a registered component type) is missing"},
        {R"({"steps": [{"expectField": "A", "component": "C", "equals": 1}]})", "/steps/0: 'field' is missing"},
        {R"({"steps": [{"expectField": "A", "component": "C", "field": "f"}]})", "/steps/0: expectField needs 'equals', 'below', 'above' or 'near'"},
        {R"({"steps": [{"expectField": "A", "component": "C", "field": "f", "below": 1, "above": 0}]})", "/steps/0: one of 'equals', 'below', 'above' or 'near', not two"},
        {R"({"steps": [{"expectField": "A", "component": "C", "field": "f", "below": "low"}]})", "/steps/0: 'below' must be a number"},
        {R"({"steps": [{"setField": "A", "component": "C", "field": "f"}]})", "/steps/0: 'value' is missing"},
        {R"({"steps": [{"expectNoComponent": "A", "timeout": 1}]})", "/steps/0: 'component' (a registered component type) is missing"},
        {R"({"steps": [{"call": "A", "component": "C", "method": "M", "arg": [1]}]})", "/steps/0: 'arg' must be a number, a bool or a string"},
        {R"({"steps": [{"expectPosition": "A"}]})", "/steps/0: expectPosition needs 'near' or 'awayFrom'"},
        {R"({"steps": [{"expectPosition": "A", "near": [1, 2]}]})", "/steps/0: 'near' must be [x, y, z] or an object path, not [1,2]"},
        {R"({"steps": [{"expectTimeScale": "paused"}]})", "/steps/0: the time scale must be a number, 0 or more, not \"paused\""},
        {R"({"steps": [{"play": "campaign:0"}]})", "/steps/0: expected royale, or campaign:N with N a level number from 1, not 'campaign:0'"},
    };
    for (const auto& c : cases) {
        // All entries share the same two checks, so the trace is what tells which script failed.
        SCOPED_TRACE(c.json);
        const QaScript script = parseQaScript(c.json, "s.json");
        EXPECT_NE(script.error.find(c.message), std::string::npos) << script.error;
        // No step may survive an error, even one that was fine by itself. The "clik" and "timeout"
        // entries show this: both hold a valid wait, and it has to be dropped too.
        EXPECT_TRUE(script.steps.empty());
    }
}

// Two separate checks: a long script in which each step has to be accepted, then a load from a
// path where no file was written. No world is set up, so names such as A, C and f are plain text
// to the parser and need not exist.
TEST(QaScript, EveryActionParsesAndAMissingFileIsAnError) {
    // Actions with several forms appear more than once: a drag starts at an object or at a pixel
    // and ends by an offset or at an object, and a preference is set with and without "as". The
    // screenshot step also shows that a step may carry a "note" without it counting as a second
    // action.
    const QaScript script = parseQaScript(R"({"steps": [
        {"wait": 0.5}, {"waitActive": "A"}, {"expectActive": "A", "timeout": 1}, {"expectInactive": "A"},
        {"click": "A", "finger": 2}, {"key": "P"}, {"keyDown": "S"}, {"keyUp": "S"},
        {"touch": "A", "phase": "Ended"}, {"drag": "A", "by": [10, 0]}, {"drag": [0, 0], "to": "A"},
        {"type": "x", "submit": true}, {"setPref": "K", "value": "text"}, {"setPref": "K", "value": 2, "as": "float"},
        {"expectPref": "K", "equals": 0.5}, {"expectText": "A", "contains": "x"}, {"expectLog": "x", "timeout": 2},
        {"screenshot": "a.png", "note": "the menu"},
        {"expectField": "A", "component": "C", "field": "f", "near": 2, "within": 0.5, "timeout": 1},
        {"setField": "A", "component": "C", "field": "f", "value": [1, 2]}, {"call": "A", "component": "C", "method": "M", "arg": 3},
        {"expectPosition": "A", "awayFrom": "B", "by": 2}, {"expectPosition": "A", "near": [1, 2, 3]},
        {"lookAt": "A/Head"}, {"play": "campaign:3", "timeout": 10}, {"expectTimeScale": 0, "timeout": 1},
        {"expectEvent": "Abort_Campaign_Mission_11"}, {"expectNoComponent": "A", "component": "C", "timeout": 1}
    ]})", "all.json");
    // Comparing with the empty string prints the parser's message on failure, which names the step
    // that was refused.
    EXPECT_EQ(script.error, "");
    // Tied to the list above: adding or removing a step there means changing this number.
    EXPECT_EQ(script.steps.size(), 28u);
    // A step keeps its own JSON in compact form, without the spaces of the source. Index 4 is the
    // click because the first line of the list holds four steps, 0 to 3.
    EXPECT_EQ(script.steps[4].text, R"({"click":"A","finger":2})");

    // The temporary folder lives until the end of this statement, so the folder is there during
    // the load and only the file is absent.
    const QaScript missing = loadQaScript(quarn::testing::TempFolder().file("none.json"));
    // A file that can't be read is reported through the same error field as a malformed script, so
    // a caller has one place to look.
    EXPECT_NE(missing.error.find("none.json: cannot be read"), std::string::npos) << missing.error;
}

}  // namespace
}  // namespace quarn::app
