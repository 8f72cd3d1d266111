// The bond-valence energy landscape and bond-valence sum maps, and the energy of a test
// ion at one point.
//
// Every image of every cell atom within the cut-off of a point contributes. The lattice
// translations tried along an axis run from p - cutoff x (reciprocal length) to
// p + cutoff x (reciprocal length): in an oblique cell a point reaches that far in
// fractional units, beyond cutoff / (cell length), so this window misses no image.
//
// The maps visit the grid in blocks of a few points per axis; each block first lists the
// images (atom, t3, t2, t1, in that order) that can lie within the cut-off of any of its
// points, and each point then runs the full tests over that list, so every sum takes the
// same terms in the same order as a scan of all images would.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/BondValence_Tables.h"
#include "zanf/BondValence_Tools.h"
#include "zanf/BondValence_Tools/Internal.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Text_Tools.h"

namespace BondValence_Tools {

std::string detail::map_value_field(float v) { return base::fmt_G(v, 14, 5); }

namespace {

using Atom_Tools::Atom_Set;
using Vec3 = Atom_Tools::Vec3;
using detail::charge_sign;
using detail::species4;
using detail::species_radius;

// Applied to the finished charge-over-distance sum and not to each term. The Morse sum is added in
// double precision, and only the total is rounded to float.
constexpr double COULOMB_FACTOR = 14.39964485168457;

// Serves the repulsion test of the valence map. The energy sums use a screened Coulomb term for
// like charges instead.
float pow18(float x) {
    const float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8;
    return x16 * x2;
}

// Lowest and highest lattice translation along one axis for coordinate p.
struct Window {
    int lo, hi;
};
Window window(float p, float reach) {
    // Truncation goes towards zero, so a start at or below zero needs one more cell downwards. For
    // p = 0.1 and reach 0.6, u = -0.5 truncates to 0 and lo becomes -1, while p + reach = 0.7
    // gives hi = 0. This suits atom coordinates from 0 up to 1.
    const float u = p - reach;
    int lo = base::trunc_int(u);
    if (u <= 0.0f) lo -= 1;
    return {lo, base::trunc_int(p + reach)};
}

std::array<float, 3> reaches(const Cell_Type& cell, float cutoff) {
    // A cut-off of 8 with a reciprocal length of 0.1 reaches 0.8 of a cell along that axis.
    return {cutoff * cell.rcell[0], cutoff * cell.rcell[1], cutoff * cell.rcell[2]};
}

// The test ion and the atoms of the cell.
struct Setup {
    bool ok = false;
    Atom_Set copy;        // the input atoms, the test ion's inactive
    Atom_Set cell_atoms;  // the images in the cell of the active ones
    int s_t = 0;
    int sign_t = 1;
    float r_t = 0.0f;
    float q_t = 0.0f;
    std::string symbol_t;  // as stored in Species_Symbol
};

// Steps 2 to 7 of both maps and of the point energy; the error state is set on failure.
Setup prepare(const BV_Atoms_Record& atoms, const SpaceGroup_Record& spg, std::string_view test_species) {
    Setup s;
    const int n = std::min(atoms.Num_Atoms, static_cast<int>(atoms.ATOM.size()));
    s.copy.N_ATOMS = n;
    s.copy.ATOM.assign(atoms.ATOM.begin(), atoms.ATOM.begin() + n);
    const std::string test = detail::upper4(test_species);
    bool found = false;
    // Each atom of the test species is switched off, so the test ion does not interact with its
    // own kind. The charge, radius and symbol are overwritten at each match, which leaves those of
    // the last matching atom in the setup.
    for (Atom_Record& a : s.copy.ATOM) {
        const int sp = a.INDICES[0];
        if (!base::equal_trim(base::to_upper(species4(atoms, sp)), test)) continue;
        found = true;
        a.ACTIVE = false;
        s.s_t = sp;
        s.sign_t = charge_sign(a.CHARGE);
        s.r_t = species_radius(atoms, sp);
        s.q_t = a.CHARGE;
        s.symbol_t = species4(atoms, sp);
    }
    if (!found) {
        set_error("The point atom " + std::string(test_species) + " is not in the Species Table");
        return s;
    }
    detail::expand_to_cell(spg, s.copy, s.cell_atoms, true);
    for (const Atom_Record& a : s.cell_atoms.ATOM) {
        // The species index selects radii, quantum numbers and pair parameters later on, so an
        // image without one stops the calculation here.
        if (a.INDICES[0] == 0) {
            set_error("The atom " + base::trim(a.LABEL) + " is not in the Species Table");
            return s;
        }
    }
    // Set only at the very end, so each early return above hands back a setup that callers reject.
    s.ok = true;
    return s;
}

// Principal quantum number of each species (index k-1), 0 without a row.
std::vector<float> quantum_numbers(const BV_Atoms_Record& atoms) {
    // The rows are read just below, so the table has to be filled first if nobody has done so yet.
    if (!BondValence_Tables::Species_Table.allocated()) BondValence_Tables::Fill_Species_Table();
    std::vector<float> nq(static_cast<std::size_t>(std::max(atoms.Species_Count, 0)), 0.0f);
    const auto& table = BondValence_Tables::Species_Table;
    for (int k = 1; k <= atoms.Species_Count; ++k) {
        const std::string sym = detail::upper4(species4(atoms, k));
        for (int r = 1; r <= table.rows; ++r) {
            // Both sides are compared as four blank-padded characters, and the first matching row
            // wins. A species with no match keeps 0, which check_quantum_numbers can then refuse.
            if (base::pad(table.row(r)->Symb, 4) == sym) {
                nq[static_cast<std::size_t>(k - 1)] = static_cast<float>(table.row(r)->N_Quantum);
                break;
            }
        }
    }
    return nq;
}

float quantum_of(const std::vector<float>& nq, int k) {
    return k >= 1 && k <= static_cast<int>(nq.size()) ? nq[static_cast<std::size_t>(k - 1)] : 0.0f;
}

// A quantum number of 0 leaves the screening factor 1/sqrt(n_t n) undefined: the test ion and
// every species that screens it (same charge sign) must have one.
bool check_quantum_numbers(const BV_Atoms_Record& atoms, const Setup& s, const std::vector<float>& nq) {
    // Sets the error state and returns false, so that a caller can report and leave in one
    // statement.
    auto refuse = [&](int k) {
        set_error("The species " + base::trim(species4(atoms, k)) +
                  " has no principal quantum number in the Species Table");
        return false;
    };
    // The test ion comes first because its number enters the screening of each like-signed atom.
    // Atoms of the other sign are not checked, since their energy term does not use the screening
    // factor.
    if (quantum_of(nq, s.s_t) <= 0.0f) return refuse(s.s_t);
    for (const Atom_Record& a : s.cell_atoms.ATOM)
        if (charge_sign(a.CHARGE) == s.sign_t && quantum_of(nq, a.INDICES[0]) <= 0.0f) return refuse(a.INDICES[0]);
    return true;
}

// Per-atom factors of the energy landscape.
struct BVEL_Factors {
    // Selects the energy term: true uses rho, c and shift for the screened Coulomb part, false
    // uses m, rmin and alpha for the Morse part. The entries stand in the same order as the cell
    // atoms, so one index serves both lists.
    bool same_sign;
    float rho, c, m, rmin, alpha, shift;
};
std::vector<BVEL_Factors> bvel_factors(const BV_Atoms_Record& atoms, const Setup& s, const std::vector<float>& nq,
                                       float cutoff, bool point_form) {
    std::vector<BVEL_Factors> f;
    f.reserve(s.cell_atoms.ATOM.size());
    const float n_t = quantum_of(nq, s.s_t);
    for (const Atom_Record& a : s.cell_atoms.ATOM) {
        const int sn = a.INDICES[0];
        const float w = a.FREE_VAR[0];
        BVEL_Factors x;
        x.same_sign = charge_sign(a.CHARGE) == s.sign_t;
        x.rho = 0.74f * (s.r_t + species_radius(atoms, sn));
        // For an atom of the other sign this can be zero when its species has no quantum number.
        // The resulting c is then not a usable value, but the sums read c only when same_sign is
        // true.
        const float screen = std::sqrt(n_t * quantum_of(nq, sn));
        // The two forms are equal in exact arithmetic but round differently in single precision.
        // The point energy asks for the first and the map for the second, so their last digits may
        // differ.
        x.c = point_form ? s.q_t * a.CHARGE * w / screen : s.q_t * a.CHARGE / screen * w;
        x.m = Pair_BVEL_D0.get(s.s_t, sn) * w;
        x.rmin = Pair_BVEL_Rmin.get(s.s_t, sn);
        x.alpha = Pair_BVEL_Alpha.get(s.s_t, sn);
        // This is the value of erfc(d / rho) / d at the cut-off. Subtracting it from each
        // like-signed term makes that term reach zero there, instead of jumping when an image
        // crosses the cut-off. The cut-off must not be zero.
        x.shift = std::erfc(cutoff / x.rho) / cutoff;
        f.push_back(x);
    }
    return f;
}

struct Image {
    int atom;  // 0-based in the cell list
    int t1, t2, t3;
};

// Runs visit(point index, atom, d') for every image within the cut-off of every grid point,
// points in traversal order (i fastest), images in the order atom, t3, t2, t1.
template <class Visit>
void traverse_grid(const Cell_Type& cell, const Atom_Set& cell_atoms, int nx, int ny, int nz, float cutoff,
                   Visit visit) {
    // A block holds at most 4 x 4 x 4 points. Points therefore arrive block by block, and a
    // visitor has to store by the index it is given, not by call order: with nx = 8 and ny of at
    // least 2, the fifth point finished is (1, 2, 1), index 8, and not (5, 1, 1).
    constexpr int B = 4;
    const auto reach = reaches(cell, cutoff);
    const int dims[3] = {nx, ny, nz};
    // Grid index 1 lies at 0 and the last one short of 1, because 1 would repeat the point at 0.
    // Four points give 0, 0.25, 0.5 and 0.75.
    auto coord = [&](int axis, int i) { return static_cast<float>(i - 1) / static_cast<float>(dims[axis]); };
    std::vector<Image> images;
    struct PointData {
        Vec3 p;
        Window w[3];
        std::size_t index;
    };
    std::vector<PointData> points;
    // Blocks in traversal order; within a block the points are visited in traversal order
    // too, so the per-point results are independent of the blocking.
    for (int k0 = 1; k0 <= nz; k0 += B)
        for (int j0 = 1; j0 <= ny; j0 += B)
            for (int i0 = 1; i0 <= nx; i0 += B) {
                // The last block of an axis may be shorter: nx = 10 is split into 1 to 4, 5 to 8
                // and 9 to 10.
                const int i1 = std::min(i0 + B - 1, nx), j1 = std::min(j0 + B - 1, ny), k1 = std::min(k0 + B - 1, nz);
                const Vec3 pmin = {coord(0, i0), coord(1, j0), coord(2, k0)};
                const Vec3 pmax = {coord(0, i1), coord(1, j1), coord(2, k1)};
                const Vec3 centre = {0.5f * (pmin[0] + pmax[0]), 0.5f * (pmin[1] + pmax[1]), 0.5f * (pmin[2] + pmax[2])};
                float half = 0.0f;
                // The three bits of c choose the low or high end on each axis. In an oblique cell
                // the corners lie at different distances from the centre, so all eight are tried;
                // the largest distance bounds that of each point in the block.
                for (int c = 0; c < 8; ++c) {
                    const Vec3 corner = {(c & 1) ? pmax[0] : pmin[0], (c & 2) ? pmax[1] : pmin[1],
                                         (c & 4) ? pmax[2] : pmin[2]};
                    half = std::max(half, Geometry_Tools::Distance_Fractional(centre, corner, cell));
                }
                // By the triangle inequality, an image within the cut-off of some point of the
                // block lies within cutoff + half of its centre. The extra 0.01 absorbs rounding,
                // so that this coarse test does not drop an image the exact test would accept.
                const float limit = cutoff + half + 0.01f;
                Window w[3];
                // The low end comes from the smallest coordinate and the high end from the
                // largest, so the range covers the window of each point in the block.
                for (int a = 0; a < 3; ++a) w[a] = {window(pmin[a], reach[a]).lo, window(pmax[a], reach[a]).hi};
                images.clear();
                for (int n = 0; n < cell_atoms.N_ATOMS && n < static_cast<int>(cell_atoms.ATOM.size()); ++n) {
                    const Vec3& x = cell_atoms.ATOM[static_cast<std::size_t>(n)].X;
                    for (int t3 = w[2].lo; t3 <= w[2].hi; ++t3)
                        for (int t2 = w[1].lo; t2 <= w[1].hi; ++t2)
                            for (int t1 = w[0].lo; t1 <= w[0].hi; ++t1) {
                                const Vec3 xi = {x[0] + static_cast<float>(t1), x[1] + static_cast<float>(t2),
                                                 x[2] + static_cast<float>(t3)};
                                // This only shortens the list. Images kept here may still be too
                                // far from a given point and are tested again for each one.
                                if (Geometry_Tools::Distance_Fractional(centre, xi, cell) <= limit)
                                    images.push_back({n, t1, t2, t3});
                            }
                }
                points.clear();
                for (int k = k0; k <= k1; ++k)
                    for (int j = j0; j <= j1; ++j)
                        for (int i = i0; i <= i1; ++i) {
                            PointData pd;
                            pd.p = {coord(0, i), coord(1, j), coord(2, k)};
                            for (int a = 0; a < 3; ++a) pd.w[a] = window(pd.p[a], reach[a]);
                            // x runs fastest, then y, then z, the same layout in which
                            // Density_Grid values are written out.
                            pd.index = static_cast<std::size_t>(i - 1) +
                                       static_cast<std::size_t>(nx) *
                                           (static_cast<std::size_t>(j - 1) +
                                            static_cast<std::size_t>(ny) * static_cast<std::size_t>(k - 1));
                            points.push_back(pd);
                        }
                for (const PointData& pd : points) {
                    for (const Image& im : images) {
                        // The block's range can be wider than that of a single point. Images
                        // outside the point's own window are passed over, so that it takes the
                        // terms it would take if scanned alone.
                        if (im.t1 < pd.w[0].lo || im.t1 > pd.w[0].hi || im.t2 < pd.w[1].lo || im.t2 > pd.w[1].hi ||
                            im.t3 < pd.w[2].lo || im.t3 > pd.w[2].hi)
                            continue;
                        const Vec3& x = cell_atoms.ATOM[static_cast<std::size_t>(im.atom)].X;
                        const Vec3 xi = {x[0] + static_cast<float>(im.t1), x[1] + static_cast<float>(im.t2),
                                         x[2] + static_cast<float>(im.t3)};
                        // An atom may sit exactly on a grid point. The floor keeps the divisions
                        // by d in the visitors finite.
                        const float d = std::max(Geometry_Tools::Distance_Fractional(pd.p, xi, cell), 0.0001f);
                        if (d > cutoff) continue;
                        visit(pd.index, im.atom, d);
                    }
                    // Sent once for each point, even if no image was in range, so that a visitor
                    // can store its sums and clear them. A point with no neighbours thus gets its
                    // result from empty sums.
                    visit(pd.index, -1, 0.0f);  // end of the point
                }
            }
}

// The volume of one grid cell.
float grid_cell_volume(const Cell_Type& cell, int nx, int ny, int nz) {
    const float ca = Numeric_Tools::Cos_Deg(cell.ang[0]);
    const float cb = Numeric_Tools::Cos_Deg(cell.ang[1]);
    const float cg = Numeric_Tools::Cos_Deg(cell.ang[2]);
    // The edge product is corrected by the angle term, which is 1 when all three angles are 90
    // degrees. fabs keeps the root real should rounding push a nearly flat cell slightly below
    // zero.
    return (cell.cell[0] / static_cast<float>(nx)) * (cell.cell[1] / static_cast<float>(ny)) *
           (cell.cell[2] / static_cast<float>(nz)) *
           std::sqrt(std::fabs(1.0f - ca * ca - cb * cb - cg * cg + 2.0f * ca * cb * cg));
}

// A line with the text placed from column col (1-based) on, over what is there.
std::string from_column(std::string line, int col, std::string_view text) {
    // resize both pads and cuts: for column 20 the line is brought to exactly 19 characters, so a
    // long label loses its tail instead of shifting the numbers.
    line.resize(static_cast<std::size_t>(col - 1), ' ');
    return line + std::string(text);
}

std::string f12_5(std::initializer_list<float> values) {
    std::string s;
    for (float v : values) s += base::fmt_F(v, 12, 5);
    return s;
}

// The ".map" file, written whole: an earlier map stays as it was until the new one is
// complete, and a map left unfinished never takes its place.
class Map_File {
public:
    bool open(const std::string& name) {
        name_ = name;
        unit_ = Text_Tools::Free_Logical_Unit();
        // Having no free unit is reported as EMFILE, so both kinds of failure take the same error
        // path. unit_ then goes back to -1, which tells the destructor that there is nothing to
        // discard.
        const int status = unit_ <= 0 ? EMFILE : base::open_unit(unit_, name, base::OpenMode::Whole);
        if (status != 0) {
            unit_ = -1;
            set_error(" Error opening the map file: " + name + " (" + base::status_text(status) + ")");
            return false;
        }
        return true;
    }
    // Gives no status back, so callers check close() before they export the map.
    void line(std::string_view text) { base::write_line(unit_, text); }
    // Puts the complete file in place; false (and the error state) when it could not be.
    bool close() {
        const int status = base::close_unit(unit_);
        // Cleared whether or not closing succeeded, so that the destructor does not touch the same
        // unit again.
        unit_ = -1;
        if (status != 0) set_error(" Error writing the map file: " + name_ + " (" + base::status_text(status) + ")");
        return status == 0;
    }
    ~Map_File() {
        // Reached with an open unit when the function is left before close(), for example by an
        // exception. The unfinished output is then dropped.
        if (unit_ > 0) base::discard_unit(unit_);
    }

private:
    std::string name_;
    int unit_ = -1;
};

void write_header(Map_File& f, bool bvel, const std::string& symbol, const Cell_Type& cell,
                  const SpaceGroup_Record& spg, float cutoff) {
    const std::string kind = bvel ? "BVEL" : "BVS";
    f.line(kind + " Map Calculations using Tarvelon Program");
    f.line(kind + " Map for species " + base::trim(symbol));
    f.line("CELL " + base::fmt_F(cell.cell[0], 12, 4) + base::fmt_F(cell.cell[1], 12, 4) +
           base::fmt_F(cell.cell[2], 12, 4) + "   " + base::fmt_F(cell.ang[0], 8, 3) + base::fmt_F(cell.ang[1], 8, 3) +
           base::fmt_F(cell.ang[2], 8, 3));
    f.line("SPGR  " + base::trim(spg.HM_SYMBOL));
    f.line(" => Global distance cutoff:" + base::fmt_F(cutoff, 10, 4) + " angstroms");
    if (bvel) {
        f.line(" Bond-Valence Energy parameters (D0,Rmin,alpha) for Morse Potential:  D0*[{exp(alpha(dmin-d))-1}^2-1]");
        f.line("   (data read from internal table or provided by the user)");
        f.line("");
    } else {
        f.line("");
        f.line(" Bond-Valence parameters (d0,B0) for Zachariasen formula:  s= exp{(d0-d)/B0}");
        f.line("   (data read from internal table or provided by the user)");
        f.line("");
    }
}

void write_pairs(Map_File& f, bool bvel, const BV_Atoms_Record& atoms) {
    // Species are numbered with the cations first and the anions after them: two cations and one
    // anion give the pairs (1, 3) and (2, 3). The map sums read pair values with the test species
    // first, so for an anion test ion the lookup order is the reverse of the one used here.
    for (int c = 1; c <= atoms.Cation_Count; ++c) {
        for (int a = atoms.Cation_Count + 1; a <= atoms.Cation_Count + atoms.Anion_Count; ++a) {
            const std::string type = "   Type" + base::fmt_I(c, 3) + ": " + base::fmt_A(species4(atoms, c), 4) +
                                     " with type" + base::fmt_I(a, 3) + ": " + base::fmt_A(species4(atoms, a), 4);
            const std::string ref =
                "   => Reference: " + base::trim(BondValence_Tables::bv_reference(Pair_Reference.get(c, a)));
            if (bvel) {
                f.line(type);
                f.line("    D0  =" + base::fmt_F(Pair_BVEL_D0.get(c, a), 9, 5) + "       Rmin =" +
                       base::fmt_F(Pair_BVEL_Rmin.get(c, a), 9, 5) + "  Alpha =" +
                       base::fmt_F(Pair_BVEL_Alpha.get(c, a), 9, 5));
                f.line("  Av. Coord.=" + base::fmt_F(Pair_BVEL_Av_Coord.get(c, a), 9, 5) + "    R0  =" +
                       base::fmt_F(Pair_BVEL_R0.get(c, a), 9, 5) + "   R-cutoff =" +
                       base::fmt_F(Pair_BVEL_R_Cutoff.get(c, a), 9, 5) + ref);
            } else {
                f.line(type + " d0=" + base::fmt_F(Pair_D0.get(c, a), 6, 3) + "    B0=" +
                       base::fmt_F(Pair_B0.get(c, a), 6, 3) + ref);
            }
            f.line("   Cation (Eff. radius): " + species4(atoms, c) + "(" + base::fmt_F(species_radius(atoms, c), 6, 3) +
                   ")   " + "   Anion  (Eff. radius): " + species4(atoms, a) + "(" +
                   base::fmt_F(species_radius(atoms, a), 6, 3) + ")");
            f.line("");
        }
    }
}

void write_volume_lines(Map_File& f, float delta, float volume, const Cell_Type& cell) {
    f.line("");
    f.line("Value of delta for volumen calculation:" + base::fmt_F(delta, 10, 4) + " eV");
    f.line("Available volume for ion mobility in the unit cell:" +
           base::fmt_F_whole(volume, 10, 4, base::NumberLayout::free) + " angstroms^3");
    // A volume of 30 in a cell of 300 prints as 10 percent, so CellVol must be set and not zero.
    f.line("Volume  fraction for ion mobility in the unit cell:" + base::fmt_F(100.0f * volume / cell.CellVol, 10, 4) +
           "%");
}

void write_grid_lines(Map_File& f, int nx, int ny, int nz) {
    f.line("! Grid values: ndimx,ndimy,ndimz [0,ndimx-1] [0,ndimy-1] [0,ndimz-1]  ");
    f.line("GRID " + base::fmt_I(nx, 6) + base::fmt_I(ny, 6) + base::fmt_I(nz, 6) + base::fmt_I(0, 6) +
           base::fmt_I(nx - 1, 6) + base::fmt_I(0, 6) + base::fmt_I(ny - 1, 6) + base::fmt_I(0, 6) +
           base::fmt_I(nz - 1, 6));
}

void write_density(Map_File& f, const Density_Grid& map) {
    f.line("DENSITY_MAP");
    std::string line;
    int on_line = 0;
    for (float v : map.values) {
        line += detail::map_value_field(v);
        // Ten values fill a line and the remainder is written after the loop: 25 values give lines
        // of 10, 10 and 5.
        if (++on_line == 10) {
            f.line(line);
            line.clear();
            on_line = 0;
        }
    }
    if (on_line > 0) f.line(line);
}

Density_Grid make_grid(int nx, int ny, int nz) {
    Density_Grid g;
    g.nx = nx;
    g.ny = ny;
    g.nz = nz;
    // Each factor is widened before multiplying, because the product of three grid sizes can
    // exceed the range of int. Starting from zero matters to the valence map, which leaves
    // rejected points untouched.
    g.values.assign(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny) * static_cast<std::size_t>(nz), 0.0f);
    return g;
}

}  // namespace

