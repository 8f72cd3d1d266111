// Site multiplicities, the site report of the atoms and the constraints of a site's symmetry
// on the anisotropic displacement coefficients.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "src/write_debug.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using SpaceGroup_Tools::SpaceGroup_Record;
using SpaceGroup_Tools::Vec3;

// Size of the fixed arrays that receive an orbit or a stabiliser; 192 is the largest number of
// general positions a conventional space-group cell can have.
constexpr int MAX_ORBIT = 192;
constexpr std::size_t GEN_LABEL_LENGTH = 32;
constexpr std::size_t GEN_TYP_LENGTH = 4;
constexpr std::size_t OPERATOR_TEXT_LENGTH = 40;
// In force only while GET_SITE_INFO works; the other functions here compute with whatever
// tolerance is current when they are called.
constexpr float SITE_TOLERANCE = 0.0011f;

void say(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim_view(text).empty() ? std::string_view() : text); }

// The text stays behind in the shared MESSAGE_TEXT, replacing what was there, and is written
// without its trailing blanks.
void say_message(const std::string& text) {
    MESSAGE_TEXT = text;
    IO_MODULE::WRITE_INFO(std::string_view(MESSAGE_TEXT).substr(0, static_cast<std::size_t>(base::len_trim(MESSAGE_TEXT))));
}

Vec3 as_vec(const std::array<float, 3>& x) { return Vec3{x[0], x[1], x[2]}; }

// The trimmed label right-aligned in 6 columns; a longer label shows its first 6.
std::string label6(std::string_view label) { return base::fmt_A(base::trim_view(label), 6); }

std::string f(float v, int w, int d) { return base::fmt_F(v, w, d); }

// The orbit index as written after the label and the separator that keeps the coordinate
// columns aligned for one, two or three digits.
std::string orbit_separator(int j) { return j < 10 ? ":   " : j < 100 ? ":  " : ": "; }

// ---- The generated-atom list ---------------------------------------------------------------

// The label of orbit position j: the atom label, "_" and j; a label too long for the field
// loses characters before the "_", so the orbit index is always kept.
std::string generated_label(std::string_view atom_label, int j) {
    // With j = 12 the suffix is "_12", which leaves 32 - 3 = 29 characters for the atom label.
    const std::string suffix = "_" + std::to_string(j);
    return base::cut(base::trim_view(atom_label), GEN_LABEL_LENGTH - suffix.size()) + suffix;
}

// Appends one position; false (and nothing stored) when the list is full.
bool append_generated(int atom, int j, const Vec3& x) {
    // The count decides whether the list is full, and the test comes before any change, so the
    // five vectors never differ in length because of a refused position.
    if (NB_GEN_ATOM >= MAX_GEN_ATOM) return false;
    GeneratedAtomList& list = GEN_ATOM;
    // The size of LABEL stands for all five vectors, so code that changes one must change the
    // others alike. A count set back to 0 elsewhere empties them here before the next entry goes
    // in.
    if (list.LABEL.size() != static_cast<std::size_t>(NB_GEN_ATOM)) {
        // Entries beyond the count (none in practice) are dropped so that entry k stays at k-1.
        list.LABEL.resize(static_cast<std::size_t>(NB_GEN_ATOM));
        list.COORD.resize(static_cast<std::size_t>(NB_GEN_ATOM));
        list.TYP.resize(static_cast<std::size_t>(NB_GEN_ATOM));
        list.BISO.resize(static_cast<std::size_t>(NB_GEN_ATOM));
        list.OCC_PERC.resize(static_cast<std::size_t>(NB_GEN_ATOM));
    }
    list.LABEL.push_back(generated_label(ATOM_LABEL(atom), j));
    list.COORD.push_back({x[0], x[1], x[2]});
    list.TYP.push_back(base::trim(base::cut(ATOM_TYP(atom), GEN_TYP_LENGTH)));
    list.BISO.push_back(ATOM_BISO(atom));
    list.OCC_PERC.push_back(ATOM_OCC_PERC(atom));
    ++NB_GEN_ATOM;
    return true;
}

