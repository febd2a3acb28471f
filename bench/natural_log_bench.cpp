// The engine's logarithm against the library's, one thread, over the values the escape records
// and the colouring give it: squared escape radii (65536 up to 1e300) and nu + 1 for counts up
// to 8000. `library` is std::log one value at a time; the others are naturalLogs on a path.
// Counter: logs_per_s.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/natural_log.hpp"

namespace spiral {
namespace {

constexpr int kCount = 4096;

std::vector<double> inputs(bool escapes) {
    std::mt19937_64 random(1);
    std::vector<double> values(kCount);
    if (escapes) {
        std::uniform_int_distribution<uint64_t> bits(std::bit_cast<uint64_t>(65536.0), std::bit_cast<uint64_t>(1e300));
        for (double& v : values) v = std::bit_cast<double>(bits(random));
    } else {
        std::uniform_real_distribution<double> counts(0, 8000);
        for (double& v : values) v = static_cast<double>(static_cast<float>(counts(random))) + 1;
    }
    return values;
}

void logBenchmark(benchmark::State& state, bool escapes, bool library, KernelPath path) {
    if (!library && path != KernelPath::scalar && resolvedKernelPath(path) != path) {
        state.SkipWithError("this machine lacks the instructions");
        return;
    }
    const std::vector<double> in = inputs(escapes);
    std::vector<double> out(kCount);
    for (auto _ : state) {
        if (library) {
            for (int k = 0; k < kCount; ++k) out[k] = std::log(in[k]);
        } else {
            naturalLogs(in.data(), out.data(), kCount, path);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["logs_per_s"] = benchmark::Counter(kCount, benchmark::Counter::kIsIterationInvariantRate);
}

const bool registered = [] {
    for (const auto& [inputName, escapes] : {std::pair{"escapes", true}, std::pair{"counts", false}}) {
        const std::string suffix = std::string("/") + inputName;
        benchmark::RegisterBenchmark(("BM_Log/library" + suffix).c_str(), logBenchmark, escapes, true,
                                     KernelPath::scalar);
        for (const auto& [pathName, path] : {std::pair{"scalar", KernelPath::scalar}, std::pair{"avx2", KernelPath::avx2},
                                             std::pair{"avx512", KernelPath::avx512}}) {
            benchmark::RegisterBenchmark(("BM_Log/" + std::string(pathName) + suffix).c_str(), logBenchmark, escapes,
                                         false, path);
        }
    }
    return true;
}();

}  // namespace
}  // namespace spiral
