/*
 * Checks that scenes, prefabs, models, palettes and animations accept a leading generatedBy field
 * without loosening their other checks. One function per kind turns its reader's way of reporting,
 * an error string or a thrown ContentFileError, into a returned string that is empty on success.
 * The test runs a table of cases through these functions, building each text from a shared header
 * and the case's own fields.
 */
#include "engine/anim/animation_file.h"
#include "engine/core/world.h"
#include "engine/model/content_file_error.h"
#include "engine/model/model_file.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/scene_loader.h"
#include "tests/engine/scene/fixture_components.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace quarn {
namespace {

// Reads one file's text as its kind of content; the error line, or nothing when it loaded.
using ReadContent = std::function<std::string(testing::TempFolder&, const std::string& text)>;

std::string loadScene(testing::TempFolder&, const std::string& text) {
    World world;
    std::string error;
    loadSceneText(world, world.createScene(), "scene.json", text, &error);
    if (!error.empty()) {
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        // The World is new for each call, so the count covers this load alone.
        EXPECT_EQ(world.log().lines().size(), 1u) << "one error line";
    }
    return error;
}

std::string loadPrefab(testing::TempFolder& folder, const std::string& text) {
    folder.write("prefabs/made.json", text);
    World world;
    // The scene names its prefab by a relative path, which is resolved against this service's
    // folder.
    world.addService<ContentFolder>(ContentFolder{folder.path()});
    std::string error;
    loadSceneText(world, world.createScene(), "scene.json", R"({"objects": [{"prefab": "prefabs/made.json"}]})", &error);
    if (!error.empty()) {
        EXPECT_EQ(world.log().lines().size(), 1u) << "one error line";
    }
    return error;
}

// Only ContentFileError becomes a returned string; another exception passes through and fails the
// test.
std::string describeThrow(const std::function<void()>& read) {
    try {
        read();
        return {};
    } catch (const ContentFileError& e) {
        return e.what();
    }
}

std::string loadModel(testing::TempFolder& folder, const std::string& text) {
    return describeThrow([&] { readModelFile(folder.write("models/made.json", text)); });
}

std::string loadPalettes(testing::TempFolder& folder, const std::string& text) {
    return describeThrow([&] { readPaletteFile(folder.write("models/palettes.json", text)); });
}

std::string loadAnimation(testing::TempFolder& folder, const std::string& text) {
    // The return type is spelt out because a body that only throws would be deduced as void. A
    // case that imported clips would end in this error.
    const auto noImports = [](const std::string& name) -> const ClipSet& { throw ContentFileError(name, "", "no imports"); };
    return describeThrow([&] { readAnimationFile(folder.write("animations/made.json", text), noImports); });
}

// A file a script wrote names the script first; every reader takes that and still refuses a misspelt field.
TEST(GeneratedFiles, NameTheirScriptAndAreStillCheckedFieldByField) {
    struct Case {
        const char* kind;
        ReadContent read;
        std::string fields;      // the file's own fields, after the script's name
        std::string misspelt;    // the same file with a field misspelt
        std::string refusal;     // the start of the error it gives
    };
    const Case cases[] = {
        {"scene", loadScene, R"("objects": [{"name": "A"}])", R"("objcts": [])",
         R"(scene file 'scene.json': at /objcts: expected only "objects"; found "objcts")"},
        {"prefab", loadPrefab, R"("name": "Made", "components": [{"type": "Target"}])", R"("name": "Made", "componets": [])",
         "scene file 'scene.json': at /objects/0: in prefab 'prefabs/made.json' at /componets: expected one of"},
        {"model", loadModel, R"("parts": [{"name": "body"}])", R"("parts": [{"name": "body"}], "socket": [])", "/socket"},
        {"palettes", loadPalettes, R"("desert": {"sand": "#ff0000"})", R"("desert": {"sand": "sand"})", "/desert/sand"},
        {"animation", loadAnimation, R"("clips": {"idle": {"length": 1, "tracks": {"arm": [{"t": 0}]}}})",
         R"("clip": {})", "/clip"},
    };
    testing::TempFolder folder;
    // Left open on purpose: the header ends in a comma, and each use appends the fields and the
    // closing brace.
    const std::string header = R"({"generatedBy": "tools/made.py --size 3", )";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.read(folder, header + c.fields + "}"), "") << "a file naming its script loads";
        EXPECT_EQ(c.read(folder, "{" + c.fields + "}"), "") << "a hand-written file needs no such field";
        const std::string misspelt = c.read(folder, header + c.misspelt + "}");
        // Searched for anywhere in the message, since the model, palette and animation cases give
        // only the path to the fault.
        EXPECT_NE(misspelt.find(c.refusal), std::string::npos) << misspelt;
        EXPECT_EQ(misspelt.find('\n'), std::string::npos) << "one line: " << misspelt;
        // The case's good fields are used here, so the number 3 is the only thing left to refuse.
        const std::string notAText = c.read(folder, R"({"generatedBy": 3, )" + c.fields + "}");
        EXPECT_NE(notAText.find("generatedBy: expected the text naming the script"), std::string::npos) << notAText;
    }
}

}  // namespace
}  // namespace quarn
