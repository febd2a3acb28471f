#pragma once
// Stable CTest names for table cases: each case carries its own `name`.
#include <gtest/gtest.h>

#include <string>

namespace spiral {

struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace spiral
