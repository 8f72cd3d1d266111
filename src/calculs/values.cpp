// Theta, d and sin(theta)/lambda of the reflections, the conversion of one sin(theta)/lambda
// to theta, the product of two typed matrices and the eigen-analysis of the current matrix.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Parallel.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "zanf/Vector3D_Tools.h"

namespace {

constexpr float PI = 3.1415927f;

// The single-precision functions, correctly rounded: evaluated in double and rounded once
// (the float versions of the C library are a unit in the last place off for some arguments,
// which shows in the printed digits).
float atan_f(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }

// theta in degrees of the Bragg condition sin(theta) = s; 90 where s*s reaches 1 or is not
// a number.
float theta_of_sine(float s) {
    const float s2 = s * s;
    if (!(s2 < 1.0f)) return 90.0f;
    return atan_f(s / std::sqrt(1.0f - s2)) * 180.0f / PI;
}

// The sin(theta)/lambda, d and theta of the Q last met in each slot, the slot chosen by the
// bits of Q. Every slot starts with a key that does not choose it, so no Q finds a slot that
// was never filled.
class GeometryMemo {
public:
    struct Entry {
        std::uint32_t key;
        float s, d, theta;
    };
    GeometryMemo() : slots_(std::make_unique_for_overwrite<Entry[]>(SLOTS)) {
        for (std::uint32_t i = 0; i < SLOTS; ++i) slots_[i].key = slot_of(0) == i ? 1u : 0u;
    }
    template <class Make>
    const Entry& find(float q, Make make) {
        std::uint32_t key;
        std::memcpy(&key, &q, sizeof key);
        Entry& e = slots_[slot_of(key)];
        if (e.key != key) {
            e.key = key;
            make(q, e);
        } else {
            ++found_;
        }
        return e;
    }
    // The values taken again so far.
    int found() const { return found_; }

private:
    static constexpr unsigned BITS = 18;
    static constexpr std::uint32_t SLOTS = 1u << BITS;
    static std::uint32_t slot_of(std::uint32_t key) { return (key * 0x9E3779B1u) >> (32 - BITS); }
    std::unique_ptr<Entry[]> slots_;
    int found_ = 0;
};

// Sin(theta)/lambda, d and theta of the m (at most STRETCH) reflections h[j], k[j], l[j],
// with the very operations of the one-at-a-time form (make and store in CALCUL_THETA), in
// three loops: the arithmetic before the arc tangent and the one after run several
// reflections side by side (every value is worked out for each, the guards only choose
// among them), and the arc tangents follow one another with no square root or division of
// the same reflection to wait for. A second copy for processors with eight lanes is chosen at
// start (the same operations on each value, so the same bits); the file is built without the
// error path of the square root, which would keep the first loop to one reflection at a time.
constexpr std::size_t STRETCH = 256;

[[gnu::target_clones("avx2", "default")]] void geometry_of_stretch(const int* h, const int* k, const int* l,
                                                                    std::size_t m, const QTerms& terms, float lambda,
                                                                    float* stl, float* d, float* theta) {
    float z2[STRETCH], ratio[STRETCH], angle[STRETCH];
    bool inside[STRETCH];
    const QTerms t = terms;
    for (std::size_t j = 0; j < m; ++j) {
        const float q = q_of_terms(static_cast<float>(h[j]), static_cast<float>(k[j]), static_cast<float>(l[j]), t);
        const float s = 0.5f * std::sqrt(q);
        const float dj = 1.0f / (2.0f * s);
        stl[j] = s;
        d[j] = dj;
        const float z = lambda / (2.0f * dj);
        const float zz = z * z;
        z2[j] = zz;
        ratio[j] = z / std::sqrt(1.0f - zz);
        inside[j] = (dj > 0.000001f) & (zz < 1.0f);
    }
    for (std::size_t j = 0; j < m; ++j) angle[j] = inside[j] ? atan_f(ratio[j]) : 0.0f;
    for (std::size_t j = 0; j < m; ++j) {
        // A reflection beyond the limiting sphere of the wavelength has no angle.
        const float made = z2[j] < 1.0f ? angle[j] * 180.0f / PI : std::numeric_limits<float>::quiet_NaN();
        // A d that gives no theta leaves the one held.
        theta[j] = d[j] > 0.000001f ? made : theta[j];
    }
}

void write_framed(const std::string& text) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(text);
    IO_MODULE::WRITE_INFO("");
}

