#pragma once
// A 2048-point forward real FFT whose squared magnitudes follow the packed-real
// convention the analysis thresholds were tuned on: every value is twice the
// textbook DFT, and element 0 carries DC² + Nyquist² together.
//
// The FFTW plan is made once at construction (the planner is not thread-safe);
// transform() may then run on any one thread at a time.
#include <array>
#include <cstddef>

namespace spiral {

class RealFft {
public:
    static constexpr std::size_t size = 2048;
    static constexpr std::size_t bins = size / 2;  // magnitudes 0…1023

    RealFft();
    ~RealFft();
    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    // The samples to transform; callers fill all `size` of them.
    float* input() { return input_; }

    // Transforms input() and fills magnitudes() with (2·|X[k]|)² for k = 1…1023 and
    // (2·X[0])² + (2·X[1024])² in element 0.
    void transform();
    const std::array<float, bins>& magnitudes() const { return magnitudes_; }

private:
    float* input_ = nullptr;   // fftwf_malloc'd, aligned for SIMD
    void* output_ = nullptr;   // fftwf_complex[size / 2 + 1]
    void* plan_ = nullptr;     // fftwf_plan
    std::array<float, bins> magnitudes_{};
};

}  // namespace spiral
