// The per-reflection checks of the reflection readers and the capacity guard.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "base/Fields.h"
#include "base/Parallel.h"
#include "base/Text.h"
#include "base/Stop.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/sort/read_shared.h"

namespace {

constexpr float PI = 3.1415927f;

void capacity_report(const char* first, const std::string& second, int capacity) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(first);
    IO_MODULE::WRITE_INFO(second);
    GLOBAL_VARIABLES::MESSAGE_TEXT = "     if lower than " + base::fmt_I(capacity, 8) + " or contact the author of MIRVANTE";
    IO_MODULE::WRITE_INFO(GLOBAL_VARIABLES::MESSAGE_TEXT);
    IO_MODULE::WRITE_INFO("     " + MIRVANTE_MODULE::MIRVANTE.email);
    IO_MODULE::WRITE_INFO("     Program will be stopped.");
    IO_MODULE::WRITE_INFO("");
    base::stop_on_failure();
}

// "(", h, k, l in 4 columns each, then the text.
void append_indices(std::string& s, int h, int k, int l) {
    s += '(';
    base::append_I(s, h, 4);
    base::append_I(s, k, 4);
    base::append_I(s, l, 4);
}

// The text of the reflection for messages and listings: "(   h   k   l)   F2= " and F2 in
// F15.5 (or, too wide for it, the widest form the 15 columns take), blank-padded to 42
// characters, built in place.
void put_hkl_string(char* field, int h, int k, int l, float f2) {
    char* p = field;
    *p++ = '(';
    p = REFLECTION_READER::put_I4(p, h);
    p = REFLECTION_READER::put_I4(p, k);
    p = REFLECTION_READER::put_I4(p, l);
    static constexpr char mid[] = ")   F2= ";
    std::memcpy(p, mid, sizeof mid - 1);
    p = base::put_F_whole(p + sizeof mid - 1, f2, 15, 5);
    std::memset(p, ' ', HKL_MODULE::HKL_STRING_LEN - static_cast<std::size_t>(p - field));
}

// The texts of slots first..last from what the checks stored there: the indices and I_, the
// intensity as read (F2 itself may be changed later, I_ only by the checks). Slots beyond
// the arrays (only while they are being made anew) keep what they hold.
void form_hkl_strings(char* fields, std::size_t first, std::size_t last) {
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    last = std::min({last, HKL_STRING.size(), H.size(), K.size(), L.size(), I_.size()});
    for (std::size_t i = first; i <= last; ++i)
        put_hkl_string(fields + (i - 1) * HKL_STRING_LEN, H(i), K(i), L(i), I_(i));
}

// The text of slot i, which the checks have just filled: left to form_hkl_strings.
void set_hkl_string(std::size_t i) {
    using namespace HKL_MODULE;
    if (HKL_STRING_DEFERRED) HKL_STRING.defer(i, form_hkl_strings);
    else put_hkl_string(HKL_STRING.field(i), H(i), K(i), L(i), I_(i));
}

// Steps shared by both checks up to the geometry: exclusion, slot, negative and zero
// intensities, significance. False when the reflection is rejected.
bool take_slot(float& f2, float& sig) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    if (EXCLUDE_NEG_F2 && f2 < 0.00001f) {
        ++N_REF_NEG;
        return false;
    }
    if (REFLECTION_READER::TRIAL_READ) throw REFLECTION_READER::FirstReflection{};
    ++N_REF;
    if (N_REF > Max_ref) CHECK_MAX(N_REF, "nref");
    if (f2 < -0.000001f) {
        if (NEG_F2_AS_IS) ++N_REF_NEG;
        else CHECK_F2(f2, sig);
    } else if (f2 > -0.000001f && f2 < 0.000001f) {
        ++N_REF_ZERO;
    }
    // Counted without a branch: how the tests fall depends on the data.
    N_REF_ISIG_3 += f2 >= 3.0f * sig ? 1 : 0;
    N_REF_ISIG_2 += f2 >= 2.0f * sig ? 1 : 0;
    return true;
}