// 10 blanks and the row as three F9.4 fields.
void write_matrix_rows(const MATH_MODULE::Mat3& m) {
    using GLOBAL_VARIABLES::MESSAGE_TEXT;
    for (int i = 1; i <= 3; ++i) {
        MESSAGE_TEXT = std::string(10, ' ');
        for (int j = 1; j <= 3; ++j) MESSAGE_TEXT += base::fmt_F(m(i, j), 9, 4);
        IO_MODULE::WRITE_INFO(base::trim_view(MESSAGE_TEXT));
    }
}

// Asks until nine numbers are read into m. False when a script's line gives no nine numbers
// (it is the script's next keyword); the end of the input ends the run failed: asking again
// could never be answered.
bool ask_matrix(int number, MATH_MODULE::Mat3& m) {
    using namespace GLOBAL_VARIABLES;
    const std::string n = std::to_string(number);
    const auto read_into = [](const std::string& line, MATH_MODULE::Mat3& to) {
        return base::read_free(line, to(1, 1), to(1, 2), to(1, 3), to(2, 1), to(2, 2), to(2, 3), to(3, 1), to(3, 2),
                               to(3, 3));
    };
    for (;;) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  > Enter matrix #" + n + " components (m11 m12 m13 ... m33):  ");
        const int got = IO_MODULE::READ_ASKED_AGAIN_ANSWER(INPUT_STRING, [&](const std::string& line) {
            MATH_MODULE::Mat3 trial = m;
            return read_into(line, trial) == 0;
        });
        if (got < 0) END_OF_FAILED_RUN();
        if (got > 0) return false;
        IER = read_into(INPUT_STRING, m);
        if (IER == 0) return true;
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REMARK("  ... wrong input for matrix #" + n + " !!! ");
    }
}

}  // namespace

void CALCUL_THETA() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calcul_theta");
    if (!KEYWORD_CELL) {
        IO_MODULE::REFUSE_FRAMED("  !! CELL keyword mandatory for the Rint calculation procedure !!");
        return;
    }
    if (!KEYWORD_WAVE) {
        IO_MODULE::REFUSE_FRAMED("  !! WAVE keyword mandatory for the Rint calculation procedure !!");
        return;
    }
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "CALCUL_Theta for all reflections");
    const int n = HKL_MODULE::N_REF;
    if (n > 0) {
        // The reciprocal cell of CALCUL_Q, built once for the pass: same arithmetic, same bits.
        const QTerms terms = q_terms_of_cell(UNIT_CELL.PARAM);
        const float lambda = WAVELENGTH;
        const int* h = HKL_MODULE::H.data();
        const int* k = HKL_MODULE::K.data();
        const int* l = HKL_MODULE::L.data();
        float* stl = HKL_MODULE::SINTHETA_LAMBDA.data();
        float* d = HKL_MODULE::D_HKL.data();
        float* theta = HKL_MODULE::THETA_HKL.data();
        // The values hang on Q alone, and a long list holds each Q many times (the equivalents
        // of a reflection, its repeated measurements): the values of the Q last seen in each
        // slot of a table are taken again when the same Q comes, bit for bit as worked out
        // anew.
        // A list whose first part takes few values again (every Q its own) is worked out
        // without the table from there on.
        const auto make = [lambda](float q, GeometryMemo::Entry& made) {
            made.s = 0.5f * std::sqrt(q);
            made.d = 1.0f / (2.0f * made.s);
            const float sine = lambda / (2.0f * made.d);
            made.theta = !(made.d > 0.000001f)  ? 0.0f
                         : sine * sine < 1.0f ? theta_of_sine(sine)
                                              : std::numeric_limits<float>::quiet_NaN();
        };
        const auto q_of = [&](int i) {
            return q_of_terms(static_cast<float>(h[i]), static_cast<float>(k[i]), static_cast<float>(l[i]), terms);
        };
        const auto store = [&](int i, const GeometryMemo::Entry& e) {
            stl[i] = e.s;
            d[i] = e.d;
            if (e.d > 0.000001f) theta[i] = e.theta;
        };
        constexpr int TRIAL = 1 << 16;
        int i = 0;
        // With several processors a long list is worked out without the table, a stretch on
        // each: a table for each would cost more fresh memory than the work it saves.
        if (n >= 2 * TRIAL && base::worker_count() >= 4) {
            base::run_pieces(static_cast<std::size_t>(n), TRIAL / 2, [&](std::size_t from, std::size_t to) {
                for (std::size_t j = from; j < to; j += STRETCH)
                    geometry_of_stretch(h + j, k + j, l + j, std::min(STRETCH, to - j), terms, lambda, stl + j, d + j,
                                        theta + j);
            });
            i = n;
        } else if (n >= 2 * TRIAL) {
            GeometryMemo memo;
            for (; i < TRIAL; ++i) store(i, memo.find(q_of(i), make));
            if (memo.found() >= TRIAL / 4)
                for (; i < n; ++i) store(i, memo.find(q_of(i), make));
        }
        for (; i < n; ++i) {
            GeometryMemo::Entry e;
            make(q_of(i), e);
            store(i, e);
        }
    }
    THETA_HKL_DONE = true;
}

