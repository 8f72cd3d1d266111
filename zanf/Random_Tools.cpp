/*
 * Turns uniform random numbers into deviates of many distributions, mostly by rejection: a
 * candidate is drawn, cheap bounds accept or refuse most of the doubtful work away, and a
 * logarithm or power settles the rest. Several generators keep derived constants in shared setup
 * records, filled when first is true or the record is not yet valid; after a change of parameters
 * the caller has to pass first = true, or the old constants stay in force. Generators that check
 * their parameters clear the error state on entry, and a refusal sets it and leaves the result
 * argument as it was. Gamma, chi-square, Poisson and the multivariate normal build on the simpler
 * generators here.
 */
#include "zanf/Random_Tools.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Random.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"

namespace Random_Tools {

namespace {

// ---- Constants. Each is pinned to its single- or double-precision bit pattern, so that a
// mistyped digit cannot change the deviates silently.

constexpr std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }
constexpr std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Smallest normal and largest finite single-precision values.
constexpr float TINY = 1.1754944e-38f;
constexpr float HUGE_SP = 3.4028235e38f;
static_assert(bits(TINY) == 0x00800000u);
static_assert(bits(HUGE_SP) == 0x7F7FFFFFu);

// Normal deviate, ratio of uniforms with quadratic bounds.
constexpr float LEVA_S = 0.449871f;
constexpr float LEVA_T = -0.386595f;
constexpr float LEVA_A = 0.19600f;
constexpr float LEVA_B = 0.25472f;
// Below R1 a point is accepted and above R2 refused without a logarithm; only the narrow band
// between them needs the exact test, so R1 must stay below R2.
constexpr float LEVA_R1 = 0.27597f;
constexpr float LEVA_R2 = 0.27846f;
// Half of this is about 0.8578, the bound sqrt(2/e) on v, so v - 0.5 times the scale covers the
// full width of the region.
constexpr float LEVA_V_SCALE = 1.7156f;
static_assert(bits(LEVA_S) == 0x3EE6557Eu);
static_assert(bits(LEVA_T) == 0xBEC5EFC8u);
static_assert(bits(LEVA_A) == 0x3E48B439u);
static_assert(bits(LEVA_B) == 0x3E826AA9u);
static_assert(bits(LEVA_R1) == 0x3E8D4BF1u);
static_assert(bits(LEVA_R2) == 0x3E8E924Fu);
static_assert(bits(LEVA_V_SCALE) == 0x3FDB98C8u);

// Box-Muller 2 pi and sqrt(2/e) of the Kinderman-Monahan ratio of uniforms.
constexpr float TWO_PI_SP = 6.2831855f;
constexpr float SQRT_2_OVER_E = 0.8577639f;
static_assert(bits(TWO_PI_SP) == 0x40C90FDBu);
static_assert(bits(SQRT_2_OVER_E) == 0x3F5B966Au);

// Poisson method bounds and the square-root transform's offset.
constexpr float POISSON_SMALL = 30.0f;
// Poisson_Deviate tests these limits in ascending order, so they have to stay sorted.
constexpr float POISSON_BOX_MULLER = 87.0f;
constexpr float POISSON_LARGE = 500.0f;
constexpr float POISSON_OFFSET = 0.33f;
static_assert(bits(POISSON_OFFSET) == 0x3EA8F5C3u);

// Beta: ln 4.
constexpr float LN_4 = 1.3862944f;
static_assert(bits(LN_4) == 0x3FB17218u);

// Inverse Gaussian: largest admissible ratio h:b.
constexpr float IG_RATIO_MAX = 4.6116857e18f;
static_assert(bits(IG_RATIO_MAX) == 0x5E7FFFFFu);

// von Mises: pi in single precision.
constexpr float PI_SP = 3.1415927f;
static_assert(bits(PI_SP) == 0x40490FDBu);

// Negative binomial: the single-precision logarithm of the smallest normal value.
constexpr float LN_TINY = -87.33655f;
static_assert(bits(LN_TINY) == 0xC2AEAC50u);
constexpr float NEG_BIN_SUM_LIMIT = 0.7f;

// BTPE.
constexpr float BTPE_P1_SLOPE = 2.195f;
constexpr float BTPE_P1_SHIFT = 4.6f;
constexpr float BTPE_C0 = 0.134f;
constexpr float BTPE_C1 = 20.5f;
constexpr float BTPE_C2 = 15.3f;
constexpr float BTPE_K1 = 0.625f;
constexpr float BTPE_K2 = 0.16666667f;
static_assert(bits(BTPE_P1_SLOPE) == 0x400C7AE1u);
static_assert(bits(BTPE_P1_SHIFT) == 0x40933333u);
static_assert(bits(BTPE_C0) == 0x3E09374Cu);
static_assert(bits(BTPE_C2) == 0x4174CCCDu);
static_assert(bits(BTPE_K2) == 0x3E2AAAABu);

// Gauss-Legendre, six points: nodes and weights (double).
constexpr double GL_NODE[3] = {0.238619186083197, 0.661209386466265, 0.932469514203152};
// The rule is symmetric, so three nodes serve for six by using each with both signs. The three
// weights add up to 1, and to 2 over the whole interval from -1 to 1.
constexpr double GL_WEIGHT[3] = {0.467913934572691, 0.360761573048139, 0.17132449237917};
static_assert(bits(GL_NODE[0]) == 0x3FCE8B12D03675C8u);
static_assert(bits(GL_NODE[1]) == 0x3FE528A09655C963u);
static_assert(bits(GL_NODE[2]) == 0x3FEDD6CA4E80A01Eu);
static_assert(bits(GL_WEIGHT[0]) == 0x3FDDF24D499545E7u);
static_assert(bits(GL_WEIGHT[1]) == 0x3FD716B7B5794C23u);
static_assert(bits(GL_WEIGHT[2]) == 0x3FC5EDF601E2DBEBu);

// Log-gamma: ln sqrt(2 pi) and the Stirling series coefficients.
constexpr double LN_SQRT_2PI = 0.9189385332046727;
constexpr double LG_C1 = -0.04166666666554424;
constexpr double LG_C2 = 0.002430554511376954;
constexpr double LG_C3 = -0.0007685928044064347;
constexpr double LG_C4 = 0.0005660478426014386;
constexpr double TINY_DP = 2.2250738585072014e-308;
constexpr double PI_DP = 3.141592653589793;
static_assert(bits(LN_SQRT_2PI) == 0x3FED67F1C864BEB4u);
static_assert(bits(LG_C1) == 0xBFA555555552DD77u);
static_assert(bits(LG_C2) == 0x3F63E93E046679DBu);
static_assert(bits(LG_C3) == 0xBF492F6C7ABC23B6u);
static_assert(bits(LG_C4) == 0x3F428C5A7C68ADB2u);
static_assert(bits(TINY_DP) == 0x0010000000000000u);
static_assert(bits(PI_DP) == 0x400921FB54442D18u);

// The generators here take their uniforms through this one call. For given seeds the results
// depend on the number and order of the draws, so adding, dropping or swapping one changes all
// that follow.
float draw() { return base::random_uniform(); }

// Draws until the uniform is positive (before a logarithm).
float draw_positive() {
    float u;
    do {
        u = draw();
    } while (u <= 0.0f);
    return u;
}

void set_error(std::string_view text) {
    Random_Error = true;
    Random_Error_Message = base::pad(text, RANDOM_ERROR_MESSAGE_LENGTH);
}

// Clears the error state and, when the parameters are refused, records the message: the
// entry check of every checking generator. True when they are accepted (a NaN never is).
bool accept_parameters(bool accepted, std::string_view message) {
    // Clearing happens on accepted calls as well, so an error lasts just until the next checking
    // call and has to be looked at before it.
    Clear_Random_Error();
    if (!accepted) set_error(message);
    return accepted;
}

// The square-root (variance-stabilising) conversion of a normal deviate to a count.
int count_from_root(float mean, float z) {
    // The root of a Poisson count has a spread close to 1/2 whatever the mean, hence 0.5 z. With
    // mean 36 and z = 1, r is 6.5 and 42.25 - 0.33 = 41.92 rounds to 42.
    float r = std::sqrt(mean) + 0.5f * z;
    int k = base::nint(r * r - POISSON_OFFSET);
    return k < 0 ? 0 : k;
}

// The plain conversion mean + sqrt(mean) z. A count beyond 32 bits saturates at 2147483647
// (an infinite mean too, whose sum can be NaN), and a negative one becomes 0.
int count_from_normal(float mean, float z) {
    // With mean 900 and z = -1.5 this gives 900 - 45 = 855.
    float y = mean + std::sqrt(mean) * z;
    if (std::isnan(y) && mean > 0.0f) return INT_MAX;
    int k = base::nint(y);
    return k < 0 ? 0 : k;
}

// Positions in the packed symmetric matrices of the multivariate normal (0-based).
// Covariance: lower triangle row by row. Factor: lower triangle column by column.
inline int packed_row(int i, int j) { return i * (i - 1) / 2 + j - 1; }
// The same element (2,2) for n = 3 is at position 3, because the whole first column comes before
// it. The two packings are not interchangeable.
inline int packed_col(int n, int i, int j) { return (j - 1) * (2 * n - j) / 2 + i - 1; }

// Stirling correction term of BTPE.
float btpe_st(float a) {
    // A nested series in 1/a². Its leading term is 13860/166320/a = 1/(12a), about 0.00083 at a =
    // 100.
    float a2 = a * a;
    return (13860.0f - (462.0f - (132.0f - (99.0f - 140.0f / a2) / a2) / a2) / a2) / a /
           166320.0f;
}

}  // namespace

