#pragma once
// The one length rule for links from outside: the share-link reader and the
// single-instance hand-over accept the same links, so no link the window would open
// arrives empty from a later launch.
#include <cstddef>

namespace spiral {

// Bytes of a link's text; a written share link is about 1.2 KB, at most about 5 KB
// with the longest name its writer keeps.
inline constexpr std::size_t kMaxLinkBytes = 16 * 1024;

}  // namespace spiral
