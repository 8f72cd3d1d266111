// Distances in the cell's own atom list (lattice translations and centring vectors only),
// with their distinct values and the neighbouring matrix, and the distance listing of an
// atom list under its space group.
#include <algorithm>
#include <cmath>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Geometry_Tools/Internal.h"
#include "zanf/Text_Tools.h"

using Geometry_Tools::detail::append_f3;

namespace Geometry_Tools {
namespace {

const std::string P1_HEADER =
    " Orig. extr.                    Distance     tx   ty   tz       x_ext   y_ext   z_ext";
const std::string LISTING_HEADER =
    " Orig. extr. p.equiv.           Distance     tx   ty   tz       x_ext   y_ext   z_ext";
constexpr std::string_view TOO_MANY_CONNECTED_MESSAGE = "Too many connected atoms! in sub. P1_dist";


// The translation text from column `from`, the position written over its tail from column
// `at` on.
void append_translation_position(std::string& out, const Vec3& T, const Vec3& x1, std::size_t at) {
    // The text is laid down 40 wide and then cut before column `at`, so that the position starts
    // in a fixed column whatever the translation. In P1_dist the line is 42 long here and `at` is
    // 62, which leaves columns 43 to 61 to the translation.
    out += base::pad(Text_Tools::Padded_Fraction_Vector(T), 40);
    out.resize(at - 1, ' ');
    append_f3(out, x1, 8, 4);
}

bool duplicate(const std::vector<Vec3>& images, const Vec3& x1) {
    for (const Vec3& p : images)
        if (std::fabs(x1[0] - p[0]) + std::fabs(x1[1] - p[1]) + std::fabs(x1[2] - p[2]) <= 0.001f) return true;
    return false;
}

std::string label_cut(std::string_view label, std::size_t n) { return base::pad(base::cut(label, n), n); }

}  // namespace

// For each atom i the images of every atom k pass a box, a duplicate and a distance test. A
// survivor goes to the listing, the count matrix, the neighbour lists of i and, when new, the
// distinct distances. No symmetry operator is applied, so symmetry-related atoms have to be in the
// list already.
void P1_dist(float dmax, const Cell_Type& cell, const SpaceGroup_Record& group, Atom_Tools::Cell_Atoms_Record& atoms,
             std::optional<int> unit) {
    Clear_Geom_Error();
    const bool listing = unit && *unit > 0;
    const int lu = listing ? *unit : 0;
    const float q = dmax / 1.1f;
    const float v = ((0.74048f * q) * q) * q;
    // This cap on the neighbours of one atom grows with the cube of dmax: 3.3 gives q = 3, v =
    // 19.99 and L = 60.
    const int L = 3 * base::nint(v);
    const int n = std::clamp(atoms.N_ATOMS, 0, static_cast<int>(std::min(atoms.LABELS.size(), atoms.XYZ.size())));
    // The record's neighbour slots per atom, as far as every one of its three lists has them.
    std::size_t slots = n > 0 && static_cast<int>(std::min({atoms.NEIGHBOUR_ATOM.size(), atoms.NEIGHBOUR_DIST.size(),
                                                             atoms.NEIGHBOUR_SHIFT.size()})) >= n
                            ? static_cast<std::size_t>(-1)
                            : 0;
    // The shortest row sets the limit for every atom: rows of 40, 40 and 12 slots leave 12.
    for (int i = 0; i < n && slots > 0; ++i)
        slots = std::min({slots, atoms.NEIGHBOUR_ATOM[i].size(), atoms.NEIGHBOUR_DIST[i].size(),
                          atoms.NEIGHBOUR_SHIFT[i].size()});
    // A negative L is raised to 0 first, as the conversion would turn it into a huge unsigned
    // number. With a limit of 0 the first neighbour found ends the routine with the error.
    const int limit = static_cast<int>(std::min<std::size_t>(slots, static_cast<std::size_t>(std::max(L, 0))));
    if (static_cast<int>(atoms.NEIGHBOUR_COUNT.size()) < n) atoms.NEIGHBOUR_COUNT.resize(static_cast<std::size_t>(n), 0);

    int nc[3];
    float s[3];
    for (int c = 0; c < 3; ++c) {
        // Cells are searched from -nc to nc: dmax 4 on an edge of 10 gives 0 + 3, so seven steps.
        // The window does not depend on the coordinates, so the atoms have to lie in or near one
        // common cell.
        nc[c] = base::nint(dmax / cell.cell[c]) + 3;
        s[c] = 1.0f / cell.rcell[c];
    }
    // LATT_TRANS has to contain the zero vector for plain cell translations to be tried; with nv =
    // 0 no neighbour is found.
    const int nv = std::clamp(group.NUM_CENTRING, 0, static_cast<int>(group.LATT_TRANS.size()));
    // Row i, column k counts the images of k around i. An atom's own translations land on the
    // diagonal: a single atom in a primitive cubic cell of edge 3 gets 6 there with dmax 3.5.
    std::vector<int> matrix(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
    int D = 0;
    std::vector<Vec3> images;
    std::string out;
    for (int i = 1; i <= n; ++i) {
        const Vec3 xo = atoms.XYZ[i - 1];
        const std::string li = label_cut(atoms.LABELS[i - 1], 6);
        const std::string li_trim = base::trim(li);
        if (listing) detail::write_distances_head(lu, dmax, li, xo, P1_HEADER);
        int U = 0;
        for (int k = 1; k <= n; ++k) {
            images.assign(1, xo);
            const std::string lk = label_cut(atoms.LABELS[k - 1], 6);
            const std::string lk_trim = base::trim(lk);
            const Vec3 x = atoms.XYZ[k - 1];
            for (int t1 = -nc[0]; t1 <= nc[0]; ++t1)
                for (int t2 = -nc[1]; t2 <= nc[1]; ++t2)
                    for (int t3 = -nc[2]; t3 <= nc[2]; ++t3)
                        for (int iv = 0; iv < nv; ++iv) {
                            const Vec3& l = group.LATT_TRANS[iv];
                            const Vec3 T = {l[0] + float(t1), l[1] + float(t2), l[2] + float(t3)};
                            const Vec3 x1 = {x[0] + T[0], x[1] + T[1], x[2] + T[2]};
                            if (!detail::box_pass(xo[0], x1[0], s[0], dmax) || !detail::box_pass(xo[1], x1[1], s[1], dmax) ||
                                !detail::box_pass(xo[2], x1[2], s[2], dmax))
                                continue;
                            if (duplicate(images, x1)) continue;
                            const float d = detail::length(detail::mat_vec(cell.Cr_Orth_cel, detail::sub(x1, xo)));
                            if (d > dmax || d < 0.001f) continue;
                            images.push_back(x1);
                            if (listing) {
                                out.clear();
                                out += ' ';
                                base::append_I(out, i, 4);
                                base::append_I(out, k, 4);
                                out += "   (" + li + ")-(" + lk + "):";
                                base::append_F(out, d, 10, 4);
                                out += "  ";
                                append_translation_position(out, T, x1, 62);
                                base::write_line(lu, out);
                            }
                            ++matrix[static_cast<std::size_t>(i - 1) * n + (k - 1)];
                            ++U;
                            if (U > limit) {
                                // Leaving here skips the counts: NEIGHBOUR_COUNT of this atom and
                                // the later ones, and PAIR_COUNT, are not updated. The error state
                                // has to be checked before they are read.
                                set_geom_error(TOO_MANY_CONNECTED_MESSAGE);
                                return;
                            }
                            atoms.NEIGHBOUR_ATOM[i - 1][U - 1] = k;
                            atoms.NEIGHBOUR_DIST[i - 1][U - 1] = d;
                            atoms.NEIGHBOUR_SHIFT[i - 1][U - 1] = T;
                            bool known = false;
                            // An entry keeps its first distance and is never averaged: with 2.0000
                            // stored for a label pair, 2.0008 joins it, but 2.0016 opens a new
                            // entry. The same distance between labels that do not match opens one
                            // too.
                            for (int p = 0; p < D && !known; ++p)
                                known = std::fabs(d - atoms.PAIR_VALUES[p]) <= 0.001f &&
                                        Atom_Tools::Label_Pair_Matches(li_trim, lk_trim, atoms.PAIR_LABELS[p]);
                            if (!known) {
                                // The distinct list grows with the record when it is full.
                                if (static_cast<int>(atoms.PAIR_VALUES.size()) <= D)
                                    atoms.PAIR_VALUES.resize(static_cast<std::size_t>(D) + 1, 0.0f);
                                if (static_cast<int>(atoms.PAIR_LABELS.size()) <= D)
                                    atoms.PAIR_LABELS.resize(static_cast<std::size_t>(D) + 1);
                                atoms.PAIR_VALUES[D] = d;
                                atoms.PAIR_LABELS[D] = base::trim(Atom_Tools::Label_Pair_Text(li_trim, lk_trim));
                                ++D;
                            }
                        }
        }
        atoms.NEIGHBOUR_COUNT[i - 1] = U;
    }
    // Entries of an earlier call can remain past D, so only the first PAIR_COUNT belong to this
    // one.
    atoms.PAIR_COUNT = D;
    if (!listing) return;
    base::write_line(lu, "");
    base::write_line(lu, "");
    base::write_line(lu, " -------------------");
    base::write_line(lu, " Neighbouring matrix");
    base::write_line(lu, " -------------------");
    base::write_line(lu, "");
    // Five blanks match the start of each row below, a number in three columns and two blanks, so
    // that the atom numbers stand over their counts.
    out = "     ";
    for (int k = 1; k <= n; ++k) base::append_I(out, k, 3);
    base::write_line(lu, out);
    base::write_line(lu, "");
    for (int i = 1; i <= n; ++i) {
        out.clear();
        base::append_I(out, i, 3);
        out += "  ";
        for (int k = 1; k <= n; ++k) base::append_I(out, matrix[static_cast<std::size_t>(i - 1) * n + (k - 1)], 3);
        base::write_line(lu, out);
    }
    base::write_line(lu, "");
}

// Writes a line for each neighbour as it is found and stores none of them, so no limit on their
// number applies here.
void Write_Distance_Listing(int unit, float dmax, const Cell_Type& cell, const SpaceGroup_Record& group,
                            const Atom_Set& atoms) {
    const int n = std::clamp(atoms.N_ATOMS, 0, static_cast<int>(atoms.ATOM.size()));
    const Vec3 s = {1.0f / cell.rcell[0], 1.0f / cell.rcell[1], 1.0f / cell.rcell[2]};
    const int r = group.NUM_REDUCED_OPS;
    // With CENTRE_CODE 2 the operators run to twice the reduced number, so SYMOP has to hold the
    // inverted ones right after the first r: r = 4 gives j = 1 to 8. The centring vectors are
    // handed to the box search separately.
    const int G = std::clamp(group.CENTRE_CODE == 2 ? 2 * r : r, 0, static_cast<int>(group.SYMOP.size()));
    const int nv = std::clamp(group.NUM_CENTRING, 0, static_cast<int>(group.LATT_TRANS.size()));
    const std::span<const Vec3> centring(group.LATT_TRANS.data(), static_cast<std::size_t>(nv));

    if (group.CENTRE_CODE == 2) detail::write_inversion_operators(unit, group, r);

    // Every translation that passes the box test is searched, however far the images of the
    // operators lie from the cell (a window fixed from dmax alone misses some).
    detail::Box_Search box;
    box.prepare(s, dmax);
    std::vector<Vec3> images;
    std::string out;
    for (int i = 1; i <= n; ++i) {
        const Vec3 xo = atoms.ATOM[i - 1].X;
        const std::string li = label_cut(atoms.ATOM[i - 1].LABEL, 5);
        detail::write_distances_head(unit, dmax, li, xo, LISTING_HEADER);
        for (int k = 1; k <= n; ++k) {
            // Kept across all operators of atom k: on a special position several of them give the
            // same place, and only the first j is printed.
            images.assign(1, xo);
            const std::string lk = label_cut(atoms.ATOM[k - 1].LABEL, 5);
            for (int j = 1; j <= G; ++j) {
                const Vec3 xx = SpaceGroup_Tools::Apply_SymOp(group.SYMOP[j - 1], atoms.ATOM[k - 1].X);
                if (!box.start(xo, xx, centring)) continue;
                // The callback never returns false, so no neighbour stops the visit and its result
                // is not needed.
                box.visit([&](const Vec3& T, const Vec3& x1) {
                    if (duplicate(images, x1)) return true;
                    const float d = detail::length(detail::mat_vec(cell.Cr_Orth_cel, detail::sub(x1, xo)));
                    if (d > dmax || d < 0.001f) return true;
                    images.push_back(x1);
                    out.clear();
                    out += ' ';
                    base::append_I(out, i, 4);
                    base::append_I(out, k, 4);
                    base::append_I(out, j, 4);
                    out += "   (" + li + ")-(" + lk + "):";
                    base::append_F(out, d, 10, 4);
                    out += "  ";
                    append_translation_position(out, T, x1, 66);
                    base::write_line(unit, out);
                    return true;
                });
            }
        }
    }
}

}  // namespace Geometry_Tools
