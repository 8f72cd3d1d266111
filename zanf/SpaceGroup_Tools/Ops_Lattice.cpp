// Centring vectors of the space-group module (completion of a list, the current lattice of a
// letter), rotation types, and the crystal system and point group of a set of rotations.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "base/Round.h"
#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

namespace {

// Equality and null tolerance of centring vectors, as an L1 distance.
constexpr float Centring_Tolerance = 0.0006f;
// The closure refuses a candidate with a component above this.
constexpr float Centring_Upper = 0.9994f;

// Centring vectors are translations: they are compared modulo the lattice, each component
// (of a difference) by its distance from the nearest whole number, so that 0.9998 lies next to
// 0 and -1/2 equals 1/2.
float off_lattice(float d) { return std::fabs(d - std::round(d)); }

float l1_norm(const Vec3& v) { return off_lattice(v[0]) + off_lattice(v[1]) + off_lattice(v[2]); }

float l1_distance(const Vec3& a, const Vec3& b) {
    return off_lattice(a[0] - b[0]) + off_lattice(a[1] - b[1]) + off_lattice(a[2] - b[2]);
}

bool same_vector(const Vec3& a, const Vec3& b) { return l1_distance(a, b) < Centring_Tolerance; }

// The largest multiple worth trying: max over the components of nint(1/c), 0 for a
// component not above the tolerance.
int multiple_bound(const Vec3& v) {
    int bound = 0;
    for (int i = 0; i < 3; ++i) {
        const int b = std::fabs(v[i]) <= Centring_Tolerance ? 0 : base::nint(1.0f / v[i]);
        if (i == 0 || b > bound) bound = b;
    }
    return bound;
}

constexpr float Third = 1.0f / 3.0f;
constexpr float Two_Thirds = 2.0f / 3.0f;

constexpr Vec3 Vector_I{0.5f, 0.5f, 0.5f};
constexpr Vec3 Vector_A{0.0f, 0.5f, 0.5f};
constexpr Vec3 Vector_B{0.5f, 0.0f, 0.5f};
constexpr Vec3 Vector_C{0.5f, 0.5f, 0.0f};
constexpr Vec3 Vector_R1{Two_Thirds, Third, Third};
constexpr Vec3 Vector_R2{Third, Two_Thirds, Two_Thirds};

char letter_of_completed(int count, std::span<const Vec3> v) {
    const auto any_of = [](const Vec3& x, std::initializer_list<Vec3> refs) {
        for (const Vec3& r : refs)
            if (same_vector(x, r)) return true;
        return false;
    };
    switch (count) {
        case 1:
            if (same_vector(v[0], Vector_I)) return 'I';
            if (same_vector(v[0], Vector_A)) return 'A';
            if (same_vector(v[0], Vector_B)) return 'B';
            if (same_vector(v[0], Vector_C)) return 'C';
            return 'Z';
        case 2:
            return any_of(v[0], {Vector_R1, Vector_R2}) && any_of(v[1], {Vector_R1, Vector_R2}) ? 'R' : 'Z';
        case 3:
            for (int k = 0; k < 3; ++k)
                if (!any_of(v[k], {Vector_A, Vector_B, Vector_C})) return 'Z';
            return 'F';
        default:
            return 'Z';
    }
}

// Working storage of the completion, reused from call to call.
std::vector<Vec3> completion_copy;
std::vector<int> completion_bounds;

// The vectors of the completed list by grid cell, for the test whether a candidate is one of
// them: a vector within the tolerance of a candidate lies within 0.0006 of it on each axis
// modulo 1, so in one of the cells of side 1/1024 that the candidate's window meets (+-0.0007,
// beyond the rounding of the differences; scaling by 1024 is exact), the cells counted modulo
// 1024 so that the window wraps at 0 and 1. The same vectors are found as by comparing with
// every one of them, in time independent of the list's length: a closure of many vectors with
// large multiples tries hundreds of thousands of candidates. Vectors not finite or beyond 2^20
// are compared with each candidate.
class Centring_Index {
public:
    void clear() {
        if (head_.empty()) head_.assign(BUCKETS, -1);
        for (const int b : used_) head_[static_cast<std::size_t>(b)] = -1;
        used_.clear();
        next_.clear();
        far_.clear();
    }
    void add(std::span<const Vec3> list, int i) {
        next_.resize(static_cast<std::size_t>(i) + 1, -1);
        long long c[3];
        if (!cell_of(list[static_cast<std::size_t>(i)], 0.0f, c)) {
            far_.push_back(i);
            return;
        }
        for (long long& x : c) x = wrapped(x);
        const std::size_t b = bucket(c);
        if (head_[b] < 0) used_.push_back(static_cast<int>(b));
        next_[static_cast<std::size_t>(i)] = head_[b];
        head_[b] = i;
    }
    bool holds(std::span<const Vec3> list, const Vec3& w) const {
        for (const int i : far_)
            if (same_vector(list[static_cast<std::size_t>(i)], w)) return true;
        long long lo[3], hi[3];
        if (!cell_of(w, -WINDOW, lo) || !cell_of(w, WINDOW, hi)) {
            for (std::size_t i = 0; i < next_.size(); ++i)
                if (same_vector(list[i], w)) return true;
            return false;
        }
        for (long long x = lo[0]; x <= hi[0]; ++x)
            for (long long y = lo[1]; y <= hi[1]; ++y)
                for (long long z = lo[2]; z <= hi[2]; ++z) {
                    const long long c[3] = {wrapped(x), wrapped(y), wrapped(z)};
                    for (int i = head_[bucket(c)]; i >= 0; i = next_[static_cast<std::size_t>(i)])
                        if (same_vector(list[static_cast<std::size_t>(i)], w)) return true;
                }
        return false;
    }

private:
    static constexpr std::size_t BUCKETS = 4096;
    static constexpr long long CELLS = 1024;
    static constexpr float WINDOW = 0.0007f;
    static bool cell_of(const Vec3& v, float shift, long long c[3]) {
        for (int a = 0; a < 3; ++a) {
            if (!(std::fabs(v[a]) < 1048576.0f)) return false;
            c[a] = static_cast<long long>(std::floor((double(v[a]) + double(shift)) * 1024.0));
        }
        return true;
    }
    static long long wrapped(long long c) { return ((c % CELLS) + CELLS) % CELLS; }
    static std::size_t bucket(const long long c[3]) {
        std::uint64_t h = 0x9e3779b97f4a7c15ULL;
        for (int a = 0; a < 3; ++a) h = (h ^ static_cast<std::uint64_t>(c[a])) * 0x100000001b3ULL;
        return static_cast<std::size_t>(h ^ (h >> 29)) & (BUCKETS - 1);
    }
    std::vector<int> head_, next_, far_, used_;
};
Centring_Index completion_index;

// The letter of the previous Centring_Vectors_Of_Lattice call (NUL before the first).
char working_lattice_letter = '\0';

void set_lattice(std::string_view symbol, bool with_vectors, int count, std::span<const Vec3> vectors) {
    Clear_Sym_Error();
    const int length = base::len_trim(symbol);
    for (int k = 0; k < length; ++k) {
        const char c = symbol[static_cast<std::size_t>(k)];
        if (c != '-' && c != ' ') {
            working_lattice_letter = c;
            break;
        }
    }
    Centring_Count = 1;
    Centring_Vectors[0] = Vec3{};

    const char upper = base::upper(working_lattice_letter);
    struct Conventional {
        char letter;
        int index;
        int count;
        Vec3 vectors[3];
    };
    static constexpr Conventional lattices[] = {
        {'P', 1, 1, {}},
        {'A', 2, 2, {Vector_A}},
        {'B', 3, 2, {Vector_B}},
        {'C', 4, 2, {Vector_C}},
        {'I', 5, 2, {Vector_I}},
        {'R', 6, 3, {Vector_R1, Vector_R2}},
        {'F', 7, 4, {Vector_C, Vector_B, Vector_A}},
    };
    for (const Conventional& l : lattices) {
        if (upper != l.letter) continue;
        working_lattice_letter = l.letter;
        Lattice_Letter = l.letter;
        Lattice_Index = l.index;
        Centring_Count = l.count;
        for (int k = 1; k < l.count; ++k) Centring_Vectors[static_cast<std::size_t>(k)] = l.vectors[k - 1];
        return;
    }
    if (upper == 'Z' || upper == 'X') {
        const int given = std::max(count, 0);
        if (!with_vectors || static_cast<std::size_t>(given) > vectors.size()) {
            Set_Sym_Error(Z_Lattice_Needs_Vectors_Message);
            Lattice_Letter = working_lattice_letter;
            return;
        }
        if (given > Max_Centring_Vectors - 1) {
            Set_Sym_Error(Centring_Capacity_Message);
            Lattice_Letter = working_lattice_letter;
            return;
        }
        working_lattice_letter = 'Z';
        Lattice_Letter = 'Z';
        Lattice_Index = 8;
        Centring_Count = given + 1;
        std::copy_n(vectors.begin(), given, Centring_Vectors.begin() + 1);
        return;
    }
    Set_Sym_Error(std::string(Wrong_Lattice_Message) + std::string(1, working_lattice_letter));
    Lattice_Letter = working_lattice_letter;
}

}  // namespace

