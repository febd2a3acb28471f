#include "online/remote_bookmark_manifest.hpp"

#include "online/manifest_fields.hpp"

namespace spiral {

namespace {

using namespace manifest_fields;

std::optional<RemoteBookmarkEntry> decodeEntry(const nlohmann::json& value) {
    RemoteBookmarkEntry entry;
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
    if (!value.is_object() || !readString(value, "id", collection.id) || !readString(value, "title", collection.title) ||
        !readString(value, "path", collection.path) || !readOptionalString(value, "credit", collection.credit) ||
        !readOptionalString(value, "license", collection.license) || !entries) {
        return std::nullopt;
    }
    for (const auto& element : *entries) {
        auto entry = decodeEntry(element);
        if (!entry) return std::nullopt;
        collection.bookmarks.push_back(std::move(*entry));
    }
    return collection;
}

}  // namespace

std::optional<RemoteBookmarkManifest> decodeBookmarkManifest(std::string_view text) {
    const auto root = parseObject(text);
    if (!root) return std::nullopt;
    RemoteBookmarkManifest manifest;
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
