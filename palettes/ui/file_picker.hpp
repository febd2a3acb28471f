#pragma once
// File dialogs, always asynchronous: the pick methods return at once and the
// callback runs later on the GUI thread with the user's choice; nothing is called
// when the user cancels. Tests answer through their own FilePicker.
#include <functional>

#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

namespace spiral {

class FilePicker {
public:
    virtual ~FilePicker() = default;
    // Existing files to read, one or many.
    virtual void pickFilesToOpen(const QString& title, const QStringList& nameFilters,
                                 std::function<void(const QStringList& paths)> onPicked) = 0;
    // A place to write a new file, proposed under `suggestedFileName`.
    virtual void pickSaveLocation(const QString& title, const QString& suggestedFileName,
                                  const QStringList& nameFilters, std::function<void(const QString& path)> onPicked) = 0;
};

// QFileDialog opened window-modal over `parent`'s window with open(), never exec().
class DialogFilePicker final : public FilePicker {
public:
    explicit DialogFilePicker(QWidget* parent = nullptr);
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    void pickFilesToOpen(const QString& title, const QStringList& nameFilters,
                         std::function<void(const QStringList& paths)> onPicked) override;
    void pickSaveLocation(const QString& title, const QString& suggestedFileName, const QStringList& nameFilters,
                          std::function<void(const QString& path)> onPicked) override;

private:
    QPointer<QWidget> parent_;
    QString lastOpenFolder_;  // where the previous open dialog picked from
    QString lastSaveFolder_;
};

}  // namespace spiral
