// Seeded random mutations of valid records and links: the two readers that take
// input from outside must never crash, and whatever they accept must write back
// and read again to the same values.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bookmarks/bookmark_json.hpp"
#include "bookmarks/share_link.hpp"
#include "tests/bookmarks/bookmark_test_support.hpp"

namespace spiral {
namespace {

// The record and link tests each run this many rounds. The array test runs a quarter of them,
// 2500, and each of its rounds writes two records.
constexpr int kMutations = 10000;

// Spellings that JSON allows as numbers, such as -0 and 0.1e+1, are mixed with ones it does not,
// such as .5 and 0x1p3, and with values of other types. The empty last entry deletes the number
// and leaves its key without a value.
const char* const kNumberTexts[] = {"1e308", "1e400", "-1e-320", "4.9e-324", "NaN", "nan", "inf", "-Infinity", "0x1p3",
                                    "1.", ".5", "--1", "1e", "\"1\"", "true", "null", "[]", "{}", "99999999999999999999999",
                                    "-0", "0.1e+1", "1,5", ""};
const char* const kKeyTexts[] = {"name", "xmin", "xmax", "ymin", "ymax", "paletteColors", "demEnabled", "tuning",
                                 "curve", "v", "pal", "modes", "lx", "ly", "Name", "XMIN", "x min"};

// One random edit of the text: byte flips, cuts, inserted fragments, numbers and
// keys swapped for hostile ones, brackets that change the nesting.
std::string mutate(std::string text, std::mt19937_64& rng) {
    const int edits = 1 + static_cast<int>(rng() % 3);
    // An earlier edit can empty the text, and then `rng() % text.size()` would divide by zero, so
    // the loop stops early.
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const size_t at = rng() % text.size();
        switch (rng() % 8) {
        case 0:
            // Flipping bit 7 turns an ASCII byte into one that is not: 'a' (0x61) becomes 0xE1,
            // which often breaks the UTF-8.
            text[at] = static_cast<char>(text[at] ^ (1 << (rng() % 8)));
            break;
        case 1:
            text.resize(at);
            break;
        case 2:
            text.erase(at, 1 + rng() % 16);
            break;
        case 3: {
            // Replace the number (or word) under `at` by a hostile one.
            size_t begin = at;
            while (begin > 0 && std::string("-+.0123456789eE").find(text[begin - 1]) != std::string::npos) --begin;
            // When `at` is just past a number, as on the comma after -0.5, the walk back still
            // finds that number. With no number character on either side the range is empty and
            // the replacement is a plain insertion.
            size_t end = at;
            while (end < text.size() && std::string("-+.0123456789eE").find(text[end]) != std::string::npos) ++end;
            text.replace(begin, end - begin, kNumberTexts[rng() % std::size(kNumberTexts)]);
            break;
        }
        case 4: {
            const std::string key = kKeyTexts[rng() % std::size(kKeyTexts)];
            const size_t found = text.find(key);
            // Only the first occurrence changes. Turning xmax into xmin, for example, leaves one
            // key twice and the other missing.
            if (found != std::string::npos) text.replace(found, key.size(), kKeyTexts[rng() % std::size(kKeyTexts)]);
            break;
        }
        case 5:
            // The literal holds twelve characters, so the index cannot reach its terminating null.
            text.insert(at, 1, "[]{},:\"&=%#?"[rng() % 12]);
            break;
        case 6: {
            const size_t from = rng() % text.size();
            // substr returns a separate string, so inserting it into the text it came from is
            // sound, and it stops at the end when fewer bytes remain.
            text.insert(at, text.substr(from, 1 + rng() % 40));
            break;
        }
        default:
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(rng() % 256));
            break;
        }
    }
    return text;
}

TEST(BookmarkReaders, JsonRecordsSurviveRandomMutations) {
    // The fixed seed makes a failing round come back on the next run of the same build.
    std::mt19937_64 rng(0x5eed0001);
    int accepted = 0;
    for (int i = 0; i < kMutations; ++i) {
        const std::string text = mutate(*encodeBookmark(testing::randomBookmark(rng)), rng);
        const std::optional<Bookmark> b = decodeBookmark(text);
        // A refusal is a valid outcome; only what the reader accepts has more to prove.
        if (!b) continue;
        ++accepted;
        const std::optional<std::string> again = encodeBookmark(*b);
        ASSERT_TRUE(again) << text;
        const std::optional<Bookmark> back = decodeBookmark(*again);
        ASSERT_TRUE(back) << *again;
        // The comparison is with the first reading and not with the unmutated record, since an
        // edit may have changed a value and still left a valid record.
        ASSERT_TRUE(testing::sameBookmark(*b, *back)) << text;
    }
    EXPECT_GT(accepted, 0);  // the mutations are not all fatal, so acceptance is exercised
}

TEST(BookmarkReaders, JsonArraysSurviveRandomMutations) {
    std::mt19937_64 rng(0x5eed0002);
    for (int i = 0; i < kMutations / 4; ++i) {
        const std::string text =
            mutate(*encodeBookmarkList({testing::randomBookmark(rng), testing::randomBookmark(rng)}), rng);
        const std::optional<std::vector<Bookmark>> list = decodeBookmarkList(text);
        if (!list) continue;
        const std::optional<std::vector<Bookmark>> back = decodeBookmarkList(*encodeBookmarkList(*list));
        // Equal sizes are checked first because the loop below indexes both lists with the same k.
        ASSERT_TRUE(back && back->size() == list->size()) << text;
        for (size_t k = 0; k < list->size(); ++k) ASSERT_TRUE(testing::sameBookmark((*list)[k], (*back)[k]));
    }
}

TEST(BookmarkReaders, ShareLinksSurviveRandomMutations) {
    std::mt19937_64 rng(0x5eed0003);
    int accepted = 0;
    for (int i = 0; i < kMutations; ++i) {
        Bookmark source = testing::randomBookmark(rng);
        source.tuning.reset();
        const std::string text = mutate(*shareURL(source), rng);
        const std::optional<Bookmark> b = bookmarkFromShareLink(text);
        if (!b) continue;
        ++accepted;
        ASSERT_TRUE(hasRenderableViewport(*b)) << text;
        const std::optional<std::string> again = shareURL(*b);
        ASSERT_TRUE(again) << text;
        const std::optional<Bookmark> back = bookmarkFromShareLink(*again);
        ASSERT_TRUE(back) << *again;
        // The first reading has already cleaned and shortened the name, so a second trip must
        // leave it as it is.
        ASSERT_TRUE(testing::sameBookmark(*b, *back)) << text;
    }
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace spiral
