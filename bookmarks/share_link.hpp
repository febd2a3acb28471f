#pragma once
// Share links: spiralmonger://bookmark?... URLs that carry a bookmark.
#include <optional>

#include "bookmarks/bookmark.hpp"

class QUrl;

namespace spiral {

// The bookmark a link describes, or nothing when it is not a valid share link of
// this application. Changes no state and shows nothing.
std::optional<Bookmark> bookmarkFromShareURL(const QUrl& url);

}  // namespace spiral
