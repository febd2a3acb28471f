/*
 * Converts between .map text and colour tables. Reading runs from splitLines() through
 * splitTokens() to parseInteger(), and parseMap() gives up at the first piece that doesn't fit, so
 * no partial table comes out. Writing builds one mapLine() per colour. Lines and tokens are views
 * into the caller's text, which must outlive them.
 */
#include "palettes/map_format.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace spiral::map_format {
namespace {

bool isLineBreak(char32_t c) {
    return c == U'\n' || c == U'\v' || c == U'\f' || c == U'\r' || c == U'\u0085' || c == U'\u2028' ||
           c == U'\u2029';
}

// Tab and the Unicode space separators (general category Zs).
bool isBlank(char32_t c) {
    return c == U'\t' || c == U' ' || c == U'\u00A0' || c == U'\u1680' || (c >= U'\u2000' && c <= U'\u200A') ||
           c == U'\u202F' || c == U'\u205F' || c == U'\u3000';
}

bool isSeparator(char32_t c) { return c == U' ' || c == U',' || c == U'\t'; }

// A piece made only of blanks gives an empty view, which splitLines() then drops.
std::u32string_view trimmed(std::u32string_view s) {
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && isBlank(s[begin])) ++begin;
    while (end > begin && isBlank(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

long long channelByte(double component) {
    if (std::isnan(component)) return 0;
    // Clamp before rounding: converting a huge double to an integer is undefined.
    const double scaled = component * 255.0;
    if (!(scaled > 0)) return 0;
    if (scaled >= 255) return 255;
    // Here the value lies between 0 and 255, so the cast fits. A component of 0.5 gives 127.5,
    // which rounds to 128.
    return static_cast<long long>(std::round(scaled));
}

}  // namespace

std::vector<std::u32string_view> splitLines(std::u32string_view text) {
    std::vector<std::u32string_view> lines;
    size_t start = 0;
    auto flush = [&](size_t end) {
        const std::u32string_view piece = trimmed(text.substr(start, end - start));
        if (!piece.empty()) lines.push_back(piece);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i])) continue;
        flush(i);
        // Steps over the LF so that CRLF ends one line: in "a\r\nb" the next piece starts at index
        // 3.
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
        start = i + 1;
    }
    // The last line needs no break after it; when the text ends in a break, nothing is left to
    // flush.
    if (start < text.size()) flush(text.size());
    return lines;
}

std::vector<std::u32string_view> splitTokens(std::u32string_view line) {
    std::vector<std::u32string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSeparator(line[i])) ++i;
        const size_t begin = i;
        while (i < line.size() && !isSeparator(line[i])) ++i;
        // False only when separators end the line. A run of them counts as one, so "1,,2" gives
        // two tokens, not an empty third.
        if (i > begin) tokens.push_back(line.substr(begin, i - begin));
    }
    return tokens;
}

std::optional<long long> parseInteger(std::u32string_view token) {
    // Longest accepted form: a sign and 19 digits, plus any leading zeros.
    std::string ascii;
    ascii.reserve(token.size());
    size_t i = 0;
    if (!token.empty() && (token[0] == U'+' || token[0] == U'-')) {
        // Only a minus is passed on, because std::from_chars doesn't accept a leading plus.
        if (token[0] == U'-') ascii.push_back('-');
        i = 1;
    }
    if (i == token.size()) return std::nullopt;
    for (; i < token.size(); ++i) {
        const char32_t c = token[i];
        // Checked before the cast to char, so a wider code point can't be cut down into a digit.
        if (c < U'0' || c > U'9') return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // The characters are known to be digits, so what fails here is a value out of range, such as
    // 9223372036854775808.
    if (error != std::errc{} || end != ascii.data() + ascii.size()) return std::nullopt;
    return value;
}

std::optional<ColorTable> parseMap(std::u32string_view text) {
    const std::vector<std::u32string_view> lines = splitLines(text);
    // Blank lines are already gone, but any other extra line counts, so a map with a heading line
    // is refused.
    if (lines.size() != static_cast<size_t>(kColorLineCount)) return std::nullopt;
    ColorTable colors;
    colors.reserve(lines.size());
    for (const std::u32string_view line : lines) {
        const std::vector<std::u32string_view> tokens = splitTokens(line);
        if (tokens.size() < 3) return std::nullopt;
        double channel[3];
        for (int k = 0; k < 3; ++k) {
            const std::optional<long long> value = parseInteger(tokens[static_cast<size_t>(k)]);
            if (!value) return std::nullopt;
            // Values outside the scale are kept: 300 becomes about 1.18 here and is written back
            // as 255.
            channel[k] = static_cast<double>(*value) / 255.0;
        }
        colors.push_back(aColor{channel[0], channel[1], channel[2]});
    }
    return colors;
}

std::string mapLine(const aColor& color) {
    std::string line;
    for (const double component : {color.r, color.g, color.b}) {
        if (!line.empty()) line.push_back(' ');
        line += std::to_string(channelByte(component));
    }
    return line;
}

std::string mapText(const ColorTable& colors) {
    std::string text;
    // The longest line, "255 255 255" and its line feed, takes 12 bytes; the extra one is for the
    // empty table's lone line feed.
    text.reserve(colors.size() * 12 + 1);
    for (const aColor& color : colors) {
        text += mapLine(color);
        text.push_back('\n');
    }
    if (colors.empty()) text.push_back('\n');
    return text;
}

}  // namespace spiral::map_format