// ===================================================================== Simple deviates

void Clear_Random_Error() {
    Random_Error = false;
    Random_Error_Message.assign(RANDOM_ERROR_MESSAGE_LENGTH, ' ');
}

// Ratio of uniforms: a point (u, v) is drawn in a rectangle, and v / u is normal if the point lies
// in the acceptance region. q measures the distance from a quadratic fit to the border of that
// region, which makes most logarithms unnecessary.
void Normal_Deviate(float& z) {
    float u, v;
    for (;;) {
        u = draw();
        v = draw();
        v = LEVA_V_SCALE * (v - 0.5f);
        float x = u - LEVA_S;
        float y = std::fabs(v) - LEVA_T;
        float q = x * x + y * (LEVA_A * y - LEVA_B * x);
        if (q < LEVA_R1) break;
        if (q > LEVA_R2) continue;
        if (v * v < (-4.0f * u * u) * std::log(u)) break;
    }
    z = v / u;
}

// Method 2 is Box-Muller and method 3 a ratio of uniforms without quick bounds. Any other method
// draws nothing and leaves z alone; Poisson_From_Normal relies on this by setting z to 0 first.
void Normal_Deviate_Method(int method, float& z) {
    if (method == 2) {
        float u1 = draw();
        float u2 = draw();
        z = std::sqrt(-2.0f * std::log(u1)) * std::cos(TWO_PI_SP * u2);
    } else if (method == 3) {
        float u, w;
        do {
            u = draw();
            float v = draw();
            w = ((v - 1.0f) + v) * SQRT_2_OVER_E;
        } while (!(-std::log(u) >= (0.25f * w * w) / (u * u)));
        z = w / u;
    }
}

