#pragma once
// The Fractint-style .map text: 256 lines of "red green blue" on the 0...255 scale.
// Reading is lenient about layout (blank lines, any line break, commas and tabs,
// anything after the third number) and strict about content (exactly 256 colour
// lines, three decimal integers each); writing always gives one canonical layout.
// Pure functions on already decoded text; no Qt, safe on any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/coloring.hpp"

namespace spiral::map_format {

inline constexpr int kColorLineCount = 256;

// The text's pieces between line breaks (LF, VT, FF, CR, CRLF as one break, U+0085,
// U+2028, U+2029), trimmed of tabs and space separators, blank ones dropped.
std::vector<std::u32string_view> splitLines(std::u32string_view text);

// One line's tokens between runs of spaces, commas and tabs.
std::vector<std::u32string_view> splitTokens(std::u32string_view line);

// A decimal integer with at most one sign, ASCII digits only, within int64.
std::optional<long long> parseInteger(std::u32string_view token);

// The 256 colours (value / 255, unclamped), or nothing when the text is not a map.
std::optional<ColorTable> parseMap(std::u32string_view text);

// "r g b": each component times 255, rounded half away from zero, clamped to 0...255.
// Not-a-number writes as 0, infinities as 0 or 255.
std::string mapLine(const aColor& color);

// Every colour's line followed by a line feed; an empty list gives "\n".
std::string mapText(const ColorTable& colors);

}  // namespace spiral::map_format
