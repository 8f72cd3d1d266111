// The Laue-group search by internal agreement (SEARCH_SYMM, SEARCH_LAUE) and the services
// the four symmetry searches share.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "src/search_hkl/symm_internal.h"

namespace SYMM_SEARCH {

using namespace GLOBAL_VARIABLES;

bool rint_inputs_given() {
    const char* missing = nullptr;
    // The tests form one chain, so just the first absent keyword is named: with CELL and WAVE both
    // absent the message speaks of CELL.
    if (!KEYWORD_FILE) missing = "FILE";
    else if (!KEYWORD_CELL) missing = "CELL";
    else if (!KEYWORD_WAVE) missing = "WAVE";
    if (!missing) return true;
    IO_MODULE::REFUSE_FRAMED(std::string("  !! ") + missing + " keyword mandatory for the Rint calculation procedure !!");
    return false;
}

bool build_candidate(std::string_view symbol) {
    // The group is built in a local record and copied to SPG only after the check below, so a
    // failed symbol can not leave a half-filled group behind.
    SpaceGroup_Tools::SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup(base::trim(symbol), g);
    // Either sign counts as failure, the error flag or a group number still 0. The fallback text
    // below serves the case where the library gives no message of its own.
    if (SpaceGroup_Tools::Err_SpaceGroup || g.SG_NUMBER == 0) {
        std::string text = base::trim(SpaceGroup_Tools::Err_SpaceGroup_Mess);
        if (text.empty()) text = std::string("  !! The space group ").append(base::trim(symbol)).append(" can not be built !!");
        IO_MODULE::WRITE_INFO_FRAMED(text);
        return false;
    }
    SPG = g;
    return true;
}

float merged_rint(std::string_view mode, std::string_view output, std::string_view option) {
    // The merging routine refuses, leaving RINT as it was, exactly when one of these is missing.
    const bool completes = SPG.SG_NUMBER != 0 && KEYWORD_FILE && KEYWORD_CELL && KEYWORD_WAVE;
    CALCUL_GLOBAL_RINT(mode, output, option);
    // After a refused run RINT_RESULT still holds the value of an earlier merging, which would
    // pass for the result of this candidate; 100 takes its place and ranks the candidate low.
    return completes ? RINT_RESULT : 100.0f;
}

// Must be constructed before the first build_candidate of a search, since it copies SPG as it
// stands at that moment.
GroupKeeper::GroupKeeper() : saved_(SPG) {}
GroupKeeper::~GroupKeeper() { SPG = saved_; }

// The 0-based position refers to the span as given, so a caller that passes part of an array has
// to add the offset back. For 5, 3, 3 the result is 1.
int lowest(std::span<const float> r, std::span<const bool> taken) {
    int best = -1;
    float low = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (!taken.empty() && !taken[i]) continue;
        // A NaN fails both comparisons and is passed over. The second clause matters only for
        // infinity: it equals the starting value of `low`, so without it a list holding nothing
        // but infinities would give -1.
        if (r[i] < low || (best < 0 && r[i] == low)) {
            low = r[i];
            best = static_cast<int>(i);
        }
    }
    return best;
}

// For r = 12 and rmin = 10 this gives 0.2. With rmin = 0 a positive r gives infinity and r = 0
// gives NaN; neither passes a "< ratio" test, and of the two only infinity passes a "> ratio"
// test.
float relative_distance(float r, float rmin) { return std::fabs(r - rmin) / rmin; }

namespace {

struct LaueRow {
    const char* symbol;
    const char* system;
};
// The order is part of the logic: laue_selection addresses these rows by their 1-based position,
// so inserting or moving a row means changing its ranges, its letter changes and the R symbols
// too.
constexpr LaueRow kLaue[N_LAUE] = {{"P -1", "triclinic"},     {"P 1 2/m 1", "monoclinic"}, {"P 1 1 2/m", "monoclinic"},
                                   {"P 2/m 1 1", "monoclinic"},  {"P m m m", "orthorhombic"}, {"P 4/m", "tetragonal"},
                                   {"P 4/m m m", "tetragonal"},  {"P -3", "trigonal"},        {"P -3 m 1", "trigonal"},
                                   {"P -3 1 m", "trigonal"},     {"P 6/m", "hexagonal"},      {"P 6/m m m", "hexagonal"},
                                   {"P m -3", "cubic"},          {"P m -3 m", "cubic"}};

}  // namespace

std::string_view laue_system_word(int i) { return kLaue[i].system; }

