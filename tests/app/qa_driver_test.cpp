// The QA driver against a small menu built in code: real touches through Input and hit testing,
// preferences, texts, objects appearing later; the first failure names what was in the way.
#include "app/qa_driver.h"
#include "app/qa_script.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace quarn::app {
namespace {

// Has no behaviour of its own; it gives the menu a component on which a delayed call can be set.
class LaterProbe : public Component {};

// Owns one world at a time with a small menu in it. A test hands drive a script, or adds the
// driver itself, and then looks at the printed lines, the exit status and the preferences.
class QaDriverTest : public ::testing::Test {
protected:
    QaDriverTest() { restart(); }

    // A fresh game with the menu and an empty preference store.
    void restart() {
        // The old world goes before the new one is made, so two never live at once on the same
        // preference folder. From here until it is set again below, `prefs` points at a service
        // that is gone.
        worldPtr.reset();
        worldPtr = std::make_unique<World>();
        World& world = *worldPtr;
        world.addService<Input>(world);
        world.addService<UiSystem>(world);
        prefs = &world.addService<PreferenceStore>(folder.path(), world.log());
        // The folder outlives each world, so anything an earlier world stored there has to be
        // cleared; the failure case that expects no 'Clicks' key depends on it.
        prefs->deleteAll();
        buildMenu();
    }

    // Anchors and pivot all sit at (0, 0), so `at` is the offset of the element's own zero corner
    // and `size` is its full size. The centre is then at + size / 2: for Hidden, (900, 400) + (50,
    // 50) = (950, 450), the touch point named in the failure test.
    GameObject& element(const std::string& name, Transform& parent, glm::vec2 at, glm::vec2 size) {
        GameObject& o = worldPtr->createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = at, rt.sizeDelta = size;
        return o;
    }

    void buildMenu() {
        World& world = *worldPtr;
        GameObject& canvas = world.createObject("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& menu = world.createObject("Menu", &canvas.transform());
        // The listeners below hold this text by reference, which works because it lives in the
        // same world as they do. It starts empty, and the failed text check reports it as "".
        Text& status = element("Status", menu.transform(), {0, 600}, {400, 50}).addComponent<Text>();

        GameObject& play = element("Play", menu.transform(), {100, 100}, {200, 80});
        play.addComponent<Image>();
        play.addComponent<Button>().onClick.addListener([this, &status] {
            // Adds to the stored count instead of setting a flag, so that two clicks can be told
            // from one.
            prefs->setInt("Clicks", prefs->getInt("Clicks") + 1);
            status.text = "played";
        });

        // The slider runs from x = 100 to x = 500. The script's drag ends at 400, which gives (400
        // - 100) / 400 = 0.75, and its y of 320 is the middle of the bar.
        GameObject& volume = element("Volume", menu.transform(), {100, 300}, {400, 40});
        volume.addComponent<Image>();
        volume.addComponent<Slider>().onValueChanged.addListener([this](float v) { prefs->setFloat("Volume", v); });

        GameObject& name = element("Name", menu.transform(), {600, 100}, {300, 60});
        name.addComponent<Image>();
        auto& field = name.addComponent<InputField>();
        // The typed "Ada\nLovelace" loses its line break and is cut at 8 characters, so the field
        // submits "AdaLovel".
        field.characterLimit = 8;
        field.onSubmit.addListener([&status](std::string s) { status.text = "hello " + s; });

        GameObject& hidden = element("Hidden", menu.transform(), {900, 400}, {100, 100});
        hidden.addComponent<Image>();
        hidden.addComponent<Button>();
        // Covers x 850 to 1150 and y 350 to 650, and so the whole of Hidden. It comes after Hidden
        // among the menu's children, which puts it on top; an image without a button is enough to
        // take the touch.
        element("Cover", menu.transform(), {850, 350}, {300, 300}).addComponent<Image>();

        GameObject& off = element("Off", menu.transform(), {100, 450}, {100, 50});
        off.addComponent<Image>();
        // A touch does reach this button, but it refuses the press, which is a different failure
        // from being covered.
        off.addComponent<Button>().interactable = false;

        GameObject& later = world.createObject("Later", &menu.transform(), false);
        // The timer sits on the active Menu, not on the object it will show. Half a second is long
        // enough for a check in the first frames to find Later inactive, and short enough for the
        // script's 2 second wait.
        menu.addComponent<LaterProbe>().invoke("show", 0.5, [&later] { later.setActive(true); });
    }

    // Runs the script to its end; returns what the driver printed.
    std::string drive(const std::string& json) {
        World& world = *worldPtr;
        QaScript script = parseQaScript(json, "test.json");
        // Checked before the script is moved into the driver.
        EXPECT_EQ(script.error, "");
        std::FILE* out = std::tmpfile();
        world.addService<QaDriver>(world, std::move(script), out);
        // At most 3000 frames of 1/60 s, or 50 seconds of game time, so a script that never
        // finishes cannot hang the test; normally the requested quit ends the loop.
        for (int frame = 0; frame < 3000 && !world.quitRequested(); ++frame) world.frame(1.0 / 60);
        // The stream was written to last, so it has to be repositioned before it can be read, and
        // reading starts at the top.
        std::rewind(out);
        std::string printed;
        // `c` is an int so that EOF stays distinct from every character.
        for (int c; (c = std::fgetc(out)) != EOF;) printed += char(c);
        std::fclose(out);
        return printed;
    }

    // Declared before the world, so the folder is still there while the world and its preference
    // store are destroyed.
    quarn::testing::TempFolder folder;
    std::unique_ptr<World> worldPtr;
    // Belongs to the current world; each restart replaces it.
    PreferenceStore* prefs = nullptr;
};

TEST_F(QaDriverTest, AScriptDrivesTheMenuThroughRealTouchesAndChecksWhatHappened) {
    // The steps build on each other: the two clicks make the count 2, the drag sets the volume,
    // and the click on Name gives the field the focus that typing needs. A new step changes the
    // total of 14 in both checks below.
    const std::string printed = drive(R"({"steps": [
        {"click": "Canvas/Menu/Play"},
        {"click": "Canvas/Menu/Play"},
        {"expectPref": "Clicks", "equals": 2},
        {"expectText": "Canvas/Menu/Status", "equals": "played"},
        {"drag": [100, 320], "to": [400, 320], "seconds": 0.2},
        {"expectPref": "Volume", "equals": 0.75},
        {"click": "Canvas/Menu/Name"},
        {"type": "Ada\nLovelace", "submit": true},
        {"expectText": "Canvas/Menu/Status", "equals": "hello AdaLovel"},
        {"setPref": "Gold", "value": 7},
        {"expectPref": "Gold", "equals": 7},
        {"waitActive": "Canvas/Menu/Later", "timeout": 2},
        {"key": "P"},
        {"screenshot": "never.png"}
    ]})");
    EXPECT_TRUE(worldPtr->service<QaDriver>()->passed()) << printed;
    EXPECT_EQ(worldPtr->exitStatus(), 0);
    EXPECT_NE(printed.find("[14/14] {\"screenshot\":\"never.png\"} ok (skipped: nothing is rendered in this run)"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("qa: all 14 steps passed"), std::string::npos) << printed;
}

// Each step's line reaches the file as it is printed, so a run can be followed through a pipe and
// its lines survive a kill.
TEST_F(QaDriverTest, EachStepsLineIsWrittenOutAsItIsPrinted) {
    World& world = *worldPtr;
    const std::string path = folder.file("qa.txt");
    std::FILE* out = std::fopen(path.c_str(), "w");
    world.addService<QaDriver>(world, parseQaScript(R"({"steps": [
        {"click": "Canvas/Menu/Play"},
        {"waitActive": "Canvas/Menu/Later", "timeout": 2}]})", "test.json"), out);
    // Five frames are about 0.08 s, well short of the 0.5 s after which Later appears, so the run
    // is caught in the middle of its second step.
    for (int frame = 0; frame < 5; ++frame) world.frame(1.0 / 60);  // the click is done, "Later" shows after 0.5 s
    const auto written = [&] {
        // A second handle on the same path sees just what has left the driver's buffer, so a line
        // that was printed but not flushed would be missing here.
        std::FILE* in = std::fopen(path.c_str(), "r");
        std::string text;
        for (int c; (c = std::fgetc(in)) != EOF;) text += char(c);
        std::fclose(in);
        return text;
    };
    EXPECT_EQ(written(), "[1/2] {\"click\":\"Canvas/Menu/Play\"} ok\n") << "the second step is still waiting";
    std::fclose(out);
}

