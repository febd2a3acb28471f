/*
 * Links a manifest selection to the bookmark and palette stores. Each selected entry becomes an
 * ImportItem that pairs the entry's URL with a closure to run on its downloaded body. The closure
 * decodes the body first and only then asks the store for a free name and saves, so a bad body
 * never touches the store. The StoreStep it returns keeps an undecodable body (invalid) apart from
 * one the store could not keep (notSaved).
 */
#include "online/online_import.hpp"

#include <string_view>

#include <QString>

#include "bookmarks/bookmark_json.hpp"
#include "bookmarks/bookmark_library.hpp"
#include "bookmarks/bookmark_names.hpp"
#include "online/entry_url.hpp"
#include "palettes/palette_library.hpp"
#include "palettes/text_file.hpp"

namespace spiral {

namespace {

// A name from the network on one line: a record named "" or "\n" would make a blank card.
std::string importedBookmarkName(const std::string& name) {
    const QString text = oneLineName(QString::fromStdString(name));
    return text.isEmpty() ? std::string("Untitled") : text.toStdString();
}

}  // namespace

std::optional<Bookmark> decodeOnlineBookmark(const QByteArray& body) {
    auto bookmark = decodeBookmark(std::string_view(body.constData(), static_cast<size_t>(body.size())));
    // The null test must come first, because the viewport check dereferences the record.
    if (!bookmark || !hasRenderableViewport(*bookmark)) return std::nullopt;
    return bookmark;
}

StoreStep storeOnlineBookmark(BookmarkLibrary& store, const QByteArray& body) {
    auto bookmark = decodeOnlineBookmark(body);
    if (!bookmark) return StoreStep::invalid;
    // The free name is asked for when the body is stored, not when the batch is built, so names
    // saved earlier in the same batch count too.
    bookmark->name = store.uniqueName(importedBookmarkName(bookmark->name));
    return store.save(*bookmark) ? StoreStep::stored : StoreStep::notSaved;
}

std::optional<ColorTable> decodeOnlinePalette(const QByteArray& body) {
    return PaletteLibrary::parseMap(decodeTextUtf8OrLatin1(body));
}

StoreStep storeOnlinePalette(PaletteLibrary& store, const QString& entryName, const QByteArray& body) {
    const auto colors = decodeOnlinePalette(body);
    if (!colors) return StoreStep::invalid;
    return store.save(store.uniqueName(entryName), *colors) ? StoreStep::stored : StoreStep::notSaved;
}

std::vector<ImportItem> bookmarkImportItems(const RemoteBookmarkManifest& manifest, const std::optional<QUrl>& base,
                                            const std::set<std::string>& selectedKeys, BookmarkLibrary& store) {
    std::vector<ImportItem> items;
    for (const auto& collection : manifest.collections) {
        for (const auto& entry : collection.bookmarks) {
            if (!selectedKeys.count(entryKey(collection.id, entry.file))) continue;
            // An entry without a URL still becomes an item; the client then answers it with
            // refusedURL instead of the entry vanishing unreported.
            items.push_back({entryURL(base, collection.path, entry.file),
                             [&store](const QByteArray& body) { return storeOnlineBookmark(store, body); }});
        }
    }
    return items;
}

std::vector<ImportItem> paletteImportItems(const RemotePaletteManifest& manifest, const std::optional<QUrl>& base,
                                           const std::set<std::string>& selectedKeys, PaletteLibrary& store) {
    std::vector<ImportItem> items;
    for (const auto& collection : manifest.collections) {
        for (const auto& entry : collection.palettes) {
            if (!selectedKeys.count(entryKey(collection.id, entry.file))) continue;
            // Copied into the closure, which may run after the manifest is gone; only the store is
            // held by reference.
            const QString name = QString::fromStdString(entry.name);
            items.push_back({entryURL(base, collection.path, entry.file), [&store, name](const QByteArray& body) {
                                 return storeOnlinePalette(store, name, body);
                             }});
        }
    }
    return items;
}

}  // namespace spiral
