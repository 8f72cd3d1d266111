// The printed listing of an atom list with its anisotropic block, and the site-symmetry
// constraints on a second-rank tensor of an atom.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Atom_Tools.h"
#include "zanf/SpaceGroup_Tools/Sym.h"
#include "zanf/Vector3D_Tools.h"

namespace Atom_Tools {
namespace {

using CellMetrics_Tools::Adp6;
using CellMetrics_Tools::Cell_Type;

// Writes text into line from 1-based column col on, over whatever was there.
void put_at(std::string& line, std::size_t col, std::string_view text) {
    // The line is first extended with blanks to the end of the field, so that replace always finds
    // the full width to overwrite. Columns count from 1; a column of 0 would wrap the unsigned
    // subtraction.
    if (line.size() < col - 1 + text.size()) line.resize(col - 1 + text.size(), ' ');
    line.replace(col - 1, text.size(), text);
}

// The line cut to col - 1 characters (blank-filled up to there): the next field starts at col.
void tab_to(std::string& line, std::size_t col) { line.resize(col - 1, ' '); }

// Drops the blanks left by padded fields at the end of a line.
void rtrim(std::string& s) { s.resize(static_cast<std::size_t>(base::len_trim(s))); }

// Indexed by the kind argument of Print_Atom_List. The spacing matches the fixed columns written
// there, so a change of a field width there has to be made here as well.
const char* const Headers[3] = {
    "Atom      Chem        x/a       y/b       z/c       Biso     Occ       Mult",
    "Atom      Chem        x/a       y/b       z/c       Biso      Occ     Moment    Charge   Active   Mult",
    "Atom      Chem        x/a       y/b       z/c       Biso     Occ       Mult      Mx       My       Mz    Active"};
// The length of each header text above, in the same order.
const std::size_t Underlines[3] = {75, 102, 111};

void coefficient_line(int unit, std::string_view name, const Adp6& v) {
    // Fifteen blanks and the 4-character name put the first value at column 20, directly under the
    // T_11 field of the atom's own line.
    std::string line(15, ' ');
    line += base::pad(name, 4);
    for (float x : v) base::append_F(line, x, 12, 6);
    base::write_line(unit, line);
}

// Turns the beta tensor into a Cartesian U tensor and diagonalizes it: the eigenvalues are mean
// square displacements along the principal axes, and the eigenvectors are the directions of those
// axes.
void principal_axes(int unit, const Adp6& beta, const Cell_Type& cell) {
    using Vector3D_Tools::Mat3;
    Mat3 S{};
    // Maps matrix places to the storage order 11, 22, 33, 12, 13, 23; element (0,2), for example,
    // is entry 4.
    const int idx[3][3] = {{0, 3, 4}, {3, 1, 5}, {4, 5, 2}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The division by 2 and twice by pi removes the factor 2 pi squared, about 19.739,
            // that beta contains: a beta of 0.019739 becomes 0.001.
            const double v = static_cast<double>(beta[static_cast<std::size_t>(idx[i][j])]) * 0.5;
            S[i][j] = static_cast<float>(v / std::numbers::pi / std::numbers::pi);
        }
    // The product C S C^T carries the tensor to the orthogonal axes in two steps, C S first. The
    // second step reads C as C[j][k], which is the transpose.
    const Mat3& C = cell.Cr_Orth_cel;
    Mat3 CS{}, Uc{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 3; ++k) s += C[i][k] * S[k][j];
            CS[i][j] = s;
        }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 3; ++k) s += CS[i][k] * C[j][k];
            Uc[i][j] = s;
        }
    Vector3D_Tools::Vec3 lambda{};
    Mat3 vectors{};
    Vector3D_Tools::Jacobi_Diagonalize(Uc, lambda, vectors);
    base::write_line(unit, "               U-Eigen Value(A**2) ----       Eigen vector(Orth. syst.)     R.M.S (Angstroms)");
    for (int j = 0; j < 3; ++j) {
        std::string line(15, ' ');
        base::append_F(line, lambda[j], 10, 5);
        // Zero counts as positive. The flag also guards the square root further down, which is
        // taken only of values that are not negative: 0.01 prints an amplitude of 0.1, while
        // -0.001 prints the message instead.
        const bool positive = lambda[j] >= 0.0f;
        line += positive ? "          ---(" : "          --- ";
        for (int c = 0; c < 3; ++c) {
            line += ' ';
            // The eigenvectors are the columns of the matrix, so the component index comes first.
            base::append_F(line, vectors[c][j], 10, 5);
        }
        if (positive) {
            line += ')';
            base::append_F(line, std::sqrt(lambda[j]), 14, 5);
        } else {
            line += "   -> Matrix U non-positive definite!";
        }
        base::write_line(unit, line);
    }
    // The sum of the eigenvalues equals the trace of the Cartesian tensor, and a third of it is
    // the isotropic value. B is 8 pi squared times that: 0.01 gives 0.7896.
    const float ueq = (lambda[0] + lambda[1] + lambda[2]) / 3.0f;
    const float beq = static_cast<float>(8.0 * ueq * (std::numbers::pi * std::numbers::pi));
    std::string line = "               Isotropic temperature factor Uequiv(A**2): ";
    base::append_F(line, ueq, 8, 4);
    base::write_line(unit, line);
    line = "               Isotropic temperature factor Bequiv(A**2): ";
    base::append_F(line, beq, 8, 4);
    base::write_line(unit, line);
    base::write_line(unit, "");
}

}  // namespace

