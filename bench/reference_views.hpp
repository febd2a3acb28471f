#pragma once
// The four reference views of the benchmarks, shared by tests that compare paths.
#include <array>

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


}  // namespace spiral::reference