void Compute_BVEL_Map(const BV_Atoms_Record& atoms, const SpaceGroup_Record& spg, const Cell_Type& cell,
                      std::string_view file_code, int ndimx, int ndimy, int ndimz, std::string_view test_species,
                      float global_cutoff, std::optional<float> delta, float* volume, float* emin, int* npix,
                      std::optional<bool> density_form, std::optional<Density_Grid>* energy_map) {
    // Done before any check, so a call that returns early leaves no map from a previous run in the
    // caller's variable.
    if (energy_map) energy_map->reset();
    if (atoms.Num_Atoms < 1 || ndimx < 1 || ndimy < 1 || ndimz < 1) return;
    const std::vector<float> nq = quantum_numbers(atoms);
    Setup s = prepare(atoms, spg, test_species);
    // The functions that failed have already set the error state, so nothing is added here.
    if (!s.ok || !check_quantum_numbers(atoms, s, nq)) return;
    const float n_t = quantum_of(nq, s.s_t);

    Density_Grid map = make_grid(ndimx, ndimy, ndimz);
    std::vector<std::int32_t> count(map.values.size(), 0);
    const std::vector<BVEL_Factors> fac = bvel_factors(atoms, s, nq, global_cutoff, false);
    if (npix) *npix = 0;

    // These running sums belong to the point being visited. They rely on traverse_grid finishing
    // one point before starting the next.
    float e_bv = 0.0f, e_c = 0.0f;
    traverse_grid(cell, s.cell_atoms, ndimx, ndimy, ndimz, global_cutoff, [&](std::size_t p, int n, float d) {
        if (n < 0) {
            map.values[p] = static_cast<float>(double(e_bv) + COULOMB_FACTOR * double(e_c));
            e_bv = 0.0f;
            e_c = 0.0f;
            return;
        }
        // Placed after the end-of-point branch, so that only real images are counted. The table
        // form of the file prints this number beside each energy.
        ++count[p];
        const BVEL_Factors& x = fac[static_cast<std::size_t>(n)];
        if (x.same_sign) {
            e_c += x.c * (std::erfc(d / x.rho) / d - x.shift);
        } else {
            // At d = rmin the exponential is 1 and e is 0, which gives the lowest value, -m. Far
            // away e tends to -1 and the term to zero, while a short distance makes it strongly
            // positive.
            const float e = std::exp(x.alpha * (x.rmin - d)) - 1.0f;
            e_bv += x.m * (e * e - 1.0f);
        }
    });

    // The statistics are worked out only if the caller supplies all four arguments. Otherwise emin
    // and volume stay as they were, and npix, if given, is the 0 set above.
    const bool stats = delta && volume && emin && npix;
    if (stats) {
        *emin = *std::min_element(map.values.begin(), map.values.end());
        // The threshold is measured from the lowest energy: a minimum of -3.0 eV with delta 1.0
        // counts the points up to -2.0 eV. The lowest point itself is among them.
        int within = 0;
        for (float v : map.values)
            if (v <= *emin + *delta) ++within;
        *npix = within;
        *volume = static_cast<float>(within) * grid_cell_volume(cell, ndimx, ndimy, ndimz);
    }

    const std::string code = base::trim(file_code);
    // Three cases hang on this argument: absent writes no \".map\" file, true writes the values as
    // a density block, and false writes one line per grid point. The grid export at the end does
    // not depend on it.
    if (density_form) {
        Map_File f;
        // Leaving here also skips the export and the caller's copy, so energy_map stays empty.
        if (!f.open(code + ".map")) return;
        write_header(f, true, s.symbol_t, cell, spg, global_cutoff);
        write_pairs(f, true, atoms);
        f.line("   Principal Quantum Number (test ion): " + base::fmt_I(base::nint(n_t), 3) +
               " for species: " + base::trim(test_species));
        for (int k = 1; k <= atoms.Species_Count; ++k)
            f.line("   Principal Quantum Number: " + base::fmt_I(base::nint(quantum_of(nq, k)), 3) +
                   " for species: " + species4(atoms, k));
        f.line(" List of atoms  ");
        f.line("      Label  Species       X           Y           Z         Biso     OccFactor    Occupancy ");
        for (const Atom_Record& a : s.copy.ATOM) {
            // The test ion's atoms were made inactive by prepare, so the list holds only the atoms
            // that act on it.
            if (!a.ACTIVE) continue;
            f.line(from_column("Atom " + base::fmt_A(base::trim(a.LABEL), 6) + base::fmt_A(" " + a.SCAT_SYMBOL, 6), 20,
                               f12_5({a.X[0], a.X[1], a.X[2], a.BISO, a.OCC, a.FREE_VAR[0]})));
        }
        f.line("");
        f.line(" Expanded List of atoms  ");
        f.line("    #      Label  Species     X           Y           Z         Biso     OccFactor    Occupancy ");
        int number = 0;
        for (const Atom_Record& a : s.cell_atoms.ATOM) {
            f.line(from_column(base::fmt_I(++number, 5) + " Atom " + base::fmt_A(base::trim(a.LABEL), 6) +
                                   base::fmt_A(" " + a.SCAT_SYMBOL, 6),
                               23, f12_5({a.X[0], a.X[1], a.X[2], a.BISO, a.OCC, a.FREE_VAR[0]})));
        }
        if (stats) {
            write_volume_lines(f, *delta, *volume, cell);
            f.line("Minum Energy (in eV):" + base::fmt_F(*emin, 10, 4) +
                   "  Number of pixels with Emin < Energy < Emin+Delta: " + base::fmt_I(*npix, 8));
        }
        write_grid_lines(f, ndimx, ndimy, ndimz);
        if (*density_form) {
            write_density(f, map);
        } else {
            f.line("    X         Y         Z        Energy(eV)   #Contr.Terms");
            for (int k = 1; k <= ndimz; ++k)
                for (int j = 1; j <= ndimy; ++j)
                    for (int i = 1; i <= ndimx; ++i) {
                        // This has to match the index formed in traverse_grid, or coordinates and
                        // energies would be paired wrongly.
                        const std::size_t p = static_cast<std::size_t>(i - 1) +
                                              static_cast<std::size_t>(ndimx) *
                                                  (static_cast<std::size_t>(j - 1) +
                                                   static_cast<std::size_t>(ndimy) * static_cast<std::size_t>(k - 1));
                        f.line(base::fmt_F(static_cast<float>(i - 1) / static_cast<float>(ndimx), 10, 5) +
                               base::fmt_F(static_cast<float>(j - 1) / static_cast<float>(ndimy), 10, 5) +
                               base::fmt_F(static_cast<float>(k - 1) / static_cast<float>(ndimz), 10, 5) +
                               base::fmt_F(map.values[p], 14, 6) + base::fmt_I(count[p], 12));
                    }
        }
        if (!f.close()) return;
    }
    // Handed over only after the \".map\" file, if one was asked for, has been closed
    // successfully.
    if (energy_map) *energy_map = map;
    GridExport_Tools::Save_Density_Grid(map, cell, "Bond Valence Energy Landscape", code + "_bvel", "P");
}

