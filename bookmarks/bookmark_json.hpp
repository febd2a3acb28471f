#pragma once
// The JSON form of a bookmark: one object whose members are the field names. It is
// the form of the store file's elements, of built-in resources and of online entry
// files, so it is kept exactly: compact, "tuning" only when present, the palette as
// standard base64 of 768 bytes, every double spelled so it reads back bit for bit.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bookmarks/bookmark.hpp"

namespace spiral {

// Nothing when any double of the record is not finite: a JSON writer would turn it
// into null, and a null would make the whole store undecodable.
std::optional<nlohmann::ordered_json> bookmarkToJson(const Bookmark& bookmark);

// Reads one record; unknown members are ignored, "tuning" null reads as absent.
// On failure `error` (when given) receives the reason.
std::optional<Bookmark> bookmarkFromJson(const nlohmann::json& value, std::string* error = nullptr);

// Whole texts: one record (a built-in or online file) or an array (the store file).
// Decoding is strict JSON (nothing trailing, no comments, nesting no deeper than
// kMaxOutsideJsonNesting); one failing element fails the whole array.
std::optional<std::string> encodeBookmark(const Bookmark& bookmark);
std::optional<Bookmark> decodeBookmark(std::string_view text, std::string* error = nullptr);
std::optional<std::string> encodeBookmarkList(const std::vector<Bookmark>& bookmarks);
std::optional<std::vector<Bookmark>> decodeBookmarkList(std::string_view text, std::string* error = nullptr);

}  // namespace spiral
