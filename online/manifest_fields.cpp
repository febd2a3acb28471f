/*
 * Reads typed members out of manifest JSON without converting between unrelated types. The readers
 * look a key up through one helper, check the stored type and only then take the value. They
 * report failure by their result and not by an exception, so callers can chain them with "&&";
 * after a failure the output may be partly written and shouldn't be used.
 */
#include "online/manifest_fields.hpp"

#include <cmath>

#include "engine/outside_json.hpp"

namespace spiral::manifest_fields {

namespace {

// Null means no such key or not an object; a JSON null comes back as a value. The pointer is good
// only while the object lives unchanged.
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

bool readString(const nlohmann::json& object, const char* key, std::string& out) {
    const auto* value = member(object, key);
    if (!value || !value->is_string()) return false;
    out = value->get<std::string>();
    return true;
}

bool readOptionalString(const nlohmann::json& object, const char* key, std::optional<std::string>& out) {
    const auto* value = member(object, key);
    if (!value || value->is_null()) {
        // Clears a value left from earlier use, so absent and null both read as empty.
        out.reset();
        return true;
    }
    if (!value->is_string()) return false;
    out = value->get<std::string>();
    return true;
}

bool readDouble(const nlohmann::json& object, const char* key, double& out) {
    const auto* value = member(object, key);
    if (!value || !value->is_number()) return false;
    out = value->get<double>();
    return std::isfinite(out);
}

bool readInteger(const nlohmann::json& object, const char* key, long long& out) {
    const auto* value = member(object, key);
    if (!value) return false;
    if (value->is_number_integer()) {
        // Larger unsigned values don't fit: 9223372036854775808 would turn negative in the
        // conversion below.
        if (value->is_number_unsigned() && value->get<unsigned long long>() > 9223372036854775807ULL) return false;
        out = value->get<long long>();
        return true;
    }
    if (!value->is_number_float()) return false;
    const double number = value->get<double>();
    // 1.0 and 1e3 pass, 1.5 doesn't. The bounds are -2^63, which fits and is allowed, and 2^63,
    // which is one too many and is excluded. The range must be checked before the cast, which is
    // undefined outside it.
    if (!std::isfinite(number) || std::trunc(number) != number || number < -9.2233720368547758e18 ||
        number >= 9.2233720368547758e18) {
        return false;
    }
    out = static_cast<long long>(number);
    return true;
}

bool readStringArray(const nlohmann::json& object, const char* key, std::vector<std::string>& out) {
    const auto* value = arrayMember(object, key);
    if (!value) return false;
    out.clear();
    out.reserve(value->size());
    for (const auto& element : *value) {
        // One element of another type fails the whole array, leaving the strings before it in the
        // output.
        if (!element.is_string()) return false;
        out.push_back(element.get<std::string>());
    }
    return true;
}

const nlohmann::json* arrayMember(const nlohmann::json& object, const char* key) {
    const auto* value = member(object, key);
    return value && value->is_array() ? value : nullptr;
}

std::optional<nlohmann::json> parseObject(std::string_view text) {
    std::optional<nlohmann::json> value = parseOutsideJson(text);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

}  // namespace spiral::manifest_fields
