/*
 * Checks share links in both directions: bookmarks are written and read back bit for bit, and
 * altered links must be taken or refused. Most altered links start from the link of the fixed
 * sample, with an item replaced, removed or appended, and go to bookmarkFromShareLink, which
 * returns no value when it refuses. readShareLink is looser: it also returns well-formed links
 * whose view cannot be shown, and bookmarkViewProblem then gives the reason. Number text has tests
 * of its own, because a bound has to come back as the same double under any C locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <random>

#include <QUrl>

#include "bookmarks/base64.hpp"
#include "bookmarks/bookmark_names.hpp"
#include "bookmarks/number_text.hpp"
#include "bookmarks/share_link.hpp"
#include "tests/bookmarks/bookmark_test_support.hpp"

namespace spiral {
namespace {

using testing::sameBits;
using testing::sameBookmark;
using testing::sampleBookmark;

// The sample has a tuning, which the link leaves out, so what is read back equals the sample only
// once its tuning is reset.
std::string baseLink() { return *shareURL(sampleBookmark("Sample")); }

// The raw link with one item's value replaced, or the item removed when value is null.
std::string withItem(const std::string& name, const char* value) {
    const std::string link = baseLink();
    const size_t query = link.find('?') + 1;
    std::string out = link.substr(0, query);
    size_t start = query;
    bool first = true;
    // After the last item start is link.size() + 1, which ends the loop.
    while (start <= link.size()) {
        size_t end = link.find('&', start);
        if (end == std::string::npos) end = link.size();
        std::string item = link.substr(start, end - start);
        // The equals sign is part of the match, so "v" cannot hit a longer name, and position 0
        // keeps rfind from matching inside a value.
        if (item.rfind(name + "=", 0) == 0) {
            // A removed item skips the lines below and leaves `first` alone. Removing v, the first
            // item, therefore does not put a stray & in front of xmin.
            if (!value) {
                start = end + 1;
                continue;
            }
            item = name + "=" + value;
        }
        out += (first ? "" : "&") + item;
        first = false;
        start = end + 1;
    }
    return out;
}

// The written link with an unknown item that makes it `size` bytes long.
std::string paddedLink(size_t size) {
    std::string link = baseLink() + "&pad=";
    // The size has to be at least that of the link with "&pad=", as resize would otherwise cut
    // real items off the end.
    link.resize(size, 'a');
    return link;
}

// This is the standard alphabet with + and /, unlike the palette that the writer puts in a link.
std::string standardPalette() { return encodeBase64(sampleBookmark().paletteColors.packedData()); }

TEST(ShareLink, RoundTripsRandomBookmarksBitExactly) {
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 500; ++i) {
        Bookmark b = testing::randomBookmark(rng);
        b.tuning.reset();
        // Outer spaces do not survive a link, so a name such as "  spaced  " is trimmed before the
        // comparison.
        b.name = trimmedName(b.name);
        const std::optional<std::string> link = shareURL(b);
        ASSERT_TRUE(link);
        const std::optional<Bookmark> back = bookmarkFromShareLink(*link);
        ASSERT_TRUE(back) << *link;
        EXPECT_TRUE(sameBookmark(b, *back)) << *link;
    }
}

TEST(ShareLink, WritesTenItemsInOrderWithUrlSafePalette) {
    const std::string link = baseLink();
    EXPECT_EQ(link.rfind("spiralmonger://bookmark?v=1&xmin=", 0), 0u) << link;
    const char* order[] = {"v=", "&xmin=", "&xmax=", "&ymin=", "&ymax=", "&pal=", "&name=", "&modes=", "&lx=", "&ly="};
    size_t at = 0;
    // Each search starts where the previous item was found, so an item out of order is not found
    // and fails the assertion.
    for (const char* item : order) {
        const size_t next = link.find(item, at);
        ASSERT_NE(next, std::string::npos) << item;
        at = next;
    }
    const size_t pal = link.find("&pal=") + 5;
    const std::string palette = link.substr(pal, link.find('&', pal) - pal);
    // 256 colours of three bytes are 768 bytes, and base64 turns each three into four characters:
    // 1024. As 768 divides by three there is no padding to drop.
    EXPECT_EQ(palette.size(), 1024u);
    EXPECT_EQ(palette.find_first_of("=+/"), std::string::npos);
    // The number is hexadecimal: 0x15 is 16 + 4 + 1, so bits 0, 2 and 4 are set.
    EXPECT_NE(link.find("&modes=15&"), std::string::npos);  // dem, glow and sound
    Bookmark odd = sampleBookmark("a&b=c#d%e f");
    // Left raw, the & would end the name item early and the # would begin the fragment, so both
    // must be escaped for the name to come back whole.
    EXPECT_NE(shareURL(odd)->find("&name=a%26b%3Dc%23d%25e%20f&"), std::string::npos);
    EXPECT_EQ(bookmarkFromShareLink(*shareURL(odd))->name, "a&b=c#d%e f");
}

TEST(ShareLink, NumberTextIsShortestRoundTrip) {
    struct Case {
        double value;
        const char* text;
    };
    // Whole values keep a ".0", exponents have a sign and at least two digits, and 1e16 is already
    // written with an exponent.
    const Case cases[] = {{-0.75, "-0.75"}, {2.0, "2.0"}, {0.0, "0.0"}, {1e-05, "1e-05"}, {-3.25e-07, "-3.25e-07"},
                          {1e16, "1e+16"}, {0.1 + 0.2, "0.30000000000000004"}};
    for (const Case& c : cases) {
        EXPECT_EQ(formatRoundTripNumber(c.value), c.text);
        EXPECT_TRUE(sameBits(*parseLinkNumber(c.text), c.value)) << c.text;
    }
    EXPECT_FALSE(formatRoundTripNumber(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(parseLinkNumber("0x1p-3"));
    // The whole text must be the number: a space on either side, a decimal comma or an unfinished
    // exponent refuses it.
    for (const char* bad : {"", " 1", "1 ", "1,5", "1e", "--1"}) EXPECT_FALSE(parseLinkNumber(bad)) << bad;
}

// The link is a function and not a string, so it is built inside the running test and not while
// the table is being registered.
struct LinkCase {
    const char* label;
    std::function<std::string()> link;
    bool reads;
};
// GoogleTest finds this overload through the namespace of LinkCase and prints the label where it
// would otherwise dump the bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.label; }

class ShareLinkRead : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ShareLinkRead, AcceptsOrRefuses) {
    const std::string link = GetParam().link();
    EXPECT_EQ(bookmarkFromShareLink(link).has_value(), GetParam().reads) << link;
}

// Only the first match is replaced. The text must contain `from`, since replace throws
// std::out_of_range when find returns npos.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Rows that append an item rely on the later of two equal names winning, as repeat_last_wins shows
// with v=2 followed by v=1. The refused palettes are one colour short of 768 bytes and one colour
// over. modes_out_of_range is 2^63, one more than a signed 64-bit number holds. In
// palette_standard_base64 only the first + and the first / are escaped, so further ones reach the
// reader raw. Labels become test names and must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ShareLinkRead,
    ::testing::Values(
        LinkCase{"written_link", [] { return baseLink(); }, true},
        LinkCase{"scheme_in_capitals", [] { return replaced(baseLink(), "spiralmonger:", "SpiralMonger:"); }, true},
        LinkCase{"host_with_capital", [] { return replaced(baseLink(), "//bookmark", "//Bookmark"); }, false},
        LinkCase{"other_scheme", [] { return replaced(baseLink(), "spiralmonger:", "https:"); }, false},
        LinkCase{"no_authority", [] { return replaced(baseLink(), "://bookmark", ":bookmark"); }, false},
        LinkCase{"version_missing", [] { return withItem("v", nullptr); }, false},
        LinkCase{"version_01", [] { return withItem("v", "01"); }, false},
        LinkCase{"version_1_0", [] { return withItem("v", "1.0"); }, false},
        LinkCase{"version_then_bare_v", [] { return baseLink() + "&v"; }, false},
        LinkCase{"repeat_last_wins", [] { return withItem("v", "2") + "&v=1"; }, true},
        LinkCase{"equal_x_bounds", [] { return withItem("xmax", "-0.7436438870371587"); }, false},
        LinkCase{"ymax_below_ymin", [] { return withItem("ymax", "0.1"); }, false},
        LinkCase{"infinite_bounds", [] { return withItem("xmin", "-inf") ; }, false},
        LinkCase{"nan_bound", [] { return withItem("ymin", "nan"); }, false},
        LinkCase{"plus_exponent_kept", [] { return withItem("xmax", "1e+1"); }, true},
        LinkCase{"far_out_of_reach", [] { return withItem("xmax", "1e+16"); }, false},
        LinkCase{"centre_overflows", [] { return withItem("xmin", "1e308") + "&xmax=1.7e308"; }, false},
        LinkCase{"nan_light", [] { return withItem("lx", "nan"); }, false},
        LinkCase{"huge_light_reads", [] { return withItem("ly", "-3.5"); }, true},
        LinkCase{"modes_missing", [] { return withItem("modes", nullptr); }, false},
        LinkCase{"lx_missing", [] { return withItem("lx", nullptr); }, false},
        LinkCase{"ly_missing", [] { return withItem("ly", nullptr); }, false},
        LinkCase{"modes_upper", [] { return withItem("modes", "1F"); }, true},
        LinkCase{"modes_plus", [] { return withItem("modes", "+1f"); }, true},
        LinkCase{"modes_minus_one", [] { return withItem("modes", "-1"); }, true},
        LinkCase{"modes_0x", [] { return withItem("modes", "0x1f"); }, false},
        LinkCase{"modes_empty", [] { return withItem("modes", ""); }, false},
        LinkCase{"modes_1g", [] { return withItem("modes", "1g"); }, false},
        LinkCase{"modes_plus_minus", [] { return withItem("modes", "+-1"); }, false},
        LinkCase{"modes_out_of_range", [] { return withItem("modes", "8000000000000000"); }, false},
        LinkCase{"palette_765", [] { return withItem("pal", encodeBase64(std::vector<uint8_t>(765)).c_str()); }, false},
        LinkCase{"palette_771", [] { return withItem("pal", encodeBase64(std::vector<uint8_t>(771)).c_str()); }, false},
        LinkCase{"palette_with_space", [] { return withItem("pal", ("%20" + standardPalette().substr(3)).c_str()); }, false},
        LinkCase{"palette_standard_base64",
                 [] { return withItem("pal", replaced(replaced(standardPalette(), "+", "%2B"), "/", "%2F").c_str()); }, true},
        LinkCase{"malformed_escape", [] { return withItem("name", "a%zz"); }, false},
        LinkCase{"cut_escape", [] { return withItem("name", "a%4"); }, false},
        LinkCase{"bad_second_escape_digit", [] { return withItem("name", "a%4z"); }, false},
        LinkCase{"bad_first_escape_digit", [] { return withItem("name", "a%z4"); }, false},
        LinkCase{"escape_not_utf8", [] { return withItem("name", "%C3%28"); }, false},
        LinkCase{"raw_space", [] { return withItem("name", "a b"); }, false},
        LinkCase{"unknown_items", [] { return baseLink() + "&zoom=3&x"; }, true},
        LinkCase{"fragment_ignored", [] { return baseLink() + "#top"; }, true},
        LinkCase{"exactly_the_cap", [] { return paddedLink(kMaxShareLinkBytes); }, true},
        LinkCase{"one_byte_past_the_cap", [] { return paddedLink(kMaxShareLinkBytes + 1); }, false},
        LinkCase{"too_long", [] { return baseLink() + "&pad=" + std::string(kMaxShareLinkBytes, 'a'); }, false}),
    [](const ::testing::TestParamInfo<LinkCase>& row) { return std::string(row.param.label); });

TEST(ShareLink, ModesAndNamesAreReadAsTheLinkSays) {
    // Minus one has every bit set, so it turns on all four effects and the sound.
    const Bookmark all = *bookmarkFromShareLink(withItem("modes", "-1"));
    EXPECT_EQ(all.effects, (EffectSet{true, true, true, true}));
    EXPECT_TRUE(all.soundEnabled);
    // A bit that belongs to no switch is ignored and does not refuse the link.
    const Bookmark none = *bookmarkFromShareLink(withItem("modes", "20"));  // bit 5 only
    EXPECT_EQ(none.effects, EffectSet{});
    EXPECT_FALSE(none.soundEnabled);
    struct Case {
        const char* raw;  // null: no name item
        const char* name;
    };
    // A name with nothing visible left becomes "Bookmark". A plus stays a plus and is not read as
    // a space. A line feed turns into a space, while the separators U+2028 and U+2029 are dropped,
    // which is why "two" and "lines" join up.
    const Case cases[] = {{nullptr, "Bookmark"}, {"%20%20%09", "Bookmark"}, {"%20a%20", "a"}, {"a+b", "a+b"},
                          {"line%0Abreak", "line break"}, {"%E3%80%80wide%E3%80%80", "wide"},
                          {"%E2%80%8B", "Bookmark"}, {"%E2%80%AEgpj.exe", "gpj.exe"},
                          {"two%E2%80%A8lines%E2%80%A9", "twolines"}};
    for (const Case& c : cases) EXPECT_EQ(bookmarkFromShareLink(withItem("name", c.raw))->name, c.name);
    const std::string longName(400, 'n');
    // The name is ASCII, so its size in bytes equals its number of characters.
    EXPECT_EQ(bookmarkFromShareLink(withItem("name", longName.c_str()))->name.size(), size_t(kMaxSharedNameLength));
}

TEST(ShareLink, TheWriterKeepsNoMoreOfANameThanTheReaderSoEveryLinkFitsTheCap) {
    struct Case {
        const char* label;
        QString name;
    };
    const QString wide = QString::fromUcs4(U"\U0001F300");  // four bytes, nine once escaped
    // The last name is exactly as long as the limit and must come back whole; the other two are
    // cut.
    const Case cases[] = {{"ascii", QString(20000, QLatin1Char('n'))}, {"four_byte", wide.repeated(5000)},
                          {"just_at_the_cap", wide.repeated(kMaxSharedNameLength)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Bookmark b = sampleBookmark(c.name.toStdString());
        b.tuning.reset();
        const std::optional<std::string> link = shareURL(b);
        ASSERT_TRUE(link);
        EXPECT_LE(link->size(), kMaxShareLinkBytes);
        const std::optional<Bookmark> back = bookmarkFromShareLink(*link);
        ASSERT_TRUE(back);
        // The limit counts code points. QString::size would count each of these symbols as two
        // UTF-16 units, so the name is converted first.
        EXPECT_EQ(QString::fromStdString(back->name).toUcs4().size(), kMaxSharedNameLength);
        // What is kept is the front of the name, and a symbol cut in half would fail here.
        EXPECT_TRUE(c.name.startsWith(QString::fromStdString(back->name)));
    }
}

TEST(ShareLink, AWellFormedLinkToAViewThatCannotBeShownIsReadSoTheWindowCanSayWhy) {
    struct Case {
        std::string link;
        ViewportProblem problem;
    };
    // In the first case both bounds are finite, but their sum, 2.7e308, is past the largest double
    // of about 1.8e308, and the view counts as notFinite.
    const Case cases[] = {
        {withItem("xmin", "1e308") + "&xmax=1.7e308", ViewportProblem::notFinite},
        {withItem("xmin", "-inf"), ViewportProblem::notFinite},
        {withItem("xmax", "1e+16"), ViewportProblem::outOfReach},
        {withItem("xmax", "-0.7436438870371586"), ViewportProblem::tooDeep},  // one step past xmin
        {withItem("ymax", "0.1"), ViewportProblem::empty},
    };
    for (const Case& c : cases) {
        const std::optional<Bookmark> read = readShareLink(c.link);
        ASSERT_TRUE(read) << c.link;
        EXPECT_EQ(read->name, "Sample");
        EXPECT_EQ(bookmarkViewProblem(*read), c.problem) << c.link;
        // The same text is refused by the strict reader, so the two readers differ only in the
        // check of the view.
        EXPECT_FALSE(bookmarkFromShareLink(c.link)) << c.link;
    }
    // The semicolon makes the number itself malformed, which even the looser reader refuses.
    EXPECT_FALSE(readShareLink(withItem("xmin", "1e308;")));
}

TEST(ShareLink, CarriesNoTuning) {
    const Bookmark tuned = sampleBookmark("Tuned");
    // Without a tuning at the start the next check would pass and prove nothing.
    ASSERT_TRUE(tuned.tuning);
    EXPECT_FALSE(bookmarkFromShareLink(*shareURL(tuned))->tuning);
}

TEST(ShareLink, ReadsTheSameUnderACommaLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale may reuse the storage it returns, so the name is copied before the next call.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const std::optional<Bookmark> b = bookmarkFromShareLink(baseLink());
    const std::optional<std::string> text = formatRoundTripNumber(-0.75);
    // The locale goes back before any assertion, because a failed ASSERT returns at once and would
    // leave the comma locale on for later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(b);
    EXPECT_TRUE(sameBookmark(*b, [] {
        Bookmark s = sampleBookmark("Sample");
        s.tuning.reset();
        return s;
    }()));
    EXPECT_EQ(text, "-0.75");
}

TEST(ShareLink, TextOverloadKeepsTheHostRuleThatQUrlLoses) {
    const QString upperHost = QString::fromStdString(replaced(baseLink(), "//bookmark", "//BOOKMARK"));
    // QUrl turns the host into lower case, so the capital letters can only be seen in the text as
    // it was given.
    EXPECT_FALSE(bookmarkFromShareURL(upperHost));
    EXPECT_TRUE(bookmarkFromShareURL(QString::fromStdString(baseLink())));
    EXPECT_TRUE(bookmarkFromShareURL(QUrl(QString::fromStdString(baseLink()))));
}

}  // namespace
}  // namespace spiral
