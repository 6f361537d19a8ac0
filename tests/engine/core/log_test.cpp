/*
 * Checks that the log holds a bounded tail of its lines, and that a line under the minimum level
 * is dropped before its arguments are formatted, observed through an argument whose formatter
 * counts its own calls.
 */
#include "engine/core/log.h"

#include <fmt/format.h>  // the formatter of a type of its own

#include <gtest/gtest.h>

namespace quarn {
namespace {

// Counts how often the log formats it.
struct Counted {
    int* formats;
};

}  // namespace
}  // namespace quarn

template <>
struct fmt::formatter<quarn::Counted> : fmt::formatter<int> {
    template <class Context>
    auto format(const quarn::Counted& c, Context& context) const {
        // The count rises before it is printed, so the first formatting yields 1, hence "value 1"
        // in the level test.
        return fmt::formatter<int>::format(++*c.formats, context);
    }
};

namespace quarn {
namespace {

TEST(Log, KeepsOnlyTheLatestLines) {
    Log log;
    for (std::size_t i = 0; i < 3 * Log::kKeptLines; ++i) log.info("line {}", i);
    ASSERT_EQ(log.lines().size(), Log::kKeptLines);
    EXPECT_EQ(log.lines().front(), fmt::format("line {}", 2 * Log::kKeptLines));
    EXPECT_EQ(log.lines().back(), fmt::format("line {}", 3 * Log::kKeptLines - 1));
    EXPECT_FALSE(log.contains("line 0"));
}

TEST(Log, FormatsALineOnlyWhenItsLevelIsOn) {
    int formats = 0;
    Log log;
    log.setMinimumLevel(LogLevel::Warning);
    log.debug("{}", Counted{&formats});
    log.info("{}", Counted{&formats});
    EXPECT_EQ(formats, 0);
    EXPECT_TRUE(log.lines().empty());
    log.error("value {}", Counted{&formats});
    EXPECT_EQ(formats, 1);
    EXPECT_EQ(log.lines().back(), "value 1");
}

}  // namespace
}  // namespace quarn
