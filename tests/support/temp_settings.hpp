#pragma once
// A settings store in a folder of its own that vanishes with the test, so no test
// reads or writes the user's real settings.
#include <memory>

#include <QSettings>
#include <QTemporaryDir>

namespace spiral {

class TempSettings {
public:
    TempSettings() : settings_(dir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat) {}
    QSettings& settings() { return settings_; }
    QString path() const { return settings_.fileName(); }

private:
    QTemporaryDir dir_;
    QSettings settings_;
};

}  // namespace spiral
