#include "palettes/ui/palette_grid_model.hpp"

#include "palettes/ui/palette_card.hpp"

namespace spiral {

void PaletteGridModel::setSections(std::vector<PaletteSection> sections) {
    beginResetModel();
    sections_ = std::move(sections);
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
    if (name == currentName_) return;
    currentName_ = name;
    for (int s = 0; s < int(sections_.size()); ++s) {
        const int count = int(sections_[size_t(s)].palettes.size());
        if (count > 0) emit dataChanged(cardIndex(s, 0), cardIndex(s, count - 1), {PaletteCardRole::marked});
    }
}

const SavedPalette* PaletteGridModel::paletteAt(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this || index.internalId() == sectionId) return nullptr;
    const size_t s = index.internalId();
    if (s >= sections_.size() || index.row() < 0 || size_t(index.row()) >= sections_[s].palettes.size()) {
        return nullptr;
    }
    return &sections_[s].palettes[size_t(index.row())];
}

QModelIndex PaletteGridModel::cardIndex(int section, int row) const { return index(row, 0, index(section, 0)); }

int PaletteGridModel::cardCount() const {
    int count = 0;
    for (const PaletteSection& section : sections_) count += int(section.palettes.size());
    return count;
}

QModelIndex PaletteGridModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) return row < int(sections_.size()) ? createIndex(row, 0, sectionId) : QModelIndex();
    if (parent.internalId() != sectionId) return {};
    const int s = parent.row();
    if (s >= int(sections_.size()) || row >= int(sections_[size_t(s)].palettes.size())) return {};
    return createIndex(row, 0, quintptr(s));
}

QModelIndex PaletteGridModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == sectionId) return {};
    return createIndex(int(child.internalId()), 0, sectionId);
}

int PaletteGridModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return int(sections_.size());
    if (parent.internalId() != sectionId || parent.row() >= int(sections_.size())) return 0;
    return int(sections_[size_t(parent.row())].palettes.size());
}

int PaletteGridModel::columnCount(const QModelIndex&) const { return 1; }

QVariant PaletteGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (index.internalId() == sectionId) {
        if (role == Qt::DisplayRole && index.row() < int(sections_.size())) return sections_[size_t(index.row())].title;
        return {};
    }
    const SavedPalette* palette = paletteAt(index);
    if (palette == nullptr) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return palette->name;
    case PaletteCardRole::marked: return isCurrentPalette(currentName_, *palette);
    case PaletteCardRole::strip: return QVariant::fromValue(strips_[index.internalId()][size_t(index.row())]);
    default: return {};
    }
}

Qt::ItemFlags PaletteGridModel::flags(const QModelIndex& index) const {
    if (paletteAt(index) == nullptr) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace spiral
