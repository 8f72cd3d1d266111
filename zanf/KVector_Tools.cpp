// The little group, star and coset decomposition of a propagation vector, and their listing.

#include "zanf/KVector_Tools.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/Numeric_Tools.h"

namespace KVector_Tools {

namespace {

using SpaceGroup_Tools::SymOp_Record;

Vec3 negated(const Vec3& v) { return Vec3{-v[0], -v[1], -v[2]}; }

// The centring vectors of the group besides the null vector, as far as the record holds them.
std::span<const Vec3> own_centrings(const SpaceGroup_Record& g) {
    // A negative count is raised to zero before the cast, and the count is then limited to the
    // vectors stored, so the span below cannot run past them.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(g.NUM_CENTRING, 0)),
                                                g.LATT_TRANS.size());
    if (n < 2) return {};
    // Entry 0, the null vector, is skipped. The span looks into g itself and must not outlive it.
    return std::span<const Vec3>(g.LATT_TRANS).subspan(1, n - 1);
}

bool related(const Vec3& h, const Vec3& k, const SpaceGroup_Record& g) {
    return Differ_By_Reciprocal_Vector(h, k, g.LATTICE_LETTER, own_centrings(g));
}

// op is 1-based and is not checked here; callers must keep it within 1 and the number of stored
// operators. Only the rotation part is used.
Vec3 image(const Vec3& k, const SpaceGroup_Record& g, int op) {
    return Hkl_Tools::Real_Hkl_Times_Rot(k, g.SYMOP[static_cast<std::size_t>(op - 1)].ROT_MATRIX);
}

bool is_integral(const Vec3& v) { return Numeric_Tools::Is_Integral_Vector(std::span<const float>(v)); }

// Operator text i (1-based), "" beyond the list.
std::string op_text(const SpaceGroup_Record& g, int i) {
    if (i < 1 || static_cast<std::size_t>(i) > g.SYMOPSYMB.size()) return {};
    return base::trim(g.SYMOPSYMB[static_cast<std::size_t>(i - 1)]);
}

// -0 prints as 0.
std::string real8(float v) { return base::fmt_F(v == 0.0f ? 0.0f : v, 8, 4); }
std::string vector8(const Vec3& v) { return real8(v[0]) + real8(v[1]) + real8(v[2]); }

}  // namespace

bool Differ_By_Reciprocal_Vector(const Vec3& h, const Vec3& k, std::string_view lattice,
                                 std::span<const Vec3> centrings) {
    const Vec3 d{h[0] - k[0], h[1] - k[1], h[2] - k[2]};
    // A non-integral difference is rejected for every lattice. The letter can only narrow the
    // integral vectors further, since centring removes reciprocal-lattice points from those of the
    // cell.
    if (!is_integral(d)) return false;
    // The components are integral only within a tolerance, so they are rounded before the parity
    // tests, which need exact integers.
    const int p = base::nint(d[0]), q = base::nint(d[1]), r = base::nint(d[2]);
    const char letter = lattice.empty() ? ' ' : base::upper(lattice[0]);
    switch (letter) {
        case 'P': return true;
        // In C++ the remainder of a negative number is negative or zero, so comparing with 0 works
        // for both signs: -3 % 2 is -1, which is rejected just like 1.
        case 'A': return (q + r) % 2 == 0;
        case 'B': return (p + r) % 2 == 0;
        case 'C': return (p + q) % 2 == 0;
        case 'I': return (p + q + r) % 2 == 0;
        // For example d = (1, 0, 1) gives 0 + 1 - 1 = 0 and is accepted, while d = (1, 0, 0) gives
        // -1 and is refused.
        case 'R': return (q + r - p) % 3 == 0;
        case 'F': return (p + q) % 2 == 0 && (q + r) % 2 == 0 && (p + r) % 2 == 0;
        default: break;
    }
    // A lattice given by its own centring vectors: d is in the reciprocal lattice when its
    // scalar product with every lattice vector is an integer.
    for (const Vec3& c : centrings) {
        const float dot = static_cast<float>(p) * c[0] + static_cast<float>(q) * c[1] + static_cast<float>(r) * c[2];
        // With the centring vector (1/2, 1/2, 0), d = (1, 0, 0) gives 0.5 and fails, while d = (1,
        // 1, 0) gives 1 and passes.
        if (!Numeric_Tools::Is_Integral_Value(dot)) return false;
    }
    return true;
}

// k and -k differ by 2k, so 2k is compared with the null vector. For k = (1/2, 0, 0) this is (1,
// 0, 0): a reciprocal-lattice vector for P, but not for C, where 1 + 0 is odd.
bool Equivalent_To_Opposite(const Vec3& k, std::string_view lattice, std::span<const Vec3> centrings) {
    return Differ_By_Reciprocal_Vector(Vec3{2.0f * k[0], 2.0f * k[1], 2.0f * k[2]}, Vec3{0.0f, 0.0f, 0.0f}, lattice,
                                       centrings);
}