void Compute_BVS_Map(const BV_Atoms_Record& atoms, const SpaceGroup_Record& spg, const Cell_Type& cell,
                     std::string_view file_code, int ndimx, int ndimy, int ndimz, std::string_view test_species,
                     float global_cutoff, std::optional<float> delta, float* volume) {
    if (atoms.Num_Atoms < 1 || ndimx < 1 || ndimy < 1 || ndimz < 1) return;
    // No quantum numbers are fetched, since this map has no Coulomb term to screen.
    Setup s = prepare(atoms, spg, test_species);
    if (!s.ok) return;

    // The nominal valence: the number after the first "+", or else after the first "-".
    const std::string& sym = s.symbol_t;
    // Positions are 1-based and 0 means not found. In a symbol such as \"LI+1\" the sign is at 4 -
    // 1 = 3, and the text from position 4 on is \"1\".
    int sign_at = base::index(sym, "+");
    if (sign_at == 0) sign_at = base::index(sym, "-");
    float v = 0.0f;
    const std::string digits = sign_at > 0 ? base::substr_from(sym, sign_at + 1) : std::string();
    // A symbol that ends at its sign, or carries something unreadable after it, gives no target
    // valence to compare with, so the map is refused.
    if (base::is_blank(digits) || base::read_free(digits, v) != 0) {
        set_error("The point atom " + std::string(test_species) + " has no valence in its symbol");
        return;
    }
    v = std::fabs(v);

    Density_Grid map = make_grid(ndimx, ndimy, ndimz);
    std::vector<float> rho;
    std::vector<char> same;
    for (const Atom_Record& a : s.cell_atoms.ATOM) {
        // Indexed like the cell atoms, so the visitor finds the scaled radius sum and the sign
        // flag with the atom number it receives.
        rho.push_back(0.99f * (s.r_t + species_radius(atoms, a.INDICES[0])));
        same.push_back(charge_sign(a.CHARGE) == s.sign_t);
    }
    struct Favourable {
        Vec3 x;
        float sum, dev;
    };
    std::vector<Favourable> list;
    // The list takes at most ndimx positions. Once it is full it is neither extended nor improved,
    // because the size test below guards both.
    const std::size_t capacity = static_cast<std::size_t>(ndimx);
    int accepted = 0;
    float sum = 0.0f, rep = 0.0f;
    traverse_grid(cell, s.cell_atoms, ndimx, ndimy, ndimz, global_cutoff, [&](std::size_t p, int n, float d) {
        if (n >= 0) {
            const Atom_Record& a = s.cell_atoms.ATOM[static_cast<std::size_t>(n)];
            if (same[static_cast<std::size_t>(n)]) {
                // A single like-signed atom adds 1 at the distance rho and passes the limit of
                // 0.01 used below once it is about 1.29 times rho away.
                rep += pow18(rho[static_cast<std::size_t>(n)] / d);
            } else {
                const int sn = a.INDICES[0];
                sum += a.FREE_VAR[0] * std::exp((Pair_D0.get(s.s_t, sn) - d) / Pair_B0.get(s.s_t, sn));
            }
            return;
        }
        const float dev = std::fabs(sum - v);
        // With delta the map is a mask: points that fail either test keep the 0 from make_grid.
        // For a valence of 1 and delta 0.2, a sum of 1.1 is stored and one of 1.3 is not. Without
        // delta each sum is stored.
        if (delta) {
            if (dev <= *delta && rep <= 0.01f) {
                map.values[p] = sum;
                ++accepted;
            }
        } else {
            map.values[p] = sum;
            if (dev < 0.15f && list.size() < capacity) {
                // Undoes the index formula of traverse_grid. With ndimx = ndimy = 10, p = 123
                // gives i = 4, j = 3 and k = 2.
                const int i = static_cast<int>(p % static_cast<std::size_t>(ndimx)) + 1;
                const int j = static_cast<int>((p / static_cast<std::size_t>(ndimx)) % static_cast<std::size_t>(ndimy)) + 1;
                const int k = static_cast<int>(p / (static_cast<std::size_t>(ndimx) * static_cast<std::size_t>(ndimy))) + 1;
                const Vec3 x = {static_cast<float>(i - 1) / static_cast<float>(ndimx),
                                static_cast<float>(j - 1) / static_cast<float>(ndimy),
                                static_cast<float>(k - 1) / static_cast<float>(ndimz)};
                bool near = false;
                for (Favourable& e : list) {
                    // Grid points closer than 0.8 to a listed position are taken as the same site.
                    // The first such entry decides: it is replaced if the new sum is nearer the
                    // target valence, and the point is otherwise dropped.
                    if (Geometry_Tools::Distance_Fractional(e.x, x, cell) < 0.8f) {
                        near = true;
                        if (std::fabs(v - e.sum) > dev) e = {x, sum, dev};
                        break;
                    }
                }
                if (!near) list.push_back({x, sum, dev});
            }
        }
        // Reached on the end-of-point visit only, since real images return earlier. Without it the
        // sums would run on into the next point.
        sum = 0.0f;
        rep = 0.0f;
    });

    // Each accepted point stands for one grid cell. Without delta nothing is accepted, so the
    // caller's volume is left alone.
    if (delta && volume) *volume = static_cast<float>(accepted) * grid_cell_volume(cell, ndimx, ndimy, ndimz);
    std::vector<int> order(list.size());
    if (!delta && !list.empty()) {
        std::vector<float> devs;
        for (const Favourable& e : list) devs.push_back(e.dev);
        // The positions themselves stay where they are. order receives 1-based indices into the
        // list, which is why 1 is subtracted when the entries are printed.
        Numeric_Tools::SORT(devs, static_cast<int>(devs.size()), order);
    }

    const std::string code = base::trim(file_code);
    Map_File f;
    // This map writes its \".map\" file on each run that gets this far, and a failure to open it
    // also prevents the export.
    if (!f.open(code + ".map")) return;
    write_header(f, false, s.symbol_t, cell, spg, global_cutoff);
    write_pairs(f, false, atoms);
    f.line("! List ot atoms  ");
    // Taken from the caller's record and not from the prepared copy, so the test ion's own atoms
    // are listed as well.
    for (int n = 0; n < std::min(atoms.Num_Atoms, static_cast<int>(atoms.ATOM.size())); ++n) {
        const Atom_Record& a = atoms.ATOM[static_cast<std::size_t>(n)];
        f.line(from_column("Atom " + base::trim(a.LABEL) + "  " + a.SCAT_SYMBOL, 20,
                           f12_5({a.X[0], a.X[1], a.X[2], a.BISO, a.OCC})));
    }
    if (delta) {
        if (volume) write_volume_lines(f, *delta, *volume, cell);
    } else {
        f.line("! List ot favourable positions for inserting the species " + base::trim(s.symbol_t));
        for (std::size_t r = 0; r < list.size(); ++r) {
            const Favourable& e = list[static_cast<std::size_t>(order[r] - 1)];
            f.line("#" + base::fmt_I(static_cast<int>(r + 1), 4) + "  Position: (" + base::fmt_F(e.x[0], 10, 5) +
                   base::fmt_F(e.x[1], 10, 5) + base::fmt_F(e.x[2], 10, 5) + ")  Valence: " + base::fmt_F(e.sum, 8, 3));
        }
    }
    write_grid_lines(f, ndimx, ndimy, ndimz);
    write_density(f, map);
    if (!f.close()) return;
    GridExport_Tools::Save_Density_Grid(map, cell, "Bond Valence Map", code + "_bvs", "P");
}

