// Merging statistics of equivalent reflections, overall (CALCUL_GLOBAL_RINT, with the merge
// mode of MERGE) and per resolution shell (CALCUL_GLOBAL_RINT_SHELL), with their reports,
// the merged file and the advice block.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "src/search_hkl/internal.h"
#include "src/write_debug.h"

namespace {

using namespace GLOBAL_VARIABLES;
using namespace SEARCH_HKL_INTERNAL;

// Computes the agreement of equivalent reflections, either for the whole list or for growing
// resolution limits. Both entry points check the keywords, bring the list into theta order, group
// the equivalents, turn the groups into a Stats and report it. The order matters: the count of
// reachable reflections and the shells both rely on the sorted list. The overall run can also
// write the merged file, while the shell run groups once and takes its sums over leading parts of
// the list. Both leave their figures in RINT_RESULT and RSIGMA_RESULT, which advice_block reads
// afterwards.
std::string rtrim(std::string_view s) { return std::string(s.substr(0, static_cast<std::size_t>(base::len_trim(s)))); }
// Trailing blanks do not count, so "merge" equals "merge   "; case and leading blanks do.
bool same_word(std::string_view a, std::string_view b) { return rtrim(a) == rtrim(b); }

// Names one missing keyword at a time, in the order SPGR, FILE, CELL, WAVE, and returns false so
// that the caller stops before it touches the list or a file.
bool preconditions_met() {
    const char* missing = nullptr;
    if (SPG.SG_NUMBER == 0) missing = "SPGR";
    else if (!KEYWORD_FILE) missing = "FILE";
    else if (!KEYWORD_CELL) missing = "CELL";
    else if (!KEYWORD_WAVE) missing = "WAVE";
    if (!missing) return true;
    IO_MODULE::REFUSE_FRAMED(std::string("  !! ") + missing + " keyword mandatory for the Rint calculation procedure !!");
    return false;
}

// Theta values and the theta order of the list (steps 4 to 6 of a merging run).
void prepare_list(std::string_view out_string) {
    // Must come before the order check below, which compares the theta values.
    if (!THETA_HKL_COMPUTED) CALCUL_THETA();
    // Theta recomputed for a new cell or wavelength may no longer stand in increasing order.
    if (HKL_SORTED_BY_THETA && !theta_ascending()) HKL_SORTED_BY_THETA = false;
    if (HKL_SORTED_BY_THETA) return;
    // During a search this runs for one trial group after another, so the blank lines are held
    // back; the sort message itself depends on the "out" word alone.
    const bool searching = KEYWORD_SEARCH_MONO || KEYWORD_SEARCH_SYMM;
    const bool out = rtrim(out_string) == "out";
    if (out) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  ... Sort reflections in ascending theta values ...");
    } else if (!searching) {
        IO_MODULE::WRITE_INFO("");
    }
    sort_by_theta(out_string);
    if (!searching) IO_MODULE::WRITE_INFO("");
    // Spares the next run the sort, as long as theta_ascending still confirms the order.
    HKL_SORTED_BY_THETA = true;
}

void title_line() {
    // In a symmetry search the line is left open, so that what is written next continues it. The
    // symbols are cut and padded to 10 and 5 characters, which keeps the lines of successive
    // groups in columns.
    if (KEYWORD_SEARCH_SYMM) {
        const std::string text = "    ... R_internal calculation in " + base::pad(base::cut(SPG.HM_SYMBOL, 10), 10) +
                                 " space group [Point group: " + base::pad(base::cut(SPG.POINT_GROUP, 5), 5) + "] ... ";
        IO_MODULE::WRITE_INFO_NO_ADVANCE(text);
        return;
    }
    IO_MODULE::WRITE_INFO("    ... R_internal calculation in " + rtrim(SPG.HM_SYMBOL) + " space group [Point group: " +
                          rtrim(SPG.POINT_GROUP) + "] ...");
}

