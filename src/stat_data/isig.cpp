// The F2/sigma and F2/F2_max distributions of the reflection list.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/stat_data.h"
#include "src/write_debug.h"

namespace {

// The reflections that F2 and SIG_F2 both hold: none when either does not exist.
std::size_t held_count() {
    namespace HM = HKL_MODULE;
    if (HM::N_REF < 1) return 0;
    return std::min({static_cast<std::size_t>(HM::N_REF), HM::F2.size(), HM::SIG_F2.size()});
}

// 100 count / N_REF in single precision; an empty list shows 0 (no reflection, no share).
float percent(int count, int n_ref) {
    if (n_ref < 1) return 0.0f;
    return (100.0f * static_cast<float>(count)) / static_cast<float>(n_ref);
}

void write_line(std::string text) {
    GLOBAL_VARIABLES::MESSAGE_TEXT = std::move(text);
    IO_MODULE::WRITE_INFO(base::trim_view(GLOBAL_VARIABLES::MESSAGE_TEXT));
}

void count_line(const char* label, int count, const char* open, int n_ref) {
    write_line(std::string(label) + base::fmt_I(count, 8) + open + base::fmt_F(percent(count, n_ref), 7, 3) + " %)");
}

}  // namespace

void TEST_RATIO_I_SIG() {
    namespace HM = HKL_MODULE;
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "test_ratio_I_sig");
    const std::size_t n = held_count();
    const int n_ref = static_cast<int>(n);
    const float* f2 = HM::F2.data();
    const float* sig = HM::SIG_F2.data();

    // Counted without branches (how the tests fall depends on the data), so that the loop
    // runs several reflections at once; a ratio that is not a number passes no test.
    int nb_sig10 = 0, nb_sig5 = 0, nb_sig4 = 0, nb_sig3 = 0, nb_sig2 = 0, nb_sig1 = 0, nb_sig0 = 0, nb_i_neg = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float r = f2[i] / sig[i];
        nb_i_neg += f2[i] < 0.0001f;
        nb_sig0 += r < 1.0f;
        nb_sig1 += r >= 1.0f;
        nb_sig2 += r >= 2.0f;
        nb_sig3 += r >= 3.0f;
        nb_sig4 += r >= 4.0f;
        nb_sig5 += r >= 5.0f;
        nb_sig10 += r >= 10.0f;
    }
    write_line("   ---- Statistics on F2/sig: ");
    count_line("         . F2/sig >= 10.: ", nb_sig10, "  (", n_ref);
    count_line("         . F2/sig >=  5.: ", nb_sig5, "  (", n_ref);
    count_line("         . F2/sig >=  4.: ", nb_sig4, "  (", n_ref);
    count_line("         . F2/sig >=  3.: ", nb_sig3, "  (", n_ref);
    count_line("         . F2/sig >=  2.: ", nb_sig2, "  (", n_ref);
    count_line("         . F2/sig >=  1.: ", nb_sig1, "  (", n_ref);
    count_line("         . F2/sig  <  1.: ", nb_sig0, "  (", n_ref);
    count_line("         .     F2  <  0.: ", nb_i_neg, "  (", n_ref);
    write_line(" ");

    float f2_max = n > 0 ? f2[0] : 0.0f;
    for (std::size_t i = 1; i < n; ++i) f2_max = std::max(f2_max, f2[i]);
    // Classes 1..11 at 0..10: the first limit that the ratio passes, strictly.
    static constexpr std::array<float, 10> LIMIT = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f};
    // The limits fall, so a ratio above one is above all that follow it: the class of the
    // first limit passed, j, holds the ratios above LIMIT[j] less those above LIMIT[j - 1].
    // The counts above each limit come without branches.
    std::array<int, LIMIT.size()> above{};
    for (std::size_t i = 0; i < n; ++i) {
        const float ratio = f2[i] / f2_max;
        for (std::size_t j = 0; j < LIMIT.size(); ++j) above[j] += ratio > LIMIT[j];
    }
    std::array<int, 11> cls{};
    cls[10] = above[0];
    for (std::size_t j = 1; j < LIMIT.size(); ++j) cls[10 - j] = above[j] - above[j - 1];
    cls[0] = n_ref - above[LIMIT.size() - 1];  // class 1: at most 0, or not a number
    static constexpr std::array<const char*, 11> RANGE = {
        "         . 1.0 >=  F2/F2_max > 0.9: ", "         . 0.9 >=  F2/F2_max > 0.8: ",
        "         . 0.8 >=  F2/F2_max > 0.7: ", "         . 0.7 >=  F2/F2_max > 0.6: ",
        "         . 0.6 >=  F2/F2_max > 0.5: ", "         . 0.5 >=  F2/F2_max > 0.4: ",
        "         . 0.4 >=  F2/F2_max > 0.3: ", "         . 0.3 >=  F2/F2_max > 0.2: ",
        "         . 0.2 >=  F2/F2_max > 0.1: ", "         . 0.1 >=  F2/F2_max > 0.0: ",
        "         . 0.0 <=  F2/F2_max      : "};
    static constexpr std::array<const char*, 11> CUMUL = {
        "         . F2/F2_max > 0.9: ", "         . F2/F2_max > 0.8: ", "         . F2/F2_max > 0.7: ",
        "         . F2/F2_max > 0.6: ", "         . F2/F2_max > 0.5: ", "         . F2/F2_max > 0.4: ",
        "         . F2/F2_max > 0.3: ", "         . F2/F2_max > 0.2: ", "         . F2/F2_max > 0.1: ",
        "         . F2/F2_max > 0.0: ", "         . F2/F2_max < 0.0: "};
    write_line("   ---- Statistics on F2/F2_max: ");
    for (int k = 0; k < 11; ++k) count_line(RANGE[static_cast<std::size_t>(k)], cls[static_cast<std::size_t>(10 - k)], " (", n_ref);
    write_line(" ");
    int running = 0;
    for (int k = 0; k < 11; ++k) {
        const int count = k < 10 ? (running += cls[static_cast<std::size_t>(10 - k)]) : cls[0];
        write_line(std::string(CUMUL[static_cast<std::size_t>(k)]) + base::fmt_F(percent(count, n_ref), 7, 3) + " %");
    }
    write_line(" ");
}
