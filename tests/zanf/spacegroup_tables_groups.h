// Reference groups of the settings-table rows (tests/data/spacegroup_tables_groups.txt) and a
// small exact operator algebra in 24ths, shared by the space-group table tests.
#pragma once

#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace sg_test {

using Rot = std::array<std::array<int, 3>, 3>;
using Tr = std::array<int, 3>;  // translation in 24ths

struct Op {
    Rot r{};
    Tr t{};
    auto operator<=>(const Op&) const = default;
};

inline int mod24(int v) { return ((v % 24) + 24) % 24; }

inline Op reduced(Op a) {
    for (int& v : a.t) v = mod24(v);
    return a;
}

// a after b: x -> a(b(x)).
inline Op times(const Op& a, const Op& b) {
    Op c;
    for (int i = 0; i < 3; ++i) {
        int t = a.t[i];
        for (int j = 0; j < 3; ++j) {
            int s = 0;
            for (int k = 0; k < 3; ++k) s += a.r[i][k] * b.r[k][j];
            c.r[i][j] = s;
            t += a.r[i][j] * b.t[j];
        }
        c.t[i] = t;
    }
    return reduced(c);
}

inline Op identity() {
    Op e;
    for (int i = 0; i < 3; ++i) e.r[i][i] = 1;
    return e;
}

// The group (translations modulo 1) that the operators generate; empty when it grows past
// 192 operators.
inline std::set<Op> closure(const std::vector<Op>& generators) {
    std::set<Op> group{identity()};
    std::vector<Op> todo{identity()};
    while (!todo.empty()) {
        const Op a = todo.back();
        todo.pop_back();
        for (const Op& g : generators) {
            const Op c = times(reduced(g), a);
            if (group.insert(c).second) {
                if (group.size() > 192) return {};
                todo.push_back(c);
            }
        }
    }
    return group;
}

struct RefGroup {
    int row = 0;
    int order = 0;
    std::string point_group;  // abstract point-group type, "mm2", "-42m", "32", ...
    std::string laue;
    std::vector<Tr> lattice;  // the null vector first
    bool centric = false;
    Tr inversion{};           // translation of the inversion operator
    std::vector<Op> ops;      // one per coset of lattice and inversion, identity first

    // Every operator of the group, translations reduced into the cell.
    std::set<Op> all() const {
        std::set<Op> s;
        for (const Op& o : ops) {
            std::vector<Op> both{o};
            if (centric) {
                Op inv;
                for (int i = 0; i < 3; ++i) inv.r[i][i] = -1;
                inv.t = inversion;
                both.push_back(times(inv, o));
            }
            for (const Op& b : both)
                for (const Tr& l : lattice) {
                    Op c = b;
                    for (int i = 0; i < 3; ++i) c.t[i] += l[i];
                    s.insert(reduced(c));
                }
        }
        return s;
    }
};

inline std::vector<RefGroup> load_reference_groups() {
    std::ifstream in(std::string(MIRVANTE_TEST_DATA) + "/spacegroup_tables_groups.txt");
    if (!in) throw std::runtime_error("missing spacegroup_tables_groups.txt");
    std::vector<RefGroup> groups;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        RefGroup g;
        int n = 0;
        s >> g.row >> g.order >> g.point_group >> g.laue >> n;
        g.lattice.resize(static_cast<std::size_t>(n));
        for (Tr& l : g.lattice) s >> l[0] >> l[1] >> l[2];
        int c = 0;
        s >> c;
        g.centric = c == 1;
        if (g.centric) s >> g.inversion[0] >> g.inversion[1] >> g.inversion[2];
        s >> n;
        for (int k = 0; k < n; ++k) {
            std::string r;
            Op o;
            s >> r >> o.t[0] >> o.t[1] >> o.t[2];
            for (int e = 0; e < 9; ++e) o.r[e / 3][e % 3] = r[static_cast<std::size_t>(e)] == '+' ? 1 : r[static_cast<std::size_t>(e)] == '-' ? -1 : 0;
            g.ops.push_back(o);
        }
        if (!s) throw std::runtime_error("bad line in spacegroup_tables_groups.txt: " + line);
        groups.push_back(g);
    }
    return groups;
}

}  // namespace sg_test
