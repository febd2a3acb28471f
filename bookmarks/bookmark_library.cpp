/*
 * Keeps the user's bookmarks in a single file, with each operation built on read() and write(). A
 * change reads the file, stops if its state forbids changes, edits the list in memory and writes
 * the whole list back. That state check must come before any write, since a file that failed to
 * read yields an empty list and writing it back would erase what the file holds. Names identify
 * entries and are compared with sameBookmarkName() throughout.
 */
#include "bookmarks/bookmark_library.hpp"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "bookmarks/bookmark_json.hpp"
#include "bookmarks/bookmark_names.hpp"
#include "platform/atomic_file.hpp"

namespace spiral {

BookmarkLibrary::BookmarkLibrary(QString folder, QLocale locale) : folder_(std::move(folder)), locale_(locale) {}

QString BookmarkLibrary::defaultFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QString BookmarkLibrary::filePath() const { return QDir(folder_).filePath(QString::fromLatin1(kFileName)); }

void BookmarkLibrary::ensureFolder() const {
    // A failure shows up as a failed write later; the folder normally exists.
    if (!folder_.isEmpty()) QDir().mkpath(folder_);
}

// Each early return leaves the list empty, and the state alone tells why. The default state,
// missing, stands for both no file and no folder.
BookmarkLibrary::Contents BookmarkLibrary::read() const {
    ensureFolder();
    Contents contents;
    if (folder_.isEmpty()) return contents;  // no per-user data folder: nothing stored
    const QString path = filePath();
    const QFileInfo info(path);
    // A symbolic link whose target is gone does not "exist" but is still a link. It goes on to the
    // next test and counts as unreadable, so a change is refused instead of replacing the link.
    if (!info.exists() && !info.isSymLink()) return contents;
    if (!info.isFile() || info.size() > kMaxFileBytes) {
        contents.state = StoreFileState::unreadable;
        return contents;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        contents.state = StoreFileState::unreadable;
        return contents;
    }
    // Asks for one byte more than allowed, so a file that grew after the size check is found too
    // large instead of being cut at the limit.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxFileBytes) {
        contents.state = StoreFileState::unreadable;
        return contents;
    }
    if (bytes.isEmpty()) {
        // Nothing to lose (a write cut short before its first byte, a file made by
        // hand): an empty store, so saving can start again.
        contents.state = StoreFileState::ok;
        return contents;
    }
    std::optional<std::vector<Bookmark>> list =
        decodeBookmarkList(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!list) {
        contents.state = StoreFileState::corrupt;
        return contents;
    }
    contents.state = StoreFileState::ok;
    contents.bookmarks = std::move(*list);
    // Sorting happens on reading, with this library's locale; the order in the file carries no
    // meaning for callers.
    sortBookmarksByName(contents.bookmarks, locale_);
    return contents;
}

// Drops the state: a corrupt store looks like an empty one here.
std::vector<Bookmark> BookmarkLibrary::load() const { return read().bookmarks; }

StoreFileState BookmarkLibrary::fileState() const { return read().state; }

BookmarkLibrary::Contents BookmarkLibrary::loadWithState() const { return read(); }

bool BookmarkLibrary::hasName(const std::vector<Bookmark>& list, const std::string& name) const {
    return std::any_of(list.begin(), list.end(), [&](const Bookmark& b) { return sameBookmarkName(b.name, name); });
}

bool BookmarkLibrary::write(const std::vector<Bookmark>& bookmarks) {
    // Encoding comes first, so a record that cannot be encoded fails the call before the disk is
    // touched.
    const std::optional<std::string> text = encodeBookmarkList(bookmarks);
    if (!text || folder_.isEmpty()) return false;
    ensureFolder();
    // A full disk leaves the old store in place.
    return writeFileAtomically(filePath(), QByteArray::fromStdString(*text));
}

namespace {

// A missing file is not refused: that is how the first save creates the store.
bool refusesChanges(StoreFileState state) {
    return state == StoreFileState::unreadable || state == StoreFileState::corrupt;
}

void removeNamed(std::vector<Bookmark>& list, const std::string& name) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Bookmark& b) { return sameBookmarkName(b.name, name); }),
               list.end());
}

}  // namespace

StoreResult BookmarkLibrary::save(const Bookmark& bookmark) {
    Contents contents = read();
    if (refusesChanges(contents.state)) return {std::nullopt, StoreFailure::storeUnreadable};
    // Removing before appending is what replaces an entry; the other way round, the new bookmark
    // would be removed too.
    removeNamed(contents.bookmarks, bookmark.name);
    contents.bookmarks.push_back(bookmark);
    if (!write(contents.bookmarks)) return {std::nullopt, StoreFailure::writeFailed};
    return {bookmark, StoreFailure::none};
}

// Reads the file once and tests each candidate against that list. With "View" and "View (1)"
// stored, "View" gives "View (2)". An unreadable store counts as empty, so `base` comes back
// unchanged.
std::string BookmarkLibrary::uniqueName(const std::string& base) const {
    const std::vector<Bookmark> list = load();
    if (!hasName(list, base)) return base;
    for (long long n = 1;; ++n) {
        std::string candidate = base + " (" + std::to_string(n) + ")";
        if (!hasName(list, candidate)) return candidate;
    }
}

StoreResult BookmarkLibrary::rename(const Bookmark& bookmark, const std::string& newName) {
    if (sameBookmarkName(bookmark.name, newName)) return {bookmark, StoreFailure::none};
    Contents contents = read();
    if (refusesChanges(contents.state)) return {std::nullopt, StoreFailure::storeUnreadable};
    // Checked before the removal below, which must not happen when the new name belongs to another
    // entry.
    if (hasName(contents.bookmarks, newName)) return {std::nullopt, StoreFailure::nameTaken};
    // Stores the caller's record under the new name, not the entry read from the file. If no entry
    // had the old name, the record is simply added.
    Bookmark renamed = bookmark;
    renamed.name = newName;
    removeNamed(contents.bookmarks, bookmark.name);
    contents.bookmarks.push_back(renamed);
    if (!write(contents.bookmarks)) return {std::nullopt, StoreFailure::writeFailed};
    return {renamed, StoreFailure::none};
}

StoreResult BookmarkLibrary::duplicate(const Bookmark& bookmark, const std::string& newName) {
    const Contents contents = read();
    if (refusesChanges(contents.state)) return {std::nullopt, StoreFailure::storeUnreadable};
    // save() would replace an entry of the same name, so a taken name has to be caught here.
    if (hasName(contents.bookmarks, newName)) return {std::nullopt, StoreFailure::nameTaken};
    Bookmark copy = bookmark;
    copy.name = newName;
    // save() reads the file again and checks its state itself.
    return save(copy);
}

StoreFailure BookmarkLibrary::remove(const std::string& name) {
    Contents contents = read();
    if (refusesChanges(contents.state)) return StoreFailure::storeUnreadable;
    removeNamed(contents.bookmarks, name);
    return write(contents.bookmarks) ? StoreFailure::none : StoreFailure::writeFailed;
}

}  // namespace spiral
