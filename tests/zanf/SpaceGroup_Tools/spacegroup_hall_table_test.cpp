// Every Hall symbol of the settings table against an independent reference
// (tests/data/spacegroup_hall_reference.txt, made once with cctbx: the call is in its header).
// The reduced list, its centring vectors and the inversion must give the whole group: the
// same number of operators, each once, and the same set of operators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/Round.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"
#include "spacegroup_hall_ops.h"

using namespace SpaceGroup_Tools;

namespace {

struct Reference {
    int order = 0, centrings = 0, centric = 0;
    std::string fingerprint;
    std::string full;  // operator texts, when the file gives them
};

std::map<std::string, Reference> read_reference() {
    std::map<std::string, Reference> ref;
    for (const std::vector<std::string>& f : hall_test::reference_rows("spacegroup_hall_reference.txt")) {
        if (f.size() == 3 && f[0] == "full") {
            ref[f[1]].full = f[2];
        } else if (f.size() == 5) {
            Reference& r = ref[f[0]];
            r.order = std::stoi(f[1]);
            r.centrings = std::stoi(f[2]);
            r.centric = std::stoi(f[3]);
            r.fingerprint = f[4];
        }
    }
    return ref;
}

// An operator in twelfths modulo 12, as the reference writes it: "r11,...,r33,t1,t2,t3".
std::string key_of(const Rot3& r, const std::array<int, 3>& t12) {
    std::string s;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) s += std::to_string(r[i][j]) + ",";
    for (int i = 0; i < 3; ++i) s += std::to_string(modulo12(t12[i])) + (i < 2 ? "," : "");
    return s;
}

std::array<int, 3> twelfths_of(const Vec3& t) {
    return {base::nint(12.0f * t[0]), base::nint(12.0f * t[1]), base::nint(12.0f * t[2])};
}

std::string fnv64(const std::string& s) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// The whole group of a Hall symbol: the reduced operators with every centring vector of the
// module's lattice, and, for a centric group, their products with the inversion.
struct Whole_Group {
    int reduced = 0, centric = 0;
    std::vector<std::string> keys;  // in the order formed, duplicates kept
};

Whole_Group whole_group(std::string_view hall) {
    Whole_Group g;
    int cs, lattice, gens;
    std::string bravais;
    Vec3 centre;
    std::vector<Rot3> rot(384);
    std::vector<Vec3> tr(384);
    Group_From_Hall_Symbol(cs, g.centric, lattice, g.reduced, rot, tr, bravais, centre, gens, hall);
    if (Err_SpaceGroup) return g;
    const std::array<int, 3> inversion_t{base::nint(24.0f * centre[0]), base::nint(24.0f * centre[1]),
                                         base::nint(24.0f * centre[2])};
    for (int k = 0; k < g.reduced; ++k) {
        for (int c = 0; c < Centring_Count; ++c) {
            std::array<int, 3> t = twelfths_of(tr[k]);
            const std::array<int, 3> ct = twelfths_of(Centring_Vectors[c]);
            for (int i = 0; i < 3; ++i) t[i] += ct[i];
            g.keys.push_back(key_of(rot[k], t));
            if (g.centric != 1) {
                Rot3 m = rot[k];
                std::array<int, 3> mt{};
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 3; ++j) m[i][j] = -m[i][j];
                    mt[i] = inversion_t[i] - t[i];
                }
                g.keys.push_back(key_of(m, mt));
            }
        }
    }
    return g;
}

}  // namespace

TEST(HallSymbolTable, EverySettingGivesTheReferenceGroup) {
    const std::map<std::string, Reference> ref = read_reference();
    ASSERT_GT(ref.size(), 500u) << "reference data not found";
    SpaceGroup_Tables::Fill_Setting_Table();
    ASSERT_EQ(SpaceGroup_Tables::SPGR_INFO.size(), 612u);
    for (int row = 1; row <= 612; ++row) {
        const std::string hall(SpaceGroup_Tables::Setting_Row(row).Hall_Symbol);
        SCOPED_TRACE("row " + std::to_string(row) + " \"" + hall + "\"");
        const auto it = ref.find(hall);
        ASSERT_NE(it, ref.end());
        const Reference& r = it->second;
        Whole_Group g = whole_group(hall);
        ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
        EXPECT_EQ(Centring_Count, r.centrings);
        EXPECT_EQ(g.centric != 1, r.centric == 1);
        EXPECT_EQ(g.reduced * r.centrings * (r.centric ? 2 : 1), r.order);
        const std::set<std::string> distinct(g.keys.begin(), g.keys.end());
        EXPECT_EQ(distinct.size(), g.keys.size()) << "an operator is listed twice";
        std::string joined;
        for (const std::string& k : distinct) joined += (joined.empty() ? "" : ";") + k;
        EXPECT_EQ(fnv64(joined), r.fingerprint);
    }
}

TEST(HallSymbolTable, WholeOperatorSetsOfSomeSymbols) {
    const std::map<std::string, Reference> ref = read_reference();
    int checked = 0;
    for (const auto& [hall, r] : ref) {
        if (r.full.empty()) continue;
        SCOPED_TRACE(hall);
        ++checked;
        std::set<std::string> expected;
        for (const hall_test::Op& o : hall_test::ops(r.full)) expected.insert(key_of(o.r, twelfths_of(o.t)));
        const Whole_Group g = whole_group(hall);
        ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
        EXPECT_EQ(std::set<std::string>(g.keys.begin(), g.keys.end()), expected);
    }
    EXPECT_GT(checked, 0);
}
