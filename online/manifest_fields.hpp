#pragma once
// Strict reading of manifest members, shared by both libraries' manifests: keys match exactly;
// a required member that is missing, null or of another type fails; an optional one may be
// absent or null, but any other type fails too. Each reader returns false on failure.
#include <optional>
#include <string>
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

// The text parsed as one JSON object, or nothing (not JSON, trailing text, not an object).
std::optional<nlohmann::json> parseObject(std::string_view text);

}  // namespace spiral::manifest_fields
