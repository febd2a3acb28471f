/*
 * Pins how repeated recolour requests collapse into one call made later. Counts holds what the
 * callbacks read and write, actionsFor binds them to it by reference, and processEvents runs the
 * waiting turn. Counts therefore has to be declared before the coalescer, so that it outlives the
 * callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCoreApplication>

#include "tuning/recolor_coalescer.hpp"

namespace spiral {
namespace {

struct Counts {
    bool rendering = false;
    int recolors = 0;
    int deferrals = 0;
};

RecolorCoalescer::Actions actionsFor(Counts& counts) {
    // Positional order matters: rendering query, deferral, recolour, poster. The empty poster
    // leaves the turn to the Qt event loop, which is why the tests call processEvents.
    return {[&counts] { return counts.rendering; }, [&counts] { ++counts.deferrals; }, [&counts] { ++counts.recolors; }, {}};
}

TEST(RecolorCoalescer, BurstWithinOneTurnGivesOneRecolour) {
    Counts counts;
    RecolorCoalescer coalescer(actionsFor(counts));
    for (int i = 0; i < 50; ++i) coalescer.scheduleRecolor();
    EXPECT_TRUE(coalescer.recolorPending());
    EXPECT_EQ(counts.recolors, 0);  // nothing during the event itself
    QCoreApplication::processEvents();
    EXPECT_EQ(counts.recolors, 1);
    EXPECT_FALSE(coalescer.recolorPending());
    coalescer.scheduleRecolor();  // a later turn gets its own
    QCoreApplication::processEvents();
    EXPECT_EQ(counts.recolors, 2);
}

TEST(RecolorCoalescer, DuringARenderTheRecolourWaitsForItsEnd) {
    Counts counts;
    counts.rendering = true;
    RecolorCoalescer coalescer(actionsFor(counts));
    coalescer.scheduleRecolor();
    coalescer.scheduleRecolor();
    QCoreApplication::processEvents();
    EXPECT_EQ(counts.recolors, 0);
    EXPECT_EQ(counts.deferrals, 1);
}

TEST(RecolorCoalescer, DestroyedBeforeItsTurnDoesNothing) {
    Counts counts;
    {
        RecolorCoalescer coalescer(actionsFor(counts));
        coalescer.scheduleRecolor();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(counts.recolors, 0);
}

TEST(RecolorCoalescer, AnInjectedPosterDecidesTheTurn) {
    Counts counts;
    std::vector<std::function<void()>> queued;
    RecolorCoalescer::Actions actions = actionsFor(counts);
    actions.post = [&queued](std::function<void()> task) { queued.push_back(std::move(task)); };
    auto coalescer = std::make_unique<RecolorCoalescer>(actions);
    coalescer->scheduleRecolor();
    coalescer->scheduleRecolor();
    // The second request finds one already pending and posts no further task.
    ASSERT_EQ(queued.size(), 1u);
    // An injected poster replaces the event loop, so running the loop must change nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(counts.recolors, 0);
    queued[0]();
    EXPECT_EQ(counts.recolors, 1);

    coalescer->scheduleRecolor();
    coalescer.reset();  // gone before its turn
    // The queued task has outlived its coalescer, so it must detect that and return without
    // touching the destroyed object.
    queued[1]();
    EXPECT_EQ(counts.recolors, 1);
}

}  // namespace
}  // namespace spiral
