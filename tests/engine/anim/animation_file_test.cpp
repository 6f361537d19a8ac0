/*
 * Checks how animation files are read, first one at a time through readAnimationFile and then by
 * name through AnimationLibrary. The reader reports a fault by throwing ContentFileError, whose
 * JSON pointer gives the place and whose message says what was expected. The library turns such
 * faults into a null graph and a line in the world's log, so its test looks there instead. Files
 * are written to a temporary folder, and the library finds them through the world's ContentFolder
 * service.
 */
#include "engine/anim/animation_file.h"

#include "engine/anim/animation_library.h"
#include "engine/core/world.h"
#include "engine/model/content_file_error.h"
#include "engine/scene/content_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

// Stands in for the lookup of imported clips that readAnimationFile takes. It throws and so never
// returns a reference; none of the bad texts has an import, so a call to it would show up as a
// wrong pointer or message.
const ClipSet& noImports(const std::string& name) { throw ContentFileError(name, "", "no imports here"); }

TEST(AnimationFile, RefusesBadFilesNamingThePlaceAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* pointer;
        const char* says;
    };
    // Valid pieces for building the texts: a one-second clip "a" with a single key at 0, and a
    // state "s" that plays it. Because these parts are right, the error must come from what a text
    // adds or replaces.
    const std::string clip = R"("clips": {"a": {"length": 1, "tracks": {"arm": [{"t": 0}]}}})";
    const std::string states = R"("states": [{"name": "s", "clip": "a"}])";
    // Puts the valid clip in front of the given members and closes the object, so the argument
    // must be a comma-separated list of members without outer braces.
    const auto with = [&](const std::string& rest) { return "{" + clip + ", " + rest + "}"; };
    const std::string texts[] = {
        R"({"clips": {"a": {"tracks": {}}}})",
        R"({"clips": {"a": {"length": 0, "tracks": {}}}})",
        R"({"clips": {"a": {"length": 1, "tracks": {"arm": []}}}})",
        R"({"clips": {"a": {"length": 1, "tracks": {"arm": [{"t": 0.5}, {"t": 0.2}]}}}})",
        R"({"clips": {"a": {"length": 1, "tracks": {"arm": [{"t": 2}]}}}})",
        R"({"clips": {"a": {"length": 1, "tracks": {"arm": [{"t": 0, "turn": [1, 2, 3]}]}}}})",
        with(R"("states": [])"),
        with(R"("states": [{"name": "s", "clip": "b"}])"),
        with(R"("states": [{"name": "s", "clip": "a"}, {"name": "s", "clip": "a"}])"),
        with(states + R"(, "initialState": "t")"),
        with(R"("parameters": [{"name": "P", "type": "int"}], )" + states),
        with(states + R"(, "transitions": [{"from": "s", "to": "u", "when": []}])"),
        with(states + R"(, "transitions": [{"from": "s", "to": "s"}])"),
        with(R"("parameters": [{"name": "T", "type": "trigger"}], )" + states +
             R"(, "transitions": [{"from": "any", "to": "s", "when": [{"parameter": "U"}]}])"),
        with(R"("parameters": [{"name": "B", "type": "bool"}], "states": [{"name": "s", "blend": "B", "clips": []}])"),
        with(states + R"(, "transitions": [{"from": "s", "to": "s", "exitTime": 1, "blend": -1}])"),
        with(states + R"(, "layers": [{"name": "upper", "parts": [], "states": [{"name": "none"}]}])"),
        with(states + R"(, "layers": [{"name": "base", "parts": ["arm"], "states": [{"name": "none"}]}])"),
        with(states + R"(, "layers": [{"name": "upper", "parts": ["arm"], "states": [{"name": "none"}],
                          "transitions": [{"from": "s", "to": "none", "exitTime": 1}]}])"),
        R"({"clips": {"a": {"length": 1e999, "tracks": {}}}})",
        R"({"clips": {"a": {"length": 1e300, "tracks": {}}}})",
        R"({"clips": {"a": {"length": 1, "tracks": {"arm": [{"t": 0, "rotation": [0, 1e300, 0]}]}}}})",
    };
    // Row i describes texts[i], so a new case needs an entry at the same place in both arrays. For
    // example, texts[3] has keys at 0.5 and then 0.2, and row 3 blames the second key,
    // /clips/a/tracks/arm/1/t. Near the end, 1e999 does not fit a double and fails as JSON, with
    // an empty pointer, while 1e300 parses but is far beyond a float and is refused at its own
    // place.
    const Case cases[] = {
        {"", "/clips/a/length", "is missing"},
        {"", "/clips/a/length", "above zero"},
        {"", "/clips/a/tracks/arm", "expected a list of keys"},
        {"", "/clips/a/tracks/arm/1/t", "increasing order"},
        {"", "/clips/a/tracks/arm/0/t", "clip's length"},
        {"", "/clips/a/tracks/arm/0/turn", "not a known key"},
        {"", "/states", "at least one state"},
        {"", "/states/0/clip", "expected the name of a clip"},
        {"", "/states/1/name", "expected a new state name"},
        {"", "/initialState", "expected the name of a state"},
        {"", "/parameters/0/type", "expected \"bool\", \"float\" or \"trigger\""},
        {"", "/transitions/0/to", "expected the name of a state"},
        {"", "/transitions/0", "would fire at once"},
        {"", "/transitions/0/when/0/parameter", "expected the name of a parameter"},
        {"", "/states/0/blend", "expected a float parameter"},
        {"", "/transitions/0/blend", "from 0"},
        {"", "/layers/0/parts", "expected the parts this layer moves"},
        {"", "/layers/0/name", "expected a new layer name"},
        {"", "/layers/0/transitions/0/from", "expected the name of a state"},
        {"", "", "is not valid JSON"},
        {"", "/clips/a/length", "expected a number"},
        {"", "/clips/a/tracks/arm/0/rotation", "three numbers"},
    };
    // The loop uses one index for both arrays, so a text without its row must stop the test here.
    ASSERT_EQ(std::size(texts), std::size(cases));
    testing::TempFolder folder;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string path = folder.write("bad.json", texts[i]);
        try {
            readAnimationFile(path, noImports);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // texts are still tried.
            ADD_FAILURE() << "accepted " << texts[i];
        } catch (const ContentFileError& e) {
            // The place must match exactly, while for the message a fragment is enough, which
            // leaves its wording free to change around it.
            EXPECT_EQ(e.pointer(), cases[i].pointer) << texts[i];
            EXPECT_NE(e.message().find(cases[i].says), std::string::npos) << texts[i] << " -> " << e.what();
        }
    }
}

