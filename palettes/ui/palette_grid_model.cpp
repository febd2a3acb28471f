/*
 * Serves sections of palettes to the card grid and marks the current one. The gradient strips are
 * computed once when sections arrive and kept beside them under the same section and row numbers,
 * so repainting only looks them up.
 */
#include "palettes/ui/palette_grid_model.hpp"

#include "palettes/ui/palette_card.hpp"

namespace spiral {

void PaletteGridModel::setSections(std::vector<PaletteSection> sections) {
    beginResetModel();
    sections_ = std::move(sections);
    // Both vectors change within one model reset, so a view never pairs new palettes with old
    // strips. Sections of 3 and 40 palettes give strip lists of 3 and 40.
    strips_.clear();
    strips_.reserve(sections_.size());
    for (const PaletteSection& section : sections_) {
        std::vector<QList<QColor>> strips;
        strips.reserve(section.palettes.size());
        for (const SavedPalette& p : section.palettes) strips.push_back(paletteStripColors(p.colors));
        strips_.push_back(std::move(strips));
    }
    endResetModel();
}

void PaletteGridModel::setCurrentName(const std::optional<QString>& name) {
    // An unchanged name, including none to none, causes no repaint.
    if (name == currentName_) return;
    currentName_ = name;
    emitAllCardsChanged({PaletteCardRole::marked});
}

const SavedPalette* PaletteGridModel::paletteAt(const QModelIndex& index) const {
    const std::optional<CardPosition> card = cardPosition(index);
    // The pointer leads into sections_, so it must not be kept past the next setSections().
    return card ? &sections_[card->section].palettes[card->row] : nullptr;
}

int PaletteGridModel::cardCount() const {
    int count = 0;
    for (const PaletteSection& section : sections_) count += int(section.palettes.size());
    return count;
}

QModelIndex PaletteGridModel::firstMarkedCard() const {
    for (size_t s = 0; s < sections_.size(); ++s) {
        for (size_t row = 0; row < sections_[s].palettes.size(); ++row) {
            // Sections are searched in order, so the earliest match wins if several cards are
            // marked.
            if (isCurrentPalette(currentName_, sections_[s].palettes[row])) return cardIndex(int(s), int(row));
        }
    }
    return {};
}

QVariant PaletteGridModel::cardData(CardPosition card, int role) const {
    // The position indexes both vectors directly, so it must name an existing card.
    const SavedPalette& palette = sections_[card.section].palettes[card.row];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return palette.name;
    case PaletteCardRole::marked: return isCurrentPalette(currentName_, palette);
    case PaletteCardRole::strip: return QVariant::fromValue(strips_[card.section][card.row]);
    default: return {};
    }
}

}  // namespace spiral