// Intensity, sigma (floored at 0.01 with its line), I/sigma and the copy of the intensity.
void store_intensity(int slot, int h, int k, int l, float f2, float sig) {
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    const std::size_t i = static_cast<std::size_t>(slot);
    H(i) = h;
    K(i) = k;
    L(i) = l;
    F2(i) = f2;
    if (sig >= 0.01f) {
        SIG_F2(i) = sig;
    } else {
        std::string& m = GLOBAL_VARIABLES::MESSAGE_TEXT;
        m = "     !! ";
        append_indices(m, h, k, l);
        m += ") : strange sigma (";
        base::append_F(m, sig, 10, 2);
        m += " fixed to 0.01) !!";
        IO_MODULE::WRITE_INFO(m);
        SIG_F2(i) = 0.01f;
        ++N_REF_SIG_LOW;
    }
    I_SIGMA(i) = f2 / SIG_F2(i);
    I_(i) = f2;
}

// The listing line of OUT_n (kept out of line: the reflections of a read without it pass by
// feedback alone).
[[gnu::noinline]] void listing_line(int h, int k, int l, float f2, float sig, const int* code) {
    using namespace GLOBAL_VARIABLES;
    using HKL_MODULE::N_REF;
    // A step below 1 would divide by zero: OUT_0 lists every reflection.
    const int out_n = HKL_OUT_STEP < 1 ? 1 : HKL_OUT_STEP;  // OUT_n
    if (!MACROS_MODULE::MULTIPLE(N_REF, out_n)) return;
    std::string& m = MESSAGE_TEXT;
    m = "     ";
    base::append_I(m, N_REF, 8);
    m += "  ";
    base::append_I(m, h, 4);
    base::append_I(m, k, 4);
    base::append_I(m, l, 4);
    if (code != nullptr && (FREE_FORMAT || SEMIFREE_FORMAT)) {
        base::append_F(m, f2, 15, 2);
        base::append_F(m, sig, 15, 2);
    } else {
        base::append_F(m, f2, 15, 5);
        base::append_F(m, sig, 15, 5);
        if (code != nullptr) base::append_I(m, *code, 4);
    }
    IER = 0;
    IO_MODULE::WRITE_INFO(base::trim(m));
}

// The listing line of OUT_n, or the progress marks while no sigma has been floored.
inline void feedback(int h, int k, int l, float f2, float sig, const int* code) {
    using namespace GLOBAL_VARIABLES;
    using HKL_MODULE::N_REF;
    if (OUT_EVERY_N) {
        listing_line(h, k, l, f2, sig, code);
        return;
    }
    if (HKL_MODULE::N_REF_SIG_LOW != 0) return;
    const long long step = HKL_FILE_SIZE[1];
    // A progress step not yet set is the smallest of the size table.
    const int plot_step = step < 1 ? 100 : static_cast<int>(step);
    // Only the first reflection and the multiples of the step show anything. The next
    // multiple is kept from call to call, so that a reflection costs no division.
    static int kept_step = 0;
    static long long next_multiple = 0;
    bool marks = false;
    if (plot_step > 0 && N_REF >= 1) {
        if (plot_step != kept_step || N_REF > next_multiple || N_REF <= next_multiple - plot_step) {
            kept_step = plot_step;
            next_multiple = (static_cast<long long>(N_REF) + plot_step - 1) / plot_step * plot_step;
        }
        marks = N_REF == 1 || N_REF == next_multiple;
        if (N_REF == next_multiple) next_multiple += plot_step;
    } else {
        marks = N_REF == 1 || (plot_step == 0 ? N_REF == 0 : N_REF % plot_step == 0);
    }
    if (marks) MACROS_MODULE::PLOT_CHARACTER_ON_SCREEN(".", "-", N_REF, plot_step);
}