TEST(AnimationLibrary, ImportsClipsFromOtherFilesAndRefusesImportCycles) {
    testing::TempFolder folder;
    folder.write("animations/base.json", R"({"clips": {"wave": {"length": 1, "tracks": {"arm": [{"t": 0}]}}}})");
    // This file has no clips of its own: its state plays "wave", which comes from base, and so
    // does the channel "arm" expected below.
    folder.write("animations/user.json", R"({"import": ["base"], "states": [{"name": "s", "clip": "wave"}]})");
    // The two files import each other. The state's clip "x" exists in neither, so the log is
    // checked for the cycle itself; a null graph alone could have had another cause.
    folder.write("animations/loopA.json", R"({"import": ["loopB"], "states": [{"name": "s", "clip": "x"}]})");
    folder.write("animations/loopB.json", R"({"import": ["loopA"]})");
    World world;
    world.addService<ContentFolder>(ContentFolder{folder.path()});
    auto& library = AnimationLibrary::of(world);
    auto graph = library.graph("user");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->channels, std::vector<std::string>{"arm"});
    EXPECT_EQ(library.graph("loopA"), nullptr);
    EXPECT_TRUE(world.log().contains("imports itself"));
    // The same file served as an import above. Clips without states are enough for that, but not
    // for a graph of its own.
    EXPECT_EQ(library.graph("base"), nullptr);
    EXPECT_TRUE(world.log().contains("animation base: the file has no states"));
}

}  // namespace
}  // namespace quarn
