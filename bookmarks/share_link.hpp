#pragma once
// Share links: spiralmonger://bookmark?v=1&xmin=...&ly=... URLs that carry one
// bookmark (bounds, palette, switches and relief light; never the tuning). The
// reader works on the raw text, because a URL class would lower-case the host and
// tolerate malformed escapes, and both must refuse a link here.
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "bookmarks/bookmark.hpp"
#include "platform/link_limits.hpp"

class QUrl;

namespace spiral {

inline constexpr size_t kMaxShareLinkBytes = kMaxLinkBytes;  // what the hand-over accepts too
inline constexpr int kMaxSharedNameLength = 256;         // code points kept of a link's name

// The effects' mask (EffectSet::mask: dem 1, relief 2, glow 4, traps 8) with sound 16.
int modesMask(const Bookmark& bookmark);

// The link text, or nothing when a value of the bookmark is not finite. The name is
// cut to kMaxSharedNameLength code points, so every written link fits the reader's cap.
std::optional<std::string> shareURL(const Bookmark& bookmark);

// The bookmark a link describes, or nothing (no reason, no message) when it is not
// a valid share link: wrong scheme or host, missing or malformed items, a light that
// is not finite, bad escapes, or more than kMaxShareLinkBytes. The bounds are numbers
// in the right order of items but are not checked: a well-formed link to a view that
// cannot be shown deserves a message saying why. The result has no tuning.
std::optional<Bookmark> readShareLink(std::string_view text);
// readShareLink, also refusing bounds that cannot be shown.
std::optional<Bookmark> bookmarkFromShareLink(std::string_view text);
std::optional<Bookmark> bookmarkFromShareURL(const QString& text);
// Kept for callers holding a QUrl; the URL class has already lower-cased the host,
// so prefer the text overloads, which apply the host rule.
std::optional<Bookmark> bookmarkFromShareURL(const QUrl& url);

}  // namespace spiral
