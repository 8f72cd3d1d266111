// Centring vectors (completion of a list, the current lattice of a letter), rotation types,
// and the crystal system and point group of sets of rotations.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "base/Round.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;

std::string message() { return base::trim(Err_SpaceGroup_Mess); }

// One point group in a given setting: the distinct rotations of the group, without the
// inversion half when the group is centrosymmetric (the reduced set), in the order the
// reference library lists them.
struct GroupCase {
    const char* symbol;
    int centre_code;      // 1 acentric, 2 inversion at the origin, 0 elsewhere
    bool hexagonal_axes;  // some row or column with more than one non-zero entry
    int crystal_system;
    const char* laue;
    const char* point_group;
    const char* rotations;  // ";"-separated operator texts
};

// Rotations, centre code and crystal system from python3-gemmi (0.5.x, Debian):
//   g = gemmi.SpaceGroup(symbol); the distinct rotation parts of g.operations().sym_ops,
//   kept with det +1 only when -x,-y,-z is among them; centre code 2 when the operation
//   -x,-y,-z itself is listed; crystal system from g.crystal_system_str().
// Laue class and point group: g.laue_str() and g.point_group_hm() for the class; the
// orientation variants (2mm, m2m, -4m2, 312, 31m, -31m, -6m2) follow the setting's own
// Hermann-Mauguin symbol, as do the Laue classes -31m of P 3 1 2, P 3 1 m and P -3 1 m.
const GroupCase Group_Cases[] = {
    {"P 1", 1, false, 1, "-1", "1", "x,y,z"},
    {"P -1", 2, false, 1, "-1", "-1", "x,y,z"},
    {"P 1 2 1", 1, false, 2, "2/m", "2", "x,y,z;-x,y,-z"},
    {"P 1 m 1", 1, false, 2, "2/m", "m", "x,y,z;x,-y,z"},
    {"P 1 1 2", 1, false, 2, "2/m", "2", "x,y,z;-x,-y,z"},
    {"P 1 2/m 1", 2, false, 2, "2/m", "2/m", "x,y,z;-x,y,-z"},
    {"P 2 2 2", 1, false, 3, "mmm", "222", "x,y,z;-x,-y,z;x,-y,-z;-x,y,-z"},
    {"P m m 2", 1, false, 3, "mmm", "mm2", "x,y,z;-x,-y,z;-x,y,z;x,-y,z"},
    {"P 2 m m", 1, false, 3, "mmm", "2mm", "x,y,z;x,y,-z;x,-y,-z;x,-y,z"},
    {"P m 2 m", 1, false, 3, "mmm", "m2m", "x,y,z;x,y,-z;-x,y,z;-x,y,-z"},
    {"P m m m", 2, false, 3, "mmm", "mmm", "x,y,z;-x,-y,z;x,-y,-z;-x,y,-z"},
    {"P 4", 1, false, 4, "4/m", "4", "x,y,z;-y,x,z;-x,-y,z;y,-x,z"},
    {"P -4", 1, false, 4, "4/m", "-4", "x,y,z;y,-x,-z;-x,-y,z;-y,x,-z"},
    {"P 4/m", 2, false, 4, "4/m", "4/m", "x,y,z;-y,x,z;-x,-y,z;y,-x,z"},
    {"P 4 2 2", 1, false, 4, "4/mmm", "422", "x,y,z;-y,x,z;-x,-y,z;y,-x,z;x,-y,-z;-y,-x,-z;-x,y,-z;y,x,-z"},
    {"P 4 m m", 1, false, 4, "4/mmm", "4mm", "x,y,z;-y,x,z;-x,-y,z;y,-x,z;-x,y,z;y,x,z;x,-y,z;-y,-x,z"},
    {"P -4 2 m", 1, false, 4, "4/mmm", "-42m", "x,y,z;y,-x,-z;-x,-y,z;-y,x,-z;x,-y,-z;y,x,z;-x,y,-z;-y,-x,z"},
    {"P -4 m 2", 1, false, 4, "4/mmm", "-4m2", "x,y,z;y,-x,-z;-x,-y,z;-y,x,-z;-x,y,z;-y,-x,-z;x,-y,z;y,x,-z"},
    {"P 4/m m m", 2, false, 4, "4/mmm", "4/mmm", "x,y,z;-y,x,z;-x,-y,z;y,-x,z;x,-y,-z;-y,-x,-z;-x,y,-z;y,x,-z"},
    {"I 41/a:1", 0, false, 4, "4/m", "4/m", "x,y,z;-y,x,z;-x,-y,z;y,-x,z"},
    {"P 3", 1, true, 5, "-3", "3", "x,y,z;-y,x-y,z;-x+y,-x,z"},
    {"P -3", 2, true, 5, "-3", "-3", "x,y,z;-y,x-y,z;-x+y,-x,z"},
    {"P 3 1 2", 1, true, 5, "-31m", "312", "x,y,z;-y,x-y,z;-x+y,-x,z;-y,-x,-z;-x+y,y,-z;x,x-y,-z"},
    {"P 3 2 1", 1, true, 5, "-3m", "32", "x,y,z;-y,x-y,z;-x+y,-x,z;y,x,-z;x-y,-y,-z;-x,-x+y,-z"},
    {"P 3 1 m", 1, true, 5, "-31m", "31m", "x,y,z;-y,x-y,z;-x+y,-x,z;y,x,z;x-y,-y,z;-x,-x+y,z"},
    {"P 3 m 1", 1, true, 5, "-3m", "3m", "x,y,z;-y,x-y,z;-x+y,-x,z;-y,-x,z;-x+y,y,z;x,x-y,z"},
    {"P -3 1 m", 2, true, 5, "-31m", "-31m", "x,y,z;-y,x-y,z;-x+y,-x,z;-y,-x,-z;-x+y,y,-z;x,x-y,-z"},
    {"P -3 m 1", 2, true, 5, "-3m", "-3m", "x,y,z;-y,x-y,z;-x+y,-x,z;y,x,-z;x-y,-y,-z;-x,-x+y,-z"},
    {"R 3:R", 1, false, 5, "-3", "3", "x,y,z;z,x,y;y,z,x"},
    {"R -3:R", 2, false, 5, "-3", "-3", "x,y,z;z,x,y;y,z,x"},
    {"R 3 2:R", 1, false, 5, "-3m", "32", "x,y,z;z,x,y;y,z,x;-y,-x,-z;-x,-z,-y;-z,-y,-x"},
    {"R 3 m:R", 1, false, 5, "-3m", "3m", "x,y,z;z,x,y;y,z,x;y,x,z;x,z,y;z,y,x"},
    {"R -3 m:R", 2, false, 5, "-3m", "-3m", "x,y,z;z,x,y;y,z,x;-y,-x,-z;-x,-z,-y;-z,-y,-x"},
    {"R 3 2:H", 1, true, 5, "-3m", "32", "x,y,z;-y,x-y,z;-x+y,-x,z;y,x,-z;x-y,-y,-z;-x,-x+y,-z"},
    {"R 3 m:H", 1, true, 5, "-3m", "3m", "x,y,z;-y,x-y,z;-x+y,-x,z;-y,-x,z;-x+y,y,z;x,x-y,z"},
    {"R -3 m:H", 2, true, 5, "-3m", "-3m", "x,y,z;-y,x-y,z;-x+y,-x,z;y,x,-z;x-y,-y,-z;-x,-x+y,-z"},
    {"P 6", 1, true, 6, "6/m", "6", "x,y,z;x-y,x,z;-y,x-y,z;-x,-y,z;-x+y,-x,z;y,-x+y,z"},
    {"P -6", 1, true, 6, "6/m", "-6", "x,y,z;-x+y,-x,-z;-y,x-y,z;x,y,-z;-x+y,-x,z;-y,x-y,-z"},
    {"P 6/m", 2, true, 6, "6/m", "6/m", "x,y,z;x-y,x,z;-y,x-y,z;-x,-y,z;-x+y,-x,z;y,-x+y,z"},
    {"P 6 2 2", 1, true, 6, "6/mmm", "622", "x,y,z;x-y,x,z;-y,x-y,z;-x,-y,z;-x+y,-x,z;y,-x+y,z;-y,-x,-z;-x,-x+y,-z;-x+y,y,-z;y,x,-z;x,x-y,-z;x-y,-y,-z"},
    {"P 6 m m", 1, true, 6, "6/mmm", "6mm", "x,y,z;x-y,x,z;-y,x-y,z;-x,-y,z;-x+y,-x,z;y,-x+y,z;y,x,z;x,x-y,z;x-y,-y,z;-y,-x,z;-x,-x+y,z;-x+y,y,z"},
    {"P -6 m 2", 1, true, 6, "6/mmm", "-6m2", "x,y,z;-x+y,-x,-z;-y,x-y,z;x,y,-z;-x+y,-x,z;-y,x-y,-z;-y,-x,-z;x,x-y,z;-x+y,y,-z;-y,-x,z;x,x-y,-z;-x+y,y,z"},
    {"P -6 2 m", 1, true, 6, "6/mmm", "-62m", "x,y,z;-x+y,-x,-z;-y,x-y,z;x,y,-z;-x+y,-x,z;-y,x-y,-z;y,x,z;-x,-x+y,-z;x-y,-y,z;y,x,-z;-x,-x+y,z;x-y,-y,-z"},
    {"P 6/m m m", 2, true, 6, "6/mmm", "6/mmm", "x,y,z;x-y,x,z;-y,x-y,z;-x,-y,z;-x+y,-x,z;y,-x+y,z;-y,-x,-z;-x,-x+y,-z;-x+y,y,-z;y,x,-z;x,x-y,-z;x-y,-y,-z"},
    {"P 2 3", 1, false, 7, "m-3", "23", "x,y,z;-x,-y,z;x,-y,-z;-x,y,-z;z,x,y;z,-x,-y;-z,x,-y;-z,-x,y;y,z,x;-y,z,-x;-y,-z,x;y,-z,-x"},
    {"P m -3", 2, false, 7, "m-3", "m-3", "x,y,z;-x,-y,z;x,-y,-z;-x,y,-z;z,x,y;z,-x,-y;-z,x,-y;-z,-x,y;y,z,x;-y,z,-x;-y,-z,x;y,-z,-x"},
    {"P 4 3 2", 1, false, 7, "m-3m", "432", "x,y,z;-y,x,z;-x,-y,z;y,-x,z;x,-y,-z;-y,-x,-z;-x,y,-z;y,x,-z;z,x,y;z,-y,x;z,-x,-y;z,y,-x;-z,x,-y;-z,-y,-x;-z,-x,y;-z,y,x;-x,z,y;y,z,x;x,z,-y;-y,z,-x;-x,-z,-y;y,-z,-x;x,-z,y;-y,-z,x"},
    {"P -4 3 m", 1, false, 7, "m-3m", "-43m", "x,y,z;y,-x,-z;-x,-y,z;-y,x,-z;x,-y,-z;y,x,z;-x,y,-z;-y,-x,z;z,x,y;-z,y,-x;z,-x,-y;-z,-y,x;-z,x,-y;z,y,x;-z,-x,y;z,-y,-x;x,-z,-y;y,z,x;-x,-z,y;-y,z,-x;x,z,y;y,-z,-x;-x,z,-y;-y,-z,x"},
    {"P m -3 m", 2, false, 7, "m-3m", "m-3m", "x,y,z;-y,x,z;-x,-y,z;y,-x,z;x,-y,-z;-y,-x,-z;-x,y,-z;y,x,-z;z,x,y;z,-y,x;z,-x,-y;z,y,-x;-z,x,-y;-z,-y,-x;-z,-x,y;-z,y,x;-x,z,y;y,z,x;x,z,-y;-y,z,-x;-x,-z,-y;y,-z,-x;x,-z,y;-y,-z,x"},
    {"F d -3 m:1", 0, false, 7, "m-3m", "m-3m", "x,y,z;-y,x,z;-x,-y,z;y,-x,z;x,-y,-z;-y,-x,-z;-x,y,-z;y,x,-z;z,x,y;z,-y,x;z,-x,-y;z,y,-x;-z,x,-y;-z,-y,-x;-z,-x,y;-z,y,x;-x,z,y;y,z,x;x,z,-y;-y,z,-x;-x,-z,-y;y,-z,-x;x,-z,y;-y,-z,x"},
};

