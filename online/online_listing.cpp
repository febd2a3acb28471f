/*
 * Flattens either kind of manifest into what a library screen draws. Both listingOf overloads go
 * through one template and differ only in the accessor that picks a collection's entries. Captions
 * are cleaned, swatches parsed and zooms computed here, while the keys come from the same entryKey
 * call the import uses, so a selected card finds its entry again.
 */
#include "online/online_listing.hpp"

#include <cmath>

#include <QStringList>

#include "bookmarks/bookmark_names.hpp"
#include "online/entry_url.hpp"
#include "online/swatch_color.hpp"
#include "platform/name_characters.hpp"

namespace spiral {

namespace {

// A caption from the list under the name rule every door applies; one that is left
// empty would make a blank card.
QString captionOf(const std::string& name) {
    // Hidden characters go first, so that spaces they were shielding at either end are trimmed as
    // well.
    const QString caption = trimmedName(withoutHiddenCharacters(QString::fromStdString(name)));
    return caption.isEmpty() ? QStringLiteral("Untitled") : caption;
}

double entryZoom(double xmin, double xmax) {
    const double width = xmax - xmin;
    // A range from -2 to 2 gives zoom 1, and one from -0.5 to 0.5 gives 4. A zero, reversed or NaN
    // width fails the first test, and a width so tiny that the quotient overflows fails the last;
    // all show 1.
    return width > 0 && std::isfinite(width) && std::isfinite(4.0 / width) ? 4.0 / width : 1.0;
}

template <typename Manifest, typename Entries>
OnlineListing listing(const Manifest& manifest, Entries entriesOf) {
    OnlineListing result;
    std::vector<std::optional<std::string>> credits;
    for (const auto& collection : manifest.collections) {
        credits.push_back(collection.credit);
        ListingSection section;
        section.title = QString::fromStdString(collection.title);
        for (const auto& entry : entriesOf(collection)) {
            ListingCard card;
            card.key = entryKey(collection.id, entry.file);
            card.name = captionOf(entry.name);
            card.preview = swatchColors(entry.swatch);
            // Decided at compile time by whether the entry type has xmin, so palette cards leave
            // zoom unset.
            if constexpr (requires { entry.xmin; }) card.zoom = entryZoom(entry.xmin, entry.xmax);
            section.cards.push_back(std::move(card));
        }
        result.sections.push_back(std::move(section));
    }
    result.creditLine = creditLine(credits);
    return result;
}

}  // namespace

bool OnlineListing::hasCards() const {
    for (const auto& section : sections) {
        if (!section.cards.empty()) return true;
    }
    return false;
}

QString creditLine(const std::vector<std::optional<std::string>>& credits) {
    QStringList parts;
    for (const auto& credit : credits) {
        // Absent credits are skipped without leaving a separator, but equal credits from two
        // collections are both listed.
        if (credit) parts << QStringLiteral("courtesy of ") + QString::fromStdString(*credit);
    }
    return parts.join(QStringLiteral(" \u00B7 ")).toUpper();
}

OnlineListing listingOf(const RemoteBookmarkManifest& manifest) {
    return listing(manifest, [](const RemoteBookmarkCollection& c) -> const auto& { return c.bookmarks; });
}

OnlineListing listingOf(const RemotePaletteManifest& manifest) {
    return listing(manifest, [](const RemoteCollection& c) -> const auto& { return c.palettes; });
}

}  // namespace spiral