// ---- PCR atom lines ------------------------------------------------------------------------

void pcr_headers(std::string_view mode) {
    IO_MODULE::WRITE_INFO("");
    if (mode == "pcr") {
        say("!Atom Typ       X        Y        Z     Biso       Occ     In Fin N_t Spc /Codes");
        say("!    beta11   beta22   beta33   beta12   beta13   beta23  /Codes");
    } else {
        say("!Atom Typ  Mag Vek    X      Y      Z       Biso   Occ      Rx      Ry      Rz");
        say("!     Ix     Iy     Iz    beta11  beta22  beta33   MagPh");
    }
}

// Writes one orbit position as an atom entry: two lines for "pcr", four for any other mode. Only
// name, type and coordinates come from the atom; displacement, occupancy, moments and codes are
// fixed starting values.
void pcr_lines(std::string_view mode, const std::string& label, int j, std::string_view typ, const Vec3& x) {
    const std::string name = label6(label) + "_" + std::to_string(j);
    if (mode == "pcr") {
        say_message(name + "   " + std::string(typ) + f(x[0], 9, 5) + f(x[1], 9, 5) + f(x[2], 9, 5) + "   " +
                    "   0.300    1.000   0   0   0");
        say_message(std::string(17, ' ') + "0.000    0.000    0.000      0.000    0.000");
    } else {
        say_message(name + "   ?" + std::string(typ) + "?   1   0  " + f(x[0], 8, 5) + f(x[1], 8, 5) + f(x[2], 8, 5) +
                    " 0.30000 1.00000   0.000   0.000   0.000");
        say_message(std::string(29, ' ') + "0.00    0.00    0.00    0.00    0.00    0.00    0.00    0.00");
        say_message(std::string(20, ' ') + "0.000   0.000   0.000   0.000   0.000   0.000 0.00000");
        say_message(std::string(20, ' ') + " 0.00    0.00    0.00    0.00    0.00    0.00    0.00");
    }
}

// ---- One atom of the site report -----------------------------------------------------------

// Work storage of the report, kept between atoms so that the orbit and stabiliser lists are
// not made again for every atom.
struct SiteWork {
    // orbit[j-1] is the j-th position and effsym[j-1] the 1-based number of the operator that
    // produces it. Since the storage is reused, entries past the current count can still belong to
    // an earlier atom.
    std::array<Vec3, MAX_ORBIT> orbit{};
    std::array<int, MAX_ORBIT> effsym{};
    // site_ops and shifts run in parallel: the 1-based operator number and the translation to add
    // to that operator.
    std::array<int, MAX_ORBIT> site_ops{};
    std::array<Vec3, MAX_ORBIT> shifts{};
};

