#include "online/remote_palette_manifest.hpp"

#include "online/manifest_fields.hpp"

namespace spiral {

namespace {

using namespace manifest_fields;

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
    if (!value.is_object() || !readString(value, "id", collection.id) || !readString(value, "title", collection.title) ||
        !readString(value, "path", collection.path) || !readOptionalString(value, "credit", collection.credit) ||
        !readOptionalString(value, "license", collection.license) || !entries) {
        return std::nullopt;
    }
    for (const auto& element : *entries) {
        auto entry = decodeEntry(element);
        if (!entry) return std::nullopt;
        collection.palettes.push_back(std::move(*entry));
    }
    return collection;
}

}  // namespace

std::optional<RemotePaletteManifest> decodePaletteManifest(std::string_view text) {
    const auto root = parseObject(text);
    if (!root) return std::nullopt;
    RemotePaletteManifest manifest;
    const nlohmann::json* collections = arrayMember(*root, "collections");
    if (!readInteger(*root, "manifestVersion", manifest.manifestVersion) || !collections) return std::nullopt;
    for (const auto& element : *collections) {
        auto collection = decodeCollection(element);
        if (!collection) return std::nullopt;
        manifest.collections.push_back(std::move(*collection));
    }
    return manifest;
}

}  // namespace spiral
