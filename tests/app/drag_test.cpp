/*
 * Checks how drags over the picture change its colouring, first as plain arithmetic and then
 * through the began, changed and ended calls of the selection model. One finger turns the palette;
 * two fingers stretch it or, with relief on, move the light. Each call carries the whole
 * translation since the drag began, so the result is worked out from the value at the start and
 * not from the previous step. Upward movement is negative y in points, but positive in the
 * arithmetic helpers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "explorer/animation_math.hpp"
#include "controller_fixture.hpp"
#include "explorer/key_commands.hpp"

namespace spiral::testing {
namespace {

TEST(DragMath, OneViewHeightTurnsThePaletteByThreeTenthsOfACycle) {
    EXPECT_DOUBLE_EQ(draggedPhase(0.9, 1.0), 0.2);    // up, wrapped past 1
    EXPECT_DOUBLE_EQ(draggedPhase(0.1, -0.5), 0.95);  // down, wrapped below 0
    // Compared exactly: a drag that comes back to its start must not leave a rounding error in the
    // offset.
    EXPECT_EQ(draggedPhase(0.4, 0.0), 0.4);
}

TEST(DragMath, FrequencyFollowsThreeUnitsPerViewHeightWithinItsRange) {
    EXPECT_EQ(draggedFrequency(2.0, 1.0), 5.0);
    // 2 + 9 = 11 is cut to the upper limit of 8, and below, 2 - 3 = -1 is raised to the lower
    // limit of 0.1.
    EXPECT_EQ(draggedFrequency(2.0, 3.0), 8.0);
    EXPECT_EQ(draggedFrequency(2.0, -1.0), 0.1);
    EXPECT_EQ(draggedFrequency(2.0, 0.0), 2.0);
}

// The drags as the view reports them: translations in points on a 64 x 40 picture.
class ColourDrags : public BuiltControllerFixture {
protected:
    SelectionModel& gestures() { return view().selection(); }
};

TEST_F(ColourDrags, AOneFingerDragTurnsThePaletteFromItsStartAndRecolours) {
    s().coloring.cycleOffset = 0.9;
    // Repaints with the offset of 0.9, so that the bytes taken below belong to the drag's starting
    // point.
    controller->recolor();
    const uint64_t generation = controller->renderGeneration();
    const std::vector<uint8_t> before = pictureBytes();
    gestures().paletteShiftPanBegan();
    // The 3 points sideways must have no effect.
    gestures().paletteShiftPanChanged(PointF{3, -kPictureHeight});  // one view height up
    EXPECT_DOUBLE_EQ(s().coloring.cycleOffset, 0.2);
    EXPECT_NE(pictureBytes(), before);
    // Ending at zero translation applies the starting offset once more, which undoes the turn
    // exactly.
    gestures().paletteShiftPanEnded(PointF{0, 0});
    EXPECT_EQ(s().coloring.cycleOffset, 0.9);
    EXPECT_EQ(pictureBytes(), before);
    EXPECT_EQ(controller->renderGeneration(), generation);
}

TEST_F(ColourDrags, ATwoFingerDragWithReliefOffStretchesThePalette) {
    gestures().frequencyShiftPanBegan();
    const double upOneHeight = -kPictureHeight;
    gestures().frequencyShiftPanChanged(PointF{20, upOneHeight});
    EXPECT_EQ(s().coloring.frequency, 5.0);
    gestures().frequencyShiftPanChanged(PointF{0, 3 * upOneHeight});
    EXPECT_EQ(s().coloring.frequency, 8.0);
    // One height down counts from the starting 2, giving -1 and so 0.1. Counting from the 8 just
    // reached would give 5.
    gestures().frequencyShiftPanChanged(PointF{0, -upOneHeight});
    EXPECT_EQ(s().coloring.frequency, 0.1);
    EXPECT_EQ(s().coloring.reliefLightRawX, -0.5);
}

TEST_F(ColourDrags, ATwoFingerDragWithReliefOnMovesTheLightAndComesBackBitEqual) {
    controller->performCommand(CommandId::toggle3DRelief);
    const std::vector<uint8_t> lit = pictureBytes();
    // Qt gives a QImage a new cache key when it is replaced or modified, so an equal key later
    // means the kept picture was left alone.
    const qint64 keptImage = controller->lastImage().cacheKey();
    const uint64_t generation = controller->renderGeneration();

    gestures().frequencyShiftPanBegan();
    // Half the width right, half the height up: 0.75 raw units each way.
    gestures().frequencyShiftPanChanged(PointF{kPictureWidth / 2.0, -kPictureHeight / 2.0});
    // The light starts at -0.5, and half a view adds 0.75; a full width or height is therefore
    // worth 1.5 raw units.
    EXPECT_EQ(s().coloring.reliefLightRawX, 0.25);
    EXPECT_EQ(s().coloring.reliefLightRawY, 0.25);
    EXPECT_EQ(s().coloring.reliefLight, reliefLight(0.25, 0.25));
    EXPECT_EQ(s().coloring.frequency, 2.0);
    EXPECT_NE(pictureBytes(), lit);

    // Past the edge the stored position is kept as dragged; the derived light clamps.
    gestures().frequencyShiftPanChanged(PointF{2.0 * kPictureWidth, 0});
    // Two widths add 3 to the starting -0.5. The y translation is 0 again, so y returns to -0.5.
    EXPECT_EQ(s().coloring.reliefLightRawX, 2.5);
    EXPECT_EQ(s().coloring.reliefLight, reliefLight(0.85, -0.5));

    gestures().frequencyShiftPanEnded(PointF{0, 0});
    EXPECT_EQ(s().coloring.reliefLightRawX, -0.5);
    EXPECT_EQ(s().coloring.reliefLightRawY, -0.5);
    EXPECT_EQ(pictureBytes(), lit);
    // A re-light replaces neither the kept picture nor starts a render.
    EXPECT_EQ(controller->lastImage().cacheKey(), keptImage);
    EXPECT_EQ(controller->renderGeneration(), generation);
}

TEST_F(ColourDrags, ALightDragDuringARenderOnlyMovesTheStoredLight) {
    controller->performCommand(CommandId::toggle3DRelief);
    controller->render();
    // The new render has emptied the height cache, so there is nothing to light the picture from
    // until it finishes.
    ASSERT_TRUE(picture().buffers().reliefElevationCache().empty());
    const std::vector<uint8_t> before = pictureBytes();
    gestures().frequencyShiftPanBegan();
    gestures().frequencyShiftPanChanged(PointF{kPictureWidth / 2.0, 0});
    EXPECT_EQ(s().coloring.reliefLightRawX, 0.25);
    EXPECT_EQ(pictureBytes(), before);
}

TEST_F(ColourDrags, DragsLeaveAutoExplorationRunning) {
    controller->toggleAuto();
    // Read before the drags, so that the question afterwards is about this very timer.
    const Scheduler::TimerId step = s().timers.autoTimer;
    gestures().paletteShiftPanBegan();
    gestures().paletteShiftPanChanged(PointF{0, -10});
    gestures().frequencyShiftPanBegan();
    gestures().frequencyShiftPanChanged(PointF{0, -10});
    EXPECT_TRUE(s().modes.autoEnabled);
    EXPECT_TRUE(scheduler.isActive(step));
}

}  // namespace
}  // namespace spiral::testing