// Starts from all 14 candidates in their primitive symbols, then lets the system text narrow the
// range and the lattice letter change symbols. A text that matches no branch keeps the full range
// 1 to 14.
LaueSelection laue_selection(std::string_view system_text, char lattice, bool all, bool triclinic) {
    LaueSelection s;
    for (int i = 0; i < N_LAUE; ++i) {
        s.symbol[static_cast<std::size_t>(i)] = base::pad(kLaue[i].symbol, 16);
        s.tested[static_cast<std::size_t>(i)] = true;
    }
    // Only trailing blanks are dropped and the comparisons below respect case, so "cubic" does not
    // enter the "Cubic" branch.
    const std::string exact(system_text.substr(0, static_cast<std::size_t>(base::len_trim(system_text))));
    // Candidate i (1-based) takes the lattice letter in place of its P.
    auto letter = [&](int i, char c) { s.symbol[static_cast<std::size_t>(i - 1)][0] = c; };
    // Restricts the search to candidates a to b (1-based). Under ALL it does nothing, so nt1 and
    // nt2 stay 1 and 14, while the letter changes made by the branches still apply.
    auto range = [&](int a, int b) {
        if (all) return;
        s.tested.fill(false);
        for (int i = a; i <= b; ++i) s.tested[static_cast<std::size_t>(i - 1)] = true;
        // Candidate 1 is tested in addition but nt1 is not widened. For "Tetragonal" candidates 1,
        // 6 and 7 are merged, yet Rmin is sought in 6 to 7 only; candidate 1 is merely compared
        // with it.
        if (triclinic) s.tested[0] = true;
        s.nt1 = a;
        s.nt2 = b;
    };
    if (exact == "Triclinic") {
        range(1, 1);
    } else if (exact == "Monoclinic") {
        range(2, 4);
    } else if (exact == "Orthorhombic") {
        range(5, 5);
    } else if (exact == "Tetragonal") {
        range(6, 7);
        if (lattice == 'I') {
            letter(6, 'I');
            letter(7, 'I');
            s.primitive = false;
        }
        s.special = !all;
    } else if (exact == "Trigonal") {
        range(8, 10);
        if (lattice == 'R') {
            if (!all) {
                // Index 9 is candidate 10, which has no R symbol here. nt2 has to shrink with it,
                // because the search for the lowest value runs over nt1 to nt2 without looking at
                // `tested`.
                s.tested[9] = false;
                s.nt2 = 9;
            }
            s.symbol[7] = base::pad("R -3", 16);
            s.symbol[8] = base::pad("R -3 m", 16);
            s.primitive = false;
        }
        s.special = !all;
    } else if (exact == "Hexagonal") {
        // The range takes in the trigonal candidates 8 to 10 as well as the hexagonal 11 and 12.
        range(8, 12);
        s.special = !all;
    } else if (exact == "Cubic") {
        range(13, 14);
        if (lattice == 'F' || lattice == 'I') {
            letter(13, lattice);
            letter(14, lattice);
            s.primitive = false;
        }
        s.special = !all;
    }
    // A centred lattice in the words of 10 and 12 letters: the list names Laue classes.
    if ((exact.size() == 10 || exact.size() == 12) && lattice != 'P') s.primitive = false;
    // The five-letter "cubic": every candidate, with the theta window.
    if (exact.size() == 5 && exact != "Cubic" && !all) s.special = true;
    return s;
}

LaueDecision laue_decision(std::span<const float, N_LAUE> r, const LaueSelection& sel, float ratio,
                           std::string_view system_text) {
    LaueDecision d;
    const int a = sel.nt1 - 1, b = sel.nt2 - 1;
    // lowest() counts from the start of the subspan, hence the added `a`. For the range 6 to 7 a
    // is 5, and a result of 1 means index 6, candidate 7.
    const int low = a + lowest(r.subspan(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a + 1)));
    const float rmin = r[static_cast<std::size_t>(low)];
    // A full search keeps its lowest candidate out of the ratio test; in a restricted one it
    // passes that test like the others (distance 0), unless Rmin is 0.
    const bool full = sel.nt1 == 1;
    if (full) d.possible[static_cast<std::size_t>(low)] = true;
    for (int i = 0; i < N_LAUE; ++i) {
        const std::size_t u = static_cast<std::size_t>(i);
        if (!sel.tested[u] || (full && i == low)) continue;
        // With Rmin = 5 and a ratio of 0.2, an Rint of 5.9 (distance 0.18) is possible and 6.1
        // (0.22) is not.
        if (relative_distance(r[u], rmin) < ratio) {
            d.possible[u] = true;
            ++d.count;
        }
    }
    // A triclinic search restricted to candidate 1 has nothing to compare with and would end with
    // a count of 0, which the caller reports as no obvious group.
    if (base::equal_trim(system_text, "Triclinic")) d.count = 1;
    return d;
}

}  // namespace SYMM_SEARCH

