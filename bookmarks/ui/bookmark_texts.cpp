/*
 * Builds the strings and the zoom figure that the bookmark views show for a location. The
 * functions keep no state and build on one another: the browser's status line takes its name from
 * currentLocationName, which flattens it with oneLine, and its number from viewportZoom.
 */
#include "bookmarks/ui/bookmark_texts.hpp"

#include <cmath>

#include "widgets/readout_format.hpp"

namespace spiral {

QString oneLine(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        // Unicode puts the two separators outside the control category, so they are tested by
        // themselves. Replacement is one for one: a CR LF pair becomes two spaces.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            c = QLatin1Char(' ');
        }
    }
    return out;
}

double viewportZoom(double xmin, double xmax) {
    const double width = xmax - xmin;
    // NaN fails the first test and infinity the second. Bounds of -2.5 and 1.5 give zoom 1; a
    // width of 0.5 gives 8.
    return width > 0 && std::isfinite(width) ? 4.0 / width : 1.0;
}

QString currentLocationName(const std::optional<std::string>& currentName) {
    return currentName ? oneLine(QString::fromStdString(*currentName)) : QStringLiteral("Unsaved Location");
}

QString bookmarksBrowserStatusText(const std::optional<std::string>& currentName, double xmin, double xmax) {
    return QStringLiteral("CURRENTLY VIEWING: ") + currentLocationName(currentName) + QStringLiteral("  (") +
           QString::fromStdString(zoomText(viewportZoom(xmin, xmax))) + QStringLiteral(")");
}

QString bookmarksMineNoteText() {
    return QStringLiteral("No saved bookmarks yet — Save Current Location captures whatever's on screen now.");
}

QString bookmarksStoreProblemText(StoreFileState state, const QString& path) {
    const QString file = QStringLiteral("Your bookmarks file \u201C") + path + QStringLiteral("\u201D could not be read");
    const QString after =
        QStringLiteral("It is left unchanged, and new bookmarks can't be saved until it is repaired or moved away.");
    switch (state) {
    case StoreFileState::unreadable:
        return file + QStringLiteral(". ") + after;
    case StoreFileState::corrupt:
        return file + QStringLiteral(": it is damaged or was written by a newer version. ") + after;
    case StoreFileState::missing:
    case StoreFileState::ok:
        break;
    }
    // A missing file is no problem to report; the browser takes empty text as the cue for its
    // ordinary hint.
    return {};
}

}  // namespace spiral
