#pragma once
// The four reference views of the benchmarks, shared by the tests that compare paths and
// by the tool that draws the built-in palettes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/kernels.hpp"
#include "engine/parallel.hpp"
#include "engine/shading.hpp"
#include "engine/viewport.hpp"

namespace spiral::reference {

struct ReferenceView {
    const char* name;
    double centerX;
    double centerY;
    double width;  // plane width; the height follows the buffer's aspect
};

inline constexpr std::array<ReferenceView, 4> kReferenceViews{{
    {"default", -0.5, 0.0, 4.0},
    {"seahorse", -0.743643887037151, 0.131825904205330, 4e-6},
    {"period3", -0.1226, 0.7449, 0.05},
    {"needle", -1.985540371654130, 0.0, 4e-9},
}};

// Square pixels over a view at width x height: pixel (i, j) has
// c = (i * dx + xmin, ymax - j * dx), under the ceiling the application gives the view.
struct ReferenceLayout {
    int32_t maxIterations = 0;
    double xmin = 0;
    double ymax = 0;
    double dx = 0;  // also the pixel size
};

inline ReferenceLayout referenceLayout(const ReferenceView& view, int width, int height) {
    ReferenceLayout layout;
    layout.maxIterations = maxIterationsForWidth(view.width);
    layout.xmin = view.centerX - view.width / 2;
    layout.ymax = view.centerY + view.width * height / width / 2;
    layout.dx = view.width / width;
    return layout;
}

// The stored records of a whole render of a view at width x height (see ReferenceLayout).
struct ReferenceRecords {
    std::vector<PixelExtendedData> records;  // row-major from the top row
    int32_t maxIterations = 0;
    double pixelSize = 0;  // dx
};

inline ReferenceRecords computeReferenceRecords(const ReferenceView& view, int width, int height, Executor& ex) {
    const ReferenceLayout layout = referenceLayout(view, width, height);
    ReferenceRecords out;
    out.maxIterations = layout.maxIterations;
    out.pixelSize = layout.dx;
    out.records.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    ex.parallelRowsBlocking(height, [&](int j) {
        std::vector<OrbitResult> row(static_cast<size_t>(width));
        mandelbrotRow(layout.maxIterations, layout.xmin, layout.dx, layout.ymax - static_cast<double>(j) * layout.dx,
                      width, row.data());
        PixelExtendedData* dst = out.records.data() + static_cast<size_t>(j) * static_cast<size_t>(width);
        for (int i = 0; i < width; ++i) {
            dst[i] = PixelExtendedData{static_cast<float>(row[static_cast<size_t>(i)].nu),
                                       static_cast<float>(row[static_cast<size_t>(i)].distance),
                                       static_cast<float>(row[static_cast<size_t>(i)].trap)};
        }
    });
    return out;
}

}  // namespace spiral::reference
