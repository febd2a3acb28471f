/*
 * Lights a coloured picture as if it were a landscape, changing its pixels in place.
 * reliefElevation turns iteration records into heights, reliefLight turns a raw light position
 * into a direction and a drama value, and reliefPassParams derives the constants of the pass from
 * these. applyReliefPass then runs shadeReliefRow over the rows, where slopes between neighbouring
 * heights give a surface normal, a diffuse term and a highlight. The SSE2 and scalar paths must
 * keep the same operations in the same order, or their bytes would differ.
 */
#include "engine/relief.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/parallel.hpp"

namespace spiral {

namespace {

// Clamp to the raw light square; a value that is not a number takes the low edge.
double clampRaw(double v) {
    // std::min and std::max would let NaN through, so it is tested first.
    if (std::isnan(v)) return -reliefLightRawLimit;
    return std::min(std::max(v, -reliefLightRawLimit), reliefLightRawLimit);
}

// max(v, 0) that also maps NaN to 0, so a broken neighbour cannot poison a byte.
inline float positiveOrZero(float v) { return v > 0.0f ? v : 0.0f; }

// Clamping comes before the cast because converting an out-of-range float to int is undefined. NaN
// fails the first comparison and becomes 0; 200.9 is cut to 200.
inline uint8_t toByte(float v) {
    v = v > 0.0f ? v : 0.0f;
    v = v < 255.0f ? v : 255.0f;
    return static_cast<uint8_t>(static_cast<int>(v));
}

// The pass's uniform values, gathered so the per-pixel code reads them by name.
struct RowLight {
    float edgeCalm, heightScale;
    float lightX, lightY, lightZ;
    float halfX, halfY, halfZ;
    float shadowFloor, shine;
};

// Row j's own heights, the clamped rows above and below, and its pixels.
struct RowSpan {
    const float* rowH;
    const float* upH;
    const float* downH;
    uint8_t* rowPx;
};

// At the top and bottom edges the missing neighbour row is replaced by the row itself, so the
// vertical slope there spans one step instead of two and no row outside the picture is read.
RowSpan rowSpan(int row, int width, int height, const float* heights, uint8_t* rgba) {
    const size_t w = static_cast<size_t>(width);
    return RowSpan{heights + static_cast<size_t>(row) * w,
                   heights + static_cast<size_t>(std::max(row - 1, 0)) * w,
                   heights + static_cast<size_t>(std::min(row + 1, height - 1)) * w,
                   rgba + static_cast<size_t>(row) * w * 4};
}

// Steps 2 to 7 of one pixel, given the heights of its four clamped neighbours.
inline void lightPixel(float hLeft, float hRight, float hUp, float hDown, const RowLight& p, uint8_t* px) {
    // Differences across two pixels, not halved; heightScale sets the final steepness.
    float gx = hRight - hLeft;
    float gy = hDown - hUp;
    const float g = std::sqrt(gx * gx + gy * gy);
    // Caps the slope's length at edgeCalm but keeps its direction, which tames the jumps at sharp
    // edges. With a limit of 0.1, a slope of (0.3, 0.4) has length 0.5 and becomes (0.06, 0.08).
    if (g > p.edgeCalm) {
        const float k = p.edgeCalm / g;
        gx = gx * k;
        gy = gy * k;
    }
    // The normal is (-slope x, -slope y, 1) scaled to unit length. The constant 1 keeps the length
    // at 1 or more, so the divisions cannot hit zero.
    const float ax = -gx * p.heightScale;
    const float ay = -gy * p.heightScale;
    const float len = std::sqrt(ax * ax + ay * ay + 1.0f);
    const float nx = ax / len;
    const float ny = ay / len;
    const float nz = 1.0f / len;

    // Flat ground has the normal (0, 0, 1), so its diffuse value is simply lightZ. Slopes facing
    // away from the light stop at 0.
    const float diffuse = positiveOrZero(nx * p.lightX + ny * p.lightY + nz * p.lightZ);
    // Maps diffuse 0..1 to shadowFloor..1, so the darkest slope still keeps that share of its
    // colour.
    const float lit = p.shadowFloor + (1.0f - p.shadowFloor) * diffuse;

    float s = positiveOrZero(nx * p.halfX + ny * p.halfY + nz * p.halfZ);
    // Four squarings raise s to the 16th power, which narrows the highlight: 0.9 falls to about
    // 0.19 and 0.5 to almost nothing.
    s = s * s;
    s = s * s;
    s = s * s;
    s = s * s;
    s = s * p.shine;

    // The highlight adds the average of the pixel and white, so it keeps some of the pixel's hue.
    // With lit 0.5, s 0.2 and v 100 the sum is 50 + 35.5, stored as 85. Alpha is not touched.
    for (int c = 0; c < 3; ++c) {
        const float v = static_cast<float>(px[c]);
        px[c] = toByte(lit * v + s * (v + 255.0f) / 2.0f);
    }
}

inline void lightColumn(int i, int width, const RowSpan& r, const RowLight& p) {
    const float h = r.rowH[i];
    // Written as a negated comparison so that NaN returns as well. Skipped pixels keep their
    // colour, though their heights still shape the slopes of their neighbours.
    if (!(h < 1.0f)) return;  // interior, or not a number
    const int left = std::max(i - 1, 0);
    const int right = std::min(i + 1, width - 1);
    lightPixel(r.rowH[left], r.rowH[right], r.upH[i], r.downH[i], p, r.rowPx + static_cast<size_t>(i) * 4);
}

#if defined(__SSE2__)
// Four pixels i..i+3 whose left and right neighbours are all inside the row. Every
// step is the scalar one lane by lane (IEEE single add, sub, mul, div, sqrt; the
// min/max operand order matches positiveOrZero and toByte), so the bytes are identical.
inline void lightFour(int i, const RowSpan& r, const RowLight& p) {
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 h = _mm_loadu_ps(r.rowH + i);
    const __m128 keep = _mm_cmplt_ps(h, one);  // false for interior and NaN
    if (_mm_movemask_ps(keep) == 0) return;

    __m128 gx = _mm_sub_ps(_mm_loadu_ps(r.rowH + i + 1), _mm_loadu_ps(r.rowH + i - 1));
    __m128 gy = _mm_sub_ps(_mm_loadu_ps(r.downH + i), _mm_loadu_ps(r.upH + i));
    const __m128 g = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(gx, gx), _mm_mul_ps(gy, gy)));
    const __m128 calm = _mm_set1_ps(p.edgeCalm);
    const __m128 steep = _mm_cmpgt_ps(g, calm);
    // Lanes that are not steep keep their slope untouched (no multiplication by 1 needed).
    const __m128 k = _mm_div_ps(calm, g);
    // Selects per lane by mask. Where g is 0 the division above may yield infinity or NaN, but
    // that lane is not steep, so the result is discarded.
    gx = _mm_or_ps(_mm_and_ps(steep, _mm_mul_ps(gx, k)), _mm_andnot_ps(steep, gx));
    gy = _mm_or_ps(_mm_and_ps(steep, _mm_mul_ps(gy, k)), _mm_andnot_ps(steep, gy));

