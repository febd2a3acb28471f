/*
 * Checks the store that holds a picture's bytes, its per-pixel records, a base copy for relief and
 * a cache of relief heights. resizeBuffers has to succeed before storeRow accepts anything, and
 * storeRow writes bytes and records together or not at all. An accepted row empties the height
 * cache and raises recordsVersion; a refused row or a resize to the same size leaves both alone.
 * The picture is handed out as a shared pointer, so a holder keeps it through later resizes and a
 * release.
 */
#include "engine/pixel_buffers.hpp"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace spiral {
namespace {

TEST(PixelSizeFor, TruncatesEachSideKeepsOneAndAppliesTheCap) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double w, h, scale;
        std::optional<double> cap;
        PixelSize expected;
    };
    // The scale is applied before truncating: 300.6 * 2 = 601.2 gives 601, where truncating first
    // would give 600. Negative and NaN sides become 1. The cap bounds the longer side and shrinks
    // both by one factor, so 3000 x 1500 becomes 1000 x 500, while 800 x 600 is not enlarged to
    // meet it.
    const Case cases[] = {
        {0, 0, 2, std::nullopt, {1, 1}},
        {400.4, 300.6, 2, std::nullopt, {800, 601}},
        {1300, 810, 1.5, std::nullopt, {1950, 1215}},
        {-20, 50, 2, std::nullopt, {1, 100}},
        {nan, 50, 2, std::nullopt, {1, 100}},
        {3000, 1500, 1, 1000.0, {1000, 500}},
        {1500, 3000, 1, 1000.0, {500, 1000}},
        {800, 600, 1, 1000.0, {800, 600}},
        {5000, 2, 1, 1000.0, {1000, 1}},  // a side scaled below 1 stays 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " @" << c.scale);
        const PixelSize size = pixelSizeFor(c.w, c.h, c.scale, c.cap);
        EXPECT_EQ(size.width, c.expected.width);
        EXPECT_EQ(size.height, c.expected.height);
    }
}

std::vector<uint8_t> rgbaRow(int width, uint8_t value) {
    return std::vector<uint8_t>(static_cast<size_t>(width) * 4, value);
}

// The other two fields are nonzero as well, so records left over from an earlier size show up in
// each field.
std::vector<PixelExtendedData> dataRow(int width, float nu) {
    return std::vector<PixelExtendedData>(static_cast<size_t>(width), PixelExtendedData{nu, 1, 2});
}

TEST(PixelBuffers, NothingExistsBeforeTheFirstSizing) {
    PixelBuffers buffers;
    EXPECT_FALSE(buffers.hasBuffers());
    EXPECT_EQ(buffers.pixelBuffer(), nullptr);
    EXPECT_EQ(buffers.pixelData(), nullptr);
    EXPECT_EQ(buffers.reliefBase(), nullptr);
    const PixelDataSnapshot snapshot = buffers.pixelDataSnapshot();
    EXPECT_TRUE(snapshot.records.empty());
    EXPECT_EQ(snapshot.width, 0);
    EXPECT_EQ(snapshot.height, 0);
    // The row would fit a picture one pixel wide; it is refused because there is no buffer to take
    // it.
    EXPECT_FALSE(buffers.storeRow(rgbaRow(1, 9), dataRow(1, 3), 0));
}

TEST(PixelBuffers, ResizeGivesZeroFilledBuffersOfTheNewSize) {
    PixelBuffers buffers;
    ASSERT_TRUE(buffers.resizeBuffers(5, 3));
    // Nonzero bytes, records and heights go in first, so that the zeros and the empty cache found
    // below can only come from the resize.
    ASSERT_TRUE(buffers.storeRow(rgbaRow(5, 200), dataRow(5, 7), 1));
    buffers.reliefElevationCache().assign(15, 0.5f);

    ASSERT_TRUE(buffers.resizeBuffers(4, 2));
    EXPECT_EQ(buffers.bufferWidth(), 4);
    EXPECT_EQ(buffers.bufferHeight(), 2);
    EXPECT_TRUE(buffers.reliefElevationCache().empty());
    const ByteBuffer& picture = *buffers.pixelBuffer();
    ASSERT_EQ(picture.size(), 4u * 2 * 4);
    EXPECT_TRUE(std::all_of(picture.begin(), picture.end(), [](uint8_t b) { return b == 0; }));
    const uint8_t* base = buffers.reliefBase();
    // 4 x 2 pixels of 4 bytes make 32.
    EXPECT_TRUE(std::all_of(base, base + 32, [](uint8_t b) { return b == 0; }));
    const PixelDataSnapshot snapshot = buffers.pixelDataSnapshot();
    ASSERT_EQ(snapshot.records.size(), 8u);
    for (const PixelExtendedData& r : snapshot.records) {
        EXPECT_EQ(r.nu, 0.0f);
        EXPECT_EQ(r.distance, 0.0f);
        EXPECT_EQ(r.trapDistance, 0.0f);
    }
}

TEST(PixelBuffers, ResizingToTheSameSizeKeepsPictureRecordsAndCache) {
    PixelBuffers buffers;
    ASSERT_TRUE(buffers.resizeBuffers(3, 2));
    ASSERT_TRUE(buffers.storeRow(rgbaRow(3, 42), dataRow(3, 11), 0));
    buffers.reliefElevationCache().assign(6, 0.25f);
    const auto picture = buffers.pixelBuffer();
    const uint64_t version = buffers.recordsVersion();

    EXPECT_TRUE(buffers.resizeBuffers(3, 2));
    // Compares pointers, not contents: the same allocation must remain, so that a picture already
    // handed out is still the current one.
    EXPECT_EQ(buffers.pixelBuffer(), picture);
    EXPECT_EQ((*picture)[0], 42);
    // Index 2 is the last record of row 0.
    EXPECT_EQ(buffers.pixelData()[2].nu, 11.0f);
    EXPECT_EQ(buffers.reliefElevationCache().size(), 6u);
    // An unchanged version means that whatever was derived from the records still holds.
    EXPECT_EQ(buffers.recordsVersion(), version);
}