// The theta-window switch of a run.
bool theta_window(std::string_view mode, bool search_all_symm) {
    // Pairs the short crystal system word with the cell's system name, so that the two globals can
    // be checked against each other.
    struct Row {
        const char* word;
        const char* name;
    };
    static constexpr std::array<Row, 7> rows{{{"TRIC", "Triclinic"},
                                              {"MONO", "Monoclinic"},
                                              {"ORTHO", "Orthorhombic"},
                                              {"TETRA", "Tetragonal"},
                                              {"TRIG", "Trigonal"},
                                              {"HEXA", "Hexagonal"},
                                              {"CUB", "Cubic"}}};
    // True asks group_equivalents to use the theta window. It starts on unless the option is
    // search_all_symm. A blank mode sets it afresh, on only where both names match the same row:
    // "TRIG" with "Trigonal" does, "TRIG" with "Hexagonal" does not. The symbol tests further down
    // can turn it on but never off.
    bool skip = !search_all_symm;
    if (base::is_blank(mode)) {
        skip = false;
        for (const Row& r : rows)
            if (same_word(CRYSTAL_SYSTEM, r.word) && same_word(UNIT_CELL.SYSTEM_NAME, r.name)) skip = true;
    }
    // Padding keeps the start position inside the string even for a short or empty symbol;
    // std::string::compare throws when the position lies past the end.
    const std::string symbol = base::pad(SPG.HM_SYMBOL, 20);
    // Positions count from 1, so 3 steps over the lattice letter and the blank after it: "P m m m"
    // is compared from "m m m". Just the length of the given text is compared, so "6" also accepts
    // "P 63/m m c".
    auto at = [&](int from, std::string_view text) { return symbol.compare(static_cast<std::size_t>(from - 1), text.size(), text) == 0; };
    const std::string cs = rtrim(CRYSTAL_SYSTEM);
    if (cs == "TRIC" && at(3, "-1")) skip = true;
    if (cs == "MONO" && at(3, "1 2/m 1")) skip = true;
    if (cs == "ORTHO" && at(3, "m m m")) skip = true;
    if (cs == "TETRA" && at(3, "4/m")) skip = true;
    // A trigonal system takes symbols beginning with 6 as well as those with -3.
    if (cs == "TRIG" && (at(3, "-3") || at(3, "6"))) skip = true;
    if (cs == "HEXA" && at(3, "6")) skip = true;
    if (cs == "CUB" && at(3, "m -3")) skip = true;
    return skip;
}

void count_line(std::string_view label, int v) { IO_MODULE::WRITE_INFO(std::string(label) + base::fmt_I(v, 8)); }
void r_line(std::string_view label, float v) { IO_MODULE::WRITE_INFO(std::string(label) + base::fmt_F(v, 8, 2)); }

// The limit is in percent, like the printed R_int. Equivalents that agree this exactly are rarely
// separate measurements, hence the cautious wording.
std::string merged_note(float rint) { return rint < 0.00001f ? "  (HKL data have probably been merged)" : ""; }

// The report block; `total_label` is the first count line's label.
void report_block(const Stats& st, std::string_view total_label) {
    // DETAILS_ON_SCREEN chooses between the full list and R_int alone. Callers that print the
    // short form add the mean redundancy themselves after the completeness.
    if (DETAILS_ON_SCREEN) {
        IO_MODULE::WRITE_INFO("");
        count_line(total_label, st.N_REF);
        count_line("    . Number of valid independent reflections                      : ", st.N_OK);
        count_line("    . Number of valid independent reflections with I > sqrt(2)*sig : ", st.N_OK_SQ2);
        count_line("    . Number of valid independent reflections with I > 2sig        : ", st.N_OK_2);
        count_line("    . Number of valid independent reflections with I > 3sig        : ", st.N_OK_3);
        count_line("    . Number of valid independent reflections with I < 0.          : ", st.N_OK_NEG);
        count_line("    . Number of treated             reflections                    : ", st.NS);
        count_line("    . Number of rejected (absences) reflections                    : ", st.N_REJECTED);
        IO_MODULE::WRITE_INFO("    . Mean redundancy                                              : " +
                              base::fmt_F(st.mean_redundancy(), 8, 1));
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("    . R_int (%)                      = " + base::fmt_F(st.RINT, 8, 2) + merged_note(st.RINT));
        r_line("    . Rsigma (%)                     = ", st.RSIGMA);
        r_line("    . wR_int (%) [a]                 = ", st.RWINT);
        r_line("    . <sig> for equiv. reflections   = ", st.sig_equiv());
        r_line("    . <I/sig>                        = ", st.i_over_sig());
        r_line("    . <I>/<sig>                      = ", st.mean_i_over_mean_sig());
    } else {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("    . R_int (%)        = " + base::fmt_F(st.RINT, 8, 2) + merged_note(st.RINT));
    }
}

