#pragma once
// Importing local .map files into the user's palettes.
//
// A batch reads, parses, names and writes the files on a pool thread, in the order
// given, with its own copy of the store and one listing of the palettes folder for the
// whole batch; the GUI thread only counts the results as they arrive, so the window
// keeps responding however many files there are. Each accepted file is stored in the
// canonical layout under a free name; nothing existing is ever overwritten.
// finished() is emitted once, also after cancel().
#include <memory>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

#include "engine/coloring.hpp"

namespace spiral {

class PaletteLibrary;

// Batches larger than this are confirmed first.
inline constexpr int kImportConfirmThreshold = 200;

struct ImportOutcome {
    int imported = 0;
    QStringList invalidFiles;     // unreadable, not a regular file, too large, or not a map
    QStringList unwritableFiles;  // valid, but the palettes folder refused them
    bool cancelled = false;
    int failed() const { return static_cast<int>(invalidFiles.size() + unwritableFiles.size()); }
};

struct ImportSummary {
    QString title;
    QString message;
};

// The result alert's texts; refused files are named (the first ten, then a count).
ImportSummary importResultText(const ImportOutcome& outcome);

// "Import N Palettes?" confirmation texts for batches above the threshold.
ImportSummary importConfirmationText(int count);

// Reads and parses one file: nothing when it is not a readable regular .map text.
std::optional<ColorTable> readMapFile(const QString& path);

class PaletteImportBatch final : public QObject {
    Q_OBJECT
public:
    PaletteImportBatch(PaletteLibrary& library, QStringList paths, QObject* parent = nullptr);
    ~PaletteImportBatch() override;

    void start();
    // Stops after the file in hand (waiting at most for its write); the files written
    // so far stay and are all counted.
    void cancel();
    int total() const { return static_cast<int>(paths_.size()); }
    int done() const { return done_; }
    // Complete once finished() has been emitted.
    const ImportOutcome& outcome() const { return outcome_; }

signals:
    void progress(int done, int total);
    void finished(const spiral::ImportOutcome& outcome);

private:
    struct Worker;
    // The pool thread's tally, which is the only one.
    void takeOutcome();
    void fileDone(int index);
    void finish();

    QStringList paths_;
    std::shared_ptr<Worker> worker_;
    ImportOutcome outcome_;
    int done_ = 0;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace spiral
