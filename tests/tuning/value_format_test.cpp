/*
 * Pins number formatting, the parsing of typed numbers and the casing of titles. Formatting
 * follows printf but keeps a decimal point in a comma locale, while parsing takes a point or a
 * comma and must use up the whole text. The locale test changes state shared by the process, so it
 * has to put it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "tuning/value_format.hpp"

namespace spiral {
namespace {

struct FormatCase {
    const char* format;
    double value;
    const char* expected;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.format << " of " << c.value; }

// %g keeps six significant digits and drops trailing zeros, so 58.82296529 becomes 58.8230 and
// then 58.823.
const FormatCase kFormatCases[] = {
    {"%.2f×", 1.0, "1.00×"},
    {"%.0f%%", 58.8, "59%"},
    {"%.0f%%", 58.82296529141268, "59%"},
    {"%+.2f", 0.0, "+0.00"},
    {"%+.2f", -0.3, "-0.30"},
    {"%+.2f", 0.3, "+0.30"},
    {"%.0f°", 225.0, "225°"},
    {"%.2f/s", 0.12, "0.12/s"},
    {"%.1f", 0.25, "0.2"},  // ties round to even on the exact binary value, as printf does
    {"%.2f", 0.125, "0.12"},
    {"%g", 0.6000000238418579, "0.6"},
    {"%g", 58.82296529141268, "58.823"},
    {"%g", 1e-7, "1e-07"},
    {"%g", 2.0, "2"},
    {"%.2f", -0.001, "-0.00"},
};

class FormatSpecValue : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatSpecValue, MatchesPrintfWithAPoint) {
    EXPECT_EQ(formatSpecValue(GetParam().format, GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatSpecValue, ::testing::ValuesIn(kFormatCases));

struct ParseCase {
    const char* text;
    std::optional<double> expected;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

// Leading white space is refused, although strtod would skip it. 0x1p1 is hexadecimal notation for
// 1 times 2 to the power 1.
const ParseCase kParseCases[] = {
    {"1,5", 1.5},       {"1.5", 1.5},   {"+2", 2.0},          {"0x1p1", 2.0},   {"-5", -5.0},
    {"1e9", 1e9},       {" 1", {}},     {"\t1", {}},          {"1a", {}},       {"", {}},
    {"1,5.0", {}},      {"1 ", {}},     {",", {}},            {"-", {}},
};

class ParseNumericEntry : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumericEntry, ReadsTheWholeText) { EXPECT_EQ(parseNumericEntry(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Texts, ParseNumericEntry, ::testing::ValuesIn(kParseCases));

TEST(ParseNumericEntryForms, InfinityAndNotANumberAreNumbers) {
    // The parser sets no range, so callers have to deal with infinity and NaN themselves.
    EXPECT_EQ(parseNumericEntry("inf"), std::numeric_limits<double>::infinity());
    const std::optional<double> nan = parseNumericEntry("nan");
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(*nan));
}

// Qt sets the C library locale from the environment; a comma locale must change nothing.
TEST(CommaLocale, FormattingAndParsingIgnoreIt) {
    // Copied into a string because a later setlocale call may overwrite the returned buffer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(formatSpecValue("%.2f×", 1.0), "1.00×");
    EXPECT_EQ(formatSpecValue("%g", 0.5), "0.5");
    EXPECT_EQ(parseNumericEntry("1,5"), 1.5);
    EXPECT_EQ(parseNumericEntry("2.25"), 2.25);
    // The checks above use EXPECT, which carries on after a failure, so this restore is still
    // reached.
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(CapitalizedWords, EachWordFirstLetterUpper) {
    EXPECT_EQ(capitalizedWords("SENSITIVITY"), "Sensitivity");
    EXPECT_EQ(capitalizedWords("GLOW BOOST"), "Glow Boost");
    EXPECT_EQ(capitalizedWords("DISTANCE ESTIMATION"), "Distance Estimation");
    EXPECT_EQ(capitalizedWords("EDGE CALM"), "Edge Calm");
}

}  // namespace
}  // namespace spiral
