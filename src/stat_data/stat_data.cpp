// Resolution-shell tables of the reflection list: in sin(theta)/lambda, in theta and in d.
//
// Each table puts every reflection into a shell (ISHELL_HKL), sums its intensities, and prints
// one line per shell that received reflections, with the merging R factors of the shell when
// a space group is known. All sums and limits are single precision: the limits are the float
// values of the decimals, and the equal-count limits of the d table are float products, so
// that 10 reflections give one to each shell.
#include "src/stat_data.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace {

namespace HM = HKL_MODULE;
using GLOBAL_VARIABLES::ShellTableSums;

// The reflections the table can read: none when one of its arrays does not exist.
int held_count(const MIRVANTE_MODULE::Array1D<float>& variable) {
    if (HM::N_REF < 1) return 0;
    const std::size_t n = static_cast<std::size_t>(HM::N_REF);
    for (std::size_t s : {HM::F2.size(), HM::SIG_F2.size(), HM::ISHELL_HKL.size(), variable.size()})
        if (s < n) return 0;
    return HM::N_REF;
}

void write_line(std::string text) {
    GLOBAL_VARIABLES::MESSAGE_TEXT = std::move(text);
    IO_MODULE::WRITE_INFO(base::trim_view(GLOBAL_VARIABLES::MESSAGE_TEXT));
}

bool with_space_group() { return GLOBAL_VARIABLES::SPG.SG_NUMBER != 0; }

// The header from its first words: the count, the four values and the three R factors, each
// label ending where its column ends.
std::string header(const char* first_words) {
    std::string h = first_words;
    h.append(34 - h.size(), ' ');
    h += "reflections           <F2>         F2_min         F2_max       <F2/sig>";
    if (with_space_group()) h += "         Rmerge          Rmeas           Rpim";
    return h;
}

void clear_sums(ShellTableSums& t) {
    for (int k = 1; k <= 15; ++k) {
        t.NB_SHELL(k) = 0;
        t.F2_MEAN_SHELL(k) = 0.0f;
        t.F2_SIG_MEAN_SHELL(k) = 0.0f;
        t.F2_MIN_SHELL(k) = 1.0e9f;
        t.F2_MAX_SHELL(k) = -1.0e9f;
    }
}

void means(ShellTableSums& t, int n) {
    for (int k = 1; k <= n; ++k) {
        if (t.NB_SHELL(k) == 0) continue;
        t.F2_MEAN_SHELL(k) = t.F2_MEAN_SHELL(k) / static_cast<float>(t.NB_SHELL(k));
        t.F2_SIG_MEAN_SHELL(k) = t.F2_SIG_MEAN_SHELL(k) / static_cast<float>(t.NB_SHELL(k));
    }
}

// 100 x count / reflections, single precision.
float percent(int count, int n_ref) { return 100.0f * static_cast<float>(count) / static_cast<float>(n_ref); }

// The values of shell k after the count: <F2>, F2_min, F2_max, <F2/sig> and, with a space
// group, the three R factors, each in 5 blanks and F10.2.
void append_values(std::string& m, const ShellTableSums& t, int k) {
    const float values[] = {t.F2_MEAN_SHELL(k), t.F2_MIN_SHELL(k), t.F2_MAX_SHELL(k), t.F2_SIG_MEAN_SHELL(k),
                            t.RMERGE_SHELL(k),  t.RMEAS_SHELL(k),  t.RPIM_SHELL(k)};
    const int count = with_space_group() ? 7 : 4;
    for (int v = 0; v < count; ++v) {
        m.append(5, ' ');
        base::append_F(m, static_cast<double>(values[v]), 10, 2);
    }
}

// A line of the percentage form: range, `gap` blanks, count, " (", percentage, " %)", values.
void percentage_line(const std::string& range, int gap, const ShellTableSums& t, int k, int n_ref) {
    std::string m(base::trim_view(range));
    m.append(static_cast<std::size_t>(gap), ' ');
    base::append_I(m, t.NB_SHELL(k), 8);
    m += " (";
    base::append_F(m, static_cast<double>(percent(t.NB_SHELL(k), n_ref)), 7, 3);
    m += " %)";
    append_values(m, t, k);
    write_line(std::move(m));
}

// "(nx,F5.2,a,F5.2)" of low, " -- ", high.
std::string range_text(int blanks, float low, float high) {
    std::string r(static_cast<std::size_t>(blanks), ' ');
    base::append_F(r, static_cast<double>(low), 5, 2);
    r += " -- ";
    base::append_F(r, static_cast<double>(high), 5, 2);
    return r;
}