// Works out multiplicity, orbit and displacement constraints of atom i (1-based). ON_SCREEN
// governs the report alone: ATOM_MULT and the generated-atom list are updated either way. The
// caller sets the tolerance beforehand and resets it afterwards.
void treat_atom(int i, std::string_view mode, SiteWork& w, bool& full_reported) {
    const bool shown = ON_SCREEN;
    const std::array<float, 3>& xa = ATOM_COORD(i);
    const Vec3 X = as_vec(xa);
    const std::string label = base::trim(ATOM_LABEL(i));
    if (shown) {
        say("");
        say_message("     ATOM #: " + base::fmt_I(i, 4) + label6(label));
        say("");
    }
    int m = 0;
    SpaceGroup_Tools::Point_Orbit(X, SPG, m, w.orbit, w.effsym);
    int g = 0;
    SpaceGroup_Tools::Site_Stabilizer(X, SPG, g, w.site_ops, w.shifts);
    const int s = SpaceGroup_Tools::Position_Multiplicity(X, SPG);
    ATOM_MULT(i) = s;
    const int n = SPG.GENERAL_MULTIPLICITY;

    if (shown) {
        say_message("     . site multiplicity: " + base::fmt_I(s, 5));
        // A site of multiplicity 24 in a group of general multiplicity 192 gives 24 / 192 = 0.125;
        // a general multiplicity of 0 gives 0 instead of a division by zero.
        const float occupancy = n != 0 ? static_cast<float>(s) / static_cast<float>(n) : 0.0f;
        say_message("     . site occupancy   : " + base::fmt_I(s, 3) + " / " + base::fmt_I(n, 3) + " = " +
                    f(occupancy, 12, 8));
        say("     . list of symmetry operators and symmetry elements of the site point group:");
        for (int k = 1; k <= g; ++k) {
            const int p = w.site_ops[static_cast<std::size_t>(k - 1)];
            // An operator number outside the table is passed over; the printed number k then shows
            // a gap, as it counts stabiliser entries and not written lines.
            if (p < 1 || p > static_cast<int>(SPG.SYMOP.size())) continue;
            const SpaceGroup_Tools::SymOp_Record& op = SPG.SYMOP[static_cast<std::size_t>(p - 1)];
            Vec3 t = op.TRANS_VECTOR;
            // The shift belongs to the operator as it acts on this atom, so it has to be in the
            // translation before text and symbol are made: a translation of 0 with a shift of 1 is
            // written as 1.
            for (int c = 0; c < 3; ++c) t[c] += w.shifts[static_cast<std::size_t>(k - 1)][c];
            const std::string text = base::pad(SpaceGroup_Tools::SymOp_To_Text(op.ROT_MATRIX, t, OPERATOR_TEXT_LENGTH),
                                               OPERATOR_TEXT_LENGTH);
            const std::string symbol = base::trim(SpaceGroup_Tools::Symbol_Of_Op_Text(text));
            say_message("        Operator " + base::fmt_I(k, 3) + ": " + text + symbol);
        }
        say("");
        say("     --> Complete orbit of the atom:");
        say("");
    }

    // The first position is the atom itself, generated by the identity.
    w.effsym[0] = 1;
    const std::string typ = base::trim(ATOM_TYP(i));
    for (int j = 1; j <= m; ++j) {
        const Vec3& y = w.orbit[static_cast<std::size_t>(j - 1)];
        // The flag belongs to GET_SITE_INFO, so the remark appears once per report even if several
        // atoms overflow the list. The loop goes on because the remaining positions are still
        // printed.
        if (!append_generated(i, j, y) && !full_reported) {
            full_reported = true;
            IO_MODULE::REMARK("  !! Generated-atom list is full (384000 positions): further positions are not stored !!");
        }
        // This changes the shared space group, not a copy: from here on the first operator's
        // symbol is "x,y,z", which is what the row of the atom itself looks up through effsym[0] =
        // 1.
        if (!SPG.SYMOPSYMB.empty()) SPG.SYMOPSYMB[0] = "x,y,z";
        if (shown) {
            const int e = w.effsym[static_cast<std::size_t>(j - 1)];
            const std::string op_text = e >= 1 && e <= static_cast<int>(SPG.SYMOPSYMB.size())
                                            ? base::trim(SPG.SYMOPSYMB[static_cast<std::size_t>(e - 1)])
                                            : std::string();
            say_message(std::string(10, ' ') + label6(label) + "_" + std::to_string(j) + orbit_separator(j) +
                        f(y[0], 9, 5) + f(y[1], 9, 5) + f(y[2], 9, 5) + "    " + op_text);
        }
    }

    if (shown && (mode == "pcr" || mode == "pcr_mag")) {
        pcr_headers(mode);
        for (int j = 1; j <= m; ++j) pcr_lines(mode, label, j, typ, w.orbit[static_cast<std::size_t>(j - 1)]);
    }

    std::array<float, 6> betas;
    betas.fill(0.01f);
    // Code words of 1 mean refined with multiplier 1 and no parameter number yet, so
    // GET_ATOMBET_CTR numbers the six coefficients 1 to 6. An unconstrained site then prints 11,
    // 21, 31, 41, 51, 61, and a site with pattern "aaa000" prints 11, 11, 11, 0, 0, 0.
    std::array<float, 6> codes;
    codes.fill(1.0f);
    int codini = 0;
    GET_ATOMBET_CTR(xa, betas, SPG, codini, codes);
    if (shown) {
        say("");
        say("     --> Constraints on anisotropic ADP (11 22 33 12 13 23):");
        say("");
        std::string line(8, ' ');
        for (float c : codes) line += "  " + f(c, 6, 2);
        say_message(line);
    }
}