std::vector<Rot3> rotations_of(std::string_view texts) {
    std::vector<Rot3> out;
    std::size_t start = 0;
    while (start <= texts.size()) {
        const std::size_t end = std::min(texts.find(';', start), texts.size());
        Rot3 r;
        Read_SymOp_Text(texts.substr(start, end - start), 1, r);
        EXPECT_FALSE(Err_SpaceGroup) << message();
        out.push_back(r);
        start = end + 1;
    }
    return out;
}

SpaceGroup_Record group_of(const std::vector<Rot3>& rotations, int centre_code, bool hexagonal) {
    SpaceGroup_Record g;
    for (const Rot3& r : rotations) g.SYMOP.push_back(SymOp_Record{r, {}});
    g.NUM_REDUCED_OPS = static_cast<int>(rotations.size());
    g.GENERAL_MULTIPLICITY = g.NUM_REDUCED_OPS;
    g.CENTRE_CODE = centre_code;
    g.HEXAGONAL_AXES = hexagonal;
    return g;
}

Rot3 negative(Rot3 r) {
    for (auto& row : r)
        for (int& v : row) v = -v;
    return r;
}

// ---- Complete_Centring_Vectors --------------------------------------------------------------

struct CompletionCase {
    const char* name;
    std::vector<Vec3> given;
    std::vector<Vec3> completed;
    char letter;
};

