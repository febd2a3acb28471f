/*
 * Builds repeatable bookmarks for the tests: the same arguments give the same view edges and
 * palette on each run. The list builders choose names, widths and consecutive seeds, and
 * makeBookmark turns each set into a bookmark with a 256-colour palette drawn from seededSource.
 */
#pragma once
// Bookmarks for the view tests: smooth palettes from a fixed seed, names in order.
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "bookmarks/bookmark.hpp"
#include "engine/palette_gen.hpp"

namespace spiral::test {

inline RandomSource seededSource(uint64_t seed) {
    return [state = seed]() mutable {
        // The state lives in the lambda and steps by an odd constant with unsigned wraparound, so
        // it visits every 64-bit value before repeating.
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    };
}

inline Bookmark makeBookmark(const std::string& name, double width, uint64_t seed) {
    Bookmark b;
    b.name = name;
    // The view is centred on (-0.75, 0.1) and is 0.6 times as high as wide: width 1 gives x -1.25
    // to -0.25 and y -0.2 to 0.4.
    b.xmin = -0.75 - width / 2;
    b.xmax = -0.75 + width / 2;
    b.ymin = 0.1 - width * 0.3;
    b.ymax = 0.1 + width * 0.3;
    b.paletteColors.colors = makeSmoothPalette(256, seededSource(seed));
    return b;
}

inline std::vector<Bookmark> makeBookmarks(const std::string& prefix, int count, uint64_t seed) {
    std::vector<Bookmark> out;
    for (int i = 0; i < count; ++i) {
        const std::string number = std::to_string(i + 1);
        // Pads to three digits, so i = 0 gives "001". The min keeps the unsigned subtraction from
        // wrapping once the number has more than three.
        out.push_back(makeBookmark(prefix + std::string(3 - std::min<size_t>(3, number.size()), '0') + number,
                                   4.0 / (1.0 + i * 37.0), seed + uint64_t(i)));
    }
    return out;
}

inline std::vector<Bookmark> builtInBookmarks() {
    static const char* const names[] = {"Seahorse Valley", "Elephant Valley", "Triple Spiral", "Mini Mandelbrot",
                                        "Needle", "Lightning", "Julia Island", "Double Hook", "Feigenbaum Point",
                                        "Period Three Bulb", "Scepter Valley", "Spiral Galaxy", "Starfish",
                                        "Tendrils", "Quad Spiral"};
    std::vector<Bookmark> out;
    uint64_t seed = 100;
    double width = 0.5;
    for (const char* name : names) {
        out.push_back(makeBookmark(name, width, seed++));
        // Tests address these entries by position, so order and count matter. After 14 divisions
        // the last width is about 4e-13, still resolvable by doubles near 0.75.
        width /= 7.3;
    }
    return out;
}

}  // namespace spiral::test
