/*
 * Hands closures to a MainPoster and checks that posting from a worker thread only queues them.
 * They run later, in posting order, on the application object's thread once the test turns the
 * event loop, and not at all if the receiver is deleted first.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QObject>
#include <QTest>

#include "platform/main_poster.hpp"

namespace spiral {
namespace {

TEST(MainPoster, RunsClosuresOnTheGuiThreadInPostingOrder) {
    QObject receiver;
    const MainPoster post = makeMainPoster(&receiver);
    std::vector<int> order;
    std::vector<bool> onGuiThread;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            post([&, i] {
                order.push_back(i);
                onGuiThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
            });
        }
    });
    worker.join();
    // The worker has been joined, so all three posts are done; an empty vector here shows that
    // posting did not run them on the worker.
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 3; }, 5000));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(onGuiThread, (std::vector<bool>{true, true, true}));
}

TEST(MainPoster, DropsClosuresWhoseReceiverIsGone) {
    auto* receiver = new QObject;
    const MainPoster post = makeMainPoster(receiver);
    bool ran = false;
    post([&] { ran = true; });
    delete receiver;
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace spiral