void Point_BVEL_Energy(const BV_Atoms_Record& record, const SpaceGroup_Record& group, const Cell_Type& cell,
                       float x, float y, float z, std::string_view test_species, float global_cutoff,
                       float& energy) {
    // This return and the one after the checks leave energy unchanged, so the caller should give
    // it a value beforehand or look at the error state.
    if (record.Num_Atoms <= 0) return;
    const std::vector<float> nq = quantum_numbers(record);
    Setup s = prepare(record, group, test_species);
    if (!s.ok || !check_quantum_numbers(record, s, nq)) return;
    const std::vector<BVEL_Factors> fac = bvel_factors(record, s, nq, global_cutoff, true);
    const Vec3 p = {x, y, z};
    const auto reach = reaches(cell, global_cutoff);
    Window w[3];
    // With a single point there is no block to share a list of images, so its own window is
    // scanned directly for each atom.
    for (int a = 0; a < 3; ++a) w[a] = window(p[a], reach[a]);
    float e_bv = 0.0f, e_c = 0.0f;
    for (std::size_t n = 0; n < s.cell_atoms.ATOM.size(); ++n) {
        const BVEL_Factors& f = fac[n];
        const Vec3& xn = s.cell_atoms.ATOM[n].X;
        // The translations are nested with the third axis outermost, as in the maps.
        // Single-precision sums depend on the order of their terms, so changing the nesting could
        // alter the last digits.
        for (int k = w[2].lo; k <= w[2].hi; ++k)
            for (int j = w[1].lo; j <= w[1].hi; ++j)
                for (int i = w[0].lo; i <= w[0].hi; ++i) {
                    const Vec3 xi = {xn[0] + static_cast<float>(i), xn[1] + static_cast<float>(j),
                                     xn[2] + static_cast<float>(k)};
                    const float d = std::max(Geometry_Tools::Distance_Fractional(p, xi, cell), 1e-4f);
                    if (d > global_cutoff) continue;
                    // The same two terms as in the energy map, so a change to the formula has to
                    // be made in both places.
                    if (f.same_sign) {
                        e_c += f.c * (std::erfc(d / f.rho) / d - f.shift);
                    } else {
                        const float e = std::exp(f.alpha * (f.rmin - d)) - 1.0f;
                        e_bv += f.m * (e * e - 1.0f);
                    }
                }
    }
    energy = static_cast<float>(double(e_bv) + COULOMB_FACTOR * double(e_c));
}

namespace detail {
// The translation window of one axis, for the tests of the point energy's search box.
std::pair<int, int> translation_window(float p, float cutoff, float reciprocal_length) {
    // For p = 0.2, a cut-off of 5 and a reciprocal length of 0.1, the reach is 0.5 and the result
    // is -1 and 0.
    const Window w = window(p, cutoff * reciprocal_length);
    return {w.lo, w.hi};
}
}  // namespace detail

}  // namespace BondValence_Tools
