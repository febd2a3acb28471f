// What the online libraries download (both manifests, bookmark records) refuses nesting past
// the shared limit, however large the text.
#include <gtest/gtest.h>

#include "case_name.hpp"

#include <functional>
#include <string>

#include <QByteArray>

#include "bookmarks/bookmark_json.hpp"
#include "engine/outside_json.hpp"
#include "online/online_import.hpp"
#include "online/remote_bookmark_manifest.hpp"
#include "online/remote_palette_manifest.hpp"

namespace spiral {
namespace {

// For example, arrays(3) gives "[[[]]]". The count must not be negative, because the cast to an
// unsigned size would make it enormous.
std::string arrays(int levels) {
    return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']');
}

// Each document is an object holding a member this version ignores; `levels` counts the
// document's own object too.
std::string manifestNesting(int levels) {
    return R"({"manifestVersion":1,"collections":[],"later":)" + arrays(levels - 1) + "}";
}

// Starts from a complete, encodable bookmark so that depth is the only thing that can get the
// record refused.
std::string recordNesting(int levels) {
    Bookmark bookmark;
    bookmark.name = "Deep";
    bookmark.xmin = -2.5;
    bookmark.xmax = 1.5;
    bookmark.ymin = -1.5;
    bookmark.ymax = 1.5;
    bookmark.paletteColors.colors.assign(256, aColor{0.2, 0.4, 0.6});
    const std::string record = *encodeBookmark(bookmark);
    // Drops the closing brace, appends the extra member and closes the object again. This relies
    // on the encoded text ending in exactly that brace, with no newline after it.
    return record.substr(0, record.size() - 1) + ",\"later\":" + arrays(levels - 1) + "}";
}

// Pairs a decoder with the function that builds a document it would otherwise accept, so one pair
// of tests serves each kind of download.
struct Download {
    const char* name;
    std::function<bool(const std::string&)> decodes;
    std::function<std::string(int)> nesting;
};

const Download downloads[] = {
    {"BookmarkManifest", [](const std::string& t) { return decodeBookmarkManifest(t).has_value(); }, manifestNesting},
    {"PaletteManifest", [](const std::string& t) { return decodePaletteManifest(t).has_value(); }, manifestNesting},
    {"BookmarkRecord",
     [](const std::string& t) { return decodeOnlineBookmark(QByteArray::fromStdString(t)).has_value(); },
     recordNesting},
};

void PrintTo(const Download& d, std::ostream* os) { *os << d.name; }

class OnlineDownloadNesting : public ::testing::TestWithParam<Download> {};

// The accepted document matters as much as the refused one: the two differ by a single level, so
// the refusal can only come from depth.
TEST_P(OnlineDownloadNesting, DecodesAtTheLimitAndRefusesOneLevelDeeper) {
    EXPECT_TRUE(GetParam().decodes(GetParam().nesting(kMaxOutsideJsonNesting)));
    EXPECT_FALSE(GetParam().decodes(GetParam().nesting(kMaxOutsideJsonNesting + 1)));
}

// 2 << 20 is 2,097,152 levels, or 4,194,304 bytes of brackets. A parser that recursed once per
// level without a limit could exhaust the stack here instead of returning a refusal.
TEST_P(OnlineDownloadNesting, RefusesNestedArraysOfTheManifestCap) {
    EXPECT_FALSE(GetParam().decodes(arrays(2 << 20)));
}

INSTANTIATE_TEST_SUITE_P(Cases, OnlineDownloadNesting, ::testing::ValuesIn(downloads), CaseName());

}  // namespace
}  // namespace spiral
