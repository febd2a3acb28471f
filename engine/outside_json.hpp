#pragma once
// Parsing JSON that comes from outside the program: the bookmark store, bookmark resources,
// both online manifests, downloaded records, settings values. Strict (no comments, nothing
// after the value), and arrays and objects may nest only so deep: a parser builds a node per
// level, so a file of nested brackets costs far more than its size (64 MiB took seconds and
// gigabytes). The nesting is checked by a scan of the bytes before any value is built.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace spiral {

// Levels of arrays and objects (a flat array is 1). Our deepest format needs 6 (a manifest's
// swatch list inside an entry inside a collection); the rest is room for members a later
// version may add, which readers ignore.
inline constexpr int kMaxOutsideJsonNesting = 16;

// The deepest nesting of arrays and objects in `text`, brackets inside strings not counted;
// the scan stops as soon as it passes `stopAbove` and then returns a value above it. Exact
// for valid JSON; for other text it is only a bound the parser's refusal makes moot.
int jsonNestingDepth(std::string_view text, int stopAbove = kMaxOutsideJsonNesting);

// The value, or nothing when the text is not JSON or nests deeper than kMaxOutsideJsonNesting.
std::optional<nlohmann::json> parseOutsideJson(std::string_view text);

}  // namespace spiral
