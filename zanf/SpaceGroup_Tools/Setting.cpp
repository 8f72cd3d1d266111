// The readable line of a change of basis and origin, and a tabulated group described in a
// new basis and rebuilt from its generators.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Round.h"
#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace SpaceGroup_Tools {

namespace {

// A coefficient this close to +1 or -1 is written as a bare sign.
constexpr float Unit_Tolerance = 2.0e-4f;

// "it" or "IT" as the first two characters selects the column convention.
bool column_convention(std::optional<std::string_view> convention) {
    if (!convention) return false;
    const std::string_view c = convention->substr(0, 2);
    return c == "it" || c == "IT";
}

Mat3 transposed(const Mat3& m) { return Vector3D_Tools::mat_transpose(m); }

// One term of a row: the coefficient text with its letter attached.
std::string coefficient_term(float w, bool first, char letter) {
    std::string c;
    if (std::abs(std::abs(w) - 1.0f) <= Unit_Tolerance) {
        // A unit coefficient is its sign alone, and a leading plus is dropped. It is taken
        // from the value, not cut out of the fraction text: a value such as 1.0001 has the
        // decimal text "+1.0001", whose leading characters are no unit coefficient.
        c = w < 0.0f ? "-" : (first ? "" : "+");
    } else {
        c = base::trim(Text_Tools::Real_To_Fraction_Text(w));
        if (first && !c.empty() && c.front() == '+') c.erase(0, 1);
    }
    const std::size_t slash = c.find('/');
    if (slash == std::string::npos) return c + letter;
    // The numerator is what stands between the sign and the slash; only a numerator of
    // exactly 1 gives way to the letter (1/2 gives x/2, but 11/12 gives 11x/12).
    const std::size_t digits = (!c.empty() && (c.front() == '+' || c.front() == '-')) ? 1 : 0;
    if (c.substr(digits, slash - digits) == "1") {
        c[digits] = letter;
        return c;
    }
    c.insert(slash, 1, letter);
    return c;
}

}  // namespace

std::string Setting_Change_Text(const Mat3& matrix, const Vec3& origin, std::size_t length,
                                std::optional<std::string_view> convention) {
    const Mat3 w = column_convention(convention) ? transposed(matrix) : matrix;
    static constexpr char Letters[3] = {'x', 'y', 'z'};

    std::string text;
    for (int j = 0; j < 3; ++j) {
        bool any = false;
        for (int k = 0; k < 3; ++k) {
            if (w[j][k] == 0.0f) continue;
            text += coefficient_term(w[j][k], !any, Letters[k]);
            any = true;
        }
        if (!any) text += '0';
        if (j < 2) text += ", ";
    }
    text = base::trim(Text_Tools::Remove_Blanks(text));

    // Labels: "a'=" before the first axis, " b'=" after the first comma, " c'=" after the
    // last one.
    const std::size_t i1 = text.find(',');
    if (i1 != std::string::npos) text = "a'=" + text.substr(0, i1 + 1) + " b'=" + text.substr(i1 + 1);
    const std::size_t i2 = text.rfind(',');
    if (i2 != std::string::npos) text = text.substr(0, i2 + 1) + " c'=" + text.substr(i2 + 1);

    for (char& ch : text) {
        if (ch == 'x') ch = 'a';
        else if (ch == 'y') ch = 'b';
        else if (ch == 'z') ch = 'c';
    }

    text += "  -> Origin: " + base::trim(Text_Tools::FRAC_TRANS_2DIG(origin));
    return base::cut(text, length);
}

// ---- A group in a new basis ----------------------------------------------------------------

