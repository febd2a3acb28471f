/*
 * Shows one link in a read-only field, copies it when asked, and opens that dialog over a suitable
 * window. The copy button and outside callers go through the same copyLink().
 */
#include "bookmarks/ui/share_link_dialog.hpp"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace spiral {

ShareLinkDialog::ShareLinkDialog(const QString& link, QWidget* parent) : QDialog(parent), link_(link) {
    setWindowTitle(QStringLiteral("Share Bookmark"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Anyone with Spiralmonger can open this link:"), this);
    layout->addWidget(label);
    field_ = new QLineEdit(link_, this);
    field_->setObjectName(QStringLiteral("shareLinkField"));
    field_->setReadOnly(true);
    // A link wider than the field then shows its beginning, not its end.
    field_->setCursorPosition(0);
    field_->setMinimumWidth(420);
    layout->addWidget(field_);
    auto* buttons = new QDialogButtonBox(this);
    // Nothing is connected to the box's accepted signal, so this role does not close the dialog;
    // only Close, through rejected, does.
    copyButton_ = buttons->addButton(QStringLiteral("Copy Link"), QDialogButtonBox::AcceptRole);
    copyButton_->setObjectName(QStringLiteral("copyLinkButton"));
    copyButton_->setDefault(true);
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    // Copying keeps the dialog open, so the user sees that it happened.
    connect(copyButton_, &QPushButton::clicked, this, &ShareLinkDialog::copyLink);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ShareLinkDialog::copyLink() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(link_, QClipboard::Clipboard);
    if (clipboard->supportsSelection()) clipboard->setText(link_, QClipboard::Selection);
    copyButton_->setText(QStringLiteral("Copied"));
    field_->selectAll();
}

// The stored parent wins over the anchor; with neither, the dialog has no owner window and blocks
// the whole application instead. open() returns at once, so the dialog must delete itself when
// closed.
void DialogLinkShareSheet::shareLink(const QString& link, QWidget* anchor) {
    QWidget* owner = parent_ ? parent_ : anchor;
    auto* dialog = new ShareLinkDialog(link, owner ? owner->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->open();
}

}  // namespace spiral
