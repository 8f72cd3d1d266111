// The space-group search from the systematic absences: every tabulated setting of one crystal
// system is tested against the observed reflections, a setting is rejected by one good,
// strong reflection that it forbids, and the survivors are listed by the number of weak
// reflections that their conditions explain.
#include "src/search_spgr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/Parallel.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros/strings.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/niggli.h"
#include "src/search_spgr/internal.h"
#include "src/space_group.h"
#include "src/transf.h"
#include "src/write_debug.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using SpaceGroup_Tools::SpaceGroup_Record;
namespace SGT = SpaceGroup_Tables;
namespace SI = SEARCH_SPGR_INTERNAL;

struct SystemRows {
    std::array<std::string_view, 3> words;
    int first, last;  // settings rows; 0 for the triclinic words
    std::string_view name;
};

constexpr std::array<SystemRows, 7> kSystems = {{
    {{"MONO", "MONOCLINIC", ""}, 15, 162, "Monoclinic"},
    {{"ORTHO", "ORTHORHOMBIC", ""}, 163, 409, "Orthorhombic"},
    {{"TETRA", "TETRAGONAL", ""}, 410, 494, "Tetragonal"},
    {{"RHOMB", "TRIG", "TRIGONAL"}, 495, 526, "Rhombohedral"},
    {{"HEXA", "HEXAGONAL", ""}, 527, 553, "Hexagonal"},
    {{"CUB", "CUBIC", ""}, 554, 612, "Cubic"},
    {{"TRICL", "TRIC", "TRICLINIC"}, 0, 0, ""},
}};

void info(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim_view(text)); }
// The same line as a remark: said, the step's result left alone.
void remark_info(std::string_view text) { IO_MODULE::REMARK(base::trim_view(text)); }
// The same line as a refusal: said, and the step not done.
void refuse_info(std::string_view text) { IO_MODULE::REFUSE(base::trim_view(text)); }

void framed(std::string_view text) {
    info("");
    info(text);
    info("");
}
// framed as a refusal: said, and the step not done.
void refuse_framed(std::string_view text) { IO_MODULE::REFUSE_FRAMED(base::trim_view(text)); }
// framed as a remark: said, the step's result left alone.
void remark_framed(std::string_view text) { IO_MODULE::REMARK_FRAMED(base::trim_view(text)); }

// The reflections that every array used holds.
std::size_t usable_count() {
    namespace HM = HKL_MODULE;
    return HM::HELD_REFLECTIONS({HM::H.size(), HM::K.size(), HM::L.size(), HM::F2.size(), HM::SIG_F2.size(), HM::HKL_GOOD.size()});
}

// The settings row's Hermann-Mauguin symbol with its letters after the first in lower case,
// in a field of the given length: P 1 21/C 1 becomes P 1 21/c 1.
std::string listed_symbol(int row, std::size_t length) {
    const std::string hm = base::pad(base::strip(SGT::Setting_Row(row).HM_Symbol), length);
    return hm.substr(0, 1) + Text_Tools::To_Lower_Case(hm.substr(1));
}

// The monoclinic axis filter: true when the setting's two-fold axis does not lie along the
// cell axis whose angle is the monoclinic one.
bool wrong_mono_axis(const std::string& hms, bool alfa, bool beta, bool gamma) {
    const std::string hm_s = STRINGS_MODULE::REPLACE_CAR(hms, "/", "_");
    const std::string part = base::substr(hm_s, 2, 12);
    std::array<char, 3> first{' ', ' ', ' '};
    std::size_t w = 0;
    for (std::size_t p = 0; p < part.size() && w < 3; ++p)
        if (part[p] != ' ' && (p == 0 || part[p - 1] == ' ')) first[w++] = part[p];
    const bool w1 = first[0] == '1', w2 = first[1] == '1', w3 = first[2] == '1';
    if (alfa && !beta && !gamma) return (w1 && w2) || (w1 && w3);
    if (beta && !alfa && !gamma) return (w1 && w2) || (w2 && w3);
    if (gamma && !alfa && !beta) return (w1 && w3) || (w2 && w3);
    return false;
}