// Multiplies uniforms until the product falls below exp(-mean); the number of extra factors is the
// count. With mean 1 the limit is 0.368, and the draws 0.7, 0.8, 0.5 give 0.7, 0.56, 0.28, so k =
// 2. The work grows with the mean, hence the other methods for larger ones.
void Poisson_Small_Mean(float mean, int& k) {
    float x = draw();
    float l = std::exp(-mean);
    int n = 0;
    // For a mean so large that exp(-mean) is 0 the products would reach 0 and stay there
    // for ever; they stop there instead (where exp(-mean) > 0 this changes nothing).
    while (x >= l && x > 0.0f) {
        x *= draw();
        ++n;
    }
    k = n;
}

// With a method other than 2 or 3, z stays 0 and k is the central value without scatter: the
// rounded mean for mode 0 or less.
void Poisson_From_Normal(float mean, int method, int mode, int& k) {
    float z = 0.0f;
    if (method == 2 || method == 3) Normal_Deviate_Method(method, z);
    // Modes above 1 take the square-root form of mode 1.
    k = mode <= 0 ? count_from_normal(mean, z) : count_from_root(mean, z);
}

void Poisson_Deviate(float mean, int& k) {
    float z = 0.0f;
    // A negative mean uses up no random number and comes back truncated, -4.7 as -4, so the result
    // can be negative in this case alone.
    if (mean < 0.0f) {
        k = base::trunc_int(mean);
    } else if (mean < POISSON_SMALL) {
        Poisson_Small_Mean(mean, k);
    } else if (mean < POISSON_BOX_MULLER) {
        Normal_Deviate_Method(2, z);
        k = count_from_root(mean, z);
    } else if (mean < POISSON_LARGE) {
        Normal_Deviate_Method(3, z);
        k = count_from_root(mean, z);
    } else {
        Normal_Deviate_Method(2, z);
        k = count_from_normal(mean, z);
    }
}

// Inverts the distribution function for mean 1: u = 0.5 gives 0.693.
void Exponential_Deviate(float& x) { x = -std::log(draw_positive()); }

// Raises an exponential deviate to the power 1/a, for unit scale. a is not checked and has to be
// positive.
void Weibull_Deviate(float a, float& x) {
    float u = draw_positive();
    x = std::pow(-std::log(u), 1.0f / a);
}

// The ratio of the coordinates of a random point in the unit disc. Points outside the disc are
// drawn again, as they would favour the diagonals, and so are those with q near zero, which would
// be divided by.
void Cauchy_Deviate(float& x) {
    float p, q;
    do {
        float u1 = draw();
        float u2 = draw();
        p = 2.0f * (u1 - 0.5f);
        q = 2.0f * (u2 - 0.5f);
    } while (std::fabs(q) < TINY || p * p + q * q >= 1.0f);
    x = p / q;
}

// Fills 1 to n and then, from the top down, swaps each place with a random one at or below it,
// which makes all orders equally likely. With i = 4 and u = 0.3, j is 2 and places 4 and 2 change.
// For n of 0 or less nothing is written.
void Random_Permutation(int* order, int n) {
    for (int i = 1; i <= n; ++i) order[i - 1] = i;
    for (int i = n; i >= 2; --i) {
        float u = draw();
        int j = base::trunc_int(1.0f + u * static_cast<float>(i));
        // j = i needs no swap. The test also keeps out a j of i + 1, which rounding in single
        // precision can give for large i and u close to 1.
        if (j < i) {
            int t = order[i - 1];
            order[i - 1] = order[j - 1];
            order[j - 1] = t;
        }
    }
}

void Read_Random_Seeds(int in_unit, int out_unit) {
    constexpr int k = base::RANDOM_SEED_SIZE;
    static_assert(k == 2, "the uniform source is seeded from two integers");
    int seeds[k];
    // Items that the input leaves out (a null item, or a "/" before the end) keep the seed
    // the generator has now.
    base::random_get_seed(seeds[0], seeds[1]);

    base::console::write_line(" Enter " + base::fmt_I(k, 2) + " integers for random no. seeds: ");

    // The count runs on over line ends, so the two seeds may stand on one line or on two. They
    // collect in the local array, and the generator is seeded in the last statement, so a failure
    // halfway changes nothing.
    int got = 0;
    bool failed = false;
    while (got < k && !failed) {
        std::string line;
        if (base::read_line(in_unit, line) != 0) {
            failed = true;  // end of input or a read error: no more lines will come
            break;
        }
        base::FreeReader reader(line);
        while (got < k) {
            // Starts from the present seed, so an item left empty hands that value back.
            int v = seeds[got];
            int status = reader.read(v);
            if (status < 0) break;  // this line is used up: the list goes on on the next one
            if (status > 0) {
                failed = true;
                break;
            }
            seeds[got++] = v;
            if (reader.ended_by_slash()) {
                got = k;
                break;
            }
        }
    }
    if (failed) {
        base::write_line(out_unit, " Random no. seeds not read: the generator keeps its seeds.");
        return;
    }

    // Seven numbers a line; the first line starts with the caption.
    std::string out = " Random no. seeds: ";
    for (int i = 0; i < k; ++i) {
        if (i > 0 && i % 7 == 0) {
            base::write_line(out_unit, out);
            out.clear();
        }
        out += base::fmt_I(seeds[i], 10);
    }
    base::write_line(out_unit, out);
    base::random_seed(seeds[0], seeds[1]);
}

// ================================================================ Parameterised deviates

