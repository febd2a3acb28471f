/*
 * Holds the conversions and checks that other bookmark code runs on a record. Palettes go from
 * doubles to a fixed block of bytes and back, bounds are handed to the engine's viewport check,
 * and a last test tells whether a record can be written at all. The functions keep no state and
 * change nothing in the bookmark they are given.
 */
#include "bookmarks/bookmark.hpp"

#include <algorithm>
#include <cmath>

namespace spiral {

// 0.5 gives 127.5 and so 128. The range is settled before the cast, because converting a double
// outside the target's range is undefined.
uint8_t packedChannel(double component) {
    const double x = std::round(component * 255.0);  // halves away from zero
    if (!(x > 0)) return 0;                           // also NaN
    if (x >= 255) return 255;
    return static_cast<uint8_t>(x);
}

std::vector<uint8_t> PackedColorTable::packedData() const {
    std::vector<uint8_t> bytes(kByteCount, 0);
    const size_t count = std::min(colors.size(), kColorCount);
    for (size_t i = 0; i < count; ++i) {
        bytes[i * 3] = packedChannel(colors[i].r);
        bytes[i * 3 + 1] = packedChannel(colors[i].g);
        bytes[i * 3 + 2] = packedChannel(colors[i].b);
    }
    return bytes;
}

std::optional<PackedColorTable> PackedColorTable::unpack(const std::vector<uint8_t>& bytes) {
    if (bytes.size() != kByteCount) return std::nullopt;
    PackedColorTable table;
    table.colors.reserve(kColorCount);
    for (size_t i = 0; i < kByteCount; i += 3) {
        // Packing undoes this exactly: byte 128 becomes 128 / 255, which rounds back to 128.
        table.colors.push_back(aColor{bytes[i] / 255.0, bytes[i + 1] / 255.0, bytes[i + 2] / 255.0});
    }
    return table;
}

ViewportProblem bookmarkViewProblem(const Bookmark& bookmark) {
    return viewportProblem(Viewport{bookmark.xmin, bookmark.xmax, bookmark.ymin, bookmark.ymax});
}

bool hasRenderableViewport(const Bookmark& bookmark) {
    return bookmarkViewProblem(bookmark) == ViewportProblem::none;
}

double bookmarkZoom(const Bookmark& bookmark) {
    // A width of 0.5 gives zoom 8. Reversed bounds give a negative width and NaN bounds a NaN one;
    // both fail the test below.
    const double width = bookmark.xmax - bookmark.xmin;
    if (width > 0 && std::isfinite(width)) return 4.0 / width;
    return 1.0;
}

bool hasOnlyFiniteNumbers(const Bookmark& bookmark) {
    for (double v : {bookmark.xmin, bookmark.xmax, bookmark.ymin, bookmark.ymax, bookmark.reliefLightRawX,
                     bookmark.reliefLightRawY}) {
        if (!std::isfinite(v)) return false;
    }
    // Covers every colour held, also those past the 256 that packedData() keeps.
    for (const aColor& c : bookmark.paletteColors.colors) {
        if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b)) return false;
    }
    if (bookmark.tuning) {
        const ShadingTuningField* fields = shadingTuningFields();
        for (int i = 0; i < kShadingTuningFieldCount; ++i) {
            if (!std::isfinite((*bookmark.tuning).*(fields[i].member))) return false;
        }
    }
    return true;
}

}  // namespace spiral
