#pragma once
// Asking the user for one number. The panel hands the request to a presenter, so tests
// can answer it and the window can show its own dialog.
#include <functional>

#include <QString>

class QWidget;

namespace spiral {

struct NumericEntryRequest {
    QString title;    // the row title in word capitals
    QString message;  // "Enter a value from <lo> to <hi>."
    QString prefill;  // the parameter printed with %g
};

// Calls onSet with the typed text when the user presses "Set"; nothing on "Cancel".
using NumericEntryPresenter =
    std::function<void(const NumericEntryRequest& request, std::function<void(const QString& text)> onSet)>;

// An asynchronous window-modal text dialog over `parent` with "Cancel" and "Set".
NumericEntryPresenter makeDialogNumericEntryPresenter(QWidget* parent);

}  // namespace spiral