void advice_block() {
    // Reads the global result, so it must run after RINT_RESULT is set. Written as a negated
    // "greater than", the test also returns quietly when the value is not a number.
    if (!(RINT_RESULT > BAD_RINT_CRITERIA)) return;
    MACROS_MODULE::BELL();
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REMARK("    Rint for current data set is very high !! Please verify following points :");
    IO_MODULE::WRITE_INFO("    . bad crystal quality leading to bad diffraction data ?");
    const std::string& name = UNIT_CELL.SYSTEM_NAME;
    const std::string pg = rtrim(SPG.POINT_GROUP);
    // rfind with position 0 can match at the start alone, which makes this a prefix test: any text
    // after "Trigonal" is accepted.
    if (name.rfind("Trigonal", 0) == 0) {
        IO_MODULE::REMARK("    . wrong symmetry ?..................................... try SEARCH_SYMM ALL");
        IO_MODULE::REMARK("    . wrong " + pg + " point group ?......................... ..... try SEARCH_SYMM");
    } else if (name.rfind("Hexagonal", 0) == 0) {
        IO_MODULE::REMARK("    . wrong symmetry : trigonal and not hexagonal ?");
        IO_MODULE::REMARK("    . wrong " + pg + " point group ?");
    } else {
        IO_MODULE::REMARK("    . wrong symmetry ?");
        IO_MODULE::REMARK("    . wrong " + pg + " point group ?");
    }
    IO_MODULE::WRITE_INFO("    . undetected twinning ?");
    IO_MODULE::WRITE_INFO("    . strong absorber ?");
    IO_MODULE::WRITE_INFO("");
}

// The leading part of the theta-sorted list that the wavelength reaches: a reflection beyond
// the limiting sphere has no angle, and the sort puts those last.
int reachable_count(int n) {
    // Walks back from the end and stops at the first real angle. Thetas 5, 12, NaN, NaN with n = 4
    // give 2; a list without any angle gives 0. It holds only on a sorted list, since a NaN
    // further forward would be counted as reachable.
    const float* t = HKL_MODULE::THETA_HKL.data();
    while (n > 0 && std::isnan(t[n - 1])) --n;
    return n;
}

// The reflections the wavelength cannot reach, counted and named in one line; `left_out` says
// what they take no part in.
void unreachable_line(int n, int reachable, std::string_view left_out) {
    // Nothing is written when the wavelength reaches the whole list.
    if (n == reachable) return;
    IO_MODULE::WRITE_INFO("    . " + base::fmt_I(n - reachable, 0) + " reflections lie beyond the reach of " +
                          WAVELENGTH_REACH_TEXT() + ": left out of the " + std::string(left_out));
}

// Windows onto the HKL_MODULE arrays, which own the data. Take the view after prepare_list, and do
// not keep it across anything that resizes those arrays.
struct ListView {
    std::span<const int> h, k, l;
    std::span<const float> theta, f2, sig;
};

// A negative count becomes an empty view. A count below the list length cuts off the tail, which
// is how the shell run leaves out the unreachable reflections.
ListView list_view(int n) {
    const std::size_t un = static_cast<std::size_t>(std::max(n, 0));
    return {{HKL_MODULE::H.data(), un},         {HKL_MODULE::K.data(), un},  {HKL_MODULE::L.data(), un},
            {HKL_MODULE::THETA_HKL.data(), un}, {HKL_MODULE::F2.data(), un}, {HKL_MODULE::SIG_F2.data(), un}};
}

