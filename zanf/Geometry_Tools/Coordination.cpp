// The coordination record, its sizing rule, and the neighbour search with its listing.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Geometry_Tools/Internal.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Text_Tools.h"

using Geometry_Tools::detail::append_f3;
using Geometry_Tools::detail::write_angles_head;
using Geometry_Tools::detail::write_distances_head;

namespace Geometry_Tools {

namespace detail {

// Shifts a label inside a fixed field of six characters. One character moves to the third column
// ("C" becomes "  C   "), two to five move right by one ("Fe1" becomes " Fe1  "), and a blank or
// full six-character label comes back unshifted, since a full one has no room to move.
std::string short_label(std::string_view label) {
    const std::string six = base::pad(base::cut(label, 6), 6);
    const int n = base::len_trim(six);
    if (n < 1 || n > 5) return six;
    std::string moved(6, ' ');
    moved.replace(n == 1 ? 2 : 1, static_cast<std::size_t>(n), six, 0, static_cast<std::size_t>(n));
    return moved;
}

// Must run before start, which reads s, dmax and r. r is the half-width of the search box on each
// axis in cell fractions: with s = 10 and dmax = 3 it is 0.3.
void Box_Search::prepare(const Vec3& s_in, float dmax_in) {
    s = s_in;
    dmax = dmax_in;
    for (int c = 0; c < 3; ++c) r[c] = double(dmax) / double(s[c]);
}

// Sets up the lattice translations to try for one image xx around xo. It returns false as soon as
// one axis has no candidate; the members are then only partly updated, so the box may be visited
// only after a true result.
bool Box_Search::start(const Vec3& xo_in, const Vec3& xx_in, std::span<const Vec3> centring) {
    nv = static_cast<int>(centring.size());
    // The windows first (most images fail on the first axis), the tests only then.
    for (int c = 0; c < 3; ++c) {
        // The sentinels keep lo > hi when no centring vector has a window on this axis, which the
        // test after the loop takes as "nothing in range".
        int lo = INT_MAX, hi = INT_MIN;
        for (int v = 0; v < nv; ++v) {
            const Axis_Window w = axis_window(xo_in[c], xx_in[c], centring[v][c], r[c]);
            if (w.lo > w.hi) continue;
            lo = std::min(lo, w.lo);
            hi = std::max(hi, w.hi);
        }
        if (lo > hi) return false;
        // One index range serves all centring vectors, as the union of their windows: [-1, 0] and
        // [0, 1] give first = -1 and count = 3. Translations that suit only some of the vectors
        // are sorted out by the pass table below.
        first[c] = lo;
        count[c] = hi - lo + 1;
    }
    xo = xo_in;
    xx = xx_in;
    lattice = centring;
    row_chords = false;
    // The chords work from a single offset u, so they apply only with one centring vector. A
    // negative dmax is kept out because squaring R would lose its sign.
    if (chords && nv == 1 && dmax >= 0.0f) {
        // The float positions and distances of the test differ from the exact ones by far
        // less than this widening: 1e-4 of dmax, 1e-3 A, and 8e-6 of the largest coordinate
        // times the cell's size.
        double X = 0.0;
        for (int c = 0; c < 3; ++c) {
            u[c] = double(xx_in[c]) + double(centring[0][c]) - double(xo_in[c]);
            // Largest translation size on this axis; first + count is one past the last index, so
            // the bound errs on the large side.
            const double t = std::max(std::fabs(double(first[c])), std::fabs(double(first[c]) + count[c]));
            X = std::max(X, std::fabs(double(xo_in[c])) + std::fabs(double(xx_in[c])) + std::fabs(double(centring[0][c])) + t);
        }
        // The square root of the trace of G bounds how far a fractional error can stretch in
        // Cartesian space. For dmax = 3, X = 2 and a root of 20, R is 3.0003 + 0.001 + 0.00032,
        // about 3.0016.
        const double R = double(dmax) * (1.0 + 1.0e-4) + 1.0e-3 + 8.0e-6 * X * std::sqrt(G[0][0] + G[1][1] + G[2][2]);
        R2 = R * R;
        row_chords = std::isfinite(R2) && std::isfinite(u[0]) && std::isfinite(u[1]) && std::isfinite(u[2]);
    }
    for (int c = 0; c < 3; ++c) {
        const int width = count[c];
        // One flag per translation and centring vector, stored at t * nv + v; any[c][t] is set
        // when at least one vector passes at that translation.
        pass[c].assign(static_cast<std::size_t>(width) * nv, 0);
        any[c].assign(static_cast<std::size_t>(width), 0);
        bool found = false;
        for (int t = 0; t < width; ++t)
            for (int v = 0; v < nv; ++v) {
                const float T = centring[v][c] + static_cast<float>(first[c] + t);
                if (box_pass(xo[c], xx[c] + T, s[c], dmax)) {
                    pass[c][static_cast<std::size_t>(t) * nv + v] = 1;
                    any[c][t] = 1;
                    found = true;
                }
            }
        if (!found) return false;
    }
    return true;
}

// Builds G as the product of m transposed with m, so that the squared length of a fractional
// difference D is D'GD. H is the same form with the third component eliminated at its minimum,
// which gives the smallest squared length possible for given first and second components. start
// reads G and chords, so this has to come before it.
void Box_Search::bound_by(const Mat3& m) {
    chords = false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            G[i][j] = double(m[0][i]) * double(m[0][j]) + double(m[1][i]) * double(m[1][j]) + double(m[2][i]) * double(m[2][j]);
    // Written as a negated comparison so that a NaN also leaves chords off; G[2][2] is a divisor
    // from here on.
    if (!(G[2][2] > 0.0)) return;
    H[0] = G[0][0] - G[0][2] * G[0][2] / G[2][2];
    H[1] = G[0][1] - G[0][2] * G[1][2] / G[2][2];
    H[2] = G[1][1] - G[1][2] * G[1][2] / G[2][2];
    // H[2] is the divisor A when chord2 solves for the second axis, so it must be strictly
    // positive.
    bool finite = std::isfinite(H[0]) && std::isfinite(H[1]) && H[2] > 0.0 && std::isfinite(H[2]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) finite = finite && std::isfinite(G[i][j]);
    chords = finite;
}

namespace {

// The indices [lo, hi] of the box axis (first index f, count n, offset w = the axis' part of
// xx - xo) whose D = w + f + index satisfies A D^2 + 2 B D + C <= 0 (A > 0), one index wider on
// each side; err bounds the rounding of the discriminant. false when none is in the box.
bool chord_indices(double A, double B, double C, double err, double w, int f, int n, int& lo, int& hi) {
    const double disc = B * B - A * C;
    if (!(disc >= -err)) return false;  // also a NaN
    // Adding err under the root widens the interval, so rounding can't drop an index that lies
    // right on the boundary.
    const double h = std::sqrt(std::max(disc, 0.0) + err) / A;
    if (!(std::fabs(B / A) + h < 1.0e12)) {  // beyond what the rounding margin covers: the whole row
        lo = 0;
        hi = n - 1;
        return n > 0;
    }
    // Solves for the index at both roots. With A = 1, B = 0, C = -4, err = 0, w = 0.3, f = -3 and
    // n = 7, h is 2 and the exact indices are 1 to 4; the extra one on each side gives 0 to 5.
    const double low = std::ceil(-B / A - h - w - f) - 1.0, high = std::floor(-B / A + h - w - f) + 1.0;
    // The comparisons stay in double, and the conversion to int follows only after clamping,
    // because low and high can lie far outside the int range.
    if (!(low <= high) || high < 0.0 || low > double(n - 1)) return false;
    lo = low < 0.0 ? 0 : static_cast<int>(low);
    hi = high > double(n - 1) ? n - 1 : static_cast<int>(high);
    return lo <= hi;
}

}  // namespace

// Range of second-axis indices worth trying for first-axis index a. It uses H, so it asks whether
// any real third component could come within R; a row it keeps may still hold no integer
// translation. u and R2 must come from the chord branch of start.
bool Box_Search::chord2(int a, int& lo, int& hi) const {
    const double D1 = u[0] + first[0] + a;
    const double B = H[1] * D1, C = H[0] * D1 * D1 - R2;
    // The rounding of H (differences of products of G) is bounded by the sizes of its terms.
    const double scale = (G[0][0] + G[0][2] * G[0][2] / G[2][2]) * D1 * D1;
    const double Bs = (std::fabs(G[0][1]) + std::fabs(G[0][2] * G[1][2]) / G[2][2]) * std::fabs(D1);
    const double As = G[1][1] + G[1][2] * G[1][2] / G[2][2];
    const double err = 1.0e-12 * (Bs * Bs + As * (std::fabs(C) + scale + R2));
    return chord_indices(H[2], B, C, err, u[1], first[1], count[1], lo, hi);
}

// With the first two indices fixed, the full form G is a quadratic in the third component alone,
// and its roots bound the row. err scales with the absolute sizes of the terms, as these may
// cancel in Q.
bool Box_Search::chord3(int a, int b, int& lo, int& hi) const {
    const double D1 = u[0] + first[0] + a, D2 = u[1] + first[1] + b;
    const double B = G[0][2] * D1 + G[1][2] * D2;
    const double Q = G[0][0] * D1 * D1 + 2.0 * G[0][1] * D1 * D2 + G[1][1] * D2 * D2;
    const double scale = G[0][0] * D1 * D1 + 2.0 * std::fabs(G[0][1] * D1 * D2) + G[1][1] * D2 * D2;
    const double Bs = std::fabs(G[0][2] * D1) + std::fabs(G[1][2] * D2);
    const double err = 1.0e-12 * (Bs * Bs + G[2][2] * (scale + R2));
    return chord_indices(G[2][2], B, Q - R2, err, u[2], first[2], count[2], lo, hi);
}

}  // namespace detail

namespace {

// Shared result for lookups out of range, so that at can return a reference in every case.
const Neighbour_Slot EMPTY_SLOT{};

std::string label5(const Atom_Tools::Atom_Record& atom) { return base::pad(base::cut(atom.LABEL, 5), 5); }


}  // namespace

// Both indices count from 1. The upper limit for slot is the number of neighbours stored for that
// atom, not MAX_COOR. The reference lasts only until the record is rebuilt or freed.
const Neighbour_Slot& Coordination_Record::at(int slot, int atom) const {
    if (atom < 1 || atom > static_cast<int>(slots.size())) return EMPTY_SLOT;
    const std::vector<Neighbour_Slot>& list = slots[atom - 1];
    if (slot < 1 || slot > static_cast<int>(list.size())) return EMPTY_SLOT;
    return list[slot - 1];
}

// Sets the neighbour limit per atom to the larger of atoms times operators and the truncated cube
// of dmax / 0.4. For dmax = 2 the cube is 125, so 10 atoms with 8 operators get 125, and 20 atoms
// get 160.
void Make_Coordination(int atom_count, int operator_count, float dmax, int& capacity) {
    const float q = dmax / 0.4f;
    const float v = (q * q) * q;
    const int t = base::trunc_int(v);
    // 32-bit signed product, wrapping as the design's integer arithmetic does.
    const int p = static_cast<int>(static_cast<std::uint32_t>(
        static_cast<std::int64_t>(atom_count) * static_cast<std::int64_t>(operator_count)));
    capacity = p >= t ? p : t;
    Coordination_Record fresh;
    fresh.ATOM_COUNT = atom_count;
    fresh.MAX_COOR = capacity;
    const std::size_t n = static_cast<std::size_t>(std::max(0, atom_count));
    fresh.COORD_NUM.assign(n, 0);
    // The lists start empty; capacity is a limit that the search checks, not a size allocated
    // here.
    fresh.slots.resize(n);
    // The shared record is replaced only once the new one is complete.
    coordination = std::move(fresh);
}

void Free_Coordination() { coordination = Coordination_Record{}; }

// Fills the shared coordination record with the neighbours of each atom within dmax and, given a
// positive unit, lists distances and angles. Angles are only written out, never stored.
void Search_Distances_Angles(float dmax, float dangl, const Cell_Type& cell, const SpaceGroup_Record& group,
                             const Atom_Set& atoms, std::optional<int> unit) {
    Clear_Geom_Error();
    // The loops stay within the atoms present, while the record is sized from N_ATOMS; n is never
    // larger than that size.
    const int n = std::clamp(atoms.N_ATOMS, 0, static_cast<int>(atoms.ATOM.size()));
    int capacity = 0;
    Make_Coordination(atoms.N_ATOMS, group.GENERAL_MULTIPLICITY, dmax, capacity);
    const bool listing = unit && *unit > 0;
    const int lu = listing ? *unit : 0;
    const Vec3 s = {1.0f / cell.rcell[0], 1.0f / cell.rcell[1], 1.0f / cell.rcell[2]};
    const int r = group.NUM_REDUCED_OPS;
    // With CENTRE_CODE 2 the operators after the first r are those combined with the inversion, so
    // r = 4 gives 8. The clamp keeps the loop inside SYMOP.
    int G = group.CENTRE_CODE == 2 ? 2 * r : r;
    G = std::clamp(G, 0, static_cast<int>(group.SYMOP.size()));
    const int nc = std::clamp(group.NUM_CENTRING, 0, static_cast<int>(group.LATT_TRANS.size()));
    const std::span<const Vec3> centring(group.LATT_TRANS.data(), static_cast<std::size_t>(nc));

    if (group.CENTRE_CODE == 2 && listing) {
        base::write_line(lu, "");
        detail::write_inversion_operators(lu, group, r);
    }

    std::vector<Vec3> images;
    std::vector<Vec3> positions;
    detail::Box_Search box;
    box.prepare(s, dmax);
    std::string out;
    for (int i = 1; i <= n; ++i) {
        const Atom_Tools::Atom_Record& ai = atoms.ATOM[i - 1];
        const Vec3 xo = ai.X;
        const std::string li = label5(ai);
        if (listing) {
            write_distances_head(lu, dmax, li, xo);
        }
        coordination.COORD_NUM[i - 1] = 0;
        int L = 0;
        positions.clear();
        std::vector<Neighbour_Slot>& slots = coordination.slots[i - 1];
        for (int k = 1; k <= n; ++k) {
            const Atom_Tools::Atom_Record& ak = atoms.ATOM[k - 1];
            // Seeding with xo stops the central atom from being its own neighbour. The list starts
            // afresh for each k, so it removes repeated images of one atom on a special position
            // but not a different atom on the same site.
            images.assign(1, xo);
            for (int j = 1; j <= G; ++j) {
                const Vec3 xx = SpaceGroup_Tools::Apply_SymOp(group.SYMOP[j - 1], ak.X);
                if (!box.start(xo, xx, centring)) continue;
                const bool ok = box.visit([&](const Vec3& T, const Vec3& x1) {
                    for (const Vec3& p : images)
                        if (std::fabs(x1[0] - p[0]) + std::fabs(x1[1] - p[1]) + std::fabs(x1[2] - p[2]) <= 0.001f)
                            return true;
                    const float d = detail::length(detail::mat_vec(cell.Cr_Orth_cel, detail::sub(x1, xo)));
                    // Returning true moves on to the next translation; false ends the visit.
                    if (d > dmax || d < 0.001f) return true;
                    ++L;
                    // Overflow ends the whole search, not just this atom. COORD_NUM of the atom
                    // stays 0 because it is written only after all k are done, and later atoms
                    // keep empty lists.
                    if (L > coordination.MAX_COOR) {
                        set_geom_error(std::string(TOO_MANY_DISTANCES_MESSAGE) + li);
                        return false;
                    }
                    images.push_back(x1);
                    slots.push_back({k, 0, d, 0.0f, T});
                    // Kept parallel to slots: the angle part reads both with the same index.
                    positions.push_back(x1);
                    if (listing) {
                        out.clear();
                        out += ' ';
                        base::append_I(out, i, 4);
                        base::append_I(out, k, 4);
                        base::append_I(out, j, 4);
                        out += "  (" + li + ")-(" + label5(ak) + "):";
                        base::append_F(out, d, 9, 4);
                        out += "   ";
                        append_f3(out, x1, 8, 4);
                        out += "  " + base::pad(Text_Tools::Padded_Fraction_Vector(T), 40);
                        const std::string op = base::trim(group.SYMOPSYMB.size() >= std::size_t(j)
                                                              ? std::string_view(group.SYMOPSYMB[j - 1])
                                                              : std::string_view());
                        // The operator symbol starts at offset 84. The line is first padded to
                        // reach its end, as replace needs that offset to exist.
                        if (out.size() < 84 + op.size()) out.resize(84 + op.size(), ' ');
                        out.replace(84, op.size(), op);
                        base::write_line(lu, out);
                    }
                    return true;
                });
                if (!ok) return;
            }
        }
        coordination.COORD_NUM[i - 1] = L;

        if (dangl > 0.001f && listing) {
            write_angles_head(lu, li, xo);
            for (int a = 1; a <= L; ++a) {
                const float d1 = slots[a - 1].dist;
                if (d1 < 0.001f || d1 > dangl) continue;
                const std::string la = label5(atoms.ATOM[slots[a - 1].atom - 1]);
                // Starting at a + 1 takes each pair of neighbours once.
                for (int b = a + 1; b <= L; ++b) {
                    const float d2 = slots[b - 1].dist;
                    if (d2 < 0.001f || d2 > dangl) continue;
                    const float d3 = detail::length(
                        detail::mat_vec(cell.Cr_Orth_cel, detail::sub(positions[b - 1], positions[a - 1])));
                    // Two neighbours on one site make no triangle (the angle at b would be
                    // a 0/0): the pair is left out, as in the report with deviations.
                    if (d3 < 0.0001f) continue;
                    // Law of cosines for the angle at the central atom. For d1 = 3, d2 = 4, d3 = 5
                    // the argument is 0.5 * (0.75 + 1.3333 - 2.0833) = 0, so 90 degrees; the next
                    // line gives 0.8, or 36.87 degrees, at b, leaving 53.13 at a.
                    const float Ai = Numeric_Tools::Arc_Cos_Deg(0.5f * (d1 / d2 + d2 / d1 - d3 * d3 / d1 / d2));
                    const float Ab = Numeric_Tools::Arc_Cos_Deg(0.5f * (d3 / d2 + d2 / d3 - d1 * d1 / d3 / d2));
                    const float Aa = 180.0f - Ai - Ab;
                    const std::string lb = label5(atoms.ATOM[slots[b - 1].atom - 1]);
                    base::write_line(lu, "");
                    out = "     Atm-1   Atm-2   Atm-3            d12 =" + base::fmt_F(d1, 8, 4) + "  d23 =" +
                          base::fmt_F(d2, 8, 4) + "   d13 =" + base::fmt_F(d3, 8, 4);
                    base::write_line(lu, out);
                    // The middle label is the vertex of the angle.
                    base::write_line(lu, "    (" + la + ")-(" + li + ")-(" + lb + "):" + base::fmt_F(Ai, 8, 3));
                    base::write_line(lu, "    (" + li + ")-(" + lb + ")-(" + la + "):" + base::fmt_F(Ab, 8, 3));
                    base::write_line(lu, "    (" + li + ")-(" + la + ")-(" + lb + "):" + base::fmt_F(Aa, 8, 3));
                    out = "         (" + la + ") :";
                    append_f3(out, positions[a - 1], 8, 4);
                    out += "  (" + lb + ") :";
                    append_f3(out, positions[b - 1], 8, 4);
                    base::write_line(lu, out);
                }
            }
        }
    }
}

// Lists operators r + 1 to 2r in two columns, odd numbers left and even numbers right. For r = 1
// the only entry is number 2, so the left column stays blank.
void detail::write_inversion_operators(int unit, const SpaceGroup_Record& group, int r) {
    base::write_line(unit, " => Symmetry operators combined with inversion centre:");
    std::vector<std::string> lines(12, std::string(80, ' '));
    int line = 0, evens = 0;
    for (int op = r + 1; op <= 2 * r && op <= static_cast<int>(group.SYMOPSYMB.size()); ++op) {
        // An even operator closes a line, so this guards the fixed block of 12 lines.
        if (line >= 12) break;
        const std::string text = " => SYMM(" + base::fmt_I(op, 2) + "): " + base::trim(group.SYMOPSYMB[op - 1]);
        if (op % 2 == 1) {
            lines[line].replace(0, 34, base::pad(base::cut(text, 34), 34));
        } else {
            lines[line].replace(35, 35, base::pad(base::cut(text, 35), 35));
            ++line;
            ++evens;
        }
    }
    // Writes one line more than were closed, which covers a last line holding only an odd
    // operator; after an even one the extra line is blank. For r = 4, operators 5 to 8 fill two
    // lines and three are written.
    for (int l = 0; l < std::min(12, 1 + evens); ++l) base::write_line(unit, lines[l]);
}

}  // namespace Geometry_Tools