// ---- Centring vectors ------------------------------------------------------------------------

void Complete_Centring_Vectors(int& count, std::span<Vec3> vectors, char& letter) {
    letter = 'P';
    const int capacity = static_cast<int>(std::min<std::size_t>(vectors.size(), std::numeric_limits<int>::max()));
    count = std::clamp(count, 0, capacity);
    if (count == 0) return;

    // The vectors are brought into the cell (so that the multiples tried for -1/4 are those of
    // 3/4), duplicates of an earlier non-null vector are cleared in a copy, then the non-null
    // vectors written back in order.
    completion_copy.assign(vectors.begin(), vectors.begin() + count);
    for (Vec3& v : completion_copy) v = Numeric_Tools::Reduce_Translation(v);
    for (int i = 0; i + 1 < count; ++i) {
        if (l1_norm(completion_copy[i]) < Centring_Tolerance) continue;
        for (int j = i + 1; j < count; ++j)
            if (same_vector(completion_copy[j], completion_copy[i])) completion_copy[j] = Vec3{};
    }
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (l1_norm(completion_copy[i]) >= Centring_Tolerance) vectors[n++] = completion_copy[i];
    count = n;

    completion_bounds.resize(static_cast<std::size_t>(capacity));
    completion_index.clear();
    for (int i = 0; i < count; ++i) {
        completion_bounds[i] = multiple_bound(vectors[i]);
        completion_index.add(vectors, i);
    }

    // Closure under integer combinations modulo the cell, in passes until nothing is added.
    // The list order is the order in which vectors are found.
    // A pass pairs every vector with itself and every later one; a pair of two vectors that
    // were already there when the previous pass began gave all its combinations then (the
    // vectors never change), so only pairs with a vector found since are tried again: the
    // same vectors are found in the same order.
    int pass_start, previous_start = 0;
    do {
        pass_start = count;
        for (int i = 0; i < pass_start; ++i) {
            const int turn_end = count;
            for (int v = std::max(i, previous_start); v < turn_end; ++v) {
                for (int j = 0; j <= completion_bounds[i]; ++j) {
                    for (int k = 0; k <= completion_bounds[v]; ++k) {
                        Vec3 w;
                        for (int c = 0; c < 3; ++c)
                            w[c] = Numeric_Tools::Reduce_Translation(static_cast<float>(j) * vectors[i][c] +
                                                                     static_cast<float>(k) * vectors[v][c]);
                        if (l1_norm(w) < Centring_Tolerance) continue;
                        if (w[0] > Centring_Upper || w[1] > Centring_Upper || w[2] > Centring_Upper) continue;
                        if (completion_index.holds(vectors, w)) continue;
                        if (count == capacity) {
                            // The closure is larger than the list can hold: keep what fits.
                            Set_Sym_Error(Centring_Capacity_Message);
                            letter = 'Z';
                            return;
                        }
                        vectors[count] = w;
                        completion_bounds[count] = multiple_bound(w);
                        completion_index.add(vectors, count);
                        ++count;
                    }
                }
            }
        }
        previous_start = pass_start;
    } while (count != pass_start);

    letter = letter_of_completed(count, vectors);
}