TEST_F(QaDriverTest, FailuresSayWhatWasExpectedAndWhatWasFound) {
    struct Case {
        // Written without spaces, exactly as the driver prints a step, because the same text is
        // searched for in its output.
        const char* step;
        const char* expected;
        const char* found;
    };
    const Case cases[] = {
        {R"({"click":"Canvas/Menu/Hidden"})", "a touch at (950, 450) to press 'Canvas/Menu/Hidden'",
         "'Canvas/Menu/Cover' takes the touch"},
        {R"({"click":"Canvas/Menu/Off"})", "a touch at (150, 475) to press 'Canvas/Menu/Off'", "'Canvas/Menu/Off' is not interactable"},
        {R"({"click":"Canvas/Menu/Nowhere"})", "'Canvas/Menu/Nowhere' on a canvas, active", "no such object"},
        {R"({"expectText":"Canvas/Menu/Status","equals":"won"})", "the text of 'Canvas/Menu/Status' to be \"won\"", "\"\""},
        {R"({"expectPref":"Clicks","equals":3})", "preference 'Clicks' = int 3", "no such key"},
        {R"({"expectActive":"Canvas/Menu/Later"})", "'Canvas/Menu/Later' active", "inactive"},
        {R"({"type":"abc"})", "an input field with the focus", "none has it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Each case needs a new world: the last one has been asked to quit and already has a
        // driver.
        restart();
        // The step stands between two waits of zero, so it is number 2 of 3. The first shows that
        // a passing step comes before it, and the third must never be printed, since the run ends
        // at the first failure.
        const std::string printed = drive(std::string(R"({"steps": [{"wait": 0}, )") + c.step + R"(, {"wait": 0}]})");
        EXPECT_EQ(worldPtr->exitStatus(), 1);
        EXPECT_NE(printed.find(std::string("[2/3] ") + c.step + " FAILED\n"), std::string::npos) << printed;
        EXPECT_NE(printed.find(std::string("  expected: ") + c.expected + "\n"), std::string::npos) << printed;
        EXPECT_NE(printed.find(std::string("  found:    ") + c.found + "\n"), std::string::npos) << printed;
        EXPECT_EQ(printed.find("[3/3]"), std::string::npos) << printed;
    }
}

}  // namespace
}  // namespace quarn::app
