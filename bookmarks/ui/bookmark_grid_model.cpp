/*
 * Keeps the bookmarks in sections beside a parallel table of ready-made display values, and
 * answers role queries from both. setSections rebuilds the two inside one model reset, so a
 * section and row address the same bookmark in each. The current name and the thumbnails are
 * matched by bookmark name instead of position, so they outlive a reload and apply to every card
 * sharing that name.
 */
#include "bookmarks/ui/bookmark_grid_model.hpp"

#include "widgets/readout_format.hpp"
#include "bookmarks/ui/bookmark_card.hpp"
#include "bookmarks/ui/bookmark_texts.hpp"

namespace spiral {

std::vector<BookmarkSection> bookmarkSections(const std::vector<Bookmark>& user,
                                              const std::vector<Bookmark>& builtIn) {
    std::vector<BookmarkSection> sections;
    if (!user.empty()) sections.push_back({"Mine", user});
    sections.push_back({"Built-in", builtIn});
    return sections;
}

void BookmarkGridModel::setSections(std::vector<BookmarkSection> sections) {
    beginResetModel();
    sections_ = std::move(sections);
    cards_.clear();
    cards_.reserve(sections_.size());
    for (const BookmarkSection& section : sections_) {
        std::vector<Card> cards;
        cards.reserve(section.bookmarks.size());
        for (const Bookmark& b : section.bookmarks) {
            // Only the displayed name is flattened to one line; the raw one stays in sections_ for
            // matching.
            cards.push_back({oneLine(QString::fromStdString(b.name)),
                             QString::fromStdString(zoomText(viewportZoom(b.xmin, b.xmax))),
                             bookmarkStripColors(b.paletteColors.colors)});
        }
        cards_.push_back(std::move(cards));
    }
    endResetModel();
}

void BookmarkGridModel::setCurrentName(const std::optional<std::string>& name) {
    if (name == currentName_) return;
    currentName_ = name;
    // One card may lose the mark while others gain it, so the notice isn't narrowed to a single
    // card.
    emitAllCardsChanged({BookmarkCardRole::marked});
}

void BookmarkGridModel::setThumbnail(const std::string& name, const QImage& image) {
    const QString key = QString::fromStdString(name);
    if (image.isNull()) {
        thumbnails_.remove(key);
    } else {
        thumbnails_.insert(key, image);
    }
    emitAllCardsChanged({BookmarkCardRole::thumbnail});
}

const Bookmark* BookmarkGridModel::bookmarkAt(const QModelIndex& index) const {
    const std::optional<CardPosition> card = cardPosition(index);
    // The pointer leads into sections_ and dangles after the next setSections; copy the bookmark
    // before calling anything that may reload.
    return card ? &sections_[card->section].bookmarks[card->row] : nullptr;
}

bool BookmarkGridModel::isMine(const QModelIndex& index) const {
    const std::optional<CardPosition> card = cardPosition(index);
    // Ownership is told by the title, so this literal must match the one in bookmarkSections.
    return card && sections_[card->section].title == "Mine";
}

QVariant BookmarkGridModel::sectionTitle(int section) const {
    return QString::fromStdString(sections_[size_t(section)].title);
}

QVariant BookmarkGridModel::cardData(CardPosition position, int role) const {
    const Bookmark& bookmark = sections_[position.section].bookmarks[position.row];
    const Card& card = cards_[position.section][position.row];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return card.name;
    case BookmarkCardRole::zoomText: return card.zoomText;
    case BookmarkCardRole::marked: return currentName_.has_value() && *currentName_ == bookmark.name;
    case BookmarkCardRole::strip: return QVariant::fromValue(card.strip);
    case BookmarkCardRole::thumbnail: {
        auto it = thumbnails_.constFind(QString::fromStdString(bookmark.name));
        // The invalid variant becomes a null QImage in the delegate, which then paints the strip.
        return it == thumbnails_.constEnd() ? QVariant() : QVariant::fromValue(*it);
    }
    default: return {};
    }
}

}  // namespace spiral