// Prints one line per atom in the layout chosen by kind, then a second table for the atoms marked
// "aniso". Without a cell the second table leaves out the conversions that need one, and the
// principal axes.
void Print_Atom_List(const Atom_Set& atoms, std::optional<int> kind_arg, std::optional<int> unit_arg,
                     const Cell_Type* cell) {
    const int unit = unit_arg.value_or(6);
    const int kind = kind_arg.value_or(0);
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(atoms.N_ATOMS, 0)), atoms.ATOM.size());
    if (atoms.N_ATOMS == 0) {
        base::write_line(unit, "");
        base::write_line(unit, "  => No atoms provided!");
        base::write_line(unit, "");
        return;
    }
    base::write_line(unit, "");
    base::write_line(unit, "        Atoms information:");
    base::write_line(unit, "        ------------------");
    base::write_line(unit, "");
    // A kind outside 0 to 2 has no header and skips the main table, but the anisotropic table
    // below is still printed.
    const bool known_kind = kind >= 0 && kind <= 2;
    if (known_kind) {
        base::write_line(unit, std::string("    ") + Headers[kind]);
        base::write_line(unit, "    " + std::string(Underlines[kind], '='));
        for (std::size_t i = 0; i < n; ++i) {
            const Atom_Record& a = atoms.ATOM[i];
            std::string line = "    " + base::pad(base::cut(a.LABEL, Label_Length), Label_Length);
            // The label field runs to column 24, and the symbol is written over it at column 16,
            // so at most 11 characters of the label stay visible. The cut at column 21 then
            // removes the rest of the label, which is why it has to come after the symbol.
            put_at(line, 16, base::pad(base::cut(a.CHEM_SYMBOL, 2), 2));
            tab_to(line, 21);
            for (int c = 0; c < 3; ++c) base::append_F(line, a.X[c], 10, 4);
            base::append_F(line, a.BISO, 10, 4);
            base::append_F(line, a.OCC, 10, 4);
            const char* marker = a.ACTIVE ? " " : "-";
            if (kind == 0) {
                base::append_I(line, a.MULT, 9);
            } else if (kind == 1) {
                base::append_F(line, a.MOMENT, 10, 4);
                base::append_F(line, a.CHARGE, 10, 4);
                // The numbers end at column 90, so this leaves a gap under the header word Active;
                // MULT then follows from column 97.
                put_at(line, 96, marker);
                base::append_I(line, a.MULT, 9);
            } else {
                base::append_I(line, a.MULT, 9);
                for (int c = 0; c < 3; ++c) base::append_F(line, a.MOM_XYZ[c], 10, 4);
                // Here the three moment components end at column 109 and the marker follows
                // directly.
                put_at(line, 110, marker);
            }
            // INFO may be padded with blanks, so the line is trimmed after it is added.
            line += "  " + a.INFO;
            rtrim(line);
            base::write_line(unit, line);
        }
    }

    bool any_aniso = false;
    // One such atom is enough to print the second table; the search stops there.
    for (std::size_t i = 0; i < n && !any_aniso; ++i) any_aniso = atoms.ATOM[i].ADP_KIND == "aniso";
    if (!any_aniso) return;
    base::write_line(unit, "");
    base::write_line(unit, "");
    base::write_line(unit, "    Atom       Type      T_11        T_22        T_33        T_12        T_13        T_23");
    base::write_line(unit, "    " + std::string(85, '='));
    for (std::size_t i = 0; i < n; ++i) {
        const Atom_Record& a = atoms.ATOM[i];
        if (a.ADP_KIND != "aniso") continue;
        std::string line = "    " + base::pad(base::cut(a.LABEL, Label_Length), Label_Length);
        put_at(line, 16, base::pad(base::cut(a.U_KIND, 4), 4));
        tab_to(line, 20);
        for (float x : a.U) base::append_F(line, x, 12, 6);
        rtrim(line);
        base::write_line(unit, line);
        Adp6 beta{};
        // Set only in branches where cell is not null. The call of principal_axes at the end of
        // the loop relies on this when it dereferences the pointer.
        bool have_beta = false;
        if (a.U_KIND == "beta") {
            // From beta, both other conventions need the cell, so without one nothing more is
            // printed for this atom. U and B differ only by a constant factor and convert into
            // each other without it.
            if (cell != nullptr) {
                coefficient_line(unit, "U_ij", CellMetrics_Tools::Beta_To_U(a.U, *cell));
                coefficient_line(unit, "B_ij", CellMetrics_Tools::Beta_To_B(a.U, *cell));
                beta = a.U;
                have_beta = true;
            }
        } else if (a.U_KIND == "u_ij") {
            coefficient_line(unit, "B_ij", CellMetrics_Tools::U_To_B(a.U));
            if (cell != nullptr) {
                beta = CellMetrics_Tools::U_To_Beta(a.U, *cell);
                coefficient_line(unit, "Beta", beta);
                have_beta = true;
            }
        } else if (a.U_KIND == "b_ij") {
            coefficient_line(unit, "U_ij", CellMetrics_Tools::B_To_U(a.U));
            if (cell != nullptr) {
                beta = CellMetrics_Tools::B_To_Beta(a.U, *cell);
                coefficient_line(unit, "Beta", beta);
                have_beta = true;
            }
        }
        // A convention that is none of the three has no beta to analyse.
        if (have_beta) principal_axes(unit, beta, *cell);
    }
}

