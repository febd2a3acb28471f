/*
 * Records what palette code asks of its surroundings, without showing a dialog. A request for
 * files is appended to a list with its callback and returns at once; a test then plays the user by
 * calling the stored callback with paths of its choice. The host keeps the colour table and the
 * current name in public fields that a test can fill beforehand, and counts applies, reloads and
 * refreshes.
 */
#pragma once
// Stand-ins for the window controller and the file dialogs.
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "palettes/ui/file_picker.hpp"
#include "palettes/ui/palette_actions.hpp"

namespace spiral::testing_support {

class ScriptedFilePicker final : public FilePicker {
public:
    struct Request {
        QString title;
        QString suggestedFileName;  // save requests only
        // Only the callback that fits the request is set; calling the other one throws
        // std::bad_function_call.
        std::function<void(const QStringList&)> onOpen;
        std::function<void(const QString&)> onSave;
    };

    void pickFilesToOpen(const QString& title, const QStringList&,
                         std::function<void(const QStringList&)> onPicked) override {
        requests.push_back({title, {}, std::move(onPicked), {}});
    }
    void pickSaveLocation(const QString& title, const QString& suggested, const QStringList&,
                          std::function<void(const QString&)> onPicked) override {
        requests.push_back({title, suggested, {}, std::move(onPicked)});
    }

    std::vector<Request> requests;
};

class FakePaletteHost final : public PaletteActionsHost {
public:
    const ColorTable& colorTable() const override { return table; }
    std::optional<QString> currentPaletteName() const override { return current; }
    // Changes the name alone; the table and the apply count move only in applyPalette.
    void setCurrentPaletteName(const std::optional<QString>& name) override { current = name; }
    void applyPalette(const SavedPalette& palette) override {
        table = palette.colors;
        current = palette.name;
        ++applied;
    }
    void reloadPaletteCaches() override { ++reloads; }
    void refreshControlsFromState() override { ++refreshes; }
    QWidget* dialogParent() override { return nullptr; }

    ColorTable table;
    std::optional<QString> current;
    int applied = 0;
    int reloads = 0;
    int refreshes = 0;
};

}  // namespace spiral::testing_support
