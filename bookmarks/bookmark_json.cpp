/*
 * Writes bookmarks as JSON text and reads them back. Writing first builds an ordered object per
 * record and then dumps it; reading parses the text strictly and then takes the members one at a
 * time, each through a small reader that checks presence and type. The single-record and the list
 * functions share the same two record conversions, so both forms follow the same rules. A failure
 * anywhere ends the whole operation with an empty result, and the readers pass a reason up through
 * `error`.
 */
#include "bookmarks/bookmark_json.hpp"

#include <array>
#include <cstddef>

#include "bookmarks/base64.hpp"
#include "engine/outside_json.hpp"

namespace spiral {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The effects' members, in Effect order (the order the file lists them in).
constexpr std::array<const char*, kEffectCount> kEffectKeys{"demEnabled", "reliefEnabled", "glowEnabled",
                                                            "trapsEnabled"};

// Used by both writing and reading. The strings are the stored spelling: after changing one,
// records written with the old key fail as lacking a member. Their positions must match
// effectIndex().
const char* effectKey(Effect effect) { return kEffectKeys[static_cast<size_t>(effectIndex(effect))]; }

// Always returns false, so a reader can record the reason and give up in one statement. A null
// `error` just drops the message.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// The pattern of the three basic readers: `out` is assigned only after the member was found with
// the right type, so a failed read leaves it as it was.
bool readString(const json& object, const char* key, std::string& out, std::string* error) {
    const auto it = object.find(key);
    if (it == object.end()) return fail(error, std::string("Missing member \"") + key + "\"");
    if (!it->is_string()) return fail(error, std::string("Member \"") + key + "\" is not a string");
    out = it->get<std::string>();
    return true;
}

// Integers count as numbers too: "xmin": -2 reads as -2.0. A quoted "-2" is refused.
bool readNumber(const json& object, const char* key, double& out, std::string* error) {
    const auto it = object.find(key);
    if (it == object.end()) return fail(error, std::string("Missing member \"") + key + "\"");
    if (!it->is_number()) return fail(error, std::string("Member \"") + key + "\" is not a number");
    out = it->get<double>();
    return true;
}

bool readBool(const json& object, const char* key, bool& out, std::string* error) {
    const auto it = object.find(key);
    if (it == object.end()) return fail(error, std::string("Missing member \"") + key + "\"");
    if (!it->is_boolean()) return fail(error, std::string("Member \"") + key + "\" is not a boolean");
    out = it->get<bool>();
    return true;
}

// Passes the set's own element for the effect as the output, so the flag is stored in place.
bool readEffect(const json& object, Effect effect, EffectSet& out, std::string* error) {
    return readBool(object, effectKey(effect), out[effect], error);
}

// Two separate checks with their own messages: the text must be base64, and it must hold the right
// number of bytes. The full 768 bytes take 1024 characters without padding; 1020 such characters
// are valid base64 but give 765 bytes and fail the second check.
bool readPalette(const json& object, PackedColorTable& out, std::string* error) {
    std::string text;
    if (!readString(object, "paletteColors", text, error)) return false;
    const std::optional<std::vector<uint8_t>> bytes = decodeBase64Strict(text);
    if (!bytes) return fail(error, "Member \"paletteColors\" is not valid base64");
    std::optional<PackedColorTable> table = PackedColorTable::unpack(*bytes);
    if (!table) {
        return fail(error, "Expected " + std::to_string(PackedColorTable::kByteCount) + " packed color bytes, got " +
                               std::to_string(bytes->size()));
    }
    out = std::move(*table);
    return true;
}

// Absent or null succeeds with `out` empty, a complete object fills it, and anything else fails
// the record. The return value, not `out`, therefore tells success from failure.
bool readTuning(const json& object, std::optional<ShadingTuning>& out, std::string* error) {
    const auto it = object.find("tuning");
    if (it == object.end() || it->is_null()) {
        out.reset();
        return true;
    }
    if (!it->is_object()) return fail(error, "Member \"tuning\" is not an object");
    out = shadingTuningFromJson(*it);
    if (!out) return fail(error, "Member \"tuning\" lacks a value or holds a non-number");
    return true;
}

}  // namespace

