/*
 * Fixes the exact text of the zoom, centre, iteration and render time readouts, mostly by running
 * tables of values through a formatter. There are two zoom notations: formatZoom() turns to powers
 * of ten at 1000 and keeps a closing ×, while zoomText() does so at 10 and drops it. The last test
 * repeats samples under a comma locale, since the text must not depend on the locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include "widgets/readout_format.hpp"

namespace spiral {
namespace {

struct Case {
    double value;
    const char* text;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void expectTable(std::string (*format)(double), std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(format(c.value), c.text) << "value " << c.value;
    }
}

TEST(ReadoutFormat, ZoomReadsPlainBelowAThousandAndAsAPowerOfTenFromThere) {
    // The notation is chosen from the unrounded value: 999.96 is below 1000, so it stays plain and
    // then rounds to 1000.0. In the same way 9960 keeps exponent 3, and its 9.96 rounds to 10.0.
    expectTable(formatZoom, {
                                {1.0, "1.0×"},
                                {12.34, "12.3×"},
                                {999.96, "1000.0×"},
                                {999.99, "1000.0×"},
                                {1000.0, "1.0×10³×"},
                                {2500.0, "2.5×10³×"},
                                {9960.0, "10.0×10³×"},  // rounded only by the format
                                {1e15, "1.0×10¹⁵×"},
                                {5e15, "5.0×10¹⁵×"},
                                {1.7e308, "1.7×10³⁰⁸×"},
                                {0.25, "0.2×"},  // exactly 0.25: ties go to even
                                {4.9e-324, "0.0×"},
                            });
}

TEST(ReadoutFormat, ZoomWithoutAnExponentReadsAsADash) {
    expectTable(formatZoom, {{kInf, "—×"}, {-kInf, "—×"}, {kNaN, "—×"}, {0.0, "—×"}, {-2.0, "—×"}});
}

// A plus is inserted only when the imaginary part carries no minus of its own. The sign survives
// rounding, so -0.00001 reads -0.0000, as does negative zero.
TEST(ReadoutFormat, CentreBringsItsOwnMinusSign) {
    EXPECT_EQ(formatCenter(-0.5, 0.0), "-0.5000+0.0000i");
    EXPECT_EQ(formatCenter(-0.75, 0.1), "-0.7500+0.1000i");
    EXPECT_EQ(formatCenter(-0.75, -0.1), "-0.7500-0.1000i");
    EXPECT_EQ(formatCenter(-0.743643887037151, 0.131825904205330), "-0.7436+0.1318i");
    EXPECT_EQ(formatCenter(0.0, -0.0), "0.0000-0.0000i");
    EXPECT_EQ(formatCenter(0.0, -0.00001), "0.0000-0.0000i");
}

TEST(ReadoutFormat, IterationsAndRenderTime) {
    EXPECT_EQ(formatIterations(255), "255");
    EXPECT_EQ(formatIterations(8000), "8000");
    EXPECT_EQ(formatRenderTime(0.38), "0.38s");
    // The nearest double to 0.005 lies slightly above it, so this is no tie and rounds up.
    EXPECT_EQ(formatRenderTime(0.005), "0.01s");
    EXPECT_EQ(formatRenderTime(12.0), "12.00s");
}

TEST(ReadoutFormat, SuperscriptsEveryDigitAndTheMinusSign) {
    EXPECT_EQ(superscriptExponent(1234567890), "¹²³⁴⁵⁶⁷⁸⁹⁰");
    EXPECT_EQ(superscriptExponent(-12), "⁻¹²");
    EXPECT_EQ(superscriptExponent(0), "⁰");
}

TEST(ReadoutFormat, BookmarkZoomNotationStartsItsPowersAtTen) {
    // As above, rounding comes after the choice: 9.99 stays plain as 10.0×. Values without a
    // usable exponent read 1× here, not a dash.
    expectTable(zoomText, {
                              {1.0, "1.0×"},
                              {2.5, "2.5×"},
                              {9.99, "10.0×"},
                              {10.0, "1.0×10¹"},
                              {12345.0, "1.2×10⁴"},
                              {999999.0, "10.0×10⁵"},
                              {5e15, "5.0×10¹⁵"},
                              {1e308, "1.0×10³⁰⁸"},
                              {0.0, "1×"},
                              {-3.0, "1×"},
                              {kInf, "1×"},
                              {kNaN, "1×"},
                          });
}

// A locale whose decimal mark is a comma and which groups thousands, as German does.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // A group size is the value of the character, not a digit: 3 here, which would turn 8000 into
    // 8.000.
    std::string do_grouping() const override { return "\3"; }
};

// Installs the comma locale for its lifetime and puts both previous locales back on destruction.
// The new locale object owns the facet passed to it.
class ScopedCommaLocale {
public:
    ScopedCommaLocale()
        : previousGlobal_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimals))),
          previousC_(std::setlocale(LC_ALL, nullptr)) {
        // Also the C library's own locale where this machine has one with a comma.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
            // Stops at the first name this machine has. If it has none, the C locale stays as it
            // was and only the C++ one is changed.
            if (std::setlocale(LC_ALL, name) != nullptr) break;
        }
    }
    ~ScopedCommaLocale() {
        std::setlocale(LC_ALL, previousC_.c_str());
        std::locale::global(previousGlobal_);
    }
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

private:
    std::locale previousGlobal_;
    // A copy, because later setlocale() calls may overwrite the string it returned.
    std::string previousC_;
};

TEST(ReadoutFormat, KeepsTheDecimalPointUnderACommaLocale) {
    const ScopedCommaLocale comma;
    EXPECT_EQ(formatZoom(12.34), "12.3×");
    EXPECT_EQ(formatZoom(2500.0), "2.5×10³×");
    EXPECT_EQ(formatCenter(-0.75, 0.1), "-0.7500+0.1000i");
    EXPECT_EQ(formatIterations(8000), "8000");
    EXPECT_EQ(formatRenderTime(1234.5), "1234.50s");
    EXPECT_EQ(zoomText(12345.0), "1.2×10⁴");
}

}  // namespace
}  // namespace spiral
