/*
 * Puts a save question to the user through a Qt file dialog, or records it so that the caller can
 * answer it through choose() or cancel(). In both classes current_ marks the question that is
 * open. A new request is refused while it is set, and it is cleared before a callback runs, so
 * that a callback may ask again at once.
 */
#include "app/export/file_save_chooser.hpp"

#include <memory>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace spiral {

DialogFileSaveChooser::DialogFileSaveChooser(QWidget* parent) : parent_(parent) {}

DialogFileSaveChooser::~DialogFileSaveChooser() {
    if (!current_) return;
    // Its callbacks may point at owners that are going away.
    current_->disconnect();
    current_->deleteLater();
}

void DialogFileSaveChooser::setParentWidget(QWidget* parent) { parent_ = parent; }

bool DialogFileSaveChooser::chooseSaveFile(FileSaveRequest request) {
    if (isPresenting()) return false;
    auto* dialog = new QFileDialog(parent_ ? parent_->window() : nullptr, request.caption);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    const QFileInfo suggested(request.suggestedPath);
    // A suggested folder that does not exist (no Pictures or Videos folder) would leave
    // the dialog in the working directory; the home folder is the better start.
    const QDir folder(suggested.absolutePath());
    dialog->setDirectory(folder.exists() ? folder : QDir::home());
    dialog->selectFile(suggested.fileName());
    if (!request.nameFilter.isEmpty()) dialog->setNameFilter(request.nameFilter);
    if (!request.defaultSuffix.isEmpty()) dialog->setDefaultSuffix(request.defaultSuffix);
    // open() returns before the user answers, so the handler shares ownership of the request and
    // keeps its callbacks alive until then.
    auto shared = std::make_shared<FileSaveRequest>(std::move(request));
    QObject::connect(dialog, &QDialog::finished, dialog, [this, dialog, shared](int result) {
        if (current_ == dialog) current_ = nullptr;
        const QStringList files = dialog->selectedFiles();
        // Accepting without any selected file counts as a cancel.
        if (result == QDialog::Accepted && !files.isEmpty()) {
            if (shared->onChosen) shared->onChosen(files.front());
        } else if (shared->onCancel) {
            shared->onCancel();
        }
    });
    current_ = dialog;
    dialog->open();
    return true;
}

bool ScriptedFileSaveChooser::chooseSaveFile(FileSaveRequest request) {
    if (isPresenting()) return false;
    // Copied first, because the next line moves the request away; the log keeps its entry after
    // the question is answered.
    requests_.push_back(request);
    current_ = std::move(request);
    return true;
}

bool ScriptedFileSaveChooser::choose(const QString& path) {
    if (!current_) return false;
    // Taken out before reset() destroys the request that owns it. Calling it in place would leave
    // isPresenting() true during the callback, and a follow-up request would be refused.
    auto onChosen = std::move(current_->onChosen);
    current_.reset();
    if (onChosen) onChosen(path);
    return true;
}

bool ScriptedFileSaveChooser::cancel() {
    if (!current_) return false;
    auto onCancel = std::move(current_->onCancel);
    current_.reset();
    if (onCancel) onCancel();
    return true;
}

}  // namespace spiral
