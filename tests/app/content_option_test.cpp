// Where the game reads its content: the folder given with --content, or the one beside the program.
#include "tests/support/boot_content.h"
#include "tests/support/quarn_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quarn::app {
namespace {

using quarn::testing::TempFolder;

// A log that is missing reads as an empty string, so a search for an expected line then fails, but
// a check that a line is absent passes. Call it after the run has returned.
std::string readLog(const TempFolder& data) {
    std::ifstream file(data.path() + "/quarn.log");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ContentOption, TheGivenFolderIsReadAndAFolderWithoutScenesIsRefused) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "needs the quarn program (run through ctest)";
    TempFolder content, data;
    // The scene is called 'fixture' so that its name in the log shows which folder was read; the
    // shipped scene 0 is called 'startup'.
    content.write("scenes/build_list.json", R"({"scenes": [{"name": "fixture", "file": "fixture.json"}]})");
    content.write("scenes/fixture.json", R"({"objects": [{"name": "Only"}]})");
    quarn::testing::copyBootContent(content);
    // Each run gets a data folder of its own, so the log holds the lines of that run alone.
    const auto run = quarn::testing::runQuarn("--headless --seconds 0.1 --data-dir " + data.path() + " --content " + content.path());
    EXPECT_EQ(run.status, 0) << readLog(data);
    EXPECT_NE(readLog(data).find("scene 0 'fixture' active"), std::string::npos) << "the given folder's scenes were read";

    // A content folder with no scenes at all gives status 2, as a bad option does; a damaged file
    // in an otherwise usable folder gives 1, as the next test shows.
    TempFolder empty, data2;
    EXPECT_EQ(quarn::testing::runQuarn("--headless --seconds 0.1 --data-dir " + data2.path() + " --content " + empty.path()).status, 2);
}

// Every weapon at zero damage would make every fight unwinnable: a damaged catalogue stops the start.
TEST(ContentOption, ADamagedWeaponCatalogueRefusesToStart) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "needs the quarn program (run through ctest)";
    const std::string catalogue = quarn::testing::shippedContent("weapons.json");
    // Returns a copy of the shipped catalogue with the first match of `from` changed. The text
    // must occur in the file exactly as spelled: if it does not, find returns npos and replace
    // throws std::out_of_range, so a change to the shipped weapons.json can mean changing these
    // cases too.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = catalogue;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* what;
        // The whole of weapons.json for the case; an empty text means that the file is not
        // written.
        std::string text;
        // A fragment the log must hold. The wrong type is reported by its path, which points at
        // the first weapon of the first category, so the first damage of 28 in the file has to be
        // that weapon's. The unknown field is added beside the right one, so that the stray name
        // is the one thing wrong.
        const char* says;
    } cases[] = {
        {"truncated", catalogue.substr(0, catalogue.size() / 2), "not valid JSON"},
        {"a wrong type", replaced("\"weaponDamage\": 28", "\"weaponDamage\": \"strong\""), "/categories/0/weapons/0/weaponDamage"},
        {"an unknown field", replaced("\"weaponDamage\": 28", "\"weaponDamag\": 28, \"weaponDamage\": 28"), "weaponDamag"},
        {"negative damage", replaced("\"weaponDamage\": 28", "\"weaponDamage\": -28"), "expected a whole number from 0"},
        {"a name twice", replaced("\"weaponName\": \"M4\"", "\"weaponName\": \"AK47\""), "more than once"},
        {"no file", "", "weapons.json"},
    };
    for (const auto& c : cases) {
        TempFolder content, data;
        content.write("scenes/build_list.json", R"({"scenes": [{"name": "fixture", "file": "fixture.json"}]})");
        content.write("scenes/fixture.json", R"({"objects": [{"name": "Only"}]})");
        // The input file is copied by itself, which leaves weapons.json to the case alone.
        content.write("input.json", quarn::testing::shippedContent("input.json"));
        if (!c.text.empty()) content.write("weapons.json", c.text);
        const auto run = quarn::testing::runQuarn("--headless --seconds 0.1 --data-dir " + data.path() + " --content " + content.path());
        // Status 1, not 2: the folder is accepted and the fault lies in a file inside it.
        EXPECT_EQ(run.status, 1) << c.what;
        const std::string log = readLog(data);
        EXPECT_NE(log.find("weapons.json"), std::string::npos) << c.what << ": " << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << c.what << ": " << log;
        // The start has to stop before the first scene; a scene that became active would mean the
        // catalogue's fault was passed over.
        EXPECT_EQ(log.find("scene 0 'fixture' active"), std::string::npos) << c.what << ": started all the same";
    }
}

