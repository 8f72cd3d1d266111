// The void estimate of the structure model by Monte Carlo.
//
// The trial points are drawn as fractional coordinates, so that they fill the cell whatever
// its angles, and a point is inside when it lies within the van der Waals sphere of an atom
// image: every listed atom under every current operator, brought into the cell, and its
// lattice translations. The images are binned once per run in a grid of the cell whose bins
// are at least the largest radius thick, so that a point only meets the atoms of its own bin
// and of the 26 around it (across the cell faces with the matching lattice translation).
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Random.h"
#include "base/Text.h"
#include "src/atome_mod.h"
#include "src/calculs.h"
#include "src/calculs/chem_internal.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace CALCULS_CHEM;

namespace {

constexpr int TRIAL_POINTS = 100000;
constexpr int MAX_BINS_PER_AXIS = 128;

using Mat = std::array<std::array<float, 3>, 3>;

// The fractional-to-Cartesian matrix of LIBRARY_CELL: column k is the image of axis k.
Mat cartesian_matrix() {
    Mat m{};
    for (int k = 0; k < 3; ++k) {
        CellMetrics_Tools::Vec3 axis{0.0f, 0.0f, 0.0f};
        axis[static_cast<std::size_t>(k)] = 1.0f;
        const CellMetrics_Tools::Vec3 c = CellMetrics_Tools::Vector_To_Cartesian("D", axis, GLOBAL_VARIABLES::LIBRARY_CELL);
        for (int i = 0; i < 3; ++i) m[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = c[static_cast<std::size_t>(i)];
    }
    return m;
}

std::array<float, 3> to_cartesian(const Mat& m, const std::array<float, 3>& f) {
    std::array<float, 3> c{};
    for (std::size_t i = 0; i < 3; ++i) c[i] = m[i][0] * f[0] + m[i][1] * f[1] + m[i][2] * f[2];
    return c;
}

// The bin (0 to n - 1) of a fraction of the cell: a position that is not finite (a coordinate
// read as an infinity wraps to no number) takes the first bin, never a conversion of no number.
int bin_index(float f, int n) {
    const float q = f * static_cast<float>(n);
    if (!(q >= 0.0f)) return 0;
    return q < static_cast<float>(n) ? static_cast<int>(q) : n - 1;
}

float wrap_unit(float x) {
    float f = x - std::floor(x);
    if (f >= 1.0f) f = 0.0f;
    return f;
}

// The atom images of the model binned over the cell.
struct BinnedAtoms {
    Mat m{};
    std::array<int, 3> n{1, 1, 1};
    std::vector<int> start;               // atoms of bin b: entries start[b] .. start[b+1]-1
    std::vector<std::array<float, 4>> atom;  // Cartesian x, y, z and the squared radius
    std::array<std::array<float, 3>, 27> shift{};  // Cartesian lattice translations (-1..1)^3

    int bin_of(int i, int j, int k) const { return (i * n[1] + j) * n[2] + k; }
};

// The radius of every listed atom from the source; an atom type the source does not know
// gets 0 and is told once.
std::vector<float> atom_radii(std::string_view source) {
    using namespace GLOBAL_VARIABLES;
    std::vector<float> radii(static_cast<std::size_t>(std::max(NB_ATOM, 0)), 0.0f);
    std::set<std::string> told;
    for (int j = 1; j <= NB_ATOM; ++j) {
        float r = std::numeric_limits<float>::quiet_NaN();
        GET_RADIUS(ATOM_TYP(j), "vdw", source, r);
        if (std::isnan(r)) {
            r = 0.0f;
            const std::string type = base::trim(ATOM_TYP(j));
            if (told.insert(base::to_upper(type)).second)
                remark_say("  !! No van der Waals radius for " + type + " (" + std::string(source) + ") !!");
        }
        radii[static_cast<std::size_t>(j - 1)] = r;
    }
    return radii;
}

BinnedAtoms bin_atoms(const std::vector<float>& radii) {
    using namespace GLOBAL_VARIABLES;
    BinnedAtoms b;
    b.m = cartesian_matrix();
    // The operators of the model's group, which a structure read gives before the store of the
    // symmetry keywords is filled (those of an empty store would take every atom to the
    // origin); the store's when no group is built; the listed atoms alone when it is empty.
    std::vector<std::pair<MATH_MODULE::Mat3, MATH_MODULE::Vec3>> ops;
    if (SPG.SG_NUMBER != 0 && SPG.GENERAL_MULTIPLICITY > 0 && !SPG.SYMOP.empty()) {
        for (const SpaceGroup_Tools::SymOp_Record& op : SPG.SYMOP) {
            MATH_MODULE::Mat3 rot{};
            MATH_MODULE::Vec3 trans{};
            for (int i = 1; i <= 3; ++i) {
                const std::size_t ui = static_cast<std::size_t>(i - 1);
                for (int j = 1; j <= 3; ++j) rot(i, j) = static_cast<float>(op.ROT_MATRIX[ui][static_cast<std::size_t>(j - 1)]);
                trans(i) = op.TRANS_VECTOR[ui];
            }
            ops.emplace_back(rot, trans);
        }
    } else {
        for (int o = 1; o <= std::min(NB_SYMM_OP, 200); ++o) ops.emplace_back(SYMM_OP_ROT(o), SYMM_OP_TRANS(o));
    }
    if (ops.empty()) ops.emplace_back(MATH_MODULE::Mat3::identity(), MATH_MODULE::Vec3{});

    struct Image {
        std::array<float, 3> frac;
        float r2;
    };
    std::vector<Image> images;
    float r_max = 0.0f;
    for (int j = 1; j <= NB_ATOM; ++j) {
        const float r = radii[static_cast<std::size_t>(j - 1)];
        if (!(r > 0.0f)) continue;
        r_max = std::max(r_max, r);
        const std::array<float, 3>& x = ATOM_COORD(j);
        for (const auto& [rot, trans] : ops) {
            std::array<float, 3> f{};
            for (int i = 1; i <= 3; ++i)
                f[static_cast<std::size_t>(i - 1)] =
                    wrap_unit(rot(i, 1) * x[0] + rot(i, 2) * x[1] + rot(i, 3) * x[2] + trans(i));
            images.push_back({f, r * r});
        }
    }
    // Bins at least r_max thick: the spacing of the lattice planes along each axis is
    // V / |b x c| and its cyclic companions.
    if (r_max > 0.0f) {
        for (int k = 0; k < 3; ++k) {
            const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
            std::array<double, 3> u{}, v{}, w{};
            for (std::size_t i = 0; i < 3; ++i) {
                u[i] = b.m[i][static_cast<std::size_t>(k)];
                v[i] = b.m[i][static_cast<std::size_t>(k1)];
                w[i] = b.m[i][static_cast<std::size_t>(k2)];
            }
            const std::array<double, 3> cross{v[1] * w[2] - v[2] * w[1], v[2] * w[0] - v[0] * w[2], v[0] * w[1] - v[1] * w[0]};
            const double area = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
            const double volume = std::fabs(u[0] * cross[0] + u[1] * cross[1] + u[2] * cross[2]);
            double count = 1.0;
            if (area > 0.0) count = std::floor(volume / area / static_cast<double>(r_max));
            if (!(count >= 1.0)) count = 1.0;  // a flat or undefined cell: one bin
            b.n[static_cast<std::size_t>(k)] = static_cast<int>(std::clamp(count, 1.0, static_cast<double>(MAX_BINS_PER_AXIS)));
        }
    }
    const int bins = b.n[0] * b.n[1] * b.n[2];
    std::vector<int> bin_of_image(images.size());
    std::vector<int> counts(static_cast<std::size_t>(bins) + 1, 0);
    for (std::size_t a = 0; a < images.size(); ++a) {
        std::array<int, 3> idx{};
        for (std::size_t k = 0; k < 3; ++k)
            idx[k] = bin_index(images[a].frac[k], b.n[k]);
        bin_of_image[a] = b.bin_of(idx[0], idx[1], idx[2]);
        ++counts[static_cast<std::size_t>(bin_of_image[a]) + 1];
    }
    b.start.assign(static_cast<std::size_t>(bins) + 1, 0);
    for (int i = 0; i < bins; ++i) b.start[static_cast<std::size_t>(i) + 1] = b.start[static_cast<std::size_t>(i)] + counts[static_cast<std::size_t>(i) + 1];
    b.atom.resize(images.size());
    std::vector<int> fill(b.start.begin(), b.start.end() - 1);
    for (std::size_t a = 0; a < images.size(); ++a) {
        const std::array<float, 3> c = to_cartesian(b.m, images[a].frac);
        b.atom[static_cast<std::size_t>(fill[static_cast<std::size_t>(bin_of_image[a])]++)] = {c[0], c[1], c[2], images[a].r2};
    }
    int s = 0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            for (int k = -1; k <= 1; ++k)
                b.shift[static_cast<std::size_t>(s++)] =
                    to_cartesian(b.m, {static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)});
    return b;
}

bool point_inside(const BinnedAtoms& b, const std::array<float, 3>& u) {
    const std::array<float, 3> p = to_cartesian(b.m, u);
    std::array<int, 3> idx{};
    for (std::size_t k = 0; k < 3; ++k) idx[k] = bin_index(u[k], b.n[k]);
    for (int di = -1; di <= 1; ++di) {
        int ii = idx[0] + di, si = 0;
        if (ii < 0) ii += b.n[0], si = -1;
        else if (ii >= b.n[0]) ii -= b.n[0], si = 1;
        for (int dj = -1; dj <= 1; ++dj) {
            int jj = idx[1] + dj, sj = 0;
            if (jj < 0) jj += b.n[1], sj = -1;
            else if (jj >= b.n[1]) jj -= b.n[1], sj = 1;
            for (int dk = -1; dk <= 1; ++dk) {
                int kk = idx[2] + dk, sk = 0;
                if (kk < 0) kk += b.n[2], sk = -1;
                else if (kk >= b.n[2]) kk -= b.n[2], sk = 1;
                const std::array<float, 3>& t = b.shift[static_cast<std::size_t>((si + 1) * 9 + (sj + 1) * 3 + (sk + 1))];
                const int bin = b.bin_of(ii, jj, kk);
                for (int a = b.start[static_cast<std::size_t>(bin)]; a < b.start[static_cast<std::size_t>(bin) + 1]; ++a) {
                    const std::array<float, 4>& at = b.atom[static_cast<std::size_t>(a)];
                    const float dx = p[0] - (at[0] + t[0]);
                    const float dy = p[1] - (at[1] + t[1]);
                    const float dz = p[2] - (at[2] + t[2]);
                    if (dx * dx + dy * dy + dz * dz < at[3]) return true;
                }
            }
        }
    }
    return false;
}

void prepare_tables(std::string_view source) {
    fill_element_table();
    if (base::trim(source) == "ZANF") ElementData_Tables::Fill_ChemInfo_Table();
}

}  // namespace