    const __m128 signBit = _mm_set1_ps(-0.0f);
    const __m128 scale = _mm_set1_ps(p.heightScale);
    // Flipping the sign bit matches the scalar negation even for zero, where subtracting from 0
    // would give a different sign.
    const __m128 ax = _mm_mul_ps(_mm_xor_ps(gx, signBit), scale);
    const __m128 ay = _mm_mul_ps(_mm_xor_ps(gy, signBit), scale);
    const __m128 len = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(ax, ax), _mm_mul_ps(ay, ay)), one));
    const __m128 nx = _mm_div_ps(ax, len);
    const __m128 ny = _mm_div_ps(ay, len);
    const __m128 nz = _mm_div_ps(one, len);

    auto dot = [&](float x, float y, float z) {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, _mm_set1_ps(x)), _mm_mul_ps(ny, _mm_set1_ps(y))),
                          _mm_mul_ps(nz, _mm_set1_ps(z)));
    };
    // _mm_max_ps returns its second operand when a lane is NaN, so zero must come second to get
    // the scalar result.
    const __m128 diffuse = _mm_max_ps(dot(p.lightX, p.lightY, p.lightZ), zero);
    const __m128 floorV = _mm_set1_ps(p.shadowFloor);
    const __m128 lit = _mm_add_ps(floorV, _mm_mul_ps(_mm_sub_ps(one, floorV), diffuse));
    __m128 s = _mm_max_ps(dot(p.halfX, p.halfY, p.halfZ), zero);
    s = _mm_mul_ps(s, s);
    s = _mm_mul_ps(s, s);
    s = _mm_mul_ps(s, s);
    s = _mm_mul_ps(s, s);
    s = _mm_mul_ps(s, _mm_set1_ps(p.shine));

    const __m128 white = _mm_set1_ps(255.0f);
    const __m128 two = _mm_set1_ps(2.0f);
    const __m128i byteMask = _mm_set1_epi32(0xff);
    __m128i* where = reinterpret_cast<__m128i*>(r.rowPx + static_cast<size_t>(i) * 4);
    const __m128i old = _mm_loadu_si128(where);
    __m128i lightened = _mm_and_si128(old, _mm_set1_epi32(static_cast<int>(0xff000000u)));  // alpha kept
    for (int c = 0; c < 3; ++c) {
        // Shifting by 8 * c and masking isolates one channel of all four pixels, red first.
        const __m128 v = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(old, 8 * c), byteMask));
        __m128 out = _mm_add_ps(_mm_mul_ps(lit, v), _mm_div_ps(_mm_mul_ps(s, _mm_add_ps(v, white)), two));
        out = _mm_min_ps(_mm_max_ps(out, zero), white);
        lightened = _mm_or_si128(lightened, _mm_slli_epi32(_mm_cvttps_epi32(out), 8 * c));
    }
    const __m128i keepI = _mm_castps_si128(keep);
    // The store covers all four pixels, so lanes that failed the height test get their old bytes
    // back.
    _mm_storeu_si128(where, _mm_or_si128(_mm_and_si128(keepI, lightened), _mm_andnot_si128(keepI, old)));
}
#endif


}  // namespace