std::string WAVELENGTH_REACH_TEXT() {
    const float lambda = GLOBAL_VARIABLES::WAVELENGTH;
    return "the wavelength " + base::strip(base::fmt_F(lambda, 14, 5)) + " A (d < " +
           base::strip(base::fmt_F(0.5f * lambda, 14, 4)) + " A)";
}

void STL_TO_THETA(float stl, float& theta) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "Conversion: from SinTheta/lambda to theta");
    if (!KEYWORD_CELL) {
        IO_MODULE::REFUSE_FRAMED("  !! CELL keyword mandatory for SinTheta/lambda to theta conversion !!");
        return;
    }
    if (!KEYWORD_WAVE) {
        IO_MODULE::REFUSE_FRAMED("  !! WAVE keyword mandatory for SinTheta/lambda to theta conversion  !!");
        return;
    }
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "Conversion: from SinTheta/lambda to theta");
    const float d = 1.0f / (2.0f * stl);
    theta = theta_of_sine(WAVELENGTH / (d + d));
}

void MULTI_MATRIX() {
    using namespace GLOBAL_VARIABLES;
    // The three matrices keep their storage between calls; each call fills them anew.
    static MATH_MODULE::Mat3 M1, M2, M;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "multi_matrix");
    if (!ask_matrix(1, M1)) return;
    if (!ask_matrix(2, M2)) return;
    IO_MODULE::WRITE_INFO("");
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            M(i, j) = 0.0f;
            for (int k = 1; k <= 3; ++k) M(i, j) += M1(i, k) * M2(k, j);
        }
    }
    IO_MODULE::WRITE_INFO("  . matrix 1:");
    write_matrix_rows(M1);
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  . matrix 2:");
    write_matrix_rows(M2);
    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO("  . matrix 1 * matrix 2:");
    write_matrix_rows(M);
    IO_MODULE::WRITE_INFO("");
}

void DIAG_MATRICE() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "diag_matrice");
    Vector3D_Tools::Mat3 work{};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) work[i - 1][j - 1] = MAT(i, j);
    Vector3D_Tools::Vec3 RMS{};
    Vector3D_Tools::Mat3 EIGEN{};
    Vector3D_Tools::Jacobi_Diagonalize(work, RMS, EIGEN);
    IO_MODULE::WRITE_INFO("      Eigen Value        ----      Eigen vector");
    for (int i = 0; i < 3; ++i) {
        MESSAGE_TEXT = "     ";
        MESSAGE_TEXT += base::fmt_F(RMS[i], 10, 5);
        MESSAGE_TEXT += "          ----";
        for (int row = 0; row < 3; ++row) {
            MESSAGE_TEXT += ' ';
            MESSAGE_TEXT += base::fmt_F(EIGEN[row][i], 10, 5);
        }
        IO_MODULE::WRITE_INFO(base::trim_view(MESSAGE_TEXT));
    }
    IO_MODULE::WRITE_INFO("");
}
