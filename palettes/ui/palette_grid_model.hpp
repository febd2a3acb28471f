#pragma once
// Palettes as a card grid shows them: a two-level item model for CardGridView whose top rows are
// sections (their title in Qt::DisplayRole) and whose children are palettes, each with its name,
// its strip and whether it is the current palette. The browser gives it "Mine" and "Built-in";
// the sidebar list one untitled section of both lists. Strips are sampled once per reload.
#include <QList>

#include <optional>
#include <vector>

#include "app/grid/sectioned_card_model.hpp"
#include "palettes/palette_browser_model.hpp"

namespace spiral {

class PaletteGridModel : public SectionedCardModel {
    Q_OBJECT
public:
    using SectionedCardModel::SectionedCardModel;

    void setSections(std::vector<PaletteSection> sections);
    const std::vector<PaletteSection>& sections() const { return sections_; }
    // Cards whose name equals this exactly are marked (a built-in and a user palette alike).
    void setCurrentName(const std::optional<QString>& name);
    const std::optional<QString>& currentName() const { return currentName_; }

    // The palette of a card index, or null for a section or an invalid index.
    const SavedPalette* paletteAt(const QModelIndex& index) const;
    int cardCount() const;

protected:
    int sectionCount() const override { return int(sections_.size()); }
    int cardCountIn(int section) const override { return int(sections_[size_t(section)].palettes.size()); }
    QVariant sectionTitle(int section) const override { return sections_[size_t(section)].title; }
    QVariant cardData(CardPosition card, int role) const override;

private:
    std::vector<PaletteSection> sections_;
    std::vector<std::vector<QList<QColor>>> strips_;
    std::optional<QString> currentName_;
};

}  // namespace spiral
