#pragma once
// What an online library screen shows of a manifest, the same for both libraries: titled
// sections of cards (caption, entry key, preview colours, and for bookmarks the zoom) and the
// credit line.
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "engine/coloring.hpp"
#include "online/remote_bookmark_manifest.hpp"
#include "online/remote_palette_manifest.hpp"

namespace spiral {

struct ListingCard {
    std::string key;  // entry key: selected and imported by it
    QString name;
    std::vector<aColor> preview;
    std::optional<double> zoom;  // bookmarks only
};

struct ListingSection {
    QString title;  // as in the manifest; shown in capitals
    std::vector<ListingCard> cards;
};

struct OnlineListing {
    std::vector<ListingSection> sections;  // empty collections keep their section
    QString creditLine;                    // empty: the credit label is hidden
    bool hasCards() const;
};

// "COURTESY OF A · COURTESY OF B" from the credits present, in order; empty when none.
QString creditLine(const std::vector<std::optional<std::string>>& credits);

OnlineListing listingOf(const RemoteBookmarkManifest& manifest);
OnlineListing listingOf(const RemotePaletteManifest& manifest);

}  // namespace spiral
