// The atoms of a cell: storage for one entry per position, the expansion of an atom list
// over the operators of its group (as a new atom list, as cell entries, as labelled position
// lists), the conversions to and from parallel arrays, and the matching of peaks to atoms.
#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Atom_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools/Basics.h"

namespace Atom_Tools {
namespace {

using SpaceGroup_Tools::SpaceGroup_Record;

// The atoms of a set that loops may read: N_ATOMS, but never past what is held.
std::size_t atoms_in_use(const Atom_Set& atoms) {
    // The negative count is raised to 0 before the cast; -1 cast directly to an unsigned size
    // would become a huge number and the list size would win.
    return std::min(static_cast<std::size_t>(std::max(atoms.N_ATOMS, 0)), atoms.ATOM.size());
}

// The operators of the group that may be applied (never more than it holds).
int operator_count(const SpaceGroup_Record& group, int n) {
    // Callers index SYMOP with k - 1 for k up to this result, so the clamp is what keeps those
    // accesses inside the list.
    return std::clamp(n, 0, static_cast<int>(group.SYMOP.size()));
}

// The reduced operators, twice as many with the inversion at the origin.
int primitive_operator_count(const SpaceGroup_Record& group) {
    return operator_count(group, group.CENTRE_CODE == 2 ? 2 * group.NUM_REDUCED_OPS : group.NUM_REDUCED_OPS);
}

// Each component minus its nearest integer: the difference of two fractional positions
// taken to the nearest lattice image, so that 0.999 and 0.001 lie 0.002 apart.
Vec3 nearest_image(const Vec3& a, const Vec3& b) {
    Vec3 d;
    for (int c = 0; c < 3; ++c) {
        // Each component ends between -0.5 and 0.5. For 0.95 and 0.05 the difference 0.90 rounds
        // to 1, which leaves -0.10.
        const float v = a[c] - b[c];
        d[c] = v - std::nearbyint(v);
    }
    return d;
}

// label + "_" + number in 20 characters at most: a label too long is cut so that the suffix
// stays whole.
std::string suffixed_label(std::string_view label, const std::string& number) {
    // With number "12" the suffix takes 3 of the 20 characters and the stem keeps up to 17. The
    // comparison before the subtraction prevents an unsigned wrap for a suffix as long as the
    // whole label.
    const std::string suffix = "_" + number;
    const std::string stem = base::trim(label);
    const std::size_t room = Label_Length > suffix.size() ? Label_Length - suffix.size() : 0;
    return base::cut(stem, room) + suffix;
}

// The number of a position without leading blanks, "**" from 100 on.
std::string two_digit_number(int n) { return n < 100 ? std::to_string(n) : std::string("**"); }

template <class T>
void assign_zero(std::vector<T>& v, std::size_t n) {
    v.assign(n, T{});
}

}  // namespace

// ---- Cell atom storage --------------------------------------------------------------------

void Allocate_Cell_Atoms(int n, int m, float r, Cell_Atoms_Record& record) {
    // The product is formed in 64 bits and then clamped: 100000 times 100000 gives 10000000000,
    // which is held as the largest int instead of overflowing.
    const long long product = static_cast<long long>(n) * static_cast<long long>(m);
    const int c = static_cast<int>(std::clamp<long long>(product, INT32_MIN, INT32_MAX));
    // The estimate grows with the cube of r. For r = 11, x is about 10 and the estimate 740, so
    // the neighbour capacity becomes 740 unless n * m is larger.
    const float x = r / 1.1f;
    const int estimate = base::nint(((0.74048f * x) * x) * x);
    const int k = std::max(c, estimate);
    // Capacities are fixed by the first call. A later call with other arguments clears the storage
    // at its old size but still sets N_ATOMS from the new product: after 40 entries, a call for 80
    // leaves room for 40. Code that walks the entries therefore has to respect the vector sizes as
    // well as the count.
    if (!record.allocated) {
        record.allocated = true;
        record.capacity = std::max(c, 0);
        record.neighbour_capacity = std::max(k, 0);
    }
    const std::size_t cap = static_cast<std::size_t>(record.capacity);
    try {
        // The vectors are sized one after another, so a failed allocation can leave the later ones
        // with their former size. Expand_Atoms_In_Cell takes the smallest of the sizes it writes
        // to for this reason.
        record.LABELS.assign(cap, std::string());
        assign_zero(record.XYZ, cap);
        assign_zero(record.CHARGES, cap);
        assign_zero(record.MOMENTS, cap);
        assign_zero(record.EXTRA_VALUES, cap);
        assign_zero(record.NEIGHBOUR_COUNT, cap);
        // Neighbour storage made since the first call is cleared over its extents.
        for (auto& v : record.NEIGHBOUR_ATOM) std::fill(v.begin(), v.end(), 0);
        for (auto& v : record.NEIGHBOUR_DIST) std::fill(v.begin(), v.end(), 0.0f);
        for (auto& v : record.NEIGHBOUR_SHIFT) std::fill(v.begin(), v.end(), Vec3{});
        std::fill(record.PAIR_VALUES.begin(), record.PAIR_VALUES.end(), 0.0f);
        std::fill(record.PAIR_LABELS.begin(), record.PAIR_LABELS.end(), std::string());
    } catch (const std::bad_alloc&) {
        // Nothing is reported: the record holds what could be had.
    } catch (const std::length_error&) {
    }
    // The count is set even when storage ran out, and it can be negative when n or m is, although
    // the capacity is then 0.
    record.N_ATOMS = c;
}

// Uses the capacities fixed by Allocate_Cell_Atoms, which has to run first; with capacity 0
// nothing is made.
void Allocate_Neighbour_Storage(Cell_Atoms_Record& record) {
    const std::size_t c = static_cast<std::size_t>(std::max(record.capacity, 0));
    const std::size_t k = static_cast<std::size_t>(std::max(record.neighbour_capacity, 0));
    try {
        // Each container is rebuilt only when its outer size differs, so a repeated call keeps the
        // neighbour data already stored.
        if (record.NEIGHBOUR_ATOM.size() != c) record.NEIGHBOUR_ATOM.assign(c, std::vector<int>(k, 0));
        if (record.NEIGHBOUR_DIST.size() != c) record.NEIGHBOUR_DIST.assign(c, std::vector<float>(k, 0.0f));
        if (record.NEIGHBOUR_SHIFT.size() != c) record.NEIGHBOUR_SHIFT.assign(c, std::vector<Vec3>(k, Vec3{}));
        // The pair lists are flat, with c * k slots: 40 atoms with 740 neighbours each need 29600.
        if (record.PAIR_VALUES.size() != c * k) record.PAIR_VALUES.assign(c * k, 0.0f);
        if (record.PAIR_LABELS.size() != c * k) record.PAIR_LABELS.assign(c * k, std::string());
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

void Free_Cell_Atoms(Cell_Atoms_Record& record) {
    const int n = record.N_ATOMS, pairs = record.PAIR_COUNT;
    // Assigning a fresh record releases the vectors and resets the other fields to their defaults.
    // The two counts are saved beforehand because callers still find them after the storage is
    // gone.
    record = Cell_Atoms_Record{};
    record.N_ATOMS = n;
    record.PAIR_COUNT = pairs;
}

// ---- Expansion into a new atom list -------------------------------------------------------

void Expand_Atom_Set_To_Cell(const SpaceGroup_Record& group, const Atom_Set& atoms, Atom_Set& cell_atoms,
                             bool all_operators) {
    // Applies the operators to each active atom in turn and keeps one copy per distinct position.
    // The copies are gathered in a local list and moved into cell_atoms at the end, so a failure
    // on the way leaves an empty result rather than a partial one.
    const int n_ops = all_operators ? operator_count(group, group.GENERAL_MULTIPLICITY) : primitive_operator_count(group);
    const std::size_t n = atoms_in_use(atoms);
    std::vector<Atom_Record> copies;
    // The result is emptied before the input is read, so atoms and cell_atoms must be two
    // different sets.
    Free_Atom_Set(cell_atoms);
    cell_atoms.N_ATOMS = 0;
    try {
        // The reservation covers the case where every image is distinct; at least one place per
        // atom is counted because an active atom is stored even when no operator applies.
        copies.reserve(n * static_cast<std::size_t>(std::max(n_ops, 1)));
        std::vector<Vec3> listed;
        std::vector<std::size_t> copy_of;  // the copy made for each listed position
        for (std::size_t i = 0; i < n; ++i) {
            const Atom_Record& atom = atoms.ATOM[i];
            if (!atom.ACTIVE) continue;
            const Vec3 p = Numeric_Tools::Reduce_Into_Cell(atom.X);
            listed.assign(1, p);
            // listed and copy_of run in parallel and restart with each atom, so images are
            // compared only with positions of the same atom, never with those of another one.
            copy_of.assign(1, copies.size());
            copies.push_back(atom);
            copies.back().X = p;
            // Operator 1 is represented by the reduced position itself, so the images start with
            // the second operator.
            for (int k = 2; k <= n_ops; ++k) {
                const Vec3 image =
                    Numeric_Tools::Reduce_Into_Cell(SpaceGroup_Tools::Apply_SymOp(group.SYMOP[static_cast<std::size_t>(k - 1)], p));
                // The size of the list stands for "not found"; the search ends at the first equal
                // position.
                std::size_t found = listed.size();
                for (std::size_t q = 0; q < listed.size() && found == listed.size(); ++q)
                    if (Numeric_Tools::Vectors_Equal(std::span<const float>(listed[q]), std::span<const float>(image), 3))
                        found = q;
                if (found < listed.size()) {
                    // An image that falls on a listed position adds its occupancy there. With two
                    // operators, the second an inversion at the origin, an atom at 0,0,0 with
                    // occupancy 0.5 gives one copy with 0.5 + 0.5 = 1.0.
                    copies[copy_of[found]].OCC += atom.OCC;
                    continue;
                }
                listed.push_back(image);
                copy_of.push_back(copies.size());
                Atom_Record copy = atom;
                // The number is the size of the list after the push, so the second distinct
                // position gets "_2". The first copy keeps the plain label and its own MULT, while
                // the images get MULT 1.
                copy.LABEL = base::cut(base::trim(atom.LABEL) + "_" + std::to_string(listed.size()), Label_Length);
                copy.X = image;
                copy.ACTIVE = true;
                copy.MULT = 1;
                copies.push_back(std::move(copy));
            }
        }
    } catch (const std::bad_alloc&) {
        return;
    } catch (const std::length_error&) {
        return;
    }
    bool failed = false;
    Allocate_Atom_List(static_cast<int>(copies.size()), cell_atoms, &failed);
    if (failed) return;
    std::move(copies.begin(), copies.end(), cell_atoms.ATOM.begin());
}

// ---- Conversions ----------------------------------------------------------------------------

void Arrays_To_Atom_Set(const Atom_Arrays_Record& arrays, Atom_Set& atoms) {
    // Nothing is allocated here: the caller must have sized atoms.ATOM. The count is taken over as
    // given, even when fewer entries are filled.
    atoms.N_ATOMS = arrays.count;
    std::size_t n = std::min(static_cast<std::size_t>(std::max(arrays.count, 0)), atoms.ATOM.size());
    // The shortest of the parallel arrays sets the limit, so arrays of unequal length are never
    // read past their end.
    n = std::min({n, arrays.labels.size(), arrays.coordinates.size(), arrays.charges.size(), arrays.moments.size()});
    const int m = std::clamp(arrays.free_extent, 0, Free_Var_Count);
    for (std::size_t i = 0; i < n; ++i) {
        Atom_Record& a = atoms.ATOM[i];
        a.LABEL = base::trim(base::cut(arrays.labels[i], Label_Length));
        // The symbol is just the leading characters of the label, so a digit among them comes
        // along.
        a.CHEM_SYMBOL = base::trim(base::cut(arrays.labels[i], Chem_Symbol_Length));
        a.X = arrays.coordinates[i];
        // Occupancy, BISO, MULT and Z have no source in the arrays and get fixed values. Fields
        // not named in this loop, such as ACTIVE and U, keep what the entry held before.
        a.OCC = 1.0f;
        a.BISO = 0.0f;
        a.MULT = 1;
        a.Z = 0;
        if (i < arrays.free_variables.size())
            for (int k = 0; k < m && k < static_cast<int>(arrays.free_variables[i].size()); ++k)
                a.FREE_VAR[static_cast<std::size_t>(k)] = arrays.free_variables[i][static_cast<std::size_t>(k)];
        a.CHARGE = arrays.charges[i];
        a.MOMENT = arrays.moments[i];
    }
}

void Atom_Set_To_Arrays(const Atom_Set& atoms, Atom_Arrays_Record& arrays) {
    arrays.count = atoms.N_ATOMS;
    // The arrays are filled up to the size they already have and are not grown; labels,
    // coordinates and free variables are what is written.
    const std::size_t n = std::min({atoms_in_use(atoms), arrays.labels.size(), arrays.coordinates.size()});
    const int m = std::clamp(arrays.free_extent, 0, Free_Var_Count);
    for (std::size_t i = 0; i < n; ++i) {
        const Atom_Record& a = atoms.ATOM[i];
        arrays.labels[i] = a.LABEL;
        arrays.coordinates[i] = a.X;
        if (i < arrays.free_variables.size())
            for (int k = 0; k < m && k < static_cast<int>(arrays.free_variables[i].size()); ++k)
                arrays.free_variables[i][static_cast<std::size_t>(k)] = a.FREE_VAR[static_cast<std::size_t>(k)];
    }
}

// ---- Positions in the cell ------------------------------------------------------------------

void Expand_Atoms_In_Cell(int unit, bool print, int mode, const SpaceGroup_Record& group, Atom_Set& atoms,
                          Cell_Atoms_Record& cell_atoms) {
    // An odd mode selects the conventional cell. Comparing with 0 rather than 1 also covers
    // negative odd modes, whose remainder is -1.
    const bool conventional = mode % 2 != 0;
    const int n_ops = conventional ? operator_count(group, group.GENERAL_MULTIPLICITY) : primitive_operator_count(group);
    // The letter decides what counts as a repeat below. With "P" only whole cell translations do;
    // with the letter of the group, positions a centring translation apart are also one position,
    // which is what restricts the list to a primitive cell.
    const std::string lattice = conventional ? std::string("P") : group.LATTICE_LETTER;
    if (print) {
        base::write_line(unit, "");
        if (conventional) {
            base::write_line(unit, "     LIST OF ATOMS INSIDE THE CONVENTIONAL UNIT CELL ");
            base::write_line(unit, "     =============================================== ");
        } else {
            base::write_line(unit, "     LIST OF ATOMS CONTAINED IN A PRIMITIVE CELL ");
            base::write_line(unit, "     =========================================== ");
        }
        base::write_line(unit, "");
    }
    const std::size_t room = std::min({cell_atoms.LABELS.size(), cell_atoms.XYZ.size(), cell_atoms.CHARGES.size(),
                                       cell_atoms.MOMENTS.size()});
    // e counts the positions found, not those stored. Past the room in cell_atoms the entries are
    // dropped but still counted and printed, so N_ATOMS can end above the number of stored entries
    // and shows how much room was needed.
    std::size_t e = 0;
    std::vector<Vec3> kept;
    std::string out;
    auto store = [&](const Atom_Record& atom, int number, const Vec3& p) {
        const std::string label = suffixed_label(atom.LABEL, two_digit_number(number));
        if (e < room) {
            cell_atoms.LABELS[e] = label;
            cell_atoms.XYZ[e] = p;
            cell_atoms.CHARGES[e] = atom.CHARGE;
            cell_atoms.MOMENTS[e] = atom.MOMENT;
        }
        ++e;
        if (!print) return;
        // Only five characters of the label are printed, though the stored label may have up to
        // 20.
        out = "       " + base::pad(base::cut(label, 5), 5) + "  ";
        for (int c = 0; c < 3; ++c) base::append_F(out, p[c], 10, 5);
        out += "   M = ";
        base::append_F(out, atom.MOMENT, 6, 3);
        out += " Q = ";
        base::append_F(out, atom.CHARGE, 6, 3);
        base::write_line(unit, out);
    };
    const std::size_t n = atoms_in_use(atoms);
    for (std::size_t i = 0; i < n; ++i) {
        Atom_Record& atom = atoms.ATOM[i];
        // The first position is stored as given, without reduction into the cell, while the images
        // are reduced. A start at 1.2 with an image at 0.2 is still recognised as a repeat,
        // because the difference of 1 is a lattice translation.
        const Vec3 first = atom.X;
        if (print) {
            base::write_line(unit, "");
            base::write_line(unit, " => Equivalent positions of atom: " + base::cut(atom.LABEL, 5));
        }
        kept.assign(1, first);
        store(atom, 1, first);
        for (int k = 2; k <= n_ops; ++k) {
            const Vec3 image = Numeric_Tools::Reduce_Into_Cell(
                SpaceGroup_Tools::Apply_SymOp(group.SYMOP[static_cast<std::size_t>(k - 1)], first));
            bool repeat = false;
            for (const Vec3& q : kept) {
                const Vec3 d = {q[0] - image[0], q[1] - image[1], q[2] - image[2]};
                if (SpaceGroup_Tools::Is_Lattice_Vector_Letter(d, lattice)) {
                    repeat = true;
                    break;
                }
            }
            if (repeat) continue;
            kept.push_back(image);
            store(atom, static_cast<int>(kept.size()), image);
        }
        // The multiplicity is written back into the input set. It is the number of distinct
        // positions under the operators chosen by mode, so the two kinds of cell can give
        // different values for one atom.
        atom.MULT = static_cast<int>(kept.size());
    }
    if (print) {
        base::write_line(unit, "");
        base::write_line(unit, "");
    }
    cell_atoms.N_ATOMS = static_cast<int>(e);
}

void List_Equivalent_Positions(const SpaceGroup_Record& group, const CellMetrics_Tools::Cell_Type& cell,
                               const Atom_Set& atoms, Equivalent_Positions_List& list, std::optional<int> unit) {
    list = Equivalent_Positions_List{};
    const std::size_t n = atoms_in_use(atoms);
    // The records cover the atoms that can be read, while Atom_Count repeats N_ATOMS unchanged;
    // loops over the result should go by the size of Atoms.
    list.Atoms.resize(n);
    list.Atom_Count = atoms.N_ATOMS;
    const bool listing = unit.has_value();
    const int lu = listing ? *unit : 0;
    const int n_ops = operator_count(group, group.GENERAL_MULTIPLICITY);
    if (listing) {
        base::write_line(lu, "");
        base::write_line(lu, "     LIST OF ATOMS INSIDE THE CONVENTIONAL UNIT CELL ");
        base::write_line(lu, "     =============================================== ");
        base::write_line(lu, "");
    }
    std::string out;
    auto print_position = [&](const std::string& label, const Vec3& p) {
        out = "       " + base::pad(label, Label_Length) + "  ";
        for (int c = 0; c < 3; ++c) base::append_F(out, p[c], 10, 5);
        out += "  ";
        // The Cartesian coordinates are the matrix Cr_Orth_cel times the fractional column vector,
        // printed beside the fractional ones.
        const Vec3 xc = {
            cell.Cr_Orth_cel[0][0] * p[0] + cell.Cr_Orth_cel[0][1] * p[1] + cell.Cr_Orth_cel[0][2] * p[2],
            cell.Cr_Orth_cel[1][0] * p[0] + cell.Cr_Orth_cel[1][1] * p[1] + cell.Cr_Orth_cel[1][2] * p[2],
            cell.Cr_Orth_cel[2][0] * p[0] + cell.Cr_Orth_cel[2][1] * p[1] + cell.Cr_Orth_cel[2][2] * p[2]};
        for (int c = 0; c < 3; ++c) base::append_F(out, xc[c], 10, 5);
        base::write_line(lu, out);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Atom_Record& atom = atoms.ATOM[i];
        Equivalent_Positions_Record& rec = list.Atoms[i];
        rec.Atom_Symbol = atom.CHEM_SYMBOL;
        // Here the first position is reduced too, unlike in Expand_Atoms_In_Cell, and the images
        // are built from the reduced one.
        const Vec3 p1 = Numeric_Tools::Reduce_Into_Cell(atom.X);
        if (listing) {
            base::write_line(lu, "");
            base::write_line(lu, " => Equivalent positions of atom: " + base::pad(atom.LABEL, Label_Length));
            base::write_line(lu, "                                    x         y         z          Xc        Yc        Zc");
        }
        rec.Positions.assign(1, p1);
        rec.Position_Labels.assign(1, suffixed_label(atom.LABEL, "1"));
        if (listing) print_position(rec.Position_Labels[0], p1);
        for (int k = 2; k <= n_ops; ++k) {
            const Vec3 image = Numeric_Tools::Reduce_Into_Cell(
                SpaceGroup_Tools::Apply_SymOp(group.SYMOP[static_cast<std::size_t>(k - 1)], p1));
            bool repeat = false;
            for (const Vec3& q : rec.Positions) {
                const Vec3 d = nearest_image(q, image);
                // The tolerance applies to the sum of the three fractional differences, not to a
                // distance. Offsets of 0.0005 on each axis add up to 0.0015 and are a repeat;
                // 0.001 on each axis gives 0.003 and a new position.
                if (std::fabs(d[0]) + std::fabs(d[1]) + std::fabs(d[2]) < 0.002f) {
                    repeat = true;
                    break;
                }
            }
            if (repeat) continue;
            rec.Positions.push_back(image);
            // The label is numbered after the push, so numbering runs without gaps, and the number
            // is written in full from 100 on.
            rec.Position_Labels.push_back(suffixed_label(atom.LABEL, std::to_string(rec.Positions.size())));
            if (listing) print_position(rec.Position_Labels.back(), image);
        }
        rec.Position_Count = static_cast<int>(rec.Positions.size());
    }
    if (listing) {
        base::write_line(lu, "");
        base::write_line(lu, "");
    }
}

// ---- Peaks ----------------------------------------------------------------------------------

void Assign_Peaks_To_Atoms(const CellMetrics_Tools::Cell_Type& cell, const Atom_Set& atoms, int peak_count,
                           std::span<const std::array<float, 4>> peaks, const SpaceGroup_Record& group,
                           Atom_Set& result) {
    const std::size_t n = atoms_in_use(atoms);
    const std::size_t np = std::min(static_cast<std::size_t>(std::max(peak_count, 0)), peaks.size());
    const int n_ops = operator_count(group, group.GENERAL_MULTIPLICITY);
    // The result is emptied first, so it must not be the same set as atoms.
    Free_Atom_Set(result);
    result.N_ATOMS = 0;
    std::vector<int> match;
    std::vector<Vec3> images;  // the reduced images of every peak, computed once
    try {
        match.assign(n, 0);
        // Image k of peak j lies at j * n_ops + k. Computing the images once spares the work of
        // applying the operators again for each atom.
        images.resize(np * static_cast<std::size_t>(n_ops));
    } catch (const std::bad_alloc&) {
        return;
    } catch (const std::length_error&) {
        return;
    }
    for (std::size_t j = 0; j < np; ++j) {
        const Vec3 x = {peaks[j][0], peaks[j][1], peaks[j][2]};
        for (int k = 0; k < n_ops; ++k)
            images[j * n_ops + k] =
                Numeric_Tools::Reduce_Into_Cell(SpaceGroup_Tools::Apply_SymOp(group.SYMOP[static_cast<std::size_t>(k)], x));
    }
    const auto& m = cell.Cr_Orth_cel;
    // A fractional difference whose component c exceeds 0.25 A times the length of row c of
    // the inverse matrix cannot be within 0.25 A: such images are passed over at once.
    Vec3 bound{};
    for (int c = 0; c < 3; ++c) {
        const auto& row = cell.Orth_Cr_cel[c];
        // Component c of a fractional difference is row c of the inverse matrix times the
        // Cartesian one, so it cannot exceed the row length times the distance. For an orthogonal
        // cell with a 10 A edge the row length is 0.1 and the bound 0.025026. The factor 1.001 and
        // the added 1e-6 keep rounding from rejecting an image that lies just within the limit.
        bound[c] = 0.25f * std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]) * 1.001f + 1e-6f;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 a = Numeric_Tools::Reduce_Into_Cell(atoms.ATOM[i].X);
        for (std::size_t j = 0; j < np; ++j) {
            for (int k = 0; k < n_ops; ++k) {
                // The nearest image: an atom at 0.001 and a peak at 0.999 are 0.002 apart.
                const Vec3& pk = images[j * n_ops + k];
                // The first two components are tested on their own because they reject far images
                // cheaply; the third goes straight into the distance test.
                float g0 = pk[0] - a[0];
                g0 -= std::nearbyint(g0);
                if (std::fabs(g0) > bound[0]) continue;
                float g1 = pk[1] - a[1];
                g1 -= std::nearbyint(g1);
                if (std::fabs(g1) > bound[1]) continue;
                const Vec3 f = nearest_image(pk, a);
                const float d0 = m[0][0] * f[0] + m[0][1] * f[1] + m[0][2] * f[2];
                const float d1 = m[1][0] * f[0] + m[1][1] * f[1] + m[1][2] * f[2];
                const float d2 = m[2][0] * f[0] + m[2][1] * f[1] + m[2][2] * f[2];
                if (std::sqrt(d0 * d0 + d1 * d1 + d2 * d2) <= 0.25f) {
                    // Stored one higher than the index, so that 0 can mean no match. The break
                    // leaves only the operator loop: later peaks are still tried and the last one
                    // within reach wins. If the third and the seventh peak both lie near an atom,
                    // it gets 7.
                    match[i] = static_cast<int>(j) + 1;
                    break;
                }
            }
        }
    }
    // A peak is taken when at least one atom ended up with its number; several atoms may share one
    // peak.
    std::vector<bool> taken(np, false);
    for (std::size_t i = 0; i < n; ++i)
        if (match[i] > 0) taken[static_cast<std::size_t>(match[i] - 1)] = true;
    // Each atom appears once in the result, matched or not, so the size is n plus the peaks not
    // taken.
    const std::size_t new_peaks = static_cast<std::size_t>(std::count(taken.begin(), taken.end(), false));
    bool failed = false;
    Allocate_Atom_List(static_cast<int>(n + new_peaks), result, &failed);
    if (failed) return;
    // The order of the result is matched atoms, unmatched atoms, then new peaks; r is the next
    // free index through all three loops.
    std::size_t r = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (match[i] > 0) {
            result.ATOM[r] = atoms.ATOM[i];
            // The copy carries the number of its peak in place of the chemical symbol, in two
            // columns, with "**" from 100 on.
            result.ATOM[r].CHEM_SYMBOL = match[i] < 100 ? base::fmt_I(match[i], 2) : std::string("**");
            ++r;
        }
    for (std::size_t i = 0; i < n; ++i)
        if (match[i] == 0) result.ATOM[r++] = atoms.ATOM[i];
    for (std::size_t j = 0; j < np; ++j) {
        if (taken[j]) continue;
        Atom_Record& a = result.ATOM[r];
        ++r;
        // r has already been advanced, so the label holds the 1-based place in the result: with
        // three atoms, the first new peak is "Pk_4".
        a.LABEL = "Pk_" + (r < 10000 ? std::to_string(r) : std::string("****"));
        a.CHEM_SYMBOL = "**";
        a.X = {peaks[j][0], peaks[j][1], peaks[j][2]};
        // The fourth value of the peak is stored as the occupancy.
        a.OCC = peaks[j][3];
        a.ACTIVE = true;
        // The multiplicity depends on the position, so X has to be set before this call.
        a.MULT = SpaceGroup_Tools::Position_Multiplicity(a.X, group);
    }
}

}  // namespace Atom_Tools