int VOIDS_INSIDE_COUNT(std::string_view source, int n) {
    prepare_tables(source);
    const BinnedAtoms b = bin_atoms(atom_radii(source));
    int inside = 0;
    for (int p = 0; p < n; ++p) {
        std::array<float, 3> u{};
        for (float& x : u) x = base::random_uniform();
        if (!b.atom.empty() && point_inside(b, u)) ++inside;
    }
    return inside;
}

void VOIDS_CALCULATION() {
    // The fractions are those of a cell the model has left.
    if (GLOBAL_VARIABLES::NB_ATOM > 0 && ATOMS_LEFT_BEHIND("The voids calculation")) return;
    VOID_VOLUME_MONTE_CARLO("ZANF");
    VOID_VOLUME_MONTE_CARLO("PLATON");
}

void VOID_VOLUME_MONTE_CARLO(std::string_view source) {
    using namespace GLOBAL_VARIABLES;
    say("");
    say("  >>> Voids calculation by Monte-Carlo method (vdWaals radii from " + base::trim(source) + ")");
    say("      Number of points in the MC grid: " + base::fmt_I(TRIAL_POINTS, 9));
    say("      Remark: can take long time for large unit cells");
    say("");
    if (VOIDS_CLOCK_SEED) base::random_seed_from_clock();
    const int ni = VOIDS_INSIDE_COUNT(source, TRIAL_POINTS);
    const float v = UNIT_CELL.VOLUME;
    const float points = static_cast<float>(TRIAL_POINTS);
    const float void_volume = static_cast<float>(TRIAL_POINTS - ni) / points * v;
    const float void_fraction = v > 0.0f ? void_volume / v * 100.0f : 0.0f;
    const float mol_vol = static_cast<float>(ni) / points * v;
    for (int i = 1; i <= NB_ATOMS_TYPE; ++i) {
        if (i == 1) {
            say("    Atom    Species    vdW radius (A)      sto      volume");
            say("");
        }
        std::string species;
        const std::string element = species_of_type(SFAC.TYPE(i), species);
        float r = 0.0f;
        GET_RADIUS(element, "vdw", source, r);
        const float va = STO(i) * 4.0f / 3.0f * 3.1415927f * (r * r * r);
        say("    " + base::pad(base::cut(SFAC.TYPE(i), 6), 6) + "  " + base::pad(base::cut(species, 12), 12) +
            base::fmt_F(r, 6, 2) + base::blanks(10) + base::fmt_F(STO(i), 6, 2) + base::blanks(4) + base::fmt_F(va, 8, 2));
    }
    say("");
    say("    Cell volume              : " + base::fmt_F(v, 12, 3) + " A3");
    say("    Molecular volume         : " + base::fmt_F(mol_vol, 12, 3) + " A3");
    say("    Voids volume             : " + base::fmt_F(void_volume, 12, 3) + " A3");
    say("    Void fraction (porosity) : " + base::fmt_F(void_fraction, 12, 3) + " %");
}