TEST(PixelBuffers, RejectedRowsChangeNothingAndKeepTheCache) {
    PixelBuffers buffers;
    ASSERT_TRUE(buffers.resizeBuffers(3, 2));
    buffers.reliefElevationCache().assign(6, 0.25f);
    const uint64_t version = buffers.recordsVersion();
    struct Case {
        const char* what;
        size_t rgbaWidth, dataWidth;
        int row;
    };
    // Rows run from 0 to height - 1, and a row needs at least width * 4 bytes and width records.
    // In the last two cases one array is long enough and the other short, so both lengths have to
    // be checked before either is copied.
    const Case cases[] = {
        {"row -1", 3, 3, -1},
        {"row = height", 3, 3, 2},
        {"short picture row", 2, 3, 0},
        {"short record row", 3, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(buffers.storeRow(rgbaRow(static_cast<int>(c.rgbaWidth), 9),
                                      dataRow(static_cast<int>(c.dataWidth), 5), c.row));
        EXPECT_EQ(buffers.reliefElevationCache().size(), 6u);
        EXPECT_EQ(buffers.recordsVersion(), version);
        const ByteBuffer& picture = *buffers.pixelBuffer();
        // Looks at the whole picture, since a row number out of range could have landed in another
        // row.
        EXPECT_TRUE(std::all_of(picture.begin(), picture.end(), [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(buffers.pixelData()[0].nu, 0.0f);
    }
}

TEST(PixelBuffers, AcceptedRowLandsInItsPlaceAndEmptiesTheCache) {
    PixelBuffers buffers;
    ASSERT_TRUE(buffers.resizeBuffers(3, 3));
    buffers.reliefElevationCache().assign(9, 0.25f);
    const uint64_t version = buffers.recordsVersion();

    std::vector<uint8_t> rgba = rgbaRow(3, 0);
    for (size_t k = 0; k < rgba.size(); ++k) rgba[k] = static_cast<uint8_t>(k + 1);
    rgba.push_back(99);  // a longer array is fine: one row is taken from its start
    ASSERT_TRUE(buffers.storeRow(rgba, dataRow(3, 6), 1));

    // The heights are computed from the records, so one new row makes the cached ones stale.
    EXPECT_TRUE(buffers.reliefElevationCache().empty());
    EXPECT_GT(buffers.recordsVersion(), version);
    const ByteBuffer& picture = *buffers.pixelBuffer();
    for (size_t k = 0; k < picture.size(); ++k) {
        // A row is 3 * 4 = 12 bytes, so row 1 covers bytes 12 to 23 and, below, records 3 to 5.
        // The 99 past the row's end must not spill into byte 24.
        const bool inRow = k >= 12 && k < 24;
        EXPECT_EQ(picture[k], inRow ? static_cast<uint8_t>(k - 12 + 1) : 0) << k;
    }
    const PixelDataSnapshot snapshot = buffers.pixelDataSnapshot();
    EXPECT_EQ(snapshot.width, 3);
    EXPECT_EQ(snapshot.height, 3);
    for (size_t k = 0; k < snapshot.records.size(); ++k) {
        EXPECT_EQ(snapshot.records[k].nu, (k >= 3 && k < 6) ? 6.0f : 0.0f) << k;
    }
}

TEST(PixelBuffers, PublishedPictureOutlivesAResize) {
    PixelBuffers buffers;
    ASSERT_TRUE(buffers.resizeBuffers(2, 1));
    ASSERT_TRUE(buffers.storeRow(rgbaRow(2, 77), dataRow(2, 1), 0));
    const std::shared_ptr<ByteBuffer> published = buffers.pixelBuffer();

    ASSERT_TRUE(buffers.resizeBuffers(4, 4));
    // The resize must allocate a new buffer; resizing the shared one in place would change the
    // picture under its holder.
    EXPECT_NE(buffers.pixelBuffer(), published);
    ASSERT_EQ(published->size(), 8u);
    EXPECT_EQ((*published)[7], 77);

    // Release drops only the store's own reference, so the bytes live as long as `published` does.
    buffers.release();
    EXPECT_FALSE(buffers.hasBuffers());
    EXPECT_EQ((*published)[0], 77);
}

TEST(PixelBuffers, UnaffordableSizeLeavesTheBuffersAbsent) {
    PixelBuffers buffers;
    ASSERT_TRUE(buffers.resizeBuffers(4, 4));
    const int huge = std::numeric_limits<int>::max();
    // The picture alone would take about 1.8e19 bytes, and the product of the sides already
    // overflows int, so the size has to be computed in a wider type.
    EXPECT_FALSE(buffers.resizeBuffers(huge, huge));
    // After a failed resize the old 4 x 4 buffers are gone too. A caller must not go on using raw
    // pointers from before, and has nothing to store into until a later sizing succeeds.
    EXPECT_FALSE(buffers.hasBuffers());
    EXPECT_EQ(buffers.pixelData(), nullptr);
    EXPECT_EQ(buffers.reliefBase(), nullptr);
    EXPECT_EQ(buffers.bufferWidth(), 0);
    EXPECT_EQ(buffers.bufferHeight(), 0);
    EXPECT_FALSE(buffers.storeRow(rgbaRow(4, 1), dataRow(4, 1), 0));

    EXPECT_TRUE(buffers.resizeBuffers(4, 4));  // a later sizing recovers
    EXPECT_TRUE(buffers.hasBuffers());
}

}  // namespace
}  // namespace spiral