namespace {

using namespace GLOBAL_VARIABLES;

// Processor time used by the program, not time on the clock; only differences between two calls
// are of use.
double cpu_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }


// The verdict line of candidate i (0-based).
std::string laue_line(const SYMM_SEARCH::LaueSelection& sel, int i, float r, const std::string& text, char lattice) {
    const std::size_t u = static_cast<std::size_t>(i);
    const std::string t = base::pad(base::cut(SYMM_SEARCH::laue_system_word(i), 14), 14);
    const std::string& g = sel.symbol[u];
    const std::string rint = base::fmt_F(r, 6, 2);
    // The symbols of these two systems do not carry the centring, so the line names a class and
    // starts at the third character, leaving out the P and its blank: "P m m m" is shown as "m m
    // m".
    if (!sel.special && !sel.primitive && (text == "Monoclinic" || text == "Orthorhombic")) {
        std::string line = "      . " + t + " :    Laue class: " + base::substr(g, 3, 12) + "  (Rint=" + rint + ")";
        // The lattice letter is added only on rows of the cell's own system, since an ALL search
        // also lists rows of other systems.
        if (base::to_lower(text) == base::to_lower(base::trim(t))) line.append("  [Bravais lattice = ").append(1, lattice).append("]");
        return line;
    }
    return "      . " + t + " :    Laue group: " + base::substr(g, 1, 12) + "  (Rint=" + rint + ")";
}

}  // namespace

