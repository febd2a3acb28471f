#include "palettes/file_picker.hpp"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace spiral {

DialogFilePicker::DialogFilePicker(QWidget* parent) : parent_(parent) {}

void DialogFilePicker::pickFilesToOpen(const QString& title, const QStringList& nameFilters,
                                       std::function<void(const QStringList& paths)> onPicked) {
    auto* dialog = new QFileDialog(parent_, title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters(nameFilters);
    dialog->setDirectory(QDir::homePath());
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [onPicked = std::move(onPicked)](const QStringList& paths) {
                         if (!paths.isEmpty() && onPicked) onPicked(paths);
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
    dialog->setDefaultSuffix(QStringLiteral("map"));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    dialog->setDirectory(folder);
    dialog->selectFile(suggestedFileName);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [onPicked = std::move(onPicked)](const QString& path) {
                         if (!path.isEmpty() && onPicked) onPicked(path);
                     });
    dialog->open();
}

}  // namespace spiral
