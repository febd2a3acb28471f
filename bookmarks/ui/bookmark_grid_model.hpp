#pragma once
// The bookmarks as the browser's grid shows them: sections of bookmarks ("Mine" only when the
// user has any, then always "Built-in"), each card carrying its name, zoom text, strip and
// whether it is the current bookmark. A two-level item model for CardGridView; the strips and
// zoom texts are computed once per reload, not per paint.
#include <QHash>
#include <QImage>
#include <QList>

#include <optional>
#include <string>
#include <vector>

#include "widgets/grid/sectioned_card_model.hpp"
#include "bookmarks/bookmark.hpp"

namespace spiral {

struct BookmarkSection {
    std::string title;  // "Mine" or "Built-in"
    std::vector<Bookmark> bookmarks;
};

// ("Mine", user) when the user has bookmarks, then ("Built-in", builtIn) even when empty.
std::vector<BookmarkSection> bookmarkSections(const std::vector<Bookmark>& user,
                                              const std::vector<Bookmark>& builtIn);

class BookmarkGridModel : public SectionedCardModel {
    Q_OBJECT
public:
    using SectionedCardModel::SectionedCardModel;

    void setSections(std::vector<BookmarkSection> sections);
    const std::vector<BookmarkSection>& sections() const { return sections_; }
    // Cards whose name equals this exactly are marked (a built-in and a user bookmark alike).
    void setCurrentName(const std::optional<std::string>& name);
    // A picture to show instead of the strip for the bookmarks of this name; null removes it.
    void setThumbnail(const std::string& name, const QImage& image);

    // The bookmark of a card index, or null for a section or an invalid index.
    const Bookmark* bookmarkAt(const QModelIndex& index) const;
    // Whether the card belongs to the user's own section.
    bool isMine(const QModelIndex& index) const;

protected:
    int sectionCount() const override { return int(sections_.size()); }
    int cardCountIn(int section) const override { return int(sections_[size_t(section)].bookmarks.size()); }
    QVariant sectionTitle(int section) const override;
    QVariant cardData(CardPosition card, int role) const override;

private:
    struct Card {
        QString name;
        QString zoomText;
        QList<QColor> strip;
    };
    std::vector<BookmarkSection> sections_;
    std::vector<std::vector<Card>> cards_;
    std::optional<std::string> currentName_;
    QHash<QString, QImage> thumbnails_;
};

}  // namespace spiral
