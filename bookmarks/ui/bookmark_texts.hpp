#pragma once
// The words and numbers the bookmark views show about the current location.
#include <QString>

#include <optional>
#include <string>

namespace spiral {

// 4 / (xmax - xmin) when that width is positive and finite, otherwise 1.
double viewportZoom(double xmin, double xmax);
// The current bookmark's name, or "Unsaved Location".
QString currentLocationName(const std::optional<std::string>& currentName);
// "CURRENTLY VIEWING: <name>  (<zoom>)" for the browser's status line.
QString bookmarksBrowserStatusText(const std::optional<std::string>& currentName, double xmin, double xmax);
// The hint shown while the user has no bookmarks of their own.
QString bookmarksMineNoteText();

}  // namespace spiral
