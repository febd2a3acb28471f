#pragma once
// Asking where to save a file, always asynchronously: chooseSaveFile() returns at
// once and exactly one of the callbacks runs later on the GUI thread. At most one
// chooser is up at a time; a request made meanwhile is dropped (returns false).
//
// The application shows a window-modal QFileDialog opened with open(); tests
// answer through ScriptedFileSaveChooser.
#include <functional>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>

class QFileDialog;
class QWidget;

namespace spiral {

struct FileSaveRequest {
    QString caption;
    QString suggestedPath;  // folder and suggested file name
    QString nameFilter;     // e.g. "PNG Image (*.png)"
    QString defaultSuffix;  // added when the typed name has none, e.g. "png"
    std::function<void(const QString& path)> onChosen;
    std::function<void()> onCancel;  // may be empty
};

class FileSaveChooser {
public:
    virtual ~FileSaveChooser() = default;
    virtual bool chooseSaveFile(FileSaveRequest request) = 0;
    virtual bool isPresenting() const = 0;
};

class DialogFileSaveChooser final : public FileSaveChooser {
public:
    explicit DialogFileSaveChooser(QWidget* parent = nullptr);
    ~DialogFileSaveChooser() override;
    void setParentWidget(QWidget* parent);

    bool chooseSaveFile(FileSaveRequest request) override;
    bool isPresenting() const override { return !current_.isNull(); }

private:
    QPointer<QWidget> parent_;
    QPointer<QFileDialog> current_;
};

// Records the requests and lets the test answer.
class ScriptedFileSaveChooser final : public FileSaveChooser {
public:
    bool chooseSaveFile(FileSaveRequest request) override;
    bool isPresenting() const override { return current_.has_value(); }

    const std::vector<FileSaveRequest>& requests() const { return requests_; }
    const std::optional<FileSaveRequest>& current() const { return current_; }
    // Closes the current request with this path, or cancelled; false when none is up.
    bool choose(const QString& path);
    bool cancel();

private:
    std::vector<FileSaveRequest> requests_;
    std::optional<FileSaveRequest> current_;
};

}  // namespace spiral
