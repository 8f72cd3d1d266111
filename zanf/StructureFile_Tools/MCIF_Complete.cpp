// The magnetic CIF reader: completion of the group read from the operator rows.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/Round.h"

#include "zanf/Numeric_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/MCIF.h"

namespace StructureFile_Tools {

using namespace mcif_detail;
using SpaceGroup_Tools::Mag_Group_Record;
using SpaceGroup_Tools::Rot3;
using SpaceGroup_Tools::Vec3;

namespace {

// Upper limit, exclusive, for the summed absolute components of a translation that still counts as
// zero.
constexpr float Zero_Weight = 0.0001f;
// Indexed directly by Centric_Code (0, 1 or 2), so the order of the texts must follow the codes
// set further down.
constexpr const char* Centre_Texts[3] = {"Centric (-1 not at origin)", "Acentric", "Centric (-1 at origin)"};

const Rot3 Identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Rot3 Minus_Identity{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};

// Absolute values keep components of opposite sign from cancelling: (1/2,-1/2,0) weighs 1, and
// only a zero vector weighs 0.
float weight(const Vec3& t) { return std::fabs(t[0]) + std::fabs(t[1]) + std::fabs(t[2]); }
int nearest(float v) { return base::nint(v); }
Rot3 negated(const Rot3& r) {
    Rot3 m = r;
    for (auto& row : m)
        for (int& v : row) v = -v;
    return m;
}
Vec3 reduced(const Vec3& v) {
    return {Numeric_Tools::Reduce_Into_Cell(v[0]), Numeric_Tools::Reduce_Into_Cell(v[1]),
            Numeric_Tools::Reduce_Into_Cell(v[2])};
}
// Tells whether v belongs to the translations of the list; the position of the match is not needed
// and is dropped.
bool in_lattice(const Vec3& v, const std::vector<Vec3>& list) {
    int index = 0;
    return SpaceGroup_Tools::Is_Lattice_Vector_List(v, list, static_cast<int>(list.size()), index);
}
// Right-justifies in w columns and fills the field with asterisks when the number does not fit: 12
// in four columns is "  12", 12345 is "****".
std::string width(int v, int w) {
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

}  // namespace

// Finds a minimal set of operators, then regenerates the whole list from it in a fixed order:
// reduced set, its products with -1, anti-translated copies, centred copies. It works in place on
// the lists that Decode_MCIF_Operators fills, so SYMOP, Moment_Ops and both text lists must hold
// Multiplicity entries. A count that does not come out equal to Multiplicity ends in an error.
void Complete_MCIF_Group(Mag_Group_Record& g) {
    const int n = g.Multiplicity;
    if (n < 1 || static_cast<int>(g.SYMOP.size()) < n) {
        Set_StructureFile_Error("The identity operator is not provided in the mCIF file");
        return;
    }
    // These accessors take operator numbers from 1 and return references into the record, so they
    // see the sorted order and later also whatever the rebuilding has written there.
    auto R = [&](int i) -> Rot3& { return g.SYMOP[static_cast<std::size_t>(i - 1)].ROT_MATRIX; };
    auto T = [&](int i) -> Vec3& { return g.SYMOP[static_cast<std::size_t>(i - 1)].TRANS_VECTOR; };
    auto M = [&](int i) -> SpaceGroup_Tools::MSymOp_Record& { return g.Moment_Ops[static_cast<std::size_t>(i - 1)]; };
    // The sign is stored as a float; rounding allows exact comparison with 1 below.
    auto S = [&](int i) { return nearest(M(i).Time_Sign); };

    // 1-2. Start, and the operators in ascending order of translation weight.
    g.Mag_Kind = 1;
    {
        // Operators without translation come to the front. The pair search below keeps the earlier
        // of two equivalent operators, so the reduced set prefers small translations.
        std::vector<float> keys(static_cast<std::size_t>(n));
        for (int i = 1; i <= n; ++i) keys[static_cast<std::size_t>(i - 1)] = weight(T(i));
        std::vector<int> order(static_cast<std::size_t>(n));
        Numeric_Tools::SORT(std::span<const float>(keys), n, std::span<int>(order));
        // The permutation reads from copies, since writing straight into the record would
        // overwrite entries still to be moved. The four lists are parallel and have to be permuted
        // together.
        auto ops = g.SYMOP;
        auto mops = g.Moment_Ops;
        auto texts = g.SYMOPSYMB;
        auto mtexts = g.Moment_Op_Texts;
        for (int i = 0; i < n; ++i) {
            // SORT delivers positions counted from 1, hence the subtraction.
            auto p = static_cast<std::size_t>(order[static_cast<std::size_t>(i)] - 1);
            auto q = static_cast<std::size_t>(i);
            g.SYMOP[q] = ops[p];
            g.Moment_Ops[q] = mops[p];
            g.SYMOPSYMB[q] = texts[p];
            g.Moment_Op_Texts[q] = mtexts[p];
        }
    }
    auto move_first = [&](int place, int i) {  // the entry at `place` goes to i
        // The old entry at i is lost and the one at `place` stays as it was, so the caller must
        // fill `place` itself right afterwards.
        auto a = static_cast<std::size_t>(place - 1), b = static_cast<std::size_t>(i - 1);
        g.SYMOP[b] = g.SYMOP[a];
        g.Moment_Ops[b] = g.Moment_Ops[a];
        g.SYMOPSYMB[b] = g.SYMOPSYMB[a];
        g.Moment_Op_Texts[b] = g.Moment_Op_Texts[a];
    };
    // 3. The identity first.
    if (!(R(1) == Identity && weight(T(1)) < Zero_Weight)) {
        // Zero means not found; operator 1 has already failed the test, so the search starts at 2.
        int found = 0;
        for (int i = 2; i <= n && found == 0; ++i)
            if (R(i) == Identity && weight(T(i)) < Zero_Weight) found = i;
        if (found == 0) {
            Set_StructureFile_Error("The identity operator is not provided in the mCIF file");
            return;
        }
        move_first(1, found);
        // Exact values replace the ones read, which removes a translation residue below
        // Zero_Weight, and the texts are set to match.
        g.SYMOP[0] = {Identity, Vec3{}};
        g.Moment_Ops[0] = {Identity, 1.0f};
        g.SYMOPSYMB[0] = "x,y,z";
        g.Moment_Op_Texts[0] = "mx,my,mz";
    }
    // 4. An anti-inversion at the origin second.
    for (int i = 2; i <= n; ++i) {
        // Place 2 is never struck by the pair search, whose candidates start at 3. The operator
        // therefore remains second in the reduced set unless the grey-group rule below removes it.
        if (R(i) == Minus_Identity && weight(T(i)) < Zero_Weight && M(i).Time_Sign < 0.0f) {
            if (i != 2) move_first(2, i);
            g.SYMOP[1] = {Minus_Identity, Vec3{}};
            g.Moment_Ops[1] = {Minus_Identity, -1.0f};
            g.SYMOPSYMB[1] = "-x,-y,-z";
            g.Moment_Op_Texts[1] = "-mx,-my,-mz";
            break;
        }
    }
    // 5.
    Err_StructureFile = false;
    // 6. Pure translations.
    std::vector<char> redundant(static_cast<std::size_t>(n) + 1, 0);
    // Pure translations are sorted by time sign into centrings and anti-translations. The loop
    // starts at 2, so the identity is in neither list and has to be added as 1 in the counts.
    std::vector<Vec3> cent, anti;
    for (int i = 2; i <= n; ++i) {
        // Mag_Kind starts at 1, becomes 3 as soon as one operator has a negative time sign, and is
        // raised to 4 below when a pure translation has one.
        if (S(i) < 0) g.Mag_Kind = 3;
        if (R(i) == Identity) {
            (S(i) == 1 ? cent : anti).push_back(T(i));
            // A marked operator is left out of the reduced set only; the loops at the end generate
            // it again from the stored translations.
            redundant[static_cast<std::size_t>(i)] = 1;
        }
    }
    // 7. Translation fields.
    g.LATT_TRANS.assign(cent.size() + 1, Vec3{});
    // Entry 0 remains the zero vector and is included in Centring_Total: one centring gives two
    // entries and a total of 2.
    for (std::size_t c = 0; c < cent.size(); ++c) g.LATT_TRANS[c + 1] = cent[c];
    g.Centring_Total = static_cast<int>(cent.size()) + 1;
    if (!anti.empty()) {
        g.Mag_Kind = 4;
        g.Anti_Centrings = anti;
        g.Anti_Centring_Total = static_cast<int>(anti.size());
    }
    // 8. Inversions.
    std::vector<int> inversions, anti_inversions;
    // The same split for operators with rotation part -1, this time keeping operator numbers
    // instead of translations.
    for (int i = 2; i <= n; ++i)
        if (R(i) == Minus_Identity) (S(i) == 1 ? inversions : anti_inversions).push_back(i);
    // h is the number of the inversion used as reference, 0 when there is none. An inversion at
    // the origin takes precedence and also sets f to 2, because the list can then be halved.
    int h = inversions.empty() ? 0 : inversions.front();
    int f = 1;
    bool centric = false;
    for (int i : inversions)
        if (weight(T(i)) < Zero_Weight) {
            f = 2;
            centric = true;
            redundant[static_cast<std::size_t>(i)] = 1;
            h = i;
            break;
        }
    // With an empty list the test asks whether the anti-translation is a lattice vector by itself,
    // which is the mark of a grey group.
    bool integral_anti = false;
    for (const Vec3& a : anti) {
        int index = 0;
        if (SpaceGroup_Tools::Is_Lattice_Vector_List(a, {}, 0, index)) integral_anti = true;
    }
    for (int a : anti_inversions) {
        // An anti-inversion off the origin is dropped when its translation is a known one: -1'
        // with (0,0,1/2) is the inversion at the origin followed by the anti-translation
        // (0,0,1/2).
        if (weight(T(a)) >= Zero_Weight) {
            if (in_lattice(T(a), cent) || in_lattice(T(a), anti)) redundant[static_cast<std::size_t>(a)] = 1;
        } else if (centric && integral_anti) {
            // A grey group: the anti-inversion at the origin is the inversion times the zero
            // anti-translation, and is generated from them.
            redundant[static_cast<std::size_t>(a)] = 1;
        }
    }
    // 9. Pairs.
    for (int j = 2; j <= n - 1; ++j)
        for (int k = j + 1; k <= n; ++k) {
            // Only k is tested. A j that is itself marked may still strike k, which does no harm
            // because equivalence carries over to the operator that j was equivalent to.
            if (redundant[static_cast<std::size_t>(k)]) continue;
            if (R(k) == R(j)) {
                // Equal rotations whose translations differ by a centring or anti-translation are
                // one operator and its translated copy, for instance d = (1/2,1/2,0) in a
                // C-centred cell.
                Vec3 d{T(k)[0] - T(j)[0], T(k)[1] - T(j)[1], T(k)[2] - T(j)[2]};
                if (in_lattice(d, cent) || in_lattice(d, anti)) redundant[static_cast<std::size_t>(k)] = 1;
            }
            if (!redundant[static_cast<std::size_t>(k)] && centric && R(k) == negated(R(j))) {
                // The product of the inversion h and operator j has rotation -R(j) and translation
                // T(h) - T(j), so d is what separates it from k. With T(j) = T(k) = (0,1/2,1/2)
                // and h at the origin, d = (0,-1,-1), whole cell edges. Equal time signs call for
                // a centring, opposite ones for an anti-translation.
                Vec3 d{T(h)[0] - T(k)[0] - T(j)[0], T(h)[1] - T(k)[1] - T(j)[1], T(h)[2] - T(k)[2] - T(j)[2]};
                if (S(k) == S(j) ? in_lattice(d, cent) : in_lattice(d, anti)) redundant[static_cast<std::size_t>(k)] = 1;
            }
        }
    // 10-11. The reduced set and the count check.
    std::vector<SpaceGroup_Tools::SymOp_Record> ops;
    // Kept parallel to ops. Both are copies, which the rebuilding needs because it overwrites the
    // record from the first entry on.
    std::vector<SpaceGroup_Tools::MSymOp_Record> mops;
    for (int i = 1; i <= n; ++i)
        if (i == 1 || !redundant[static_cast<std::size_t>(i)]) {
            ops.push_back(g.SYMOP[static_cast<std::size_t>(i - 1)]);
            mops.push_back(g.Moment_Ops[static_cast<std::size_t>(i - 1)]);
        }
    const int k = static_cast<int>(ops.size());
    // Four reduced operators, an inversion at the origin, one centring and two anti-translations
    // give 4 * 2 * (3 + 1) = 32.
    const long long expected = static_cast<long long>(k) * f * (static_cast<long long>(cent.size() + anti.size()) + 1);
    if (expected != n) {
        Set_StructureFile_Error(" Warning! Multip=" + width(n, 4) + " Calculated Multip: " +
                                width(static_cast<int>(expected), 4));
        // The list stays sorted but not rebuilt here, while Mag_Kind and the translation fields
        // have already been set.
        return;
    }
    // 12-15. The rebuilt list.
    int w = 0;
    auto put = [&](const Rot3& r, const Vec3& t, const Rot3& m, float s) {
        // Operators beyond n are counted but not stored, so w can show a surplus without a write
        // past the list.
        if (w < n) {
            g.SYMOP[static_cast<std::size_t>(w)] = {r, t};
            g.Moment_Ops[static_cast<std::size_t>(w)] = {m, s};
        }
        ++w;
    };
    for (int i = 0; i < k; ++i) put(ops[static_cast<std::size_t>(i)].ROT_MATRIX, ops[static_cast<std::size_t>(i)].TRANS_VECTOR,
                                    mops[static_cast<std::size_t>(i)].Rotation, mops[static_cast<std::size_t>(i)].Time_Sign);
    g.Reduced_Count = k;
    if (centric) {
        g.Centric_Code = 2;
        for (int i = 0; i < k; ++i) {
            const auto& o = ops[static_cast<std::size_t>(i)];
            // Inversion leaves an axial vector unchanged, so the moment matrix and the time sign
            // are passed on as they are. Only the position part is negated, and a translation of
            // 1/4 becomes 3/4.
            put(negated(o.ROT_MATRIX), reduced({-o.TRANS_VECTOR[0], -o.TRANS_VECTOR[1], -o.TRANS_VECTOR[2]}),
                mops[static_cast<std::size_t>(i)].Rotation, mops[static_cast<std::size_t>(i)].Time_Sign);
        }
    } else if (h != 0) {
        // Here f stayed 1: an inversion away from the origin does not double the list.
        g.Centric_Code = 0;
        g.Centre_Position = {T(h)[0] / 2.0f, T(h)[1] / 2.0f, T(h)[2] / 2.0f};
    } else {
        g.Centric_Code = 1;
    }
    g.Centre_Text = Centre_Texts[g.Centric_Code];
    // The block to be translated is fixed before copies are appended; otherwise copies would be
    // translated again. In the example with 32 operators u is 8, followed by 16 anti-translated
    // and 8 centred ones.
    const int u = w;
    for (int l = 0; l < g.Anti_Centring_Total && l < static_cast<int>(g.Anti_Centrings.size()); ++l) {
        const Vec3& a = g.Anti_Centrings[static_cast<std::size_t>(l)];
        for (int m = 0; m < u; ++m) {
            auto o = g.SYMOP[static_cast<std::size_t>(m)];
            auto mo = g.Moment_Ops[static_cast<std::size_t>(m)];
            // An anti-translation includes time inversion, so both the moment matrix and the sign
            // change, and the two stay consistent.
            put(o.ROT_MATRIX, reduced({a[0] + o.TRANS_VECTOR[0], a[1] + o.TRANS_VECTOR[1], a[2] + o.TRANS_VECTOR[2]}),
                negated(mo.Rotation), 0.0f - mo.Time_Sign);
        }
    }
    // Starts at 1 because entry 0 is the zero translation, whose copies are the block itself.
    for (int l = 1; l < g.Centring_Total; ++l) {
        const Vec3& c = g.LATT_TRANS[static_cast<std::size_t>(l)];
        for (int m = 0; m < u; ++m) {
            auto o = g.SYMOP[static_cast<std::size_t>(m)];
            auto mo = g.Moment_Ops[static_cast<std::size_t>(m)];
            put(o.ROT_MATRIX, reduced({c[0] + o.TRANS_VECTOR[0], c[1] + o.TRANS_VECTOR[1], c[2] + o.TRANS_VECTOR[2]}),
                mo.Rotation, mo.Time_Sign);
        }
    }
    // 16. The total and the texts.
    if (w != n) {
        Set_StructureFile_Error(" => Problem! the multiplicity " + width(n, 3) + " has not been recovered, value of ng=" +
                                width(w, 3));
        return;
    }
    for (int l = 0; l < n; ++l) {
        const auto& o = g.SYMOP[static_cast<std::size_t>(l)];
        // The combined text is split at its first blank: the position word goes to SYMOPSYMB and
        // the word after it to Moment_Op_Texts, at most 40 characters each. They replace the texts
        // read from the file, which no longer match the new order.
        std::string text = SpaceGroup_Tools::Mag_SymOp_To_Text(o.ROT_MATRIX, g.Moment_Ops[static_cast<std::size_t>(l)].Rotation,
                                                               o.TRANS_VECTOR, 80, true);
        std::size_t b = text.find(' ');
        g.SYMOPSYMB[static_cast<std::size_t>(l)] = (b == std::string::npos ? text : text.substr(0, b)).substr(0, 40);
        std::string rest = b == std::string::npos ? std::string() : ltrim(text.substr(b));
        std::size_t b2 = rest.find(' ');
        g.Moment_Op_Texts[static_cast<std::size_t>(l)] = (b2 == std::string::npos ? rest : rest.substr(0, b2)).substr(0, 40);
    }
}

}  // namespace StructureFile_Tools
