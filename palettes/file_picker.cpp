/*
 * Asks for files through dialogs that don't block: each method opens one and returns, and the
 * choice arrives later through the callback. Cancelling calls nothing. The folders last used for
 * opening and for saving are remembered separately, and change only when a choice is made. The
 * handlers write to these fields through the picker, so it must outlive its open dialogs.
 */
#include "palettes/file_picker.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace spiral {

DialogFilePicker::DialogFilePicker(QWidget* parent) : parent_(parent) {}

void DialogFilePicker::pickFilesToOpen(const QString& title, const QStringList& nameFilters,
                                       std::function<void(const QStringList& paths)> onPicked) {
    auto* dialog = new QFileDialog(parent_, title);
    // Without this, a closed dialog would stay in memory until its parent went, or for good with
    // no parent.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters(nameFilters);
    dialog->setDirectory(lastOpenFolder_.isEmpty() ? QDir::homePath() : lastOpenFolder_);
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [this, onPicked = std::move(onPicked)](const QStringList& paths) {
                         if (paths.isEmpty()) return;
                         // Stored before the callback runs, so a callback that opens another
                         // dialog already starts in this folder.
                         lastOpenFolder_ = QFileInfo(paths.front()).absolutePath();
                         if (onPicked) onPicked(paths);
                     });
    dialog->open();
}

void DialogFilePicker::pickSaveLocation(const QString& title, const QString& suggestedFileName,
                                        const QStringList& nameFilters,
                                        std::function<void(const QString& path)> onPicked) {
    auto* dialog = new QFileDialog(parent_, title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters(nameFilters);
    // Added when the typed name has no suffix: "fire" is returned as "fire.map".
    dialog->setDefaultSuffix(QStringLiteral("map"));
    QString folder = lastSaveFolder_;
    // An empty result means the platform offers no documents folder; the home folder is then used.
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    dialog->setDirectory(folder);
    dialog->selectFile(suggestedFileName);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [this, onPicked = std::move(onPicked)](const QString& path) {
                         if (path.isEmpty()) return;
                         lastSaveFolder_ = QFileInfo(path).absolutePath();
                         if (onPicked) onPicked(path);
                     });
    dialog->open();
}

}  // namespace spiral
