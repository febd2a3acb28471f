#pragma once
// The online cards as the shared card grid reads them: sections (DisplayRole the title) holding
// cards with the roles of the bookmark card painter. A card is marked while its entry key is
// selected, so equal keys mark together.
#include <QAbstractItemModel>
#include <QColor>
#include <QList>

#include <set>
#include <string>
#include <vector>

#include "online/online_listing.hpp"

namespace spiral {

class OnlineEntryModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    void setListing(const OnlineListing& listing);
    // Every card's mark follows the set (the cards' look is all that changes).
    void setSelectedKeys(const std::set<std::string>& keys);

    // The card of an index, or null for a section or an invalid index.
    const ListingCard* cardAt(const QModelIndex& index) const;
    QModelIndex cardIndex(int section, int row) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Card {
        ListingCard entry;
        QString zoomText;
        QList<QColor> strip;
    };
    static constexpr quintptr sectionId = ~quintptr(0);

    std::vector<QString> titles_;
    std::vector<std::vector<Card>> cards_;
    std::set<std::string> selected_;
};

}  // namespace spiral
