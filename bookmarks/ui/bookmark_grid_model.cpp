#include "bookmarks/ui/bookmark_grid_model.hpp"

#include "app/readout_format.hpp"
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
    for (int s = 0; s < int(cards_.size()); ++s) {
        if (cards_[s].empty()) continue;
        emit dataChanged(cardIndex(s, 0), cardIndex(s, int(cards_[s].size()) - 1), {BookmarkCardRole::marked});
    }
}

void BookmarkGridModel::setThumbnail(const std::string& name, const QImage& image) {
    const QString key = QString::fromStdString(name);
    if (image.isNull()) {
        thumbnails_.remove(key);
    } else {
        thumbnails_.insert(key, image);
    }
    for (int s = 0; s < int(cards_.size()); ++s) {
        if (cards_[s].empty()) continue;
        emit dataChanged(cardIndex(s, 0), cardIndex(s, int(cards_[s].size()) - 1), {BookmarkCardRole::thumbnail});
    }
}

const Bookmark* BookmarkGridModel::bookmarkAt(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this || index.internalId() == sectionId) return nullptr;
    const size_t s = index.internalId();
    if (s >= sections_.size() || index.row() < 0 || size_t(index.row()) >= sections_[s].bookmarks.size()) {
        return nullptr;
    }
    return &sections_[s].bookmarks[size_t(index.row())];
}

bool BookmarkGridModel::isMine(const QModelIndex& index) const {
    return bookmarkAt(index) != nullptr && sections_[index.internalId()].title == "Mine";
}

QModelIndex BookmarkGridModel::cardIndex(int section, int row) const { return index(row, 0, index(section, 0)); }

QModelIndex BookmarkGridModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) return row < int(sections_.size()) ? createIndex(row, 0, sectionId) : QModelIndex();
    if (parent.internalId() != sectionId) return {};
    const int s = parent.row();
    if (s >= int(sections_.size()) || row >= int(sections_[s].bookmarks.size())) return {};
    return createIndex(row, 0, quintptr(s));
}

QModelIndex BookmarkGridModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == sectionId) return {};
    return createIndex(int(child.internalId()), 0, sectionId);
}

int BookmarkGridModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return int(sections_.size());
    if (parent.internalId() != sectionId || parent.row() >= int(sections_.size())) return 0;
    return int(sections_[parent.row()].bookmarks.size());
}

int BookmarkGridModel::columnCount(const QModelIndex&) const { return 1; }

QVariant BookmarkGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (index.internalId() == sectionId) {
        if (role == Qt::DisplayRole) return QString::fromStdString(sections_[index.row()].title);
        return {};
    }
    const Bookmark* bookmark = bookmarkAt(index);
    if (bookmark == nullptr) return {};
    const Card& card = cards_[index.internalId()][index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return card.name;
    case BookmarkCardRole::zoomText: return card.zoomText;
    case BookmarkCardRole::marked: return currentName_.has_value() && *currentName_ == bookmark->name;
    case BookmarkCardRole::strip: return QVariant::fromValue(card.strip);
    case BookmarkCardRole::thumbnail: {
        auto it = thumbnails_.constFind(QString::fromStdString(bookmark->name));
        return it == thumbnails_.constEnd() ? QVariant() : QVariant::fromValue(*it);
    }
    default: return {};
    }
}

Qt::ItemFlags BookmarkGridModel::flags(const QModelIndex& index) const {
    if (bookmarkAt(index) == nullptr) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace spiral
