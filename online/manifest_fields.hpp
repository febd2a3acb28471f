#pragma once
// Strict reading of manifest members, shared by both libraries' manifests: keys match exactly;
// a required member that is missing, null or of another type fails; an optional one may be
// absent or null, but any other type fails too. Each reader returns false on failure.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace spiral::manifest_fields {

bool readString(const nlohmann::json& object, const char* key, std::string& out);
bool readOptionalString(const nlohmann::json& object, const char* key, std::optional<std::string>& out);
bool readDouble(const nlohmann::json& object, const char* key, double& out);
// Integers only; an integral floating-point number within range (1.0) counts as one.
bool readInteger(const nlohmann::json& object, const char* key, long long& out);
bool readStringArray(const nlohmann::json& object, const char* key, std::vector<std::string>& out);
// The member as an array, or null when missing or not an array.
const nlohmann::json* arrayMember(const nlohmann::json& object, const char* key);

// The text parsed as one JSON object, or nothing (not JSON, trailing text, nested too deeply,
// not an object).
std::optional<nlohmann::json> parseObject(std::string_view text);

// Every element of `array` through `decode` (which gives an optional); false at the first
// element that does not decode.
template <class T, class Decode>
bool decodeEach(const nlohmann::json& array, std::vector<T>& out, Decode decode) {
    for (const auto& element : array) {
        std::optional<T> item = decode(element);
        if (!item) return false;
        out.push_back(std::move(*item));
    }
    return true;
}

// The members every collection of both libraries has: id, title, path, credit, license.
template <class Collection>
bool readCollectionHeader(const nlohmann::json& value, Collection& collection) {
    return value.is_object() && readString(value, "id", collection.id) && readString(value, "title", collection.title) &&
           readString(value, "path", collection.path) && readOptionalString(value, "credit", collection.credit) &&
           readOptionalString(value, "license", collection.license);
}

// A whole manifest: its version and its collections, each read by `decodeCollection`.
template <class Manifest, class DecodeCollection>
std::optional<Manifest> decodeManifest(std::string_view text, DecodeCollection decodeCollection) {
    const std::optional<nlohmann::json> root = parseObject(text);
    if (!root) return std::nullopt;
    Manifest manifest;
    const nlohmann::json* collections = arrayMember(*root, "collections");
    if (!readInteger(*root, "manifestVersion", manifest.manifestVersion) || !collections ||
        !decodeEach(*collections, manifest.collections, decodeCollection)) {
        return std::nullopt;
    }
    return manifest;
}

}  // namespace spiral::manifest_fields
