// Every Hermann-Mauguin symbol of the settings table (the rows without a ":" suffix) against
// an independent reference: the group its generators, the lattice and (centre code 2) the
// inversion at the origin generate must be the reference group, operator for operator modulo
// the lattice. Reference data: tests/data/spacegroup_hm_reference.txt (how it was made is in
// its header).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"
#include "tests/zanf/SpaceGroup_Tools/spacegroup_op_text.h"

namespace {

using SpaceGroup_Tools::Rot3;
using SpaceGroup_Tools::Vec3;
using T24 = std::array<int, 3>;  // a translation in 24ths, 0..23

struct Op {
    Rot3 r{};
    T24 t{};
    auto operator<=>(const Op&) const = default;
};

int mod24(int v) { return ((v % 24) + 24) % 24; }

T24 to24(const Vec3& v) {
    T24 t{};
    for (int i = 0; i < 3; ++i) t[i] = mod24(static_cast<int>(std::lround(v[i] * 24.0f)));
    return t;
}

Op product(const Op& a, const Op& b) {
    Op c;
    for (int i = 0; i < 3; ++i) {
        int t = a.t[i];
        for (int k = 0; k < 3; ++k) {
            for (int j = 0; j < 3; ++j) c.r[i][j] += a.r[i][k] * b.r[k][j];
            t += a.r[i][k] * b.t[k];
        }
        c.t[i] = mod24(t);
    }
    return c;
}

// The whole group of the given operators (closed under products; empty when it runs away).
std::set<Op> closure(const std::vector<Op>& generators) {
    std::set<Op> group;
    std::vector<Op> queue;
    const Op identity{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}};
    group.insert(identity);
    queue.push_back(identity);
    while (!queue.empty()) {
        const Op g = queue.back();
        queue.pop_back();
        for (const Op& h : generators) {
            const Op p = product(h, g);
            if (group.insert(p).second) queue.push_back(p);
        }
        if (group.size() > 2000) return {};
    }
    return group;
}

// The same writer as the reference's.
std::string op_text(const Rot3& r, const T24& t) { return test_support::op_text_24ths(r, t); }

struct Canonical {
    int order = 0;
    int lattice = 0;
    std::vector<std::string> texts;  // one per coset of the lattice, sorted
};

Canonical canonical(const std::set<Op>& group) {
    const Rot3 identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    std::vector<T24> lattice;
    for (const Op& g : group)
        if (g.r == identity) lattice.push_back(g.t);
    std::set<std::string> texts;
    for (const Op& g : group) {
        T24 best = {99, 99, 99};
        for (const T24& c : lattice) best = std::min(best, T24{mod24(g.t[0] + c[0]), mod24(g.t[1] + c[1]), mod24(g.t[2] + c[2])});
        texts.insert(op_text(g.r, best));
    }
    return {static_cast<int>(group.size()), static_cast<int>(lattice.size()), {texts.begin(), texts.end()}};
}

struct Reference {
    std::string symbol;
    int row = 0;
    std::string call;
    Canonical group;
};

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);) parts.push_back(part);
    return parts;
}

std::vector<Reference> read_reference() {
    std::vector<Reference> refs;
    std::ifstream in(std::string(MIRVANTE_TEST_DATA) + "/spacegroup_hm_reference.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = split(line, '|');
        if (f.size() != 6) {
            ADD_FAILURE() << "bad reference line: " << line;
            continue;
        }
        refs.push_back({f[0], std::stoi(f[1]), f[2], {std::stoi(f[3]), std::stoi(f[4]), split(f[5], ';')}});
    }
    return refs;
}

