#pragma once
// The per-library halves of an import: which entries a selection takes (in manifest order),
// where each one is fetched from, and how a downloaded body becomes a stored bookmark or
// palette. The stores are the application's own and must outlive every batch.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QByteArray>
#include <QUrl>

#include "bookmarks/bookmark.hpp"
#include "engine/coloring.hpp"
#include "online/import_batch.hpp"
#include "online/remote_bookmark_manifest.hpp"
#include "online/remote_palette_manifest.hpp"

namespace spiral {

class BookmarkLibrary;
class PaletteLibrary;

// A downloaded bookmark record, or nothing when it is not one, or its view cannot be shown.
std::optional<Bookmark> decodeOnlineBookmark(const QByteArray& body);
// Saved under the store's next free form of the record's own name (control characters made
// spaces, trimmed, "Untitled" when empty).
StoreStep storeOnlineBookmark(BookmarkLibrary& store, const QByteArray& body);

// A downloaded map's 256 colours (UTF-8, or Latin-1 when not valid UTF-8), or nothing.
std::optional<ColorTable> decodeOnlinePalette(const QByteArray& body);
// Saved under the store's next free safe form of the manifest entry's name.
StoreStep storeOnlinePalette(PaletteLibrary& store, const QString& entryName, const QByteArray& body);

// The selected entries in manifest order (equal keys each once per entry), each with its URL
// (absent when refused) and its store step.
std::vector<ImportItem> bookmarkImportItems(const RemoteBookmarkManifest& manifest, const std::optional<QUrl>& base,
                                            const std::set<std::string>& selectedKeys, BookmarkLibrary& store);
std::vector<ImportItem> paletteImportItems(const RemotePaletteManifest& manifest, const std::optional<QUrl>& base,
                                           const std::set<std::string>& selectedKeys, PaletteLibrary& store);

}  // namespace spiral
