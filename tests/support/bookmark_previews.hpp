#pragma once
// Pictures of bookmarks rendered straight with the engine, for the hand-run preview tools.
#include <QImage>
#include <QString>

#include <vector>

#include "bookmarks/bookmark.hpp"

namespace spiral {

class Executor;

inline constexpr int previewWidth = 650;
inline constexpr int previewHeight = 405;

// The bookmark's view at previewWidth x previewHeight, relief included when it is on; a null
// image for a bookmark that cannot be applied.
QImage renderBookmarkPreview(const Bookmark& bookmark, Executor& executor);

// Writes <folder>/<name>.png for each bookmark and prints each path. The exit status of a tool:
// 1 when the list is empty, a picture cannot be rendered or a file cannot be written.
int writeBookmarkPreviews(const std::vector<Bookmark>& bookmarks, const QString& folder);

}  // namespace spiral