// The further the raw position is from the centre, the lower the light stands and the higher the
// drama. The default (-0.5, -0.5) has r of about 0.707 and z of about 0.546, which normalises to
// roughly (-0.56, -0.56, 0.61).
ReliefLight reliefLight(double rawX, double rawY) {
    const double x = clampRaw(rawX);
    const double y = clampRaw(rawY);
    const double r = std::sqrt(x * x + y * y);
    // The lower bound of 0.25 keeps the light above the surface however far out the position is.
    const double z = std::min(std::max(0.9 - 0.5 * r, 0.25), 0.95);
    const double n = std::sqrt(x * x + y * y + z * z);
    if (!(n > 0)) return ReliefLight{0, 0, 1, 0};
    ReliefLight light;
    light.x = static_cast<float>(x / n);
    light.y = static_cast<float>(y / n);
    light.z = static_cast<float>(z / n);
    // Reaches 1 at maxReliefLightRadius and stays there, since the corners of the clamped square
    // may lie further out.
    light.drama = static_cast<float>(std::min(r / maxReliefLightRadius, 1.0));
    return light;
}

// Computed on the first call, which C++ makes thread-safe, and the reference stays valid for the
// rest of the program.
const ReliefLight& defaultReliefLight() {
    static const ReliefLight light = reliefLight(-0.5, -0.5);
    return light;
}

// Adds the sound boost and limits the sum to 0..1, so 0.8 with a boost of 0.5 gives 1. Without a
// boost, drama is returned exactly as given and is not clamped.
float effectiveDrama(float drama, double soundReliefDramaBoost) {
    if (soundReliefDramaBoost == 0) return drama;
    const double sum = soundReliefDramaBoost + static_cast<double>(drama);
    // The clamp below would pass NaN on, so it is turned into 0 here.
    if (std::isnan(sum)) return 0.0f;
    return static_cast<float>(std::min(std::max(sum, 0.0), 1.0));
}

// A height is ln(nu + 1) / ln(maxIterations + 1), so low counts get more of the range than a
// linear scale would give them. At a ceiling of 1000, a nu of about 30.6 already reaches 0.5. A
// height of 1 is what the lighting step treats as interior.
std::vector<float> reliefElevation(const PixelExtendedData* records, size_t count, int32_t maxIterations) {
    std::vector<float> heights(count, 0.0f);
    // A ceiling of 0 would make the divisor ln(1) = 0. The result still has count entries, all
    // flat ground.
    if (maxIterations <= 0 || records == nullptr) return heights;
    // Both logarithms go through the same function, so nu == maxIterations divides
    // a value by itself and the interior is exactly 1 at every ceiling.
    auto lnPlusOne = [](float v) { return static_cast<float>(std::log(static_cast<double>(v + 1.0f))); };
    const float lnMax = lnPlusOne(static_cast<float>(maxIterations));
    for (size_t k = 0; k < count; ++k) {
        const float nu = records[k].nu;
        heights[k] = lnPlusOne(nu > 0.0f ? nu : 0.0f) / lnMax;  // NaN counts as 0
    }
    return heights;
}