TEST(CompleteCentringVectors, CompletesAndNames) {
    const float h = 0.5f, t1 = 1.0f / 3.0f, t2 = 2.0f / 3.0f;
    const CompletionCase cases[] = {
        {"I twice", {{h, h, h}, {h, h, h}}, {{h, h, h}}, 'I'},
        {"R from one vector", {{t2, t1, t1}}, {{t2, t1, t1}, {t1, t2, t2}}, 'R'},
        {"F from two", {{h, h, 0}, {h, 0, h}}, {{h, h, 0}, {h, 0, h}, {0, h, h}}, 'F'},
        {"null vectors only", {{0, 0, 0}, {0.0002f, 0.0002f, 0.0001f}}, {}, 'Z'},
        {"half a", {{h, 0, 0}}, {{h, 0, 0}}, 'Z'},
        {"thirds", {{t1, t1, 0}}, {{t1, t1, 0}, {t2, t2, 0}}, 'Z'},
        {"A with a null vector", {{0, 0, 0}, {0, h, h}}, {{0, h, h}}, 'A'},
        {"B, C", {{h, 0, h}}, {{h, 0, h}}, 'B'},
        {"C", {{h, h, 0}}, {{h, h, 0}}, 'C'},
        {"A and I give four", {{0, h, h}, {h, h, h}}, {{0, h, h}, {h, h, h}, {h, 0, 0}}, 'Z'},
        // Vectors are compared modulo the lattice: a component just below 1 lies next to the
        // lattice point, -1/2 is 1/2, and a whole vector is null.
        {"near one", {{0.9996f, 0, 0}}, {}, 'Z'},
        {"C next to the cell edge", {{h, h, 0.9999f}, {h, h, 0.0001f}}, {{h, h, 0.9999f}}, 'C'},
        {"I given below and beyond the cell", {{h, h, -h}, {h, 1.5f, h}}, {{h, h, h}}, 'I'},
        {"R given below the cell", {{t2, t1, t1}, {t1, t2, -t1}}, {{t2, t1, t1}, {t1, t2, t2}}, 'R'},
        {"lattice vectors", {{1, 0, 0}, {0, -2, 1}}, {}, 'Z'},
        // The multiples tried are those of the vector in the cell: -1/4 as 3/4.
        {"minus a quarter", {{-0.25f, 0, 0}}, {{0.75f, 0, 0}, {h, 0, 0}, {0.25f, 0, 0}}, 'Z'},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> list(192, Vec3{7, 7, 7});
        std::copy(c.given.begin(), c.given.end(), list.begin());
        int count = static_cast<int>(c.given.size());
        char letter = '?';
        Clear_Sym_Error();
        Complete_Centring_Vectors(count, list, letter);
        EXPECT_FALSE(Err_SpaceGroup);
        EXPECT_EQ(letter, c.letter);
        ASSERT_EQ(count, static_cast<int>(c.completed.size()));
        for (int k = 0; k < count; ++k)
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(list[k][i], c.completed[k][i], 1e-6f) << k << " " << i;
        // Elements beyond the completed list keep their contents.
        EXPECT_EQ(list[191], (Vec3{7, 7, 7}));
    }
}

