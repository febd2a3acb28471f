// Rows batched on their way to the owning thread: when they wait, and that none is lost.
#include <chrono>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/row_outbox.hpp"

namespace spiral {
namespace {

using std::chrono::milliseconds;

struct Sent {
    std::vector<std::vector<int>> batches;  // row numbers, per send
    RowOutbox::Send send() {
        return [this](std::shared_ptr<RowOutbox::Batch> rows) {
            std::vector<int> numbers;
            for (const RenderedRow& row : *rows) numbers.push_back(row.row);
            batches.push_back(numbers);
        };
    }
};

RenderedRow rowNumber(int j) {
    RenderedRow row;
    row.row = j;
    return row;
}

TEST(RowOutbox, SendsTheFirstRowAtOnceThenWaitsForTheInterval) {
    Sent sent;
    Clock::time_point now{std::chrono::seconds(100)};
    RowOutbox outbox(10, milliseconds(4), 100, sent.send(), [&now] { return now; });
    outbox.add(rowNumber(0));
    now += milliseconds(1);
    outbox.add(rowNumber(1));
    now += milliseconds(2);
    outbox.add(rowNumber(2));
    outbox.poll();  // 3 ms after the last send
    EXPECT_EQ(sent.batches, (std::vector<std::vector<int>>{{0}}));
    now += milliseconds(1);
    outbox.poll();  // between the parts of some row, 4 ms after
    EXPECT_EQ(sent.batches, (std::vector<std::vector<int>>{{0}, {1, 2}}));
    outbox.poll();  // nothing waits
    now += milliseconds(10);
    outbox.add(rowNumber(3));  // the interval has passed: at once
    EXPECT_EQ(sent.batches.back(), std::vector<int>{3});
}

TEST(RowOutbox, TheLastRowOrAFlushSendsEverythingThatWaits) {
    Sent sent;
    const Clock::time_point now{std::chrono::seconds(5)};
    RowOutbox outbox(3, std::chrono::hours(1), 100, sent.send(), [&now] { return now; });
    for (int j = 0; j < 3; ++j) outbox.add(rowNumber(j));
    EXPECT_EQ(sent.batches, (std::vector<std::vector<int>>{{0}, {1, 2}}));

    Sent partial;  // a superseded render stops short of its count
    RowOutbox stopped(5, std::chrono::hours(1), 100, partial.send(), [&now] { return now; });
    for (int j = 0; j < 3; ++j) stopped.add(rowNumber(j));
    stopped.poll();
    EXPECT_EQ(partial.batches.size(), 1u);
    stopped.flush();
    stopped.flush();
    EXPECT_EQ(partial.batches, (std::vector<std::vector<int>>{{0}, {1, 2}}));
}

TEST(RowOutbox, AFullBatchGoesBeforeTheInterval) {
    Sent sent;
    const Clock::time_point now{std::chrono::seconds(5)};
    RowOutbox outbox(100, std::chrono::hours(1), 3, sent.send(), [&now] { return now; });
    for (int j = 0; j < 8; ++j) outbox.add(rowNumber(j));
    EXPECT_EQ(sent.batches, (std::vector<std::vector<int>>{{0}, {1, 2, 3}, {4, 5, 6}}));
}

TEST(RowOutbox, ZeroIntervalSendsEveryRowAlone) {
    Sent sent;
    RowOutbox outbox(100, Clock::duration::zero(), 100, sent.send());
    for (int j = 0; j < 4; ++j) outbox.add(rowNumber(j));
    EXPECT_EQ(sent.batches, (std::vector<std::vector<int>>{{0}, {1}, {2}, {3}}));
}

}  // namespace
}  // namespace spiral
