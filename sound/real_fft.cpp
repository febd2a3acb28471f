#include "sound/real_fft.hpp"

#include <new>

#include <fftw3.h>

namespace spiral {

RealFft::RealFft() {
    input_ = static_cast<float*>(fftwf_malloc(sizeof(float) * size));
    auto* out = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * (size / 2 + 1)));
    output_ = out;
    if (!input_ || !out) {
        fftwf_free(input_);
        fftwf_free(out);
        throw std::bad_alloc();
    }
    // FFTW_ESTIMATE leaves the input untouched while planning and needs no timing runs.
    plan_ = fftwf_plan_dft_r2c_1d(static_cast<int>(size), input_, out, FFTW_ESTIMATE);
    if (!plan_) {
        fftwf_free(input_);
        fftwf_free(out);
        throw std::bad_alloc();
    }
    for (std::size_t i = 0; i < size; ++i) input_[i] = 0.0f;
}

RealFft::~RealFft() {
    fftwf_destroy_plan(static_cast<fftwf_plan>(plan_));
    fftwf_free(input_);
    fftwf_free(output_);
}

void RealFft::transform() {
    auto* out = static_cast<fftwf_complex*>(output_);
    fftwf_execute(static_cast<fftwf_plan>(plan_));
    // Packed real form at twice the textbook scale: element 0 holds DC (real part)
    // and Nyquist (imaginary part), both purely real in the textbook transform.
    const float dc = 2.0f * out[0][0];
    const float nyquist = 2.0f * out[size / 2][0];
    magnitudes_[0] = dc * dc + nyquist * nyquist;
    for (std::size_t k = 1; k < bins; ++k) {
        const float re = 2.0f * out[k][0];
        const float im = 2.0f * out[k][1];
        magnitudes_[k] = re * re + im * im;
    }
}

}  // namespace spiral