// ---- The decision tree of the displacement constraints --------------------------------------

// Which coefficient each one follows ('a' to 'f' for 11, 22, 33, 12, 13, 23; '0' fixed at
// zero) and with which multiplier.
struct Pattern {
    // A coefficient that carries the letter of its own place is free. "aaca00" with multiplier 0.5
    // in fourth place reads: 22 equals 11, 33 is free, 12 is half of 11, 13 and 23 are zero.
    std::string_view ties;
    std::array<float, 6> multipliers;
};

// I holds 1000 S rounded, S the test tensor summed over the site rotations, in the order 11,
// 22, 33, 12, 13, 23. The first branch whose test holds is taken, and in it the first row.
Pattern constraint_pattern(const std::array<int, 6>& I) {
    const int i11 = I[0], i22 = I[1], i33 = I[2], i12 = I[3], i13 = I[4], i23 = I[5];
    // Rotations with whole-number entries make the sums whole numbers, so the values are multiples
    // of 1000 and the integer halving is exact.
    auto half = [](int v) { return v / 2; };
    // Every coefficient follows itself. This is the answer for a site without symmetry and the
    // fallback when the diagonal terms agree but the others fit no row.
    constexpr Pattern none{"abcdef", {1, 1, 1, 1, 1, 1}};
    if (i11 == i22 && i22 == i33) {
        if (i12 == 0 && i13 == 0 && i23 == 0) return {"aaa000", {1, 1, 1, 0, 0, 0}};
        if (i12 == i13 && i13 == i23) return {"aaaddd", {1, 1, 1, 1, 1, 1}};
        if (i12 == -i13 && i12 == -i23) return {"aaaddd", {1, 1, 1, 1, -1, -1}};
        if (i12 == -i13 && i12 == i23) return {"aaaddd", {1, 1, 1, 1, -1, 1}};
        if (i12 == i13 && i12 == -i23) return {"aaaddd", {1, 1, 1, 1, 1, -1}};
        return none;
    }
    // Each diagonal branch ends in a return, so from here on the three diagonal terms are not all
    // equal, and below the last such branch they differ pairwise.
    if (i11 == i22) {
        if (i12 == 0 && i13 == 0 && i23 == 0) return {"aac000", {1, 1, 1, 0, 0, 0}};
        // Must stay ahead of the next row, whose test also holds here and would leave 12 free
        // instead of tying it to half of 11.
        if (i13 == 0 && i23 == 0 && i12 == half(i11)) return {"aaca00", {1, 1, 1, 0.5f, 0, 0}};
        if (i13 == 0 && i23 == 0) return {"aacd00", {1, 1, 1, 1, 0, 0}};
        if (i13 == i23) return {"aacdee", {1, 1, 1, 1, 1, 1}};
        if (i13 == -i23) return {"aacdee", {1, 1, 1, 1, 1, -1}};
        return none;
    }
    if (i11 == i33) {
        if (i12 == 0 && i23 == 0 && i13 == 0) return {"aba000", {1, 1, 1, 0, 0, 0}};
        // The row above has taken the case of 13 being zero, so here 13 is the one off-diagonal
        // term that survives.
        if (i12 == 0 && i23 == 0) return {"aba0e0", {1, 1, 1, 0, 1, 0}};
        if (i12 == i23) return {"abaded", {1, 1, 1, 1, 1, 1}};
        if (i12 == -i23) return {"abaded", {1, 1, 1, 1, 1, -1}};
        return none;
    }
    if (i22 == i33) {
        if (i12 == 0 && i13 == 0 && i23 == 0) return {"abb000", {1, 1, 1, 0, 0, 0}};
        if (i12 == 0 && i13 == 0) return {"abb00f", {1, 1, 1, 0, 0, 1}};
        if (i12 == i13) return {"abbddf", {1, 1, 1, 1, 1, 1}};
        if (i12 == -i13) return {"abbddf", {1, 1, 1, 1, -1, 1}};
        return none;
    }
    if (i12 == 0 && i13 == 0 && i23 == 0) return {"abc000", {1, 1, 1, 0, 0, 0}};
    if (i12 == 0 && i13 == 0) return {"abc00f", {1, 1, 1, 0, 0, 1}};
    // The two halving rows have to precede the plain row for a lone 12 term, which accepts any
    // value of it.
    if (i13 == 0 && i23 == 0 && i12 == half(i11)) return {"abca00", {1, 1, 1, 0.5f, 0, 0}};
    if (i13 == 0 && i23 == 0 && i12 == half(i22)) return {"abcb00", {1, 1, 1, 0.5f, 0, 0}};
    if (i13 == 0 && i23 == 0) return {"abcd00", {1, 1, 1, 1, 0, 0}};
    if (i12 == 0 && i23 == 0) return {"abc0e0", {1, 1, 1, 0, 1, 0}};
    if (i12 == half(i11) && i13 == 0) return {"abca0f", {1, 1, 1, 0.5f, 0, 1}};
    if (i12 == half(i22) && i23 == 0) return {"abcbe0", {1, 1, 1, 0.5f, 1, 0}};
    // Here 13 follows 23, a later coefficient, so a tie can point forward as well as back.
    if (i12 == half(i22) && i13 == half(i23)) return {"abcbff", {1, 1, 1, 0.5f, 0.5f, 1}};
    if (i12 == half(i11) && i23 == half(i13)) return {"abcaee", {1, 1, 1, 0.5f, 1, 0.5f}};
    return none;
}

}  // namespace

