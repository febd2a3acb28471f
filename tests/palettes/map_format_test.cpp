/*
 * Checks the reading and writing of the 256-line colour map text. parseMap turns text into a table
 * or nothing, dividing each number by 255 without clamping; mapLine and mapText go the other way,
 * rounding and clamping to 0 to 255. The tables vary one line or the line ends of a text built by
 * mapOf, and the later tests join both directions to show that written text reads back unchanged.
 * splitLines and splitTokens are also tested alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "palettes/map_format.hpp"

namespace spiral::map_format {
namespace {

// 256 lines "i i i" joined by `lineEnd`, with line `special` replaced when set.
std::u32string mapOf(const std::u32string& lineEnd, int special = -1, const std::u32string& specialLine = {}) {
    // With the default of -1 no index matches, so every line is regular. Each line, the last one
    // too, is followed by lineEnd.
    std::u32string text;
    for (int i = 0; i < kColorLineCount; ++i) {
        if (i == special) {
            text += specialLine;
        } else {
            const std::string n = std::to_string(i);
            const std::u32string u(n.begin(), n.end());
            text += u + U" " + u + U" " + u;
        }
        text += lineEnd;
    }
    return text;
}

struct ParseCase {
    const char* name;
    std::u32string text;
    bool valid;
    aColor first{};  // checked when valid: the colour of line 0
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseMapTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseMapTable, AcceptsLayoutAndRejectsBadContent) {
    const ParseCase& c = GetParam();
    const std::optional<ColorTable> colors = parseMap(c.text);
    ASSERT_EQ(colors.has_value(), c.valid);
    if (!c.valid) return;
    ASSERT_EQ(colors->size(), 256u);
    EXPECT_EQ((*colors)[0], c.first);
    EXPECT_EQ((*colors)[255], (aColor{1.0, 1.0, 1.0}));
}

const aColor kBlack{0, 0, 0};

// The rows fix these rules: blank lines don't count, three integers are needed at the start of a
// line, and text after the third is ignored. Spaces, tabs and commas separate numbers, but a
// semicolon doesn't, so 12;34;56 is one unreadable token. Values beyond 255 are kept, 300 becoming
// about 1.176, up to the limits of a signed 64-bit integer; one more fails the whole text. In
// lines_255, substr(6) cuts off the first line, "0 0 0" and its line feed. The NUL rows append the
// character separately because a literal would end at it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseMapTable,
    testing::Values(
        ParseCase{"lf", mapOf(U"\n"), true, kBlack},
        ParseCase{"crlf", mapOf(U"\r\n"), true, kBlack},
        ParseCase{"cr_only", mapOf(U"\r"), true, kBlack},
        ParseCase{"unicode_breaks", mapOf(U"\u2028\u0085\u2029\v\f"), true, kBlack},
        ParseCase{"blank_lines_around", U"\n \t\n" + mapOf(U"\n\n  \n") + U"\n\n", true, kBlack},
        ParseCase{"commas", mapOf(U"\n", 0, U"12,,34 , 56"), true, {12 / 255.0, 34 / 255.0, 56 / 255.0}},
        ParseCase{"tabs_and_name", mapOf(U"\n", 0, U"  12, 34\t56  warm grey"), true,
                  {0.047058823529411764, 0.13333333333333333, 0.2196078431372549}},
        ParseCase{"semicolon_comment", mapOf(U"\n", 0, U"255 0 0 ; red"), true, {1, 0, 0}},
        ParseCase{"signs_and_zeros", mapOf(U"\n", 0, U"+7 007 -1"), true, {7 / 255.0, 7 / 255.0, -1 / 255.0}},
        ParseCase{"above_range", mapOf(U"\n", 0, U"300 0 0"), true, {1.1764705882352942, 0, 0}},
        ParseCase{"int64_max", mapOf(U"\n", 0, U"9223372036854775807 0 0"), true,
                  {9223372036854775807.0 / 255.0, 0, 0}},
        ParseCase{"int64_min", mapOf(U"\n", 0, U"-9223372036854775808 0 0"), true,
                  {-9223372036854775808.0 / 255.0, 0, 0}},
        ParseCase{"nbsp_trimmed", mapOf(U"\n", 0, U"\u00A0\u30000 0 0\u00A0"), true, kBlack},
        ParseCase{"empty", U"", false},
        ParseCase{"only_blank", U"\n\n \t \r\n", false},
        ParseCase{"lines_255", mapOf(U"\n").substr(6), false},
        ParseCase{"title_line_257", U"My palette\n" + mapOf(U"\n"), false},
        ParseCase{"two_tokens", mapOf(U"\n", 0, U"12 34"), false},
        ParseCase{"hex", mapOf(U"\n", 0, U"12 34 0x1F"), false},
        ParseCase{"semicolons", mapOf(U"\n", 0, U"12;34;56"), false},
        ParseCase{"fraction", mapOf(U"\n", 0, U"2.5 0 0"), false},
        ParseCase{"exponent", mapOf(U"\n", 0, U"1e2 0 0"), false},
        ParseCase{"sign_alone", mapOf(U"\n", 0, U"- 5 0 0"), false},
        ParseCase{"two_signs", mapOf(U"\n", 0, U"+-5 0 0"), false},
        ParseCase{"int64_overflow", mapOf(U"\n", 0, U"9223372036854775808 0 0"), false},
        ParseCase{"nbsp_inside", mapOf(U"\n", 0, U"0\u00A00 0"), false},
        ParseCase{"arabic_digits", mapOf(U"\n", 0, U"\u0661 0 0"), false},
        ParseCase{"nul_after_number", mapOf(U"\n", 0, std::u32string(U"0 0 0") + U'\0'), false},
        ParseCase{"nul_in_number", mapOf(U"\n", 0, std::u32string(U"0") + U'\0' + U"1 0 0"), false}),
    [](const testing::TestParamInfo<ParseCase>& row) { return std::string(row.param.name); });

TEST(SplitLines, CarriageReturnLineFeedIsOneBreak) {
    // The two carriage returns in a row enclose an empty line between b and c, which is dropped,
    // so three lines come back and not four.
    const auto lines = splitLines(U"a\r\nb\r\rc");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], U"a");
    EXPECT_EQ(lines[1], U"b");
    EXPECT_EQ(lines[2], U"c");
}

TEST(SplitTokens, RunsOfSeparatorsGiveNoEmptyToken) {
    // Separators at the start and end of the text give no empty token either.
    const auto tokens = splitTokens(U",12,,34 , 56\t\tx,");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[3], U"x");
}

// Here color is the input and line the exact text expected, without a line feed.
struct LineCase {
    const char* name;
    aColor color;
    std::string line;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class MapLineTable : public testing::TestWithParam<LineCase> {};

TEST_P(MapLineTable, RoundsHalfAwayAndClamps) { EXPECT_EQ(mapLine(GetParam().color), GetParam().line); }

// Stored colours may hold any double, so the writer has to give a digit for these as well.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each channel is multiplied by 255, rounded and clamped: 0.5 gives 127.5 and so 128, 0.499 gives
// 127.245 and so 127, and 1.2 gives 306 and so 255. In the row named huge, the products lie near
// or beyond the 64-bit integer range, and 1e308 overflows to infinity, yet each must land on the
// nearer end. NaN has no nearer end and becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapLineTable,
    testing::Values(LineCase{"half_green", {0.5, 1.0, 0.0}, "128 255 0"},
                    LineCase{"out_of_unit", {1.2, -0.1, 0.499}, "255 0 127"},
                    LineCase{"exact_steps", {128 / 255.0, 0, 1}, "128 0 255"},
                    LineCase{"half_step_up", {127.5 / 255.0, -0.5 / 255.0, 0}, "128 0 0"},
                    LineCase{"huge", {9.2e18 / 255.0, -9.2e18, 1e308}, "255 0 255"},
                    LineCase{"non_finite", {kNaN, kInf, -kInf}, "0 255 0"}),
    [](const testing::TestParamInfo<LineCase>& row) { return std::string(row.param.name); });

TEST(MapText, EmptyListIsOneLineFeedAndBlackIs1536Bytes) {
    // The text ends in a line feed even with no colours. For black, 256 lines of five characters
    // and a line feed make 256 * 6 = 1536 bytes.
    EXPECT_EQ(mapText({}), "\n");
    const std::string black = mapText(ColorTable(256));
    EXPECT_EQ(black.size(), 1536u);
    EXPECT_EQ(black.substr(0, 12), "0 0 0\n0 0 0\n");
    EXPECT_EQ(black.back(), '\n');
}

TEST(MapText, CanonicalTextRoundTripsByteForByte) {
    ColorTable colors;
    // Since 7 and 256 share no factor, k * 7 % 256 takes each value from 0 to 255 once, so all
    // three channels cover every step in different orders.
    for (int k = 0; k < 256; ++k) colors.push_back({k / 255.0, (255 - k) / 255.0, (k * 7 % 256) / 255.0});
    const std::string text = mapText(colors);
    const std::u32string wide(text.begin(), text.end());
    const std::optional<ColorTable> back = parseMap(wide);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, colors);
    EXPECT_EQ(mapText(*back), text);
}

TEST(MapText, OtherLayoutsReadAsTheirCanonicalForm) {
    const std::optional<ColorTable> loose = parseMap(U"\r\n" + mapOf(U" ; c\r\n", 3, U"+003,003\t3 x"));
    const std::optional<ColorTable> plain = parseMap(mapOf(U"\n"));
    ASSERT_TRUE(loose && plain);
    EXPECT_EQ(mapText(*loose), mapText(*plain));
}

}  // namespace
}  // namespace spiral::map_format
