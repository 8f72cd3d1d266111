// The bond-valence cost functions, the release of a record's atoms and the species radius.
#include <algorithm>
#include <cmath>

#include "zanf/BondValence_Tools.h"
#include "zanf/BondValence_Tools/Internal.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/Geometry_Tools.h"

namespace BondValence_Tools {
namespace {

using detail::charge_sign;
using detail::species_radius;

// Four squarings and one product give x^16 * x^2, so no call to std::pow is needed. The result
// falls off steeply: x = 0.8 gives about 0.018.
float pow18(float x) {
    const float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8;
    return x16 * x2;
}

// The bond factor of the cost functions: t compared and f formed in double precision.
float cost_bond_factor(float tolerance) {
    // The tolerance is a percentage. One of 30 gives t = 0.3 and a factor of 1.3, while 0 or a
    // negative one falls back to t = 0.2 and a factor of 1.2.
    double t = double(tolerance) * 0.01;
    if (t <= 0.001) t = 0.2;
    return static_cast<float>(1.0 + t);
}

int listed_neighbours(int i) {
    // i is 1-based and must be at least 1. An atom past the end of the coordination list counts as
    // having no neighbours.
    const auto& coord = Geometry_Tools::coordination;
    return i <= static_cast<int>(coord.COORD_NUM.size()) ? coord.COORD_NUM[static_cast<std::size_t>(i - 1)] : 0;
}

// Visits the listed neighbours of atom i: like(j, d) for one of the same charge sign, bond(j,
// valence) for one of the other sign that bonds.
template <class Like, class Bond>
void visit_neighbours(const BV_Atoms_Record& record, int i, float f, Like like, Bond bond) {
    const auto& coord = Geometry_Tools::coordination;
    const Atom_Record& atom = record.ATOM[static_cast<std::size_t>(i - 1)];
    const int c = atom.INDICES[0];
    const int listed = listed_neighbours(i);
    for (int k = 1; k <= listed; ++k) {
        const int j = coord.N_COOATM(k, i);
        if (j < 1 || j > static_cast<int>(record.ATOM.size())) continue;
        const Atom_Record& nb = record.ATOM[static_cast<std::size_t>(j - 1)];
        const int cj = nb.INDICES[0];
        const float d = coord.DIST(k, i);
        // Like-signed neighbours are passed on at whatever distance they are listed, but the
        // others must lie within the radius sum times f: radii of 1.0 and 1.4 with f = 1.2 bond up
        // to 2.88. A zero charge counts as positive.
        if (charge_sign(nb.CHARGE) == charge_sign(atom.CHARGE)) {
            like(nb, species_radius(record, c) + species_radius(record, cj), d);
        } else if (d <= (species_radius(record, c) + species_radius(record, cj)) * f) {
            bond(nb, nb.FREE_VAR[0] * std::exp((Pair_D0.get(c, cj) - d) / Pair_B0.get(c, cj)));
        }
    }
}

int atom_count(const BV_Atoms_Record& record) {
    return std::min(record.Num_Atoms, static_cast<int>(record.ATOM.size()));
}

}  // namespace

void BV_Instability_Cost(BV_Atoms_Record& record, float& gii, float* repulsion, bool rms_form) {
    const float f = cost_bond_factor(record.Tolerance);
    float r_sum = 0.0f, a_sum = 0.0f, q_sum = 0.0f;
    for (int i = 1; i <= atom_count(record); ++i) {
        Atom_Record& atom = record.ATOM[static_cast<std::size_t>(i - 1)];
        // A skipped atom adds to none of the sums and keeps its old FREE_VAR[2], yet it still acts
        // as a neighbour of other atoms.
        if (atom.FREE_VAR[4] > 0.01f) continue;
        float n_eff = 0.0f, v = 0.0f;
        visit_neighbours(
            record, i, f,
            [&](const Atom_Record&, float radii, float d) { r_sum += pow18(0.8f * radii / d); },
            [&](const Atom_Record& nb, float s) {
                n_eff += nb.FREE_VAR[0];
                v += s;
            });
        atom.FREE_VAR[2] = n_eff;
        // Bond valences are summed as positive amounts, so the deviation is taken from the charge
        // without its sign.
        const float r = v - std::fabs(atom.CHARGE);
        const float w = static_cast<float>(atom.MULT) * atom.FREE_VAR[0];
        a_sum += std::fabs(r) * w;
        q_sum += r * r * w;
    }
    if (repulsion) *repulsion = r_sum;
    const float ucell = record.N_Atoms_UCell;
    if (ucell == 0.0f)
        gii = 0.0f;  // no atoms in the cell: nothing deviates
    else
        gii = rms_form ? 100.0f * std::sqrt(q_sum / ucell) : 100.0f * a_sum / ucell;
}

void BV_Instability_Coulomb_Cost(BV_Atoms_Record& record, float& gii, float& coulomb) {
    const float f = cost_bond_factor(record.Tolerance);
    coulomb = 0.0f;
    float a_sum = 0.0f;
    for (int i = 1; i <= atom_count(record); ++i) {
        Atom_Record& atom = record.ATOM[static_cast<std::size_t>(i - 1)];
        const float q = atom.CHARGE;
        float n_eff = 0.0f, v = 0.0f;
        // The like-signed part puts the charge product over distance and an unscaled 18th-power
        // repulsion into the one coulomb output. No atom is skipped on FREE_VAR[4] here.
        visit_neighbours(
            record, i, f,
            [&](const Atom_Record& nb, float radii, float d) { coulomb = coulomb + q * nb.CHARGE / d + pow18(radii / d); },
            [&](const Atom_Record& nb, float s) {
                n_eff += nb.FREE_VAR[0];
                v += s;
            });
        atom.FREE_VAR[2] = n_eff;
        a_sum += static_cast<float>(atom.MULT) * atom.FREE_VAR[0] * std::fabs(v - std::fabs(q));
    }
    const float ucell = record.N_Atoms_UCell;
    gii = ucell != 0.0f ? 100.0f * a_sum / ucell : 0.0f;
}

void Free_BV_Atoms(BV_Atoms_Record& record) {
    // Assigning a new vector gives the storage up, whereas clear() would keep its capacity.
    record.ATOM = std::vector<Atom_Record>();
    record.Num_Atoms = 0;
    record.Species_Count = 0;
    record.Anion_Count = 0;
    record.Cation_Count = 0;
}

void Lookup_Species_Radius(std::string_view symbol, float& radius) {
    radius = 0.0f;
    const auto& table = BondValence_Tables::Species_Table;
    if (const int row = table.find(symbol); row > 0) radius = table.row(row)->Radius;
    // A radius below 0.01 counts as missing, whether the row was absent or held such a value, and
    // the element data is then asked instead.
    if (radius < 0.01f) ElementData_Tables::Lookup_Covalent_Radius(symbol, radius);
}

}  // namespace BondValence_Tools