TEST(CompleteCentringVectors, EmptyListIsPrimitiveAndUntouched) {
    std::vector<Vec3> list(4, Vec3{0.5f, 0.5f, 0.5f});
    int count = 0;
    char letter = '?';
    Complete_Centring_Vectors(count, list, letter);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(letter, 'P');
    EXPECT_EQ(list[0], (Vec3{0.5f, 0.5f, 0.5f}));
}

TEST(CompleteCentringVectors, ClosureLargerThanTheListIsRefused) {
    // Multiples of 1/250 along a fill more than 192 places; a component of 0.0007 would ask
    // for some 1400 multiples: both stop at the capacity.
    for (float step : {1.0f / 250.0f, 0.0007f}) {
        std::vector<Vec3> list(192);
        list[0] = {step, 0, 0};
        int count = 1;
        char letter = '?';
        Clear_Sym_Error();
        Complete_Centring_Vectors(count, list, letter);
        EXPECT_TRUE(Err_SpaceGroup);
        EXPECT_EQ(message(), base::trim(Centring_Capacity_Message));
        EXPECT_EQ(count, 192);
        EXPECT_EQ(letter, 'Z');
    }
    // A closure that just fits is not refused: 1/24 along a gives 23 vectors in a list of 23.
    std::vector<Vec3> list(23);
    list[0] = {1.0f / 24.0f, 0, 0};
    int count = 1;
    char letter = '?';
    Clear_Sym_Error();
    Complete_Centring_Vectors(count, list, letter);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(count, 23);
}