namespace {

constexpr std::size_t Translation_Capacity = 192;
constexpr std::size_t Generator_Capacity = 60;
constexpr std::size_t Generator_Slot_Length = 40;
constexpr std::size_t Transformation_Text_Length = 80;
// A reduced translation whose components add up to less than this is the null vector, and
// two translations closer than this (sum of component differences) are one.
constexpr float Null_Translation = 2.0e-4f;

inline constexpr std::string_view Translation_Capacity_Message =
    " Dimension of translations array exceeded in similar_SG";
inline constexpr std::string_view Generator_Capacity_Message =
    " Dimension of generators array exceeded in similar_SG";

// Acceptance window of translation components: each is 0 or lies in [low, high].
struct Bounds {
    double high = 1.0;
    double low = 0.0;
};

constexpr double Sixth_High = 0.8333333134651184;  // 5/6 as a single real
constexpr double Sixth_Low = 0.1666666716337204;   // 1/6 as a single real

Bounds bounds_of_system_text(std::string_view crys_system, char letter) {
    const std::string_view s = base::trim_view(crys_system);
    if (s == "Triclinic") return {1.0, 0.0};
    if (s == "Monoclinic") return {0.5, 0.5};
    if (s == "Orthorhombic") return letter == 'F' ? Bounds{0.75, 0.25} : Bounds{0.5, 0.5};
    if (s == "Tetragonal" || s == "Cubic") return {0.75, 0.25};
    if (s == "Rhombohedral" || s == "Trigonal" || s == "Hexagonal") return {Sixth_High, Sixth_Low};
    return {0.5, 0.5};
}

Bounds bounds_of_system_index(int index, char letter) {
    switch (index) {
        case 1: return {1.0, 0.0};
        case 2: return {0.5, 0.5};
        case 3: return letter == 'F' ? Bounds{0.75, 0.25} : Bounds{0.5, 0.5};
        case 4:
        case 7: return {0.75, 0.25};
        case 5:
        case 6: return {Sixth_High, Sixth_Low};
        default: return {1.0, 0.0};
    }
}

bool passes(const Vec3& t, const Bounds& b) {
    for (float c : t) {
        const double v = c;
        if (v == 0.0) continue;
        if (v > b.high || v < b.low) return false;
    }
    return true;
}

Vec3 reduced(const Vec3& v) { return Numeric_Tools::Reduce_Translation(v); }

Mat3 real_rotation(const Rot3& r) {
    Mat3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = static_cast<float>(r[i][j]);
    return m;
}

// Mi (t - (I - R) o), reduced into the cell.
Vec3 new_translation(const Mat3& Mi, const Rot3& R, const Vec3& t, const Vec3& o) {
    Vec3 u{};
    for (int i = 0; i < 3; ++i) {
        float s = t[i];
        for (int j = 0; j < 3; ++j) s -= (static_cast<float>(i == j ? 1 : 0) - static_cast<float>(R[i][j])) * o[j];
        u[i] = s;
    }
    return reduced(Vector3D_Tools::mat_vector(Mi, u));
}

float component_sum(const Vec3& v) { return v[0] + v[1] + v[2]; }

float distance(const Vec3& a, const Vec3& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The translation list of the new cell, bounded by its capacity.
struct Translation_List {
    std::array<Vec3, Translation_Capacity> v{};
    int count = 0;
    bool overflow = false;

    // Appends a candidate (reduced first) unless it is the null vector, or, when distinct is
    // set, one already held; false when the list had no room for it.
    bool add(const Vec3& candidate, bool distinct) {
        const Vec3 r = reduced(candidate);
        if (component_sum(r) < Null_Translation) return true;
        if (distinct)
            for (int i = 0; i < count; ++i)
                if (distance(v[static_cast<std::size_t>(i)], r) < Null_Translation) return true;
        if (static_cast<std::size_t>(count) >= v.size()) {
            overflow = true;
            return false;
        }
        v[static_cast<std::size_t>(count++)] = r;
        return true;
    }
};

// The lattice letter of the new cell from the source's centring vectors, the old basis
// vectors and, for a larger cell, the old lattice points inside it. The list is completed
// under addition; message receives a capacity message when one arose.
char new_lattice_letter(const Mat3& Mi, int det, const SpaceGroup_Record& SPG, Translation_List& list,
                        std::string& message) {
    const int centring = std::min(SPG.NUM_CENTRING, static_cast<int>(SPG.LATT_TRANS.size()));
    bool room = true;
    for (int k = 1; k < centring && room; ++k)
        room = list.add(Vector3D_Tools::mat_vector(Mi, SPG.LATT_TRANS[static_cast<std::size_t>(k)]), false);
    for (int k = 0; k < 3 && room; ++k) room = list.add({Mi[0][k], Mi[1][k], Mi[2][k]}, false);
    if (det >= 2 && room) {
        const int target = list.count + det - 1;
        for (int i = 0; i < det && room && list.count < target; ++i)
            for (int j = 0; j < det && room && list.count < target; ++j)
                for (int k = 0; k < det && room && list.count < target; ++k) {
                    if (i == 0 && j == 0 && k == 0) continue;
                    const Vec3 n{static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)};
                    room = list.add(Vector3D_Tools::mat_vector(Mi, n), true);
                }
    }
    if (list.overflow) message = Translation_Capacity_Message;

    char letter = 'P';
    const bool was_clear = !Err_SpaceGroup;
    Complete_Centring_Vectors(list.count, std::span<Vec3>(list.v), letter);
    if (was_clear && Err_SpaceGroup && message.empty()) message = base::trim(Err_SpaceGroup_Mess);
    if (letter == 'Z') {
        if (list.count == 0)
            letter = 'P';
        else
            Lattice_Letter_From_Centring(list.count, std::span<const Vec3>(list.v), letter);
    }
    return letter;
}

// v is a translation of the new lattice. The letter Z has no fixed vectors: its vectors are
// those of the completed list (none when the letter was imposed), never those of whatever
// group the module built last.
bool new_lattice_vector(const Vec3& v, char letter, const Translation_List& list) {
    if (letter == 'Z') {
        int index = 0;
        return Is_Lattice_Vector_List(v, std::span<const Vec3>(list.v), list.count, index);
    }
    return Is_Lattice_Vector(v, std::string_view(&letter, 1));
}

// The record's own lattice test: Z against its LATT_TRANS.
bool record_lattice_vector(const Vec3& v, const SpaceGroup_Record& SPG) {
    if (!SPG.LATTICE_LETTER.empty() && SPG.LATTICE_LETTER.front() == 'Z') {
        int index = 0;
        return Is_Lattice_Vector_List(v, SPG.LATT_TRANS, SPG.NUM_CENTRING, index);
    }
    return Is_Lattice_Vector(v, SPG.LATTICE_LETTER);
}

bool holds_any(std::string_view text, int from, int to, std::string_view letters) {
    const std::string part = base::substr(text, from, to);
    return part.find_first_of(letters) != std::string::npos;
}

// The letter test of a generator text by crystal system: in the lower systems each
// coordinate depends on itself alone, in the hexagonal-type ones z stays apart.
bool letters_fit(std::string_view text, int index) {
    const int i1 = base::index(text, ",");
    const int i2 = base::index(text, ",", true);
    const int end = static_cast<int>(text.size());
    switch (index) {
        case 1:
        case 2:
        case 3:
            return !(holds_any(text, 1, i1, "yz") || holds_any(text, i1, i2, "xz") || holds_any(text, i2, end, "xy"));
        case 4:
        case 5:
        case 6: return !(holds_any(text, 1, i2, "z") || holds_any(text, i2, end, "xy"));
        default: return true;
    }
}

// A rotation with a row of more than one non-zero entry: hexagonal-type axes.
bool hexagonal_form(const Rot3& r) {
    for (const auto& row : r)
        if ((row[0] != 0) + (row[1] != 0) + (row[2] != 0) > 1) return true;
    return false;
}

}  // namespace