void Gamma_Deviate_Large_Shape(float s, bool first, float& x) {
    // A NaN shape is refused too: it would never be accepted.
    if (!accept_parameters(s > 1.0f, "Impermissible Shape Parameter Value")) return;
    Gamma_Large_Shape_Setup_Type& g = Gamma_Deviate_Large_Shape_Setup;
    // Only b and c depend on the shape, and the loop below uses just these two. With first false,
    // s is checked for its range but otherwise has no effect.
    if (first || !g.valid) {
        g.b = s - 1.0f;
        g.c = std::sqrt(3.0f * s - 0.75f);
        g.valid = true;
    }
    for (;;) {
        float u, w;
        // u = 0 makes w zero, which would be divided by below.
        do {
            u = draw();
            w = u - u * u;
        } while (w <= 0.0f);
        float y = (u - 0.5f) * g.c / std::sqrt(w);
        float xv = g.b + y;
        if (xv <= 0.0f) continue;
        float v = draw();
        float z = 64.0f * (v * v) * (w * w * w);
        // The comparison without a logarithm accepts most candidates; the logarithm is the exact
        // test. A z of 0 is accepted first, so its logarithm is not taken.
        if (z <= 0.0f || xv - 2.0f * (y * y) > xv * z ||
            std::log(z) < 2.0f * (g.b * std::log(xv / g.b) - y)) {
            x = xv;
            return;
        }
    }
}

void Gamma_Deviate_Small_Shape(float s, bool first, float& x) {
    if (!accept_parameters(s > 0.0f && s < 1.0f, "Shape Parameter Value Outside Permitted Range")) return;
    Gamma_Small_Shape_Setup_Type& g = Gamma_Deviate_Small_Shape_Setup;
    if (first || !g.valid) {
        // Stays false until the constants are complete: after the refusal of a tiny s the next
        // call sets up again, even with first false.
        g.valid = false;
        // a is where a power law near zero meets an exponential tail, and p is the share of the
        // power part. For s = 0.5, a is 0.5 and p about 0.62, so r = 0.3 falls in the power part
        // and gives about 0.116.
        g.a = 1.0f - s;
        g.p = g.a / (g.a + s * std::exp(-g.a));
        if (s < TINY) {
            set_error("Shape Parameter Value Too Small");
            return;
        }
        g.c = 1.0f / s;
        // At r = uf the power formula gives just TINY. Smaller r would underflow, so the loop
        // returns 0 for them directly.
        g.uf = g.p * std::pow(TINY / g.a, s);
        g.vr = 1.0f;
        g.d = g.a * std::log(g.a);
        g.valid = true;
    }
    for (;;) {
        float r;
        do {
            r = draw();
        } while (r >= g.vr);
        float xv, w;
        if (r > g.p) {
            xv = g.a - std::log((1.0f - r) / (1.0f - g.p));
            w = g.a * std::log(xv) - g.d;
        } else if (r > g.uf) {
            xv = std::pow(r / g.p, g.c) * g.a;
            w = xv;
        } else {
            x = 0.0f;
            return;
        }
        float r2 = draw();
        // w is not negative, so 1 - w <= exp(-w) <= 1 / (1 + w). The left bound accepts here and
        // the right one refuses in the next test, both without a logarithm.
        if (w < 1.0f - r2 || r2 <= 0.0f) {
            x = xv;
            return;
        }
        if ((1.0f + w) * r2 >= 1.0f || w >= -std::log(r2)) continue;
        x = xv;
        return;
    }
}

// A shape of exactly 1 is the exponential distribution, which neither of the two methods admits.
// Each of them has its own setup record, so a caller that moves from s = 2 to s = 0.5 must pass
// first = true again.
void Gamma_Deviate(float s, bool first, float& x) {
    if (!accept_parameters(s > 0.0f, "Shape Parameter Value Must Be Positive")) return;
    if (s > 1.0f) {
        Gamma_Deviate_Large_Shape(s, first, x);
    } else if (s < 1.0f) {
        Gamma_Deviate_Small_Shape(s, first, x);
    } else {
        x = -std::log(draw_positive());
    }
}

// Twice a gamma deviate of shape ndf / 2: with ndf = 2 the shape is 1 and the result an
// exponential of mean 2.
void Chi_Square_Deviate(int ndf, bool first, float& x) {
    float s = 0.5f * static_cast<float>(ndf);
    if (!accept_parameters(s > 0.0f, "Shape Parameter Value Must Be Positive")) return;
    float g = 0.0f;
    Gamma_Deviate(s, first, g);
    if (!Random_Error) x = 2.0f * g;
}

void Beta_Deviate(float aa, float bb, bool first, float& x) {
    if (!accept_parameters(aa > 0.0f && bb > 0.0f, "Impermissible Shape Parameter Value(s)")) return;
    Beta_Setup_Type& st = Beta_Deviate_Setup;
    if (first || !st.valid) {
        // The method wants the larger parameter first. Parameters 2 and 5 are stored as A = 5, B =
        // 2, and the end of the routine turns the value into 1 - value to undo the exchange.
        st.swap = aa < bb;
        float A = st.swap ? bb : aa;
        float B = st.swap ? aa : bb;
        st.d = A / B;
        st.f = A + B;
        // With B above 1, f exceeds 2 and the root is defined. Otherwise t marks the r at which y
        // would reach HUGE_SP; from there on y / (1 + y) is 1 to machine precision and the loop
        // sets it without computing y.
        if (B > 1.0f) {
            st.h = std::sqrt((2.0f * A * B - st.f) / (st.f - 2.0f));
            st.t = 1.0f;
        } else {
            st.h = B;
            st.t = 1.0f / (1.0f + std::pow(A / (HUGE_SP * B), B));
        }
        st.c = A + st.h;
        st.valid = true;
    }
    float value;
    for (;;) {
        float r = draw();
        float v = draw();
        float s = v * r * r;
        // Keeps zeros away from the two logarithms.
        if (r < TINY || s <= 0.0f) continue;
        if (r < st.t) {
            float y1 = std::log(r / (1.0f - r)) / st.h;
            float y = st.d * std::exp(y1);
            float z = st.f * std::log((1.0f + st.d) / (1.0f + y)) - LN_4 + st.c * y1;
            // ln s is at most s - 1 and at least 1 - 1/s. The first bound accepts and the second
            // refuses, so log(s) is needed just for points between them.
            if (s - 1.0f > z) {
                if (s - s * z > 1.0f) continue;
                if (std::log(s) > z) continue;
            }
            value = y / (1.0f + y);
        } else {
            if (4.0f * s > std::pow(1.0f + 1.0f / st.d, st.f)) continue;
            value = 1.0f;
        }
        break;
    }
    x = st.swap ? 1.0f - value : value;
}

