/*
 * Exercises the palette library against real folders: saving, listing, naming, renaming and
 * removing palettes, and the built-in ones it ships with. Most tests share a fixture that puts the
 * user folder, the built-in folder and everything around them under one temporary root. They place
 * files there directly, call the library, then read the folder back, so a result is judged by the
 * bytes on disk as well as by the return value. A recurring rule is that a file the library can't
 * list still holds its name and is never overwritten. Two tables feed it awkward names and
 * palettes that point outside its folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "palette_test_support.hpp"
#include "palettes/palette_library.hpp"
#include "tests/support/file_size_limit.hpp"

namespace spiral {
namespace {

using testing_support::rampColors;
using testing_support::readBytes;
using testing_support::writeBytes;

// The library is built on paths that may not exist yet, so each test decides what it finds on its
// first call.
class PaletteStore : public testing::Test {
protected:
    // Makes the built-in folder but not the user folder, which lets a test check that the library
    // creates the latter itself.
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        QDir(root_.path()).mkpath(QStringLiteral("builtin"));
    }
    // Sits one level down, inside "data". A name that climbs out with "../" would then land in
    // "data", where a test can look for it.
    QString userDir() const { return root_.filePath(QStringLiteral("data/Palettes")); }
    QString builtInDir() const { return root_.filePath(QStringLiteral("builtin")); }
    QString userFile(const QString& name) const { return userDir() + QLatin1Char('/') + name; }
    // Goes around the library, to plant files it would not write itself: broken maps, other
    // extensions, foreign text.
    void putUserFile(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(userDir());
        ASSERT_TRUE(writeBytes(userFile(name), bytes));
    }
    // Hidden files are included, so names that start with a dot and hidden leftovers of a failed
    // save are counted too.
    QStringList userFiles() const { return QDir(userDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    static QStringList namesOf(const std::vector<SavedPalette>& palettes) {
        QStringList names;
        for (const SavedPalette& p : palettes) names << p.name;
        return names;
    }

    // Declared before library_, because userDir() and builtInDir() read it while library_ is being
    // initialised.
    QTemporaryDir root_;
    PaletteLibrary library_{userDir(), builtInDir()};
};

TEST_F(PaletteStore, FirstListingMakesTheFolderAndSaveWritesCanonicalText) {
    EXPECT_TRUE(library_.loadUserPalettes().empty());
    EXPECT_TRUE(QFileInfo(userDir()).isDir());

    ColorTable colors = rampColors();
    // One value to round and two outside 0 to 1. In the file 0.5 becomes 127.5, rounded to 128,
    // while 1.2 is clamped to 255 and -0.1 to 0.
    colors[0] = {0.5, 1.2, -0.1};
    const std::optional<SavedPalette> saved = library_.save(QStringLiteral(" Dusk "), colors);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->name, QStringLiteral("Dusk"));
    EXPECT_EQ(saved->colors[0].r, 0.5);  // as given, not as the file holds it
    EXPECT_EQ(readBytes(userFile(QStringLiteral("Dusk.map"))), PaletteLibrary::mapText(colors));

    const auto listed = library_.loadUserPalettes();
    ASSERT_EQ(listed.size(), 1u);
    // Read back from the file, so the red value is now 128/255 and no longer the 0.5 that save
    // returned.
    EXPECT_EQ(listed[0].colors[0], (aColor{128 / 255.0, 1.0, 0.0}));
    EXPECT_FALSE(listed[0].isBuiltIn);
}

TEST_F(PaletteStore, SaveReplacesAPaletteButNeverAForeignFile) {
    ASSERT_TRUE(library_.save(QStringLiteral("Fire"), rampColors(1)));
    ASSERT_TRUE(library_.save(QStringLiteral("Fire"), rampColors(2)));
    // Index 0 is the one palette in the folder; its colours are those of the second save.
    EXPECT_EQ(library_.loadUserPalettes().at(0).colors, rampColors(2));

    // A 257-line map from another program is invisible in the list; saving over it
    // would lose it without the user ever having seen it.
    putUserFile(QStringLiteral("Notes.map"), "title\n" + PaletteLibrary::mapText(rampColors()));
    // The extra title line makes the text fail as a map, so save must refuse the name instead of
    // replacing the file.
    EXPECT_FALSE(library_.save(QStringLiteral("Notes"), rampColors()));
    // Tells this refusal apart from a folder that can't be written, so the caller can give the
    // right reason.
    EXPECT_EQ(library_.lastFailure(), PaletteLibrary::Failure::unreadableFileInTheWay);
    EXPECT_TRUE(readBytes(userFile(QStringLiteral("Notes.map"))).startsWith("title\n"));
}

// One row: a name as typed and the exact file name, without extension, that must come out.
struct SanitizeCase {
    const char* name;
    QString input;
    QString safe;
};

// Makes googletest print the row's name in place of its raw bytes.
void PrintTo(const SanitizeCase& c, std::ostream* os) { *os << c.name; }

class SanitizeTable : public testing::TestWithParam<SanitizeCase> {};

TEST_P(SanitizeTable, GivesASafeIdempotentName) {
    const QString safe = PaletteLibrary::sanitizeFileName(GetParam().input);
    EXPECT_EQ(safe, GetParam().safe);
    // Cleaning a clean name must change nothing. A name that was saved can then be passed in again
    // and still lead to the same file.
    EXPECT_EQ(PaletteLibrary::sanitizeFileName(safe), safe);
    EXPECT_FALSE(safe.contains(QLatin1Char('/')));
    // The limit counts UTF-8 bytes, not characters. 200 bytes leave room for a suffix such as "
    // (1)" and the extension within the 255 bytes Linux file systems usually allow.
    EXPECT_LE(safe.toUtf8().size(), 200);
}

// Forbidden and control characters become one dash each and are not merged, so "a//b" gives
// "a--b". Invisible format characters and line separators are dropped instead, and a name with
// nothing left becomes "Untitled". In "long_wide" each letter takes two bytes, so 150 letters are
// cut to 100. ".." may stay as it is, because with the extension it is an ordinary file name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SanitizeTable,
    testing::Values(SanitizeCase{"separators", QStringLiteral("a/b:c"), QStringLiteral("a-b-c")},
                    SanitizeCase{"all_nine", QStringLiteral("/\\:*?\"<>|"), QStringLiteral("---------")},
                    SanitizeCase{"double_slash", QStringLiteral("a//b"), QStringLiteral("a--b")},
                    SanitizeCase{"spaces_only", QStringLiteral("   \t "), QStringLiteral("Untitled")},
                    SanitizeCase{"empty", QString(), QStringLiteral("Untitled")},
                    SanitizeCase{"trimmed", QStringLiteral("\u2028 Dusk \u00A0\n"), QStringLiteral("Dusk")},
                    SanitizeCase{"extension_kept", QStringLiteral("Fire.map"), QStringLiteral("Fire.map")},
                    SanitizeCase{"dot_dot", QStringLiteral(".."), QStringLiteral("..")},
                    SanitizeCase{"parent_path", QStringLiteral("../../etc/x"), QStringLiteral("..-..-etc-x")},
                    SanitizeCase{"control_chars", QString::fromUtf8("a\x01" "b\x7f" "c"), QStringLiteral("a-b-c")},
                    SanitizeCase{"nul", QString(QChar(0)) + QStringLiteral("x"), QStringLiteral("-x")},
                    SanitizeCase{"long", QString(300, QLatin1Char('a')), QString(200, QLatin1Char('a'))},
                    SanitizeCase{"long_wide", QString(150, QChar(0x00E9)), QString(100, QChar(0x00E9))},
                    SanitizeCase{"case_kept", QStringLiteral("Ember FIRE"), QStringLiteral("Ember FIRE")},
                    SanitizeCase{"direction_override", QStringLiteral("\u202Egpj.exe"), QStringLiteral("gpj.exe")},
                    SanitizeCase{"zero_width_only", QStringLiteral("\u200B\uFEFF"), QStringLiteral("Untitled")},
                    SanitizeCase{"separators_inside", QStringLiteral("Dusk\u2028Dawn\u2029"), QStringLiteral("DuskDawn")}),
    [](const testing::TestParamInfo<SanitizeCase>& row) { return std::string(row.param.name); });

// The five names lead to five different files: "..", "../x" and "." keep their dots but gain an
// extension or lose the slash, the line break becomes a dash, and the lone NUL becomes "-".
TEST_F(PaletteStore, UnsafeNamesStayInsideTheFolder) {
    for (const QString& name : {QStringLiteral(".."), QStringLiteral("../x"), QStringLiteral("."),
                                QStringLiteral("a\nb"), QString(QChar(0))}) {
        const std::optional<SavedPalette> saved = library_.save(name, rampColors());
        ASSERT_TRUE(saved.has_value()) << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(userFile(saved->fileName))) << name.toStdString();
    }
    // A name that escaped would leave a file here, beside the palettes folder.
    EXPECT_EQ(QDir(root_.filePath(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_EQ(userFiles().size(), 5);
}

TEST_F(PaletteStore, UniqueNameCountsUserFilesOnly) {
    // The name is cleaned before it is checked, so the answer is one that can be used for a file
    // as it stands.
    EXPECT_EQ(library_.uniqueName(QStringLiteral("x/y")), QStringLiteral("x-y"));
    QDir().mkpath(builtInDir());
    ASSERT_TRUE(writeBytes(builtInDir() + QStringLiteral("/Sunset.map"), PaletteLibrary::mapText(rampColors())));
    putUserFile(QStringLiteral("Sunset (1).map"), PaletteLibrary::mapText(rampColors()));
    // The built-in "Sunset" doesn't count, and the user's "Sunset (1)" is a different name, so
    // plain "Sunset" is free.
    EXPECT_EQ(library_.uniqueName(QStringLiteral("Sunset")), QStringLiteral("Sunset"));
    putUserFile(QStringLiteral("Sunset.map"), PaletteLibrary::mapText(rampColors()));
    // Now "Sunset" and "Sunset (1)" are both held, so the search goes on to 2.
    EXPECT_EQ(library_.uniqueName(QStringLiteral("Sunset")), QStringLiteral("Sunset (2)"));
    // A number already in the name is treated as part of it: the suffix is added, not counted up.
    EXPECT_EQ(library_.uniqueName(QStringLiteral("Sunset (1)")), QStringLiteral("Sunset (1) (1)"));
    // Another case of the extension, a broken file and a dangling link all hold their name.
    putUserFile(QStringLiteral("Fire.MAP"), "broken");
    EXPECT_EQ(library_.uniqueName(QStringLiteral("Fire")), QStringLiteral("Fire (1)"));
    // The link's target doesn't exist. A check that follows links would call the name free, so the
    // link itself has to be noticed.
    ASSERT_TRUE(QFile::link(root_.filePath(QStringLiteral("nowhere")), userFile(QStringLiteral("Ghost.map"))));
    EXPECT_TRUE(library_.isNameTaken(QStringLiteral("Ghost")));
    EXPECT_FALSE(library_.save(QStringLiteral("Ghost"), rampColors()));
    // Had save written through the link, this file would have appeared.
    EXPECT_FALSE(QFileInfo::exists(root_.filePath(QStringLiteral("nowhere"))));
}

// The index spares a large import from listing the folder for every name. It has to give the same
// answers as the folder does, and it is kept up to date by the saves made through it.
TEST_F(PaletteStore, ANameIndexAnswersAsTheFolderDoesFromOneListing) {
    putUserFile(QStringLiteral("Sunset.map"), PaletteLibrary::mapText(rampColors()));
    putUserFile(QStringLiteral("Fire.MAP"), "broken");
    ASSERT_TRUE(QFile::link(root_.filePath(QStringLiteral("nowhere")), userFile(QStringLiteral("Ghost.map"))));
    // Taken after the three files are planted and before "Late.map", so the later checks can tell
    // listed names from newer ones.
    PaletteLibrary::NameIndex index = library_.nameIndex();
    for (const char* name : {"Sunset", "Fire", "Ghost", "Nova", "x/y"}) {
        // The call without an index consults the folder and serves as the reference. The five
        // names cover a map, a broken file, a dangling link, a free name and one that needs
        // cleaning.
        EXPECT_EQ(library_.uniqueName(QString::fromUtf8(name), index), library_.uniqueName(QString::fromUtf8(name)))
            << name;
    }
    // The exact file is still looked for: one written since the listing holds its name.
    putUserFile(QStringLiteral("Late.map"), PaletteLibrary::mapText(rampColors()));
    EXPECT_EQ(library_.uniqueName(QStringLiteral("Late"), index), QStringLiteral("Late (1)"));
    EXPECT_FALSE(library_.saveIfNameFree(rampColors(2), QStringLiteral("Ghost"), index));
    EXPECT_FALSE(QFileInfo::exists(root_.filePath(QStringLiteral("nowhere"))));

    // The first save takes the name and the second, with the same index, must see it as taken.
    ASSERT_TRUE(library_.saveIfNameFree(rampColors(1), QStringLiteral("Nova"), index));
    EXPECT_FALSE(library_.saveIfNameFree(rampColors(2), QStringLiteral("Nova"), index));
    // "Fire.MAP" and the dangling "Ghost.map" hold their names but can't be read as maps, so they
    // aren't listed.
    EXPECT_EQ(namesOf(library_.loadUserPalettes()),
              (QStringList{QStringLiteral("Late"), QStringLiteral("Nova"), QStringLiteral("Sunset")}));
    EXPECT_EQ(library_.loadUserPalettes().at(1).colors, rampColors(1));
    // Saved names join the index: the folder is not listed again for them.
    ASSERT_TRUE(QFile::remove(userFile(QStringLiteral("Nova.map"))));
    // The file is gone but the index still counts the name as held. An outdated entry costs a
    // suffix and never an overwritten file.
    EXPECT_EQ(library_.uniqueName(QStringLiteral("Nova"), index), QStringLiteral("Nova (1)"));
}

TEST_F(PaletteStore, SaveIfNameFreeRefusesATakenName) {
    ASSERT_TRUE(library_.saveIfNameFree(rampColors(1), QStringLiteral("Fire copy")));
    // The leading space is trimmed before the check, so this is the same name as the one above.
    EXPECT_FALSE(library_.saveIfNameFree(rampColors(2), QStringLiteral(" Fire copy")));
    EXPECT_EQ(library_.loadUserPalettes().at(0).colors, rampColors(1));
}

// Of seven entries three are listed. The text file, the map with a single colour, the file with
// nothing before its extension and the folder are left out.
TEST_F(PaletteStore, ListingSkipsOtherFilesAndSortsLikeAFileBrowser) {
    putUserFile(QStringLiteral("Fire.MAP"), PaletteLibrary::mapText(rampColors()));
    putUserFile(QStringLiteral("notes.txt"), "hello");
    putUserFile(QStringLiteral("Bad.map"), "1 2 3\n");
    putUserFile(QStringLiteral(".map"), PaletteLibrary::mapText(rampColors()));
    putUserFile(QStringLiteral("Palette 10.map"), PaletteLibrary::mapText(rampColors()));
    putUserFile(QStringLiteral("palette 2.map"), PaletteLibrary::mapText(rampColors()));
    QDir(userDir()).mkpath(QStringLiteral("Folder.map"));
    const auto listed = library_.loadUserPalettes();
    // Letter case is ignored and digits compare as numbers, so "palette 2" comes before "Palette
    // 10".
    EXPECT_EQ(namesOf(listed), (QStringList{QStringLiteral("Fire"), QStringLiteral("palette 2"),
                                            QStringLiteral("Palette 10")}));
    // The file name keeps the extension as it is on disk, which later calls need to find the file
    // again.
    EXPECT_EQ(listed[0].fileName, QStringLiteral("Fire.MAP"));
    // Not being listed doesn't free the name, or a save could wipe out the broken file.
    EXPECT_TRUE(library_.isNameTaken(QStringLiteral("Bad")));
}

// Built-ins are ordered by plain code points of the whole file name, unlike user palettes. A space
// sorts before a dot, so "Fire 2.map" precedes "Fire.map"; "10" precedes "2", and capitals precede
// small letters.
TEST_F(PaletteStore, BuiltInsSortByCodePointAndCannotChange) {
    for (const char* name : {"apple.map", "Zebra.map", "Palette 2.map", "Palette 10.map", "Fire.map", "Fire 2.map"}) {
        ASSERT_TRUE(writeBytes(builtInDir() + QLatin1Char('/') + QString::fromUtf8(name),
                               PaletteLibrary::mapText(rampColors())));
    }
    const auto builtIns = library_.loadBuiltInPalettes();
    EXPECT_EQ(namesOf(builtIns),
              (QStringList{QStringLiteral("Fire 2"), QStringLiteral("Fire"), QStringLiteral("Palette 10"),
                           QStringLiteral("Palette 2"), QStringLiteral("Zebra"), QStringLiteral("apple")}));
    const SavedPalette fire = builtIns[1];
    EXPECT_TRUE(fire.isBuiltIn);
    EXPECT_FALSE(library_.rename(fire, QStringLiteral("Other")));
    // Remove returns nothing to check, so the next line looks for the file itself.
    library_.remove(fire);
    EXPECT_TRUE(QFileInfo::exists(builtInDir() + QStringLiteral("/Fire.map")));
    EXPECT_EQ(library_.filePath(fire), builtInDir() + QStringLiteral("/Fire.map"));
    // A path is given only for a file that exists, even when the palette claims to be built in.
    EXPECT_FALSE(library_.filePath(SavedPalette{QStringLiteral("Gone"), {}, true, QStringLiteral("Gone.map")}));
}

TEST_F(PaletteStore, RenameMovesTheFileAndKeepsItsBytes) {
    // Tabs instead of the writer's spaces mark these bytes: a rename that parsed and rewrote the
    // map would lose them.
    putUserFile(QStringLiteral("fire.map"), PaletteLibrary::mapText(rampColors()).replace(' ', '\t'));
    putUserFile(QStringLiteral("Taken.map"), PaletteLibrary::mapText(rampColors(5)));
    const SavedPalette fire = library_.loadUserPalettes().at(0);

    // Once trimmed, the new name equals the old one. That counts as success and not as a clash
    // with the palette's own file.
    EXPECT_EQ(library_.rename(fire, QStringLiteral(" fire "))->fileName, QStringLiteral("fire.map"));
    // A plain move would replace the target on POSIX, so a taken name must be refused before
    // anything is moved.
    EXPECT_FALSE(library_.rename(fire, QStringLiteral("Taken")));
    EXPECT_EQ(readBytes(userFile(QStringLiteral("Taken.map"))), PaletteLibrary::mapText(rampColors(5)));

    // ext4 tells letter case apart, so a case-only rename is a real move.
    const std::optional<SavedPalette> renamed = library_.rename(fire, QStringLiteral("a:b"));
    ASSERT_TRUE(renamed.has_value());
    EXPECT_EQ(renamed->name, QStringLiteral("a-b"));
    EXPECT_TRUE(readBytes(userFile(QStringLiteral("a-b.map"))).contains('\t'));
    EXPECT_FALSE(QFileInfo::exists(userFile(QStringLiteral("fire.map"))));
    // The palette still carries its old file name, which no longer exists, so a stale copy from an
    // earlier listing is turned down.
    EXPECT_FALSE(library_.rename(fire, QStringLiteral("again")));  // its file has gone
}

TEST_F(PaletteStore, UpperCaseExtensionCanBeRenamedRemovedAndShared) {
    putUserFile(QStringLiteral("Fire.MAP"), PaletteLibrary::mapText(rampColors()));
    const SavedPalette fire = library_.loadUserPalettes().at(0);
    EXPECT_EQ(library_.filePath(fire), userFile(QStringLiteral("Fire.MAP")));
    // The palette is found through its stored file name, while the new file gets the usual
    // lower-case extension.
    const std::optional<SavedPalette> ember = library_.rename(fire, QStringLiteral("Ember"));
    ASSERT_TRUE(ember.has_value());
    EXPECT_EQ(userFiles(), QStringList{QStringLiteral("Ember.map")});
    library_.remove(*ember);
    EXPECT_TRUE(userFiles().isEmpty());
    // Saving "Fire" next to "Fire.MAP" replaces it instead of making a twin.
    putUserFile(QStringLiteral("Fire.MAP"), PaletteLibrary::mapText(rampColors()));
    // Linux tells the two extensions apart, so writing "Fire.map" would leave two palettes with
    // one name. The save has to reuse the existing file.
    ASSERT_TRUE(library_.save(QStringLiteral("Fire"), rampColors(9)));
    EXPECT_EQ(userFiles(), QStringList{QStringLiteral("Fire.MAP")});
}

// The disk fills up while a palette is saved over: its old colours stay.
TEST_F(PaletteStore, AFullDiskKeepsTheOldFile) {
    ASSERT_TRUE(library_.save(QStringLiteral("Fire"), rampColors(1)));
    const QByteArray before = readBytes(userFile(QStringLiteral("Fire.map")));
    {
        // A map has 256 lines of at least six bytes, so 1536 or more, and a limit of 1024 stops
        // the write partway. The block ends the guard's life before the files are checked.
        const FileSizeLimit full(1024);
        EXPECT_FALSE(library_.save(QStringLiteral("Fire"), rampColors(2)));
    }
    EXPECT_EQ(readBytes(userFile(QStringLiteral("Fire.map"))), before);
    // The failed save must not leave a partial file behind either; hidden files are part of this
    // list.
    EXPECT_EQ(userFiles(), QStringList{QStringLiteral("Fire.map")});
}

// A palette whose name or file name reaches out of the folder (a damaged list, a hostile
// caller): remove, rename and path never touch the file it points at.
struct HostilePaletteCase {
    const char* name;
    const char* paletteName;
    // Empty in one row, where the palette's name alone points at the file.
    const char* fileName;
    const char* victim;  // below the folder of the palettes folder
};

void PrintTo(const HostilePaletteCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter through WithParamInterface because PaletteStore already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class HostilePaletteNames : public PaletteStore, public testing::WithParamInterface<HostilePaletteCase> {};

TEST_P(HostilePaletteNames, LeaveTheFileTheyPointAtAlone) {
    const HostilePaletteCase& c = GetParam();
    const QString victim = QDir(root_.filePath(QStringLiteral("data"))).filePath(QString::fromUtf8(c.victim));
    // The sub-folder row needs "Palettes/a" to exist, so the parent is made for whichever path the
    // row gives.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(victim).absolutePath()));
    const QByteArray bytes = PaletteLibrary::mapText(rampColors(3));
    ASSERT_TRUE(writeBytes(victim, bytes));
    // Marked as a user palette, so the refusals below can't come from the rule that protects
    // built-ins.
    const SavedPalette hostile{QString::fromUtf8(c.paletteName), rampColors(), false, QString::fromUtf8(c.fileName)};

    EXPECT_FALSE(library_.filePath(hostile).has_value());
    EXPECT_FALSE(library_.rename(hostile, QStringLiteral("Moved")).has_value());
    library_.remove(hostile);

    EXPECT_EQ(readBytes(victim), bytes);
    EXPECT_FALSE(QFileInfo::exists(userFile(QStringLiteral("Moved.map"))));
    // Lists the folder's direct files, so a victim in a sub-folder doesn't count here; its bytes
    // are checked above.
    EXPECT_TRUE(userFiles().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostilePaletteNames,
    testing::Values(HostilePaletteCase{"parent_file_name", "victim", "../victim.map", "victim.map"},
                    HostilePaletteCase{"sub_folder_file_name", "b", "a/b.map", "Palettes/a/b.map"},
                    HostilePaletteCase{"parent_name_without_file_name", "../victim", "", "victim.map"},
                    HostilePaletteCase{"absolute_file_name", "victim", "/victim.map", "victim.map"}),
    [](const testing::TestParamInfo<HostilePaletteCase>& row) { return std::string(row.param.name); });

// A link in the folder to a real map elsewhere holds its name; saving over it, or
// renaming onto it, never writes through it.
TEST_F(PaletteStore, ALinkToAMapOutsideIsNeverWrittenThrough) {
    const QString outside = root_.filePath(QStringLiteral("outside.map"));
    const QByteArray bytes = PaletteLibrary::mapText(rampColors(4));
    ASSERT_TRUE(writeBytes(outside, bytes));
    // Called for its side effect: the folder has to exist before a link can be placed in it.
    library_.userPalettesDirectory();
    ASSERT_TRUE(QFile::link(outside, userFile(QStringLiteral("Fire.map"))));
    const std::optional<SavedPalette> ember = library_.save(QStringLiteral("Ember"), rampColors(5));
    ASSERT_TRUE(ember.has_value());

    // The link leads to a perfectly readable map, yet it is refused in the same way as a broken
    // file, since the colours behind it belong to another place.
    EXPECT_FALSE(library_.save(QStringLiteral("Fire"), rampColors(6)));
    EXPECT_EQ(library_.lastFailure(), PaletteLibrary::Failure::unreadableFileInTheWay);
    EXPECT_FALSE(library_.saveIfNameFree(rampColors(6), QStringLiteral("Fire")));
    EXPECT_FALSE(library_.rename(*ember, QStringLiteral("Fire")));

    EXPECT_EQ(readBytes(outside), bytes);
    // The link must not be swapped for a regular file either, which would spare the outside map
    // but lose the link.
    EXPECT_TRUE(QFileInfo(userFile(QStringLiteral("Fire.map"))).isSymLink());
    // A refused rename leaves the source where it was, with its colours intact.
    EXPECT_EQ(readBytes(userFile(QStringLiteral("Ember.map"))), PaletteLibrary::mapText(rampColors(5)));
}

// Remove reports nothing back, so these calls check that neither an empty nor an outward file name
// causes a crash or leaves files in the folder.
TEST_F(PaletteStore, RemoveOfAMissingNameDoesNothing) {
    library_.remove(SavedPalette{QStringLiteral("Nope"), {}, false, {}});
    library_.remove(SavedPalette{QStringLiteral("x"), {}, false, QStringLiteral("../escape.map")});
    EXPECT_TRUE(userFiles().isEmpty());
}

TEST_F(PaletteStore, ReadOnlyFolderIsReportedAsSuch) {
    // Root isn't bound by permission bits, so the save would succeed and the test would fail for
    // no good reason.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    library_.userPalettesDirectory();
    // The owner can still list and enter the folder but not create files in it, which separates
    // this failure from a missing folder.
    ASSERT_TRUE(QFile::setPermissions(userDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_FALSE(library_.save(QStringLiteral("Fire"), rampColors()));
    EXPECT_EQ(library_.lastFailure(), PaletteLibrary::Failure::folderReadOnly);
    // Write permission is given back so that the temporary root can be deleted with its contents.
    QFile::setPermissions(userDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(PaletteStore, MissingFolderIsReportedAsUnavailable) {
    // A file where the folder should be.
    ASSERT_TRUE(QDir().mkpath(root_.filePath(QStringLiteral("data"))));
    // With a plain file at that path the folder can't be created, and this holds for root as well.
    ASSERT_TRUE(writeBytes(userDir(), "x"));
    EXPECT_TRUE(library_.loadUserPalettes().empty());
    EXPECT_FALSE(library_.save(QStringLiteral("Fire"), rampColors()));
    EXPECT_EQ(library_.lastFailure(), PaletteLibrary::Failure::folderUnavailable);
    // With no folder to look in, no name is taken, so the name comes back without a suffix.
    EXPECT_EQ(library_.uniqueName(QStringLiteral("Fire")), QStringLiteral("Fire"));
}

// Given just a user folder, the library takes its built-ins from the application's resources. The
// user path doesn't exist and plays no part here.
TEST(BuiltInPalettes, ShipAsValidMapsInTheResources) {
    PaletteLibrary library(QStringLiteral("/nonexistent/for/this/test"));
    const auto builtIns = library.loadBuiltInPalettes();
    EXPECT_GE(builtIns.size(), 20u);
    EXPECT_LE(builtIns.size(), 40u);
    // Invalid maps are skipped when listing, so a broken resource would go unnoticed. Comparing
    // with the number of files brings it to light.
    EXPECT_EQ(QDir(QStringLiteral(":/BuiltInPalettes")).entryList(QDir::Files).size(),
              static_cast<qsizetype>(builtIns.size()));
    for (const SavedPalette& p : builtIns) {
        EXPECT_EQ(p.colors.size(), 256u);
        // Stops the test before the path is dereferenced below.
        ASSERT_TRUE(library.filePath(p).has_value());
        // Shipped in the writer's own layout.
        EXPECT_EQ(readBytes(*library.filePath(p)), PaletteLibrary::mapText(p.colors)) << p.name.toStdString();
    }
}

}  // namespace
}  // namespace spiral