// The completion as a plain closure: each candidate compared with every vector of the list.
// The library finds the known vectors by grid cell; the lists must come out the same.
// Vectors are brought into the cell first and compared modulo the lattice.
int plain_completion(std::vector<Vec3>& v, int count, bool& refused) {
    const auto off = [](float d) { return std::fabs(d - std::round(d)); };
    const auto l1 = [&](const Vec3& a) { return off(a[0]) + off(a[1]) + off(a[2]); };
    const auto same = [&](const Vec3& a, const Vec3& b) {
        return off(a[0] - b[0]) + off(a[1] - b[1]) + off(a[2] - b[2]) < 0.0006f;
    };
    const auto bound = [](const Vec3& x) {
        int b = 0;
        for (int i = 0; i < 3; ++i) {
            const int c = std::fabs(x[i]) <= 0.0006f ? 0 : base::nint(1.0f / x[i]);
            if (i == 0 || c > b) b = c;
        }
        return b;
    };
    refused = false;
    std::vector<Vec3> copy(v.begin(), v.begin() + count);
    for (Vec3& x : copy)
        for (float& c : x) c = Numeric_Tools::Reduce_Translation(c);
    for (int i = 0; i + 1 < count; ++i) {
        if (l1(copy[i]) < 0.0006f) continue;
        for (int j = i + 1; j < count; ++j)
            if (same(copy[j], copy[i])) copy[j] = Vec3{};
    }
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (l1(copy[i]) >= 0.0006f) v[n++] = copy[i];
    count = n;
    const int capacity = static_cast<int>(v.size());
    std::vector<int> b(v.size());
    for (int i = 0; i < count; ++i) b[i] = bound(v[i]);
    int pass_start;
    do {
        pass_start = count;
        for (int i = 0; i < pass_start; ++i) {
            const int turn_end = count;
            for (int q = i; q < turn_end; ++q)
                for (int j = 0; j <= b[i]; ++j)
                    for (int k = 0; k <= b[q]; ++k) {
                        Vec3 w;
                        for (int c = 0; c < 3; ++c)
                            w[c] = Numeric_Tools::Reduce_Translation(static_cast<float>(j) * v[i][c] +
                                                                     static_cast<float>(k) * v[q][c]);
                        if (l1(w) < 0.0006f || w[0] > 0.9994f || w[1] > 0.9994f || w[2] > 0.9994f) continue;
                        bool known = false;
                        for (int m = 0; m < count && !known; ++m) known = same(v[m], w);
                        if (known) continue;
                        if (count == capacity) {
                            refused = true;
                            return count;
                        }
                        v[count] = w;
                        b[count] = bound(w);
                        ++count;
                    }
        }
    } while (count != pass_start);
    return count;
}

TEST(CompleteCentringVectors, SameListAsThePlainClosure) {
    // Fractions of small denominators, values at the tolerance apart, next to 0 and 1 (equal
    // across the cell edge), negative, beyond the cell, a list that fills the capacity, and one
    // that is not finite.
    std::uint32_t seed = 99;
    const auto next = [&](std::uint32_t m) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % m;
    };
    const float fractions[] = {0.0f, 0.5f, 0.25f, 0.75f, 1.0f / 3.0f, 2.0f / 3.0f, 0.125f, 0.2f, 1.0f / 6.0f,
                               0.05f, -0.25f, 1.25f, 0.0006f, 0.0012f, 0.5003f, 0.4997f, 1.0f / 40.0f,
                               0.9997f, 0.9999f, -0.0003f};
    for (int round = 0; round < 150; ++round) {
        const int given = 1 + static_cast<int>(next(6));
        const int capacity = round % 7 == 0 ? 24 : 192;
        std::vector<Vec3> list(static_cast<std::size_t>(capacity), Vec3{7, 7, 7});
        for (int g = 0; g < given; ++g)
            for (int c = 0; c < 3; ++c) list[g][c] = fractions[next(std::size(fractions))];
        if (round == 149) list[0][1] = std::numeric_limits<float>::quiet_NaN();
        std::vector<Vec3> expected = list;
        bool refused = false;
        const int n = plain_completion(expected, given, refused);
        int count = given;
        char letter = '?';
        Clear_Sym_Error();
        Complete_Centring_Vectors(count, list, letter);
        ASSERT_EQ(Err_SpaceGroup, refused) << "round " << round;
        ASSERT_EQ(count, n) << "round " << round;
        for (int k = 0; k < count; ++k)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(std::bit_cast<std::uint32_t>(list[k][c]), std::bit_cast<std::uint32_t>(expected[k][c]))
                    << "round " << round << ", vector " << k;
    }
}

