/*
 * Gathers the bookmarks for display and converts between a bookmark and the explorer's state.
 * Built-in records are filtered by their bounds while loading; the user's are listed as stored, so
 * applicationOf() checks the bounds again before anything is applied. bookmarkOfLook() goes the
 * other way and builds a record from the current view without storing it. These functions hold no
 * state; the caller applies or saves what they return.
 */
#include "bookmarks/bookmark_lists.hpp"

#include <QDir>
#include <QFile>

#include "bookmarks/bookmark_json.hpp"
#include "bookmarks/bookmark_library.hpp"
#include "bookmarks/bookmark_names.hpp"

namespace spiral {

namespace {

// Limit for one file, not for the folder; a file of exactly 1048576 bytes is still read.
constexpr qint64 kMaxBuiltInBytes = 1024 * 1024;

}  // namespace

std::vector<Bookmark> loadBuiltInBookmarks(const QString& folder, const QLocale& locale) {
    std::vector<Bookmark> list;
    const QDir dir(folder);
    if (!dir.exists()) return list;
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& fileName : files) {
        if (!fileName.endsWith(QLatin1String(".json"))) continue;  // the filter ignores case
        QFile file(dir.filePath(fileName));
        if (file.size() > kMaxBuiltInBytes || !file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        std::optional<Bookmark> b =
            decodeBookmark(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        if (!b || !hasRenderableViewport(*b)) continue;
        list.push_back(std::move(*b));
    }
    sortBookmarksByName(list, locale);
    return list;
}

// The state comes from the same reading as the list, so the two cannot disagree. Moving the
// bookmarks out leaves `user.state` intact.
BookmarkLists loadBookmarkLists(const BookmarkLibrary& library, const QString& builtInFolder, const QLocale& locale) {
    BookmarkLibrary::Contents user = library.loadWithState();
    return {std::move(user.bookmarks), loadBuiltInBookmarks(builtInFolder, locale), user.state};
}

// Frequency and cycle offset are not set here: they keep the 1 and 0 of AppliedBookmark, which
// suit a palette sampled by bookmarkOfLook(). The stored sound switch is not carried over.
std::optional<AppliedBookmark> applicationOf(const Bookmark& b) {
    if (!hasRenderableViewport(b)) return std::nullopt;
    AppliedBookmark a;
    a.name = b.name;
    a.xmin = b.xmin;
    a.xmax = b.xmax;
    a.ymin = b.ymin;
    a.ymax = b.ymax;
    a.colorTable = b.paletteColors.colors;
    a.effects = b.effects;
    a.reliefLightRawX = b.reliefLightRawX;
    a.reliefLightRawY = b.reliefLightRawY;
    // The raw values are passed on next to the derived light, so the position as stored is not
    // lost to clamping.
    a.reliefLight = reliefLight(b.reliefLightRawX, b.reliefLightRawY);
    a.tuning = b.tuning && isUsableShadingTuning(*b.tuning) ? *b.tuning : ShadingTuning::defaults();
    return a;
}

// Needs the problem already found by the caller. For a bookmark named Home with empty bounds the
// message reads: “Home” can't be shown: its bounds enclose no area.
ViewRefusal viewRefusal(const Bookmark& bookmark, ViewportProblem problem, BookmarkOrigin origin) {
    QString reason;
    switch (problem) {
    case ViewportProblem::notFinite:
        reason = QStringLiteral("its position is not a finite number");
        break;
    case ViewportProblem::empty:
        reason = QStringLiteral("its bounds enclose no area");
        break;
    case ViewportProblem::outOfReach:
        reason = QStringLiteral("it lies far outside the part of the plane the explorer shows");
        break;
    case ViewportProblem::tooDeep:
    case ViewportProblem::none:
        reason = QStringLiteral("it is zoomed in deeper than the explorer can go");
        break;
    }
    ViewRefusal refusal;
    refusal.title = origin == BookmarkOrigin::link ? QStringLiteral("Couldn't Open Link")
                                                   : QStringLiteral("Couldn't Open Bookmark");
    refusal.message = QStringLiteral("\u201C") + QString::fromStdString(bookmark.name) +
                      QStringLiteral("\u201D can't be shown: ") + reason + QStringLiteral(".");
    return refusal;
}

Bookmark bookmarkOfLook(const std::string& name, const ExplorerLook& look) {
    Bookmark b;
    b.name = name;
    b.xmin = look.xmin;
    b.xmax = look.xmax;
    b.ymin = look.ymin;
    b.ymax = look.ymax;
    // Sampling works the frequency and offset into the colours themselves, which is why the record
    // has no fields for them.
    b.paletteColors.colors = sampledColorTable(look.colorTable, static_cast<int>(PackedColorTable::kColorCount),
                                               look.frequency, look.cycleOffset);
    b.effects = look.effects;
    b.reliefLightRawX = look.reliefLightRawX;
    b.reliefLightRawY = look.reliefLightRawY;
    b.soundEnabled = look.soundEnabled;
    // Leaving the tuning out loses nothing, because applicationOf() puts the defaults in when it
    // is absent.
    if (!(look.tuning == ShadingTuning::defaults())) b.tuning = look.tuning;
    return b;
}

}  // namespace spiral
