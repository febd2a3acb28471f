#pragma once
// The user's own bookmarks, kept as one JSON array in "Bookmarks.json" inside a
// folder given at construction (the application passes AppDataLocation). No list is
// held in memory: every operation reads the whole file and every change rewrites it
// atomically. Synchronous, GUI thread only; the store shows no messages, it reports
// through its results.
//
// A file that exists but cannot be read or decoded reads as an empty list and is
// never overwritten: every change is refused with `storeUnreadable`, so a damaged
// or newer file keeps every bookmark it holds. An empty (0-byte) file holds nothing
// to lose and reads as an empty store.
#include <optional>
#include <string>
#include <vector>

#include <QLocale>
#include <QString>

#include "bookmarks/bookmark.hpp"

namespace spiral {

enum class StoreFileState { missing, ok, unreadable, corrupt };

enum class StoreFailure { none, nameTaken, writeFailed, storeUnreadable };

struct StoreResult {
    std::optional<Bookmark> bookmark;  // present on success
    StoreFailure failure = StoreFailure::none;
    explicit operator bool() const { return bookmark.has_value(); }
};

class BookmarkLibrary {
public:
    static constexpr const char* kFileName = "Bookmarks.json";
    static constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;

    // An empty folder (the platform gave none) stores nothing: loads are empty and
    // every change fails as a write failure.
    explicit BookmarkLibrary(QString folder, QLocale locale = QLocale());

    // QStandardPaths::AppDataLocation, the folder the application uses.
    static QString defaultFolder();
    QString filePath() const;

    struct Contents {
        StoreFileState state = StoreFileState::missing;
        std::vector<Bookmark> bookmarks;  // sorted
    };

    // Sorted by name; empty when the file is missing, unreadable or undecodable.
    std::vector<Bookmark> load() const;
    StoreFileState fileState() const;
    // Both from one reading of the file.
    Contents loadWithState() const;

    // Replaces every entry of the same name and puts the bookmark last.
    StoreResult save(const Bookmark& bookmark);
    // `base` when no stored bookmark has it, else "base (n)" for the first free n >= 1.
    std::string uniqueName(const std::string& base) const;
    // Same name: the bookmark unchanged, without touching the file.
    StoreResult rename(const Bookmark& bookmark, const std::string& newName);
    StoreResult duplicate(const Bookmark& bookmark, const std::string& newName);
    // Removes every entry of that name; the file is written even when none had it.
    StoreFailure remove(const std::string& name);

private:
    Contents read() const;
    bool hasName(const std::vector<Bookmark>& list, const std::string& name) const;
    bool write(const std::vector<Bookmark>& bookmarks);
    void ensureFolder() const;

    QString folder_;
    QLocale locale_;
};

}  // namespace spiral
