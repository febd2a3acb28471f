/*
 * Checks what happens to the text of a manifest between download and display, and how the outcome
 * of an import is worded. JSON goes through the bookmark or palette decoder, which returns either
 * a complete manifest or nothing, and listingOf turns a decoded bookmark manifest into sections of
 * cards. Swatch strings stay text in the manifest and are read as colours by swatchColor. The
 * summary tests stand apart from decoding: they fill an ImportCounts by hand and compare the
 * resulting title and message.
 */
#include <gtest/gtest.h>

#include "case_name.hpp"

#include <string>

#include "online/import_batch.hpp"
#include "online/online_listing.hpp"
#include "online/remote_bookmark_manifest.hpp"
#include "online/remote_palette_manifest.hpp"
#include "online/swatch_color.hpp"

namespace spiral {
namespace {

// A row records only whether the document loads, not which rule refused it. A refused row should
// therefore break a single rule, or it could pass for the wrong reason.
struct ManifestCase {
    const char* name;
    const char* json;
    bool loads;
};

void PrintTo(const ManifestCase& c, std::ostream* os) {
    *os << c.name;
}

// One bookmark entry; the palette cases reuse the collection shape with "palettes".
#define BM_ENTRY R"({"name":"A","file":"a.json","xmin":-2,"xmax":2,"swatch":["#FF8000"]})"

const ManifestCase bookmarkCases[] = {
    {"Minimal", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","bookmarks":[)" BM_ENTRY R"(]}]})", true},
    {"EmptyCollections", R"({"manifestVersion":1,"collections":[]})", true},
    {"EmptyEntries", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","bookmarks":[]}]})", true},
    {"NullCreditAndLicense", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","credit":null,"license":null,"bookmarks":[]}]})", true},
    {"UnknownKeysIgnored", R"({"manifestVersion":1,"extra":{},"collections":[{"id":"c","title":"T","path":"p","bookmarks":[],"x":1}]})", true},
    {"IntegralFloatVersion", R"({"manifestVersion":2.0,"collections":[]})", true},
    {"EmptySwatch", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","bookmarks":[{"name":"A","file":"a","xmin":0,"xmax":1,"swatch":[]}]}]})", true},
    {"NoVersion", R"({"collections":[]})", false},
    {"FractionalVersion", R"({"manifestVersion":1.5,"collections":[]})", false},
    {"StringVersion", R"({"manifestVersion":"1","collections":[]})", false},
    {"NullCollections", R"({"manifestVersion":1,"collections":null})", false},
    {"NoPath", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","bookmarks":[]}]})", false},
    {"NoEntries", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p"}]})", false},
    {"CreditNumber", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","credit":5,"bookmarks":[]}]})", false},
    {"KeyCaseMatters", R"({"manifestVersion":1,"collections":[{"ID":"c","title":"T","path":"p","bookmarks":[]}]})", false},
    {"EntryWithoutSwatch", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","bookmarks":[{"name":"A","file":"a","xmin":0,"xmax":1}]}]})", false},
    {"EntryWithoutXmax", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","bookmarks":[{"name":"A","file":"a","xmin":0,"swatch":[]}]}]})", false},
    {"SwatchOfNumbers", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","bookmarks":[{"name":"A","file":"a","xmin":0,"xmax":1,"swatch":[1]}]}]})", false},
    {"OneBadEntryAmongGood", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","bookmarks":[)" BM_ENTRY R"(,{"name":"B"}]}]})", false},
    {"HtmlPage", "<html><body>Not Found</body></html>", false},
    {"TrailingText", R"({"manifestVersion":1,"collections":[]} x)", false},
    {"TopLevelArray", R"([{"manifestVersion":1,"collections":[]}])", false},
};

class BookmarkManifestDecoding : public ::testing::TestWithParam<ManifestCase> {};

TEST_P(BookmarkManifestDecoding, LoadsOnlyWhenEveryRuleHolds) {
    EXPECT_EQ(decodeBookmarkManifest(GetParam().json).has_value(), GetParam().loads);
}

INSTANTIATE_TEST_SUITE_P(Cases, BookmarkManifestDecoding, ::testing::ValuesIn(bookmarkCases), CaseName());

// Palette entries need no xmin or xmax. The list member is required under its own name, so a
// collection holding only "bookmarks" is refused rather than read as having no palettes.
const ManifestCase paletteCases[] = {
    {"Minimal", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","palettes":[{"name":"A","file":"a.map","swatch":["#000000"]}]}]})", true},
    {"NoCredit", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","palettes":[]}]})", true},
    {"BookmarksKeyIsNotPalettes", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","bookmarks":[]}]})", false},
    {"EntryWithoutSwatch", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","palettes":[{"name":"A","file":"a.map"}]}]})", false},
    {"NameNull", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","palettes":[{"name":null,"file":"a.map","swatch":[]}]}]})", false},
    {"LicenseArray", R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","license":[],"palettes":[]}]})", false},
};

class PaletteManifestDecoding : public ::testing::TestWithParam<ManifestCase> {};

TEST_P(PaletteManifestDecoding, LoadsOnlyWhenEveryRuleHolds) {
    EXPECT_EQ(decodePaletteManifest(GetParam().json).has_value(), GetParam().loads);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaletteManifestDecoding, ::testing::ValuesIn(paletteCases), CaseName());

// Version 7 is accepted and kept, so the decoder doesn't insist on version 1. The swatch "FF0000"
// comes back without a hash, which shows that decoding neither checks nor normalises colour text.
TEST(BookmarkManifestDecoding, KeepsEveryFieldInOrder) {
    const auto manifest = decodeBookmarkManifest(
        R"({"manifestVersion":7,"collections":[{"id":"c1","title":"One","path":"a/b","credit":"Ann","bookmarks":[)"
        R"({"name":"X","file":"x.json","xmin":-0.75,"xmax":-0.746,"swatch":["#010203","FF0000"]},)"
        R"({"name":"Y","file":"y.json","xmin":0,"xmax":1,"swatch":[]}]},)"
        R"({"id":"c2","title":"Two","path":"p","bookmarks":[]}]})");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->manifestVersion, 7);
    ASSERT_EQ(manifest->collections.size(), 2u);
    const auto& first = manifest->collections[0];
    EXPECT_EQ(first.credit, std::optional<std::string>("Ann"));
    // An absent credit decodes to an empty optional and not to an empty string.
    EXPECT_FALSE(manifest->collections[1].credit);
    ASSERT_EQ(first.bookmarks.size(), 2u);
    EXPECT_EQ(first.bookmarks[0].file, "x.json");
    EXPECT_DOUBLE_EQ(first.bookmarks[0].xmax, -0.746);
    EXPECT_EQ(first.bookmarks[0].swatch, (std::vector<std::string>{"#010203", "FF0000"}));
    EXPECT_EQ(first.bookmarks[1].name, "Y");
}

struct SwatchCase {
    const char* name;
    const char* text;
    int r, g, b;  // bytes
};

void PrintTo(const SwatchCase& c, std::ostream* os) {
    *os << c.name;
}

// The text is read as a hexadecimal number whose low 24 bits are the colour. "#FFF" is therefore
// 0x000FFF, giving 0, 15, 255, and "#12345G" stops at G with 0x012345. "#AB123456" loses its top
// byte. One leading hash is skipped, so a second one stops the scan at zero. Seventeen digits
// overflow 64 bits and saturate to all ones, which leaves white.
const SwatchCase swatchCases[] = {
    {"HashSixDigits", "#FF8000", 255, 128, 0},
    {"NoHash", "FF8000", 255, 128, 0},
    {"LowerCase", "#ff8000", 255, 128, 0},
    {"HexPrefix", "0x0000FF", 0, 0, 255},
    {"LeadingSpace", "  #", 0, 0, 0},
    {"SpaceThenDigits", " 00FF00", 0, 255, 0},
    {"ThreeDigitsAreANumber", "#FFF", 0, 15, 255},
    {"TwoHashes", "##FF8000", 0, 0, 0},
    {"Word", "orange", 0, 0, 0},
    {"Empty", "", 0, 0, 0},
    {"StopsAtNonHex", "#12345G", 0x01, 0x23, 0x45},
    {"LongKeepsLastSix", "#AB123456", 0x12, 0x34, 0x56},
    {"PastSixteenDigitsSaturates", "#12345678901234567", 255, 255, 255},
};

class SwatchColors : public ::testing::TestWithParam<SwatchCase> {};

// Unreadable text still gives a colour, black, so there is no failure branch to test here.
TEST_P(SwatchColors, ReadAsTheHexScannerReadsThem) {
    const auto color = swatchColor(GetParam().text);
    EXPECT_DOUBLE_EQ(color.r, GetParam().r / 255.0);
    EXPECT_DOUBLE_EQ(color.g, GetParam().g / 255.0);
    EXPECT_DOUBLE_EQ(color.b, GetParam().b / 255.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwatchColors, ::testing::ValuesIn(swatchCases),
                         CaseName());

struct SummaryCase {
    const char* name;
    int imported;
    FailureCounts failures;
    const char* title;
    const char* message;
};

void PrintTo(const SummaryCase& c, std::ostream* os) {
    *os << c.name;
}

using F = OnlineFailure;

// The total in the title is imported plus failed entries, and "of" appears only when something
// failed. In EveryCause the failures add up to 13, which with one import makes 14. Each cause has
// its own singular and plural wording, so both forms need rows.
const SummaryCase summaryCases[] = {
    {"One", 1, {}, "Imported", "1 palette added to My Palettes."},
    {"Several", 3, {}, "Imported", "3 palettes added to My Palettes."},
    {"SomeFailed", 2, {{F::connection, 1}}, "Imported 2 of 3",
     "1 couldn't be downloaded — check your connection and try again."},
    {"AllFailed", 0, {{F::connection, 2}}, "Imported 0 of 2",
     "2 couldn't be downloaded — check your connection and try again."},
    {"OneMissing", 1, {{F::missing, 1}}, "Imported 1 of 2", "1 file wasn't found on the server."},
    {"InvalidFiles", 0, {{F::invalid, 2}}, "Imported 0 of 2", "2 files weren't valid palettes."},
    {"NotSaved", 0, {{F::notSaved, 1}}, "Imported 0 of 1", "1 couldn't be saved to My Palettes."},
    // One line per cause, in a fixed order whatever order the entries failed in.
    {"EveryCause", 1,
     {{F::notSaved, 1}, {F::invalid, 1}, {F::serverError, 2}, {F::missing, 2}, {F::tooLarge, 1},
      {F::redirectedAway, 2}, {F::refusedAddress, 1}, {F::connection, 3}},
     "Imported 1 of 14",
     "3 couldn't be downloaded — check your connection and try again.\n"
     "1 is listed at an address outside the library.\n"
     "2 were sent on to another site, which isn't followed.\n"
     "1 file was too large.\n"
     "2 files weren't found on the server.\n"
     "2 couldn't be sent by the server — try again later.\n"
     "1 file wasn't a valid palette.\n"
     "1 couldn't be saved to My Palettes."},
};

class ImportSummaries : public ::testing::TestWithParam<SummaryCase> {};

// Builds the counts the way a batch would, one failure at a time, and then words them. The noun
// and the destination are passed in, so the same function can serve other kinds of entry.
TEST_P(ImportSummaries, CountTheWholeBatch) {
    const auto& c = GetParam();
    ImportCounts counts;
    counts.imported = c.imported;
    for (const auto& [failure, count] : c.failures) {
        for (int i = 0; i < count; ++i) counts.fail(failure);
    }
    const OnlineImportSummary summary = importSummary(counts, QStringLiteral("palette"), QStringLiteral("My Palettes"));
    EXPECT_EQ(summary.title, QString::fromUtf8(c.title));
    EXPECT_EQ(summary.message, QString::fromUtf8(c.message));
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportSummaries, ::testing::ValuesIn(summaryCases), CaseName());

// The credit text is put in upper case, so "b" becomes "B". A collection without credit leaves no
// separator behind, and with no credits at all the line is empty.
TEST(OnlineListing, CreditsJoinInOrderAndSkipUncredited) {
    EXPECT_EQ(creditLine({std::string("A"), std::nullopt, std::string("b")}),
              QStringLiteral("COURTESY OF A \u00B7 COURTESY OF B"));
    EXPECT_TRUE(creditLine({std::nullopt, std::nullopt}).isEmpty());
}

TEST(OnlineListing, KeepsEmptySectionsComputesZoomAndCleansCaptions) {
    const auto manifest = decodeBookmarkManifest(
        R"({"manifestVersion":1,"collections":[{"id":"e","title":"Empty","path":"p","bookmarks":[]},)"
        R"({"id":"c","title":"Full","path":"p","bookmarks":[)"
        R"({"name":"Whole","file":"w","xmin":-2,"xmax":2,"swatch":[]},)"
        R"({"name":"Deep","file":"d","xmin":0,"xmax":0.004,"swatch":["#FFFFFF"]},)"
        R"({"name":"Backwards","file":"b","xmin":1,"xmax":0,"swatch":[]},)"
        R"({"name":"\u202Egpj.exe ","file":"x","xmin":0,"xmax":1,"swatch":[]},)"
        R"({"name":"\u200B","file":"z","xmin":0,"xmax":1,"swatch":[]}]}]})");
    ASSERT_TRUE(manifest);
    const OnlineListing listing = listingOf(*manifest);
    ASSERT_EQ(listing.sections.size(), 2u);
    // A collection without entries still gets its section, and hasCards looks beyond it to the
    // second one.
    EXPECT_TRUE(listing.sections[0].cards.empty());
    EXPECT_TRUE(listing.hasCards());
    const auto& cards = listing.sections[1].cards;
    ASSERT_EQ(cards.size(), 5u);
    // The key is made of the collection id "c" and the file "w". The path "p" is left out.
    EXPECT_EQ(cards[0].key, "c/w");
    EXPECT_EQ(cards[0].name, QStringLiteral("Whole"));
    EXPECT_EQ(cards[3].name, QStringLiteral("gpj.exe"));  // not read backwards as "exe.jpg"
    // A name made only of a zero-width space has nothing visible left after cleaning, so the card
    // falls back to a placeholder.
    EXPECT_EQ(cards[4].name, QStringLiteral("Untitled"));
    // Zoom is 4 divided by the width of the x range: 4 / 4 is 1, and 4 / 0.004 is 1000. The third
    // card has xmax below xmin, and instead of a negative zoom it gets 1.
    EXPECT_DOUBLE_EQ(*cards[0].zoom, 1.0);
    EXPECT_DOUBLE_EQ(*cards[1].zoom, 1000.0);
    EXPECT_DOUBLE_EQ(*cards[2].zoom, 1.0);
    EXPECT_EQ(cards[1].preview.size(), 1u);
}

}  // namespace
}  // namespace spiral
