// Orbit numbers of a point list, and the coordination searches under every operator of a
// group: all atoms, or one atom and the atoms around it.
#include <algorithm>
#include <cmath>

#include "base/Text.h"
#include "zanf/Geometry_Tools/Internal.h"
#include "zanf/Numeric_Tools.h"

namespace Geometry_Tools {
namespace {

// One search, with everything fixed once per call.
class Central_Search {
public:
    Central_Search(int capacity, float dmax, const Cell_Type& cell, const SpaceGroup_Record& group,
                   const Atom_Set& atoms)
        : dmax_(dmax), cell_(cell), group_(group), atoms_(atoms) {
        n_ = std::clamp(atoms.N_ATOMS, 0, static_cast<int>(atoms.ATOM.size()));
        m_ = std::clamp(group.GENERAL_MULTIPLICITY, 0, static_cast<int>(group.SYMOP.size()));
        // The record holds MAX_COOR slots per atom: never more, whatever the caller passes.
        limit_ = std::min(capacity, coordination.MAX_COOR);
        // Atoms with no place in the shared record are not searched as centres, but run still
        // takes them as neighbours, since its loop over k goes up to n_.
        centrals_ = std::min({n_, static_cast<int>(coordination.COORD_NUM.size()),
                              static_cast<int>(coordination.slots.size())});
        const Vec3 s = {1.0f / cell.rcell[0], 1.0f / cell.rcell[1], 1.0f / cell.rcell[2]};
        box_.prepare(s, dmax);
    }
    int atom_count() const { return n_; }
    int central_count() const { return centrals_; }

