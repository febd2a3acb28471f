/*
 * Checks the limit on how deeply JSON from outside may nest. jsonNestingDepth scans the raw text,
 * skipping brackets inside strings, and stops one level past the limit; parseOutsideJson must
 * refuse such text as well as malformed text. Each case gives one text to both functions, with the
 * limit taken from the engine's constant.
 */
#include "engine/outside_json.hpp"

#include <string>

#include <gtest/gtest.h>

namespace spiral {
namespace {

std::string nested(int levels, const std::string& inside = "") {
    return std::string(std::size_t(levels), '[') + inside + std::string(std::size_t(levels), ']');
}

// The innermost {} is itself a level, so only levels - 1 wrappers are added: 3 gives
// {"a":{"a":{}}}.
std::string nestedObjects(int levels) {
    std::string text;
    for (int i = 1; i < levels; ++i) text += "{\"a\":";
    return text + "{}" + std::string(std::size_t(levels - 1), '}');
}

struct NestingCase {
    std::string name;
    std::string text;
    int depth;  // what the scan reports (limited to one past the limit)
    bool parses;
};

void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.name; }

const int limit = kMaxOutsideJsonNesting;

// Depth and parsing are separate answers: "[] x" has depth 1 and still fails. In the escaped
// backslash case the string closes, so the outer array plus `limit` inner ones make limit + 1.
const NestingCase nestingCases[] = {
    {"Scalar", "42", 0, true},
    {"SiblingsDoNotAddUp", "[[],[],{\"a\":1}]", 2, true},
    {"ArraysAtTheLimit", nested(limit), limit, true},
    {"ArraysOneDeeper", nested(limit + 1), limit + 1, false},
    {"ObjectsOneDeeper", nestedObjects(limit + 1), limit + 1, false},
    {"ObjectsAtTheLimit", nestedObjects(limit), limit, true},
    {"MixedAtTheLimit", "{\"a\":" + nested(limit - 1) + "}", limit, true},
    {"BracketsInAStringDoNotCount", "[\"" + std::string(40, '[') + "\"]", 1, true},
    {"AnEscapedQuoteDoesNotEndTheString", "[\"\\\"" + std::string(40, '{') + "\"]", 1, true},
    {"AnEscapedBackslashDoesEndIt", "[\"\\\\\"," + nested(limit) + "]", limit + 1, false},
    {"AnUnclosedStringEndsTheScan", "[\"[[[", 1, false},
    {"TrailingTextFails", "[] x", 1, false},
    {"CommentsFail", "[1 /* one */]", 1, false},
};

class OutsideJsonNesting : public ::testing::TestWithParam<NestingCase> {};

TEST_P(OutsideJsonNesting, IsCountedOutsideStringsAndRefusedPastTheLimit) {
    EXPECT_EQ(jsonNestingDepth(GetParam().text), GetParam().depth);
    EXPECT_EQ(parseOutsideJson(GetParam().text).has_value(), GetParam().parses);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutsideJsonNesting, ::testing::ValuesIn(nestingCases),
                         [](const ::testing::TestParamInfo<NestingCase>& c) { return c.param.name; });

TEST(OutsideJson, AHugeNestedFileIsRefusedWhereItPassesTheLimit) {
    // The size of the largest store file the program reads; the scan stops at the 17th byte.
    const std::string text = nested(32 << 20);
    EXPECT_EQ(jsonNestingDepth(text), limit + 1);
    EXPECT_FALSE(parseOutsideJson(text).has_value());
}

}  // namespace
}  // namespace spiral
