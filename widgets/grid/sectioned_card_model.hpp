#pragma once
// The two-level item model a CardGridView reads: top rows are sections (their title in
// Qt::DisplayRole), their children are cards. A subclass says how many sections and cards there
// are and what a card shows; the index bookkeeping lives here.
#include <QAbstractItemModel>
#include <QList>
#include <QVariant>

#include <cstddef>
#include <optional>

namespace spiral {

class SectionedCardModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    // The card at `row` of `section`; invalid when either is out of range.
    QModelIndex cardIndex(int section, int row) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Cards are enabled and selectable; sections and invalid indexes are neither.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    struct CardPosition {
        size_t section;
        size_t row;
    };

    virtual int sectionCount() const = 0;
    virtual int cardCountIn(int section) const = 0;
    virtual QVariant sectionTitle(int section) const = 0;
    virtual QVariant cardData(CardPosition card, int role) const = 0;

    // Where a card index of this model points, or nothing for a section or an invalid index.
    std::optional<CardPosition> cardPosition(const QModelIndex& index) const;
    // Tells the views that `roles` changed on every card.
    void emitAllCardsChanged(const QList<int>& roles);

private:
    // Internal id of a section index; card indexes carry their section number.
    static constexpr quintptr sectionId = ~quintptr(0);
};

}  // namespace spiral
