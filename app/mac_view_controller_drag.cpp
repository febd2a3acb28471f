// The colour drags on the Mandelbrot picture: they recolour or re-light the stored
// picture and never start a render.
#include "explorer/animation_math.hpp"
#include "app/mac_view_controller.hpp"
#include "app/mandelbrot_view.hpp"
#include "engine/relief.hpp"

namespace spiral {

void MacViewController::wireDragCallbacks() {
    SelectionModel& selection = mandelbrotView_->selection();
    // The view dies with the controller's root view, so these never outlive `this`.
    selection.onPaletteShiftBegan = [this] { handlePaletteShiftBegan(); };
    selection.onPaletteShiftChanged = [this](double d) { handlePaletteShiftChanged(d); };
    selection.onFrequencyShiftBegan = [this] { handleFrequencyShiftBegan(); };
    selection.onFrequencyShiftChanged = [this](double dx, double dy) { handleFrequencyShiftChanged(dx, dy); };
    mandelbrotView_->onImageUpdated = [this](const QImage& image) { handleImageUpdated(image); };
}

void MacViewController::handleImageUpdated(const QImage& image) { lastImage_ = image; }

void MacViewController::handlePaletteShiftBegan() {
    dismissTuningHelp();
    state_.drag.paletteShiftBaseCycleOffset = state_.coloring.cycleOffset;
}

void MacViewController::handlePaletteShiftChanged(double d) {
    explorer_.setCycleOffset(draggedPhase(state_.drag.paletteShiftBaseCycleOffset, d));
}

void MacViewController::handleFrequencyShiftBegan() {
    dismissTuningHelp();
    // Both bases, whatever the relief switch: it may change during the drag.
    DragBases& drag = state_.drag;
    const ColoringState& coloring = state_.coloring;
    drag.frequencyShiftBaseFrequency = coloring.frequency;
    drag.reliefLightShiftBaseX = coloring.reliefLightRawX;
    drag.reliefLightShiftBaseY = coloring.reliefLightRawY;
}

void MacViewController::handleFrequencyShiftChanged(double dx, double dy) {
    const DragBases& drag = state_.drag;
    if (!state_.coloring.effects.reliefEnabled) {
        explorer_.setFrequency(draggedFrequency(drag.frequencyShiftBaseFrequency, dy));
        return;
    }
    explorer_.placeReliefLight(draggedLightCoordinate(drag.reliefLightShiftBaseX, dx),
                               draggedLightCoordinate(drag.reliefLightShiftBaseY, dy));
    // Without relief data (a render in flight empties it) only the stored light moves
    // and the next relief pass uses it. The live light takes no sound boost, and the
    // kept picture is not replaced.
    relightStoredPicture(state_.coloring.reliefLight.drama);
    refreshTuningPanelModes(false);
}

}  // namespace spiral
