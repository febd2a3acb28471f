/*
 * Decides which two folder URLs the online libraries use and which URLs are acceptable at all.
 * Text from settings or the command line goes through libraryFolderURL, which applies
 * isAcceptedLibraryURL and adds the trailing slash; folderUnder then appends a library's folder to
 * a root. An absent URL stands for a refused value and is passed on as such, not replaced by a
 * default.
 */
#include "online/library_locations.hpp"

#include <QHostAddress>
#include <QSettings>

namespace spiral {

namespace {

// setAddress only parses address literals and looks nothing up, so a host name other than
// "localhost" isn't loopback even if it resolves to this machine.
bool isLoopbackHost(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

QUrl withTrailingSlash(QUrl url) {
    // Reading the path encoded and writing it back in strict mode keeps escapes intact; decoding
    // would turn "%2F" into a separator.
    QString path = url.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
        url.setPath(path, QUrl::StrictMode);
    }
    return url;
}

// The folder text is appended as it stands, so it must already be percent-encoded and end in a
// slash.
std::optional<QUrl> folderUnder(const QUrl& root, const char* folder) {
    if (!isAcceptedLibraryURL(root)) return std::nullopt;
    QUrl url = withTrailingSlash(root);
    url.setPath(url.path(QUrl::FullyEncoded) + QLatin1String(folder), QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    return url;
}

std::optional<QUrl> settingURL(const QSettings& settings, const char* key) {
    return libraryFolderURL(settings.value(QLatin1String(key)).toString());
}

}  // namespace

QUrl defaultOnlineLibraryRoot() {
    return QUrl(QStringLiteral("https://library.spiralmonger.app/"));
}

// QUrl keeps the scheme in lower case, so "HTTPS" passes the exact comparison too.
bool isAcceptedLibraryURL(const QUrl& url) {
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return false;
    if (!url.userInfo().isEmpty()) return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("https")) return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

std::optional<QUrl> libraryFolderURL(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!isAcceptedLibraryURL(url) || url.hasQuery() || url.hasFragment()) return std::nullopt;
    // A path "/lib" becomes "/lib/", so names appended later land inside the folder.
    return withTrailingSlash(url);
}

OnlineLibraryLocations locationsUnder(const QUrl& root) {
    return {folderUnder(root, "Spiralmonger/Bookmarks/"), folderUnder(root, "Spiralmonger/Palettes/")};
}

OnlineLibraryLocations onlineLibraryLocations(const QSettings& settings, const std::optional<QUrl>& rootOverride) {
    // The override returns before any setting is read, so the folder settings can't replace part
    // of it.
    if (rootOverride) return locationsUnder(*rootOverride);
    OnlineLibraryLocations locations = locationsUnder(defaultOnlineLibraryRoot());
    if (settings.contains(QLatin1String(kOnlineLibraryRootKey))) {
        const auto root = libraryFolderURL(settings.value(QLatin1String(kOnlineLibraryRootKey)).toString());
        // A refused root clears both folders, but the folder settings below can still supply
        // either one.
        locations = root ? locationsUnder(*root) : OnlineLibraryLocations{};
    }
    if (settings.contains(QLatin1String(kOnlineBookmarkLibraryKey))) {
        // Assigned even when the setting is refused or empty, so a bad value removes the folder
        // derived from the root.
        locations.bookmarks = settingURL(settings, kOnlineBookmarkLibraryKey);
    }
    if (settings.contains(QLatin1String(kOnlinePaletteLibraryKey))) {
        locations.palettes = settingURL(settings, kOnlinePaletteLibraryKey);
    }
    return locations;
}

LibraryUrlOption parseLibraryUrlOption(const QStringList& arguments) {
    LibraryUrlOption option;
    const QString prefix = QLatin1String(kLibraryUrlOption);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The first argument is kept even if it begins with the prefix.
        if (i == 0 || !argument.startsWith(prefix)) {
            option.remaining << argument;
            continue;
        }
        option.given = true;
        const QString value = argument.mid(prefix.size());
        // Root and error are both overwritten on each occurrence: a valid URL followed by a bad
        // one leaves no root and an error. An empty value after "=" is refused as well.
        option.root = libraryFolderURL(value);
        option.error = option.root ? QString()
                                   : QStringLiteral("Ignoring --library-url: \"%1\" is not an https URL "
                                                    "(http is accepted only for this machine).")
                                         .arg(value);
    }
    return option;
}

}  // namespace spiral
