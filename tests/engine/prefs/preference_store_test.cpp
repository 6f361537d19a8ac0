/*
 * Tests the preference store against real SQLite files in temporary folders: values and types
 * across a reopen, writes that outlive a killed process, and what happens when the file is
 * damaged, locked, read-only or changed by another program. Most tests run a store on a folder,
 * then look at the result through its getters, its log, the files left behind or a second
 * connection. Where a test reopens the folder, an inner block closes the first store beforehand,
 * so the second one can know the values only from disk. Helpers at the top and middle make the
 * damaged files and find the copies moved aside.
 */
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <filesystem>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace quarn {
namespace {

namespace fs = std::filesystem;
using testing::ReadOnlyFolder;
using testing::TempFolder;

// Runs SQL on the store's file through a connection of its own, as another program would.
void execOnFile(const TempFolder& folder, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(folder.file("prefs.sqlite3").c_str(), &db);
    // A failed statement is reported without leaving the function, so the connection is still
    // closed.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Returns bare file names, ready for folder.read(). The -wal and -shm companions of a copy are
// left out, so one damaged store counts as one.
std::vector<std::string> damagedCopies(const TempFolder& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder.path())) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("prefs.sqlite3.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            out.push_back(name);
    }
    return out;
}

TEST(PreferenceStore, EachTypeRoundTripsAcrossReopen) {
    TempFolder folder;
    // One third has no exact float form, so any detour through rounded text or a narrower format
    // would show in the equality check below.
    const float third = 1.0f / 3.0f;
    {
        Log log;
        PreferenceStore store(folder.path(), log);
        store.setInt("Dollars", 1500);
        store.setInt("min", std::numeric_limits<std::int32_t>::min());
        store.setFloat("Sensitivity", third);
        store.setString("Playername", "Your Name");
        store.setString("digits", "007");  // must stay text, not become the number 7
        store.setString("exponent", "1e5");
        // Quotes and SQL in both key and value would break a statement pasted together from text.
        store.setString("quote'; DROP TABLE prefs; --", "it's \"quoted\"");
        store.setString("empty", "");
        store.setInt("Dollars", 1750);  // overwrite keeps one row
    }
    Log log;
    PreferenceStore store(folder.path(), log);
    EXPECT_EQ(store.getInt("Dollars"), 1750);
    EXPECT_EQ(store.getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.getFloat("Sensitivity"), third) << "floats come back bit for bit";
    EXPECT_EQ(store.getString("Playername"), "Your Name");
    EXPECT_EQ(store.getString("digits"), "007");
    EXPECT_EQ(store.getString("exponent"), "1e5");
    EXPECT_EQ(store.getString("quote'; DROP TABLE prefs; --"), "it's \"quoted\"");
    EXPECT_TRUE(store.hasKey("empty"));
    // Nine writes but eight keys, since Dollars was written twice.
    EXPECT_EQ(store.entries().size(), 8u);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(PreferenceStore, MissingKeysAndOtherTypesReadTheMissingValue) {
    TempFolder folder;
    Log log;
    PreferenceStore store(folder.path(), log);
    store.setInt("i", 7);
    store.setFloat("f", 2.5f);
    store.setString("s", "text");

    struct Case { const char* key; std::int32_t asInt; float asFloat; const char* asString; };
    // Each row gives one key's answer from the three getters. Only the getter of the stored type
    // finds the value: "i" gives 7 as an int but the fallbacks -1.5 and "none" otherwise, with no
    // conversion between types.
    const Case cases[] = {
        {"absent", -1, -1.5f, "none"},
        {"i", 7, -1.5f, "none"},
        {"f", -1, 2.5f, "none"},
        {"s", -1, -1.5f, "text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.getInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.getFloat(c.key, -1.5f), c.asFloat);
        EXPECT_EQ(store.getString(c.key, "none"), c.asString);
    }
    EXPECT_FALSE(store.hasKey("absent"));
    store.setString("i", "now a string");  // a key changes type with its value
    EXPECT_EQ(store.getInt("i", -1), -1);
    EXPECT_EQ(store.getString("i"), "now a string");
    store.deleteKey("i");
    EXPECT_FALSE(store.hasKey("i"));
    store.deleteAll();
    EXPECT_TRUE(store.entries().empty());
}

TEST(PreferenceStore, EntriesAreSortedByKey) {
    TempFolder folder;
    Log log;
    PreferenceStore store(folder.path(), log);
    // Written out of order, so neither insertion order nor its reverse would pass for sorted.
    store.setInt("b", 2);
    store.setFloat("a", 0.5f);
    store.setString("c", "x");
    const auto entries = store.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    // std::get throws if the entry holds another type, so these lines check the type along with
    // the value.
    EXPECT_EQ(std::get<float>(entries[0].value), 0.5f);
    EXPECT_EQ(std::get<std::int32_t>(entries[1].value), 2);
    EXPECT_EQ(std::get<std::string>(entries[2].value), "x");
}

// A child writes numbered keys and reports each one after its write returned; the parent kills it
// mid-stream. Every reported key must be in the store afterwards.
TEST(PreferenceStore, WritesSurviveSigkill) {
    TempFolder folder;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // The store is opened after the fork and in the child alone, because an SQLite connection
        // must not be carried across a fork.
        Log log;
        PreferenceStore store(folder.path(), log);
        for (std::int32_t i = 0;; ++i) {
            // The number goes into the pipe only after setInt has returned, so whatever the parent
            // reads stands for a finished write.
            store.setInt("key" + std::to_string(i), i);
            // _exit ends the child without running the exit handlers and buffers it inherited from
            // the test program.
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(3);
        }
    }
    ::close(pipeFds[1]);
    // With the parent's write end closed, read returns 0 once the child is dead and the pipe is
    // drained. The first loop waits for key 200 before the kill. The second collects numbers that
    // were already in the pipe, which count as reported too.
    std::int32_t last = -1, reported = 0;
    while (last < 200 && ::read(pipeFds[0], &reported, sizeof reported) == sizeof reported) last = reported;
    ::kill(child, SIGKILL);
    while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported) last = reported;
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    // An exit with code 3 would mean that the child's pipe write failed and the kill proved
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child must die by the kill";
    ASSERT_GE(last, 200);

    Log log;
    PreferenceStore store(folder.path(), log);
    // With last = 200 this checks the 201 keys key0 to key200. A write that was under way at the
    // kill may be there or not, so it is not checked.
    for (std::int32_t i = 0; i <= last; ++i) ASSERT_EQ(store.getInt("key" + std::to_string(i), -1), i) << "key" << i;
    EXPECT_FALSE(log.contains("damaged"));
}

std::string garbage() { return std::string(4096, '\x5a'); }

// Makes a sound SQLite file that holds a table of some other program. Closing the connection
// leaves the content in the file itself, where the caller reads it.
std::string foreignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE notes(x TEXT); INSERT INTO notes VALUES('mine')", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return {};
}

