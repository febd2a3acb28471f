#include "bookmarks/ui/bookmark_texts.hpp"

#include <cmath>

#include "app/readout_format.hpp"

namespace spiral {

double viewportZoom(double xmin, double xmax) {
    const double width = xmax - xmin;
    return width > 0 && std::isfinite(width) ? 4.0 / width : 1.0;
}

QString currentLocationName(const std::optional<std::string>& currentName) {
    return currentName ? QString::fromStdString(*currentName) : QStringLiteral("Unsaved Location");
}

QString bookmarksBrowserStatusText(const std::optional<std::string>& currentName, double xmin, double xmax) {
    return QStringLiteral("CURRENTLY VIEWING: ") + currentLocationName(currentName) + QStringLiteral("  (") +
           QString::fromStdString(zoomText(viewportZoom(xmin, xmax))) + QStringLiteral(")");
}

QString bookmarksMineNoteText() {
    return QStringLiteral("No saved bookmarks yet — Save Current Location captures whatever's on screen now.");
}

}  // namespace spiral