void merge_shell(ShellTableSums& t, int k) { CALCUL_RMERGE(k, t.RMERGE_SHELL(k), t.RMEAS_SHELL(k), t.RPIM_SHELL(k)); }

// The d table of one pass: lines around it, title, header, the shells that hold reflections.
void print_d_table(bool equal_count, int n_ref) {
    using namespace GLOBAL_VARIABLES;
    ShellTableSums& t = D_SHELLS;
    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO("   ---- Number of reflections in d_hkl ranges:");
    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO(header("           d_hkl range"));
    const RmergeShellRun run;
    for (int s = 1; s <= 10; ++s) {
        if (t.NB_SHELL(s) == 0) continue;
        const std::string range = range_text(8, D_SHELL_MIN(s), D_SHELL_MAX(s));
        if (with_space_group()) merge_shell(t, s);
        if (!equal_count) {
            percentage_line(range, 3, t, s, n_ref);
        } else {
            std::string m(base::trim_view(range));
            m.append(15, ' ');
            base::append_I(m, t.NB_SHELL(s), 8);
            append_values(m, t, s);
            write_line(std::move(m));
        }
    }
    IO_MODULE::WRITE_INFO("");
}

}  // namespace

void STATISTIC_SHELL(int k, float f2, float sig_f2, ShellTableSums& sums) {
    sums.NB_SHELL(k) += 1;
    sums.F2_MEAN_SHELL(k) += f2;
    sums.F2_SIG_MEAN_SHELL(k) += f2 / sig_f2;
    if (f2 < sums.F2_MIN_SHELL(k)) sums.F2_MIN_SHELL(k) = f2;
    if (f2 > sums.F2_MAX_SHELL(k)) sums.F2_MAX_SHELL(k) = f2;
}

void STATISTIC_D_SHELL(int s, float d, float f2, float sig_f2) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "statistic_d_shell");
    ShellTableSums& t = D_SHELLS;
    t.NB_SHELL(s) += 1;
    t.F2_MEAN_SHELL(s) += f2;
    t.F2_SIG_MEAN_SHELL(s) += f2 / sig_f2;
    // The range shown is the smallest and the largest d the shell received in this pass,
    // whatever the order of the list.
    if (t.NB_SHELL(s) == 1) {
        D_SHELL_MIN(s) = d;
        D_SHELL_MAX(s) = d;
    } else {
        if (d < D_SHELL_MIN(s)) D_SHELL_MIN(s) = d;
        if (d > D_SHELL_MAX(s)) D_SHELL_MAX(s) = d;
    }
    if (f2 < t.F2_MIN_SHELL(s)) t.F2_MIN_SHELL(s) = f2;
    if (f2 > t.F2_MAX_SHELL(s)) t.F2_MAX_SHELL(s) = f2;
}

void STAT_REPARTITION_SINTHETA_LAMBDA() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "stat_repartition_sintheta_lambda");
    ShellTableSums& t = STL_SHELLS;
    clear_sums(t);
    for (int k = 1; k <= 15; ++k) {
        t.RMERGE_SHELL(k) = 0.0f;
        t.RMEAS_SHELL(k) = 0.0f;
        t.RPIM_SHELL(k) = 0.0f;
    }
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "statistic_shell_stl");
    static constexpr std::array<float, 15> limits{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f,
                                                  0.9f, 1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    const int n = held_count(HM::SINTHETA_LAMBDA);
    const float* stl = HM::SINTHETA_LAMBDA.data();
    const float* f2 = HM::F2.data();
    const float* sig = HM::SIG_F2.data();
    int* ishell = HM::ISHELL_HKL.data();
    for (int i = 0; i < n; ++i) {
        const float s = stl[i];
        int k = 0;
        for (int j = 0; j < 15; ++j)
            if (s < limits[static_cast<std::size_t>(j)]) {
                k = j + 1;
                break;
            }
        if (k != 0) STATISTIC_SHELL(k, f2[i], sig[i], t);
        ishell[i] = k;
    }
    means(t, 15);

    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO("   ---- Number of reflections in sintheta/lambda ranges:");
    IO_MODULE::WRITE_INFO(" ");
    IO_MODULE::WRITE_INFO(header("  sinTheta/lambda range"));
    const RmergeShellRun run;
    for (int k = 1; k <= 15; ++k) {
        if (t.NB_SHELL(k) == 0) continue;
        const std::string range = range_text(9, static_cast<float>(k - 1) / 10.0f, static_cast<float>(k) / 10.0f);
        if (with_space_group()) merge_shell(t, k);
        percentage_line(range, 2, t, k, n);
    }
    IO_MODULE::WRITE_INFO(" ");
}

