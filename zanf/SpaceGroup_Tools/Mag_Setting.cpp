// A magnetic space group described in a new basis and origin.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace SpaceGroup_Tools {

namespace {

// Bounds a sum over three components, not each component, both in the null test and in the
// comparison of two translations.
constexpr float Eps = 2.0e-4f;
constexpr std::size_t Translation_Capacity = 192;
constexpr std::size_t Transformation_Text_Length = 80;
constexpr std::size_t Reverse_Text_Length = 120;
// Wide enough for both parts of an operator at their 40 characters plus the punctuation (40 + 40 +
// 3 = 83 in the bracketed form), which the default length of 80 would cut.
constexpr std::size_t Operator_Text_Length = 132;
constexpr std::size_t Mag_Text_Length = 40;

// An operator held with a real matrix while it is being transformed; it becomes integer only when
// the result is written. It carries no moment matrix, since that follows from the matrix, its
// determinant and the time value.
struct Work_Op {
    Mat3 matrix{};
    Vec3 translation{};
    int time = 1;
};

Mat3 product(const Mat3& a, const Mat3& b) {
    Mat3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 3; ++k) s += a[i][k] * b[k][j];
            c[i][j] = s;
        }
    return c;
}

Vec3 product(const Mat3& a, const Vec3& v) {
    Vec3 w{};
    for (int i = 0; i < 3; ++i) w[i] = a[i][0] * v[0] + a[i][1] * v[1] + a[i][2] * v[2];
    return w;
}

Mat3 transpose(const Mat3& a) {
    Mat3 t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t[i][j] = a[j][i];
    return t;
}

Mat3 to_real(const Rot3& r) {
    Mat3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = static_cast<float>(r[i][j]);
    return m;
}

// Rounds to the nearest integer instead of truncating, because products of real matrices carry
// noise: 0.9999999 must become 1, where a plain cast gives 0. The later exact comparisons with the
// unit matrix and its negative rely on this.
Rot3 to_integer(const Mat3& m) {
    Rot3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = base::nint(m[i][j]);
    return r;
}

Vec3 reduced(const Vec3& v) { return Numeric_Tools::Reduce_Translation(v); }

// Valid only for a vector already reduced into [0,1): with no negative component, a small sum
// means that all three are small. An unreduced (-1/2,1/2,0) would also sum to 0 and pass as null.
bool is_zero(const Vec3& v) { return v[0] + v[1] + v[2] < Eps; }

// True when an operator equal to the candidate (matrix, translation modulo the lattice and
// time) is stored; searched from the last stored one down.
bool is_stored(const std::vector<Work_Op>& ops, const Work_Op& candidate) {
    for (auto it = ops.rbegin(); it != ops.rend(); ++it) {
        if (it->time != candidate.time) continue;
        if (!Numeric_Tools::Matrices_Equal(Numeric_Tools::MatrixRef<const float>(it->matrix),
                                           Numeric_Tools::MatrixRef<const float>(candidate.matrix)))
            continue;
        if (Numeric_Tools::Equal_Modulo_Lattice(it->translation, candidate.translation)) return true;
    }
    return false;
}

// "<change> -> det: <F8.4>", cut to its field.
std::string transformation_text(std::string_view change, float det) {
    return base::cut(base::trim(change) + " -> det: " + base::fmt_F(det, 8, 4), Transformation_Text_Length);
}

}  // namespace

