#pragma once
// The two lists the window shows (the user's bookmarks and the built-in ones) and
// the pure steps of applying and saving a bookmark, which the controller performs
// on its own state.
#include <optional>
#include <string>
#include <vector>

#include <QLocale>
#include <QString>

#include "bookmarks/applied_bookmark.hpp"
#include "bookmarks/bookmark.hpp"
#include "bookmarks/bookmark_library.hpp"
#include "engine/relief.hpp"

namespace spiral {

inline constexpr const char* kBuiltInBookmarksFolder = ":/BuiltInBookmarks";

// Every "*.json" file of the folder that holds one record with bounds that can be
// shown, sorted by name (stable over the file names' order). Unreadable, undecodable
// and other files are skipped silently; a missing folder gives an empty list.
std::vector<Bookmark> loadBuiltInBookmarks(const QString& folder = QString::fromLatin1(kBuiltInBookmarksFolder),
                                           const QLocale& locale = QLocale());

struct BookmarkLists {
    std::vector<Bookmark> user;     // the store, sorted by name
    std::vector<Bookmark> builtIn;  // the resources, sorted by name
    StoreFileState userState = StoreFileState::missing;  // how the store's file read
};
BookmarkLists loadBookmarkLists(const BookmarkLibrary& library,
                                const QString& builtInFolder = QString::fromLatin1(kBuiltInBookmarksFolder),
                                const QLocale& locale = QLocale());

// Where a bookmark comes from, for the words of a refusal.
enum class BookmarkOrigin { stored, link };

// Nothing when the bounds cannot be shown: the controller then leaves every state
// as it is. A stored tuning that is not usable gives the default tuning.
std::optional<AppliedBookmark> applicationOf(const Bookmark& bookmark);

// The refusal of a bookmark whose bounds cannot be shown (`problem` is not none):
// a title naming the origin and a message saying why.
struct ViewRefusal {
    QString title;
    QString message;
};
ViewRefusal viewRefusal(const Bookmark& bookmark, ViewportProblem problem, BookmarkOrigin origin);

// What the save action reads of the explorer.
struct ExplorerLook {
    double xmin = -2.5, xmax = 1.5, ymin = -1.5, ymax = 1.5;
    ColorTable colorTable;
    double frequency = 2.0;
    double cycleOffset = 0.0;
    EffectSet effects;
    double reliefLightRawX = -0.5;
    double reliefLightRawY = -0.5;
    bool soundEnabled = false;
    ShadingTuning tuning;
};

// The bookmark of the current view: the palette as it looks (256 samples under the
// frequency and phase, without the sound-driven shift) and the tuning only when it
// differs from the default.
Bookmark bookmarkOfLook(const std::string& name, const ExplorerLook& look);

}  // namespace spiral