void Centring_Vectors_Of_Lattice(std::string_view symbol) { set_lattice(symbol, false, 0, {}); }

void Centring_Vectors_Of_Lattice(std::string_view symbol, int count, std::span<const Vec3> vectors) {
    set_lattice(symbol, true, count, vectors);
}

void Centring_Vectors_Of_Lattice(char symbol) { set_lattice(std::string_view(&symbol, 1), false, 0, {}); }

void Centring_Vectors_Of_Lattice(char symbol, int count, std::span<const Vec3> vectors) {
    set_lattice(std::string_view(&symbol, 1), true, count, vectors);
}

// ---- Rotation types ------------------------------------------------------------------------

int Rotation_Type(const Rot3& rotation) {
    const int trace = Numeric_Tools::Matrix_Trace(Numeric_Tools::MatrixRef<const int>(rotation));
    const int det = Vector3D_Tools::Determinant_3x3(rotation);
    // Types by trace 3, 2, 1, 0, -1, -2, -3.
    static constexpr int proper[7] = {1, 6, 4, 3, 2, 0, 0};
    static constexpr int improper[7] = {0, 0, -2, -3, -4, -6, -1};
    if (trace < -3 || trace > 3) return 0;
    if (det == 1) return proper[3 - trace];
    if (det == -1) return improper[3 - trace];
    return 0;
}