void Student_T_Deviate(int m, float& x) {
    if (!accept_parameters(m > 0, "Impermissible Degrees Of Freedom")) return;
    Student_T_Setup_Type& st = Student_T_Deviate_Setup;
    // The last m is remembered in place of a first argument, so a change of m brings new constants
    // by itself.
    if (m != st.last_m) {
        st.s = static_cast<float>(m);
        st.c = -0.25f * (st.s + 1.0f);
        st.a = 4.0f / std::pow(1.0f + 1.0f / st.s, st.c);
        st.f = 16.0f / st.a;
        // The formula for b divides by s - 1, which is zero for one degree of freedom.
        if (m > 1) {
            st.b = std::sqrt(2.0f * st.s / (st.s - 1.0f)) *
                   std::pow((st.s + 1.0f) / (st.s - 1.0f), st.c);
        } else {
            st.b = 1.0f;
        }
        st.last_m = m;
    }
    for (;;) {
        float u = draw_positive();
        float v = draw();
        float xv = (2.0f * v - 1.0f) * st.b / u;
        float x2 = xv * xv;
        // Accepts without a power. The exact test further down compares u with (1 + x²/s)^c, the
        // square root of the unscaled density, as the ratio of uniforms requires.
        if (x2 <= 5.0f - st.a * u) {
            x = xv;
            return;
        }
        // The quick rejection holds only from 3 degrees of freedom on: below that it would
        // also reject points under the density (at x = 0, every u > f/3 < 1).
        if (m >= 3 && (3.0f + x2) * u > st.f) continue;
        if (u > std::pow(1.0f + x2 / st.s, st.c)) continue;
        x = xv;
        return;
    }
}

void Inverse_Gaussian_Deviate(float h, float b, bool first, float& x) {
    if (!accept_parameters(h >= 0.0f && b > 0.0f, "Impermissible Distribution Parameter Values")) return;
    Inverse_Gaussian_Setup_Type& st = Inverse_Gaussian_Deviate_Setup;
    if (first || !st.valid) {
        // Three refusals can follow, and none of them may leave a record that looks complete.
        // Later calls would otherwise loop with constants of a failed setup.
        st.valid = false;
        if (h > IG_RATIO_MAX * b) {
            set_error("The Ratio H:B Is Too Small");
            return;
        }
        float hp = h + 1.0f;
        float ym = (std::sqrt(hp * hp + b * b) - hp) / b;
        if (ym < TINY) {
            set_error("The Value Of B Is Too Small");
            return;
        }
        float hm = h - 1.0f;
        st.e = 0.5f * hm;
        st.d = -0.25f * b;
        // xm is the mode of the density, which goes as x^(h-1) exp(-b (x + 1/x) / 2). The constant
        // f then makes half the log density zero at the mode: for h = b = 1, xm is 1, d is -0.25
        // and f is 0.5.
        float xm = (std::sqrt(b * b + hm * hm) + hm) / b;
        st.c = std::pow(ym * xm, -0.5f * h) *
               std::exp(-st.d * (xm + 1.0f / xm - ym - 1.0f / ym)) * std::sqrt(xm / ym);
        // Far from its working range the bound overflows or underflows to a value that is not
        // a number (0 times infinity), which no draw would ever satisfy: refused as well.
        if (!(st.c >= TINY) || std::isinf(st.c)) {
            set_error("The Value Of H Is Too Large");
            return;
        }
        st.f = -st.e * std::log(xm) - st.d * (xm + 1.0f / xm);
        st.valid = true;
    }
    for (;;) {
        float u = draw_positive();
        float v = draw();
        float g = v * st.c / u;
        // The test below needs ln g and 1/g, so g must be positive.
        if (g <= 0.0f) continue;
        if (std::log(u) < st.d * (g + 1.0f / g) + st.f + st.e * std::log(g)) {
            x = g;
            return;
        }
    }
}

void Von_Mises_Integral(float a, float b, float& y, double k) {
    // Maps the nodes from the interval -1 to 1 onto a to b; half also scales the sum back. The
    // work is in double precision and only the result is rounded to float.
    double mid = static_cast<double>(a + b) / 2.0;
    double half = static_cast<double>(b - a) / 2.0;
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) {
        double step = half * GL_NODE[i];
        sum += GL_WEIGHT[i] * (std::exp(k * std::cos(mid + step)) + std::exp(k * std::cos(mid - step)));
    }
    y = static_cast<float>(half * sum);
}

