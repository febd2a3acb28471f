#pragma once
// URLs of the files a manifest names. The manifest comes from the network, so its "path" and
// "file" are untrusted: the URL is built segment by segment, each segment percent-encoded (so
// "?", "#" and "%" stay part of a name), and refused when it could leave the library folder.
#include <optional>
#include <string>

#include <QUrl>

namespace spiral {

// `base` + "manifest.json"; nothing when the base is not an accepted library folder.
std::optional<QUrl> manifestURL(const std::optional<QUrl>& base);

// `base` + the segments of `path` (split at "/", empty ones dropped) + `file`. Nothing when the
// base is not accepted, a segment is "." or "..", holds a backslash or a control character, or
// `file` is empty, "." or "..", or holds a "/". The result always keeps the base's scheme, host
// and port and lies below its path.
std::optional<QUrl> entryURL(const std::optional<QUrl>& base, const std::string& path, const std::string& file);

// "<collection id>/<file>": how an entry is selected and imported.
std::string entryKey(const std::string& collectionId, const std::string& file);

}  // namespace spiral
