#pragma once
// The desktop's share sheet for a link: a small dialog that shows the link in a
// read-only field and copies it to the clipboard.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace spiral {

class ShareLinkDialog final : public QDialog {
    Q_OBJECT
public:
    explicit ShareLinkDialog(const QString& link, QWidget* parent = nullptr);

    QString link() const { return link_; }
    QLineEdit* linkField() const { return field_; }
    QPushButton* copyButton() const { return copyButton_; }

    // Puts the link on the clipboard (and the selection clipboard where there is one).
    void copyLink();

private:
    QString link_;
    QLineEdit* field_ = nullptr;
    QPushButton* copyButton_ = nullptr;
};

// How the actions offer a link; the application opens a ShareLinkDialog, tests record.
class LinkShareSheet {
public:
    virtual ~LinkShareSheet() = default;
    virtual void shareLink(const QString& link, QWidget* anchor) = 0;
};

class DialogLinkShareSheet final : public LinkShareSheet {
public:
    // The dialog is window-modal over `parent`'s window, or over the anchor's.
    explicit DialogLinkShareSheet(QWidget* parent = nullptr) : parent_(parent) {}
    void setParentWidget(QWidget* parent) { parent_ = parent; }
    void shareLink(const QString& link, QWidget* anchor) override;

private:
    QWidget* parent_ = nullptr;
};

}  // namespace spiral