// Sorts the operators by the vector they send k to: those giving k up to a reciprocal-lattice
// vector form G_k, the others join a known arm or open a new one. For P-1 and k = (0.3, 0, 0),
// operator 2 gives -k, which is not equivalent to k, so it opens arm 2 and G_k keeps the identity
// alone.
void K_Star(const Vec3& k, const SpaceGroup_Record& group, Group_K_Record& record, std::optional<bool> extend) {
    // The record is emptied before the group is copied and k is stored, so neither argument may
    // refer to a part of this same record.
    record = Group_K_Record{};
    record.Base_Group = group;
    const SpaceGroup_Record& g = record.Base_Group;
    // fill[j-1] is the last row used in column j of the coset table. It starts at 1 because row 1
    // belongs to the representative that opens the arm.
    std::array<int, Max_Arms> fill{};
    fill.fill(1);

    // The identity is both the first operator of G_k and the representative of arm 1, hence it
    // stands at both ends of Op_Numbers.
    record.Op_Numbers[0] = 1;
    record.Op_Numbers[Max_Op_Numbers - 1] = 1;
    record.Star_Count = 1;
    record.Little_Group_Count = 1;
    record.Star_Vectors[0] = k;
    record.Minus_K_Equivalent = true;

    const int held = static_cast<int>(g.SYMOP.size());
    const Vec3 minus_k = negated(k);
    const int reduced = std::clamp(g.NUM_REDUCED_OPS, 0, held);
    int n = 0;
    // Without an inversion among the operators, -k is in the star only if some rotation produces
    // it, so the reduced operators are searched. With an inversion, the other branch can take this
    // as given.
    if (g.CENTRE_CODE == 1) {
        record.Minus_K_In_Star = false;
        for (int i = 2; i <= reduced; ++i)
            if (related(image(k, g, i), minus_k, g)) {
                record.Minus_K_In_Star = true;
                break;
            }
        if (!related(minus_k, k, g)) record.Minus_K_Equivalent = false;
        n = reduced;
    } else {
        record.Minus_K_In_Star = true;
        // Operator reduced + 1 is the inversion by the order the operators are stored in. If the
        // record holds too few operators to reach it, -k is compared with k directly.
        const bool equivalent = reduced + 1 <= held ? related(image(k, g, reduced + 1), k, g) : related(minus_k, k, g);
        if (!equivalent) record.Minus_K_Equivalent = false;
        // The second half of this range is the reduced set times the inversion. The centring
        // translates after it repeat the same rotations and would add nothing.
        n = 2 * reduced;
    }
    // A valid group examines at most 48 operators, which bounds the arms, the rows of a column
    // and the numbers kept at either end of Op_Numbers.
    n = std::min({n, held, Max_Arms});

    for (int i = 2; i <= n; ++i) {
        const Vec3 v = image(k, g, i);
        if (related(v, k, g)) {
            ++record.Little_Group_Count;
            record.Op_Numbers[static_cast<std::size_t>(record.Little_Group_Count - 1)] = i;
            // Column 1 uses the same row as the position in Op_Numbers. The identity was never
            // entered, so row 1 of this column stays 0.
            record.Coset_Table[static_cast<std::size_t>(record.Little_Group_Count - 1)][0] = i;
            continue;
        }
        bool found = false;
        // Arms are compared up to a reciprocal-lattice vector, so an operator joins an arm even
        // when its image differs from the stored vector by whole cells.
        for (int j = 1; j <= record.Star_Count; ++j) {
            if (!related(v, record.Star_Vectors[static_cast<std::size_t>(j - 1)], g)) continue;
            auto& c = fill[static_cast<std::size_t>(j - 1)];
            ++c;
            record.Coset_Table[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(j - 1)] = i;
            found = true;
            break;
        }
        if (found) continue;
        const int m = ++record.Star_Count;
        // The image is stored as computed, without being brought back into a standard cell; the
        // first operator to reach an arm therefore fixes its printed components.
        record.Star_Vectors[static_cast<std::size_t>(m - 1)] = v;
        // Representatives fill Op_Numbers from the far end backwards: arm 2 goes to element 190.
        // G_k grows from the front, and with at most 48 operators examined the two runs cannot
        // meet in 192 elements.
        record.Op_Numbers[static_cast<std::size_t>(Max_Op_Numbers - m)] = i;
        record.Coset_Table[0][static_cast<std::size_t>(m - 1)] = i;
    }

    if (!extend.has_value() || record.Minus_K_Equivalent || !record.Minus_K_In_Star) return;
    int position = record.Little_Group_Count;
    // Arm 1 is k itself, already known here not to be equivalent to -k, so the search starts at
    // arm 2.
    for (int j = 2; j <= record.Star_Count; ++j) {
        if (!related(record.Star_Vectors[static_cast<std::size_t>(j - 1)], minus_k, g)) continue;
        for (int row = 1; row <= Max_Arms; ++row) {
            const int e = record.Coset_Table[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(j - 1)];
            // Columns are filled without gaps, so the first 0 ends the coset. Leaving the function
            // is right because arms are mutually inequivalent and only one can match -k.
            if (e == 0) return;
            ++position;
            record.Op_Numbers[static_cast<std::size_t>(position - 1)] = e;
        }
    }
}

