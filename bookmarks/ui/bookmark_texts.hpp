#pragma once
// The words and numbers the bookmark views show about the current location.
#include <QString>

#include <optional>
#include <string>

#include "bookmarks/bookmark_library.hpp"

namespace spiral {

// The text on one line: line breaks, tabs and other control characters become spaces, so a name
// from a file or a link can never push a card's or a status line's text out of its row.
QString oneLine(const QString& text);
// 4 / (xmax - xmin) when that width is positive and finite, otherwise 1.
double viewportZoom(double xmin, double xmax);
// The current bookmark's name, or "Unsaved Location".
QString currentLocationName(const std::optional<std::string>& currentName);
// "CURRENTLY VIEWING: <name>  (<zoom>)" for the browser's status line.
QString bookmarksBrowserStatusText(const std::optional<std::string>& currentName, double xmin, double xmax);
// The hint shown while the user has no bookmarks of their own.
QString bookmarksMineNoteText();
// What the browser says in place of that hint when the store's file at `path` exists but
// could not be read (`unreadable`) or decoded (`corrupt`); empty for a usable store.
QString bookmarksStoreProblemText(StoreFileState state, const QString& path);

}  // namespace spiral
