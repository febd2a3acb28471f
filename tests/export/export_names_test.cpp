/*
 * Pins down the names given to exported files: a PNG takes the whole seconds of a clock value, a
 * movie takes a fresh UUID. The PNG cases run as one parameterised test, the movie names in a loop
 * of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include <QRegularExpression>

#include "app/export/export_names.hpp"

namespace spiral {
namespace {

struct PngNameCase {
    const char* name;
    double seconds;
    const char* file;
};

void PrintTo(const PngNameCase& c, std::ostream* os) { *os << c.name; }

class PngExportFileName : public ::testing::TestWithParam<PngNameCase> {};

TEST_P(PngExportFileName, CarriesTheWholeSecondsSince1970) {
    EXPECT_EQ(pngExportFileName(GetParam().seconds).toStdString(), GetParam().file);
}

// Cutting the fraction turns 1700000000.9 into 1700000000, where rounding would give 1700000001.
// 4294967296 is 2^32, which a 32-bit count can't hold. Negative, NaN and infinite clocks have to
// end as 0.
INSTANTIATE_TEST_SUITE_P(
    Clocks, PngExportFileName,
    ::testing::Values(PngNameCase{"truncates_the_fraction", 1700000000.9, "Spiralmonger-1700000000.png"},
                      PngNameCase{"epoch", 0.0, "Spiralmonger-0.png"},
                      PngNameCase{"beyond_32_bits", 4294967296.5, "Spiralmonger-4294967296.png"},
                      PngNameCase{"before_1970_gives_0", -5.0, "Spiralmonger-0.png"},
                      PngNameCase{"nan_gives_0", std::nan(""), "Spiralmonger-0.png"},
                      PngNameCase{"infinity_gives_0", INFINITY, "Spiralmonger-0.png"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MovieFileName, IsAnUpperCaseUuidAndNewEveryTime) {
    // Upper-case hex in groups of 8, 4, 4, 4 and 12 digits.
    const QRegularExpression form(QStringLiteral("^Spiralmonger-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\.mov$"));
    std::set<QString> names;
    for (int i = 0; i < 16; ++i) {
        const QString name = newMovieFileName();
        EXPECT_TRUE(form.match(name).hasMatch()) << name.toStdString();
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 16u);
}

}  // namespace
}  // namespace spiral
