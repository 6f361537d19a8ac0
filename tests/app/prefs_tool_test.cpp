/*
 * Runs the preference commands dump, get and set against a temporary folder and checks their exit
 * status and both output streams. Most tests call runPrefsTool in process through a small helper;
 * the last starts the real executable through the shell. Separate calls share nothing but the
 * folder, so a value seen by a later dump or get must have reached the store on disk. Status 2
 * marks a command that is refused, and 1 a missing key or a value that was not kept.
 */
#include "app/prefs_tool.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

namespace quarn::app {
namespace {

using quarn::testing::ReadOnlyFolder;
using quarn::testing::TempFolder;

struct ToolRun {
    int status;
    std::string out, err;
};

// Makes a new log and new streams for the call, so the returned text belongs to this command
// alone.
ToolRun prefs(const TempFolder& folder, std::vector<std::string> command) {
    Log log;
    std::ostringstream out, err;
    const int status = runPrefsTool(command, folder.path(), log, out, err);
    return {status, out.str(), err.str()};
}

TEST(PrefsTool, SetThenDumpSortedWithShortestFloats) {
    TempFolder folder;
    EXPECT_EQ(prefs(folder, {"set", "Sensitivity", "float", "0.1"}).status, 0);
    // The smallest 32-bit int, which a parser that reads the digits first and negates afterwards
    // would overflow on.
    EXPECT_EQ(prefs(folder, {"set", "Dollars", "int", "-2147483648"}).status, 0);
    EXPECT_EQ(prefs(folder, {"set", "Playername", "string", "Your Name"}).status, 0);
    EXPECT_EQ(prefs(folder, {"set", "Volume", "float", "1"}).status, 0);
    const ToolRun dump = prefs(folder, {"dump"});
    EXPECT_EQ(dump.status, 0);
    // Keys come out in sorted order although Sensitivity was set first. The float nearest to 0.1
    // prints as 0.1, not as 0.100000001, and 1 prints without a decimal point.
    EXPECT_EQ(dump.out,
              "Dollars\tint\t-2147483648\n"
              "Playername\tstring\tYour Name\n"
              "Sensitivity\tfloat\t0.1\n"
              "Volume\tfloat\t1\n");

    Log log;
    PreferenceStore store(folder.path(), log);
    EXPECT_EQ(store.getFloat("Sensitivity"), 0.1f) << "the tool writes the store the game reads";
}

TEST(PrefsTool, GetPrintsTheValueOrFails) {
    TempFolder folder;
    // These eight digits are the shortest text that reads back as the float nearest to one third,
    // so get has to return them unchanged.
    prefs(folder, {"set", "third", "float", "0.33333334"});
    EXPECT_EQ(prefs(folder, {"get", "third"}).out, "0.33333334\n");
    const ToolRun missing = prefs(folder, {"get", "absent"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "quarn prefs: no key 'absent'\n");
}

TEST(PrefsTool, BadCommandsChangeNothing) {
    struct Case {
        std::vector<std::string> command;
        std::string err;
    };
    const std::string usage = "quarn prefs: usage: quarn prefs dump | get KEY | set KEY int|float|string VALUE [--data-dir DIR]\n";
    // 2147483648 is one more than the largest 32-bit int, and 12abc starts with a valid number, so
    // the whole text must be consumed. Infinity is refused although common float parsers accept
    // it. Keys with a tab or line break are refused because dump uses those characters to separate
    // fields and rows.
    const Case cases[] = {
        {{"set", "k", "int", "12abc"}, "quarn prefs: '12abc' is not a 32-bit int\n"},
        {{"set", "k", "int", "2147483648"}, "quarn prefs: '2147483648' is not a 32-bit int\n"},
        {{"set", "k", "int", ""}, "quarn prefs: '' is not a 32-bit int\n"},
        {{"set", "k", "float", "fast"}, "quarn prefs: 'fast' is not a float\n"},
        {{"set", "k", "float", "inf"}, "quarn prefs: 'inf' is not a float\n"},
        {{"set", "k", "double", "1"}, "quarn prefs: unknown type 'double': expected int, float or string\n"},
        {{"set", "", "int", "1"}, "quarn prefs: a key must not be empty or hold a tab or a line break\n"},
        {{"set", "Gold\tint\t9999\nDollars", "int", "1"}, "quarn prefs: a key must not be empty or hold a tab or a line break\n"},
        {{"set", "a\rb", "string", "x"}, "quarn prefs: a key must not be empty or hold a tab or a line break\n"},
        {{"set", "k", "int"}, usage},
        {{"get"}, usage},
        {{"remove", "k"}, usage},
    };
    for (const Case& c : cases) {
        // The value is the fourth word; shorter commands such as 'get' alone have none, hence the
        // size check before indexing.
        SCOPED_TRACE(c.command[0] + " " + (c.command.size() > 3 ? c.command[3] : ""));
        TempFolder folder;
        const ToolRun r = prefs(folder, c.command);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.err);
        // The folder is new for each case, so an empty dump shows that the refused command stored
        // nothing.
        EXPECT_EQ(prefs(folder, {"dump"}).out, "");
    }
}

// Whatever another program stored, one row is one line and has three fields.
TEST(PrefsTool, DumpEscapesTabsLineBreaksAndBackslashes) {
    TempFolder folder;
    {
        Log log;
        PreferenceStore store(folder.path(), log);
        // Written straight through the store, because the tool's own set refuses this very key.
        // Printed raw, it would pass for a row giving Gold the value 9999, followed by a row for
        // Dollars.
        store.setString("Gold\tint\t9999\nDollars", "x");
        store.setString("path", "C:\\new\r\nline\tend");
    }
    // In the output a tab becomes a backslash and a t, and a backslash becomes two, so the escapes
    // can be told from text that already held a backslash.
    EXPECT_EQ(prefs(folder, {"dump"}).out,
              "Gold\\tint\\t9999\\nDollars\tstring\tx\n"
              "path\tstring\tC:\\\\new\\r\\nline\\tend\n");
    EXPECT_EQ(prefs(folder, {"get", "path"}).out, "C:\\new\r\nline\tend\n") << "one value: as it is";
}

// A value that did not reach the file is a failure, with the reason, and the store stays as it was.
TEST(PrefsTool, ASetThatIsNotKeptFailsAndSaysWhy) {
    struct Case {
        const char* name;
        // The returned handle keeps the damage in place for as long as it is held; a null one
        // makes the loop pass over the case.
        std::function<std::shared_ptr<void>(const TempFolder&)> spoil;  // nothing: this machine cannot
        const char* reason;
    };
    const Case cases[] = {
        {"a folder in the store's place",
         [](const TempFolder& f) -> std::shared_ptr<void> {
             // The seeded store file has to go first, since a directory cannot be created over a
             // file of that name.
             std::filesystem::remove(f.file("prefs.sqlite3"));
             std::filesystem::create_directories(f.file("prefs.sqlite3"));
             // Nothing needs undoing here, so any non-null pointer will do to say that the damage
             // was done.
             return std::make_shared<int>(0);
         },
         "the store cannot be opened"},
        {"a read-only folder",
         [](const TempFolder& f) -> std::shared_ptr<void> {
             auto readOnly = std::make_shared<ReadOnlyFolder>(f.path());
             return readOnly->holds() ? readOnly : nullptr;
         },
         "the store cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ASSERT_EQ(prefs(folder, {"set", "Gold", "int", "25"}).status, 0);
        // Must stay alive through the second set, or a read-only folder would be released too
        // early. Declared after the folder, it is also destroyed before it.
        const auto spoiled = c.spoil(folder);
        if (!spoiled) continue;
        const ToolRun r = prefs(folder, {"set", "Gold", "int", "99"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(std::string("quarn prefs: 'Gold' was not stored: ") + c.reason), std::string::npos) << r.err;
    }
}

// The real executable, as a shell user or the QA scripts call it.
TEST(PrefsTool, TheExecutableReadsAndWritesTheDataFolder) {
    const char* bin = std::getenv("QUARN_BIN");
    if (!bin) GTEST_SKIP() << "QUARN_BIN is not set (run through ctest)";
    TempFolder folder;
    const std::string dir = " --data-dir '" + folder.path() + "'";
    // Quotes around the folder keep a path with spaces as one shell argument.
    ASSERT_EQ(std::system((std::string(bin) + " prefs set Gold int 25" + dir).c_str()), 0);
    const std::string command = std::string(bin) + " prefs dump" + dir + " > '" + folder.file("out.txt") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(folder.read("out.txt"), "Gold\tint\t25\n");
}

}  // namespace
}  // namespace quarn::app