// The geometry of the reflections stored while a read runs, worked out at its end: the values
// of one reflection hang on a chain of square roots, divisions and an arc tangent, which for
// many reflections at once run side by side, and a long list is shared among threads. The
// waiting slots are only counted: their indices are taken from the stored columns (a slot is
// queued just before its indices are stored, and worked out only after). Outside a read
// each slot is worked out as it comes, from the indices given. The same operations in the
// same order for each reflection, so the same bits as one at a time.
struct GeometryQueue {
    static constexpr std::size_t CAP = 1024;  // the reflections worked out side by side
    bool batches = false;          // a read runs: the geometry waits for its end
    std::size_t first = 0, n = 0;  // slots first .. first + n - 1 wait
    // The cell (with the reciprocal-cell terms of CALCUL_Q made from it once: the same bits
    // as a call for each reflection) and the wavelength of the waiting slots.
    bool made = false, wave = false;
    // The waiting slots keep the theta their file gave (a KESTRANE file read without a
    // wavelength): only their sin(theta)/lambda and d are worked out.
    bool theta_read = false;
    std::array<float, 6> cell{};
    QTerms terms;
    float wavelength = 0.0f;
    int h = 0, k = 0, l = 0;  // the one slot outside a read
};

GeometryQueue& geometry_queue() {
    static GeometryQueue g;
    return g;
}

// a when c holds, else b, chosen by the bits: the compiler then knows nothing of the value on
// either side, so that it does not split a loop into the two cases.
inline float pick(bool c, float a, float b) {
    const std::uint32_t m = 0u - static_cast<std::uint32_t>(c);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(a) & m) | (std::bit_cast<std::uint32_t>(b) & ~m));
}

// Sin(theta)/lambda, d and theta of slots first .. first + n - 1 (n at most CAP) from their
// indices h[j], k[j], l[j]; true when one of them gets a theta. A reflection with an
// undefined Q gets NaN, theta needs a wavelength and a d that it can use (a degenerate cell
// gives none).
// The first loop runs several reflections side by side: every value is worked out for each
// and the guards only choose among them (an operation under a guard would stop that), and
// each square root is of a number at or above 0, whose root sets no error (the file is
// built without the error path of the root, which would stop it too). A second copy for
// processors with eight lanes is chosen at start where they run it (the same operations on
// each value, so the same bits).
[[gnu::target_clones("avx2", "default")]] bool geometry_stretch(const GeometryQueue& g, std::size_t first, std::size_t n,
                                                                 const int* h, const int* k, const int* l) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float* const stl = HKL_MODULE::SINTHETA_LAMBDA.data() + (first - 1);
    float* const dhkl = HKL_MODULE::D_HKL.data() + (first - 1);
    float* const theta = HKL_MODULE::THETA_HKL.data() + (first - 1);
    std::array<float, GeometryQueue::CAP> z2, ratio;
    std::array<bool, GeometryQueue::CAP> with_theta;
    const QTerms& t = g.terms;
    const float wavelength = g.wavelength;
    const bool wave = g.wave;
    for (std::size_t j = 0; j < n; ++j) {
        const float q = q_of_terms(static_cast<float>(h[j]), static_cast<float>(k[j]), static_cast<float>(l[j]), t);
        const bool defined = std::isfinite(q) & (q >= 0.0f);
        const float s = 0.5f * std::sqrt(pick(defined, q, 0.0f));
        const float d = 1.0f / (2.0f * s);
        stl[j] = defined ? s : nan;
        dhkl[j] = defined ? d : nan;
        const float z = wavelength / (2.0f * d);
        const float zz = z * z, rest = 1.0f - zz;
        z2[j] = zz;
        ratio[j] = z / std::sqrt(pick(zz < 1.0f, rest, 1.0f));
        with_theta[j] = defined & wave & (d > 0.000001f);
    }
    if (g.theta_read) return false;
    bool any = false;
    for (std::size_t j = 0; j < n; ++j) {
        // A reflection beyond the limiting sphere of the wavelength has no angle either.
        theta[j] = !with_theta[j] || !(z2[j] < 1.0f) ? nan : std::atan(ratio[j]) * 180.0f / PI;
        any = any || with_theta[j];
    }
    return any;
}