// Uses the tolerance in force on entry and resets it before returning, so a caller that had set
// its own must set it again.
void GET_SITE_MULTIPLICITY(const std::array<float, 3>& X, int& multiplicity) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_SITE_MULTIPLICITY");
    multiplicity = SpaceGroup_Tools::Position_Multiplicity(as_vec(X), SPG);
    Numeric_Tools::Reset_Tolerance();
}

float site_share(const std::array<float, 3>& X) { return site_share(X, SPG); }

float site_share(const std::array<float, 3>& X, const SpaceGroup_Tools::SpaceGroup_Record& group) {
    // Operators that make no group of the tables give no sites, as the readers take them.
    if (group.SG_NUMBER == 0) return 1.0f;
    // The result is always above zero: a share that is zero, negative or not a number is replaced
    // by 1, which leaves an occupancy multiplied by it unchanged.
    const float share = SpaceGroup_Tools::Site_Occupancy_Factor(as_vec(X), group);
    return share > 0.0f ? share : 1.0f;
}

// An occupancy of 0.5 on a site with a share of 0.25 gives 0.125.
float site_occupation_factor(int atom) { return ATOM_OCC_PERC(atom) * site_share(ATOM_COORD(atom)); }

// Refreshes ATOM_MULT for all atoms and writes the values whatever ON_SCREEN says; unlike
// GET_SITE_INFO it adds nothing to the generated-atom list.
void GET_SITE_MULT() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_SITE_MULTIPLICITY");
    for (int i = 1; i <= NB_ATOM; ++i) {
        say(" ");
        say_message("  ATOM #: " + base::fmt_I(i, 4) + label6(ATOM_LABEL(i)));
        say(" ");
        const int site_multiplicity = SpaceGroup_Tools::Position_Multiplicity(as_vec(ATOM_COORD(i)), SPG);
        ATOM_MULT(i) = site_multiplicity;
        say_message("     . site multiplicity: " + base::fmt_I(site_multiplicity, 5));
    }
    Numeric_Tools::Reset_Tolerance();
}

