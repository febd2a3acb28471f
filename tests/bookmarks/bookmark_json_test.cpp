/*
 * Checks how a bookmark turns into JSON text and back: the packed palette, the strict base64
 * reader, the rules for a single record and the shape of the written text. Most tests start from
 * one sample bookmark, encode it, change one thing and look at whether it still reads or writes.
 * Bad input is expected to give an empty optional, in some cases with an exact error text. The
 * written form is pinned as well, down to member order and the bits of each double, and the effect
 * switches are checked against the share link too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bookmarks/base64.hpp"
#include "bookmarks/bookmark_json.hpp"
#include "bookmarks/share_link.hpp"
#include "tests/bookmarks/bookmark_test_support.hpp"

namespace spiral {
namespace {

using testing::sameBits;
using testing::sameBookmark;
using testing::sampleBookmark;

// Encodes and parses anew on each call, so a test can edit the result without touching another
// test's record.
nlohmann::json sampleJson() { return nlohmann::json::parse(*encodeBookmark(sampleBookmark())); }

TEST(PackedColorTable, ChannelsRoundHalvesAwayAndClamp) {
    struct Case {
        double component;
        uint8_t byte;
    };
    // 0.5 * 255 = 127.5 must become 128 and 0.002 * 255 = 0.51 must become 1, so plain truncation
    // would fail both rows. NaN has no nearest byte and goes to 0, while infinity clamps to 255
    // like 1.2 does.
    const Case cases[] = {{1.0, 255}, {1.2, 255}, {0.5, 128}, {0.002, 1}, {-0.1, 0},
                          {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<double>::infinity(), 255}};
    for (const Case& c : cases) EXPECT_EQ(packedChannel(c.component), c.byte) << c.component;
}

TEST(PackedColorTable, UnpacksExactly768BytesAndPacksThemBack) {
    // A table is 256 entries of three channels, 768 bytes; one byte fewer or more is refused
    // rather than cut or filled up.
    EXPECT_FALSE(PackedColorTable::unpack(std::vector<uint8_t>(767)));
    EXPECT_FALSE(PackedColorTable::unpack(std::vector<uint8_t>(769)));
    const auto black = PackedColorTable::unpack(std::vector<uint8_t>(768, 0));
    ASSERT_TRUE(black);
    EXPECT_EQ(black->colors, ColorTable(256, aColor{0, 0, 0}));
    // The fixed seed gives the same bytes on each run, so a failure can be repeated. The round
    // trip from byte to double to byte must lose nothing.
    std::mt19937_64 rng(7);
    std::vector<uint8_t> bytes(768);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    EXPECT_EQ(PackedColorTable::unpack(bytes)->packedData(), bytes);
}

TEST(Base64, DecoderIsStrict) {
    EXPECT_EQ(decodeBase64Strict("TWFu"), (std::vector<uint8_t>{'M', 'a', 'n'}));
    EXPECT_EQ(decodeBase64Strict("TWE="), (std::vector<uint8_t>{'M', 'a'}));
    EXPECT_EQ(decodeBase64Strict("TQ=="), (std::vector<uint8_t>{'M'}));
    // In order: padding left out, a space inside, a line break at the end, padding in the middle,
    // data after padding, unused bits that aren't zero, a letter of the URL alphabet, padding
    // alone, and a surplus padding group. In "TR==" the R stands for 17, binary 010001, and its
    // last four bits belong to no byte, so they must be 0 as in "TQ==".
    for (const char* bad : {"TWE", "TW E", "TWE=\n", "T=Fu", "TQ=A", "TR==", "TWF_", "====", "TWFu===="}) {
        EXPECT_FALSE(decodeBase64Strict(bad)) << bad;
    }
}

// Each row edits a valid record and says whether it must still read.
struct ReadCase {
    const char* label;
    // Changes the parsed sample in place before it is read.
    std::function<void(nlohmann::json&)> edit;
    bool reads;
    // Null leaves the error text unchecked; the row then tests only whether the record reads.
    const char* message = nullptr;  // expected error text when given
};

// GoogleTest finds this by argument lookup and prints the label for a failing row, not a dump of
// the struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

class BookmarkJsonRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(BookmarkJsonRead, FollowsTheRecordRules) {
    nlohmann::json value = sampleJson();
    GetParam().edit(value);
    std::string error;
    const std::optional<Bookmark> b = bookmarkFromJson(value, &error);
    EXPECT_EQ(b.has_value(), GetParam().reads) << error;
    if (GetParam().message) {
        EXPECT_EQ(error, GetParam().message);
    }
}

// The text is valid base64 for any count, so a palette row built with it fails on its length
// alone. 765 is 255 * 3 and needs no padding.
std::string base64OfZeros(size_t count) { return encodeBase64(std::vector<uint8_t>(count, 0)); }

// Unknown members are ignored, and a null tuning counts as an absent one, but a tuning that is
// present must be complete. Types are strict: 1 is no bool and "0.5" no number, though whole
// numbers do for the bounds. Bounds in the wrong order still read, because refusing them is left
// to the step that applies a bookmark. The labels become test names, so they must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, BookmarkJsonRead,
    ::testing::Values(
        ReadCase{"extra_member", [](auto& j) { j["comment"] = "x"; }, true},
        ReadCase{"tuning_null", [](auto& j) { j["tuning"] = nullptr; }, true},
        ReadCase{"tuning_absent", [](auto& j) { j.erase("tuning"); }, true},
        ReadCase{"integer_bounds", [](auto& j) { j["xmin"] = -2; j["xmax"] = 1; }, true},
        ReadCase{"xmax_below_xmin", [](auto& j) { j["xmax"] = -3.0; }, true},
        ReadCase{"missing_sound", [](auto& j) { j.erase("soundEnabled"); }, false},
        ReadCase{"number_as_bool", [](auto& j) { j["demEnabled"] = 1; }, false},
        ReadCase{"string_as_number", [](auto& j) { j["ymin"] = "0.5"; }, false},
        ReadCase{"name_not_string", [](auto& j) { j["name"] = 3; }, false},
        ReadCase{"tuning_lacks_member", [](auto& j) { j["tuning"].erase("reliefEdgeCalm"); }, false},
        ReadCase{"tuning_not_object", [](auto& j) { j["tuning"] = 1.0; }, false},
        ReadCase{"palette_765_bytes", [](auto& j) { j["paletteColors"] = base64OfZeros(765); }, false,
                 "Expected 768 packed color bytes, got 765"},
        ReadCase{"palette_empty", [](auto& j) { j["paletteColors"] = ""; }, false,
                 "Expected 768 packed color bytes, got 0"},
        ReadCase{"palette_with_line_break",
                 [](auto& j) {
                     // The text is copied out first because the member is then overwritten. MIME
                     // wraps base64 after 76 characters, and the reader must not skip such a
                     // break.
                     std::string text = j["paletteColors"];
                     j["paletteColors"] = text.substr(0, 76) + "\n" + text.substr(76);
                 },
                 false},
        ReadCase{"not_an_object", [](auto& j) { j = nlohmann::json::array(); }, false}),
    [](const ::testing::TestParamInfo<ReadCase>& row) { return std::string(row.param.label); });

TEST(BookmarkJson, WritesEveryDoubleBitExactlyAndOmitsAbsentTuning) {
    Bookmark b = sampleBookmark();
    b.tuning.reset();
    const std::string text = *encodeBookmark(b);
    // The search runs over the whole text, so the sample's name must not contain this word either.
    EXPECT_EQ(text.find("tuning"), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);  // compact
    const std::optional<Bookmark> back = decodeBookmark(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(sameBookmark(b, *back));
    EXPECT_FALSE(back->tuning);

    b = sampleBookmark();
    const std::optional<Bookmark> withTuning = decodeBookmark(*encodeBookmark(b));
    ASSERT_TRUE(withTuning);
    EXPECT_TRUE(sameBookmark(b, *withTuning));
    // 0.1 + 0.2 is 0.30000000000000004, not 0.3. A writer that rounds to 15 digits would change
    // the bits and fail here.
    EXPECT_TRUE(sameBits(withTuning->tuning->curve, 0.1 + 0.2));
}

// Stored files and other people's links rely on these names, this order and these bits.
TEST(BookmarkJson, MembersKeepTheirNamesAndOrderAndEachEffectItsMemberAndLinkBit) {
    const std::vector<std::string> members{"name", "xmin", "xmax", "ymin", "ymax", "paletteColors", "demEnabled",
                                           "reliefEnabled", "reliefLightRawX", "reliefLightRawY", "glowEnabled",
                                           "trapsEnabled", "soundEnabled", "tuning"};
    // The ordered type keeps members as they stand in the text; plain nlohmann::json sorts them by
    // name and would hide a changed order.
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(*encodeBookmark(sampleBookmark()));
    std::vector<std::string> written;
    for (const auto& item : object.items()) written.push_back(item.key());
    EXPECT_EQ(written, members);

    struct Case {
        Effect effect;
        const char* member;
        const char* modes;  // the link's modes item
    };
    const Case cases[] = {{Effect::distanceEstimation, "demEnabled", "1"},
                          {Effect::relief, "reliefEnabled", "2"},
                          {Effect::glow, "glowEnabled", "4"},
                          {Effect::orbitTraps, "trapsEnabled", "8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Bookmark b = sampleBookmark();
        b.effects = EffectSet{};
        b.effects[c.effect] = true;
        // With sound off and one effect on, the link's modes number can hold nothing but that
        // effect's bit.
        b.soundEnabled = false;
        const std::string text = *encodeBookmark(b);
        const nlohmann::json j = nlohmann::json::parse(text);
        // This compares pointers, not text. It works because both come from the one table above,
        // where each row has its own literal.
        for (const Case& other : cases) EXPECT_EQ(j[other.member], other.member == c.member) << other.member;
        const std::string link = *shareURL(b);
        // The ampersands on both sides make the match exact, so "1" can't be found inside "12".
        // They also require another item after modes.
        EXPECT_NE(link.find(std::string("&modes=") + c.modes + "&"), std::string::npos) << link;
        EXPECT_EQ(decodeBookmark(text)->effects, b.effects);
        EXPECT_EQ(readShareLink(link)->effects, b.effects);
    }
}

TEST(BookmarkJson, PaletteIsStandardBase64Of768Bytes) {
    const nlohmann::json j = sampleJson();
    const std::string palette = j["paletteColors"];
    // Base64 writes four characters for three bytes: 768 / 3 * 4 = 1024. As 768 divides by three,
    // no '=' is needed.
    EXPECT_EQ(palette.size(), 1024u);
    EXPECT_EQ(palette.find('='), std::string::npos);
    EXPECT_EQ(decodeBase64Strict(palette)->size(), 768u);
}

// JSON has no spelling for NaN or infinity. Each step starts from a fresh sample, so a single
// field is to blame, and one bad bookmark makes the encoder refuse the whole list.
TEST(BookmarkJson, RefusesToWriteNonFiniteNumbers) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (const double v : bad) {
        Bookmark b = sampleBookmark();
        b.xmax = v;
        EXPECT_FALSE(encodeBookmark(b));
        b = sampleBookmark();
        b.paletteColors.colors[3].g = v;
        EXPECT_FALSE(encodeBookmark(b));
        b = sampleBookmark();
        b.tuning->trapGlint = v;
        EXPECT_FALSE(encodeBookmarkList({sampleBookmark("ok"), b}));
    }
}

TEST(BookmarkJson, ReadsAnotherEncodersSpelling) {
    const QByteArray bytes = testing::readFileBytes(testing::dataPath("foreign_spelling.json"));
    ASSERT_FALSE(bytes.isEmpty());
    const std::optional<Bookmark> b = decodeBookmark(bytes.toStdString());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name, "Escaped / Slash");
    EXPECT_EQ(b->xmin, -2.0);
    EXPECT_EQ(b->reliefLightRawY, -1.0);
    EXPECT_TRUE(b->effects.trapsEnabled);
    EXPECT_TRUE(b->effects.reliefEnabled);
    EXPECT_FALSE(b->tuning);
    // The second palette byte, 1 * 37 + 11 = 48, shows that the palette was decoded and not just
    // accepted.
    EXPECT_EQ(b->paletteColors.packedData()[1], (1 * 37 + 11) % 256);
}

TEST(BookmarkJson, OneBadElementFailsTheWholeArray) {
    const QByteArray bytes = testing::readFileBytes(testing::dataPath("store_bad_second.json"));
    ASSERT_FALSE(bytes.isEmpty());
    std::string error;
    EXPECT_FALSE(decodeBookmarkList(bytes.toStdString(), &error));
    // The failing element's own error text reaches the caller of the list reader unchanged.
    EXPECT_EQ(error, "Expected 768 packed color bytes, got 765");
}

TEST(BookmarkJson, TextMustBeStrictJson) {
    const std::string good = *encodeBookmark(sampleBookmark());
    EXPECT_TRUE(decodeBookmark(good));
    EXPECT_FALSE(decodeBookmark(good + "x"));
    EXPECT_FALSE(decodeBookmark("/* c */" + good));
    // The text is compact and ends with its closing brace, so dropping one character leaves the
    // object open.
    EXPECT_FALSE(decodeBookmark(good.substr(0, good.size() - 1)));
    EXPECT_FALSE(decodeBookmarkList(good));  // an object where an array belongs
}

}  // namespace
}  // namespace spiral
