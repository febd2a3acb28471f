/*
 * Reads swatch strings into colours with components from 0 to 1, without ever reporting an error.
 */
#include "online/swatch_color.hpp"

#include <cstdint>
#include <limits>
#include <string>

namespace spiral {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

uint64_t scanHex(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    // The prefix is skipped only when a hex digit follows, and the length test keeps all three
    // reads in bounds.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        hexDigit(text[i + 2]) >= 0) {
        i += 2;
    }
    uint64_t value = 0;
    bool saturated = false;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0) break;
        // Tested before the shift, which would push the top four bits out. Leading zeros never
        // trigger it; a saturated value has all its low bits set and so comes out white.
        if (value > (std::numeric_limits<uint64_t>::max() >> 4)) saturated = true;
        value = (value << 4) | static_cast<uint64_t>(digit);
    }
    return saturated ? std::numeric_limits<uint64_t>::max() : value;
}

}  // namespace

aColor swatchColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // "#FF8000" gives 255, 128 and 0, or about 1.0, 0.5 and 0.0. Of eight digits, the first two
    // are masked off.
    const uint64_t value = scanHex(text) & 0xFFFFFFu;
    return {static_cast<double>((value >> 16) & 0xFF) / 255.0, static_cast<double>((value >> 8) & 0xFF) / 255.0,
            static_cast<double>(value & 0xFF) / 255.0};
}

std::vector<aColor> swatchColors(const std::vector<std::string>& texts) {
    std::vector<aColor> colors;
    colors.reserve(texts.size());
    for (const auto& text : texts) colors.push_back(swatchColor(text));
    return colors;
}

}  // namespace spiral
