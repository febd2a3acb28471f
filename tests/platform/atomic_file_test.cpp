// Atomic writes on a disk that fills up: the destination keeps its old bytes, nothing is
// left beside it, and the message gives the real cause.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/atomic_file.hpp"
#include "tests/support/file_size_limit.hpp"

namespace spiral {
namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct WriteCase {
    const char* name;
    int bytes;                    // written in total
    int slices;                   // in this many write() calls
    std::optional<rlim_t> limit;  // the "disk" fills up past this size
    bool fits;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class AtomicFileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(AtomicFileWrite, ReplacesTheFileWholeOrKeepsTheOldOne) {
    const WriteCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.json"));
    const QByteArray old("[\"the bookmarks the user had\"]");
    ASSERT_TRUE(writeFileAtomically(path, old));

    QByteArray bytes(c.bytes, 'x');
    bool written = false;
    QString error;
    {
        std::optional<FileSizeLimit> full;
        if (c.limit) full.emplace(*c.limit);
        AtomicFile file(path);
        written = file.open();
        const int slice = c.bytes / c.slices;
        for (int i = 0; written && i < c.slices; ++i) {
            written = file.write(bytes.constData() + i * slice, i + 1 == c.slices ? c.bytes - i * slice : slice);
        }
        written = written && file.commit();
        error = file.error();
    }
    EXPECT_EQ(written, c.fits) << error.toStdString();
    EXPECT_EQ(readAll(path), c.fits ? bytes : old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("store.json")})
        << "nothing is left beside the file";
    if (!c.fits) {
        EXPECT_EQ(error.toStdString(), FileSizeLimit::cause());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileWrite,
    ::testing::Values(WriteCase{"fits", 6000, 1, std::nullopt, true},
                      // Smaller than Qt's write buffer: QSaveFile alone commits an empty file.
                      WriteCase{"small_file_on_a_full_disk", 6000, 1, 4096, false},
                      // One write cut short: QSaveFile alone commits the first 4096 bytes.
                      WriteCase{"large_file_on_a_full_disk", 100000, 1, 4096, false},
                      WriteCase{"disk_fills_during_a_copy", 100000, 25, 50000, false},
                      WriteCase{"nothing_fits", 10, 1, 0, false}),
    [](const ::testing::TestParamInfo<WriteCase>& p) { return std::string(p.param.name); });

TEST(AtomicFile, AFolderThatIsNotThereIsNamedAsTheCause) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(writeFileAtomically(dir.filePath(QStringLiteral("missing/store.json")), "{}", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, QStringLiteral("Unknown error"));
}

}  // namespace
}  // namespace spiral
