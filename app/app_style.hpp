#pragma once
class QApplication;

namespace spiral {

// The explorer is a dark window; its dialogs, menus and pickers follow it.
void applyDarkStyle(QApplication& app);

}  // namespace spiral
