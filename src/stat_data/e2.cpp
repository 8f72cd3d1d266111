// The normalised structure-factor statistics: |E| of every reflection from the mean
// intensity of its shell in 1/d^2, the means and the centric or acentric verdict.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/stat_data.h"
#include "src/write_debug.h"

namespace {

constexpr int N_SHELLS = 20;

void write_line(std::string text) {
    GLOBAL_VARIABLES::MESSAGE_TEXT = std::move(text);
    IO_MODULE::WRITE_INFO(base::trim_view(GLOBAL_VARIABLES::MESSAGE_TEXT));
}

// Shell 1..20 of a reflection, less 1. A quotient that is not a number (all 1/d^2 equal, or
// no cell) gives shell 1; it is tested before any conversion to an integer. Found by
// selections only: the shells of a list in file order fall at random, and a pass over them
// runs several values side by side.
std::uint32_t shell_index(float s, float smin, float ds) {
    const float q = (s - smin) / ds;
    const bool low = !(q >= 1.0f);  // not a number too
    const bool high = q >= static_cast<float>(N_SHELLS);
    const float within = (low | high) ? 1.0f : q;
    const int k = std::clamp(static_cast<int>(within) + 1, 1, N_SHELLS);
    return static_cast<std::uint32_t>((low ? 1 : high ? N_SHELLS : k) - 1);
}

float radians(float degrees) { return static_cast<float>(static_cast<double>(degrees) * std::numbers::pi / 180.0); }

}  // namespace

