#pragma once
// The online cards as the shared card grid reads them: sections (DisplayRole the title) holding
// cards with the roles of the bookmark card painter. A card is marked while its entry key is
// selected, so equal keys mark together.
#include <QColor>
#include <QList>

#include <set>
#include <string>
#include <vector>

#include "widgets/grid/sectioned_card_model.hpp"
#include "online/online_listing.hpp"

namespace spiral {

class OnlineEntryModel : public SectionedCardModel {
    Q_OBJECT
public:
    using SectionedCardModel::SectionedCardModel;

    void setListing(const OnlineListing& listing);
    // Every card's mark follows the set (the cards' look is all that changes).
    void setSelectedKeys(const std::set<std::string>& keys);

    // The card of an index, or null for a section or an invalid index.
    const ListingCard* cardAt(const QModelIndex& index) const;

protected:
    int sectionCount() const override { return static_cast<int>(titles_.size()); }
    int cardCountIn(int section) const override { return static_cast<int>(cards_[size_t(section)].size()); }
    QVariant sectionTitle(int section) const override { return titles_[size_t(section)]; }
    QVariant cardData(CardPosition position, int role) const override;

private:
    struct Card {
        ListingCard entry;
        QString zoomText;
        QList<QColor> strip;
    };

    std::vector<QString> titles_;
    std::vector<std::vector<Card>> cards_;
    std::set<std::string> selected_;
};

}  // namespace spiral