void random_von_Mises(float k, bool first, float& x) {
    Clear_Random_Error();
    Von_Mises_Setup_Type& st = random_von_Mises_Setup;
    if (first || !st.valid) {
        st.valid = false;
        // Written in the negative so that a NaN is refused too.
        if (!(k >= 0.0f)) {
            set_error("Error in argument k for random_von_Mises");
            return;
        }
        // The number of intervals is 2k + 1 cut to an integer: k = 3.5 gives 8. More than 20 are
        // refused, so k has to stay below 10. k also enters the drawing loop, so it must be the
        // same as in the setup call.
        int nk = base::trunc_int(k + (k + 1.0f));
        if (nk > 20) {
            set_error("Error in argument k for random_von_Mises");
            return;
        }
        st.nk = nk;
        st.theta[0] = 0.0f;
        if (k > 0.5f) {
            float sum = 0.0f;
            for (int j = 1; j <= nk; ++j) {
                // Each border is where k (1 - cos theta) reaches the next whole number: k = 2 puts
                // the first at pi/3 and the second at pi/2. The last is set to pi directly, as
                // acos would get an argument below -1 there.
                st.theta[j] = j < nk ? std::acos(1.0f - static_cast<float>(j) / k) : PI_SP;
                Von_Mises_Integral(st.theta[j - 1], st.theta[j], st.p[j], static_cast<double>(k));
                sum += st.p[j];
            }
            for (int j = 1; j <= nk; ++j) st.p[j] /= sum;
        } else {
            st.p[1] = 1.0f;
            st.theta[1] = PI_SP;
        }
        st.valid = true;
    }
    const int nk = st.nk;

    // Picks interval j with probability p[j]. The remainder gives the place inside it and saves a
    // draw: with p of 0.6 and 0.4 and u = 0.7, u falls to 0.1 and then -0.3, so j = 2 and x0 =
    // 0.75.
    float u = draw();
    int j = 1;
    for (j = 1; j <= nk; ++j) {
        u -= st.p[j];
        if (u < 0.0f) break;
    }
    // Rounding can leave the sum of the p slightly below u; the last interval is taken then.
    if (j > nk) j = nk;
    float x0 = -u / st.p[j];
    for (;;) {
        float y = st.theta[j - 1] + x0 * (st.theta[j] - st.theta[j - 1]);
        // In interval j this runs from 0 to 1, which is what the comparison with uniforms below
        // needs.
        float w = (k + 1.0f - static_cast<float>(j)) - k * std::cos(y);
        float prev = w;
        float v;
        int n = 0;
        // Accepts with probability exp(-w) without computing an exponential: draws go on while
        // they fall, and an odd number of them means accepted. With w = 0.4 the draws 0.3 and 0.5
        // make two, so the candidate is refused and a new place in the same interval is tried.
        for (;;) {
            v = draw();
            ++n;
            if (v > prev) break;
            prev = v;
        }
        if (n % 2 == 0) {
            x0 = draw();
            continue;
        }
        // The last draw, rescaled between prev and 1, is again uniform; its half decides the sign,
        // so no further draw is needed.
        x = (v - prev) / (1.0f - prev) - 0.5f < 0.0f ? -std::fabs(y) : std::fabs(y);
        return;
    }
}

void Multivariate_Normal_Deviate(int n, const float* h, const float* d, float* f, bool first,
                                 float* x, int& ier) {
    // Two ways of reporting: a size below 1 sets Random_Error and leaves ier alone, while a matrix
    // that is no covariance sets ier to 1 and no error flag. The caller has to look at both.
    if (!accept_parameters(n >= 1, "Size Of Vector Is Non Positive")) return;
    if (first) {
        Multivariate_Normal_Deviate_Setup.n2 = 2 * n;
        if (d[0] < 0.0f) {
            ier = 1;
            return;
        }
        ier = 0;
        // A zero pivot (a variable fixed by the ones before it) gives a zero column below
        // it instead of a division by zero.
        f[0] = std::sqrt(d[0]);
        for (int j = 2; j <= n; ++j)
            f[packed_col(n, j, 1)] = f[0] > 0.0f ? d[packed_row(j, 1)] / f[0] : 0.0f;
        // Cholesky factorisation, column by column, so that f times its transpose is the
        // covariance. Variances 4 and 5 with covariance 2 give the factor 2, 1, 2. The caller
        // keeps f: calls with first false reuse it and need it unchanged with the same n.
        for (int i = 2; i <= n; ++i) {
            float sum = 0.0f;
            for (int m = 1; m <= i - 1; ++m) {
                float fim = f[packed_col(n, i, m)];
                sum += fim * fim;
            }
            float v = d[packed_row(i, i)] - sum;
            // A negative rest means that the matrix is not positive semidefinite. f is then half
            // filled, and x has not been touched.
            if (v < 0.0f) {
                ier = 1;
                return;
            }
            float root = std::sqrt(v);
            f[packed_col(n, i, i)] = root;
            for (int j = i + 1; j <= n; ++j) {
                float dot = 0.0f;
                for (int m = 1; m <= i - 1; ++m)
                    dot += f[packed_col(n, i, m)] * f[packed_col(n, j, m)];
                f[packed_col(n, j, i)] =
                    root > 0.0f ? (d[packed_row(j, i)] - dot) / root : 0.0f;
            }
        }
    } else {
        ier = 0;
    }
    // Starts at the means and adds each column of f times one normal deviate. Components that
    // share a deviate become correlated in this way.
    for (int i = 0; i < n; ++i) x[i] = h[i];
    for (int j = 1; j <= n; ++j) {
        float z;
        Normal_Deviate(z);
        for (int i = j; i <= n; ++i) x[i - 1] += f[packed_col(n, i, j)] * z;
    }
}