// The lattice filter of the listing: true when the group is not listed.
bool hidden_by_lattice(char g, char lattice) {
    if (!SEARCH_SPGR_CENTRED || lattice == '?')
        return (!SEARCH_SPGR_CENTRED && g != 'P') || (SEARCH_SPGR_ONLY_CENTRED && g == 'P');
    if (SEARCH_SPGR_ONLY_CENTRED && g == 'P') return true;
    if (SEARCH_SPGR_ALL_LATTICES || g == lattice) return false;
    return !SEARCH_SPGR_ONLY_CENTRED;
}

// The Laue class of the symbol recorded with the cell, or "" when it names no group: the
// tetragonal listing then keeps every group.
std::string recorded_laue_class() {
    SpaceGroup_Record recorded;
    SpaceGroup_Tools::Set_SpaceGroup(base::strip(UNIT_CELL.HM_SYMBOL), recorded);
    if (SpaceGroup_Tools::Err_SpaceGroup || recorded.SG_NUMBER == 0 || recorded.GENERAL_MULTIPLICITY == 0) return "";
    return base::strip(recorded.LAUE_SYMBOL);
}

void banner() {
    const std::string hyphens = "   " + std::string(71, '-');
    info("");
    info(hyphens);
    info("     PROGRAM VORSKAT: attempt to select the possible space groups from");
    info("                          a single crystal list of structure factors");
    info(hyphens);
    info("     Candidate settings tested against the systematic absences of the data");
    info(hyphens);
    info("");
}

// Marks the reflections with F2 above i_sig times its sigma as good; returns their number and
// the largest F2. A long list is marked a stretch on each thread, and the stretches' largest
// values are taken in their order with the comparison of the pass in order, so the largest is
// the first of equal values as there. (Each stretch holds its count and maximum in locals of
// its own, which the marks written through the loop cannot reach.)
std::pair<int, float> mark_good(std::size_t n, const float* f2, const float* sig, float i_sig, bool* good) {
    struct Part {
        int count = 0;
        float largest = -std::numeric_limits<float>::infinity();
    };
    const auto mark = [&](std::size_t from, std::size_t to) {
        Part p;
        for (std::size_t i = from; i < to; ++i) {
            const bool is_good = i_sig * sig[i] < f2[i];
            good[i] = is_good;
            p.count += static_cast<int>(is_good);
            if (f2[i] > p.largest) p.largest = f2[i];
        }
        return p;
    };
    constexpr std::size_t SHARED_FROM = std::size_t{1} << 17;
    const std::size_t grain = base::shared_from(SHARED_FROM) / 2;
    const std::size_t pieces = std::min<std::size_t>(n / std::max<std::size_t>(grain, 1), base::worker_count());
    if (pieces <= 1) {
        const Part p = mark(0, n);
        return {p.count, p.largest};
    }
    std::vector<Part> parts(pieces);
    base::run_tasks(pieces, [&](std::size_t t) { parts[t] = mark(n * t / pieces, n * (t + 1) / pieces); });
    Part all;
    for (const Part& p : parts) {
        all.count += p.count;
        if (p.largest > all.largest) all.largest = p.largest;
    }
    return {all.count, all.largest};
}

// A group in use that stands on the axes of the cell and reflections held: a search's group of
// its number is weighed against it.
bool group_held() {
    return KEYWORD_SPGR && SPG.SG_NUMBER != 0 && SPG.GENERAL_MULTIPLICITY > 0 && GROUP_OFF_THE_INDICES.empty() &&
           GROUP_OF_THE_OLD_CELL == OldCellGroup::none;
}

// The group held, named with its origin choice (the library's symbol of an origin-2 row is bare).
std::string held_name() { return base::strip(TABLE_SYMBOL_OF_GROUP(SPG)); }

