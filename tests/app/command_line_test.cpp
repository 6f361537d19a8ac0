/*
 * Feeds word lists to parseCommandLine and checks what comes back: the filled Options when the
 * words are good, or an exit status and one line on standard error when they are not. Every test
 * goes through one helper, which builds the argument array from its own copy of the words. An
 * empty result means that the parser asks for no exit, so good input is checked with EXPECT_FALSE.
 * Each parse starts from a new Options, so no value carries over from another.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace quarn::app {
namespace {

std::optional<int> parse(std::vector<std::string> args, Options& options) {
    // The program name goes in first, as argv[0], and before any pointer is taken: a later insert
    // would move the strings and leave the pointers dangling.
    args.insert(args.begin(), "quarn");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(CommandLine, ReadsTheHeadlessRunOptions) {
    Options o;
    // The returned optional must be empty; a returned status of 0 would fail here too.
    EXPECT_FALSE(parse({"--headless", "--seconds", "3", "--seed", "9", "--frame-time", "0.02", "--data-dir", "/tmp/x"}, o));
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.seconds, 3.0);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
    EXPECT_EQ(o.dataDir, "/tmp/x");
}

TEST(CommandLine, BadInputExitsWithStatusTwoAndSaysWhatWasExpected) {
    struct Case {
        std::vector<std::string> args;
        std::string message;  // a fragment of the one line on standard error
    };
    // 'nan' compares false with every bound, so a plain range check would let it through.
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed can hold, and must be
    // refused rather than wrap to 0.
    const Case cases[] = {
        {{"--no-such-option"}, "--no-such-option"},
        {{"--seconds", "soon"}, "--seconds: expected a number of seconds, 0 or more, not 'soon'"},
        {{"--seconds", "nan"}, "--seconds: expected a number of seconds, 0 or more, not 'nan'"},
        {{"--seconds", "inf"}, "--seconds: expected a number of seconds, 0 or more, not 'inf'"},
        {{"--seconds", "-1"}, "--seconds: expected a number of seconds, 0 or more, not '-1'"},
        {{"--frame-time", "0"}, "--frame-time: expected a number of seconds from 0.0001 to 1, not '0'"},
        {{"--frame-time", "nan"}, "--frame-time: expected a number of seconds from 0.0001 to 1, not 'nan'"},
        {{"--frame-time", "-0.01"}, "--frame-time: expected a number of seconds from 0.0001 to 1, not '-0.01'"},
        {{"--frames", "-4"}, "--frames: expected a whole number of frames, 0 or more, not '-4'"},
        {{"--frames", "nan"}, "--frames: expected a whole number of frames, 0 or more, not 'nan'"},
        {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, not '-1'"},
        {{"--seed", "18446744073709551616"}, "not '18446744073709551616'"},
        {{"--seed", "0x10"}, "not '0x10'"},
        {{"--dump-scene", "-1"}, "--dump-scene: expected a build index, 0 or more, not '-1'"},
        {{"--data-dir", ""}, "--data-dir: expected a folder, not an empty name"},
        {{"--autoplay"}, "--autoplay requires --play"},
        {{"--play", "campaign:1", "--autoplay", "--skill", "1.5"}, "--skill: expected a number from 0 to 1, not '1.5'"},
        {{"--play", "campaign:1", "--skill", "0.5"}, "--skill requires --autoplay"},
        {{"prefs", "dump", "--data-dir", ""}, "--data-dir: expected a folder, not an empty name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        Options o;
        ::testing::internal::CaptureStderr();
        const auto status = parse(c.args, o);
        // This also ends the capture, which has to happen before the next case starts its own:
        // gtest allows one at a time.
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // One newline means one line: no usage text or second complaint may follow the message.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST(CommandLine, TheLimitsThemselvesAreAccepted) {
    Options o;
    // Zero is good for --seconds and --frames, while --frame-time refuses it.
    EXPECT_FALSE(parse({"--seed", "18446744073709551615", "--frame-time", "1", "--seconds", "0", "--frames", "0"}, o));
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_DOUBLE_EQ(o.frameTime, 1.0);
    EXPECT_DOUBLE_EQ(*o.seconds, 0.0);
}

TEST(CommandLine, PrefsSubcommandTakesItsWordsAndDumpsByDefault) {
    Options o;
    EXPECT_FALSE(parse({"prefs", "set", "Dollars", "int", "5000"}, o));
    EXPECT_EQ(o.prefsCommand, (std::vector<std::string>{"set", "Dollars", "int", "5000"}));
    Options bare;
    EXPECT_FALSE(parse({"prefs"}, bare));
    EXPECT_EQ(bare.prefsCommand, (std::vector<std::string>{"dump"}));
}

}  // namespace
}  // namespace quarn::app
