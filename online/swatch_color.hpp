#pragma once
// The preview colours of a manifest entry: "#RRGGBB" strings, read forgivingly. One leading "#"
// is dropped; then white space, an optional "0x", and the hexadecimal digits up to the first
// other character (none read as 0; more than sixteen saturate). The lowest 24 bits are red,
// green and blue. So "#FFF" is a small number (blue and a little green), not white, and
// anything unreadable is black.
#include <string_view>
#include <vector>

#include "engine/coloring.hpp"

namespace spiral {

aColor swatchColor(std::string_view text);
std::vector<aColor> swatchColors(const std::vector<std::string>& texts);

}  // namespace spiral
