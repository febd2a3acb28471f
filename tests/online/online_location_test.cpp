/*
 * Checks how the addresses of the online library are built and which ones are accepted, without
 * making a network request. One table drives entryURL, which joins a folder address, a collection
 * path and a file name, and another drives libraryFolderURL, which decides whether a typed address
 * may be used as a library. The remaining tests follow an accepted root through locationsUnder
 * into the bookmark and palette folders, then through stored settings and the command-line option,
 * either of which can replace the default root.
 */
#include <gtest/gtest.h>

#include "case_name.hpp"

#include <QSettings>
#include <QTemporaryDir>

#include "online/entry_url.hpp"
#include "online/library_locations.hpp"

namespace spiral {
namespace {

// The accepted rows below spell this address out in full, so changing it means changing them too.
// It ends in a slash, and the EmptyPath row shows the file name following that slash directly.
const QUrl base(QStringLiteral("https://example.org/lib/Spiralmonger/Bookmarks/"));

struct UrlCase {
    const char* name;
    const char* path;
    const char* file;
    const char* expected;  // null: refused
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of UrlCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << c.name;
}

// Path and file are treated as plain names, not as URL text. In "%2e%2e" each percent sign is
// itself encoded as %25, which gives %252e%252e, so decoding once returns the literal name and not
// "..". "/a//b/" splits into empty, a, empty, b, empty, and only a/b is left. Dot segments,
// backslashes and control characters refuse the entry instead of being repaired.
const UrlCase urlCases[] = {
    {"Plain", "classics", "seahorse.json", "https://example.org/lib/Spiralmonger/Bookmarks/classics/seahorse.json"},
    {"DeeperFolders", "a/b", "c.json", "https://example.org/lib/Spiralmonger/Bookmarks/a/b/c.json"},
    {"EmptySegmentsDropped", "/a//b/", "c.json", "https://example.org/lib/Spiralmonger/Bookmarks/a/b/c.json"},
    {"EmptyPath", "", "c.json", "https://example.org/lib/Spiralmonger/Bookmarks/c.json"},
    {"SpaceEncoded", "deep zooms", "a b.json", "https://example.org/lib/Spiralmonger/Bookmarks/deep%20zooms/a%20b.json"},
    {"QueryAndFragmentStayInTheName", "p?x=1", "f#frag", "https://example.org/lib/Spiralmonger/Bookmarks/p%3Fx%3D1/f%23frag"},
    {"PercentStaysLiteral", "%2e%2e", "f", "https://example.org/lib/Spiralmonger/Bookmarks/%252e%252e/f"},
    {"NonAscii", "caf\xC3\xA9", "f", "https://example.org/lib/Spiralmonger/Bookmarks/caf%C3%A9/f"},
    {"SchemeLikeSegmentIsJustAName", "https:", "f", "https://example.org/lib/Spiralmonger/Bookmarks/https%3A/f"},
    {"DoubleSlashHostIsJustFolders", "//evil.example/x", "f", "https://example.org/lib/Spiralmonger/Bookmarks/evil.example/x/f"},
    {"DotDotRefused", "../secret", "f", nullptr},
    {"DotDotInsideRefused", "a/../../b", "f", nullptr},
    {"DotRefused", "./a", "f", nullptr},
    {"BackslashRefused", "a\\..\\b", "f", nullptr},
    {"ControlCharacterRefused", "a\nb", "f", nullptr},
    {"FileDotDotRefused", "a", "..", nullptr},
    {"FileWithSlashRefused", "a", "b/c", nullptr},
    {"EmptyFileRefused", "a", "", nullptr},
};

class EntryUrls : public ::testing::TestWithParam<UrlCase> {};

// The expected member picks the branch: a null pointer means that entryURL must return no value,
// and anything else is the exact encoded address.
TEST_P(EntryUrls, StayBelowTheBase) {
    const auto url = entryURL(base, GetParam().path, GetParam().file);
    if (GetParam().expected == nullptr) {
        // The streamed message is evaluated only when the expectation fails, which is exactly when
        // url holds a value, so the dereference is valid.
        EXPECT_FALSE(url) << url->toString().toStdString();
        return;
    }
    ASSERT_TRUE(url);
    // The default form of toString decodes many percent escapes, which would hide the difference
    // between an encoded name and a plain one. The fully encoded form is compared for that reason.
    EXPECT_EQ(url->toString(QUrl::FullyEncoded).toStdString(), GetParam().expected);
    EXPECT_EQ(url->host(), base.host());
}

INSTANTIATE_TEST_SUITE_P(Cases, EntryUrls, ::testing::ValuesIn(urlCases),
                         CaseName());

// The plain TEST can share its name with the parameterised suite because the instantiation prefix
// registers that one as Cases/EntryUrls. The base is optional, and entryURL checks it again: a
// plain http address on a host that isn't loopback gives no entry address, just like a missing
// base.
TEST(EntryUrls, NeedAnAcceptedBase) {
    EXPECT_FALSE(entryURL(std::nullopt, "a", "b"));
    EXPECT_FALSE(entryURL(QUrl(QStringLiteral("http://example.org/x/")), "a", "b"));
    EXPECT_FALSE(entryURL(QUrl(QStringLiteral("ftp://example.org/x/")), "a", "b"));
    EXPECT_EQ(manifestURL(base)->toString(), QStringLiteral("https://example.org/lib/Spiralmonger/Bookmarks/manifest.json"));
    // Keys join the collection id and the file name with a slash. The collection's path plays no
    // part in them.
    EXPECT_EQ(entryKey("classics", "a.json"), "classics/a.json");
}

struct AcceptCase {
    const char* name;
    const char* text;
    bool accepted;
};

void PrintTo(const AcceptCase& c, std::ostream* os) {
    *os << c.name;
}

const AcceptCase acceptCases[] = {
    {"Https", "https://library.example.org/", true},
    {"HttpsWithPort", "https://library.example.org:8443/x", true},
    {"HttpLoopback", "http://127.0.0.1:8642/", true},
    {"HttpLoopbackOtherAddress", "http://127.1.2.3/", true},
    {"HttpLocalhost", "http://localhost:8000/", true},
    {"HttpIpv6Loopback", "http://[::1]:8000/", true},
    {"HttpElsewhere", "http://library.example.org/", false},
    {"HttpLanAddress", "http://192.168.1.5/", false},
    {"File", "file:///srv/library/", false},
    {"NoScheme", "library.example.org/", false},
    {"UserInfo", "https://user:pw@library.example.org/", false},
    {"Query", "https://library.example.org/?x=1", false},
    {"Empty", "", false},
};

class LibraryFolderUrls : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(LibraryFolderUrls, HttpsOrLoopbackOnly) {
    EXPECT_EQ(libraryFolderURL(QString::fromUtf8(GetParam().text)).has_value(), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, LibraryFolderUrls, ::testing::ValuesIn(acceptCases),
                         CaseName());

// The root is given without a final slash, yet "pub" must survive as a folder. Ordinary relative
// resolution against "/pub" would replace that last segment and yield "/Spiralmonger/Bookmarks/".
TEST(LibraryLocations, FoldersLieUnderTheRoot) {
    const auto locations = locationsUnder(*libraryFolderURL(QStringLiteral("http://127.0.0.1:8642/pub")));
    EXPECT_EQ(locations.bookmarks->toString(), QStringLiteral("http://127.0.0.1:8642/pub/Spiralmonger/Bookmarks/"));
    EXPECT_EQ(locations.palettes->toString(), QStringLiteral("http://127.0.0.1:8642/pub/Spiralmonger/Palettes/"));
    const auto defaults = locationsUnder(defaultOnlineLibraryRoot());
    // Only the scheme of the default root is pinned, so its host can change without touching this
    // test.
    EXPECT_EQ(defaults.bookmarks->scheme(), QStringLiteral("https"));
}

TEST(LibraryLocations, SettingsOptionAndDefaults) {
    QTemporaryDir dir;
    // The ini file keeps the test away from the user's real settings. The folder is declared
    // first, so it is destroyed last, after QSettings has written its pending changes.
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    auto locations = onlineLibraryLocations(settings, std::nullopt);
    EXPECT_EQ(locations.bookmarks, locationsUnder(defaultOnlineLibraryRoot()).bookmarks);

    settings.setValue(QLatin1String(kOnlineLibraryRootKey), QStringLiteral("https://mirror.example.org/"));
    // The root setting gets the Spiralmonger subfolders appended, but a setting for a single
    // library is that library's folder itself: only a final slash is added to "/maps".
    settings.setValue(QLatin1String(kOnlinePaletteLibraryKey), QStringLiteral("https://colours.example.org/maps"));
    locations = onlineLibraryLocations(settings, std::nullopt);
    EXPECT_EQ(locations.bookmarks->toString(), QStringLiteral("https://mirror.example.org/Spiralmonger/Bookmarks/"));
    EXPECT_EQ(locations.palettes->toString(), QStringLiteral("https://colours.example.org/maps/"));

    // A refused setting makes its library unreachable rather than quietly using another host.
    settings.setValue(QLatin1String(kOnlineBookmarkLibraryKey), QStringLiteral("http://mirror.example.org/"));
    // The https mirror is still stored as the root here, so a fallback from the refused bookmark
    // address would show up as a value.
    EXPECT_FALSE(onlineLibraryLocations(settings, std::nullopt).bookmarks);

    // The command line wins over every setting.
    const QUrl root(QStringLiteral("http://127.0.0.1:9000/"));
    // The refused bookmark setting is still stored too, and the given root overrides even that.
    locations = onlineLibraryLocations(settings, root);
    EXPECT_EQ(locations.bookmarks->toString(), QStringLiteral("http://127.0.0.1:9000/Spiralmonger/Bookmarks/"));
    EXPECT_EQ(locations.palettes->toString(), QStringLiteral("http://127.0.0.1:9000/Spiralmonger/Palettes/"));
}

TEST(LibraryUrlOption, ParsedAndRemovedFromTheArguments) {
    // Only the option itself is taken out. The program name and the bookmark link keep their order
    // in the remaining arguments.
    auto option = parseLibraryUrlOption({QStringLiteral("spiralmonger"), QStringLiteral("--library-url=http://127.0.0.1:8642/"),
                                         QStringLiteral("spiralmonger://bookmark?v=1")});
    EXPECT_TRUE(option.given);
    ASSERT_TRUE(option.root);
    EXPECT_EQ(option.root->toString(), QStringLiteral("http://127.0.0.1:8642/"));
    EXPECT_TRUE(option.error.isEmpty());
    EXPECT_EQ(option.remaining, (QStringList{QStringLiteral("spiralmonger"), QStringLiteral("spiralmonger://bookmark?v=1")}));

    // A refused address differs from an absent option: given stays true, root is empty and the
    // error has text. A caller that looked at root alone could not tell the two apart.
    option = parseLibraryUrlOption({QStringLiteral("spiralmonger"), QStringLiteral("--library-url=http://example.org/")});
    EXPECT_TRUE(option.given);
    EXPECT_FALSE(option.root);
    EXPECT_FALSE(option.error.isEmpty());

    option = parseLibraryUrlOption({QStringLiteral("spiralmonger")});
    EXPECT_FALSE(option.given);
    EXPECT_FALSE(option.root);
}

}  // namespace
}  // namespace spiral
