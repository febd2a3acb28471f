/*
 * Turns a listing into the sections and cards the grid reads. Zoom texts and swatch colours are
 * worked out once, when the listing arrives, so cardData() only looks them up. The selection is
 * kept apart from the cards, so a new listing does not clear it.
 */
#include "online/ui/online_entry_model.hpp"

#include <algorithm>
#include <cmath>

#include "widgets/readout_format.hpp"
#include "bookmarks/ui/bookmark_card.hpp"

namespace spiral {

namespace {

QColor previewColor(const aColor& color) {
    // NaN would pass through std::clamp unchanged, hence the finite test first: 1.7 gives 1, -0.2
    // gives 0, and infinity gives 0 rather than 1.
    auto channel = [](double c) { return static_cast<float>(std::isfinite(c) ? std::clamp(c, 0.0, 1.0) : 0.0); };
    return QColor::fromRgbF(channel(color.r), channel(color.g), channel(color.b));
}

}  // namespace

void OnlineEntryModel::setListing(const OnlineListing& listing) {
    beginResetModel();
    titles_.clear();
    cards_.clear();
    for (const auto& section : listing.sections) {
        titles_.push_back(section.title);
        std::vector<Card> cards;
        for (const auto& entry : section.cards) {
            Card card{entry, {}, {}};
            if (entry.zoom) card.zoomText = QString::fromStdString(zoomText(*entry.zoom));
            for (const auto& color : entry.preview) card.strip << previewColor(color);
            cards.push_back(std::move(card));
        }
        // Pushed once per title, even for an empty section, because titles_ and cards_ share the
        // section index.
        cards_.push_back(std::move(cards));
    }
    endResetModel();
}

void OnlineEntryModel::setSelectedKeys(const std::set<std::string>& keys) {
    selected_ = keys;
    emitAllCardsChanged({BookmarkCardRole::marked});
}

const ListingCard* OnlineEntryModel::cardAt(const QModelIndex& index) const {
    const std::optional<CardPosition> position = cardPosition(index);
    // Points into cards_, so it is valid only until the next setListing().
    return position ? &cards_[position->section][position->row].entry : nullptr;
}

QVariant OnlineEntryModel::cardData(CardPosition position, int role) const {
    const Card& card = cards_[position.section][position.row];
    switch (role) {
    case Qt::DisplayRole: return card.entry.name;
    case BookmarkCardRole::zoomText: return card.zoomText;
    case BookmarkCardRole::marked: return selected_.count(card.entry.key) > 0;
    case BookmarkCardRole::strip: return QVariant::fromValue(card.strip);
    default: return {};
    }
}

}  // namespace spiral