void STATISTICS_ON_E2() {
    namespace HM = HKL_MODULE;
    using GLOBAL_VARIABLES::UNIT_CELL;
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "statistics_on_E2");
    write_line("   ---- E and E2 statistics: ");
    IO_MODULE::WRITE_INFO("");

    std::size_t n = HM::N_REF > 0 ? static_cast<std::size_t>(HM::N_REF) : 0;
    for (std::size_t extent : {HM::H.size(), HM::K.size(), HM::L.size(), HM::F2.size(), HM::E.size()})
        n = std::min(n, extent);
    if (n == 0) return;  // nothing to normalise: the title alone

    // The list keeps the intensities as read: the statistics take a negative intensity (or one
    // that is not a number) as 0 where they use it, and nothing is written back.
    const float* f2 = HM::F2.data();
    const auto clamped = [f2](std::size_t i) { return f2[i] >= 0.0f ? f2[i] : 0.0f; };
    float* e = HM::E.data();
    // 1/d^2 of each reflection, then its shell, is held where its E goes: the last pass
    // reads each place before it writes it, and no new block is touched.
    float* s = e;

    const auto& p = UNIT_CELL.PARAM;
    const float a = p[0], b = p[1], c = p[2];
    const float ca = std::cos(radians(p[3])), cb = std::cos(radians(p[4])), cg = std::cos(radians(p[5]));
    const float sa = std::sin(radians(p[3])), sb = std::sin(radians(p[4])), sg = std::sin(radians(p[5]));
    const float root = 1.0f - ca * ca - cb * cb - cg * cg + 2.0f * ca * cb * cg;
    const float volume = a * b * c * static_cast<float>(std::sqrt(static_cast<double>(root)));
    const float astar = b * c * sa / volume, bstar = a * c * sb / volume, cstar = a * b * sg / volume;
    const float cosastar = (cb * cg - ca) / (sb * sg);
    const float cosbstar = (ca * cg - cb) / (sa * sg);
    const float cosgstar = (ca * cb - cg) / (sa * sb);
    for (std::size_t i = 0; i < n; ++i) {
        const float fh = static_cast<float>(HM::H.data()[i]), fk = static_cast<float>(HM::K.data()[i]),
                    fl = static_cast<float>(HM::L.data()[i]);
        // The squares in single precision: the same value wherever the integer square is
        // exact, and no overflow for the indices a damaged file can hold.
        s[i] = (fh * fh) * astar * astar + (fk * fk) * bstar * bstar +
               (fl * fl) * cstar * cstar + 2.0f * fh * fk * astar * bstar * cosgstar +
               2.0f * fh * fl * astar * cstar * cosbstar + 2.0f * fk * fl * bstar * cstar * cosastar;
    }
    float smin = s[0], smax = s[0];
    for (std::size_t i = 1; i < n; ++i) {
        if (s[i] < smin) smin = s[i];
        if (s[i] > smax) smax = s[i];
    }
    const float ds = (smax - smin) / static_cast<float>(N_SHELLS);

    std::array<float, N_SHELLS> sumf2{};
    std::array<int, N_SHELLS> count{};
    // Each place of 1/d^2 takes its reflection's shell (0..19, as the bits of the float)
    // for the last pass.
    for (std::size_t i = 0; i < n; ++i) s[i] = std::bit_cast<float>(shell_index(s[i], smin, ds));
    const auto shell = [s](std::size_t i) { return std::bit_cast<std::uint32_t>(s[i]); };
    // The sums of each shell in the list's order. A list of long runs of one shell (one shell
    // only, without a cell) keeps the sum of a run in a register, where the sum in the array
    // would go through memory from one reflection to the next.
    std::size_t changes = 0;
    for (std::size_t i = 1; i < n; ++i) changes += shell(i) != shell(i - 1) ? 1 : 0;
    if (changes < n / 16) {
        for (std::size_t i = 0; i < n;) {
            const std::uint32_t sh = shell(i);
            float sum = sumf2[sh];
            std::size_t end = i;
            for (; end < n && shell(end) == sh; ++end) sum += clamped(end);
            sumf2[sh] = sum;
            count[sh] += static_cast<int>(end - i);
            i = end;
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t sh = shell(i);
            sumf2[sh] += clamped(i);
            ++count[sh];
        }
    }
    std::array<float, N_SHELLS> meanf2{};
    for (std::size_t k = 0; k < meanf2.size(); ++k)
        meanf2[k] = count[k] >= 1 ? sumf2[k] / static_cast<float>(count[k]) : 1.0f;

    // The root of each shell's mean, taken once for the shell.
    std::array<float, N_SHELLS> mean_root{};
    for (std::size_t k = 0; k < mean_root.size(); ++k) mean_root[k] = meanf2[k] > 0.0f ? std::sqrt(meanf2[k]) : 0.0f;

    float sum_e2 = 0.0f, sum_e = 0.0f, sum_cent = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t sh = std::bit_cast<std::uint32_t>(s[i]);
        // A shell whose intensities are all 0 has the mean 0: its reflections get E = 0
        // instead of 0 / 0, which would make every mean and the verdict not a number.
        e[i] = meanf2[sh] > 0.0f ? std::sqrt(clamped(i)) / mean_root[sh] : 0.0f;
        const float e2 = e[i] * e[i];
        sum_e2 += e2;
        sum_e += e[i];
        sum_cent += std::fabs(e2 - 1.0f);
    }
    const float n_ref = static_cast<float>(n);
    const float cent_test = sum_cent / n_ref;
    write_line("   . Mean squared normalized structure factor: " + base::fmt_F(sum_e2 / n_ref, 6, 3));
    write_line("   . Mean normalized structure factor:         " + base::fmt_F(sum_e / n_ref, 6, 3) +
               " (centro: <|E|>~0.80 ; non-centro : <|E|>~0.89)");
    write_line("   . Centric structure:  <|E2-1|> = 0.967");
    write_line("   . Acentric structure: <|E2-1|> = 0.736");
    write_line("   . Current value of    <|E2-1|> =" + base::fmt_F(cent_test, 6, 3));
    IO_MODULE::WRITE_INFO("");
    const float proba_centro = (cent_test - 0.736f) / 0.232f;
    if (proba_centro > 0.7f)
        write_line("   >> Structure is probably centric");
    else if (proba_centro < 0.3f)
        write_line("   >> Structure is probably acentric");
    else
        write_line("   >> Test for acentric/centric structure not reliable.");
    IO_MODULE::WRITE_INFO("");
}