// Sets N_REF for the length of a shell and gives the old count back on every exit.
class NRefGuard {
public:
    // Stores the old count and changes nothing; the shell loop assigns the new lengths itself.
    NRefGuard() : saved_(HKL_MODULE::N_REF) {}
    ~NRefGuard() { HKL_MODULE::N_REF = saved_; }
    // A copy would write the saved count back a second time, at a moment of its own, so copying is
    // ruled out.
    NRefGuard(const NRefGuard&) = delete;
    NRefGuard& operator=(const NRefGuard&) = delete;

private:
    int saved_;
};

}  // namespace

// Returns false just for a missing keyword. A merged file that cannot be written is reported, yet
// the statistics stand and the result is still true.
bool CALCUL_GLOBAL_RINT(std::string_view mode, std::string_view output, std::string_view option) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calcul_global_Rint (" + rtrim(mode) + ")");
    const bool merge = same_word(mode, "merge");
    const bool search_all_symm = same_word(option, "search_all_symm");
    if (!preconditions_met()) return false;
    bool file_ok = false;
    if (merge) {
        MERGED_HKL_FILE = merged_file_name(HKL_FILE);
        file_ok = open_merged_file(MERGED_HKL_FILE);
    }
    // With details off, the word passed on is "no_out" whatever the caller gave; the caller's own
    // word is still used further down to decide on the report.
    const std::string out_string = DETAILS_ON_SCREEN ? rtrim(output) : "no_out";
    prepare_list(out_string);
    title_line();
    const bool friedel = SPG.CENTRE_CODE != 1;
    const bool skip = theta_window(mode, search_all_symm);
    const int n = std::max(HKL_MODULE::N_REF, 0);
    const ListView v = list_view(n);
    Grouping g;
    // The window also needs computed theta values, as there is nothing to compare without them.
    group_equivalents(n, v.h, v.k, v.l, v.theta, SPG, friedel, skip && THETA_HKL_COMPUTED, g);
    Stats st;
    std::vector<MergedLine> merged;
    // The merged lines are collected only when asked for; a null pointer leaves them out and the
    // sums alone are taken.
    merging_sums(g, n, v.f2, v.sig, merge, st, merge ? &merged : nullptr);
    if (merge) {
        for (const MergedLine& m : merged) {
            // The first failed write, or a failed open, ends the writing. The statistics are
            // complete by then and are not affected.
            if (!file_ok) break;
            const std::size_t o = static_cast<std::size_t>(m.opener);
            // With Friedel's law the opposite is an equivalent; without it the mate keeps its
            // own indices, or the anomalous differences would change sign.
            const int s = friedel ? -1 : 1;
            // Under Friedel's law an opener 1 2 3 is written as -1 -2 -3; otherwise it stays 1 2
            // 3. The mean and sigma are the same in both cases.
            file_ok = write_merged_line(s * v.h[o], s * v.k[o], s * v.l[o], m.mean, m.sigma);
        }
    }
    // Stored before the early return below, because the search modes print no report and leave
    // these two values as their result.
    RINT_RESULT = st.RINT;
    RSIGMA_RESULT = st.RSIGMA;
    const std::string m = rtrim(mode);
    if (m == "mono" || m == "P3P6" || m == "SYMM") {
        if (merge) close_merged_file();
        return true;
    }
    // The report is suppressed by length: "no_out" has six characters, "out" has three. Another
    // six-letter word would silence it too. Since the test uses the caller's word, "out" with
    // details off still prints the short form.
    if (base::len_trim(output) != 6) report_block(st, "    . Total number of reflections                                  : ");
    // The completeness counts the independent reflections the wavelength reaches against the
    // sphere it reaches (equivalents share their angle, so a group lies wholly on one side).
    const int reachable = reachable_count(n);
    // N_OK serves as it is when everything is reachable. Otherwise groups are counted by their
    // opener: with 90 of 100 reflections reachable, a group opened at index 89 counts and one
    // opened at 90 does not.
    int valid = st.N_OK;
    if (reachable < n) {
        IO_MODULE::WRITE_INFO("");
        unreachable_line(n, reachable, "completeness");
        valid = static_cast<int>(std::count_if(g.groups.begin(), g.groups.end(),
                                               [reachable](const Group& gr) { return gr.opener < reachable; }));
    }
    CALCUL_COMPLETUDE(reachable, valid, out_string);
    if (!DETAILS_ON_SCREEN) IO_MODULE::WRITE_INFO("    . Mean redundancy = " + base::fmt_F(st.mean_redundancy(), 7, 1));
    IO_MODULE::WRITE_INFO("");
    if (merge) {
        // Closed whether or not the writing succeeded, so that the unit is not left open; a
        // failure here turns the outcome into the unwritable report.
        if (file_ok) file_ok = close_merged_file();
        else close_merged_file();
        if (file_ok) {
            IO_MODULE::WRITE_INFO("  >>> merged HKL file: " + rtrim(MERGED_HKL_FILE));
        } else {
            report_unwritable(MERGED_HKL_FILE);
        }
        IO_MODULE::WRITE_INFO("     . Number of valid independent reflections           : " + base::fmt_I(st.N_OK, 8));
    }
    advice_block();
    return true;
}