// Builds a file that still begins like a store but is broken further in. The 500 values of 200
// bytes make it span many pages.
std::string truncatedStore(const TempFolder& folder) {
    {
        Log log;
        PreferenceStore store(folder.path(), log);
        for (int i = 0; i < 500; ++i) store.setString("k" + std::to_string(i), std::string(200, 'v'));
        store.save();
    }
    // Without its side files the store has no log from which SQLite could restore pages.
    fs::remove(folder.file("prefs.sqlite3-wal"));
    fs::remove(folder.file("prefs.sqlite3-shm"));
    std::string bytes = folder.read("prefs.sqlite3");
    bytes.resize(bytes.size() / 2);
    // Starts after the first 4096 bytes, so the SQLite header survives and the damage has to be
    // found deeper in the file.
    for (std::size_t i = 4096; i < bytes.size(); i += 97) bytes[i] = '\x77';
    return bytes;
}

TEST(PreferenceStore, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case { const char* name; std::function<std::string(const TempFolder&)> make; };
    const Case cases[] = {
        {"garbage bytes", [](const TempFolder&) { return garbage(); }},
        {"another program's database", [](const TempFolder& f) {
             foreignDatabase(f.file("prefs.sqlite3"));
             return f.read("prefs.sqlite3");
         }},
        {"cut and scribbled store", [](const TempFolder& f) { return truncatedStore(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string bytes = c.make(folder);
        // For the cut store this is the step that does the damage, as its maker only returns the
        // broken bytes and leaves the file whole.
        folder.write("prefs.sqlite3", bytes);

        Log log;
        PreferenceStore store(folder.path(), log);
        store.setInt("fresh", 1);
        EXPECT_EQ(store.getInt("fresh"), 1);

        const auto copies = damagedCopies(folder);
        ASSERT_EQ(copies.size(), 1u);
        // Compares inside EXPECT_TRUE, so a mismatch does not print kilobytes of binary data.
        EXPECT_TRUE(folder.read(copies[0]) == bytes) << "the damaged file is kept as it was";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("is damaged"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(copies[0]), std::string::npos) << log.lines()[0];
    }
}

TEST(PreferenceStore, EmptyFileIsANewStoreNotADamagedOne) {
    TempFolder folder;
    folder.write("prefs.sqlite3", "");
    Log log;
    PreferenceStore store(folder.path(), log);
    store.setInt("x", 3);
    EXPECT_EQ(store.getInt("x"), 3);
    // Unlike the damaged cases, this start moves nothing aside and has nothing to report.
    EXPECT_TRUE(damagedCopies(folder).empty());
    EXPECT_TRUE(log.lines().empty());
}

// A file that cannot be opened at all (here a folder in its place) is not ours to move: the run
// goes on with an in-memory store and says so.
TEST(PreferenceStore, UnopenableFileKeepsRunningInMemory) {
    TempFolder folder;
    fs::create_directories(folder.file("prefs.sqlite3"));
    Log log;
    PreferenceStore store(folder.path(), log);
    store.setInt("x", 3);
    EXPECT_EQ(store.getInt("x"), 3);
    EXPECT_TRUE(log.contains("in memory only"));
    // The folder is still in place, neither replaced by a database nor renamed.
    EXPECT_TRUE(fs::is_directory(folder.file("prefs.sqlite3")));
    EXPECT_TRUE(damagedCopies(folder).empty());
}

// A store that cannot be written is read as saved; the run's writes hold for the run, are reported
// as not kept, and leave the file as it was.
TEST(PreferenceStore, AStoreThatCannotBeWrittenIsReadAsSavedAndKeepsNothing) {
    struct Case {
        const char* name;
        // Makes the store unwritable; returns what keeps it so (or nothing when this machine cannot).
        std::function<std::shared_ptr<void>(const TempFolder&)> lock;
    };
    const Case cases[] = {
        {"read-only folder",
         [](const TempFolder& f) -> std::shared_ptr<void> {
             // The shared_ptr<void> still destroys the ReadOnlyFolder as its real type when the
             // last owner goes. A null result tells the loop to skip the case.
             auto readOnly = std::make_shared<ReadOnlyFolder>(f.path());
             return readOnly->holds() ? readOnly : nullptr;
         }},
        {"side file cannot be made",  // what a read-only folder does to the journal, even for the superuser
         [](const TempFolder& f) -> std::shared_ptr<void> {
             // A folder under this name keeps SQLite from creating the shared-memory file that its
             // write-ahead log needs.
             fs::create_directories(f.file("prefs.sqlite3-shm"));
             // Just a non-null token: releasing it undoes nothing, so the folder is removed after
             // the block.
             return std::make_shared<int>(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        {
            Log log;
            PreferenceStore saved(folder.path(), log);
            saved.setInt("Dollars", 750);
            saved.setString("Playername", "Fox");
        }
        // Read after the saving store has closed, so these are the settled bytes to compare with
        // later.
        const std::string before = folder.read("prefs.sqlite3");
        {
            // Declared before the store and so destroyed after it: the store also closes while it
            // cannot write.
            const auto unwritable = c.lock(folder);
            if (!unwritable) {
                std::cout << "[  SKIPPED ] " << c.name << ": cannot make a folder read-only here\n";
                continue;
            }
            Log log;
            PreferenceStore store(folder.path(), log);
            EXPECT_EQ(store.getInt("Dollars"), 750);
            EXPECT_EQ(store.getString("Playername"), "Fox");
            EXPECT_FALSE(store.keepsWrites());
            EXPECT_TRUE(log.contains("the game runs with the saved values and nothing of this run will be kept"));
            // The call reports failure, yet the value changes for this run, as the read of 100
            // below shows.
            EXPECT_FALSE(store.setInt("Dollars", 100));
            EXPECT_NE(store.lastError().find("cannot be written"), std::string::npos) << store.lastError();
            EXPECT_EQ(store.getInt("Dollars"), 100) << "the run goes on with its own writes";
            EXPECT_FALSE(store.save());
            EXPECT_TRUE(damagedCopies(folder).empty());
        }
        // The blocking folder has to go before the last reopen. In the read-only case this runs
        // after the lock is released.
        fs::remove_all(folder.file("prefs.sqlite3-shm"));
        EXPECT_EQ(folder.read("prefs.sqlite3"), before);
        Log log;
        // 750, not the 100 that the locked run set for itself.
        EXPECT_EQ(PreferenceStore(folder.path(), log).getInt("Dollars"), 750);
    }
}

TEST(PreferenceStore, AWriteBlockedByAnotherProgramSaysItWasNotStored) {
    TempFolder folder;
    Log log;
    PreferenceStore store(folder.path(), log);
    ASSERT_TRUE(store.setInt("Gold", 10));
    sqlite3* other = nullptr;
    sqlite3_open(folder.file("prefs.sqlite3").c_str(), &other);
    // Holds the write lock on a second connection until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store.setInt("Gold", 20));  // after the store's wait for the lock
    EXPECT_EQ(store.lastError(), "database is locked");
    // Runs only where the environment names the program; otherwise the test covers the store
    // alone.
    if (const char* bin = std::getenv("QUARN_BIN")) {  // the shell tool says so too
        const std::string command = std::string(bin) + " prefs set Gold int 20 --data-dir " + folder.path() + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string output;
        for (int c; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
        // pclose returns a wait status, not an exit code. The -1 stands for a tool that did not
        // exit normally and fails the check for 1.
        const int raw = ::pclose(pipe);
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << output;
        EXPECT_NE(output.find("quarn prefs: 'Gold' was not stored: database is locked"), std::string::npos) << output;
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The refused 20 has left no trace, unlike in a store that cannot be written, where the run
    // keeps its own values.
    EXPECT_EQ(store.getInt("Gold"), 10);
    EXPECT_TRUE(store.setInt("Gold", 30));
    EXPECT_TRUE(store.save());
}

// Another program sees the writes of one commit all at once, and none of a commit that broke off.
TEST(PreferenceStore, WritesOfOneCommitAreKeptTogetherOrNotAtAll) {
    TempFolder folder;
    Log log;
    PreferenceStore store(folder.path(), log);
    // Opens a new store for every look, so it sees what is committed in the file and not the first
    // store's pending writes. The -1 means not there yet.
    const auto seenOutside = [&](const char* key) {
        Log otherLog;
        return PreferenceStore(folder.path(), otherLog).getInt(key, -1);
    };
    EXPECT_TRUE(store.inOneCommit([&] {
        store.setInt("cleared", 4);
        EXPECT_EQ(seenOutside("cleared"), -1) << "visible before its commit";
        // The inner call joins the commit around it, so cash becomes visible together with cleared
        // when the outer one ends.
        store.inOneCommit([&] { store.setInt("cash", 730); });
        EXPECT_EQ(seenOutside("cash"), -1) << "an inner call commits on its own";
    }));
    EXPECT_EQ(seenOutside("cleared"), 4);
    EXPECT_EQ(seenOutside("cash"), 730);
    // The exception passes through to the caller and takes the pending 5 with it, so both the
    // store and an outside reader are back at 4.
    EXPECT_THROW(store.inOneCommit([&] {
        store.setInt("cleared", 5);
        throw std::runtime_error("broke off");
    }), std::runtime_error);
    EXPECT_EQ(store.getInt("cleared"), 4);
    EXPECT_EQ(seenOutside("cleared"), 4);
}

// Rows another program wrote that the getters read as missing are not listed either.
TEST(PreferenceStore, EntriesLeaveOutWhatReadsAsMissing) {
    TempFolder folder;
    { Log log; PreferenceStore(folder.path(), log).setInt("small", -2147483647 - 1); }
    // The first two values do not fit 32 bits: cut down, 4294967296 would read as 0 and
    // -2147483649 would wrap to 2147483647. Both must count as missing instead of giving such a
    // number.
    execOnFile(folder, "INSERT INTO prefs VALUES('wide', 0, 4294967296), ('low', 0, -2147483649), ('odd', 7, 'x')");
    Log log;
    PreferenceStore store(folder.path(), log);
    const auto entries = store.entries();
    // "small" holds the lowest 32-bit value, one above "low", and is still listed.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "small");
    EXPECT_EQ(store.getInt("wide", -1), -1);
    EXPECT_EQ(store.getString("odd", "missing"), "missing");
}

}  // namespace
}  // namespace quarn