// The origin, in 24ths of the edges of the coordinates held, about which the one of the group
// found and the group held that has fewer operators has them all among the other's, on the same
// axes: the origin of the group found where it is a subgroup or a supergroup of the group held.
// The origin held itself comes first; none when no origin does.
std::optional<std::array<int, 3>> origin_of_group_found(const SpaceGroup_Record& found) {
    const bool found_smaller = found.GENERAL_MULTIPLICITY <= SPG.GENERAL_MULTIPLICITY;
    const SpaceGroup_Record& smaller = found_smaller ? found : SPG;
    const std::set<cell_ops::OperatorKey> larger = cell_ops::keys_of(found_smaller ? SPG : found);
    const int n = std::clamp(smaller.GENERAL_MULTIPLICITY, 0, static_cast<int>(smaller.SYMOP.size()));
    // An operator (R, t) of the group found about the new origin o is (R, t + (I - R) o) in the
    // coordinates held; one of the group held is (R, t - (I - R) o) about o.
    const long sign = found_smaller ? 1 : -1;
    for (int code = 0; code < 24 * 24 * 24; ++code) {
        const std::array<long, 3> o = {60L * (code / 576), 60L * (code / 24 % 24), 60L * (code % 24)};
        bool all = n > 0;
        for (int k = 0; k < n && all; ++k) {
            const SpaceGroup_Tools::SymOp_Record& op = smaller.SYMOP[static_cast<std::size_t>(k)];
            cell_ops::Op moved{op.ROT_MATRIX, {}};
            for (std::size_t i = 0; i < 3; ++i) {
                long shift = o[i];
                for (std::size_t j = 0; j < 3; ++j) shift -= op.ROT_MATRIX[i][j] * o[j];
                moved.t[i] = cell_ops::reduced(cell_ops::in_cell(op.TRANS_VECTOR[i]) + sign * shift);
            }
            all = larger.count(cell_ops::key_of(moved)) != 0;
        }
        if (all) return std::array<int, 3>{code / 576, code / 24 % 24, code % 24};
    }
    return std::nullopt;
}

// The group held's symbol as the listing writes a row's: letters after the first in lower case.
std::string listed_symbol_of(const SpaceGroup_Record& g) {
    const std::string hm = base::strip(g.HM_SYMBOL);
    return hm.empty() ? hm : hm.substr(0, 1) + Text_Tools::To_Lower_Case(hm.substr(1));
}

// The group found is another than the group held, whose atoms do not go to atoms of theirs under
// its operators about any origin: a structure in it would be another crystal, so the group and
// atoms held stay and the step is refused.
void atoms_do_not_obey(const std::string& symbol) {
    refuse_info("   !! The atoms held do not obey " + symbol + ": the space group held (" + held_name() +
                ") and its atoms are kept !!");
    info("");
}

// The group found is the group held in a setting on other axes (P 1 21/c 1 for P 1 21/n 1), and the
// setting held forbids strong reflections that it allows: the reflections are indexed on the axes
// of that setting, and the structure held is on others. The absences cannot tell which of the
// bases that describe the group so the reflections stand on (c - a or c + a for P 1 21/n 1 to
// P 1 21/c 1, cells of other lengths and angles), so the structure is not moved, nor given a group
// its coordinates do not describe: the step is refused and the model stays as it is.
void structure_off_the_axes_found(const std::string& symbol) {
    IO_MODULE::REFUSE("   !! The reflections stand on the axes of " + symbol + ", the space group held (" + held_name() +
                      ") in another setting:");
    refuse_info("      the structure held is on other axes and keeps its setting; MAT carries it to theirs !!");
    info("");
}

}  // namespace

