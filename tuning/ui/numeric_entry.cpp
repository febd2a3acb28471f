/*
 * Makes a presenter that opens a new text dialog for each request and returns at once; the answer
 * arrives later through onSet.
 */
#include "tuning/ui/numeric_entry.hpp"

#include <QInputDialog>
#include <QPointer>

namespace spiral {

NumericEntryPresenter makeDialogNumericEntryPresenter(QWidget* parent) {
    // The presenter may outlive the parent. The QPointer is then null and the dialog opens without
    // one.
    QPointer<QWidget> owner(parent);
    return [owner](const NumericEntryRequest& request, std::function<void(const QString&)> onSet) {
        // A text field, not a spin box: the panel parses the text itself, independent of locale.
        auto* dialog = new QInputDialog(owner);
        // Since open() doesn't wait, the dialog deletes itself on closing, and the stored onSet
        // goes with it.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(request.title);
        dialog->setLabelText(request.title + QStringLiteral("\n") + request.message);
        dialog->setInputMode(QInputDialog::TextInput);
        dialog->setTextValue(request.prefill);
        dialog->setOkButtonText(QStringLiteral("Set"));
        dialog->setCancelButtonText(QStringLiteral("Cancel"));
        dialog->setWindowModality(Qt::WindowModal);
        // This signal is sent only when the dialog is accepted, so Cancel never reaches onSet.
        QObject::connect(dialog, &QInputDialog::textValueSelected, dialog,
                         [onSet = std::move(onSet)](const QString& text) {
                             if (onSet) onSet(text);
                         });
        dialog->open();
    };
}

}  // namespace spiral