// A headless run is a check: a content fault fails it, and each fault is one line however often met.
TEST(ContentOption, AHeadlessRunThatMeetsAContentFaultEndsWithOne) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "needs the quarn program (run through ctest)";
    const struct {
        const char* what;
        // One scene object as JSON, repeated below to fill the scene.
        const char* objects;
        int status;
    } cases[] = {
        {"no fault", R"({"name": "Crate", "components": [{"type": "ModelRenderer", "fields": {"model": "crate"}}]})", 0},
        {"an unknown model", R"({"name": "Ghost", "components": [{"type": "ModelRenderer", "fields": {"model": "ghost"}}]})", 1},
        {"a broken model", R"({"name": "Broken", "components": [{"type": "ModelRenderer", "fields": {"model": "broken"}}]})", 1},
    };
    for (const auto& c : cases) {
        TempFolder content, data;
        content.write("scenes/build_list.json", R"({"scenes": [{"name": "fixture", "file": "fixture.json"}]})");
        std::string objects = c.objects;
        // Five equal objects in all, the first and four copies, so a bad model is met five times
        // in one run and must still be logged once.
        for (int i = 0; i < 4; ++i) objects += std::string(", ") + c.objects;
        content.write("scenes/fixture.json", "{\"objects\": [" + objects + "]}");
        quarn::testing::copyBootContent(content);
        // The crate is the one shipped model here, and 'ghost' has no file. The broken model is
        // written in every case, so the case without a fault also shows that a bad file no object
        // uses does not fail the run.
        for (const char* file : {"models/crate.json", "models/palettes.json"})
            content.write(file, quarn::testing::shippedContent(file));
        // 1e999 is beyond the range of a double, whose largest value is about 1.8e308, so the
        // position cannot be read as a finite number.
        content.write("models/broken.json", R"({"parts": [{"name": "a", "position": [1e999, 0, 0]}]})");
        const auto run = quarn::testing::runQuarn("--headless --seconds 0.2 --data-dir " + data.path() + " --content " + content.path());
        EXPECT_EQ(run.status, c.status) << c.what << ": " << readLog(data);
        const std::string log = readLog(data);
        std::size_t errors = 0;
        // Counts the error marks in the log, starting each search one character past the last
        // match so that the loop moves on.
        for (std::size_t at = log.find("[error]"); at != std::string::npos; at = log.find("[error]", at + 1)) ++errors;
        // For a bad model the two are its own line and the closing verdict: five objects with the
        // same fault give 2, not 6.
        EXPECT_EQ(errors, c.status == 0 ? 0u : 2u) << c.what << ": the fault once, then the run's verdict\n" << log;
    }
}

TEST(ContentOption, WithoutTheOptionTheContentBesideTheProgramIsUsed) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "needs the quarn program (run through ctest)";
    TempFolder data;
    // No --content here, so the scene name in the log tells which folder was chosen. The run must
    // also log no error, which makes this a check of the shipped content's start.
    const auto run = quarn::testing::runQuarn("--headless --seconds 0.1 --data-dir " + data.path());
    EXPECT_EQ(run.status, 0);
    const std::string log = readLog(data);
    EXPECT_NE(log.find("scene 0 'startup' active"), std::string::npos);
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace quarn::app
