#include <gtest/gtest.h>

#include <random>

#include <QByteArray>

#include "palette_test_support.hpp"
#include "palettes/palette_library.hpp"
#include "palettes/text_file.hpp"

namespace spiral {
namespace {

// Bytes that matter to the reader, so mutations hit its edges more than chance would.
constexpr char kInteresting[] = "0123456789+-,; \t\r\n\v\f\xEF\xBB\xBF\xC2\xA0\xE2\x80\xA8\x00\xFF";

QByteArray mutated(const QByteArray& seed, std::mt19937_64& rng) {
    QByteArray bytes = seed;
    std::uniform_int_distribution<int> kinds(0, 5);
    const int edits = std::uniform_int_distribution<int>(1, 12)(rng);
    for (int e = 0; e < edits; ++e) {
        const auto at = [&] {
            return static_cast<qsizetype>(rng() % static_cast<uint64_t>(bytes.size() + 1));
        };
        const char interesting = kInteresting[rng() % (sizeof kInteresting - 1)];
        switch (kinds(rng)) {
        case 0: if (!bytes.isEmpty()) bytes[at() % bytes.size()] = static_cast<char>(rng()); break;
        case 1: bytes.insert(at(), interesting); break;
        case 2: bytes.remove(at(), static_cast<qsizetype>(rng() % 40)); break;
        case 3: bytes.insert(at(), QByteArray(static_cast<qsizetype>(rng() % 25), '9')); break;
        case 4: bytes.truncate(at()); break;
        default: {
            const qsizetype from = at();
            bytes.insert(at(), bytes.mid(from, static_cast<qsizetype>(rng() % 64)));
        }
        }
    }
    return bytes;
}

// Ten thousand near-maps: whatever the reader says, it says it without crashing, and
// whatever it accepts is 256 colours whose canonical text it accepts again.
TEST(MapReaderMutation, SurvivesTenThousandMutatedTexts) {
    const QByteArray seeds[] = {
        PaletteLibrary::mapText(testing_support::rampColors()),
        PaletteLibrary::mapText(testing_support::rampColors(3)).replace('\n', "\r\n").replace(' ', ", "),
    };
    std::mt19937_64 rng(20261219);
    int accepted = 0;
    for (int i = 0; i < 10000; ++i) {
        const QByteArray bytes = mutated(seeds[i % 2], rng);
        const std::optional<ColorTable> colors = PaletteLibrary::parseMap(decodeTextUtf8OrLatin1(bytes));
        if (!colors) continue;
        ++accepted;
        ASSERT_EQ(colors->size(), 256u);
        const std::optional<ColorTable> again = PaletteLibrary::parseMap(QString::fromLatin1(PaletteLibrary::mapText(*colors)));
        ASSERT_TRUE(again.has_value()) << "input " << i;
    }
    // Both outcomes are exercised.
    EXPECT_GT(accepted, 100);
    EXPECT_LT(accepted, 9900);
}

}  // namespace
}  // namespace spiral