// The group HM_Symbol_To_Generators describes: its generators, the centring vectors it left
// as the module's lattice, and for centre code 2 the inversion at the origin.
bool group_of_symbol(const std::string& symbol, Canonical& result, std::string& failure) {
    int system = 0, centre = 0, lattice = 0, count = 0;
    std::array<Rot3, 384> rot{};
    std::array<Vec3, 384> tr{};
    std::string lattice_symbol;
    SpaceGroup_Tools::HM_Symbol_To_Generators(system, centre, lattice, count, rot, tr, lattice_symbol, symbol);
    if (SpaceGroup_Tools::Err_SpaceGroup) {
        failure = SpaceGroup_Tools::Err_SpaceGroup_Mess;
        return false;
    }
    std::vector<Op> generators;
    for (int k = 0; k < count; ++k) generators.push_back({rot[k], to24(tr[k])});
    const Rot3 identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (int k = 1; k < SpaceGroup_Tools::Centring_Count; ++k)
        generators.push_back({identity, to24(SpaceGroup_Tools::Centring_Vectors[k])});
    if (centre == 2) generators.push_back({{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, {0, 0, 0}});
    const std::set<Op> group = closure(generators);
    if (group.empty()) {
        failure = "the generators do not close";
        return false;
    }
    result = canonical(group);
    return true;
}

// The reference group with its origin moved to p (in 24ths): (R, t) becomes (R, t + (I - R) p).
Canonical shifted(const Reference& ref, const T24& p) {
    std::set<Op> group;
    for (const std::string& text : ref.group.texts) {
        // Parse the reference's own text form back into an operator.
        Op op;
        const std::vector<std::string> rows = split(text, ',');
        for (int i = 0; i < 3; ++i) {
            const std::string& row = rows[static_cast<std::size_t>(i)];
            int sign = 1;
            for (std::size_t k = 0; k < row.size(); ++k) {
                const char c = row[k];
                if (c == '-' || c == '+') {
                    sign = c == '-' ? -1 : 1;
                } else if (c >= 'x' && c <= 'z') {
                    op.r[i][c - 'x'] = sign;
                } else {
                    const std::size_t slash = row.find('/', k);
                    const int n = std::stoi(row.substr(k, slash - k));
                    const int d = slash == std::string::npos ? 1 : std::stoi(row.substr(slash + 1));
                    op.t[i] = mod24(sign * n * (24 / d));
                    break;
                }
            }
        }
        for (int i = 0; i < 3; ++i) {
            int v = op.t[i];
            for (int k = 0; k < 3; ++k) v += ((i == k ? 1 : 0) - op.r[i][k]) * p[k];
            op.t[i] = mod24(v);
        }
        group.insert(op);
    }
    Canonical c = canonical(group);
    c.order = ref.group.order;
    c.lattice = ref.group.lattice;
    return c;
}

// Symbols that the analysis reads differently from the reference, as the design's rules are
// written (the constructor takes these table rows by their position, through the row's Hall
// symbol). Each entry says what the analysis gives instead.
struct Known_Difference {
    T24 origin_shift{};                   // same group with the origin moved, or
    std::vector<std::string> other_group; // another group: its sorted operator texts
};

const std::map<std::string, Known_Difference>& known_differences() {
    static const std::map<std::string, Known_Difference> known = {
        // N then M then 21: the mirror lands at 1/4 of its axis instead of on the origin.
        {"P N M 21", {{0, 6, 0}, {}}},
        {"P 21 N M", {{0, 0, 6}, {}}},
        {"P M 21 N", {{6, 0, 0}, {}}},
        // Tetragonal C and F cells: the glide or screw of the diagonal directions is lost,
        // giving another group type. Texts of the group the analysis gives, from cctbx:
        // canonical(sgtbx.space_group("C 4 2")) (P 4 2 2, number 89, in the C cell).
        {"C 4 2 21", {{}, {"-x,-y,z", "-x,y,-z", "-y,-x,-z", "-y,x,z", "x,-y,-z", "x,y,z", "y,-x,z", "y,x,-z"}}},
        // sgtbx.space_group("C -4 -2"): P -4 2 m (111) in the C cell, not P -4 21 m (113).
        {"C -4 B 2", {{}, {"-x,-y,z", "-x,y,z", "-y,-x,-z", "-y,x,-z", "x,-y,z", "x,y,z", "y,-x,-z", "y,x,-z"}}},
        // sgtbx.space_group("F -4 -2"): I -4 2 m (121) in the F cell, not I -4 2 d (122).
        {"F -4 D 2", {{}, {"-x,-y,z", "-x,y,z", "-y,-x,-z", "-y,x,-z", "x,-y,z", "x,y,z", "y,-x,-z", "y,x,-z"}}},
    };
    return known;
}

TEST(HMSymbolReference, EverySymbolOfTheSettingsTableGivesTheReferenceGroup) {
    const std::vector<Reference> refs = read_reference();
    ASSERT_FALSE(refs.empty());
    for (const Reference& ref : refs) {
        SCOPED_TRACE(ref.symbol + " (row " + std::to_string(ref.row) + ", " + ref.call + ")");
        Canonical mine;
        std::string failure;
        ASSERT_TRUE(group_of_symbol(ref.symbol, mine, failure)) << failure;
        EXPECT_EQ(mine.order, ref.group.order);
        EXPECT_EQ(mine.lattice, ref.group.lattice);
        const auto known = known_differences().find(ref.symbol);
        if (known == known_differences().end()) {
            EXPECT_EQ(mine.texts, ref.group.texts);
        } else if (known->second.other_group.empty()) {
            EXPECT_NE(mine.texts, ref.group.texts);
            EXPECT_EQ(mine.texts, shifted(ref, known->second.origin_shift).texts);
        } else {
            EXPECT_NE(mine.texts, ref.group.texts);
            EXPECT_EQ(mine.texts, known->second.other_group);
        }
    }
}

TEST(HMSymbolReference, TheReferenceCoversEverySymbolWithoutSuffix) {
    SpaceGroup_Tables::Fill_Setting_Table();
    std::set<std::string> symbols;
    for (const Reference& ref : read_reference()) symbols.insert(ref.symbol);
    for (const auto& row : SpaceGroup_Tables::Setting_Table_Rows) {
        if (row.HM_Symbol.find(':') != std::string_view::npos) continue;
        EXPECT_TRUE(symbols.count(std::string(row.HM_Symbol))) << row.HM_Symbol;
    }
}

}  // namespace
