/*
 * Presents a listing as a two-level tree, with sections at the top and cards below them. An index
 * holds no pointer: a section carries the sentinel sectionId as its internal id, and a card
 * carries the number of its section, from which parent, data and cardAt find their way back.
 * titles_ and cards_ are filled together and share their numbering. The selection is kept apart
 * from the cards and looked up by key when a view asks for the mark.
 */
#include "online/online_entry_model.hpp"

#include <algorithm>
#include <cmath>

#include "app/readout_format.hpp"
#include "bookmarks/ui/bookmark_card.hpp"

namespace spiral {

namespace {

QColor previewColor(const aColor& color) {
    // Components outside 0 to 1 are clamped, so 1.4 becomes 1; NaN and the infinities become 0.
    auto channel = [](double c) { return static_cast<float>(std::isfinite(c) ? std::clamp(c, 0.0, 1.0) : 0.0); };
    return QColor::fromRgbF(channel(color.r), channel(color.g), channel(color.b));
}

}  // namespace

// The reset makes views drop their indexes, and pointers obtained from cardAt end here too. The
// selected keys are kept, so a card whose key is in the set is marked in the new listing as well.
void OnlineEntryModel::setListing(const OnlineListing& listing) {
    beginResetModel();
    titles_.clear();
    cards_.clear();
    for (const auto& section : listing.sections) {
        titles_.push_back(section.title);
        std::vector<Card> cards;
        for (const auto& entry : section.cards) {
            Card card{entry, {}, {}};
            // The zoom text and colour strip are prepared once here, because views call data
            // repeatedly while painting.
            if (entry.zoom) card.zoomText = QString::fromStdString(zoomText(*entry.zoom));
            for (const auto& color : entry.preview) card.strip << previewColor(color);
            cards.push_back(std::move(card));
        }
        cards_.push_back(std::move(cards));
    }
    endResetModel();
}

void OnlineEntryModel::setSelectedKeys(const std::set<std::string>& keys) {
    selected_ = keys;
    for (int s = 0; s < static_cast<int>(cards_.size()); ++s) {
        const int count = static_cast<int>(cards_[size_t(s)].size());
        // A dataChanged range must lie under one parent, so each section sends its own. An empty
        // section is skipped, since its last row would be -1.
        if (count > 0) emit dataChanged(cardIndex(s, 0), cardIndex(s, count - 1), {BookmarkCardRole::marked});
    }
}

// The pointer leads into cards_ and holds until the next setListing.
const ListingCard* OnlineEntryModel::cardAt(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == sectionId) return nullptr;
    const auto section = static_cast<size_t>(index.internalId());
    if (section >= cards_.size() || index.row() < 0 || size_t(index.row()) >= cards_[section].size()) return nullptr;
    return &cards_[section][size_t(index.row())].entry;
}

QModelIndex OnlineEntryModel::cardIndex(int section, int row) const {
    // The section must exist: an invalid parent means the top level, where the row would be taken
    // as a section number.
    return index(row, 0, index(section, 0));
}

QModelIndex OnlineEntryModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) {
        return size_t(row) < titles_.size() ? createIndex(row, 0, sectionId) : QModelIndex();
    }
    // Cards have no children, so only a section can be a parent here.
    if (parent.internalId() != sectionId) return {};
    const auto section = static_cast<size_t>(parent.row());
    if (section >= cards_.size() || size_t(row) >= cards_[section].size()) return {};
    // The fourth card of the second section gets row 3 and internal id 1.
    return createIndex(row, 0, static_cast<quintptr>(section));
}

QModelIndex OnlineEntryModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == sectionId) return {};
    // Row, column and id must match what index creates for the section, or views would see two
    // different parents.
    return createIndex(static_cast<int>(child.internalId()), 0, sectionId);
}

int OnlineEntryModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return static_cast<int>(titles_.size());
    // Views ask this of cards too, and the answer for them is 0.
    if (parent.internalId() != sectionId || size_t(parent.row()) >= cards_.size()) return 0;
    return static_cast<int>(cards_[size_t(parent.row())].size());
}

int OnlineEntryModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant OnlineEntryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (index.internalId() == sectionId) {
        return role == Qt::DisplayRole && size_t(index.row()) < titles_.size() ? QVariant(titles_[size_t(index.row())])
                                                                             : QVariant();
    }
    const auto section = static_cast<size_t>(index.internalId());
    if (section >= cards_.size() || size_t(index.row()) >= cards_[section].size()) return {};
    const Card& card = cards_[section][size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return card.entry.name;
    case BookmarkCardRole::zoomText: return card.zoomText;
    // Looked up at each read, which is why setSelectedKeys needs only to announce a change.
    case BookmarkCardRole::marked: return selected_.count(card.entry.key) > 0;
    case BookmarkCardRole::strip: return QVariant::fromValue(card.strip);
    default: return {};
    }
}

Qt::ItemFlags OnlineEntryModel::flags(const QModelIndex& index) const {
    // Without flags a section title can be neither selected nor activated.
    if (!index.isValid() || index.internalId() == sectionId) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace spiral
