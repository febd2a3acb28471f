/*
 * Decodes the bookmark manifest from the inside out: decodeManifest hands collections to
 * decodeCollection, which hands entries to decodeEntry, and a nullopt from either one rejects the
 * whole text.
 */
#include "online/remote_bookmark_manifest.hpp"

#include "online/manifest_fields.hpp"

namespace spiral {

namespace {

using namespace manifest_fields;

std::optional<RemoteBookmarkEntry> decodeEntry(const nlohmann::json& value) {
    RemoteBookmarkEntry entry;
    // The object test comes before any member is read. A reversed x range is not rejected here;
    // the listing gives such a card zoom 1.
    if (!value.is_object() || !readString(value, "name", entry.name) || !readString(value, "file", entry.file) ||
        !readDouble(value, "xmin", entry.xmin) || !readDouble(value, "xmax", entry.xmax) ||
        !readStringArray(value, "swatch", entry.swatch)) {
        return std::nullopt;
    }
    return entry;
}

std::optional<RemoteBookmarkCollection> decodeCollection(const nlohmann::json& value) {
    RemoteBookmarkCollection collection;
    const nlohmann::json* entries = arrayMember(value, "bookmarks");
    // The entries pointer is null without a usable array, so it is tested before it is
    // dereferenced.
    if (!readCollectionHeader(value, collection) || !entries || !decodeEach(*entries, collection.bookmarks, decodeEntry)) {
        return std::nullopt;
    }
    return collection;
}

}  // namespace

std::optional<RemoteBookmarkManifest> decodeBookmarkManifest(std::string_view text) {
    return decodeManifest<RemoteBookmarkManifest>(text, decodeCollection);
}

}  // namespace spiral