// Picks the atoms, either all of them or those whose labels were asked for, and hands them to
// treat_atom. The modes "pcr" and "pcr_mag" add atom lines to the shown report; other modes give
// the report without them.
void GET_SITE_INFO(std::string_view mode) {
    // The fractions are those of a cell the model has left.
    if (GLOBAL_VARIABLES::NB_ATOM > 0 && ATOMS_LEFT_BEHIND("SITE_INFO")) return;
    const std::string trimmed_mode = base::trim(mode);
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_SITE_INFO (" + trimmed_mode + ")");
    // The tolerance is shared state. It is set after the early return above and reset at the end,
    // so a return added in between would leave it changed for later calculations.
    Numeric_Tools::Set_Tolerance(SITE_TOLERANCE);

    // One element more than there are atoms, because atoms count from 1 and element 0 stays
    // unused; a negative atom count is taken as 0.
    std::vector<bool> selected(static_cast<std::size_t>(std::max(NB_ATOM, 0)) + 1, SITE_INFO_ALL);
    if (!SITE_INFO_ALL) {
        for (int k = 1; k <= NB_SITE_INFO_LABEL && k <= SITE_INFO_LABEL.size(); ++k) {
            const std::string wanted = base::to_upper(base::trim_view(SITE_INFO_LABEL(k)));
            bool label_ok = false;
            for (int j = 1; j <= NB_ATOM; ++j) {
                // The comparison ignores case, and the search does not stop at the first match, so
                // atoms sharing a label are all selected. A label asked for twice still selects
                // its atom once.
                if (base::equal_trim(base::to_upper(ATOM_LABEL(j)), wanted)) {
                    selected[static_cast<std::size_t>(j)] = true;
                    label_ok = true;
                }
            }
            if (!label_ok) {
                IO_MODULE::REFUSE("        >> Wrong " + base::trim(SITE_INFO_LABEL(k)) + " atom !!");
            }
        }
    }

    SiteWork work;
    bool full_reported = false;
    // Atoms are treated in model order, not in the order of the labels. The generated-atom list is
    // not emptied here: new positions follow those NB_GEN_ATOM already counts.
    for (int i = 1; i <= NB_ATOM; ++i)
        if (selected[static_cast<std::size_t>(i)]) treat_atom(i, trimmed_mode, work, full_reported);

    Numeric_Tools::Reset_Tolerance();
}

