/*
 * Builds the bookmarks that the tests write and read, compares two of them exactly, and moves raw
 * bytes to and from files. The sample has the same values on each call, while the random one
 * depends on the state of the generator passed in, so the same seed gives the same run. Both the
 * random builder and the comparison walk the table from shadingTuningFields, so a tuning field
 * listed there is filled and compared without a change here.
 */
#include "tests/bookmarks/bookmark_test_support.hpp"

#include <bit>
#include <cmath>
#include <cstring>

#include <QDir>
#include <QFile>

namespace spiral::testing {

Bookmark sampleBookmark(const std::string& name) {
    Bookmark b;
    b.name = name;
    // The x bounds are about 1e-14 apart, some 90 steps of a double at this size, so a writer that
    // drops even a few digits moves or merges them.
    b.xmin = -0.7436438870371587;
    b.xmax = -0.7436438870371487;
    b.ymin = 0.1318259042053;
    b.ymax = 0.13182590420536;
    for (int k = 0; k < 256; ++k) {
        b.paletteColors.colors.push_back(aColor{k / 255.0, (255 - k) / 255.0, ((k * 7) % 256) / 255.0});
    }
    b.effects.demEnabled = true;
    b.effects.reliefEnabled = false;
    b.reliefLightRawX = 0.3;
    b.reliefLightRawY = -0.85;
    b.effects.glowEnabled = true;
    b.effects.trapsEnabled = false;
    b.soundEnabled = true;
    ShadingTuning tuning;
    // The sum is 0.30000000000000004 and not 0.3, so it takes 17 digits to write without loss.
    tuning.curve = 0.1 + 0.2;
    tuning.glowRadius = 1e-300;
    b.tuning = tuning;
    return b;
}

Bookmark randomBookmark(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> depth(0, 45);
    Bookmark b;
    static const char* const kNames[] = {"Seahorse", "ünïcode é", "a&b=c#d%e", "  spaced  ", "+plus+", "名前", "x"};
    b.name = kNames[rng() % 7];
    // The factor lies between 0.5 and 1.5 and the depth goes to 45, so the width is at least
    // 2^-46, about 1.4e-14. That is still many double steps for bounds near 2, so the upper bounds
    // stay above the lower ones.
    const double width = std::ldexp(1.0 + unit(rng) * 0.5, -depth(rng));
    b.xmin = unit(rng) * 2;
    b.xmax = b.xmin + width;
    b.ymin = unit(rng) * 2;
    b.ymax = b.ymin + width * 0.6;
    for (int k = 0; k < 256; ++k) b.paletteColors.colors.push_back(aColor{byte(rng) / 255.0, byte(rng) / 255.0, byte(rng) / 255.0});
    b.effects.demEnabled = coin(rng);
    b.effects.reliefEnabled = coin(rng);
    b.effects.glowEnabled = coin(rng);
    b.effects.trapsEnabled = coin(rng);
    b.soundEnabled = coin(rng);
    b.reliefLightRawX = unit(rng);
    b.reliefLightRawY = unit(rng) * 1e-7;
    if (coin(rng)) {
        ShadingTuning t;
        const ShadingTuningField* fields = shadingTuningFields();
        for (int i = 0; i < kShadingTuningFieldCount; ++i) t.*(fields[i].member) = unit(rng) * 3;
        b.tuning = t;
    }
    return b;
}

// Comparing bits tells 0.0 from -0.0, which == would not, and lets a NaN equal itself.
bool sameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

::testing::AssertionResult sameBookmark(const Bookmark& a, const Bookmark& b) {
    if (a.name != b.name) return ::testing::AssertionFailure() << "name " << a.name << " vs " << b.name;
    // A failure prints the index into these arrays: 0 to 3 are the bounds in this order, 4 and 5
    // the light.
    const double av[] = {a.xmin, a.xmax, a.ymin, a.ymax, a.reliefLightRawX, a.reliefLightRawY};
    const double bv[] = {b.xmin, b.xmax, b.ymin, b.ymax, b.reliefLightRawX, b.reliefLightRawY};
    for (int i = 0; i < 6; ++i) {
        if (!sameBits(av[i], bv[i])) return ::testing::AssertionFailure() << "number " << i << ": " << av[i] << " vs " << bv[i];
    }
    if (a.effects != b.effects || a.soundEnabled != b.soundEnabled) {
        return ::testing::AssertionFailure() << "switches differ";
    }
    if (a.paletteColors.packedData() != b.paletteColors.packedData()) return ::testing::AssertionFailure() << "palette differs";
    if (a.tuning.has_value() != b.tuning.has_value()) return ::testing::AssertionFailure() << "tuning presence differs";
    if (a.tuning) {
        const ShadingTuningField* fields = shadingTuningFields();
        for (int i = 0; i < kShadingTuningFieldCount; ++i) {
            if (!sameBits((*a.tuning).*(fields[i].member), (*b.tuning).*(fields[i].member))) {
                return ::testing::AssertionFailure() << "tuning " << fields[i].name;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

QString dataPath(const char* fileName) { return QDir(QStringLiteral(SPIRAL_BOOKMARK_TEST_DATA)).filePath(QString::fromUtf8(fileName)); }

QByteArray readFileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed ASSERT leaves only this helper; the calling test records the failure and runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace spiral::testing
