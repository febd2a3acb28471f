#pragma once
// The bookmark library's "manifest.json": collections of entries, each entry a bookmark file
// with a caption, the x range (for the zoom on its card) and preview colours.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spiral {

struct RemoteBookmarkEntry {
    std::string name;  // the card's caption; the imported bookmark keeps the name in its file
    std::string file;
    double xmin = 0;
    double xmax = 0;
    std::vector<std::string> swatch;
};

struct RemoteBookmarkCollection {
    std::string id;
    std::string title;
    std::string path;
    std::optional<std::string> credit;
    std::optional<std::string> license;
    std::vector<RemoteBookmarkEntry> bookmarks;
};

struct RemoteBookmarkManifest {
    long long manifestVersion = 0;
    std::vector<RemoteBookmarkCollection> collections;
};

// Strict: one member of the wrong shape anywhere fails the whole manifest.
std::optional<RemoteBookmarkManifest> decodeBookmarkManifest(std::string_view text);

}  // namespace spiral