void SEARCH_SPGR(std::string_view output) {
    namespace HM = HKL_MODULE;
    const bool out = output.substr(0, std::min<std::size_t>(3, output.size())) == "out";
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "search_SPGR");

    if (!KEYWORD_FILE) {
        IO_MODULE::REFUSE_FRAMED("  !! FILE keyword mandatory for the search group procedure !!");
        return;
    }
    SGT::Fill_Setting_Table();

    const std::string system = base::strip(STRINGS_MODULE::U_CASE(CRYSTAL_SYSTEM));
    const SystemRows* chosen = nullptr;
    for (const SystemRows& s : kSystems)
        if (!system.empty() && std::find(s.words.begin(), s.words.end(), system) != s.words.end()) chosen = &s;
    if (chosen == nullptr) {
        refuse_framed("    > Unknown crystal system. VORSKAT can not be executed !");
        return;
    }
    if (chosen->first == 0) {
        framed("    > triclinic case: only P1 and P-1 space groups available !");
        return;
    }
    const std::string system_n(chosen->name);
    // The tables' tetragonal, trigonal and hexagonal groups stand on c: a system named from a
    // cell or a group whose unique axis is a or b would have them tested on the wrong
    // reflections. A system word given (the keyword's, or the tetragonal-axis search's on each
    // setting) is tested as asked.
    if (system == "TETRAGONAL" || system == "TRIGONAL" || system == "HEXAGONAL") {
        const int unique = METRIC_UNIQUE_AXIS(UNIT_CELL.PARAM);
        if (unique == 1 || unique == 2) {
            framed(std::string("    > The unique axis of the cell is ") + (unique == 1 ? "a" : "b") + ", the " +
                   STRINGS_MODULE::L_CASE(system_n) + " groups of the tables stand on c. VORSKAT can not be executed !");
            return;
        }
    }

    bool mono_alfa = false, mono_beta = false, mono_gamma = false;
    if (SEARCH_SPGR_ONLY_MONO && system_n == "Monoclinic") {
        const auto& p = UNIT_CELL.PARAM;
        const float crit = SEARCH_MONO_CRITERIA[0];
        auto off = [crit](float a) { return std::fabs(a - 90.0f) > crit; };
        auto right = [](float a) { return std::fabs(a - 90.0f) < 0.001f; };
        mono_alfa = off(p[3]) && right(p[4]) && right(p[5]);
        mono_beta = off(p[4]) && right(p[3]) && right(p[5]);
        mono_gamma = off(p[5]) && right(p[3]) && right(p[4]);
    }

    const std::string cell_symbol = base::strip(UNIT_CELL.HM_SYMBOL);
    const char lattice = cell_symbol.empty() ? '?' : cell_symbol.front();
    if (SEARCH_SPGR_ONLY_CENTRED && lattice == 'P')
        remark_framed(" !! Centered space groups are not compatible with input Bravais lattice (P) !!");
    if (out) banner();

    // Good reflections.
    const std::size_t n = usable_count();
    const int* h = HM::H.data();
    const int* k = HM::K.data();
    const int* l = HM::L.data();
    const float* f2 = HM::F2.data();
    const float* sig = HM::SIG_F2.data();
    bool* good = HM::HKL_GOOD.data();
    // The marks of the reflections held are written by the marking; the rest are cleared.
    HM::HKL_GOOD_WRITTEN = true;
    if (HM::HKL_GOOD.allocated()) std::fill(HM::HKL_GOOD.begin() + static_cast<std::ptrdiff_t>(n), HM::HKL_GOOD.end(), false);
    const auto [n_good, f2_max] = mark_good(n, f2, sig, I_SIG, good);
    if (n_good < 5) {
        if (out) info("Too few GOOD reflections! Humm..., re-measure your crystal or another one!");
        return;
    }
    const float f2_threshold = THRESHOLD * f2_max;

    // What a forbidden reflection does to a group: observed weak, or good and strong.
    // (Without branches: the kinds of a list sorted on theta follow no pattern.)
    std::vector<SI::Kind> kind(n);
    base::run_pieces(n, std::size_t{1} << 16, [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const unsigned weak = static_cast<unsigned>(!good[i]) | static_cast<unsigned>(f2[i] < f2_threshold);
            const unsigned reject = (weak ^ 1u) & static_cast<unsigned>(f2[i] > f2_threshold);
            kind[i] = static_cast<SI::Kind>(weak | (reject << 1));
        }
    });

    // The candidates, built from their whole Hall symbols (the longest have 16 characters).
    const int first = chosen->first, last = chosen->last;
    auto tested = [&](int r) { return SEARCH_SPGR_CENTRED || base::strip(SGT::Setting_Row(r).HM_Symbol).front() == 'P'; };
    std::vector<SpaceGroup_Record> groups(static_cast<std::size_t>(last - first + 1));
    std::vector<SI::Rot3> rotations;
    for (int r = first; r <= last; ++r) {
        if (!tested(r)) continue;
        SpaceGroup_Record& g = groups[static_cast<std::size_t>(r - first)];
        SpaceGroup_Tools::Set_SpaceGroup(base::strip(SGT::Setting_Row(r).Hall_Symbol), g, std::nullopt, std::nullopt,
                                         std::nullopt, "y");
        SI::add_rotations(g, rotations);
    }
    // The group held, judged beside the candidates: the search's group of its number in another
    // setting leaves it in use when it fits the reflections too.
    // (Only a group of the system searched can be the group found.)
    const bool in_use = SEARCH_SPGR_GET && group_held();
    const bool held = in_use && SPG.SG_NUMBER >= SGT::Setting_Row(first).Group_Number &&
                      SPG.SG_NUMBER <= SGT::Setting_Row(last).Group_Number;
    if (held) SI::add_rotations(SPG, rotations);
    SI::AbsenceClasses classes;
    classes.build(rotations, {h, n}, {k, n}, {l, n}, kind);

    std::vector<int> num_group, num_abs;
    for (int r = first; r <= last; ++r) {
        const int number = SGT::Setting_Row(r).Group_Number;
        if (std::any_of(num_group.begin(), num_group.end(),
                        [&](int g) { return SGT::Setting_Row(g).Group_Number == number; }))
            continue;
        if (!tested(r)) continue;
        const SI::Verdict v = classes.judge(groups[static_cast<std::size_t>(r - first)]);
        if (v.rejected) continue;
        const char g = base::strip(SGT::Setting_Row(r).HM_Symbol).front();
        if (!SEARCH_SPGR_ALL_LATTICES && lattice == '?' && g == 'P' &&
            (SEARCH_SPGR_CENTRED || SEARCH_SPGR_ONLY_CENTRED))
            continue;
        num_group.push_back(r);
        num_abs.push_back(v.absences);
    }
    groups.clear();
    const int m = static_cast<int>(num_group.size());

    if (out) {
        info("");
        info(" => Number of good reflections  : " + base::fmt_I(n_good, 6) + "  (F2/sig > " + base::fmt_F(I_SIG, 4, 1) +
             ")");
        info("    Maximum intensity           : " + base::fmt_F(f2_max, 12, 4));
        info("    Minimum (for observed)      : " + base::fmt_F(f2_threshold, 12, 4) + "  (" +
             base::fmt_F(THRESHOLD, 5, 2) + "*MAX(F2))");
        info("    Crystal system tested       : " + system_n);
        info("    Number of Space Group tested: " + base::fmt_I(last - first + 1, 3));
        const std::string restriction = "    Search restriction          : ";
        if (!SEARCH_SPGR_CENTRED) info(restriction + "only Primitive space groups");
        else if (SEARCH_SPGR_ONLY_CENTRED) info(restriction + "only centered space groups");
        if (SEARCH_SPGR_ONLY_CENTRIC) info(restriction + "only centric space groups");
        else if (SEARCH_SPGR_ONLY_ACENTRIC) info(restriction + "only acentric space groups");
        if (SEARCH_SPGR_CENTRED && !SEARCH_SPGR_ONLY_CENTRED && !SEARCH_SPGR_ONLY_CENTRIC &&
            !SEARCH_SPGR_ONLY_ACENTRIC)
            info(restriction + "no");
        info("");
        info("");
        if (m == 0) {
            remark_info(" => NO POSSIBLE SPACE GROUPS ! Strange !!");
            return;
        }
        const std::string hyphens = "     " + std::string(84, '-');
        info(" => LIST OF POSSIBLE SPACE GROUPS, a total of " + base::fmt_I(m, 3) + " groups are possible");
        info("");
        info(hyphens);
        info("     Number(IT)      Hermann-Mauguin Symbol     Hall Symbol       Absences     Centric   ");
        info(hyphens);
        info("");
    }

    // Most absences first; equal counts in the reverse of the order SORT leaves them.
    std::vector<int> ptr(static_cast<std::size_t>(std::max(m, 1)));
    Numeric_Tools::SORT(std::span<const int>(num_abs), m, ptr);
    stop_if_sort_had_no_room("ordered_absences");
    const bool tetra_filter = !HKL_TYPE_KS && system_n == "Tetragonal";
    const std::string laue = tetra_filter ? recorded_laue_class() : "";
    // The restrictions of the listing, on a group of the symbol hms (12 characters) built in g.
    const auto listable = [&](const std::string& hms, const SpaceGroup_Record& g) {
        if (SEARCH_SPGR_ONLY_MONO && system_n == "Monoclinic" && wrong_mono_axis(hms, mono_alfa, mono_beta, mono_gamma))
            return false;
        if (tetra_filter && !laue.empty() && base::strip(g.LAUE_SYMBOL) != laue) return false;
        if (hidden_by_lattice(hms.front(), lattice)) return false;
        const bool acentric = g.CENTRE_CODE == 1;
        return !((SEARCH_SPGR_ONLY_CENTRIC && acentric) || (SEARCH_SPGR_ONLY_ACENTRIC && !acentric));
    };
    SpaceGroup_Record spgr_info;
    int listed = 0, i_get = 0, found_absences = 0;
    for (int j = m; j >= 1; --j) {
        const int p = ptr[static_cast<std::size_t>(j - 1)];
        const int r = num_group[static_cast<std::size_t>(p - 1)];
        const std::string hms = listed_symbol(r, 12);
        const std::string hall = base::pad(SGT::Setting_Row(r).Hall_Symbol, 15);
        SpaceGroup_Tools::Set_SpaceGroup(base::trim_view(hms), spgr_info);
        if (!listable(hms, spgr_info)) continue;
        const bool acentric = spgr_info.CENTRE_CODE == 1;
        ++listed;
        if (i_get == 0) {
            i_get = r;
            found_absences = num_abs[static_cast<std::size_t>(p - 1)];
        }
        if (out) {
            MESSAGE_TEXT = base::fmt_I(listed, 3) + "." + base::fmt_I(SGT::Setting_Row(r).Group_Number, 6) +
                           base::blanks(19) + hms + base::blanks(10) + hall +
                           base::fmt_I(num_abs[static_cast<std::size_t>(p - 1)], 8) + base::blanks(8) +
                           (acentric ? "N" : "Y");
            info(MESSAGE_TEXT);
        }
    }

    if (!SEARCH_SPGR_GET) return;
    if (i_get != 0) {
        const std::string found_symbol = base::strip(listed_symbol(i_get, 20));
        if (out) info("");
        info("    => MOST PROBABLE SPACE GROUP (deduced from extinctions analysis): " + found_symbol);
        info("");
        SpaceGroup_Record found;
        SpaceGroup_Tools::Set_SpaceGroup(found_symbol, found);
        // The group held in another origin or setting that fits the reflections as well (absences
        // cannot tell an origin, nor the axes of a group without conditions): its atoms stand in
        // its own setting, which stays.
        if (held && found.SG_NUMBER == SPG.SG_NUMBER && cell_ops::keys_of(found) != cell_ops::keys_of(SPG) &&
            !classes.judge(SPG).rejected) {
            info("    => " + found_symbol + " is the space group held, " + held_name() +
                 ", in another origin or setting: the setting held is kept");
            info("");
            return;
        }
        // The setting held forbids strong reflections that the group found allows.
        if (held && found.SG_NUMBER == SPG.SG_NUMBER && NB_ATOM > 0 &&
            cell_ops::keys_of(found) != cell_ops::keys_of(SPG)) {
            structure_off_the_axes_found(found_symbol);
            return;
        }
        // Another group than the one held, which held atoms: they go into it whole, or the group
        // held stays with them. (A structure in P 1 is a list of atoms that the group taken reads
        // as its own.)
        if (in_use && NB_ATOM > 0 && found.SG_NUMBER != SPG.SG_NUMBER && SPG.SG_NUMBER != 1) {
            const std::optional<CarriedAtoms> carried = ATOMS_CARRIED_INTO(found, origin_of_group_found(found));
            // The group held fits the reflections when no good, strong reflection that it forbids
            // is seen and the search would list it: it stays where the group found explains no
            // more weak reflections, or where the atoms do not obey the group found.
            const SI::Verdict verdict = held ? classes.judge(SPG) : SI::Verdict{true, 0};
            const std::string held_hms = base::pad(base::strip(listed_symbol_of(SPG)), 12);
            const bool fits = held && !verdict.rejected && listable(held_hms, SPG);
            if (fits && (verdict.absences >= found_absences || !carried)) {
                info("    => The space group held, " + held_name() + ", fits the reflections as well as " + found_symbol +
                     ": it is kept with its atoms");
                info("");
                return;
            }
            if (!carried) {
                atoms_do_not_obey(found_symbol);
                return;
            }
            const int before = NB_ATOM;
            if (std::any_of(carried->origin.begin(), carried->origin.end(), [](double v) { return v != 0.0; }))
                info("    => The atoms follow the origin of " + found_symbol + ", at " + ORIGIN_TEXT(carried->origin) +
                     " in the coordinates of " + held_name());
            info("    => The atoms held are carried whole into " + found_symbol + ": " +
                 std::to_string(carried->sites.size()) + " sites for the " + std::to_string(before) + " of " +
                 held_name());
            info("");
            SPACE_GROUP_SYMBOL = found_symbol;
            TAKE_CARRIED_ATOMS(*carried, std::move(found), SPACE_GROUP_SYMBOL);
            GROUP_OFF_THE_INDICES.clear();
            return;
        }
        SPACE_GROUP_SYMBOL = found_symbol;
        // Taken as a typed SPGR takes it: its operators, centring and sites with it.
        TAKE_SPACE_GROUP(std::move(found), SPACE_GROUP_SYMBOL);
        // Found from the absences of the indices as they stand: a group that fits them.
        GROUP_OFF_THE_INDICES.clear();
    } else {
        SPACE_GROUP_SYMBOL = "?";
        SpaceGroup_Tools::Set_SpaceGroup("?", SPG);
        // No group is known now: no operator of the group before stays in use.
        TAKE_OPERATORS_OF_SPG();
        KEYWORD_SPGR = false;
        info("");
        remark_info("   => NO SPACE GROUP FOUND !!");
    }
}

