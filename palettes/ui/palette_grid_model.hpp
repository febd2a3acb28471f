#pragma once
// Palettes as a card grid shows them: a two-level item model for CardGridView whose top rows are
// sections (their title in Qt::DisplayRole) and whose children are palettes, each with its name,
// its strip and whether it is the current palette. The browser gives it "Mine" and "Built-in";
// the sidebar list one untitled section of both lists. Strips are sampled once per reload.
#include <QAbstractItemModel>
#include <QList>

#include <optional>
#include <vector>

#include "palettes/palette_browser_model.hpp"

namespace spiral {

class PaletteGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    void setSections(std::vector<PaletteSection> sections);
    const std::vector<PaletteSection>& sections() const { return sections_; }
    // Cards whose name equals this exactly are marked (a built-in and a user palette alike).
    void setCurrentName(const std::optional<QString>& name);
    const std::optional<QString>& currentName() const { return currentName_; }

    // The palette of a card index, or null for a section or an invalid index.
    const SavedPalette* paletteAt(const QModelIndex& index) const;
    QModelIndex cardIndex(int section, int row) const;
    int cardCount() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Internal id of a section index; card indexes carry their section number.
    static constexpr quintptr sectionId = ~quintptr(0);

    std::vector<PaletteSection> sections_;
    std::vector<std::vector<QList<QColor>>> strips_;
    std::optional<QString> currentName_;
};

}  // namespace spiral
