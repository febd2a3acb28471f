#include "bookmarks/share_link.hpp"

#include <QUrl>

namespace spiral {

// No link format is read yet: every link is refused, as a malformed one would be.
std::optional<Bookmark> bookmarkFromShareURL(const QUrl& /*url*/) { return std::nullopt; }

}  // namespace spiral
