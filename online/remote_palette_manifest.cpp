/*
 * Decodes the palette manifest with the same shared field readers as the bookmark one, but with
 * entries that carry no x range.
 */
#include "online/remote_palette_manifest.hpp"

#include "online/manifest_fields.hpp"

namespace spiral {

namespace {

using namespace manifest_fields;

// The unnamed namespace keeps this apart from the bookmark decoder's function of the same name and
// parameters.
std::optional<RemotePaletteEntry> decodeEntry(const nlohmann::json& value) {
    RemotePaletteEntry entry;
    if (!value.is_object() || !readString(value, "name", entry.name) || !readString(value, "file", entry.file) ||
        !readStringArray(value, "swatch", entry.swatch)) {
        return std::nullopt;
    }
    return entry;
}

std::optional<RemoteCollection> decodeCollection(const nlohmann::json& value) {
    RemoteCollection collection;
    const nlohmann::json* entries = arrayMember(value, "palettes");
    // An empty array still passes the pointer test, whereas a null pointer stops the chain before
    // the dereference.
    if (!readCollectionHeader(value, collection) || !entries || !decodeEach(*entries, collection.palettes, decodeEntry)) {
        return std::nullopt;
    }
    return collection;
}

}  // namespace

std::optional<RemotePaletteManifest> decodePaletteManifest(std::string_view text) {
    return decodeManifest<RemotePaletteManifest>(text, decodeCollection);
}

}  // namespace spiral