void compute_geometry(GeometryQueue& g) {
    using namespace GLOBAL_VARIABLES;
    const std::size_t n = g.n;
    if (n == 0) return;
    g.n = 0;
    bool any = false;
    if (!g.batches) {
        any = geometry_stretch(g, g.first, n, &g.h, &g.k, &g.l);
    } else {
        const std::size_t at = g.first - 1;
        const int* const h = HKL_MODULE::H.data() + at;
        const int* const k = HKL_MODULE::K.data() + at;
        const int* const l = HKL_MODULE::L.data() + at;
        std::atomic<bool> seen{false};
        base::run_pieces(n, std::size_t{1} << 14, [&](std::size_t from, std::size_t to) {
            bool here = false;
            for (std::size_t j = from; j < to; j += GeometryQueue::CAP) {
                const std::size_t m = std::min(GeometryQueue::CAP, to - j);
                here = geometry_stretch(g, g.first + j, m, h + j, k + j, l + j) || here;
            }
            if (here) seen.store(true, std::memory_order_relaxed);
        });
        any = seen.load();
    }
    if (any) THETA_HKL_COMPUTED = true;
}

// The geometry of slot i, reflection h k l, now or at the end of the read; with theta_read
// the slot keeps the theta its file gave.
void queue_geometry(std::size_t i, int h, int k, int l, bool theta_read = false) {
    using namespace GLOBAL_VARIABLES;
    GeometryQueue& g = geometry_queue();
    const bool same = g.made && g.cell == UNIT_CELL.PARAM && g.wave == KEYWORD_WAVE &&
                      std::memcmp(&g.wavelength, &WAVELENGTH, sizeof(float)) == 0 && g.theta_read == theta_read;
    if (g.n > 0 && (!same || g.first + g.n != i)) compute_geometry(g);
    if (g.n == 0) {
        if (!g.made || g.cell != UNIT_CELL.PARAM) {
            g.cell = UNIT_CELL.PARAM;
            g.terms = q_terms_of_cell(g.cell);
            g.made = true;
        }
        g.wave = KEYWORD_WAVE;
        g.wavelength = WAVELENGTH;
        g.theta_read = theta_read;
        g.first = i;
    }
    ++g.n;
    if (g.batches) return;
    g.h = h;
    g.k = k;
    g.l = l;
    compute_geometry(g);
}

// The geometry of slots first .. first + n - 1, reflections h[j] k[j] l[j], as n calls of
// queue_geometry make it: the cell and wavelength compared once for the whole run of slots.
void queue_geometry_run(std::size_t first, std::size_t n, const int* h, const int* k, const int* l) {
    GeometryQueue& g = geometry_queue();
    if (!g.batches || n == 0) {
        for (std::size_t j = 0; j < n; ++j) queue_geometry(first + j, h[j], k[j], l[j]);
        return;
    }
    // The first slot settles the queue's cell, wavelength and place as a call would.
    queue_geometry(first, h[0], k[0], l[0]);
    g.n += n - 1;
}

// Sets n bytes at p to 0 where any of them is not 0 already.
void clear_unless_zero(char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != 0) {
            std::memset(p + i, 0, n - i);
            return;
        }
}

}  // namespace

void REFLECTION_READER::CosinesByFill::finish() {
    if (!COSINES_BY_FILL) return;
    COSINES_BY_FILL = false;
    auto& cos = HKL_MODULE::COS_DIR;
    if (!cos.allocated() || HKL_MODULE::N_REF < 1) return;
    const std::size_t n = std::min(static_cast<std::size_t>(HKL_MODULE::N_REF), cos.size());
    zero_fill(cos.row(1), n * decltype(HKL_MODULE::COS_DIR)::columns * sizeof(float));
}

void REFLECTION_READER::zero_fill(void* p, std::size_t n) {
    static const std::size_t page = [] {
        const long s = ::sysconf(_SC_PAGESIZE);
        return s > 0 ? static_cast<std::size_t>(s) : std::size_t{4096};
    }();
    char* const b = static_cast<char*>(p);
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(b);
    const std::uintptr_t lo = (start + page - 1) & ~(std::uintptr_t{page} - 1);
    const std::uintptr_t hi = (start + n) & ~(std::uintptr_t{page} - 1);
    // Heap memory is private and anonymous: pages given back read as zeros. The parts of
    // pages at either end are cleared only where they hold something: a write into a page
    // never touched would bring in its whole (huge) page for nothing.
    if (n >= 64 * page && hi > lo && ::madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_DONTNEED) == 0) {
        clear_unless_zero(b, lo - start);
        clear_unless_zero(reinterpret_cast<char*>(hi), start + n - hi);
        return;
    }
    std::memset(b, 0, n);
}

