#pragma once
// The palette library's "manifest.json": collections of entries, each entry a .map file with
// the name it is saved under and preview colours.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spiral {

struct RemotePaletteEntry {
    std::string name;  // the caption, and the name the imported palette is saved under
    std::string file;
    std::vector<std::string> swatch;
};

struct RemoteCollection {
    std::string id;
    std::string title;
    std::string path;
    std::optional<std::string> credit;
    std::optional<std::string> license;
    std::vector<RemotePaletteEntry> palettes;
};

struct RemotePaletteManifest {
    long long manifestVersion = 0;
    std::vector<RemoteCollection> collections;
};

// Strict: one member of the wrong shape anywhere fails the whole manifest.
std::optional<RemotePaletteManifest> decodePaletteManifest(std::string_view text);

}  // namespace spiral
