/*
 * Checks the bookmark store, a JSON file that the library reads and rewrites on each change. Tests
 * put a file in place, call one library method and compare both its result and what is then on
 * disk. The file keeps its own order while load() returns a sorted list, so the two are checked
 * separately. A file that can't be read or parsed blocks changes, and a failed write must leave
 * the old bytes as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "bookmarks/bookmark_json.hpp"
#include "bookmarks/bookmark_library.hpp"
#include "bookmarks/bookmark_names.hpp"
#include "tests/bookmarks/bookmark_test_support.hpp"
#include "tests/support/file_size_limit.hpp"

namespace spiral {
namespace {

using testing::readFileBytes;
using testing::sampleBookmark;
using testing::writeFileBytes;

// A fixed locale keeps the expected sort order the same on each machine, whatever its own settings
// are.
const QLocale kPinned(QLocale::English, QLocale::UnitedStates);

class BookmarkLibraryTest : public ::testing::Test {
protected:
    // Must stay declared before the library, whose path is built from it: members are initialised
    // in the order of their declaration. Each test gets a new fixture and so an empty folder of
    // its own.
    QTemporaryDir dir;
    // The subfolder doesn't exist yet. Tests that write the file directly have to create it first;
    // the library's own save must do so by itself.
    BookmarkLibrary library{dir.path() + QStringLiteral("/Spiralmonger"), kPinned};

    // Names in file order.
    std::vector<std::string> fileNames() {
        // Decodes the file directly and not through library.load(), which sorts and would hide the
        // order on disk. A list that doesn't decode gives no names.
        const std::optional<std::vector<Bookmark>> list = decodeBookmarkList(readFileBytes(library.filePath()).toStdString());
        std::vector<std::string> names;
        if (list) {
            for (const Bookmark& b : *list) names.push_back(b.name);
        }
        return names;
    }
    // Writes past the library, so a test can set up what save() wouldn't leave behind, such as the
    // same name twice. Replaces the whole file.
    void store(std::initializer_list<const char*> names) {
        std::vector<Bookmark> list;
        for (const char* n : names) list.push_back(sampleBookmark(n));
        QDir().mkpath(dir.path() + QStringLiteral("/Spiralmonger"));
        writeFileBytes(library.filePath(), QByteArray::fromStdString(*encodeBookmarkList(list)));
    }
    static std::vector<std::string> names(const std::vector<Bookmark>& list) {
        std::vector<std::string> out;
        for (const Bookmark& b : list) out.push_back(b.name);
        return out;
    }
};

TEST_F(BookmarkLibraryTest, FirstSaveCreatesTheFileAndResavingReplacesAndMovesLast) {
    EXPECT_TRUE(library.load().empty());
    EXPECT_EQ(library.fileState(), StoreFileState::missing);
    ASSERT_TRUE(library.save(sampleBookmark("B")));
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"B"}));
    // Both stored copies of B go and the new one is added at the end: B, A, B, C becomes A, C, B.
    store({"B", "A", "B", "C"});
    Bookmark changed = sampleBookmark("B");
    changed.xmin = -1.0;
    const StoreResult result = library.save(changed);
    ASSERT_TRUE(result);
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"A", "C", "B"}));
    // load() sorts to A, B, C, so the changed bookmark is at index 1 here though it is last in the
    // file.
    EXPECT_EQ(library.load()[1].xmin, -1.0);
}

TEST_F(BookmarkLibraryTest, UniqueNameCountsStoredNamesOnly) {
    struct Case {
        std::initializer_list<const char*> stored;
        const char* base;
        const char* expected;
    };
    // The base name is kept if it is free, else it gets the lowest free number: with B and B (1)
    // taken, the answer is B (2). A number already in the base isn't counted up, so B (1) becomes
    // B (1) (1). Names that differ in case are different, but the two ways of writing an accented
    // e count as one name.
    const Case cases[] = {
        {{"B", "B (1)"}, "B", "B (2)"},
        {{"B (1)"}, "B", "B"},
        {{"b"}, "B", "B"},
        {{"B (1)"}, "B (1)", "B (1) (1)"},
        {{"e\u0301"}, "\u00e9", "\u00e9 (1)"},  // canonically equal
    };
    for (const Case& c : cases) {
        store(c.stored);
        EXPECT_EQ(library.uniqueName(c.base), c.expected) << c.base;
    }
}

TEST_F(BookmarkLibraryTest, RenameAndDuplicateRespectTakenNames) {
    store({"A", "B"});
    const QByteArray before = readFileBytes(library.filePath());
    EXPECT_EQ(library.rename(sampleBookmark("A"), "B").failure, StoreFailure::nameTaken);
    EXPECT_EQ(library.duplicate(sampleBookmark("A"), "B").failure, StoreFailure::nameTaken);
    // A refused rename or duplicate leaves the file's bytes alone.
    EXPECT_EQ(readFileBytes(library.filePath()), before);

    // With the file gone, any write by the rename below would show up as a new file.
    QFile::remove(library.filePath());
    const StoreResult same = library.rename(sampleBookmark("A"), "A");  // no file access at all
    ASSERT_TRUE(same);
    EXPECT_FALSE(QFile::exists(library.filePath()));

    store({"A", "B"});
    ASSERT_TRUE(library.rename(sampleBookmark("A"), "Z"));
    // The renamed bookmark leaves its old place and goes to the end, so A, B becomes B, Z.
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"B", "Z"}));
    // Renaming a bookmark that isn't in the store is no error: it is added under the new name.
    ASSERT_TRUE(library.rename(sampleBookmark("Not Stored"), "N"));
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"B", "Z", "N"}));
    ASSERT_TRUE(library.duplicate(sampleBookmark("B"), "B copy"));
    EXPECT_EQ(names(library.load()), (std::vector<std::string>{"B", "B copy", "N", "Z"}));
}

TEST_F(BookmarkLibraryTest, DeleteAlwaysRewritesSorted) {
    EXPECT_EQ(library.remove("X"), StoreFailure::none);
    // Removing from a store that doesn't exist yet succeeds and writes an empty list.
    EXPECT_EQ(readFileBytes(library.filePath()), QByteArray("[]"));
    store({"C", "A", "B", "A"});
    // No bookmark has this name, yet the call succeeds and the file still comes out sorted. Both
    // copies of A stay.
    EXPECT_EQ(library.remove("None"), StoreFailure::none);
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"A", "A", "B", "C"}));
    // Removes each bookmark of that name, not just the first.
    EXPECT_EQ(library.remove("A"), StoreFailure::none);
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"B", "C"}));
}

TEST_F(BookmarkLibraryTest, SortsByACollationWithNumbersAndKeepsTiesInFileOrder) {
    // Digits compare as numbers, so 9 comes before 10, and case doesn't separate "B 9" from "b
    // 10". The accented E sorts with plain E; by code point it would come after Zed.
    store({"b 10", "B 9", "a", "Zed", "\u00c9clair", "b 10"});
    std::vector<Bookmark> list = library.load();
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "B 9", "b 10", "b 10", "\u00c9clair", "Zed"}));
    // Case-only differences stay two bookmarks, next to each other, in file order.
    store({"x", "Mid", "X"});
    EXPECT_EQ(names(library.load()), (std::vector<std::string>{"Mid", "x", "X"}));
    store({"X", "Mid", "x"});
    EXPECT_EQ(names(library.load()), (std::vector<std::string>{"Mid", "X", "x"}));
}

TEST(BookmarkNames, SortWithNumbersAndWithoutCaseAlsoInTheCLocale) {
    // Plain code order would put the names with a capital S before "apex" and "Spot 100" before
    // "spot 9". The C locale must not fall back to that.
    for (const QLocale& locale : {kPinned, QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        std::vector<Bookmark> list;
        for (const char* n : {"Spot 10", "spot 9", "Spot 100", "apex"}) list.push_back(sampleBookmark(n));
        sortBookmarksByName(list, locale);
        std::vector<std::string> sorted;
        for (const Bookmark& b : list) sorted.push_back(b.name);
        EXPECT_EQ(sorted, (std::vector<std::string>{"apex", "spot 9", "Spot 10", "Spot 100"}));
    }
}

// A damaged file must survive every change byte for byte.
TEST_F(BookmarkLibraryTest, CorruptOrUnreadableFileIsNeverOverwritten) {
    QDir().mkpath(dir.path() + QStringLiteral("/Spiralmonger"));
    // One complete list with a bad record in it, one text that breaks off, and a byte order mark
    // followed by an object where an array belongs.
    const QByteArray damaged[] = {
        readFileBytes(testing::dataPath("store_bad_second.json")),
        QByteArray("[{\"name\":\"cut"),
        QByteArray("\xEF\xBB\xBF{}"),
    };
    for (const QByteArray& bytes : damaged) {
        writeFileBytes(library.filePath(), bytes);
        EXPECT_TRUE(library.load().empty());
        EXPECT_EQ(library.fileState(), StoreFileState::corrupt);
        // Saving would replace the file with what could be read from it, here nothing, so each
        // change is refused while the file is damaged.
        EXPECT_EQ(library.save(sampleBookmark("New")).failure, StoreFailure::storeUnreadable);
        EXPECT_EQ(library.rename(sampleBookmark("Good"), "Other").failure, StoreFailure::storeUnreadable);
        EXPECT_EQ(library.duplicate(sampleBookmark("Good"), "Other").failure, StoreFailure::storeUnreadable);
        EXPECT_EQ(library.remove("Good"), StoreFailure::storeUnreadable);
        EXPECT_EQ(readFileBytes(library.filePath()), bytes);
    }
    // A directory where the file belongs cannot be read either.
    QFile::remove(library.filePath());
    // Makes a directory with the file's own name. Its content can't be read at all, which is
    // reported as unreadable and not as corrupt.
    QDir().mkpath(library.filePath());
    EXPECT_EQ(library.fileState(), StoreFileState::unreadable);
    EXPECT_EQ(library.save(sampleBookmark("New")).failure, StoreFailure::storeUnreadable);
    EXPECT_TRUE(QFileInfo(library.filePath()).isDir());
}

TEST_F(BookmarkLibraryTest, AFileOfTheSizeCapIsReadOneBytePastItIsNot) {
    QDir().mkpath(dir.path() + QStringLiteral("/Spiralmonger"));
    struct Case {
        qint64 size;
        StoreFileState state;
    };
    // Zero bytes all through (a sparse file): read, they are no JSON.
    const Case cases[] = {{BookmarkLibrary::kMaxFileBytes, StoreFileState::corrupt},
                          {BookmarkLibrary::kMaxFileBytes + 1, StoreFileState::unreadable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        {
            // The inner block closes the file before the library opens it.
            QFile file(library.filePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_TRUE(file.resize(c.size));
        }
        const BookmarkLibrary::Contents contents = library.loadWithState();
        EXPECT_EQ(contents.state, c.state);
        EXPECT_TRUE(contents.bookmarks.empty());
        // Both states refuse the save. The size stands in for the content here, as a rewritten
        // store would be far smaller than the cap.
        EXPECT_EQ(library.save(sampleBookmark("New")).failure, StoreFailure::storeUnreadable);
        EXPECT_EQ(QFileInfo(library.filePath()).size(), c.size);
    }
    QFile::remove(library.filePath());
}

TEST_F(BookmarkLibraryTest, AnEmptyFileIsAnEmptyStoreThatTakesSavesAgain) {
    QDir().mkpath(dir.path() + QStringLiteral("/Spiralmonger"));
    writeFileBytes(library.filePath(), QByteArray());
    // A length of zero counts as a valid store without bookmarks, not as damaged JSON; otherwise
    // no save could ever succeed on it.
    EXPECT_EQ(library.fileState(), StoreFileState::ok);
    EXPECT_TRUE(library.load().empty());
    ASSERT_TRUE(library.save(sampleBookmark("First")));
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"First"}));
    // A file of white space holds no bookmark either, but is not empty: it is kept.
    writeFileBytes(library.filePath(), QByteArray(" \n"));
    EXPECT_EQ(library.fileState(), StoreFileState::corrupt);
}

TEST_F(BookmarkLibraryTest, WriteFailuresAreReportedAndKeepTheOldFile) {
    store({"A"});
    const QByteArray before = readFileBytes(library.filePath());
    Bookmark bad = sampleBookmark("Bad");
    bad.reliefLightRawX = std::numeric_limits<double>::quiet_NaN();
    // The encoder refuses NaN, and the library reports that as a failed write.
    EXPECT_EQ(library.save(bad).failure, StoreFailure::writeFailed);
    EXPECT_EQ(readFileBytes(library.filePath()), before);
    // Hidden files are counted too, since a temporary file may have a name that starts with a dot.
    // The one entry is the store itself.
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/Spiralmonger")).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left behind";

    // A folder that cannot be created: a regular file stands in its way.
    writeFileBytes(dir.path() + QStringLiteral("/blocker"), "x");
    // Loading from here gives an empty list, but each change has to create the folder and fails.
    BookmarkLibrary blocked(dir.path() + QStringLiteral("/blocker/Spiralmonger"), kPinned);
    EXPECT_TRUE(blocked.load().empty());
    EXPECT_EQ(blocked.save(sampleBookmark("A")).failure, StoreFailure::writeFailed);
    EXPECT_EQ(blocked.duplicate(sampleBookmark("A"), "B").failure, StoreFailure::writeFailed);
    EXPECT_EQ(blocked.remove("A"), StoreFailure::writeFailed);

    BookmarkLibrary nowhere{QString(), kPinned};
    EXPECT_TRUE(nowhere.load().empty());
    EXPECT_EQ(nowhere.save(sampleBookmark("A")).failure, StoreFailure::writeFailed);
    // A relative name would land in the working directory, so this checks that the library without
    // a folder wrote nothing there.
    EXPECT_FALSE(QFile::exists(QStringLiteral("Bookmarks.json")));
}

// The disk fills up while the store is rewritten: the saved bookmarks stay as they were.
TEST_F(BookmarkLibraryTest, AFullDiskKeepsTheSavedBookmarks) {
    store({"A", "B"});
    const QByteArray before = readFileBytes(library.filePath());
    {
        // The limit equals the present file's size, so a list of two fits and one of three
        // doesn't. It holds until the end of this block; the checks below run without it.
        const FileSizeLimit full(static_cast<rlim_t>(before.size()));
        EXPECT_EQ(library.save(sampleBookmark("C")).failure, StoreFailure::writeFailed);
    }
    EXPECT_EQ(readFileBytes(library.filePath()), before);
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace spiral
