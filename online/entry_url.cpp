/*
 * Builds the URLs of library files from a base folder and names given by a manifest. The path is
 * split into segments, each segment is checked and percent-encoded, and the joined result is
 * compared with the base once more before it is returned. A failure at any of these steps gives no
 * URL, so callers have a single case to handle.
 */
#include "online/entry_url.hpp"

#include <string_view>
#include <vector>

#include "online/library_locations.hpp"

namespace spiral {

namespace {

bool isSafeSegment(std::string_view segment) {
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (const char c : segment) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 name are negative and would pass
        // for control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '\\' || c == '/') return false;
    }
    return true;
}

// "a//b/" gives "a" and "b"; an empty path gives an empty list, which is not a failure. The views
// point into the caller's text.
std::optional<std::vector<std::string_view>> pathSegments(std::string_view path) {
    std::vector<std::string_view> segments;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (!segment.empty()) {
            if (!isSafeSegment(segment)) return std::nullopt;
            segments.push_back(segment);
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return segments;
}

QString encoded(std::string_view segment) {
    return QString::fromLatin1(
        QUrl::toPercentEncoding(QString::fromUtf8(segment.data(), static_cast<qsizetype>(segment.size()))));
}

// Paths are compared in encoded form, so an escaped slash inside a name isn't mistaken for a
// separator.
bool staysUnder(const QUrl& url, const QUrl& base) {
    return url.isValid() && url.scheme() == base.scheme() && url.host() == base.host() &&
           url.port() == base.port() && !url.hasQuery() && !url.hasFragment() &&
           url.path(QUrl::FullyEncoded).startsWith(base.path(QUrl::FullyEncoded));
}

std::optional<QUrl> under(const std::optional<QUrl>& base, const std::vector<std::string_view>& segments) {
    if (!base || !isAcceptedLibraryURL(*base)) return std::nullopt;
    QString path = base->path(QUrl::FullyEncoded);
    // Without the slash, a base path "/lib" and a segment "a" would join to "/liba".
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) path += QLatin1Char('/');
        path += encoded(segments[i]);
    }
    QUrl url = *base;
    url.setQuery(QString());
    url.setFragment(QString());
    // The path is already encoded, and strict mode keeps its escapes as they are. A path it
    // rejects leaves the URL invalid, which staysUnder refuses.
    url.setPath(path, QUrl::StrictMode);
    if (!staysUnder(url, *base)) return std::nullopt;
    return url;
}

}  // namespace

std::optional<QUrl> manifestURL(const std::optional<QUrl>& base) {
    return under(base, {std::string_view("manifest.json")});
}

std::optional<QUrl> entryURL(const std::optional<QUrl>& base, const std::string& path, const std::string& file) {
    auto segments = pathSegments(path);
    // The file is checked whole rather than split, so "a/b.json" is refused instead of adding a
    // folder.
    if (!segments || !isSafeSegment(file)) return std::nullopt;
    segments->push_back(file);
    return under(base, *segments);
}

std::string entryKey(const std::string& collectionId, const std::string& file) {
    return collectionId + "/" + file;
}

}  // namespace spiral