void Crystal_System_Of_Rotations(int n, std::span<const Rot3> rotations, int& crystal_system, char& family) {
    const std::size_t count = n <= 0 ? 0 : std::min(static_cast<std::size_t>(n), rotations.size());
    // Each distinct rotation counts once, so that a list holding the inversion half or the
    // centring translates of a group (every rotation again) is classified as the group.
    // A rotation with elements -1..1 is known by its code in base 3, marked in a bit set of
    // the 3^9 codes (one page; the marks of a call are cleared at the next one), and its type
    // is remembered by code; others are searched in a list. A repeated rotation has the type
    // of its first occurrence, so only the first is typed: a list fails at the same rotation.
    constexpr int Codes = 19683;  // 3^9
    static std::array<std::uint64_t, (Codes + 63) / 64> met{};
    // Zeroed static storage: only the pages of the codes met are ever touched.
    static std::array<std::int8_t, Codes> type_of_code{};  // type + 8; 0 not yet known
    static std::vector<int> marked;  // the codes marked by the last call
    static std::vector<Rot3> distinct;
    for (int code : marked) met[static_cast<std::size_t>(code) >> 6] = 0;
    marked.clear();
    distinct.clear();
    int twofold = 0, threefold = 0, fourfold = 0, sixfold = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const Rot3& r = rotations[k];
        int code = 0;
        for (const auto& row : r)
            for (int x : row) code = code < 0 || x < -1 || x > 1 ? -1 : code * 3 + (x + 1);
        if (code >= 0) {
            std::uint64_t& word = met[static_cast<std::size_t>(code) >> 6];
            const std::uint64_t bit = std::uint64_t{1} << (code & 63);
            if (word & bit) continue;
            word |= bit;
            marked.push_back(code);
        } else {
            if (std::find(distinct.begin(), distinct.end(), r) != distinct.end()) continue;
            distinct.push_back(r);
        }
        int type = 0;
        if (code >= 0) {
            std::int8_t& known = type_of_code[static_cast<std::size_t>(code)];
            if (known == 0) known = static_cast<std::int8_t>(Rotation_Type(r) + 8);
            type = known - 8;
        } else {
            type = Rotation_Type(r);
        }
        if (type == 0) {
            Set_Sym_Error(Axes_Rotation_Wrong_Message);
            return;
        }
        switch (std::abs(type)) {
            case 2: ++twofold; break;
            case 3: ++threefold; break;
            case 4: ++fourfold; break;
            case 6: ++sixfold; break;
            default: break;
        }
    }
    // "At least": the inversion doubles the three-, four- and six-fold counts of a
    // centrosymmetric group (m-3 has sixteen threefold types), and no group of a lower
    // system reaches the count of a higher one.
    if (threefold >= 8) {
        crystal_system = 7;
        family = 'c';
    } else if (sixfold >= 2) {
        crystal_system = 6;
        family = 'h';
    } else if (threefold >= 2) {
        crystal_system = 5;
        family = 'h';
    } else if (fourfold >= 2) {
        crystal_system = 4;
        family = 't';
    } else if (twofold >= 3) {
        crystal_system = 3;
        family = 'o';
    } else if (twofold >= 1) {
        crystal_system = 2;
        family = 'm';
    } else {
        crystal_system = 1;
        family = 'a';
    }
}

