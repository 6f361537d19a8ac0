#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarn::app {
namespace {

std::optional<int> parse(std::vector<std::string> args, Options& options) {
    args.insert(args.begin(), "quarn");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(CommandLine, ReadsTheHeadlessRunOptions) {
    Options o;
    EXPECT_FALSE(parse({"--headless", "--seconds", "3", "--seed", "9", "--frame-time", "0.02", "--data-dir", "/tmp/x"}, o));
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.seconds, 3.0);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
    EXPECT_EQ(o.dataDir, "/tmp/x");
}

TEST(CommandLine, BadInputExitsWithStatusTwo) {
    for (std::vector<std::string> bad : {std::vector<std::string>{"--no-such-option"},
                                         {"--seconds", "soon"},
                                         {"--frames", "-4"},
                                         {"--frame-time", "0"}}) {
        Options o;
        EXPECT_EQ(parse(bad, o), 2) << bad[0];
    }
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
