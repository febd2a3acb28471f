#pragma once
// Palettes as a card grid shows them: a two-level item model for CardGridView whose top rows are
// sections (their title in Qt::DisplayRole) and whose children are palettes, each with its name,
// its strip and whether it is the current palette. The browser gives it "Mine" and "Built-in";
// the sidebar list one untitled section of both lists. Strips are sampled once per reload.
#include <QColor>
#include <QList>

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "widgets/grid/sectioned_card_model.hpp"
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
    // The first marked card, or an invalid index when none is marked.
    QModelIndex firstMarkedCard() const;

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

// Calls `callback` with a copy of the palette at `index`, and with `args`: the owner may reload the
// lists, or replace the callback, while it runs. Nothing happens for a non-card or an unset callback.
template <typename... Args>
void handPaletteTo(const std::function<void(const SavedPalette&, Args...)>& callback, const PaletteGridModel& model,
                   const QModelIndex& index, std::type_identity_t<Args>... args) {
    const SavedPalette* palette = model.paletteAt(index);
    if (palette == nullptr || !callback) return;
    const SavedPalette copy = *palette;
    const auto call = callback;
    call(copy, args...);
}

}  // namespace spiral