    // The neighbours of atom i (1-based) into the record; false (with the error state set
    // and the atom's list emptied) when they do not fit in the capacity.
    bool run(int i) {
        static const Vec3 NO_CENTRING[1] = {{0.0f, 0.0f, 0.0f}};
        const Vec3 xo = atoms_.ATOM[i - 1].X;
        std::vector<Neighbour_Slot>& slots = coordination.slots[i - 1];
        int L = 0;
        for (int k = 1; k <= n_; ++k) {
            // The list restarts for each neighbour atom with the centre as its first entry, which
            // drops the centre's own identity image. An atom on a special position, put on one
            // place by several operators, is listed once, under the lowest j. Two different atoms
            // that share a site are both kept.
            images_.assign(1, xo);
            for (int j = 1; j <= m_; ++j) {
                const Vec3 xx = SpaceGroup_Tools::Apply_SymOp(group_.SYMOP[j - 1], atoms_.ATOM[k - 1].X);
                if (!box_.start(xo, xx, NO_CENTRING)) continue;
                // The callback returns true to go on to the next translation and false to stop the
                // visit, which happens only when an accepted neighbour finds no room.
                const bool ok = box_.visit([&](const Vec3& T, const Vec3& x1) {
                    for (const Vec3& p : images_)
                        if (std::fabs(x1[0] - p[0]) + std::fabs(x1[1] - p[1]) + std::fabs(x1[2] - p[2]) <= 0.001f)
                            return true;
                    const float d = detail::length(detail::mat_vec(cell_.Cr_Orth_cel, detail::sub(x1, xo)));
                    // A distance equal to dmax is kept. The lower bound is a length, whereas the
                    // duplicate test above sums fractional differences.
                    if (d > dmax_ || d < 0.001f) return true;
                    // Tested only after a neighbour is accepted, so exactly limit_ of them fit and
                    // the next one fails.
                    if (L >= limit_) return false;
                    ++L;
                    images_.push_back(x1);
                    // Slots past the new count keep what they held, and so does DIST_SIGMA.
                    if (static_cast<int>(slots.size()) < L) slots.resize(static_cast<std::size_t>(L));
                    Neighbour_Slot& slot = slots[L - 1];
                    slot.atom = k;
                    slot.symop = j;
                    slot.dist = d;
                    slot.transl = T;
                    return true;
                });
                if (!ok) {
                    coordination.COORD_NUM[i - 1] = 0;
                    set_geom_error(std::string(TOO_MANY_DISTANCES_MESSAGE) +
                                   base::pad(base::cut(atoms_.ATOM[i - 1].LABEL, 5), 5));
                    return false;
                }
            }
        }
        coordination.COORD_NUM[i - 1] = L;
        return true;
    }

private:
    float dmax_;
    const Cell_Type& cell_;
    const SpaceGroup_Record& group_;
    const Atom_Set& atoms_;
    int n_ = 0, m_ = 0, limit_ = 0, centrals_ = 0;
    detail::Box_Search box_;
    std::vector<Vec3> images_;
};

}  // namespace

// Each point still without a tag opens the next orbit and gives its number to every untagged point
// that one of its images meets, up to a lattice vector. Applying the operators to this first
// member alone is enough because they form a group. With x and -x, points at 0.1, 0.9 and 0.5 on
// one axis get 1, 1 and 2.
void Set_Point_Orbits(const SpaceGroup_Record& group, Point_Set& points) {
    std::fill(points.POINT_TAG.begin(), points.POINT_TAG.end(), 0);
    const int n = std::clamp(points.POINT_COUNT, 0,
                             static_cast<int>(std::min(points.POINT_X.size(), points.POINT_TAG.size())));
    const int m = std::clamp(group.GENERAL_MULTIPLICITY, 0, static_cast<int>(group.SYMOP.size()));
    int orbit = 0;
    for (int i = 0; i < n; ++i) {
        if (points.POINT_TAG[i] != 0) continue;
        points.POINT_TAG[i] = ++orbit;
        const Vec3 x = points.POINT_X[i];
        for (int k = 0; k < m; ++k) {
            const Vec3 y = Numeric_Tools::Reduce_Into_Cell(SpaceGroup_Tools::Apply_SymOp(group.SYMOP[k], x));
            for (int j = 0; j < n; ++j)
                if (points.POINT_TAG[j] == 0 &&
                    SpaceGroup_Tools::Is_Lattice_Vector_Letter(detail::sub(points.POINT_X[j], y), group.LATTICE_LETTER))
                    points.POINT_TAG[j] = orbit;
        }
    }
}

void Search_Coordination(int capacity, float dmax, const Cell_Type& cell, const SpaceGroup_Record& group,
                         const Atom_Set& atoms) {
    Central_Search search(capacity, dmax, cell, group, atoms);
    for (int i = 1; i <= search.central_count(); ++i)
        if (!search.run(i)) {
            // As the search with listing leaves it: the atoms after the failing one have none.
            for (int r = i; r <= search.central_count(); ++r) coordination.COORD_NUM[r - 1] = 0;
            return;
        }
}

// Renews the record around one atom: its own list is searched again, then the lists of the atoms
// that were its neighbours before or are now. The record has to hold the result of an earlier
// search of the same atoms, because the old neighbours are read from it.
void Search_Partial_Coordination(int atom, int capacity, float dmax, const Cell_Type& cell,
                                 const SpaceGroup_Record& group, const Atom_Set& atoms) {
    Central_Search search(capacity, dmax, cell, group, atoms);
    const int n = search.atom_count();
    if (atom < 1 || atom > search.central_count()) return;
    std::vector<char> old_mark(static_cast<std::size_t>(n) + 1, 0), new_mark(static_cast<std::size_t>(n) + 1, 0);
    auto mark_neighbours = [&](std::vector<char>& mark) {
        for (int s = 1; s <= coordination.COORD_NUM[atom - 1]; ++s) {
            const int k = coordination.N_COOATM(s, atom);
            if (k >= 1 && k <= n) mark[k] = 1;
        }
    };
    old_mark[atom] = 1;
    // Has to come before run, which overwrites the slots that the old neighbours are read from.
    mark_neighbours(old_mark);
    if (!search.run(atom)) return;
    // The atom itself is done by now. If one of its own images is a neighbour, new_mark selects it
    // again, and the second search gives the same list.
    old_mark[atom] = 0;
    mark_neighbours(new_mark);
    // A failure ends the loop: that atom is left with count 0, and the marked atoms after it keep
    // their earlier lists.
    for (int K = 1; K <= search.central_count(); ++K)
        if (old_mark[K] || new_mark[K])
            if (!search.run(K)) return;
}

}  // namespace Geometry_Tools
