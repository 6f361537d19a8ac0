/*
 * Checks the two halves of reporting JSON faults: parsing with a limit on nesting, and turning a
 * JSON pointer into the line and column of its value. Lines and columns both count from 1.
 */
#include "engine/scene/json_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quarn {
namespace {

std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonText, NestingIsBoundedWhereverTheBracketsAreAndStringsDoNotCount) {
    struct Case {
        std::string text;
        std::string error;  // empty: parses
    };
    const Case cases[] = {
        {nested(kMaxJsonNesting), ""},
        {nested(kMaxJsonNesting + 1), "at line 1, column 513: expected at most 512 levels of nested arrays and objects"},
        {"{\"a\":\n  " + nested(1000000), "at line 2, column 514: expected at most 512 levels of nested arrays and objects"},
        {"[\"" + std::string(2000, '[') + "\\\"\"]", ""},
        {"{\"objects\": [", "not valid JSON: parse error at line 1, column 14: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        nlohmann::json document;
        std::string error;
        EXPECT_EQ(parseJsonText(c.text, document, &error), c.error.empty()) << c.text.substr(0, 40);
        EXPECT_EQ(error, c.error);
    }
}

TEST(JsonText, APointerLeadsToTheLineAndColumnOfItsValue) {
    const std::string text = "{\n  \"a\": [1, {\"b~/c\": \"x\"}, [2, 3]],\n  \"d\\\"e\": {\"f\": true}\n}";
    struct Case {
        const char* pointer;
        std::size_t line, column;
    };
    // In a pointer "~0" stands for "~" and "~1" for "/", so "b~0~1c" finds the key "b~/c". A
    // pointer to nothing falls back to the nearest value that exists: "/a/7" gives the array at
    // "/a".
    const Case cases[] = {
        {"", 1, 1}, {"/a", 2, 8}, {"/a/0", 2, 9}, {"/a/1/b~0~1c", 2, 21}, {"/a/2/1", 2, 31},
        {"/d\"e", 3, 11}, {"/d\"e/f", 3, 17}, {"/a/7", 2, 8}, {"/nothing", 1, 1},
    };
    for (const Case& c : cases) {
        const TextPosition p = positionOf(text, c.pointer);
        EXPECT_EQ(p.line, c.line) << c.pointer;
        EXPECT_EQ(p.column, c.column) << c.pointer;
    }
}

}  // namespace
}  // namespace quarn
