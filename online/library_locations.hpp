#pragma once
// Where the two online libraries live. Both lie under one library root, in the folders
// "Spiralmonger/Bookmarks/" and "Spiralmonger/Palettes/", so one static web host can publish the
// repository's library/ folder as it is.
//
// Settings (QSettings, organisation and application "Spiralmonger"), all optional:
//   spiralmonger.onlineLibraryURL              the root, the parent of "Spiralmonger/"
//   spiralmonger.onlineBookmarkLibraryBaseURL  the bookmark folder itself (wins over the root)
//   spiralmonger.onlinePaletteLibraryBaseURL   the palette folder itself (wins over the root)
// The command-line option --library-url=URL names the root for one run and wins over all three.
//
// Only https URLs are accepted, and http for loopback hosts (127.0.0.0/8, ::1, localhost) so a
// library served from this machine can be tried. A value that is not accepted leaves that
// library unreachable: its screen shows the failed state, and nothing is ever requested from it.
#include <optional>

#include <QString>
#include <QStringList>
#include <QUrl>

class QSettings;

namespace spiral {

inline constexpr const char* kOnlineLibraryRootKey = "spiralmonger.onlineLibraryURL";
inline constexpr const char* kOnlineBookmarkLibraryKey = "spiralmonger.onlineBookmarkLibraryBaseURL";
inline constexpr const char* kOnlinePaletteLibraryKey = "spiralmonger.onlinePaletteLibraryBaseURL";
inline constexpr const char* kLibraryUrlOption = "--library-url=";

// The published library this build points at unless told otherwise.
QUrl defaultOnlineLibraryRoot();

// Whether a URL may be asked for: https with a host, or http with a loopback host; no user
// name or password. Every request of the online libraries is checked against it.
bool isAcceptedLibraryURL(const QUrl& url);

// A folder URL from text: accepted as above, query and fragment refused, the path given a
// trailing slash. Nothing when the text is not such a URL.
std::optional<QUrl> libraryFolderURL(const QString& text);

struct OnlineLibraryLocations {
    std::optional<QUrl> bookmarks;  // ".../Spiralmonger/Bookmarks/"; absent: unreachable
    std::optional<QUrl> palettes;   // ".../Spiralmonger/Palettes/"
};

// The two folders under a root.
OnlineLibraryLocations locationsUnder(const QUrl& root);

// The locations for this run: the option's root when given, else the settings, else the
// default root. A setting that is present but not accepted makes its library unreachable
// (it is never quietly replaced by the default).
OnlineLibraryLocations onlineLibraryLocations(const QSettings& settings, const std::optional<QUrl>& rootOverride);

struct LibraryUrlOption {
    std::optional<QUrl> root;  // the accepted root, when the option was given and valid
    bool given = false;        // the option appeared
    QString error;             // not empty when it appeared but was refused
    QStringList remaining;     // the arguments without the option (a share link may follow)
};

// Finds "--library-url=URL" among the arguments (the first one is the program and is kept).
// When it appears more than once the last one counts.
LibraryUrlOption parseLibraryUrlOption(const QStringList& arguments);

}  // namespace spiral
