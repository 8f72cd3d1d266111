// Molecule_Tools: the bond search and the Z-matrix reference atoms of a Cartesian molecule.
//
// The bonds are held as a sparse list per atom (partner, distance), partners in increasing
// number; a search over "the row of X" scans the partners of X below the current atom. This
// gives the results of the two N x N tables the method is usually written with, in O(N) storage.
#include <cstddef>
#include <utility>
#include <vector>

#include "base/Text.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/Molecule_Tools.h"

namespace Molecule_Tools {

namespace {

using Partners = std::vector<std::vector<std::pair<int, float>>>;  // [atom-1]: (partner, distance)

bool is_hydrogen(std::string_view symbol) {
    const std::string s = base::adjustl(symbol);
    return base::len_trim(s) == 1 && s[0] == 'H';
}

Partners bond_search(const Molecule_Record& m, int n, float dmin, float dmax) {
    Partners bonds(static_cast<std::size_t>(n));
    std::vector<char> hydrogen(static_cast<std::size_t>(n));
    for (int a = 1; a <= n; ++a) hydrogen[static_cast<std::size_t>(a - 1)] = is_hydrogen(m.ATSYMB[static_cast<std::size_t>(a - 1)]);
    for (int a = 1; a <= n; ++a) {
        const auto ia = static_cast<std::size_t>(a - 1);
        for (int b = a + 1; b <= n; ++b) {
            const auto ib = static_cast<std::size_t>(b - 1);
            if (hydrogen[ia] && hydrogen[ib]) continue;
            const float d = Geometry_Tools::Point_Distance(m.I_COOR[ia], m.I_COOR[ib]);
            if (!(dmin <= d && d <= dmax)) continue;
            bonds[ia].emplace_back(b, d);
            bonds[ib].emplace_back(a, d);
        }
    }
    return bonds;
}

// Does x have a partner below atom i other than the two excluded ones?
bool has_partner(const Partners& bonds, int x, int i, int skip1 = 0, int skip2 = 0) {
    for (const auto& [p, d] : bonds[static_cast<std::size_t>(x - 1)]) {
        if (p >= i) break;
        if (p != skip1 && p != skip2) return true;
    }
    return false;
}

// The partner of x below atom i, other than the excluded ones, at the smallest positive
// distance (the lowest number among equals); 0 when there is none.
int nearest(const Partners& bonds, int x, int i, int skip1 = 0, int skip2 = 0) {
    int best = 0;
    float best_d = 0.0f;
    for (const auto& [p, d] : bonds[static_cast<std::size_t>(x - 1)]) {
        if (p >= i) break;
        if (p == skip1 || p == skip2 || !(d > 0.0f)) continue;
        if (best == 0 || d < best_d) {
            best = p;
            best_d = d;
        }
    }
    return best;
}

int lowest_other(int skip1, int skip2) {
    int k = 1;
    while (k == skip1 || k == skip2) ++k;
    return k;
}

IVec3 references(const Partners& bonds, int i) {
    IVec3 ref{};
    int n1 = nearest(bonds, i, i);
    if (n1 == 0) n1 = 1;
    ref[0] = n1;
    if (i < 3) return ref;

    int n2 = 0;
    if (has_partner(bonds, n1, i))
        n2 = nearest(bonds, n1, i);
    else if (has_partner(bonds, i, i, n1))
        n2 = nearest(bonds, i, i, n1);
    if (n2 == 0) n2 = lowest_other(n1, 0);
    ref[1] = n2;
    if (i < 4) return ref;

    int n3 = 0;
    if (has_partner(bonds, n2, i, n1))
        n3 = nearest(bonds, n2, i, n1);
    else if (has_partner(bonds, n1, i, n2))
        n3 = nearest(bonds, n1, i, n2);
    else if (has_partner(bonds, i, i, n1, n2))
        n3 = nearest(bonds, i, i, n1, n2);
    if (n3 == 0) n3 = lowest_other(n1, n2);
    ref[2] = n3;
    return ref;
}

}  // namespace

void Connectivity(Molecule_Record& molecule, std::optional<float> Dmin, std::optional<float> Dmax) {
    const float dmin = Dmin.value_or(0.6f), dmax = Dmax.value_or(3.0f);
    if (molecule.COORD_KIND != "C") {
        Set_Molecule_Error("Error in Connectivity: the input molecule is not in Cartesian coordinates");
        return;
    }
    const int n = detail::atoms_held(molecule);
    if (n < 1) return;

    Partners bonds = bond_search(molecule, n, dmin, dmax);

    bool ordered = true;
    for (int r = 2; r <= n && ordered; ++r) ordered = has_partner(bonds, r, r);
    if (!ordered) {
        // Atom 1, then the partners of each atom by number; atoms bonded to nothing follow in
        // their input order, so that every atom keeps a place.
        std::vector<int> order{1};
        std::vector<char> listed(static_cast<std::size_t>(n) + 1, 0);
        listed[1] = 1;
        for (int a = 1; a <= n; ++a)
            for (const auto& [b, d] : bonds[static_cast<std::size_t>(a - 1)])
                if (!listed[static_cast<std::size_t>(b)]) {
                    listed[static_cast<std::size_t>(b)] = 1;
                    order.push_back(b);
                }
        for (int a = 2; a <= n; ++a)
            if (!listed[static_cast<std::size_t>(a)]) order.push_back(a);
        Molecule_Record scratch = molecule;
        for (int p = 2; p <= n; ++p) detail::copy_atom(molecule, order[static_cast<std::size_t>(p - 1)], scratch, p);
        molecule = std::move(scratch);
        bonds = bond_search(molecule, n, dmin, dmax);
    }

    for (int k = 1; k <= n; ++k) molecule.CONN[static_cast<std::size_t>(k - 1)] = k == 1 ? IVec3{} : references(bonds, k);
}

}  // namespace Molecule_Tools
