/*
 * Imports .map files on a pool thread and words the messages about the result. start() hands the
 * paths and a shared Worker to the pool, where each file is parsed, then named, written and
 * tallied under the lock. After each file a queued call runs fileDone() on the application's
 * thread, which advances done_ and emits progress(). The full tally is copied from the Worker by
 * takeOutcome() just before finished(), after the last file or on cancel().
 */
#include "palettes/palette_import.hpp"

#include <atomic>
#include <mutex>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

#include "palettes/palette_library.hpp"
#include "palettes/text_file.hpp"

namespace spiral {
namespace {

constexpr int kNamedFilesShown = 10;

QString palettesAdded(int n) {
    return QString::number(n) + (n == 1 ? QStringLiteral(" palette") : QStringLiteral(" palettes")) +
           QStringLiteral(" added to My Palettes.");
}

QString namedList(QStringList names) {
    // With 13 names this is 3: ten are listed, followed by "and 3 more".
    const int hidden = static_cast<int>(names.size()) - kNamedFilesShown;
    if (hidden > 0) {
        names = names.mid(0, kNamedFilesShown);
        names.push_back(QStringLiteral("and ") + QString::number(hidden) + QStringLiteral(" more"));
    }
    return names.join(QStringLiteral(", "));
}

}  // namespace

ImportSummary importResultText(const ImportOutcome& outcome) {
    const int n = outcome.imported;
    const int invalid = static_cast<int>(outcome.invalidFiles.size());
    const int unwritable = static_cast<int>(outcome.unwritableFiles.size());
    const int m = invalid + unwritable;
    ImportSummary summary;
    // The plain title needs at least one import and no failure. With 3 imported and 2 refused it
    // reads "Imported 3 of 5"; files not reached before a stop aren't in that total.
    summary.title = (n >= 1 && m == 0)
                        ? QStringLiteral("Imported")
                        : QStringLiteral("Imported ") + QString::number(n) + QStringLiteral(" of ") +
                              QString::number(n + m);
    QStringList sentences;
    if (n >= 1) sentences << palettesAdded(n);
    if (invalid > 0) {
        // This wording speaks for the whole selection, so it is used only when every file counted
        // was invalid; otherwise the invalid ones are given as a number.
        if (n == 0 && unwritable == 0) {
            sentences << (invalid == 1 ? QStringLiteral("That file isn't a valid 256-color .map palette.")
                                       : QStringLiteral("None of those files are valid 256-color .map palettes."));
        } else {
            sentences << QString::number(invalid) +
                             (invalid == 1 ? QStringLiteral(" wasn't") : QStringLiteral(" weren't")) +
                             QStringLiteral(" a valid 256-color .map file.");
        }
    }
    if (unwritable > 0) {
        sentences << QString::number(unwritable) + QStringLiteral(" couldn't be saved in the palettes folder.");
    }
    if (outcome.cancelled) sentences << QStringLiteral("The import was stopped before the last file.");
    summary.message = sentences.join(QLatin1Char(' '));
    if (m > 0) {
        // Both lists share the limit of ten names, invalid files first.
        summary.message += QStringLiteral("\n\nNot imported: ") + namedList(outcome.invalidFiles + outcome.unwritableFiles);
    }
    return summary;
}

ImportSummary importConfirmationText(int count) {
    const QString n = QString::number(count);
    return {QStringLiteral("Import ") + n + QStringLiteral(" Palettes?"),
            QStringLiteral("That's a lot of files at once — this will add up to ") + n +
                QStringLiteral(" entries to My Palettes and may take a moment.")};
}

std::optional<ColorTable> readMapFile(const QString& path) {
    const std::optional<QByteArray> bytes = readFileCapped(path);
    if (!bytes) return std::nullopt;
    return PaletteLibrary::parseMap(decodeTextUtf8OrLatin1(*bytes));
}

// What the pool thread and the batch share. The lock is held while a file is named
// and written, so a cancel() that has taken it knows every file written.
struct PaletteImportBatch::Worker {
    explicit Worker(const PaletteLibrary& library) : library(library) {}