// Works in three stages: the text gives the basis change and both transformation texts; the old
// lattice, carried into the new cell, gives the centring vectors; the operators are then
// conjugated, extended by the new centrings and counted against the expected multiplicity. Labels,
// centre and operator texts are filled only after that count agrees, so a failed call leaves a
// partly filled record and callers must look at the error state.
void Setting_Change_MagGroup(std::string_view Setting_Text, const Mag_Group_Record& Group_In,
                             Mag_Group_Record& Group_Out, std::optional<bool> Text_To_Standard) {
    // The reset comes before any input is read, so neither Group_In nor the characters behind
    // Setting_Text may belong to Group_Out.
    Group_Out = Mag_Group_Record{};
    Clear_Sym_Error();
    if (base::is_blank(Setting_Text)) {
        Set_Sym_Error(" => The string containing the setting change is empty!");
        return;
    }

    Mat3 M{};
    Vec3 o{};
    Text_Tools::Read_Setting_Text(Setting_Text, M, o);
    if (Text_Tools::Err_Text) {
        // A text the reader cannot take leaves no usable matrix: refuse it with its message.
        Set_Sym_Error(Text_Tools::Err_Text_Mess);
        return;
    }
    const float d = Vector3D_Tools::Determinant_3x3(M);
    // Only a negative determinant stops here; a zero one goes on to the inversion and its singular
    // flag.
    if (d < 0.0f) {
        Set_Sym_Error(" => The transformation matrix should have a positive determinant!");
        return;
    }
    // The rows of M are the new axes, so the transpose has them as columns: "a+b,-a+b,c" gives the
    // columns (1,1,0), (-1,1,0), (0,0,1) and d = 2. P then takes new coordinates to old ones, and
    // its inverse Q takes old to new.
    const Mat3 P = transpose(M);
    Mat3 Q{};
    int singular = 0;
    Vector3D_Tools::Invert_Matrix_3x3(P, Q, singular);
    if (singular != 0) {
        Set_Sym_Error(" => Wrong setting! Inversion Matrix Failed in Setting_Change_MagGroup!");
        return;
    }
    Mat3 M_inverse{};
    Vector3D_Tools::Invert_Matrix_3x3(M, M_inverse, singular);
    // The old origin seen from the new axes, -Q o: for "2a,b,c;1/2,0,0" it is (-1/4,0,0). Together
    // with the inverse matrix it describes the way back.
    Vec3 o_reverse = product(Q, o);
    for (float& c : o_reverse) c = -c;

    std::string origin_text = Text_Tools::FRAC_TRANS_2DIG(o_reverse);
    // Drops the first and last characters, the brackets around the triplet, since the setting text
    // wants the bare numbers after the semicolon.
    origin_text = origin_text.size() >= 2 ? origin_text.substr(1, origin_text.size() - 2) : std::string();
    const std::string reverse_text =
        base::cut(Text_Tools::Expression_From_Matrix(M_inverse, "abc") + ";" + origin_text, Reverse_Text_Length);

    const bool to_standard = Text_To_Standard.value_or(false);
    // From here on the code uses only the _eff values and r, so both directions share one path.
    // With the reverse direction, P and Q trade places, the origin is the reversed one and the
    // volume ratio is inverted: "2a,b,c;0,0,0" then gives r = 0.5, and 8 operators become 4.
    const Mat3& P_eff = to_standard ? Q : P;
    const Mat3& Q_eff = to_standard ? P : Q;
    const Vec3& o_eff = to_standard ? o_reverse : o;
    const float r = to_standard ? 1.0f / d : d;
    if (to_standard) {
        Group_Out.To_Standard_Text = transformation_text(Setting_Text, d);
        Group_Out.From_Standard_Text = transformation_text(reverse_text, 1.0f / d);
    } else {
        Group_Out.To_Standard_Text = transformation_text(reverse_text, 1.0f / d);
        if (Text_To_Standard.has_value()) Group_Out.From_Standard_Text = transformation_text(Setting_Text, d);
    }

    // Translations of the new lattice: the images of the old centring vectors and of the old
    // cell edges and, for a larger cell, the new points found among the images of the old
    // lattice nodes in the new cell.
    std::vector<Vec3> list;
    list.reserve(Translation_Capacity);
    bool full = false;
    // Flags the overflow instead of growing the list; the loops below test the flag and stop, and
    // the group is refused once they are done.
    auto append = [&](const Vec3& v) {
        if (list.size() == Translation_Capacity) {
            full = true;
            return;
        }
        list.push_back(v);
    };
    const int in_centrings = std::min(Group_In.Centring_Total, static_cast<int>(Group_In.LATT_TRANS.size()));
    // Counting from 2 passes over the null vector, which the input holds first. An old centring
    // that becomes a whole translation of the new cell reduces to null and is dropped.
    for (int i = 2; i <= in_centrings && !full; ++i) {
        const Vec3 v = reduced(product(Q_eff, Group_In.LATT_TRANS[static_cast<std::size_t>(i - 1)]));
        if (!is_zero(v)) append(v);
    }
    for (int j = 0; j < 3 && !full; ++j) {
        // Column j of Q_eff is old cell edge j in new coordinates. For "2a,b,c;0,0,0" the first
        // edge gives (1/2,0,0), a new centring, while the other two reduce to null.
        const Vec3 v = reduced(Vec3{Q_eff[0][j], Q_eff[1][j], Q_eff[2][j]});
        if (!is_zero(v)) append(v);
    }
    if (r > 1.0f && !full) {
        const int n = base::nint(r);
        // A cell n times larger gains at most n - 1 nodes, so the scan may stop after that many
        // additions. A ratio just above 1 through rounding gives n = 1, a target equal to the
        // present size and no scan at all.
        const std::size_t target = list.size() + static_cast<std::size_t>(n) - 1;
        for (int i = 0; i < n && list.size() < target && !full; ++i)
            for (int j = 0; j < n && list.size() < target && !full; ++j)
                for (int k = 0; k < n && list.size() < target && !full; ++k) {
                    if (i == 0 && j == 0 && k == 0) continue;
                    const Vec3 v = reduced(product(
                        Q_eff, Vec3{static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)}));
                    if (is_zero(v)) continue;
                    bool known = false;
                    // This scan meets the same node many times, as well as the edge images already
                    // listed: with "2a,b,c;0,0,0" the node (1,0,0) gives (1/2,0,0) again and is
                    // skipped.
                    for (const Vec3& w : list)
                        if (std::fabs(v[0] - w[0]) + std::fabs(v[1] - w[1]) + std::fabs(v[2] - w[2]) < Eps) {
                            known = true;
                            break;
                        }
                    if (!known) append(v);
                }
    }

    Group_Out.Mag_Point_Group = Group_In.Mag_Point_Group;
    Group_Out.Multiplicity = base::nint(r * static_cast<float>(Group_In.Multiplicity));

    int count = static_cast<int>(list.size());
    char letter = 'P';
    if (!full) {
        // Opens the whole array as working room for the completion, which can raise count; from
        // here count, not list.size(), tells how many entries are valid.
        list.resize(Translation_Capacity);
        Complete_Centring_Vectors(count, std::span<Vec3>(list), letter);
        // The module's current lattice has room for the null vector and 191 others.
        full = Err_SpaceGroup || count > Max_Centring_Vectors - 1;
    }
    if (full) {
        Set_Sym_Error(Centring_Capacity_Message);
        return;
    }
    // This changes module state before the operators are checked, so the current lattice stays the
    // new one even when the multiplicity test below fails.
    Centring_Vectors_Of_Lattice(letter, count, std::span<const Vec3>(list.data(), static_cast<std::size_t>(count)));
    Group_Out.Lattice_Type = std::string(1, letter);
    Group_Out.Lattice_Label = std::string(1, letter);
    Group_Out.Centring_Total = count + 1;
    Group_Out.LATT_TRANS.assign(static_cast<std::size_t>(count) + 1, Vec3{});
    // The list leaves out the null vector, so its entries move up by one and slot 0 stays null.
    for (int i = 0; i < count; ++i) Group_Out.LATT_TRANS[static_cast<std::size_t>(i) + 1] = list[static_cast<std::size_t>(i)];

    // The operators in the new setting, duplicates (those that differ only by a translation
    // the new cell no longer holds) dropped. More operators than the new multiplicity can
    // never be right, so the pass stops there.
    const int n_in = std::min({Group_In.Multiplicity, static_cast<int>(Group_In.SYMOP.size()),
                               static_cast<int>(Group_In.Moment_Ops.size())});
    const std::size_t room = static_cast<std::size_t>(std::max(Group_Out.Multiplicity, 0));
    std::vector<Work_Op> ops;
    bool too_many = false;
    auto store = [&](const Work_Op& candidate) {
        // The duplicate test must come before the room test: a repeat met when the store is
        // already full is harmless and must not count as an excess operator.
        if (is_stored(ops, candidate)) return;
        if (ops.size() == room) {
            too_many = true;
            return;
        }
        ops.push_back(candidate);
    };
    if (n_in >= 1) {
        Work_Op first;
        // The first operator is taken over without transformation, so the input must hold the
        // identity with a null translation there, which no change of basis or origin alters.
        first.matrix = to_real(Group_In.SYMOP[0].ROT_MATRIX);
        first.translation = Group_In.SYMOP[0].TRANS_VECTOR;
        first.time = base::nint(Group_In.Moment_Ops[0].Time_Sign);
        if (room == 0) too_many = true;
        else ops.push_back(first);
    }
    for (int k = 2; k <= n_in && !too_many; ++k) {
        const SymOp_Record& op = Group_In.SYMOP[static_cast<std::size_t>(k - 1)];
        const Mat3 R = to_real(op.ROT_MATRIX);
        Work_Op candidate;
        // The new matrix is Q R P and the new translation Q (t + (R - I) o), reduced. An inversion
        // at the old origin with the origin moved to (1/4,0,0) on unchanged axes has the shift
        // (-1/2,0,0), hence the translation (1/2,0,0).
        candidate.matrix = product(product(Q_eff, R), P_eff);
        Mat3 R_minus_I = R;
        for (int i = 0; i < 3; ++i) R_minus_I[i][i] -= 1.0f;
        const Vec3 shift = product(R_minus_I, o_eff);
        candidate.translation = reduced(product(
            Q_eff, Vec3{op.TRANS_VECTOR[0] + shift[0], op.TRANS_VECTOR[1] + shift[1], op.TRANS_VECTOR[2] + shift[2]}));
        candidate.time = base::nint(Group_In.Moment_Ops[static_cast<std::size_t>(k - 1)].Time_Sign);
        store(candidate);
    }
    if (!too_many && count >= Group_In.Centring_Total) {
        // The count is frozen here so that only the transformed operators are combined with each
        // centring, not the translates appended meanwhile.
        const std::size_t transformed = ops.size();
        // Operators of the input already carry its own centrings, so the first Centring_Total - 1
        // entries are passed over. For a primitive group in "2a,b,c;0,0,0" the loop starts at
        // entry 1, (1/2,0,0), and doubles the operators.
        for (int l = std::max(Group_In.Centring_Total, 1); l <= count && !too_many; ++l) {
            const Vec3& L = list[static_cast<std::size_t>(l - 1)];
            for (std::size_t m = 0; m < transformed && !too_many; ++m) {
                // Must be a copy: store can append to ops and move its elements, which would leave
                // a reference dangling.
                Work_Op candidate = ops[m];
                for (int c = 0; c < 3; ++c) candidate.translation[c] += L[c];
                candidate.translation = reduced(candidate.translation);
                store(candidate);
            }
        }
    }
    if (too_many || static_cast<int>(ops.size()) != Group_Out.Multiplicity) {
        Set_Sym_Error(" => Error! The total multiplicity has not been recovered");
        return;
    }

    const std::size_t total = ops.size();
    Group_Out.SYMOP.resize(total);
    Group_Out.SYMOPSYMB.resize(total);
    Group_Out.Moment_Ops.resize(total);
    Group_Out.Moment_Op_Texts.resize(total);
    for (std::size_t i = 0; i < total; ++i) {
        const Rot3 rotation = to_integer(ops[i].matrix);
        Group_Out.SYMOP[i].ROT_MATRIX = rotation;
        Group_Out.SYMOP[i].TRANS_VECTOR = ops[i].translation;
        const int det = base::nint(Vector3D_Tools::Determinant_3x3(ops[i].matrix));
        // A moment is an axial vector, so its matrix is time * det * R. The mirror (x,y,-z)
        // without time reversal has det -1 and gives (-u,-v,w). Of the input moment part only the
        // time value is used; its matrix is rebuilt here.
        Rot3 moment{};
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) moment[a][b] = ops[i].time * det * rotation[a][b];
        Group_Out.Moment_Ops[i].Rotation = moment;
        Group_Out.Moment_Ops[i].Time_Sign = static_cast<float>(ops[i].time);
    }

    Rot3 unit{};
    for (int i = 0; i < 3; ++i) unit[i][i] = 1;
    Rot3 minus_unit{};
    for (int i = 0; i < 3; ++i) minus_unit[i][i] = -1;
    // An anti-centring is a pure translation combined with time reversal, so the vectors are
    // picked from the finished operators, not transformed from the input list.
    for (std::size_t i = 0; i < total; ++i)
        if (Group_Out.SYMOP[i].ROT_MATRIX == unit && ops[i].time == -1)
            Group_Out.Anti_Centrings.push_back(Group_Out.SYMOP[i].TRANS_VECTOR);
    Group_Out.Anti_Centring_Total = static_cast<int>(Group_Out.Anti_Centrings.size());

    // Descriptive fields carried over unchanged. Those not assigned in this method, among them the
    // irrep, k-vector and parent-change fields, keep their defaults.
    Group_Out.Shubnikov_Number = Group_In.Shubnikov_Number;
    Group_Out.BNS_Label = Group_In.BNS_Label;
    Group_Out.OG_Label = Group_In.OG_Label;
    Group_Out.BNS_Text = Group_In.BNS_Text;
    Group_Out.OG_Text = Group_In.OG_Text;
    Group_Out.Mag_Kind = Group_In.Mag_Kind;
    Group_Out.Parent_Number = Group_In.Parent_Number;
    Group_Out.Parent_Symbol = Group_In.Parent_Symbol;
    Group_Out.Mxyz_Form = Group_In.Mxyz_Form;
    Group_Out.Crystal_System_Text = Group_In.Crystal_System_Text;
    Group_Out.Is_Standard = false;

    Group_Out.Centric_Code = 1;
    for (std::size_t i = 0; i < total; ++i) {
        // An inversion combined with time reversal does not make the group centrosymmetric here;
        // the first one without it decides, and the search ends there.
        if (Group_Out.SYMOP[i].ROT_MATRIX != minus_unit || Group_Out.Moment_Ops[i].Time_Sign <= 0.0f) continue;
        const Vec3& t = Group_Out.SYMOP[i].TRANS_VECTOR;
        if (std::fabs(t[0]) + std::fabs(t[1]) + std::fabs(t[2]) < 0.001f) {
            Group_Out.Centric_Code = 2;
        } else {
            Group_Out.Centric_Code = 0;
            // The inversion x -> t - x leaves t/2 fixed, so the translation (1/2,0,0) puts the
            // centre at (1/4,0,0).
            Group_Out.Centre_Position = {0.5f * t[0], 0.5f * t[1], 0.5f * t[2]};
        }
        break;
    }
    Group_Out.Reduced_Count = Group_In.Reduced_Count;
    Group_Out.Centre_Text = Group_Out.Centric_Code == 1   ? "Non-Centrosymmetric"
                            : Group_Out.Centric_Code == 0 ? "Centrosymmetric, -1 not @the origin"
                                                          : "Centrosymmetric, -1@the origin";

    for (std::size_t i = 0; i < total; ++i) {
        const std::string text = Mag_SymOp_To_Text(Group_Out.SYMOP[i].ROT_MATRIX, Group_Out.Moment_Ops[i].Rotation,
                                                   Group_Out.SYMOP[i].TRANS_VECTOR, Operator_Text_Length,
                                                   Group_In.Mxyz_Form);
        std::string position, moment;
        if (!Group_In.Mxyz_Form) {
            // Positions count from 1. In "(-x,-y,z+1/2;u,v,-w)" the semicolon is at 13, so
            // characters 2 to 12 are the position part and 14 to 19 the moment part, without the
            // closing bracket at 20.
            const int j = base::index(text, ";");
            position = base::substr(text, 2, j - 1);
            moment = base::substr(text, j + 1, base::len_trim(text) - 1);
        } else {
            // In "-x,-y,z+1/2 mx,my,-mz -1" the first word is the position and the second the
            // moment; the time value is left out, as Time_Sign holds it.
            const std::size_t blank = text.find(' ');
            position = text.substr(0, blank);
            if (blank != std::string::npos) {
                const std::size_t start = text.find_first_not_of(' ', blank);
                // With no further blank, find returns npos and the length is huge; substr then
                // simply takes the rest of the text.
                if (start != std::string::npos) moment = text.substr(start, text.find(' ', start) - start);
            }
        }
        Group_Out.SYMOPSYMB[i] = base::trim(base::cut(position, Mag_Text_Length));
        Group_Out.Moment_Op_Texts[i] = base::trim(base::cut(moment, Mag_Text_Length));
    }
}

}  // namespace SpaceGroup_Tools