bool Related_By_Little_Group(const Vec3& h, const Vec3& h2, const Group_K_Record& record,
                             std::optional<bool> friedel) {
    const SpaceGroup_Record& g = record.Base_Group;
    // With an inversion in the group, or with k not equivalent to -k, the opposite of the image is
    // not tried, whatever friedel says.
    const bool with_friedel = friedel.value_or(false) && g.CENTRE_CODE != 2 && record.Minus_K_Equivalent;
    const int count = std::min(record.Little_Group_Count, Max_Op_Numbers);
    for (int i = 1; i <= count; ++i) {
        const int op = record.Op_Numbers[static_cast<std::size_t>(i - 1)];
        // Unused entries of Op_Numbers are 0, and image does not check its index, so anything
        // outside the stored operators is passed over.
        if (op < 1 || static_cast<std::size_t>(op) > g.SYMOP.size()) continue;
        const Vec3 hr = image(h, g, op);
        if (Hkl_Tools::Same_Real_Vector(h2, hr)) return true;
        if (with_friedel && Hkl_Tools::Same_Real_Vector(h2, negated(hr))) return true;
    }
    return false;
}

void Little_Group_As_SpaceGroup(const Group_K_Record& record, SpaceGroup_Record& group, std::optional<bool> extend) {
    group = SpaceGroup_Record{};
    const SpaceGroup_Record& g = record.Base_Group;
    std::vector<std::string> texts;
    // Every operator of G_k is taken: in a centric group an operator times the inversion can
    // leave k in place while neither factor does (a mirror for k in its plane).
    const int count = std::min(record.Little_Group_Count, Max_Op_Numbers);
    // The identity in entry 1 is left out because it adds nothing as a generator.
    for (int i = 2; i <= count; ++i) texts.push_back(op_text(g, record.Op_Numbers[static_cast<std::size_t>(i - 1)]));
    if (extend.has_value() && !record.Minus_K_Equivalent) {
        // The coset leading to -k is as large as G_k, so its operators occupy the next count
        // entries. Those entries are 0 unless K_Star was itself given extend and found -k in the
        // star; the test on op then skips them.
        for (int i = count + 1; i <= std::min(2 * count, Max_Op_Numbers); ++i) {
            const int op = record.Op_Numbers[static_cast<std::size_t>(i - 1)];
            if (op != 0) texts.push_back(op_text(g, op));
        }
    }
    const char letter = g.LATTICE_LETTER.empty() ? ' ' : g.LATTICE_LETTER[0];
    switch (letter) {
        case 'A': texts.emplace_back("x,y+1/2,z+1/2"); break;
        case 'B': texts.emplace_back("x+1/2,y,z+1/2"); break;
        case 'C': texts.emplace_back("x+1/2,y+1/2,z"); break;
        case 'I': texts.emplace_back("x+1/2,y+1/2,z+1/2"); break;
        // Two translations suffice as generators: their sum (1, 1/2, 1/2) is the third face
        // centring, up to a whole cell. Likewise, the single R vector doubled gives (1/3, 2/3,
        // 2/3).
        case 'F':
            texts.emplace_back("x+1/2,y+1/2,z");
            texts.emplace_back("x+1/2,y,z+1/2");
            break;
        case 'R': texts.emplace_back("x+2/3,y+1/3,z+1/3"); break;
        case 'Z':
            // A non-conventional lattice keeps its own centring vectors.
            for (const Vec3& c : own_centrings(g))
                texts.push_back(SpaceGroup_Tools::SymOp_To_Text(SpaceGroup_Tools::Rot3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, c));
            break;
        default: break;
    }
    // This happens for a primitive lattice when G_k holds only the identity; the identity text
    // then keeps the generator list from being empty.
    if (texts.empty()) texts.emplace_back("x,y,z");
    SpaceGroup_Tools::Set_SpaceGroup("", group, std::span<const std::string>(texts), static_cast<int>(texts.size()),
                                     "GEN");
}

