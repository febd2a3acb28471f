/*
 * Follows palette text from disk to a colour table: a size-limited read gives bytes or nothing,
 * the decoder turns bytes into a string, and the parser gives 256 colours or nothing. The fixture
 * rows run all three steps in a chain. The later tests take the decoder and the reader alone, on
 * inputs built in place.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QTemporaryDir>

#include "palette_test_support.hpp"
#include "palettes/palette_library.hpp"
#include "palettes/text_file.hpp"

namespace spiral {
namespace {

using testing_support::fixturePath;
using testing_support::writeBytes;

struct FixtureCase {
    const char* file;
    bool valid;
};

// Makes gtest name the fixture in a failure instead of dumping the struct's raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.file; }

class MapFixtures : public testing::TestWithParam<FixtureCase> {};

// Files as other programs write them, read the way the store and the import read them.
TEST_P(MapFixtures, ReadAsTheStoreReadsThem) {
    // Asserted apart from the parse, so that an unreadable fixture fails here and cannot pass as a
    // refused palette in the rows where valid is false.
    const std::optional<QByteArray> bytes = readFileCapped(fixturePath(GetParam().file));
    ASSERT_TRUE(bytes.has_value());
    const std::optional<ColorTable> colors = PaletteLibrary::parseMap(decodeTextUtf8OrLatin1(*bytes));
    ASSERT_EQ(colors.has_value(), GetParam().valid);
    if (colors) {
        EXPECT_EQ(colors->size(), 256u);
        EXPECT_EQ((*colors)[255].b, 0.0);  // the fixtures' last line is "255 254 0"
    }
}

INSTANTIATE_TEST_SUITE_P(Files, MapFixtures,
                         testing::Values(FixtureCase{"crlf_comments.map", true},
                                         FixtureCase{"tabs_blank_lines.map", true}, FixtureCase{"bom.map", true},
                                         FixtureCase{"latin1_comments.map", true},
                                         FixtureCase{"out_of_range.map", true},
                                         FixtureCase{"title_line.map", false}, FixtureCase{"short.map", false},
                                         FixtureCase{"empty.map", false}, FixtureCase{"garbage.map", false}),
                         [](const testing::TestParamInfo<FixtureCase>& row) {
                             // Test names may not hold a dot, so "bom.map" becomes "bom".
                             std::string name = row.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST(DecodeText, StrictUtf8ElseLatin1AndNoByteOrderMark) {
    EXPECT_EQ(decodeTextUtf8OrLatin1("\xEF\xBB\xBFnaïve"), QString::fromUtf8("naïve"));
    // In UTF-8 the byte E9 opens a three-byte sequence. Nothing follows it here, so the strict
    // reading fails and Latin-1 makes it é.
    EXPECT_EQ(decodeTextUtf8OrLatin1("caf\xE9"), QString::fromUtf8("café"));
    // A byte-order mark followed by Latin-1 text: the mark is gone in both readings.
    EXPECT_EQ(decodeTextUtf8OrLatin1("\xEF\xBB\xBF\xE9"), QString::fromUtf8("é"));
    // Truncated UTF-8 at the end is not valid UTF-8.
    EXPECT_EQ(decodeTextUtf8OrLatin1("ab\xC3"), QString::fromLatin1("ab\xC3"));
}

TEST(ReadFileCapped, RefusesFoldersFifosAndOversizeFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe.map"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // A plain blocking open for reading waits for a writer, and this pipe has none.
    EXPECT_FALSE(readFileCapped(fifo).has_value());  // must not block
    EXPECT_FALSE(readFileCapped(dir.path()).has_value());
    EXPECT_FALSE(readFileCapped(dir.filePath(QStringLiteral("missing.map"))).has_value());

    const QString big = dir.filePath(QStringLiteral("big.map"));
    ASSERT_TRUE(writeBytes(big, QByteArray(101, 'x')));
    // The limit is inclusive: 101 bytes are refused at 100 and accepted at 101.
    EXPECT_FALSE(readFileCapped(big, 100).has_value());
    ASSERT_TRUE(readFileCapped(big, 101).has_value());
    EXPECT_EQ(readFileCapped(big, 101)->size(), 101);
}

}  // namespace
}  // namespace spiral