    std::atomic<bool> stop{false};
    std::mutex writing;
    PaletteLibrary library;  // the batch's own copy: same folder, same rules
    ImportOutcome outcome;   // under `writing`
    int done = 0;            // under `writing`
};

PaletteImportBatch::PaletteImportBatch(PaletteLibrary& library, QStringList paths, QObject* parent)
    : QObject(parent), paths_(std::move(paths)), worker_(std::make_shared<Worker>(library)) {}

// Doesn't wait for the pool thread, which holds its own reference to the Worker and may still
// complete the file in hand. Files already written stay.
PaletteImportBatch::~PaletteImportBatch() { worker_->stop.store(true); }

void PaletteImportBatch::start() {
    if (started_) return;
    started_ = true;
    // With no paths, finished() is emitted inside start(), so its slots must be connected before
    // the call.
    if (paths_.isEmpty()) {
        finish();
        return;
    }
    // The pool thread holds only copies and a guard: results for a batch that has gone are dropped.
    QPointer<PaletteImportBatch> guard(this);
    QThreadPool::globalInstance()->start([guard, paths = paths_, worker = worker_] {
        std::optional<PaletteLibrary::NameIndex> taken;
        for (int i = 0; i < paths.size(); ++i) {
            if (worker->stop.load()) return;
            // Reading and parsing stay outside the lock, so a cancel() on another thread never
            // waits for them.
            const std::optional<ColorTable> colors = readMapFile(paths[i]);
            const QFileInfo info(paths[i]);
            {
                const std::lock_guard<std::mutex> lock(worker->writing);
                // Tested again under the lock: cancel() may have come while the file was being
                // read, and once it has copied the tally no further file may be written.
                if (worker->stop.load()) return;
                if (!colors) {
                    worker->outcome.invalidFiles << info.fileName();
                } else {
                    // One listing for the whole batch; each name is taken only after the
                    // previous file was written, so two files called alike get distinct names.
                    if (!taken) taken = worker->library.nameIndex();
                    // "a.b.map" gives "a.b"; a file called just ".map" has no base name, so its
                    // whole name is used.
                    const QString name = worker->library.uniqueName(
                        info.completeBaseName().isEmpty() ? info.fileName() : info.completeBaseName(), *taken);
                    // Fails when the write fails or when the name was taken in the meantime; both
                    // are counted as unwritable.
                    if (worker->library.saveIfNameFree(*colors, name, *taken)) {
                        ++worker->outcome.imported;
                    } else {
                        worker->outcome.unwritableFiles << info.fileName();
                    }
                }
                // Set under the same lock as the outcome, so takeOutcome() reads two figures that
                // agree.
                worker->done = i + 1;
            }
            QCoreApplication* app = QCoreApplication::instance();
            if (!app) return;
            // Aimed at the application object because the batch may be destroyed at any moment;
            // the guard is tested when the queued call runs, not here.
            QMetaObject::invokeMethod(
                app,
                [guard, i] {
                    if (guard) guard->fileDone(i);
                },
                Qt::QueuedConnection);
        }
    });
}

void PaletteImportBatch::cancel() {
    if (finished_) return;
    // Set before waiting for the lock, so a worker that gets the lock next sees it and writes
    // nothing.
    worker_->stop.store(true);
    if (started_) {
        takeOutcome();
        // A cancel() that arrives after the last file was written loses nothing, so the batch then
        // counts as complete.
        outcome_.cancelled = done_ < total();
        finish();
    }
}

void PaletteImportBatch::takeOutcome() {
    // Waits for the file in hand, if any, then reads the exact tally.
    const std::lock_guard<std::mutex> lock(worker_->writing);
    outcome_ = worker_->outcome;
    done_ = worker_->done;
}

void PaletteImportBatch::fileDone(int index) {
    // Calls queued before a cancel() can still arrive afterwards and are dropped here; the others
    // come in file order, so index equals done_.
    if (finished_ || index != done_) return;
    ++done_;
    emit progress(done_, total());
    if (done_ < total()) return;
    takeOutcome();
    finish();
}

void PaletteImportBatch::finish() {
    if (finished_) return;
    // Set before the signal, so a slot that calls cancel() from finished() has no effect.
    finished_ = true;
    emit finished(outcome_);
}

}  // namespace spiral