void Log_Gamma(double x, double& y) {
    // Gamma has poles at 0, -1, -2 and so on; the 0 returned there is a stand-by value, not a
    // logarithm.
    if (x <= 0.0 && std::fabs(x - std::trunc(x)) <= TINY_DP) {
        y = 0.0;
        return;
    }
    double z = x < 0.0 ? 1.0 - x : x;
    double f = 1.0;
    // The series needs a large argument, so z is raised above 10 and f collects the factors to be
    // divided out. For x = 5, z becomes 11 and f is 5·6·7·8·9·10 = 151200, and 10! / 151200 = 24 =
    // Gamma(5).
    while (z <= 10.0) {
        f *= z;
        z += 1.0;
    }
    double w = z - 0.5;
    double t = 1.0 / (w * w);
    y = LN_SQRT_2PI - std::log(f) +
        w * (std::log(w) - 1.0 + t * (LG_C1 + t * (LG_C2 + t * (LG_C3 + t * LG_C4))));
    // Reflection. |sin| because Gamma is negative on (-1, 0), (-3, -2), ...: the result is
    // ln |Gamma(x)| there as everywhere.
    if (x < 0.0) y = std::log(PI_DP / std::fabs(std::sin(PI_DP * x))) - y;
}

// Works with logarithms, since the factorials would overflow long before the probability does;
// lg(n + 1) is ln n!.
void Binomial_Probability(int n, float p, int r, float& prob) {
    auto lg = [](int v) {
        double y;
        Log_Gamma(static_cast<double>(static_cast<float>(v)), y);
        return y;
    };
    float tail = static_cast<float>(r) * std::log(p);
    float rest = static_cast<float>(n - r) * std::log(1.0f - p);
    prob = static_cast<float>(
        std::exp(lg(n + 1) - lg(r + 1) - lg(n - r + 1) + static_cast<double>(tail) +
                 static_cast<double>(rest)));
}

// Subtracts probabilities from one uniform, starting at the mode and going outward by turns below
// and above, so the likely counts come first and the search is short. With n = 4, p = 0.5 and u =
// 0.7, the mode 2 leaves 0.325, count 1 leaves 0.075 and count 3 makes it negative, so 3 is
// returned.
void Binomial_Deviate_Mode_Search(int n, float p, bool first, int& ival) {
    Binomial_Mode_Search_Setup_Type& st = Binomial_Deviate_Mode_Search_Setup;
    if (first || !st.valid) {
        st.r0 = base::trunc_int(static_cast<float>(n + 1) * p);
        // At p = 1 (or where rounding lifts (n+1)p to n+1) the mode is n, not n+1.
        if (st.r0 > n) st.r0 = n;
        Binomial_Probability(n, p, st.r0, st.pr);
        st.odds = p / (1.0f - p);
        st.valid = true;
    }
    float u = draw() - st.pr;
    if (u < 0.0f) {
        ival = st.r0;
        return;
    }
    float pd = st.pr, pu = st.pr;
    int rd = st.r0, ru = st.r0;
    for (;;) {
        --rd;
        if (rd >= 0) {
            // Each neighbour follows from the last probability by a ratio, without new logarithms
            // or gamma functions. pd and pu belong to rd and ru and must move in step with them.
            pd = pd * static_cast<float>(rd + 1) / (static_cast<float>(n - rd) * st.odds);
            u -= pd;
            if (u < 0.0f) {
                ival = rd;
                return;
            }
        }
        ++ru;
        if (ru <= n) {
            pu = pu * st.odds * static_cast<float>(n - ru + 1) / static_cast<float>(ru);
            u -= pu;
            if (u < 0.0f) {
                ival = ru;
                return;
            }
        }
        // Both walks have left 0 ... n with u still >= 0 (rounding, or probabilities that
        // are not numbers): the leftover belongs to no count, so the mode is returned
        // rather than walking on for ever.
        if (rd < 0 && ru > n) {
            ival = st.r0;
            return;
        }
    }
}

