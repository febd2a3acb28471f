#pragma once
// Tests run once per SIMD kernel path; a path the processor lacks is skipped.
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/kernels.hpp"

namespace spiral::test {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

// Test name suffix of a kernel path.
inline std::string kernelPathName(const testing::TestParamInfo<KernelPath>& param) {
    return param.param == KernelPath::scalar ? "Scalar" : param.param == KernelPath::avx2 ? "Avx2" : "Avx512";
}

class OnSimdPath : public testing::TestWithParam<KernelPath> {
protected:
    void SetUp() override {
        if (resolvedKernelPath(GetParam()) != GetParam()) GTEST_SKIP() << "this processor lacks the instructions";
    }
};

}  // namespace spiral::test
