// Row buffers handed back and taken again: reused whole, resized to the width asked, and kept
// only up to the pool's limit.
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/row_buffer_pool.hpp"

namespace spiral {
namespace {

size_t rowBytes(int width) { return static_cast<size_t>(width) * (4 + sizeof(PixelExtendedData)); }

TEST(RowBufferPool, TakenRowsHaveTheWidthAndReuseTheBuffersGivenBack) {
    RowBufferPool pool;
    RenderedRow first = pool.take(300);
    EXPECT_EQ(first.width, 300);
    EXPECT_EQ(first.rgba.size(), 1200u);
    EXPECT_EQ(first.data.size(), 300u);
    const uint8_t* rgba = first.rgba.data();
    const PixelExtendedData* data = first.data.data();
    pool.give(std::move(first));
    EXPECT_EQ(pool.keptBytes(), rowBytes(300));

    // Narrower and then as wide again: the same storage every time.
    for (const int width : {120, 300}) {
        RenderedRow again = pool.take(width);
        EXPECT_EQ(pool.keptBytes(), 0u);
        EXPECT_EQ(again.rgba.size(), static_cast<size_t>(width) * 4);
        EXPECT_EQ(again.data.size(), static_cast<size_t>(width));
        EXPECT_EQ(again.rgba.data(), rgba) << width;
        EXPECT_EQ(again.data.data(), data) << width;
        pool.give(std::move(again));
    }

    // Wider than any kept row: fresh room, nothing lost from the count.
    RenderedRow wide = pool.take(500);
    EXPECT_EQ(wide.data.size(), 500u);
    pool.give(std::move(wide));
    EXPECT_GE(pool.keptBytes(), rowBytes(500));
}

TEST(RowBufferPool, KeepsNoMoreThanItsLimitAndIgnoresEmptyRows) {
    RowBufferPool pool(rowBytes(100) * 3);
    std::vector<RenderedRow> rows;
    for (int k = 0; k < 5; ++k) rows.push_back(pool.take(100));
    for (RenderedRow& row : rows) pool.give(std::move(row));
    EXPECT_EQ(pool.keptBytes(), rowBytes(100) * 3);
    pool.give(RenderedRow{});
    EXPECT_EQ(pool.keptBytes(), rowBytes(100) * 3);
    for (int k = 0; k < 4; ++k) pool.take(100);
    EXPECT_EQ(pool.keptBytes(), 0u);
    EXPECT_EQ(pool.take(0).rgba.size(), 0u);
    EXPECT_EQ(pool.take(-3).data.size(), 0u);
}

}  // namespace
}  // namespace spiral