void Binomial_Deviate(int n, float pp, bool first, int& ival) {
    Binomial_Setup_Type& st = Binomial_Deviate_Setup;
    if (!st.valid) first = true;
    if (first) {
        st.valid = true;
        // Works with the smaller of pp and 1 - pp, and the last line turns the count into n - ix.
        // That line looks at pp of the present call, which must therefore match the setup.
        st.p = std::fmin(pp, 1.0f - pp);
        st.q = 1.0f - st.p;
        st.np = static_cast<float>(n) * st.p;
    }
    const float fn = static_cast<float>(n);
    int ix = 0;
    if (st.np <= 30.0f) {
        if (first) {
            // The probability of zero successes, the start of the summation. With np at most 30
            // and p at most 0.5 it stays above about 8e-19, far from underflow.
            st.qn = std::pow(st.q, fn);
            st.r = st.p / st.q;
            st.g = st.r * (fn + 1.0f);
        }
        for (;;) {
            ix = 0;
            float f = st.qn;
            float u = draw();
            if (u < f) break;
            bool taken = false;
            for (;;) {
                ++ix;
                u -= f;
                // Steps from one binomial probability to the next: g / ix - r equals (n + 1 - ix)
                // / ix times p / q.
                f *= (st.g / static_cast<float>(ix) - st.r);
                if (ix > 110) break;  // too far into the tail: start again
                if (u < f) {
                    taken = true;
                    break;
                }
            }
            if (taken) break;
        }
    } else {
        if (first) {
            // Covers the scaled distribution by a triangle, two side strips and two exponential
            // tails, whose areas add up to p1, p2, p3 and p4 in turn. For n = 200 and pp = 0.3,
            // npq is 42, the mode 60 and p1 11.5, so the triangle reaches from 49 to 72.
            st.npq = st.np * st.q;
            float ffm = st.np + st.p;
            st.m = base::trunc_int(ffm);
            st.fm = static_cast<float>(st.m);
            st.xm = st.fm + 0.5f;
            st.p1 = static_cast<float>(
                        base::trunc_int(BTPE_P1_SLOPE * std::sqrt(st.npq) - BTPE_P1_SHIFT * st.q)) +
                    0.5f;
            st.xl = st.xm - st.p1;
            st.xr = st.xm + st.p1;
            st.c = BTPE_C0 + BTPE_C1 / (BTPE_C2 + st.fm);
            float al = (ffm - st.xl) / (ffm - st.xl * st.p);
            st.xll = al * (1.0f + 0.5f * al);
            float ar = (st.xr - ffm) / (st.xr * st.q);
            st.xlr = ar * (1.0f + 0.5f * ar);
            st.p2 = st.p1 * (1.0f + 2.0f * st.c);
            st.p3 = st.p2 + st.c / st.xll;
            st.p4 = st.p3 + st.c / st.xlr;
        }
        const float r = st.p / st.q;
        const float g = r * (fn + 1.0f);
        for (;;) {
            float u = draw();
            float v = draw();
            // Scaled to the total area, u chooses the region by itself: up to p1 the triangle,
            // then the strips, the left tail and the right tail.
            u *= st.p4;
            // The triangle lies wholly under the scaled distribution, so its points are accepted
            // without a test.
            if (u <= st.p1) {
                ix = base::trunc_int(st.xm - st.p1 * v + u);
                break;
            }
            if (u <= st.p2) {
                float xv = st.xl + (u - st.p1) / st.c;
                v = v * st.c + 1.0f - std::fabs(st.xm - xv) / st.p1;
                if (v > 1.0f || v <= 0.0f) continue;
                ix = base::trunc_int(xv);
            } else if (u <= st.p3) {
                ix = base::trunc_int(st.xl + std::log(v) / st.xll);
                // The tails run past the possible counts, and what falls outside 0 to n is drawn
                // again.
                if (ix < 0) continue;
                v = v * (u - st.p2) * st.xll;
            } else {
                ix = base::trunc_int(st.xr - std::log(v) / st.xlr);
                if (ix > n) continue;
                v = v * (u - st.p3) * st.xlr;
            }
            int k = ix > st.m ? ix - st.m : st.m - ix;
            const float fk = static_cast<float>(k);
            // Close to the mode, or very far out, the ratio to the probability at the mode is
            // multiplied out factor by factor. Between these the product would be long, so bounds
            // and a Stirling formula take over.
            if (k <= 20 || fk >= st.npq / 2.0f - 1.0f) {
                float f = 1.0f;
                if (st.m < ix) {
                    for (int i = st.m + 1; i <= ix; ++i) f *= (g / static_cast<float>(i) - r);
                } else if (st.m > ix) {
                    // Below the mode the factors lead from ix up to m, the reverse of what is
                    // wanted, so the product is inverted.
                    float prod = 1.0f;
                    for (int i = ix + 1; i <= st.m; ++i) prod *= (g / static_cast<float>(i) - r);
                    f = 1.0f / prod;
                }
                if (v <= f) break;
                continue;
            }
            // ynorm is the logarithm of the normal approximation and amaxp a bound on its error.
            // Outside that band v is settled at once; inside it the Stirling expression decides.
            float amaxp = (fk / st.npq) * ((fk * (fk / 3.0f + BTPE_K1) + BTPE_K2) / st.npq + 0.5f);
            float ynorm = -(fk * fk) / (2.0f * st.npq);
            float alv = std::log(v);
            if (alv < ynorm - amaxp) break;
            if (alv > ynorm + amaxp) continue;
            float x1 = static_cast<float>(ix + 1);
            float f1 = st.fm + 1.0f;
            float z = fn + 1.0f - st.fm;
            float w = static_cast<float>(n - ix + 1);
            float bound = st.xm * std::log(f1 / x1) +
                          (static_cast<float>(n - st.m) + 0.5f) * std::log(z / w) +
                          static_cast<float>(ix - st.m) * std::log(w * st.p / (x1 * st.q)) +
                          btpe_st(f1) + btpe_st(z) + btpe_st(x1) + btpe_st(w);
            if (alv <= bound) break;
        }
    }
    ival = pp > 0.5f ? n - ix : ix;
}

void Negative_Binomial_Deviate(float sk, float p, int& ival) {
    if (!accept_parameters(sk > 0.0f && p > 0.0f && p < 1.0f, "impermissible distribution parameter values")) return;
    float q = 1.0f - p;
    float total = 0.0f;
    // For large p the search from zero would be long, so the whole part of sk is drawn as a sum of
    // geometric deviates: with p = 0.8, u = 0.5 gives 3.1, cut to 3. For sk = 2.5 two are added,
    // and the search below handles the remaining 0.5.
    if (p > NEG_BIN_SUM_LIMIT) {
        const int whole = base::trunc_int(sk);
        const float lnp = std::log(p);
        for (int i = 0; i < whole; ++i) {
            float u = draw_positive();
            total += static_cast<float>(base::trunc_int(std::log(u) / lnp));
        }
        sk -= static_cast<float>(whole);
    }
    // Beyond this limit q^sk would fall below the smallest normal number and the search would have
    // no usable start. For p = 0.5 the limit is about 126.
    if (sk > LN_TINY / std::log(q)) {
        set_error(" P Is Too Large For This Value Of Sk");
        return;
    }
    float y = std::pow(q, sk);
    float u = draw();
    float x = 0.0f;
    // y > 0: once the probabilities have fallen to 0 the rest of the tail holds nothing, and
    // the walk stops there instead of running on for ever.
    while (y <= u && y > 0.0f) {
        u -= y;
        x += 1.0f;
        // Leads from the probability of x - 1 to that of x. sk is raised after its use, so it
        // stands for the original value plus x - 1 at this point.
        y = y * p * sk / x;
        sk += 1.0f;
    }
    // Both parts are whole numbers held as floats; the 0.5 makes the truncation round to the
    // nearest.
    ival = base::trunc_int(total + 0.5f + x);
}

}  // namespace Random_Tools