// ---- Site constraints -----------------------------------------------------------------------

void Constrain_Site_Tensor(const Vec3& position, std::array<float, 6>& values,
                           const SpaceGroup_Tools::SpaceGroup_Record& group, int& counter, std::array<int, 6>& codes,
                           std::array<float, 6>& multipliers, std::optional<int> order,
                           std::optional<std::span<const int>> operators, std::optional<int> unit) {
    // 1. New codes continue from the counter.
    std::array<float, 6> C{};
    for (int i = 0; i < 6; ++i) {
        C[i] = static_cast<float>(codes[i]);
        // A component without a code gets a new one if its multiplier is not practically zero. The
        // caller's counter advances even when the symmetry later drops or merges the code: from
        // 10, six new codes run from 11 to 16, and a pattern "aaa000" keeps only 11.
        if (C[i] < 1.0f && std::fabs(multipliers[i]) > 0.01f) {
            ++counter;
            C[i] = static_cast<float>(counter);
        }
    }
    // 2. The site operators (operator numbers, the identity first).
    std::vector<int> ops;
    // Both the count and the list must be given for the caller's operators to be used; otherwise
    // the operators that leave the position in place are looked up from the group.
    if (order && operators) {
        // A count larger than the list is reduced to the list's length.
        const int k = std::clamp(*order, 0, static_cast<int>(operators->size()));
        ops.assign(operators->begin(), operators->begin() + k);
    } else {
        std::array<int, 48> found{};
        std::array<Vec3, 48> shifts{};
        int count = 0;
        SpaceGroup_Tools::Site_Stabilizer(position, group, count, found, shifts);
        ops.assign(found.begin(), found.begin() + std::clamp(count, 0, 48));
    }
    // 3. The test matrix: A plus R A R^T over the site operators after the first.
    const float A[3][3] = {{17, 7, 3}, {7, 13, 5}, {3, 5, 11}};
    // The six independent entries of A all differ, so equal or vanishing entries in the total come
    // from the operators and not from the start values. A twofold axis along b gives 34, 26, 22 on
    // the diagonal and 0, 6, 0 for 12, 13 and 23: the rule "abc0e0".
    float T[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) T[i][j] = A[i][j];
    // Starts at the second operator because the copy of A already stands for the identity. If the
    // identity were not first in the list, the operator in its place would be lost.
    for (std::size_t s = 1; s < ops.size(); ++s) {
        const int k = ops[s];
        // Operator numbers count from 1 and may come from the caller, so those outside the group
        // are skipped before they are used as an index.
        if (k < 1 || k > static_cast<int>(group.SYMOP.size())) continue;
        const auto& R = group.SYMOP[static_cast<std::size_t>(k - 1)].ROT_MATRIX;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                float v = 0.0f;
                for (int p = 0; p < 3; ++p)
                    for (int q = 0; q < 3; ++q) v += static_cast<float>(R[i][p]) * A[p][q] * static_cast<float>(R[j][q]);
                T[i][j] += v;
            }
    }
    // Scaling by 1000 and rounding gives integers, so the tests below can use exact equality
    // without being upset by float noise.
    const int t11 = base::nint(1000.0f * T[0][0]), t22 = base::nint(1000.0f * T[1][1]), t33 = base::nint(1000.0f * T[2][2]);
    const int t12 = base::nint(1000.0f * T[0][1]), t13 = base::nint(1000.0f * T[0][2]), t23 = base::nint(1000.0f * T[1][2]);
    auto h = [](int v) { return v / 2; };

    // 4-5. Classification: the diagonal chooses the rules, the first rule that holds applies.
    const std::array<float, 6> V = values;
    // Stays in force when no rule applies. With the identity alone the entries are 17, 13, 11, 7,
    // 3 and 5, no rule holds, and all six components remain free.
    std::string pattern = "abcdef";
    std::array<float, 6> M = {1, 1, 1, 1, 1, 1};
    std::array<float, 6> out = V;
    enum : int { c11, c22, c33, c12, c13, c23 };
    auto set_rule = [&](const char* p, std::array<float, 6> m) {
        // In a pattern, equal letters mean components governed by one parameter, and 0 a component
        // fixed at zero. The multiplier gives the factor, and so also the sign, between a
        // component and its parameter.
        pattern = p;
        M = m;
    };
    if (t11 == t22 && t22 == t33) {
        if (t12 == t13 && t13 == t23 && t12 != 0) {
            set_rule("aaaddd", {1, 1, 1, 1, 1, 1});
            out[c22] = out[c33] = V[c11];
            out[c13] = out[c23] = V[c12];
            // Copying the code ties the components together: those with one code follow the same
            // parameter. The codes of 22 and 33 become that of 11, and those of 13 and 23 that of
            // 12.
            C[1] = C[2] = C[0];
            C[4] = C[5] = C[3];
        } else if (t12 == 0 && t13 == 0 && t23 == 0) {
            set_rule("aaa000", {1, 1, 1, 0, 0, 0});
            out[c22] = out[c33] = V[c11];
            out[c12] = out[c13] = out[c23] = 0.0f;
            C[1] = C[2] = C[0];
            C[3] = C[4] = C[5] = 0.0f;
        } else if (t12 == t13 && t13 == -t23 && t12 != 0) {
            // A component of opposite sign shares the code and has the multiplier -1; its value is
            // set from V, the input values, so the order of the assignments does not matter.
            set_rule("aaaddd", {1, 1, 1, 1, 1, -1});
            out[c22] = out[c33] = V[c11];
            out[c13] = V[c12];
            out[c23] = -V[c12];
            C[1] = C[2] = C[0];
            C[4] = C[5] = C[3];
        } else if (t12 == -t13 && t12 == -t23 && t12 != 0) {
            set_rule("aaaddd", {1, 1, 1, 1, -1, -1});
            out[c22] = out[c33] = V[c11];
            out[c13] = out[c23] = -V[c12];
            C[1] = C[2] = C[0];
            C[4] = C[5] = C[3];
        } else if (t12 == -t13 && t12 == t23 && t12 != 0) {
            set_rule("aaaddd", {1, 1, 1, 1, -1, 1});
            out[c22] = out[c33] = V[c11];
            out[c13] = -V[c12];
            out[c23] = V[c12];
            C[1] = C[2] = C[0];
            C[4] = C[5] = C[3];
        }
    } else if (t11 == t22) {
        if (t12 == 0 && t13 == 0 && t23 == 0) {
            set_rule("aac000", {1, 1, 1, 0, 0, 0});
            out[c22] = V[c11];
            out[c12] = out[c13] = out[c23] = 0.0f;
            C[1] = C[0];
            C[3] = C[4] = C[5] = 0.0f;
        } else if (t13 == t23 && t13 != 0) {
            // The 12 component keeps its own value and code here, even if its total happens to be
            // zero.
            set_rule("aacdee", {1, 1, 1, 1, 1, 1});
            out[c22] = V[c11];
            out[c23] = V[c13];
            C[1] = C[0];
            C[5] = C[4];
        } else if (t13 == -t23 && t13 != 0) {
            set_rule("aacdee", {1, 1, 1, 1, 1, -1});
            out[c22] = V[c11];
            out[c23] = -V[c13];
            C[1] = C[0];
            C[5] = C[4];
        } else if (t13 == 0 && t23 == 0 && t12 == h(t11)) {
            // A threefold axis along c in hexagonal axes leads here: the totals are 46, 46, 33 and
            // 23, 0, 0, and 23 is half of 46. A value of 0.02 for 11 then sets 12 to 0.01. This
            // test must stay ahead of "aacd00", whose condition holds as well.
            set_rule("aaca00", {1, 1, 1, 0.5f, 0, 0});
            out[c22] = V[c11];
            out[c12] = V[c11] / 2.0f;
            out[c13] = out[c23] = 0.0f;
            C[1] = C[3] = C[0];
            C[4] = C[5] = 0.0f;
        } else if (t13 == 0 && t23 == 0) {
            set_rule("aacd00", {1, 1, 1, 1, 0, 0});
            out[c22] = V[c11];
            out[c13] = out[c23] = 0.0f;
            C[1] = C[0];
            C[4] = C[5] = 0.0f;
        }
    } else if (t11 == t33) {
        if (t12 == t23 && t12 != 0) {
            set_rule("abaded", {1, 1, 1, 1, 1, 1});
            out[c33] = V[c11];
            out[c23] = V[c12];
            C[2] = C[0];
            C[5] = C[3];
        } else if (t12 == -t23 && t12 != 0) {
            set_rule("abaded", {1, 1, 1, 1, 1, -1});
            out[c33] = V[c11];
            out[c23] = -V[c12];
            C[2] = C[0];
            C[5] = C[3];
        } else if (t12 == 0 && t23 == 0 && t13 != 0) {
            // Only 13 survives off the diagonal and keeps its own code, while 33 follows 11.
            set_rule("aba0e0", {1, 1, 1, 0, 1, 0});
            out[c33] = V[c11];
            out[c12] = out[c23] = 0.0f;
            C[2] = C[0];
            C[3] = C[5] = 0.0f;
        } else if (t12 == 0 && t13 == 0 && t23 == 0) {
            set_rule("aba000", {1, 1, 1, 0, 0, 0});
            out[c33] = V[c11];
            out[c12] = out[c13] = out[c23] = 0.0f;
            C[2] = C[0];
            C[3] = C[4] = C[5] = 0.0f;
        }
    } else if (t22 == t33) {
        if (t12 == t13 && t12 != 0) {
            set_rule("abbddf", {1, 1, 1, 1, 1, 1});
            // In this group 22 is the leading component and 33 follows it; 11 stays independent.
            out[c33] = V[c22];
            out[c13] = V[c12];
            C[2] = C[1];
            C[4] = C[3];
        } else if (t12 == -t13 && t12 != 0) {
            set_rule("abbddf", {1, 1, 1, 1, -1, 1});
            out[c33] = V[c22];
            out[c13] = -V[c12];
            C[2] = C[1];
            C[4] = C[3];
        } else if (t12 == 0 && t13 == 0 && t23 != 0) {
            set_rule("abb00f", {1, 1, 1, 0, 0, 1});
            out[c33] = V[c22];
            out[c12] = out[c13] = 0.0f;
            C[2] = C[1];
            C[3] = C[4] = 0.0f;
        } else if (t12 == 0 && t13 == 0 && t23 == 0) {
            set_rule("abb000", {1, 1, 1, 0, 0, 0});
            out[c33] = V[c22];
            out[c12] = out[c13] = out[c23] = 0.0f;
            C[2] = C[1];
            C[3] = C[4] = C[5] = 0.0f;
        }
    } else {
        if (t12 == 0 && t13 == 0 && t23 != 0) {
            set_rule("abc00f", {1, 1, 1, 0, 0, 1});
            out[c12] = out[c13] = 0.0f;
            C[3] = C[4] = 0.0f;
        } else if (t12 == 0 && t13 == 0 && t23 == 0) {
            set_rule("abc000", {1, 1, 1, 0, 0, 0});
            out[c12] = out[c13] = out[c23] = 0.0f;
            C[3] = C[4] = C[5] = 0.0f;
        } else if (t13 == 0 && t23 == 0 && t12 == h(t11)) {
            // This rule and the next come before "abcd00", whose condition they also meet; placed
            // after it, the half relation would never be found.
            set_rule("abca00", {1, 1, 1, 0.5f, 0, 0});
            out[c12] = V[c11] / 2.0f;
            out[c13] = out[c23] = 0.0f;
            C[3] = C[0];
            C[4] = C[5] = 0.0f;
        } else if (t13 == 0 && t23 == 0 && t12 == h(t22)) {
            set_rule("abcb00", {1, 1, 1, 0.5f, 0, 0});
            out[c12] = V[c22] / 2.0f;
            out[c13] = out[c23] = 0.0f;
            C[3] = C[1];
            C[4] = C[5] = 0.0f;
        } else if (t13 == 0 && t23 == 0) {
            set_rule("abcd00", {1, 1, 1, 1, 0, 0});
            out[c13] = out[c23] = 0.0f;
            C[4] = C[5] = 0.0f;
        } else if (t12 == 0 && t23 == 0) {
            set_rule("abc0e0", {1, 1, 1, 0, 1, 0});
            out[c12] = out[c23] = 0.0f;
            C[3] = C[5] = 0.0f;
        } else if (t12 == h(t11) && t13 == 0) {
            set_rule("abca0f", {1, 1, 1, 0.5f, 0, 1});
            out[c12] = V[c11] / 2.0f;
            out[c13] = 0.0f;
            C[3] = C[0];
            C[4] = 0.0f;
        } else if (t12 == h(t22) && t23 == 0) {
            set_rule("abcbe0", {1, 1, 1, 0.5f, 1, 0});
            out[c12] = V[c22] / 2.0f;
            out[c23] = 0.0f;
            C[3] = C[1];
            C[5] = 0.0f;
        } else if (t12 == h(t22) && t23 != 0 && t13 == h(t23)) {
            // A twofold axis along a in hexagonal axes gives 33, 26, 22 and 13, 5, 10: 12 is half
            // of 22, and 13 is half of 23. The codes follow the same way, with 0.5 as multiplier
            // for both.
            set_rule("abcbff", {1, 1, 1, 0.5f, 0.5f, 1});
            out[c12] = V[c22] / 2.0f;
            out[c13] = V[c23] / 2.0f;
            C[3] = C[1];
            C[4] = C[5];
        } else if (t12 == h(t11) && t23 == h(t13)) {
            // The counterpart with 12 tied to 11, and 23 to 13.
            set_rule("abcaee", {1, 1, 1, 0.5f, 1, 0.5f});
            out[c12] = V[c11] / 2.0f;
            out[c23] = V[c13] / 2.0f;
            C[3] = C[0];
            C[5] = C[4];
        }
    }
    // The caller's values and multipliers are replaced in each case; when no rule applied, the
    // values come back unchanged and the multipliers become 1. The final codes depend on the size
    // of a multiplier, not its sign, so a component with -1 keeps its code.
    values = out;
    multipliers = M;
    // 6. Final codes.
    for (int i = 0; i < 6; ++i)
        codes[i] = (std::fabs(M[i]) < 0.01f || pattern[static_cast<std::size_t>(i)] == '0') ? 0 : base::nint(C[i]);
    // 7. The report.
    if (!unit) return;
    std::string line = "     Codes on TensVal       :  ";
    for (int c : codes) base::append_I(line, c, 5);
    base::write_line(*unit, line);
    line = "     Codes and multipliers:  ";
    // One letter per component in the storage order, followed by the six multipliers in the same
    // order.
    for (char c : pattern) {
        line += c;
        line += ' ';
    }
    for (float m : M) base::append_F(line, m, 7, 3);
    base::write_line(*unit, line);
    base::write_line(*unit, "     Tensor_TOT matrix:  ");
    for (int i = 0; i < 3; ++i) {
        line.assign(22, ' ');
        // The totals are printed before scaling, so a rule can be checked by hand against these
        // numbers.
        for (int j = 0; j < 3; ++j) base::append_F(line, T[i][j], 12, 4);
        base::write_line(*unit, line);
    }
}

}  // namespace Atom_Tools