// Applies the site symmetry at X to the six coefficients in BETAS and to their code words in
// MULTIP, both changed in place. A code word is 10 times the parameter number plus the multiplier,
// with the sign of the multiplier. CODINI is the last number given out and is advanced for new
// parameters.
void GET_ATOMBET_CTR(const std::array<float, 3>& X, std::array<float, 6>& BETAS, const SpaceGroup_Record& SPG,
                     int& CODINI, std::array<float, 6>& MULTIP) {
    // Parameter numbers and multipliers of the code words given; a refined coefficient
    // without a parameter number gets the next one.
    std::array<float, 6> CODES{}, MULTI{};
    float SUMA = 0.0f;
    for (int j = 0; j < 6; ++j) {
        SUMA += std::fabs(MULTIP[j]);
        // 21 splits into number 2 and multiplier 1; -31 into number 3 and multiplier -1, as fmod
        // keeps the sign; 0.5 has number 0 and so counts as not yet numbered.
        CODES[j] = static_cast<float>(base::trunc_int(std::fabs(MULTIP[j]) / 10.0f));
        MULTI[j] = std::fmod(MULTIP[j], 10.0f);
        if (CODES[j] < 1.0f && std::fabs(MULTI[j]) > 0.01f) {
            // Numbers are given out before the ties are known, so a coefficient that is later tied
            // or fixed has used one up: a site with 22 tied to 11 shows parameters 1, 1, 3.
            ++CODINI;
            CODES[j] = static_cast<float>(CODINI);
        }
    }
    // With all code words at zero nothing is refined, and BETAS is left as given, without the
    // symmetry ties.
    if (SUMA < 0.01f) return;

    int order = 0;
    std::array<int, MAX_ORBIT> ops{};
    std::array<Vec3, MAX_ORBIT> shifts{};
    SpaceGroup_Tools::Site_Stabilizer(as_vec(X), SPG, order, ops, shifts);

    // The test tensor summed over the site rotations: its surviving equalities, sign changes,
    // zeros and halvings are the ties of the coefficients.
    constexpr float T[3][3] = {{17.0f, 7.0f, 3.0f}, {7.0f, 13.0f, 5.0f}, {3.0f, 5.0f, 11.0f}};
    // Starting from T itself accounts for the identity, which is why the loop below begins at the
    // second stabiliser entry; it relies on the first entry being the identity.
    float S[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) S[r][c] = T[r][c];
    for (int k = 2; k <= order; ++k) {
        const int p = ops[static_cast<std::size_t>(k - 1)];
        if (p < 1 || p > static_cast<int>(SPG.SYMOP.size())) continue;
        const auto& R = SPG.SYMOP[static_cast<std::size_t>(p - 1)].ROT_MATRIX;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                // Element (r, c) of R T R-transposed. For the twofold rotation -x,-y,z the 13 term
                // is -3 and cancels the 3 of T, while the 12 term is 7 and adds up to 14.
                float sum = 0.0f;
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b)
                        sum += static_cast<float>(R[r][a]) * T[a][b] * static_cast<float>(R[c][b]);
                S[r][c] += sum;
            }
        }
    }
    // Rounding to integers lets constraint_pattern compare exactly. The threefold rotation
    // -y,x-y,z and its square give 46000, 46000, 33000, 23000, 0, 0; 23000 is half of 46000, so
    // the pattern is "aaca00".
    const std::array<int, 6> I = {base::nint(1000.0f * S[0][0]), base::nint(1000.0f * S[1][1]),
                                  base::nint(1000.0f * S[2][2]), base::nint(1000.0f * S[0][1]),
                                  base::nint(1000.0f * S[0][2]), base::nint(1000.0f * S[1][2])};
    const Pattern pattern = constraint_pattern(I);

    for (int j = 0; j < 6; ++j) {
        const char tie = pattern.ties[static_cast<std::size_t>(j)];
        if (tie == '0') {
            BETAS[j] = 0.0f;
            CODES[j] = 0.0f;
        } else if (const int k = tie - 'a'; k != j) {
            // One pass is enough because the patterns tie a coefficient only to one that carries
            // its own letter and is not changed here. A new pattern with a chain of ties would
            // make the result depend on the order.
            BETAS[j] = pattern.multipliers[j] * BETAS[k];
            CODES[j] = CODES[k];
        }
    }
    for (int j = 0; j < 6; ++j) {
        const float mult = pattern.multipliers[j];
        // A coefficient given with a zero multiplier stays fixed with code word 0, although its
        // value in BETAS has already followed the tie.
        if (std::fabs(MULTI[j]) >= 0.01f && pattern.ties[static_cast<std::size_t>(j)] != '0') {
            const float sign = mult >= 0.0f ? 1.0f : -1.0f;
            // The pattern's multiplier replaces the one given. Number 1 with 0.5 becomes 10.5, and
            // number 5 with -1 becomes -51; the sign goes on the whole word so that splitting it
            // again returns number 5 and multiplier -1.
            MULTIP[j] = sign * (10.0f * std::fabs(CODES[j]) + std::fabs(mult));
        } else {
            MULTIP[j] = 0.0f;
        }
    }
}
