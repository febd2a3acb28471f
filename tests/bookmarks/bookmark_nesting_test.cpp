// The bookmark files read from outside (the store, built-in and other record files) refuse
// nesting past the shared limit before anything is built, and a store refused so is kept.
#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QTemporaryDir>

#include "bookmarks/bookmark_json.hpp"
#include "bookmarks/bookmark_library.hpp"
#include "bookmarks/bookmark_lists.hpp"
#include "engine/outside_json.hpp"
#include "tests/bookmarks/bookmark_test_support.hpp"

namespace spiral {
namespace {

using testing::readFileBytes;
using testing::sampleBookmark;
using testing::writeFileBytes;

const QLocale kPinned(QLocale::English, QLocale::UnitedStates);

// A record with a member a later version might add (and this one ignores), whose value nests
// `levels` arrays deep.
std::string recordNesting(int levels) {
    const std::string record = *encodeBookmark(sampleBookmark("Deep"));
    const std::size_t n = std::size_t(levels);
    return record.substr(0, record.size() - 1) + ",\"later\":" + std::string(n, '[') + std::string(n, ']') + "}";
}

enum class Reader { store, builtIn };

struct NestingCase {
    const char* name;
    Reader reader;
    int depth;  // of the whole file
    bool loads;
};

void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.name; }

const NestingCase nestingCases[] = {
    {"StoreAtTheLimit", Reader::store, kMaxOutsideJsonNesting, true},
    {"StoreOneDeeper", Reader::store, kMaxOutsideJsonNesting + 1, false},
    {"BuiltInAtTheLimit", Reader::builtIn, kMaxOutsideJsonNesting, true},
    {"BuiltInOneDeeper", Reader::builtIn, kMaxOutsideJsonNesting + 1, false},
};

class BookmarkFileNesting : public ::testing::TestWithParam<NestingCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(BookmarkFileNesting, LoadsUpToTheLimitAndIsRefusedPastIt) {
    const NestingCase& c = GetParam();
    if (c.reader == Reader::store) {
        // The array is one level, the record a second.
        const QByteArray bytes = "[" + QByteArray::fromStdString(recordNesting(c.depth - 2)) + "]";
        BookmarkLibrary library(dir.path(), kPinned);
        writeFileBytes(library.filePath(), bytes);
        EXPECT_EQ(library.fileState(), c.loads ? StoreFileState::ok : StoreFileState::corrupt);
        EXPECT_EQ(library.load().size(), c.loads ? 1u : 0u);
        if (!c.loads) {
            EXPECT_EQ(library.save(sampleBookmark("New")).failure, StoreFailure::storeUnreadable);
            EXPECT_EQ(readFileBytes(library.filePath()), bytes);
        }
    } else {
        const QByteArray bytes = QByteArray::fromStdString(recordNesting(c.depth - 1));
        writeFileBytes(dir.filePath(QStringLiteral("deep.json")), bytes);
        EXPECT_EQ(loadBuiltInBookmarks(dir.path(), kPinned).size(), c.loads ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BookmarkFileNesting, ::testing::ValuesIn(nestingCases),
                         [](const ::testing::TestParamInfo<NestingCase>& i) { return std::string(i.param.name); });

TEST(BookmarkStoreNesting, AStoreFileOfNestedArraysAtTheSizeCapIsCorruptAndKept) {
    QTemporaryDir dir;
    BookmarkLibrary library(dir.path(), kPinned);
    const qint64 half = BookmarkLibrary::kMaxFileBytes / 2;
    const QByteArray bytes = QByteArray(half, '[') + QByteArray(half, ']');
    writeFileBytes(library.filePath(), bytes);
    EXPECT_EQ(library.fileState(), StoreFileState::corrupt);
    EXPECT_EQ(library.save(sampleBookmark("New")).failure, StoreFailure::storeUnreadable);
    EXPECT_EQ(readFileBytes(library.filePath()), bytes);
}

}  // namespace
}  // namespace spiral