void STAT_REPARTITION_THETA() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "stat_repartition_theta");
    ShellTableSums& t = THETA_SHELLS;
    clear_sums(t);
    static constexpr std::array<float, 11> limits{5.0f, 10.0f, 15.0f, 20.0f, 25.0f, 30.0f,
                                                  35.0f, 40.0f, 45.0f, 50.0f, 60.0f};
    for (int k = 1; k <= 11; ++k) THETA_SHELL(k) = limits[static_cast<std::size_t>(k - 1)];
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "statistic_shell_theta");
    const int n = held_count(HM::THETA_HKL);
    const float* theta = HM::THETA_HKL.data();
    const float* f2 = HM::F2.data();
    const float* sig = HM::SIG_F2.data();
    int* ishell = HM::ISHELL_HKL.data();
    for (int i = 0; i < n; ++i) {
        int k = 12;
        for (int j = 1; j <= 11; ++j)
            if (theta[i] < THETA_SHELL(j)) {
                k = j;
                break;
            }
        STATISTIC_SHELL(k, f2[i], sig[i], t);
        ishell[i] = k;
    }
    means(t, 12);

    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   ---- Number of reflections in theta ranges:");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(header("            Theta range"));
    const RmergeShellRun run;
    for (int k = 1; k <= 12; ++k) {
        if (t.NB_SHELL(k) == 0) continue;
        // Called without a space group too: it then returns at once.
        merge_shell(t, k);
        std::string range;
        if (k < 12) {
            range = range_text(9, k == 1 ? 0.0f : THETA_SHELL(k - 1), THETA_SHELL(k));
        } else {
            range.assign(9, ' ');
            base::append_F(range, static_cast<double>(THETA_SHELL(11)), 5, 2);
            range += " -- ";
        }
        percentage_line(range, 2, t, k, n);
    }
    IO_MODULE::WRITE_INFO("");
}

void STAT_REPARTITION_D_HKL() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "stat_repartition_d_hkl");
    ShellTableSums& t = D_SHELLS;
    const int n = held_count(HM::D_HKL);
    const float* d = HM::D_HKL.data();
    const float* f2 = HM::F2.data();
    const float* sig = HM::SIG_F2.data();
    int* ishell = HM::ISHELL_HKL.data();
    float d_max = n > 0 ? d[0] : 0.0f, d_min = d_max;
    for (int i = 1; i < n; ++i) {
        d_max = std::max(d_max, d[i]);
        d_min = std::min(d_min, d[i]);
    }
    const float d_delta = d_max - d_min;
    static constexpr std::array<float, 9> fraction{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};

    // Pass 1: ten shells of equal width in d; a d on a limit belongs to the lower shell.
    std::array<float, 9> limit{};
    for (std::size_t k = 0; k < 9; ++k) limit[k] = d_min + fraction[k] * d_delta;
    clear_sums(t);
    for (int i = 0; i < n; ++i) {
        int s = 10;
        for (int k = 0; k < 9; ++k)
            if (d[i] <= limit[static_cast<std::size_t>(k)]) {
                s = k + 1;
                break;
            }
        STATISTIC_D_SHELL(s, d[i], f2[i], sig[i]);
        ishell[i] = s;
    }
    means(t, 10);
    print_d_table(false, n);

    // Pass 2: the list cut by position into ten runs of about a tenth each (the products in
    // single precision: with 10 reflections the 7th is on the limit 0.7 x 10 of shell 7).
    for (std::size_t k = 0; k < 9; ++k) limit[k] = fraction[k] * static_cast<float>(n);
    clear_sums(t);
    for (int i = 0; i < n; ++i) {
        const float position = static_cast<float>(i + 1);
        int s = 10;
        for (int k = 0; k < 9; ++k)
            if (position <= limit[static_cast<std::size_t>(k)]) {
                s = k + 1;
                break;
            }
        STATISTIC_D_SHELL(s, d[i], f2[i], sig[i]);
        ishell[i] = s;
    }
    means(t, 10);
    print_d_table(true, n);
}