void List_Propagation_Group(const Group_K_Record& record, int unit) {
    const SpaceGroup_Record& g = record.Base_Group;
    auto out = [unit](std::string_view line) { base::write_line(unit, line); };
    // The input vector is not kept separately: arm 1 is k as it was given to K_Star.
    const Vec3 k = record.Star_Vectors[0];

    out("");
    out("      PROPAGATION VECTOR GROUP INFORMATION");
    out("      ====================================");
    out("");
    out(" => The input propagation vector is: K=(" + vector8(k) + " )");
    if (record.Minus_K_Equivalent)
        out(" =>  K .. IS .. equivalent to -K, the extended little group is G(k) ");
    else if (record.Minus_K_In_Star)
        out(" =>  K .. IS NOT .. equivalent to -K, the extended little group is G(k,-k) ");
    else
        out(" => -K .. IS NOT .. in the star of k, the extended little group is G(k,-k)=G(k) ");
    out(" => The operators following the k-vectors constitute the co-set decomposition G[Gk]");
    out("    The list of equivalent k-vectors are also given on the right of operators.     ");

    const int little = std::clamp(record.Little_Group_Count, 0, Max_Op_Numbers);
    // The second half of this list is read from the entries K_Star fills only when called with
    // extend; for a record built without it they are 0 and are printed as such.
    int n = (record.Minus_K_In_Star && !record.Minus_K_Equivalent) ? 2 * little : little;
    n = std::min(n, Max_Op_Numbers);
    std::string numerals = " => Numerals of the extended little group operators:  {";
    if (n < 2) {
        numerals += base::fmt_I(record.Op_Numbers[0], 3) + "}";
    } else {
        for (int i = 1; i <= n; ++i) {
            if (i > 1) numerals += ",";
            numerals += base::fmt_I(record.Op_Numbers[static_cast<std::size_t>(i - 1)], 3);
        }
        numerals += " }";
    }
    out(numerals);
    out(" => The star of K is formed by the following " + base::fmt_I(record.Star_Count, 3) + " vectors:");
    out("");

    // The widest operator text sets a common column width, so that the arrows before the image
    // vectors line up.
    std::size_t width = 0;
    const std::size_t held = std::min<std::size_t>(static_cast<std::size_t>(std::max(g.GENERAL_MULTIPLICITY, 0)),
                                                   g.SYMOPSYMB.size());
    for (std::size_t i = 0; i < held; ++i)
        width = std::max(width, static_cast<std::size_t>(base::len_trim(g.SYMOPSYMB[i])));

    const Vec3 minus_k = negated(k);
    const int arms = std::clamp(record.Star_Count, 0, Max_Arms);
    for (int i = 1; i <= arms; ++i) {
        const Vec3& arm = record.Star_Vectors[static_cast<std::size_t>(i - 1)];
        const std::string label = base::pad("k_" + base::fmt_I(i, i < 10 ? 1 : 2), 4);
        // Both alternatives are 11 characters long, which keeps the arm labels aligned. When k is
        // equivalent to -k, the mark falls on arm 1 itself.
        const std::string prefix = related(minus_k, arm, g) ? "  Eqv. -K: " : std::string(11, ' ');
        const int r = record.Op_Numbers[static_cast<std::size_t>(Max_Op_Numbers - i)];
        out("");
        out(prefix + label + " = (" + vector8(arm) + " )    Op: (" + base::fmt_I(r, 3) + ") " + op_text(g, r));
        // Row 1 is skipped because the representative has just been printed with the arm. In
        // column 1 that row is 0, so starting there would end the loop before any operator of G_k
        // was shown.
        for (int row = 2; row <= Max_Arms; ++row) {
            const int h = record.Coset_Table[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(i - 1)];
            if (h == 0) break;
            // The image is recomputed for each operator to show the vector it really produces,
            // which may differ from the arm above by a reciprocal-lattice vector.
            const Vec3 kr = (static_cast<std::size_t>(h) <= g.SYMOP.size()) ? image(k, g, h) : Vec3{};
            out(std::string(49, ' ') + "Op: (" + base::fmt_I(h, 3) + ") " + base::pad(op_text(g, h), width) +
                "  -> ( " + vector8(kr) + " )");
        }
    }

    out("");
    out(" => G_k has the following symmetry operators: ");
    out("");
    for (int i = 1; i <= little; ++i) {
        const int op = record.Op_Numbers[static_cast<std::size_t>(i - 1)];
        out("    " + base::fmt_I(i, 3) + " SYMM(" + base::fmt_I(op, 3) + ") = " + op_text(g, op));
    }

    if (!record.Minus_K_Equivalent && g.CENTRE_CODE == 1) {
        out("");
        out(" => The original space group is non-centrosymmetric and K is not equivalent to -K");
        out("    If the vector k=-K does not appear within the arm of the K-vector, the propagation");
        out("    vector k=-K should be included in applications where final vector components have ");
        out("    to be real values.   ");
        out("");
    }
}

}  // namespace KVector_Tools