void similar_SG(const Mat3& matrix, const Vec3& origin, const SpaceGroup_Record& SPG, SpaceGroup_Record& SPGn,
                std::optional<std::string_view> convention, std::optional<std::string_view> lattice) {
    SPGn = SpaceGroup_Record{};
    Err_SpaceGroup = false;

    const std::string transformation = Setting_Change_Text(matrix, origin, Transformation_Text_Length, convention);
    const std::string source_symbol = base::trim(Text_Tools::Remove_Blanks(SPG.HM_SYMBOL));
    const std::string source_system = base::trim(SPG.CRYS_SYSTEM);

    const bool by_columns = column_convention(convention);
    const Mat3 M = by_columns ? matrix : transposed(matrix);
    // Rounded, not truncated: a matrix meant to double the cell may have a single-precision
    // determinant of 1.9999999, and its cell still holds two lattice points.
    const int det = base::nint(Vector3D_Tools::Determinant_3x3(matrix));

    Mat3 Mi{};
    int singular = 0;
    Vector3D_Tools::Invert_Matrix_3x3(M, Mi, singular);
    if (singular != 0) {
        Set_Sym_Error("Inversion Matrix Failed on: similar_SG");
        return;
    }

    // A capacity message of the lattice analysis or the generator list; it is set again at
    // the end, since building the group clears the error state.
    std::string capacity_message;
    Translation_List list;
    char letter = ' ';
    if (lattice)
        letter = lattice->empty() ? ' ' : lattice->front();
    else
        letter = new_lattice_letter(Mi, det, SPG, list, capacity_message);

    std::vector<std::string> generators;
    auto add_generator = [&](std::string text) {
        if (generators.size() >= Generator_Capacity) {
            if (capacity_message.empty()) capacity_message = Generator_Capacity_Message;
            return;
        }
        generators.push_back(base::trim(base::cut(text, Generator_Slot_Length)));
    };

    switch (letter) {
        case 'A': add_generator("x,y+1/2,z+1/2"); break;
        case 'B': add_generator("x+1/2,y,z+1/2"); break;
        case 'C': add_generator("x+1/2,y+1/2,z"); break;
        case 'I': add_generator("x+1/2,y+1/2,z+1/2"); break;
        case 'F':
            add_generator("x+1/2,y+1/2,z");
            add_generator("x+1/2,y,z+1/2");
            break;
        case 'R': add_generator("x+2/3,y+1/3,z+1/3"); break;
        default: break;
    }

    // Transformed reduced operators (the identity skipped) whose translations suit the
    // source's crystal system.
    const Bounds first = bounds_of_system_text(source_system, letter);
    const int reduced_count = std::min(SPG.NUM_REDUCED_OPS, static_cast<int>(SPG.SYMOP.size()));
    for (int k = 1; k < reduced_count; ++k) {
        const SymOp_Record& op = SPG.SYMOP[static_cast<std::size_t>(k)];
        const Mat3 Rn = Vector3D_Tools::mat_product(Mi, Vector3D_Tools::mat_product(real_rotation(op.ROT_MATRIX), M));
        Rot3 rotation{};
        bool usable = true;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                rotation[i][j] = base::nint(Rn[i][j]);
                if (std::abs(rotation[i][j]) >= 2) usable = false;
            }
        if (!usable || !Numeric_Tools::Is_Integral_Matrix(Rn)) continue;
        const Vec3 tn = new_translation(Mi, op.ROT_MATRIX, op.TRANS_VECTOR, origin);
        if (!passes(tn, first)) continue;
        add_generator(SymOp_To_Text(rotation, tn));
    }

    // The crystal system of the generators decides the second filter.
    int system_index = 0;
    int letter_test_index = 0;
    {
        std::vector<Rot3> rotations(generators.size());
        for (std::size_t g = 0; g < generators.size(); ++g) Read_Rotation_Text(generators[g], 1, rotations[g]);
        char family = ' ';
        Crystal_System_Of_Rotations(static_cast<int>(rotations.size()), rotations, system_index, family);
        // The letter test of the trigonal system suits hexagonal axes. On rhombohedral axes
        // the threefold axis lies along a+b+c ("z,x,y") and no rotation has the hexagonal
        // form; there, as for the cubic threefold axes, no letter test applies, or the
        // threefold axis itself would be dropped.
        letter_test_index = system_index;
        if (system_index == 5 && std::none_of(rotations.begin(), rotations.end(), hexagonal_form))
            letter_test_index = 7;
    }
    const Bounds second = bounds_of_system_index(system_index, letter);
    {
        std::vector<std::string> kept;
        for (const std::string& text : generators) {
            Rot3 r{};
            Vec3 t{};
            Read_SymOp_Text(text, 1, r, t);
            if (!passes(t, second)) continue;
            if (!letters_fit(text, letter_test_index)) continue;
            kept.push_back(text);
        }
        generators = std::move(kept);
    }

    // The inversion of a centrosymmetric source, put at the new origin when it falls on a
    // lattice point.
    if (SPG.CENTRE_CODE != 1 && reduced_count >= 0 && static_cast<std::size_t>(reduced_count) < SPG.SYMOP.size()) {
        const SymOp_Record& inv = SPG.SYMOP[static_cast<std::size_t>(reduced_count)];
        Vec3 tn = new_translation(Mi, inv.ROT_MATRIX, inv.TRANS_VECTOR, origin);
        if (new_lattice_vector(tn, letter, list)) tn = Vec3{};
        if (passes(tn, second)) add_generator(SymOp_To_Text(inv.ROT_MATRIX, tn));
    }

    // Build; a generator that brings in a translation off the new lattice is dropped, last
    // first.
    for (;;) {
        Set_SpaceGroup("  ", SPGn, std::span<const std::string>(generators), static_cast<int>(generators.size()), "GEN");
        bool stray = false;
        const int n = std::min(SPGn.GENERAL_MULTIPLICITY, static_cast<int>(SPGn.SYMOP.size()));
        for (int k = 0; k < n && !stray; ++k) {
            const SymOp_Record& op = SPGn.SYMOP[static_cast<std::size_t>(k)];
            const std::string symbol = base::trim(base::adjustl(Symbol_Of_SymOp(op.ROT_MATRIX, op.TRANS_VECTOR)));
            if (!symbol.empty() && symbol.front() == 't' && !record_lattice_vector(op.TRANS_VECTOR, SPGn)) stray = true;
        }
        if (!stray || generators.empty()) break;
        generators.pop_back();
    }

    std::string name = "From(" + source_symbol + ")";
    if (lattice) name += " Lat:" + base::trim(*lattice);
    SPGn.HM_SYMBOL = base::trim(base::cut(name, HM_Symbol_Length));
    // A group no tabulated setting matches keeps its name: Find_Hall_Symbol would call it
    // "Unknown".
    const std::string own_name = SPGn.HM_SYMBOL;
    Find_Hall_Symbol(SPGn);
    if (base::trim(SPGn.SETTING_TYPE) != "Tabulated Setting") SPGn.HM_SYMBOL = own_name;
    SPGn.SETTING_TYPE = base::trim(base::cut(transformation, Transformation_Text_Length));

    if (!capacity_message.empty()) Set_Sym_Error(capacity_message);
}

}  // namespace SpaceGroup_Tools