// The order of the assignments below is the order of the members in the text, since ordered_json
// keeps insertion order. Moving a line changes the written form, though not what the reader
// accepts.
std::optional<ordered_json> bookmarkToJson(const Bookmark& b) {
    if (!hasOnlyFiniteNumbers(b)) return std::nullopt;
    ordered_json object = ordered_json::object();
    object["name"] = b.name;
    object["xmin"] = b.xmin;
    object["xmax"] = b.xmax;
    object["ymin"] = b.ymin;
    object["ymax"] = b.ymax;
    object["paletteColors"] = encodeBase64(b.paletteColors.packedData());
    // The effects are written one by one rather than in a loop because the relief light's two
    // numbers sit between relief and glow.
    const auto writeEffect = [&object, &b](Effect effect) { object[effectKey(effect)] = b.effects[effect]; };
    writeEffect(Effect::distanceEstimation);
    writeEffect(Effect::relief);
    object["reliefLightRawX"] = b.reliefLightRawX;
    object["reliefLightRawY"] = b.reliefLightRawY;
    writeEffect(Effect::glow);
    writeEffect(Effect::orbitTraps);
    object["soundEnabled"] = b.soundEnabled;
    if (b.tuning) {
        ordered_json tuning = ordered_json::object();
        const ShadingTuningField* fields = shadingTuningFields();
        // Names and members come from the same field table that hasOnlyFiniteNumbers() walks, so
        // each number written here has been checked above.
        for (int i = 0; i < kShadingTuningFieldCount; ++i) tuning[fields[i].name] = (*b.tuning).*(fields[i].member);
        object["tuning"] = std::move(tuning);
    }
    return object;
}

// Fills a local record through a chain of && calls, which stops at the first reader that fails;
// `error` thus names the first bad member in this order, not in the order of the text. Only
// "tuning" may be missing.
std::optional<Bookmark> bookmarkFromJson(const json& value, std::string* error) {
    if (!value.is_object()) {
        fail(error, "A bookmark must be a JSON object");
        return std::nullopt;
    }
    Bookmark b;
    // Field order, first failure ends the reading.
    const bool ok = readString(value, "name", b.name, error) && readNumber(value, "xmin", b.xmin, error) &&
                    readNumber(value, "xmax", b.xmax, error) && readNumber(value, "ymin", b.ymin, error) &&
                    readNumber(value, "ymax", b.ymax, error) && readPalette(value, b.paletteColors, error) &&
                    readEffect(value, Effect::distanceEstimation, b.effects, error) &&
                    readEffect(value, Effect::relief, b.effects, error) &&
                    readNumber(value, "reliefLightRawX", b.reliefLightRawX, error) &&
                    readNumber(value, "reliefLightRawY", b.reliefLightRawY, error) &&
                    readEffect(value, Effect::glow, b.effects, error) &&
                    readEffect(value, Effect::orbitTraps, b.effects, error) &&
                    readBool(value, "soundEnabled", b.soundEnabled, error) && readTuning(value, b.tuning, error);
    // The partly filled record is dropped, so no caller sees half a bookmark.
    if (!ok) return std::nullopt;
    return b;
}

namespace {

// dump() without arguments writes no whitespace, and it throws on text that is not valid UTF-8.
// Catching that here turns it into the same empty result as a number that is not finite.
std::optional<std::string> dumpCompact(const ordered_json& value) {
    try {
        return value.dump();
    } catch (const json::exception&) {
        return std::nullopt;  // a name that is not valid UTF-8
    }
}

// The parser gives no detail, so one message covers both causes. The result is a plain json value
// that does not keep the member order, which is fine because members are looked up by key.
std::optional<json> parseStrict(std::string_view text, std::string* error) {
    std::optional<json> value = parseOutsideJson(text);
    if (!value) fail(error, "Not valid JSON, or nested too deeply");
    return value;
}

}  // namespace

std::optional<std::string> encodeBookmark(const Bookmark& bookmark) {
    const std::optional<ordered_json> object = bookmarkToJson(bookmark);
    if (!object) return std::nullopt;
    return dumpCompact(*object);
}

std::optional<Bookmark> decodeBookmark(std::string_view text, std::string* error) {
    const std::optional<json> value = parseStrict(text, error);
    if (!value) return std::nullopt;
    return bookmarkFromJson(*value, error);
}

// One record that cannot be written fails the list, so the caller never gets a text with an entry
// silently left out.
std::optional<std::string> encodeBookmarkList(const std::vector<Bookmark>& bookmarks) {
    ordered_json array = ordered_json::array();
    for (const Bookmark& b : bookmarks) {
        std::optional<ordered_json> object = bookmarkToJson(b);
        if (!object) return std::nullopt;
        array.push_back(std::move(*object));
    }
    return dumpCompact(array);
}

// An empty array "[]" succeeds with an empty list; only an empty optional means failure.
std::optional<std::vector<Bookmark>> decodeBookmarkList(std::string_view text, std::string* error) {
    const std::optional<json> value = parseStrict(text, error);
    if (!value) return std::nullopt;
    if (!value->is_array()) {
        fail(error, "The bookmark list must be a JSON array");
        return std::nullopt;
    }
    std::vector<Bookmark> list;
    list.reserve(value->size());
    for (const json& element : *value) {
        // `error` carries the element's own reason and does not say which element it was.
        std::optional<Bookmark> b = bookmarkFromJson(element, error);
        if (!b) return std::nullopt;
        list.push_back(std::move(*b));
    }
    return list;
}

}  // namespace spiral