// ---- Centring_Vectors_Of_Lattice ------------------------------------------------------------

TEST(CentringVectorsOfLattice, ConventionalLetters) {
    const float h = 0.5f;
    struct Case {
        const char* symbol;
        char letter;
        int index;
        std::vector<Vec3> vectors;
    };
    const Case cases[] = {
        {"P", 'P', 1, {}},
        {"A", 'A', 2, {{0, h, h}}},
        {"b", 'B', 3, {{h, 0, h}}},
        {"-C", 'C', 4, {{h, h, 0}}},
        {" - i", 'I', 5, {{h, h, h}}},
        {"R", 'R', 6, {{2.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f}, {1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f}}},
        {"F d -3 m", 'F', 7, {{h, h, 0}, {h, 0, h}, {0, h, h}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        Err_SpaceGroup = true;
        Centring_Vectors_Of_Lattice(std::string_view(c.symbol));
        EXPECT_FALSE(Err_SpaceGroup);
        EXPECT_EQ(Lattice_Letter, c.letter);
        EXPECT_EQ(Lattice_Index, c.index);
        ASSERT_EQ(Centring_Count, static_cast<int>(c.vectors.size()) + 1);
        EXPECT_EQ(Centring_Vectors[0], (Vec3{0, 0, 0}));
        for (std::size_t k = 0; k < c.vectors.size(); ++k) EXPECT_EQ(Centring_Vectors[k + 1], c.vectors[k]);
    }
    Centring_Vectors_Of_Lattice('c');
    EXPECT_EQ(Lattice_Letter, 'C');
    EXPECT_EQ(Centring_Count, 2);
}

TEST(CentringVectorsOfLattice, GivenVectorsAndErrors) {
    const std::vector<Vec3> given{{0.5f, 0, 0}, {0, 0.5f, 0}};
    Centring_Vectors_Of_Lattice("x", 2, given);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(Lattice_Letter, 'Z');
    EXPECT_EQ(Lattice_Index, 8);
    ASSERT_EQ(Centring_Count, 3);
    EXPECT_EQ(Centring_Vectors[1], given[0]);
    EXPECT_EQ(Centring_Vectors[2], given[1]);

    Centring_Vectors_Of_Lattice("Z", 0, {});
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(Lattice_Letter, 'Z');
    EXPECT_EQ(Centring_Count, 1);

    // The previous letter repeats for a symbol of blanks and minus signs.
    Centring_Vectors_Of_Lattice("I");
    Centring_Vectors_Of_Lattice(" - ");
    EXPECT_EQ(Lattice_Letter, 'I');
    EXPECT_EQ(Centring_Count, 2);

    // Z without vectors: the letter as typed, the index of the call before.
    Centring_Vectors_Of_Lattice("z");
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(message(), "Unconventional Lattice Symbol Z needs centring vectors");
    EXPECT_EQ(Lattice_Letter, 'z');
    EXPECT_EQ(Lattice_Index, 5);
    EXPECT_EQ(Centring_Count, 1);
    // A count above the vectors given is the same want of vectors.
    Centring_Vectors_Of_Lattice('Z', 3, given);
    EXPECT_EQ(message(), "Unconventional Lattice Symbol Z needs centring vectors");
    EXPECT_EQ(Lattice_Index, 5);

    // More vectors than the module array holds are refused.
    const std::vector<Vec3> too_many(Max_Centring_Vectors, Vec3{0.5f, 0, 0});
    Centring_Vectors_Of_Lattice("Z", Max_Centring_Vectors, too_many);
    EXPECT_EQ(message(), base::trim(Centring_Capacity_Message));
    EXPECT_EQ(Centring_Count, 1);
    EXPECT_EQ(Lattice_Index, 5);
    Centring_Vectors_Of_Lattice("Z", Max_Centring_Vectors - 1, too_many);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(Centring_Count, Max_Centring_Vectors);

    Centring_Vectors_Of_Lattice("Q");
    EXPECT_EQ(message(), "Wrong Lattice Symbol Q");
    EXPECT_EQ(Lattice_Letter, 'Q');
    EXPECT_EQ(Lattice_Index, 8);
    EXPECT_EQ(Centring_Count, 1);
}

// ---- Rotation types ----------------------------------------------------------------------------

TEST(RotationType, TypesByTraceAndDeterminant) {
    const struct {
        const char* text;
        int type;
    } cases[] = {
        {"x,y,z", 1},      {"-x,-y,-z", -1},   {"-x,y,z", -2},     {"-x,-y,z", 2},
        {"y,-x,-z", -4},   {"-y,x,z", 4},      {"-y,x-y,z", 3},    {"y,-x+y,-z", -3},
        {"x-y,x,z", 6},    {"-x+y,-x,-z", -6}, {"z,x,y", 3},       {"-z,-x,-y", -3},
        {"x,y,-z", -2},    {"2x,y,z", 0},      {"x,y,x", 0},       {"-x,-y,x+y", 0},
    };
    for (const auto& c : cases) {
        Rot3 r;
        Read_SymOp_Text_Check(c.text, 1, r, false);
        EXPECT_EQ(Rotation_Type(r), c.type) << c.text;
    }
    // Trace 3 with determinant -1 is no rotation.
    const Rot3 odd{{{1, 0, 0}, {0, 1, 1}, {0, 2, 1}}};
    ASSERT_EQ(Vector3D_Tools::Determinant_3x3(odd), -1);
    EXPECT_EQ(Rotation_Type(odd), 0);
}

// ---- Crystal system and point group ------------------------------------------------------------

TEST(CrystalSystemOfRotations, ReducedAndWholeGroups) {
    for (const GroupCase& c : Group_Cases) {
        SCOPED_TRACE(c.symbol);
        std::vector<Rot3> rotations = rotations_of(c.rotations);
        int system = -1;
        char family = '?';
        Clear_Sym_Error();
        Crystal_System_Of_Rotations(static_cast<int>(rotations.size()), rotations, system, family);
        EXPECT_FALSE(Err_SpaceGroup);
        EXPECT_EQ(system, c.crystal_system);
        EXPECT_EQ(family, std::string_view("amothhc")[static_cast<std::size_t>(c.crystal_system - 1)]);
        // The whole group, inversion half and two centring copies included, is classified the same.
        if (c.centre_code != 1) {
            const std::size_t n = rotations.size();
            for (std::size_t k = 0; k < n; ++k) rotations.push_back(negative(rotations[k]));
        }
        const std::vector<Rot3> once = rotations;
        rotations.insert(rotations.end(), once.begin(), once.end());
        system = -1;
        Crystal_System_Of_Rotations(static_cast<int>(rotations.size()), rotations, system, family);
        EXPECT_EQ(system, c.crystal_system);
    }
}

TEST(CrystalSystemOfRotations, NoCrystallographicRotation) {
    const std::vector<Rot3> rotations{Rot3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, Rot3{{{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};
    int system = -1;
    char family = '?';
    Clear_Sym_Error();
    Crystal_System_Of_Rotations(2, rotations, system, family);
    EXPECT_EQ(message(), " Axes rotation wrong");
    EXPECT_EQ(system, -1);
    EXPECT_EQ(family, '?');
    // Only the first n rotations count.
    Clear_Sym_Error();
    Crystal_System_Of_Rotations(1, rotations, system, family);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(system, 1);
    EXPECT_EQ(family, 'a');
}

TEST(PointGroupFromOps, EveryPointGroupAndOrientation) {
    for (const GroupCase& c : Group_Cases) {
        SCOPED_TRACE(c.symbol);
        const SpaceGroup_Record g = group_of(rotations_of(c.rotations), c.centre_code, c.hexagonal_axes);
        std::string laue = "junk", pg = "junk";
        Point_Group_From_Ops(g, laue, pg);
        EXPECT_FALSE(Err_SpaceGroup) << message();
        EXPECT_EQ(laue, c.laue);
        EXPECT_EQ(pg, c.point_group);
    }
}

TEST(PointGroupFromOps, OrientationDoesNotDependOnOperatorOrder) {
    // Each group listed with a different operator of the deciding class first.
    const struct {
        const char* rotations;
        bool hexagonal;
        const char* laue;
        const char* point_group;
    } cases[] = {
        // P -6 2 m with x-y,-y,-z as its first twofold axis.
        {"x,y,z;-x+y,-x,-z;-y,x-y,z;x,y,-z;-x+y,-x,z;-y,x-y,-z;x-y,-y,-z;y,x,z;-x,-x+y,-z;-x,-x+y,z;"
         "y,x,-z;x-y,-y,z",
         true, "6/mmm", "-62m"},
        // P -6 m 2 with x,x-y,-z first.
        {"x,y,z;-x+y,-x,-z;-y,x-y,z;x,y,-z;-x+y,-x,z;-y,x-y,-z;x,x-y,-z;x,x-y,z;-x+y,y,-z;-y,-x,z;"
         "-y,-x,-z;-x+y,y,z",
         true, "6/mmm", "-6m2"},
        // P -4 m 2 with x,-y,z as its first mirror.
        {"x,y,z;y,-x,-z;-x,-y,z;-y,x,-z;x,-y,z;-y,-x,-z;-x,y,z;y,x,-z", false, "4/mmm", "-4m2"},
        // P -4 2 m with -y,-x,z first.
        {"x,y,z;y,-x,-z;-x,-y,z;-y,x,-z;-y,-x,z;x,-y,-z;y,x,z;-x,y,-z", false, "4/mmm", "-42m"},
        // P 3 1 2 with x,x-y,-z first; P 3 1 m with -x,-x+y,z first.
        {"x,y,z;-y,x-y,z;-x+y,-x,z;x,x-y,-z;-x+y,y,-z;-y,-x,-z", true, "-31m", "312"},
        {"x,y,z;-y,x-y,z;-x+y,-x,z;-x,-x+y,z;x-y,-y,z;y,x,z", true, "-31m", "31m"},
        // P 3 m 1 with x,x-y,z first.
        {"x,y,z;-y,x-y,z;-x+y,-x,z;x,x-y,z;-x+y,y,z;-y,-x,z", true, "-3m", "3m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point_group);
        const SpaceGroup_Record g = group_of(rotations_of(c.rotations), 1, c.hexagonal);
        std::string laue, pg;
        Point_Group_From_Ops(g, laue, pg);
        EXPECT_EQ(laue, c.laue);
        EXPECT_EQ(pg, c.point_group);
    }
    // A centric trigonal group whose reduced half holds mirrors rather than twofold axes.
    const SpaceGroup_Record g =
        group_of(rotations_of("x,y,z;-y,x-y,z;-x+y,-x,z;y,x,z;x-y,-y,z;-x,-x+y,z"), 2, true);
    std::string laue, pg;
    Point_Group_From_Ops(g, laue, pg);
    EXPECT_EQ(laue, "-31m");
    EXPECT_EQ(pg, "-31m");
}

TEST(PointGroupFromOps, OrthorhombicOrientationAndUnrecognisedSets) {
    // The twofold axis of a polar orthorhombic group gives its orientation.
    std::string laue, pg;
    Point_Group_From_Ops(group_of(rotations_of("x,y,z;x,-y,z;x,-y,-z;x,y,-z"), 1, false), laue, pg);
    EXPECT_EQ(pg, "2mm");
    // Twelve threefold-rich rotations of no listed total leave both texts blank, no error.
    std::vector<Rot3> cubic = rotations_of(
        "x,y,z;-x,-y,z;x,-y,-z;-x,y,-z;z,x,y;z,-x,-y;-z,x,-y;-z,-x,y;y,z,x;-y,z,-x;-y,-z,x;y,-z,-x;"
        "-y,x,z;y,-x,z;-y,-x,-z;y,x,-z");
    ASSERT_EQ(cubic.size(), 16u);
    laue = pg = "junk";
    Point_Group_From_Ops(group_of(cubic, 1, false), laue, pg);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(laue, "");
    EXPECT_EQ(pg, "");
}

TEST(PointGroupFromOps, Errors) {
    std::string laue = "junk", pg = "junk";
    Point_Group_From_Ops(SpaceGroup_Record{}, laue, pg);
    EXPECT_EQ(message(), " No symmetry operators are given");
    EXPECT_EQ(laue, "");
    EXPECT_EQ(pg, "");

    SpaceGroup_Record g = group_of(rotations_of("x,y,z;-x,-y,z"), 1, false);
    g.SYMOP[1].ROT_MATRIX[0][0] = 2;
    Point_Group_From_Ops(g, laue, pg);
    EXPECT_EQ(message(), " Rotation Not Determined");
    EXPECT_EQ(pg, "");

    // A count above the operators held reads only those held.
    g = group_of(rotations_of("x,y,z;-x,-y,z"), 1, false);
    g.NUM_REDUCED_OPS = 5;
    Point_Group_From_Ops(g, laue, pg);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(pg, "2");
}

}  // namespace
