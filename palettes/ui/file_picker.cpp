/*
 * Shows the open and save dialogs without blocking and hands the chosen paths to the caller's
 * callback. Each call builds a fresh dialog that deletes itself on closing. What carries over to
 * the next call is the folder of the last pick, kept apart for opening and saving. The signal
 * handlers write that folder into this picker, so it must outlive a dialog that is still open.
 */
#include "palettes/ui/file_picker.hpp"

#include <initializer_list>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace spiral {

namespace {
// The first of `folders` that exists; otherwise home, never the process's working folder
// (where a dialog given a missing folder would open).
QString startFolder(std::initializer_list<QString> folders) {
    // Order is preference. Before the first pick the remembered folder is empty and is passed
    // over.
    for (const QString& folder : folders) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    }
    return QDir::homePath();
}
}  // namespace

DialogFilePicker::DialogFilePicker(QWidget* parent) : parent_(parent) {}

void DialogFilePicker::pickFilesToOpen(const QString& title, const QStringList& nameFilters,
                                       std::function<void(const QStringList& paths)> onPicked) {
    auto* dialog = new QFileDialog(parent_, title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters(nameFilters);
    dialog->setDirectory(startFolder({lastOpenFolder_}));
    // With the dialog as context, the connection and the callback it holds go away together with
    // the dialog.
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [this, onPicked = std::move(onPicked)](const QStringList& paths) {
                         if (paths.isEmpty()) return;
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
    // Added only to a name typed without an extension: "fire" becomes "fire.map", "fire.txt"
    // stays.
    dialog->setDefaultSuffix(QStringLiteral("map"));
    dialog->setDirectory(startFolder({lastSaveFolder_, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)}));
    // Comes after the folder is set, so the proposed name is taken relative to it.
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