void SEARCH_SPGR_RESTRICTIONS_OF_THE_SYMBOL() {
    const std::string symbol = base::strip(UNIT_CELL.HM_SYMBOL);
    const char lattice = symbol.empty() ? '?' : symbol.front();
    SEARCH_SPGR_ALLOW_CENTRED = true;
    SEARCH_SPGR_ONLY_CENTRIC = SEARCH_SPGR_ONLY_ACENTRIC = SEARCH_SPGR_ONLY_MONO = false;
    SEARCH_SPGR_ALL_LATTICES = lattice == '?';
    SEARCH_SPGR_ONLY_CENTRED = lattice != '?' && lattice != 'P';
}

SearchRestrictionsOfTheModel::SearchRestrictionsOfTheModel()
    : centred_(SEARCH_SPGR_CENTRED),
      all_lattices_(SEARCH_SPGR_ALL_LATTICES),
      only_centred_(SEARCH_SPGR_ONLY_CENTRED),
      only_centric_(SEARCH_SPGR_ONLY_CENTRIC),
      only_acentric_(SEARCH_SPGR_ONLY_ACENTRIC),
      only_mono_(SEARCH_SPGR_ONLY_MONO) {
    if (!SEARCH_SPGR_RESTRICTED) SEARCH_SPGR_RESTRICTIONS_OF_THE_SYMBOL();
}

SearchRestrictionsOfTheModel::~SearchRestrictionsOfTheModel() {
    SEARCH_SPGR_CENTRED = centred_;
    SEARCH_SPGR_ALL_LATTICES = all_lattices_;
    SEARCH_SPGR_ONLY_CENTRED = only_centred_;
    SEARCH_SPGR_ONLY_CENTRIC = only_centric_;
    SEARCH_SPGR_ONLY_ACENTRIC = only_acentric_;
    SEARCH_SPGR_ONLY_MONO = only_mono_;
}