REFLECTION_READER::GeometryBatches::GeometryBatches() : before_(geometry_queue().batches) {
    geometry_queue().batches = true;
}

void REFLECTION_READER::GeometryBatches::finish() {
    GeometryQueue& g = geometry_queue();
    compute_geometry(g);
    g.batches = before_;
}

void CHECK_MAX(int count, std::string_view INPUT_STRING) {
    using namespace GLOBAL_VARIABLES;
    const std::string_view name = INPUT_STRING.substr(0, 4);
    if (name == "nref") {
        if (count > Max_ref)
            capacity_report("  >> Number of reflections larger than arrays dimensions.",
                            "     Change the hkl array in the mirvante.ini setting file", Max_ref);
        return;
    }
    if (name == "scan") {
        if (count > MAX_SCANS)
            capacity_report("  >> Number of scans larger than array dimension.",
                            "     Change the \"nb_scans\" value in the mirvante.ini setting file",
                            MAX_SCANS);
        return;
    }
    const char* first = name == "dist"   ? "  >> Number of distances larger than array dimension !!"
                        : name == "angl" ? "  >> Number of angles larger than array dimension !!"
                        : name == "tors" ? "  >> Number of torsion angles larger than array dimension !!"
                        : name == "htab" ? "  >> Number of htab larger than array dimension !!"
                                         : nullptr;
    if (first != nullptr && count > MAX_GEOM)
        capacity_report(first, "     Change the \"MAX_geom\" value in the mirvante.ini setting file",
                        MAX_GEOM);
}

bool COSINES_GIVEN(const std::array<float, 6>& cosines) {
    for (const float c : cosines)
        if (std::fabs(c) >= 0.000001f) return true;
    return false;
}

void CHECK_F2(float& F2, float& SIG_F2) {
    if (F2 < 0.0001f) F2 = 0.0001f;
    if (SIG_F2 < 0.00001f) SIG_F2 = std::sqrt(std::fabs(F2));
}

void CHECK_HKL(int h, int k, int l, float& f2, float& sig, int code, const std::array<float, 6>& cosines) {
    if (REFLECTION_READER::PASSED_OVER_AS_ORIGIN(h, k, l)) return;
    REFLECTION_READER::CHECK_HKL_SATELLITE(h, k, l, f2, sig, code, cosines);
}

void REFLECTION_READER::CHECK_HKL_SATELLITE(int h, int k, int l, float& f2, float& sig, int code,
                                            const std::array<float, 6>& cosines) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    if (!take_slot(f2, sig)) return;
    const std::size_t i = static_cast<std::size_t>(N_REF);
    // Geometry. A slot that gets no computed value holds NaN, never what an earlier file or
    // the allocation left there.
    if (KEYWORD_CELL) {
        queue_geometry(i, h, k, l);
    } else {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        SINTHETA_LAMBDA(i) = nan;
        D_HKL(i) = nan;
        THETA_HKL(i) = nan;
    }
    store_intensity(N_REF, h, k, l, f2, sig);
    // Written only where it changes: the read starts with the codes 0 (their pages mostly
    // given back), and a file without batch numbers then touches none of those pages.
    if (CODE(i) != code) CODE(i) = code;
    // Only codes within the count table are counted.
    if (code > 0 && code <= Max_ref) ++N_REF_CODE(static_cast<std::size_t>(code));
    // A read without cosines fills their zeros once at its end.
    if (!REFLECTION_READER::COSINES_BY_FILL) std::memcpy(COS_DIR.row(i), cosines.data(), sizeof(float) * 6);
    set_hkl_string(i);
    feedback(h, k, l, f2, sig, &code);
}