bool CALCUL_GLOBAL_RINT_SHELL(std::string_view mode, std::string_view output, std::string_view option) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "CALCUL_GLOBAL_RINT_SHELL (" + rtrim(mode) + ")");
    const int n_shell = RINT_SHELL_NB;
    // No shell table to fill: the overall statistics instead.
    if (n_shell < 1) {
        return CALCUL_GLOBAL_RINT(mode, output, option);
    }
    if (!preconditions_met()) return false;
    const std::string out_string = DETAILS_ON_SCREEN ? rtrim(output) : "no_out";
    prepare_list(out_string);
    // The shells divide the sphere the wavelength reaches.
    const int all = std::max(HKL_MODULE::N_REF, 0);
    // This must follow prepare_list, because the count relies on the unreachable reflections
    // standing last.
    const int total = reachable_count(all);
    if (total < all) {
        unreachable_line(all, total, "shells");
        IO_MODULE::WRITE_INFO("");
    }
    const bool friedel = SPG.CENTRE_CODE != 1;
    const ListView v = list_view(total);
    // The shells are prefixes of the theta-sorted list and use no theta window: one grouping
    // of the whole list serves them all.
    Grouping g;
    group_equivalents(total, v.h, v.k, v.l, v.theta, SPG, friedel, false, g);
    // Built once from the grouping, then asked for the sums of the first so many reflections,
    // which saves a new grouping for every shell.
    const ShellSums sums(g, v.f2, v.sig);

    const std::size_t ns = static_cast<std::size_t>(n_shell);
    // One entry per shell, filled in the loops below and printed together as the closing table.
    std::vector<float> shell_stl(ns), shell_d(ns), shell_theta(ns, 0.0f), rint_shell(ns), complet(ns);
    std::vector<int> nref_shell(ns), n_ok_shell(ns), exp_shell(ns);
    float s_max = 0.0f;
    const float* stl = HKL_MODULE::SINTHETA_LAMBDA.data();
    for (int i = 0; i < total; ++i) s_max = std::max(s_max, stl[i]);
    for (int is = 1; is <= n_shell; ++is) {
        const std::size_t u = static_cast<std::size_t>(is - 1);
        // Limits are evenly spaced in sin(theta)/lambda, not in theta, and each shell runs from
        // zero up to its limit. With s_max = 0.6 and three shells they are 0.2, 0.4 and 0.6, or d
        // = 2.5, 1.25 and 0.83. The last takes s_max itself, as rounding in the product and
        // division could put the limit just below the outermost reflection.
        shell_stl[u] = is < n_shell ? static_cast<float>(is) * s_max / static_cast<float>(n_shell) : s_max;
        shell_d[u] = 1.0f / (2.0f * shell_stl[u]);
        STL_TO_THETA(shell_stl[u], shell_theta[u]);
        // The count of leading reflections within the limit: a higher limit never ends the
        // run earlier, so the search goes on from the last shell's count.
        int c = u > 0 && shell_theta[u] >= shell_theta[u - 1] ? nref_shell[u - 1] : 0;
        while (c < total && v.theta[static_cast<std::size_t>(c)] <= shell_theta[u]) ++c;
        // A running total, not the number added by this shell: thetas 5, 9, 14, 20 with limits 10
        // and 21 give 2 and then 4.
        nref_shell[u] = c;
    }
    {
        // The inner block ends the guard's life before the table is printed, so N_REF has its full
        // value again from there on.
        NRefGuard guard;
        // The completeness of every shell comes from one generation up to the last limit.
        prime_expected_cache(nref_shell[ns - 1], shell_theta[ns - 1]);
        // Clears the primed cache however the block is left, an exception included. Declared after
        // the guard, it is destroyed first.
        struct CacheEnd {
            ~CacheEnd() { clear_expected_cache(); }
        } cache_end;
        for (int is = 1; is <= n_shell; ++is) {
            const std::size_t u = static_cast<std::size_t>(is - 1);
            title_line();
            IO_MODULE::WRITE_INFO("        until theta = " + base::fmt_F(shell_theta[u], 5, 2) + " deg. (d = " +
                                  base::fmt_F(shell_d[u], 5, 2) + " A, sinTheta/lambda = " +
                                  base::fmt_F(shell_stl[u], 5, 2) + " A-1)");
            // The global count follows the shell, so that code reading N_REF during this pass sees
            // the shell's length.
            HKL_MODULE::N_REF = nref_shell[u];
            Stats st;
            sums.sums(nref_shell[u], st);
            // Overwritten on each pass. After the loop both hold the last shell, which covers the
            // widest range, and that is the value advice_block judges.
            RINT_RESULT = st.RINT;
            RSIGMA_RESULT = st.RSIGMA;
            if (base::len_trim(output) != 6)
                report_block(st, "    . Total number of measured reflections                         : ");
            float completeness = 0.0f;
            int exp_num = 0;
            // Fills completeness and exp_num through references; both start at 0 for each shell,
            // so no figure is carried over from the one before.
            CALCUL_COMPLETUDE_SHELL(HKL_MODULE::N_REF, st.N_OK, out_string, completeness, shell_theta[u], exp_num);
            if (!DETAILS_ON_SCREEN)
                IO_MODULE::WRITE_INFO("    . Mean redundancy = " + base::fmt_F(st.mean_redundancy(), 7, 1));
            IO_MODULE::WRITE_INFO("");
            rint_shell[u] = st.RINT;
            complet[u] = completeness;
            exp_shell[u] = exp_num;
            n_ok_shell[u] = st.N_OK;
        }
    }
    IO_MODULE::WRITE_INFO(
        "        sin(th)/l     d(A)        theta         Rint     Expected    Measured     Complete     Missing ");
    IO_MODULE::WRITE_INFO(
        "       ------------------------------------------------------------------------------------------------");
    // The Measured column holds the independent reflections of the shell, not the raw count of
    // measurements. Missing is the difference from Expected: 120 expected and 110 found print 10.
    for (std::size_t u = 0; u < ns; ++u) {
        IO_MODULE::WRITE_INFO("     " + base::fmt_F(shell_stl[u], 8, 2) + "     " + base::fmt_F(shell_d[u], 8, 2) +
                              "     " + base::fmt_F(shell_theta[u], 8, 2) + "     " + base::fmt_F(rint_shell[u], 8, 2) +
                              " " + base::fmt_I(exp_shell[u], 12) + base::fmt_I(n_ok_shell[u], 12) + "     " +
                              base::fmt_F(complet[u], 8, 2) + base::fmt_I(exp_shell[u] - n_ok_shell[u], 12));
    }
    advice_block();
    return true;
}