bool Rhombohedral_Lattice(std::span<const Rot3> rotations, std::span<const Vec3> centring) {
    const auto threefold = std::find_if(rotations.begin(), rotations.end(), [](const Rot3& r) { return Rotation_Type(r) == 3; });
    if (threefold == rotations.end()) return false;
    const Rot3& r = *threefold;
    const auto turned = [&r](const Vec3& v) {
        Vec3 w{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) w[i] += static_cast<float>(r[i][j]) * v[j];
        return w;
    };
    const auto lattice_point = [&centring](const Vec3& v) {
        if (l1_norm(v) < Centring_Tolerance) return true;
        return std::any_of(centring.begin(), centring.end(), [&v](const Vec3& c) { return same_vector(v, c); });
    };
    const auto projected_off_lattice = [&](const Vec3& g) {
        const Vec3 once = turned(g), twice = turned(once);
        Vec3 projection{};
        for (int i = 0; i < 3; ++i) projection[i] = (g[i] + once[i] + twice[i]) / 3.0f;
        return !lattice_point(projection);
    };
    // The basis vectors and the centring vectors generate the lattice: the projection of the
    // lattice is the axis lattice as soon as that of each of them is a lattice point.
    for (const Vec3& e : {Vec3{1.0f, 0.0f, 0.0f}, Vec3{0.0f, 1.0f, 0.0f}, Vec3{0.0f, 0.0f, 1.0f}})
        if (projected_off_lattice(e)) return true;
    return std::any_of(centring.begin(), centring.end(), projected_off_lattice);
}

std::string Lattice_Symbol(char family, char letter, std::span<const Rot3> rotations, std::span<const Vec3> centring) {
    if (family == 'h' && Rhombohedral_Lattice(rotations, centring)) return "hR";
    return std::string{family, letter};
}

std::string Lattice_Symbol(char family, char letter, const SpaceGroup_Record& group) {
    if (family != 'h') return std::string{family, letter};
    std::vector<Rot3> rotations;
    rotations.reserve(group.SYMOP.size());
    for (const SymOp_Record& op : group.SYMOP) rotations.push_back(op.ROT_MATRIX);
    const std::size_t n = std::min(group.LATT_TRANS.size(), static_cast<std::size_t>(std::max(group.NUM_CENTRING, 0)));
    return Lattice_Symbol(family, letter, rotations, std::span<const Vec3>(group.LATT_TRANS.data(), n));
}

// ---- Point group -----------------------------------------------------------------------------

