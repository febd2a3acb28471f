#pragma once
// What the palette list and the palette browser show, apart from how they draw it:
// the sections, the order of the sidebar list, the current-palette mark, the card
// grid's column rule and the colours a card's gradient samples.
#include <optional>
#include <vector>

#include <QString>

#include "palettes/saved_palette.hpp"

namespace spiral {

struct PaletteSection {
    QString title;  // "Mine" or "Built-in"; headers show it in capitals
    std::vector<SavedPalette> palettes;
};

// "Mine" (only when the user has palettes), then "Built-in" (always, even empty).
std::vector<PaletteSection> paletteBrowserSections(const std::vector<SavedPalette>& user,
                                                   const std::vector<SavedPalette>& builtIn);

// The sidebar list's one section: user palettes, then built-ins; null past the end.
const SavedPalette* paletteListItem(const std::vector<SavedPalette>& user, const std::vector<SavedPalette>& builtIn,
                                    int index);

// Exact name equality, so a user palette and a built-in of the same name are both marked.
inline bool isCurrentPalette(const std::optional<QString>& currentName, const SavedPalette& palette) {
    return currentName.has_value() && *currentName == palette.name;
}

struct PaletteGridMetrics {
    int columns = 1;
    double cardWidth = 0;
    double cardHeight = 76;
};

// Cards for an available width (the grid's width less its side insets): one more
// column per 200 px, 10 px between cards, never narrower than 190 px unless the
// width itself is.
PaletteGridMetrics paletteBrowserMetrics(double availableWidth);

// The card gradient: `count` colours sampled evenly from the palette, first and last entries at the
// ends; an empty palette gives none, a one-colour palette gives that one colour.
ColorTable paletteGradientSamples(const ColorTable& colors, int count);

// The darkening at the foot of a card: 60 % of its height, at most 40 px.
inline double paletteCardScrimHeight(double cardHeight) { return cardHeight * 0.6 < 40 ? cardHeight * 0.6 : 40; }

}  // namespace spiral