void REFLECTION_READER::CHECK_HKL_RUN(std::size_t n, const int* h, const int* k, const int* l, const float* f2,
                                      const float* sig) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    if (n == 0) return;
    if (REFLECTION_READER::TRIAL_READ) throw REFLECTION_READER::FirstReflection{};
    const std::size_t first = static_cast<std::size_t>(N_REF) + 1;
    const std::size_t before = first - 1;
    // The counts of take_slot: no such reflection is rejected, negative or zero.
    int isig3 = 0, isig2 = 0;
    for (std::size_t j = 0; j < n; ++j) {
        isig3 += f2[j] >= 3.0f * sig[j] ? 1 : 0;
        isig2 += f2[j] >= 2.0f * sig[j] ? 1 : 0;
    }
    N_REF_ISIG_3 += isig3;
    N_REF_ISIG_2 += isig2;
    if (KEYWORD_CELL) {
        queue_geometry_run(first, n, h, k, l);
    } else {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        std::fill_n(SINTHETA_LAMBDA.data() + before, n, nan);
        std::fill_n(D_HKL.data() + before, n, nan);
        std::fill_n(THETA_HKL.data() + before, n, nan);
    }
    // store_intensity with every sigma at or above its floor.
    std::copy_n(h, n, HKL_MODULE::H.data() + before);
    std::copy_n(k, n, HKL_MODULE::K.data() + before);
    std::copy_n(l, n, HKL_MODULE::L.data() + before);
    std::copy_n(f2, n, F2.data() + before);
    std::copy_n(sig, n, SIG_F2.data() + before);
    float* const ratio = I_SIGMA.data() + before;
    for (std::size_t j = 0; j < n; ++j) ratio[j] = f2[j] / sig[j];
    std::copy_n(f2, n, I_.data() + before);
    int* const codes = CODE.data() + before;
    for (std::size_t j = 0; j < n; ++j)
        if (codes[j] != 0) codes[j] = 0;
    if (!REFLECTION_READER::COSINES_BY_FILL) std::memset(COS_DIR.row(first), 0, sizeof(float) * 6 * n);
    N_REF = static_cast<int>(before + n);
    if (HKL_STRING_DEFERRED) {
        for (std::size_t i = first; i <= before + n; ++i) HKL_STRING.defer(i, form_hkl_strings);
    } else {
        for (std::size_t i = first; i <= before + n; ++i) set_hkl_string(i);
    }
    // The marks feedback shows for these reflections: the first of the file, the multiples
    // of the step.
    if (N_REF_SIG_LOW != 0) return;
    const long long step = HKL_FILE_SIZE[1];
    const int plot_step = step < 1 ? 100 : static_cast<int>(step);
    const long long last = static_cast<long long>(before + n);
    if (before == 0) MACROS_MODULE::PLOT_CHARACTER_ON_SCREEN(".", "-", 1, plot_step);
    if (plot_step == 0) return;
    const long long s = plot_step < 0 ? -static_cast<long long>(plot_step) : plot_step;
    for (long long r = (static_cast<long long>(before) / s + 1) * s; r <= last; r += s)
        if (r != 1) MACROS_MODULE::PLOT_CHARACTER_ON_SCREEN(".", "-", static_cast<int>(r), plot_step);
}

void CHECK_HKL_KS(int h, int k, int l, float& f2, float& sig, float theta) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    if (!take_slot(f2, sig)) return;
    const std::size_t i = static_cast<std::size_t>(N_REF);
    // With a cell the geometry is that of every other layout: sin(theta)/lambda and d from the
    // cell, and with a wavelength theta too, so that the tables, the sorts and the
    // completeness (which takes theta at the wavelength held) are those of the same
    // reflections in any file. The theta of the file stands where none can be computed, as
    // it stands until a cell or a wavelength given later has the angles computed again.
    const bool theta_of_file = !(KEYWORD_CELL && KEYWORD_WAVE);
    if (KEYWORD_CELL) {
        queue_geometry(i, h, k, l, theta_of_file);
    } else {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        SINTHETA_LAMBDA(i) = nan;
        D_HKL(i) = nan;
    }
    store_intensity(N_REF, h, k, l, f2, sig);
    if (theta_of_file) {
        THETA_HKL(i) = theta;
        THETA_HKL_COMPUTED = true;
    }
    set_hkl_string(i);
    feedback(h, k, l, f2, sig, nullptr);
}
