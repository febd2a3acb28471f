// Reset All (after a confirmation) and the secondary-click menus of the two render views.
#include <QMenu>

#include <utility>

#include "explorer/command_table.hpp"
#include "app/components/picture_export.hpp"
#include "app/julia_view.hpp"
#include "app/components/palette_animation_clock.hpp"
#include "app/mac_view_controller.hpp"
#include "app/mandelbrot_view.hpp"
#include "platform/alert_presenter.hpp"

namespace spiral {

void MacViewController::confirmResetAll() {
    services_.alerts.present(Alert{
        QString(),
        QStringLiteral("This will clear your zoom history and reset the color palette, frequency, and shading "
                       "effects to their defaults. Are you sure?"),
        {AlertAction{QStringLiteral("Yes"), AlertActionRole::destructive,
                     [controller = QPointer<MacViewController>(this)] {
                         if (controller) controller->resetAll();
                     }},
         AlertAction{QStringLiteral("No"), AlertActionRole::cancel, {}}},
        // Return must not wipe the session: No is the default button.
        QStringLiteral("No")});
}

void MacViewController::resetAll() {
    // One report at the end: the tuning, one save, the switches, then the render.
    const Explorer::Batch batch(explorer_);
    if (state_.modes.soundEnabled) setSoundEnabled(false);
    if (state_.modes.autoEnabled) toggleAuto();

    explorer_.resetAll(services_.random);
    SelectionModel& selection = mandelbrotView_->selection();
    if (selection.isSizingSelection || selection.hasSelection) {
        selection.isSizingSelection = false;
        selection.hasSelection = false;
        mandelbrotView_->updateSelectionLayer(true);
    }
    paletteClock_->stop();
}

QMenu* MacViewController::makeRenderContextMenu(bool isJulia, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setToolTipsVisible(true);
    const QPointer<MacViewController> controller(this);
    auto entry = [menu](CommandId id, auto run) {
        return menu->addAction(QString::fromUtf8(commandRow(id).menuTitle), menu, std::move(run));
    };
    // The image is read when the entry is chosen, not when the menu opens.
    entry(CommandId::saveImage, [controller, isJulia] {
        if (!controller) return;
        controller->pictureExport_->exportImage(isJulia ? controller->lastJuliaImage_ : controller->lastImage_);
    });
    entry(CommandId::recordPaletteAnimation, [controller, isJulia] {
        if (!controller) return;
        if (isJulia) {
            controller->pictureExport_->recordJulia();
        } else {
            controller->pictureExport_->recordMandelbrot();
        }
    });
    if (isJulia) return menu;
    entry(CommandId::resetView, [controller] {
        if (controller) controller->performCommand(CommandId::resetView);
    });
    // Menus here have no destructive style: the destructive entry comes last, set apart.
    menu->addSeparator();
    entry(CommandId::confirmResetAll, [controller] {
        if (controller) controller->performCommand(CommandId::confirmResetAll);
    });
    return menu;
}

void MacViewController::installRenderContextMenus() {
    for (QWidget* view : {static_cast<QWidget*>(mandelbrotView_.data()), static_cast<QWidget*>(juliaView_.data())}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& position) {
            showRenderContextMenu(view == juliaView_.data(), view, position);
        });
    }
}

void MacViewController::showRenderContextMenu(bool isJulia, QWidget* view, const QPoint& position) {
    // Auto-exploration ends before the menu is built.
    if (state_.modes.autoEnabled) toggleAuto();
    QMenu* menu = makeRenderContextMenu(isJulia, view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(view->mapToGlobal(position));
}

}  // namespace spiral