void Point_Group_From_Ops(const SpaceGroup_Record& SPG, std::string& laue, std::string& point_group) {
    laue.clear();
    point_group.clear();
    Clear_Sym_Error();
    const int reduced =
        static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(SPG.NUM_REDUCED_OPS, 0)),
                                               SPG.SYMOP.size()));
    if (reduced == 0) {
        Set_Sym_Error(No_Operators_Message);
        return;
    }
    // counts[type + 6] for the types -6..6.
    int counts[13] = {};
    const auto C = [&counts](int type) { return counts[type + 6]; };
    for (int k = 0; k < reduced; ++k) {
        const int type = Rotation_Type(SPG.SYMOP[static_cast<std::size_t>(k)].ROT_MATRIX);
        if (type == 0) {
            Set_Sym_Error(Rotation_Not_Determined_Message);
            return;
        }
        ++counts[type + 6];
    }
    const int total = reduced;
    const bool acentric = SPG.CENTRE_CODE == 1;

    // Reference number (first..last) of the first operator of one of the given types, the
    // sign dropped (a mirror is found as minus a twofold rotation, whose axis is the
    // mirror's normal); 0 when there is none or the rotation is not a reference one.
    const auto reference_of_first = [&SPG, reduced](std::initializer_list<int> types, int first, int last) {
        for (int k = 0; k < reduced; ++k) {
            const Rot3& r = SPG.SYMOP[static_cast<std::size_t>(k)].ROT_MATRIX;
            const int type = Rotation_Type(r);
            if (std::find(types.begin(), types.end(), type) == types.end()) continue;
            int index = 0;
            SEARCHOP(r, first, last, index);
            return std::abs(index);
        }
        return 0;
    };
    // Twofold axes (or mirror normals) along the hexagonal a, b, a+b (31..33) or along
    // a-b, a+2b, 2a+b (34..36).
    const auto in_range = [](int k, int lo, int hi) { return k >= lo && k <= hi; };

    const auto set = [&](std::string_view l, std::string_view acentric_pg, std::string_view centric_pg) {
        laue = l;
        point_group = acentric ? acentric_pg : centric_pg;
    };

    if (C(3) + C(-3) == 8) {
        if (total == 12) set("m-3", "23", "m-3");
        else if (total == 24)
            set("m-3m", C(4) == 6 ? "432" : C(-4) == 6 ? "-43m" : "", "m-3m");
    } else if (C(6) + C(-6) == 2) {
        if (total == 6) {
            set("6/m", C(6) == 2 ? "6" : C(-6) == 2 ? "-6" : "", "6/m");
        } else if (total == 12) {
            std::string_view pg;
            if (C(-6) == 2) {
                // The twofold axes lie along a, b, a+b in -62m and perpendicular to them in -6m2.
                pg = in_range(reference_of_first({2}, 25, 36), 31, 33) ? "-62m" : "-6m2";
            } else if (C(6) == 2) {
                pg = C(2) == 7 ? "622" : C(-2) == 6 ? "6mm" : "";
            }
            set("6/mmm", pg, "6/mmm");
        }
    } else if (C(3) + C(-3) == 2) {
        if (total == 3) {
            set("-3", "3", "-3");
        } else if (total == 6 && !SPG.HEXAGONAL_AXES) {
            set("-3m", C(2) == 3 ? "32" : C(-2) == 3 ? "3m" : "", "-3m");
        } else if (total == 6) {
            // On hexagonal axes the twofold axes (or mirror normals) along a-b, a+2b, 2a+b
            // make the "1m" class; those along a, b, a+b the "m1" class.
            const bool one_m = in_range(reference_of_first({2, -2}, 25, 36), 34, 36);
            laue = one_m ? "-31m" : "-3m";
            if (!acentric) point_group = one_m ? "-31m" : "-3m";
            else if (C(2) == 3) point_group = one_m ? "312" : "32";
            else if (C(-2) == 3) point_group = one_m ? "31m" : "3m";
        }
    } else if (C(4) + C(-4) == 2) {
        if (total == 4) {
            set("4/m", C(4) == 2 ? "4" : C(-4) == 2 ? "-4" : "", "4/m");
        } else if (total == 8) {
            std::string_view pg;
            if (C(-4) == 2) {
                // Mirrors normal to the cell axes give -4m2, diagonal mirrors -42m.
                pg = in_range(reference_of_first({-2}, 1, 24), 2, 4) ? "-4m2" : "-42m";
            } else if (C(4) == 2) {
                pg = C(2) == 5 ? "422" : C(-2) == 4 ? "4mm" : "";
            }
            set("4/mmm", pg, "4/mmm");
        }
    } else if (C(2) + C(-2) == 3) {
        std::string_view pg;
        if (C(2) == 3) {
            pg = "222";
        } else if (C(-2) == 2) {
            const int axis = reference_of_first({2}, 1, 24);
            pg = axis == 4 ? "2mm" : axis == 3 ? "m2m" : "mm2";
        }
        set("mmm", pg, "mmm");
    } else if (C(2) + C(-2) == 1) {
        set("2/m", C(2) == 1 ? "2" : "m", "2/m");
    } else if (total == 1) {
        set("-1", "1", "-1");
    }
}

}  // namespace SpaceGroup_Tools
