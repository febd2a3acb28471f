/*
 * Checks the text shown after an import and the batch that brings picked files into the user's
 * palette folder. The table tests feed fixed outcomes to a pure function and compare title and
 * message. The batch tests write source files into a temporary folder, start a batch on them and
 * compare its outcome with what the library lists or the folder holds. File work goes on off the
 * calling thread while results come back through the event loop, so a test decides what it sees by
 * turning that loop or leaving it still. A signal spy is attached before each start and shows that
 * the batch finishes exactly once.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "palette_test_support.hpp"
#include "palettes/palette_import.hpp"
#include "palettes/palette_library.hpp"
#include "platform/alert_presenter.hpp"

namespace spiral {
namespace {

using testing_support::fixturePath;
using testing_support::rampColors;
using testing_support::readBytes;
using testing_support::writeBytes;

// One row: the first three values after the name go into an ImportOutcome, the last two are the
// text expected back. The total in a title is the sum of all three inputs, so 3 imported and 1
// invalid read "Imported 3 of 4".
struct SummaryCase {
    const char* name;
    int imported;
    QStringList invalid;
    QStringList unwritable;
    QString title;
    QString message;
};

// Found by googletest through argument-dependent lookup; without it a failing row would be printed
// as raw bytes.
void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class ImportSummaryTable : public testing::TestWithParam<SummaryCase> {};

TEST_P(ImportSummaryTable, CountsAndNamesTheRefusedFiles) {
    const SummaryCase& c = GetParam();
    // The last field, cancelled, stays false, so the table covers batches that ran to their end.
    const ImportSummary summary = importResultText(ImportOutcome{c.imported, c.invalid, c.unwritable, false});
    EXPECT_EQ(summary.title, c.title);
    EXPECT_EQ(summary.message, c.message);
}

const QStringList kNone;
const QStringList kOneBad{QStringLiteral("bad.map")};
const QStringList kTwoBad{QStringLiteral("a.map"), QStringLiteral("b.txt")};

// Twelve names, f0.map to f11.map: two more than the message spells out, which gives the "and 2
// more" ending.
QStringList manyBad() {
    QStringList names;
    for (int i = 0; i < 12; ++i) names << QStringLiteral("f%1.map").arg(i);
    return names;
}

// The rows cover singular and plural wording, the separate sentence for files that were valid but
// couldn't be saved, and the cut-off in the list of names.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportSummaryTable,
    testing::Values(
        SummaryCase{"one_good", 1, kNone, kNone, QStringLiteral("Imported"),
                    QStringLiteral("1 palette added to My Palettes.")},
        SummaryCase{"three_good", 3, kNone, kNone, QStringLiteral("Imported"),
                    QStringLiteral("3 palettes added to My Palettes.")},
        SummaryCase{"one_bad", 0, kOneBad, kNone, QStringLiteral("Imported 0 of 1"),
                    QStringLiteral("That file isn't a valid 256-color .map palette.\n\nNot imported: bad.map")},
        SummaryCase{"two_bad", 0, kTwoBad, kNone, QStringLiteral("Imported 0 of 2"),
                    QStringLiteral("None of those files are valid 256-color .map palettes.\n\n"
                                   "Not imported: a.map, b.txt")},
        SummaryCase{"three_and_one", 3, kOneBad, kNone, QStringLiteral("Imported 3 of 4"),
                    QStringLiteral("3 palettes added to My Palettes. 1 wasn't a valid 256-color .map file.\n\n"
                                   "Not imported: bad.map")},
        SummaryCase{"one_and_two", 1, kTwoBad, kNone, QStringLiteral("Imported 1 of 3"),
                    QStringLiteral("1 palette added to My Palettes. 2 weren't a valid 256-color .map file.\n\n"
                                   "Not imported: a.map, b.txt")},
        SummaryCase{"folder_refused", 0, kNone, kOneBad, QStringLiteral("Imported 0 of 1"),
                    QStringLiteral("1 couldn't be saved in the palettes folder.\n\nNot imported: bad.map")},
        SummaryCase{"twelve_named_ten", 0, manyBad(), kNone, QStringLiteral("Imported 0 of 12"),
                    QStringLiteral("None of those files are valid 256-color .map palettes.\n\nNot imported: f0.map, "
                                   "f1.map, f2.map, f3.map, f4.map, f5.map, f6.map, f7.map, f8.map, f9.map, "
                                   "and 2 more")}),
    [](const testing::TestParamInfo<SummaryCase>& row) { return std::string(row.param.name); });

// Keeps the picked files and the library's folder apart under one temporary root, so an import
// can't meet its own output as input.
class PaletteImport : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root_.isValid()); }
    // Creates the folder on demand, so calling it is enough to make a directory. With no argument
    // the path ends in a slash; the second slash added by callers is harmless on POSIX.
    QString sourceDir(const QString& sub = {}) const {
        const QString path = root_.filePath(QStringLiteral("picked/") + sub);
        QDir().mkpath(path);
        return path;
    }
    // Runs a whole batch and returns its outcome by value, since the batch dies with this call.
    // The checks inside are EXPECT because ASSERT can't be used in a function that returns a
    // value.
    ImportOutcome run(const QStringList& paths) {
        PaletteImportBatch batch(library_, paths);
        QSignalSpy finished(&batch, &PaletteImportBatch::finished);
        batch.start();
        EXPECT_EQ(batch.done(), 0);  // nothing is read or written on the calling thread's turn
        // Waiting turns the event loop, which the results need in order to arrive; after 20
        // seconds the check fails instead of hanging.
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 20000));
        return batch.outcome();
    }
    // Keeps the library's own order, so comparing the result with a list also checks the sorting.
    QStringList userNames() { 
        QStringList names;
        for (const SavedPalette& p : library_.loadUserPalettes()) names << p.name;
        return names;
    }

    // Must stay above library_, whose initialiser asks it for paths. The "none" folder is never
    // created, so no built-in palettes come from it.
    QTemporaryDir root_;
    PaletteLibrary library_{root_.filePath(QStringLiteral("Palettes")), root_.filePath(QStringLiteral("none"))};
};

// Eleven paths go in: nine fixtures, a pipe and a folder. Five are imported and six refused, so
// every pick is accounted for.
TEST_F(PaletteImport, FolderOfRealWorldMapsImportsTheGoodOnesAndNamesTheRest) {
    QStringList paths;
    for (const char* name : {"crlf_comments.map", "tabs_blank_lines.map", "bom.map", "latin1_comments.map",
                             "out_of_range.map", "title_line.map", "short.map", "empty.map", "garbage.map"}) {
        paths << fixturePath(name);
    }
    // A plain blocking open of a pipe for reading waits for a writer, and this one has none. The
    // batch has to refuse it without getting stuck there.
    const QString fifo = sourceDir() + QStringLiteral("/pipe.map");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // sourceDir makes a directory called folder.map, so the extension alone must not be enough to
    // pass.
    paths << fifo << sourceDir(QStringLiteral("folder.map"));
    // Takes the name "bom" in advance, so the imported bom.map has to become "bom (1)".
    ASSERT_TRUE(library_.save(QStringLiteral("bom"), rampColors()));
    const QByteArray crlfBefore = readBytes(fixturePath("crlf_comments.map"));

    const ImportOutcome outcome = run(paths);
    EXPECT_EQ(outcome.imported, 5);
    // Refused files are named without their folder and in the order they were picked.
    EXPECT_EQ(outcome.invalidFiles,
              (QStringList{QStringLiteral("title_line.map"), QStringLiteral("short.map"), QStringLiteral("empty.map"),
                           QStringLiteral("garbage.map"), QStringLiteral("pipe.map"), QStringLiteral("folder.map")}));
    // File names sort with their extension: "bom (1).map" before "bom.map".
    EXPECT_EQ(userNames(), (QStringList{QStringLiteral("bom (1)"), QStringLiteral("bom"),
                                        QStringLiteral("crlf_comments"), QStringLiteral("latin1_comments"),
                                        QStringLiteral("out_of_range"), QStringLiteral("tabs_blank_lines")}));
    // Stored canonically, values clamped, the picked file untouched, the old palette kept.
    const QByteArray stored = readBytes(library_.userPalettesDirectory() + QStringLiteral("/out_of_range.map"));
    EXPECT_TRUE(stored.startsWith("255 0 7\n255 0 0\n"));
    EXPECT_EQ(readBytes(fixturePath("crlf_comments.map")), crlfBefore);
    // Index 1 is the older "bom", as "bom (1)" sorts ahead of it. Its colours show that the import
    // didn't overwrite it.
    EXPECT_EQ(library_.loadUserPalettes().at(1).colors, rampColors());
}

// Fifty names in each of two folders plus one odd name make 101 files. All must survive as
// separate palettes.
TEST_F(PaletteImport, HundredFilesWithClashingAndUnsafeNames) {
    QStringList paths;
    const QByteArray text = PaletteLibrary::mapText(rampColors());
    for (int i = 0; i < 50; ++i) {
        // Both folders hold the same file name, so one of each pair has to take a suffix, as in
        // "Map 7 (1)".
        for (const QString& sub : {QStringLiteral("a"), QStringLiteral("b")}) {
            const QString path = sourceDir(sub) + QStringLiteral("/Map %1.map").arg(i);
            ASSERT_TRUE(writeBytes(path, text));
            paths << path;
        }
    }
    // The two forbidden characters each turn into a dash, and the upper-case extension is still
    // cut off, which gives "what--now".
    const QString odd = sourceDir() + QStringLiteral("/what?:now.MAP");
    ASSERT_TRUE(writeBytes(odd, text));
    paths << odd;

    const ImportOutcome outcome = run(paths);
    EXPECT_EQ(outcome.imported, 101);
    EXPECT_TRUE(outcome.invalidFiles.isEmpty());
    const QStringList names = userNames();
    EXPECT_EQ(names.size(), 101);
    EXPECT_TRUE(names.contains(QStringLiteral("Map 7 (1)")));
    EXPECT_TRUE(names.contains(QStringLiteral("what--now")));
}

// Without the GUI thread turning its event loop: whatever arrives is counted only later.
bool waitWithoutEvents(const std::function<bool()>& done) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Prepares enough files that a test can step in while a batch is still writing.
class PaletteImportOfMany : public PaletteImport {
protected:
    static constexpr int kFiles = 200;
    void SetUp() override {
        PaletteImport::SetUp();
        const QByteArray text = PaletteLibrary::mapText(rampColors());
        for (int i = 0; i < kFiles; ++i) {
            const QString path = sourceDir() + QStringLiteral("/m%1.map").arg(i);
            ASSERT_TRUE(writeBytes(path, text));
            paths_ << path;
        }
    }
    // Counts what is on disk, independent of the batch's own counters, which lag behind while the
    // event loop stands still.
    int filesWritten() {
        return static_cast<int>(QDir(library_.userPalettesDirectory()).entryList(QDir::Files).size());
    }
    QStringList paths_;
};

TEST_F(PaletteImportOfMany, TheFilesAreWrittenWhileTheGuiThreadIsBusyElsewhere) {
    PaletteImportBatch batch(library_, paths_);
    QSignalSpy finished(&batch, &PaletteImportBatch::finished);
    batch.start();
    EXPECT_TRUE(waitWithoutEvents([&] { return filesWritten() == kFiles; }));
    // All 200 files exist by now, yet none is counted, because the results still wait for the
    // event loop.
    EXPECT_EQ(batch.done(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 20000));
    EXPECT_EQ(batch.outcome().imported, kFiles);
    EXPECT_FALSE(batch.outcome().cancelled);
    EXPECT_EQ(userNames().size(), kFiles);
}

TEST_F(PaletteImportOfMany, StopMidwayCountsExactlyTheFilesWritten) {
    PaletteImportBatch batch(library_, paths_);
    QSignalSpy finished(&batch, &PaletteImportBatch::finished);
    batch.start();
    // Twenty of 200 files guarantee that work has begun before the stop, while normally leaving
    // plenty undone.
    ASSERT_TRUE(waitWithoutEvents([&] { return filesWritten() >= 20; }));
    batch.cancel();  // most results are still on their way to the GUI thread
    // The signal has to come from within cancel itself, as no event has been processed since
    // start.
    ASSERT_EQ(finished.count(), 1);
    // Taken after cancel returns, so a file written later would show up as a difference once the
    // wait is over.
    const int written = filesWritten();
    QTest::qWait(50);
    EXPECT_EQ(filesWritten(), written) << "nothing is written after Stop";
    EXPECT_EQ(batch.outcome().imported, written);
    // The worker may have written all 200 files before cancel was called. Nothing was left out
    // then, and the outcome must not say cancelled.
    EXPECT_EQ(batch.outcome().cancelled, written < kFiles);
    // The wait above let late results through; they must not make the batch finish a second time.
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(PaletteImport, CancelStopsAndStillFinishesOnce) {
    QStringList paths;
    for (int i = 0; i < 20; ++i) {
        const QString path = sourceDir() + QStringLiteral("/m%1.map").arg(i);
        ASSERT_TRUE(writeBytes(path, PaletteLibrary::mapText(rampColors())));
        paths << path;
    }
    PaletteImportBatch batch(library_, paths);
    QSignalSpy finished(&batch, &PaletteImportBatch::finished);
    batch.start();
    // Follows start with no turn of the event loop between them, the earliest moment a caller can
    // stop a batch. The expected outcome is no import and an empty listing.
    batch.cancel();
    QTest::qWait(50);  // results still on their way are dropped
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(batch.outcome().cancelled);
    EXPECT_EQ(batch.outcome().imported, 0);
    EXPECT_TRUE(userNames().isEmpty());
}

}  // namespace
}  // namespace spiral
