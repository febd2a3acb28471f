/*
 * Maps a two-level tree onto section and row numbers without allocating nodes. The internal id
 * carries the level: sectionId marks a section, any other value is the section number of a card.
 * Titles, counts and card data come from the sectionTitle, sectionCount, cardCountIn and cardData
 * calls, and indexes are checked against the current counts before data is fetched.
 */
#include "widgets/grid/sectioned_card_model.hpp"

namespace spiral {

QModelIndex SectionedCardModel::cardIndex(int section, int row) const {
    // An invalid parent would make `row` a section, not a card.
    const QModelIndex parent = index(section, 0);
    return parent.isValid() ? index(row, 0, parent) : QModelIndex();
}

QModelIndex SectionedCardModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) return row < sectionCount() ? createIndex(row, 0, sectionId) : QModelIndex();
    // A card as parent has no children, which ends the tree at two levels.
    if (parent.internalId() != sectionId) return {};
    const int s = parent.row();
    if (s >= sectionCount() || row >= cardCountIn(s)) return {};
    return createIndex(row, 0, quintptr(s));
}

QModelIndex SectionedCardModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == sectionId) return {};
    // The card's id is its section's row, so no lookup is needed.
    return createIndex(int(child.internalId()), 0, sectionId);
}

int SectionedCardModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return sectionCount();
    if (parent.internalId() != sectionId || parent.row() >= sectionCount()) return 0;
    return cardCountIn(parent.row());
}

int SectionedCardModel::columnCount(const QModelIndex&) const { return 1; }

QVariant SectionedCardModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (index.internalId() == sectionId) {
        if (role == Qt::DisplayRole && index.row() < sectionCount()) return sectionTitle(index.row());
        return {};
    }
    const std::optional<CardPosition> card = cardPosition(index);
    return card ? cardData(*card, role) : QVariant();
}

Qt::ItemFlags SectionedCardModel::flags(const QModelIndex& index) const {
    // Sections get no flags, so they can be neither selected nor enabled.
    if (!cardPosition(index)) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

std::optional<SectionedCardModel::CardPosition> SectionedCardModel::cardPosition(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this || index.internalId() == sectionId) return std::nullopt;
    const quintptr s = index.internalId();
    // Compared as quintptr before narrowing to int, so a large id cannot wrap into range. An index
    // kept from before the counts shrank yields nullopt here.
    if (s >= quintptr(sectionCount()) || index.row() < 0 || index.row() >= cardCountIn(int(s))) return std::nullopt;
    return CardPosition{size_t(s), size_t(index.row())};
}

void SectionedCardModel::emitAllCardsChanged(const QList<int>& roles) {
    for (int s = 0; s < sectionCount(); ++s) {
        const int count = cardCountIn(s);
        // dataChanged spans rows of one parent, hence a signal per section. An empty section is
        // skipped, as its last row would be -1.
        if (count > 0) emit dataChanged(cardIndex(s, 0), cardIndex(s, count - 1), roles);
    }
}

}  // namespace spiral
