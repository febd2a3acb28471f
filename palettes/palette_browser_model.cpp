/*
 * Computes what the palette list and browser display: the groups, the palette at a flat row index,
 * the card sizes and the gradient colours. Sections hold copies of the palettes, while
 * paletteListItem() returns a pointer into the caller's vectors, valid only while those stay
 * unchanged.
 */
#include "palettes/palette_browser_model.hpp"

#include <algorithm>
#include <cmath>

namespace spiral {

std::vector<PaletteSection> paletteBrowserSections(const std::vector<SavedPalette>& user,
                                                   const std::vector<SavedPalette>& builtIn) {
    std::vector<PaletteSection> sections;
    if (!user.empty()) sections.push_back({QStringLiteral("Mine"), user});
    sections.push_back({QStringLiteral("Built-in"), builtIn});
    return sections;
}

const SavedPalette* paletteListItem(const std::vector<SavedPalette>& user, const std::vector<SavedPalette>& builtIn,
                                    int index) {
    if (index < 0) return nullptr;
    const auto i = static_cast<size_t>(index);
    if (i < user.size()) return &user[i];
    // The subtraction can't wrap, since i is at least user.size() here. With 3 user palettes,
    // index 5 is builtIn[2].
    if (i - user.size() < builtIn.size()) return &builtIn[i - user.size()];
    return nullptr;
}

PaletteGridMetrics paletteBrowserMetrics(double availableWidth) {
    constexpr double kSpacing = 10;
    constexpr double kColumnStep = 200;
    PaletteGridMetrics metrics;
    // The last column has no gap after it, so one gap is added first: 590 gives 600 / 200 = 3
    // columns, each 190 wide.
    const double columns = std::floor((availableWidth + kSpacing) / kColumnStep);
    // A width that is tiny, negative or not finite gives one column, and the upper limit keeps the
    // cast in range.
    metrics.columns = std::isfinite(columns) && columns > 1 ? static_cast<int>(std::min(columns, 1000.0)) : 1;
    metrics.cardWidth = (availableWidth - (metrics.columns - 1) * kSpacing) / metrics.columns;
    return metrics;
}

ColorTable paletteGradientSamples(const ColorTable& colors, int count) {
    ColorTable samples;
    if (colors.empty()) return samples;
    if (colors.size() == 1) return {colors.front()};
    if (count <= 0) return samples;
    if (count == 1) return {colors.front()};  // i / (count - 1) would be 0 / 0
    const size_t last = colors.size() - 1;
    samples.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double at = static_cast<double>(i) / (count - 1) * static_cast<double>(last);
        // The position is cut down, not rounded: 5 samples of 256 colours take entries 0, 63, 127,
        // 191 and 255.
        samples.push_back(colors[std::min(last, static_cast<size_t>(at))]);
    }
    return samples;
}

}  // namespace spiral
