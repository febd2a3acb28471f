// The index bookkeeping shared by the card models, through a model of counts only.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QStringList>

#include <vector>

#include "widgets/grid/sectioned_card_model.hpp"

namespace spiral {
namespace {

// The smallest concrete model: it stores counts alone, and each card's text is its own position,
// so a test can read from an index which card it reached.
class CountsModel : public SectionedCardModel {
public:
    explicit CountsModel(std::vector<int> counts) : counts_(std::move(counts)) {}
    void setCounts(std::vector<int> counts) {
        beginResetModel();
        counts_ = std::move(counts);
        endResetModel();
    }
    void touchAll() { emitAllCardsChanged({Qt::UserRole}); }

protected:
    int sectionCount() const override { return int(counts_.size()); }
    // Indexes without a check, so the base class must reject a bad section before it calls this;
    // the cases with sections 3 and -1 below depend on that.
    int cardCountIn(int section) const override { return counts_[size_t(section)]; }
    QVariant sectionTitle(int section) const override { return QStringLiteral("S%1").arg(section); }
    QVariant cardData(CardPosition card, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return QStringLiteral("%1.%2").arg(card.section).arg(card.row);
    }

private:
    std::vector<int> counts_;
};

TEST(SectionedCardModel, SectionsHoldTheirCardsAndNothingBeyond) {
    CountsModel model({2, 0, 3});
    // Walks the model for structural errors and keeps watching its signals. In this mode it prints
    // warnings and does not fail the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 1);
    struct Case {
        int section, row;
        bool exists;
    };
    // Covers one past the last row, a section that exists but is empty, and sections and rows
    // outside the range on both sides.
    const Case cases[] = {{0, 0, true}, {0, 1, true}, {0, 2, false}, {1, 0, false},
                          {2, 2, true}, {3, 0, false}, {-1, 0, false}, {0, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "." << c.row);
        const QModelIndex card = model.cardIndex(c.section, c.row);
        EXPECT_EQ(card.isValid(), c.exists);
        if (!c.exists) continue;
        EXPECT_EQ(card.data().toString(), QStringLiteral("%1.%2").arg(c.section).arg(c.row));
        EXPECT_EQ(card.parent(), model.index(c.section, 0));
        EXPECT_TRUE(model.flags(card).testFlag(Qt::ItemIsEnabled));
        EXPECT_TRUE(model.flags(card).testFlag(Qt::ItemNeverHasChildren));
    }
    const QModelIndex section = model.index(2, 0);
    EXPECT_EQ(section.data().toString(), QStringLiteral("S2"));
    EXPECT_FALSE(section.parent().isValid());
    EXPECT_EQ(model.rowCount(section), 3);
    // A section has children but can be neither selected nor enabled; only cards can be.
    EXPECT_EQ(model.flags(section), Qt::NoItemFlags);
    EXPECT_EQ(model.rowCount(model.cardIndex(2, 0)), 0);
}

TEST(SectionedCardModel, AnIndexOfAnotherModelIsNoCard) {
    CountsModel mine({2});
    CountsModel other({5});
    // Row 4 exists in the other model but not in this one, so the index has to be refused by its
    // model before its row is used.
    EXPECT_EQ(mine.flags(other.cardIndex(0, 4)), Qt::NoItemFlags);
    EXPECT_FALSE(mine.data(other.cardIndex(0, 4)).isValid());
}

TEST(SectionedCardModel, AChangeOfEveryCardSkipsEmptySections) {
    CountsModel model({2, 0, 3});
    QStringList changes;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
        changes << from.data().toString() + QStringLiteral("-") + to.data().toString();
    });
    model.touchAll();
    // A dataChanged range must lie under one parent, so each section sends its own. An empty
    // section has no first or last card to name and sends none.
    EXPECT_EQ(changes, (QStringList{QStringLiteral("0.0-0.1"), QStringLiteral("2.0-2.2")}));
}

}  // namespace
}  // namespace spiral