// Selects the candidates, merges the list in each one, keeps the values in LAUE_R_INT and prints
// the verdict of laue_decision. The input checks come before the candidate loop, so a refused call
// leaves SPG and the Rint table untouched.
void SEARCH_SYMM_SYMMETRY() {
    using namespace SYMM_SEARCH;
    const float ratio = SEARCH_SYMM_CRITERION;
    const std::string text = base::substr(UNIT_CELL.SYSTEM_NAME, 1, base::len_trim(UNIT_CELL.SYSTEM_NAME));
    // A cell that states no lattice ('?') is searched in the primitive candidates.
    const char stated = UNIT_CELL.LATTICE.empty() ? ' ' : UNIT_CELL.LATTICE[0];
    const char lattice = stated == '?' ? 'P' : stated;
    const LaueSelection sel = laue_selection(text, lattice, SEARCH_SYMM_ALL, SEARCH_SYMM_TRICLINIC);
    if (DETAILS_ON_SCREEN) SYMM_SEARCH::write_cell_and_ratio(ratio);
    if (!KEYWORD_FILE) {
        IO_MODULE::REFUSE_FRAMED("  !! FILE keyword mandatory for the Rint calculation procedure !!");
        return;
    }
    // Without a cell or a wavelength no candidate can be merged: said once, not per candidate.
    if (!rint_inputs_given()) return;
    double start = 0.0;
    if (!sel.special) {
        IO_MODULE::WRITE_INFO("");
        if (sel.nt1 != sel.nt2) {
            if (text == "Monoclinic" || text == "Triclinic") {
                IO_MODULE::REMARK(
                    "   !! Be patient. Rint calculation can be time consuming for large number of reflections. !!");
            } else {
                IO_MODULE::REMARK("   !! Be patient. Rint calculation for symmetries different than " + text +
                                      " can be really !!");
                IO_MODULE::REMARK("   !! time consuming if large number of reflections. !!");
            }
            IO_MODULE::WRITE_INFO("");
        }
        if (EXPERT_MODE) start = cpu_seconds();
    }
    // This word goes unchanged to the merging routine and is the same for every candidate of one
    // call, so their Rint values are obtained under the same option.
    const char* option = sel.special ? "special" : "search_all_symm";
    {
        // The block ends before the verdict, so SPG is the user's group again on each of the
        // return paths below.
        const GroupKeeper keep;
        for (int i = 0; i < N_LAUE; ++i) {
            if (!sel.tested[static_cast<std::size_t>(i)]) continue;
            const double chrono_1 = EXPERT_MODE ? cpu_seconds() : 0.0;
            float& r = LAUE_R_INT(i + 1);
            // Written through the reference before the group is built: a candidate that can not be
            // built then shows 100 and not the value of an earlier search.
            r = 100.0f;
            if (!build_candidate(sel.symbol[static_cast<std::size_t>(i)])) continue;
            IO_MODULE::WRITE_INFO_NO_ADVANCE("     " + base::fmt_I(i + 1, 2) + " / " + base::fmt_I(N_LAUE, 2));
            r = merged_rint("SYMM", "no_out", option);
            std::string end = " Rint : " + base::fmt_F(r, 6, 2);
            if (EXPERT_MODE) {
                end += base::blanks(10) + "(elapted time = " + base::fmt_F(cpu_seconds() - chrono_1, 8, 3) + " sec.)";
                if (!SEARCH_SYMM_ALL) end = base::blanks(8) + end;
            } else {
                end = base::blanks(8) + end;
            }
            IO_MODULE::WRITE_INFO(end);
            IO_MODULE::WRITE_INFO("");
        }
    }
    std::array<float, N_LAUE> r{};
    // Entries of candidates not tested are copied with whatever the table held before; the
    // decision ignores them through `tested` and the range nt1 to nt2.
    for (int i = 0; i < N_LAUE; ++i) r[static_cast<std::size_t>(i)] = LAUE_R_INT(i + 1);
    const LaueDecision d = laue_decision(r, sel, ratio, text);
    // In a full search the lowest candidate is not counted, so 0 can mean that it stands alone
    // within the ratio. In a restricted search 0 can come from an Rmin of 0.
    if (d.count > 0) {
        IO_MODULE::WRITE_INFO("");
        // With a single candidate, as for a restricted orthorhombic search, there is no choice to
        // report; the CPU time line is left out too.
        if (sel.nt1 == sel.nt2) return;
        IO_MODULE::WRITE_INFO_NO_ADVANCE(sel.special || sel.primitive ? "    Possible Laue group deduced from Rint values:"
                                                                      : "    Possible Laue class deduced from Rint values:");
        IO_MODULE::WRITE_INFO("");
        for (int i = 0; i < N_LAUE; ++i) {
            const std::size_t u = static_cast<std::size_t>(i);
            if (!sel.tested[u] || !d.possible[u]) continue;
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO_NO_ADVANCE(laue_line(sel, i, r[u], text, lattice));
        }
        // The rows are written without ending the line, so the marker lands on the last one. Rows
        // follow the candidate table, not the Rint values, so this is the possible candidate of
        // highest number.
        IO_MODULE::WRITE_INFO(" <<<<");
    } else {
        IO_MODULE::REMARK("   >> No obvious Laue group deduced from Rint calculations !! [criteria : " +
                              base::fmt_F(ratio, 6, 2) + "]");
        if (sel.special) {
            IO_MODULE::WRITE_INFO("      The right Laue group is probably the most symmetrical one.");
        } else {
            IO_MODULE::WRITE_INFO("      Triclinic symmetry could be the correct one (Rint = " + base::fmt_F(r[0], 6, 2) + ").");
        }
    }
    if (EXPERT_MODE && !sel.special) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("   CPU calculation time: " + base::fmt_F(cpu_seconds() - start, 10, 3) + "  sec.");
        IO_MODULE::WRITE_INFO("");
    }
}

namespace SYMM_SEARCH {

void write_cell_and_ratio(float ratio) {
    static const char* cell[3] = {"cell_a", "cell_b", "cell_c"};
    static const char* angle[3] = {"alfa", "beta", "gamma"};
    for (int k = 0; k < 3; ++k)
        IO_MODULE::WRITE_INFO(std::string("     . ").append(base::pad(cell[k], 6)).append(" = ") +
                              base::fmt_F(GLOBAL_VARIABLES::UNIT_CELL.PARAM[static_cast<std::size_t>(k)], 5, 2) + " A");
    for (int k = 0; k < 3; ++k)
        IO_MODULE::WRITE_INFO(std::string("     . ").append(base::pad(angle[k], 6)).append(" = ") +
                              base::fmt_F(GLOBAL_VARIABLES::UNIT_CELL.PARAM[static_cast<std::size_t>(k + 3)], 6, 2) + " deg.");
    // The ratio is held as a fraction and shown here as a percentage, 0.2 as 20.00; the remarks
    // that quote the criterion print the fraction itself.
    IO_MODULE::WRITE_INFO(std::string("     . ratio_Rint = ").append(base::fmt_F(100.0f * ratio, 6, 2)).append(" %"));
    IO_MODULE::WRITE_INFO("");
}

}  // namespace SYMM_SEARCH