ReliefPassParams reliefPassParams(float lightX, float lightY, float lightZ, float drama,
                                  const ShadingTuning& tuning) {
    ReliefPassParams p;
    p.lightX = lightX;
    p.lightY = lightY;
    p.lightZ = lightZ;

    // The half vector lies midway between the light and a viewer straight above at (0, 0, 1): add
    // the two and normalise. It drives the highlight in the row code.
    const float hz = lightZ + 1.0f;
    const float len = std::sqrt(lightX * lightX + lightY * lightY + hz * hz);
    // The sum is zero only for a light pointing exactly away from the viewer, and there is no
    // direction to normalise then.
    if (len > 0.0f) {
        p.halfX = lightX / len;
        p.halfY = lightY / len;
        p.halfZ = hz / len;
    } else {
        p.halfX = 0.0f;
        p.halfY = 0.0f;
        p.halfZ = 1.0f;
    }

    // More drama means deeper shadows: the floor falls from 0.45 at drama 0 to 0.20 at drama 1.
    p.shadowFloor = 0.45f - 0.25f * drama;
    if (tuning.reliefShadow != 0) {
        p.shadowFloor = p.shadowFloor + static_cast<float>(tuning.reliefShadow);
        // Clamped because the tuning may push the floor either way. At 1 the diffuse term would
        // cancel out, so 0.95 leaves some shading.
        p.shadowFloor = std::min(std::max(p.shadowFloor, 0.0f), 0.95f);
    }
    // Rises from 2 to 3.5 with drama, and the shine below from 0.65 to 1.2. Their tuning values
    // are multipliers with 1 as neutral, unlike the shadow tuning, which is added and has 0 as
    // neutral.
    p.heightScale = 2.0f + 1.5f * drama;
    if (tuning.reliefHeight != 1) p.heightScale = p.heightScale * static_cast<float>(tuning.reliefHeight);
    p.shine = 0.65f + 0.55f * drama;
    if (tuning.reliefShine != 1) p.shine = p.shine * static_cast<float>(tuning.reliefShine);
    p.edgeCalm = static_cast<float>(tuning.reliefEdgeCalm);
    return p;
}

// Plain version of shadeReliefRow, one column at a time. It gives the same bytes, so the two can
// be checked against each other.
void shadeReliefRowScalar(int row, int width, int height, const float* heights, float edgeCalm, float heightScale,
                          float lightX, float lightY, float lightZ, float halfX, float halfY, float halfZ,
                          uint8_t* rgba, float shadowFloor, float shine) {
    // Also protects rowSpan, which would form pointers outside the buffers for a row out of range.
    if (width <= 0 || height <= 0 || row < 0 || row >= height) return;
    const RowLight p{edgeCalm, heightScale, lightX, lightY, lightZ, halfX, halfY, halfZ, shadowFloor, shine};
    const RowSpan r = rowSpan(row, width, height, heights, rgba);
    for (int i = 0; i < width; ++i) lightColumn(i, width, r, p);
}

void shadeReliefRow(int row, int width, int height, const float* heights, float edgeCalm, float heightScale,
                    float lightX, float lightY, float lightZ, float halfX, float halfY, float halfZ,
                    uint8_t* rgba, float shadowFloor, float shine) {
#if defined(__SSE2__)
    if (width <= 0 || height <= 0 || row < 0 || row >= height) return;
    const RowLight p{edgeCalm, heightScale, lightX, lightY, lightZ, halfX, halfY, halfZ, shadowFloor, shine};
    const RowSpan r = rowSpan(row, width, height, heights, rgba);
    // Column 0 and the last column clamp their neighbours: those stay scalar, as
    // does the tail that does not fill four lanes.
    lightColumn(0, width, r, p);
    int i = 1;
    // The bound keeps the right neighbour of the fourth lane inside the row. At width 10 the
    // blocks are columns 1 to 4 and 5 to 8, and column 9 goes to the tail loop.
    for (; i + 4 <= width - 1; i += 4) lightFour(i, r, p);
    for (; i < width; ++i) lightColumn(i, width, r, p);
#else
    shadeReliefRowScalar(row, width, height, heights, edgeCalm, heightScale, lightX, lightY, lightZ, halfX, halfY,
                         halfZ, rgba, shadowFloor, shine);
#endif
}

// Works on the pixels in place, so running it twice lights the picture twice; start from freshly
// coloured pixels. Null heights or pixels make it do nothing.
void applyReliefPass(const ReliefPassParams& params, int width, int height, const float* heights, uint8_t* rgba,
                     Executor* executor, bool blocking) {
    if (width <= 0 || height <= 0 || heights == nullptr || rgba == nullptr) return;
    // A row reads shared heights and writes only its own pixels, so the rows can run in any order
    // or at the same time.
    const std::function<void(int)> row = [&](int j) {
        shadeReliefRow(j, width, height, heights, params.edgeCalm, params.heightScale, params.lightX,
                       params.lightY, params.lightZ, params.halfX, params.halfY, params.halfZ, rgba,
                       params.shadowFloor, params.shine);
    };
    if (executor == nullptr) {
        for (int j = 0; j < height; ++j) row(j);
    } else if (blocking) {
        executor->parallelRowsBlocking(height, row);
    } else {
        executor->parallelRowsBackground(height, row);
    }
}

// Angle 0 points along positive x and 90 along positive y. 225 degrees at radius 0.707 gives about
// (-0.5, -0.5), the default light. The axes are clamped separately, so a large radius can shift
// the angle.
RawLightPosition rawLightFromPolar(double angleDegrees, double radius) {
    const double a = angleDegrees * std::numbers::pi / 180.0;
    return RawLightPosition{clampRaw(radius * std::cos(a)), clampRaw(radius * std::sin(a))};
}

}  // namespace spiral
