// Formal charges of a structure from its geometry, and the Ewald energy of point charges
// that ranks the candidate charge distributions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <numbers>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/BondValence_Tables.h"
#include "zanf/BondValence_Tools.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools/Sym.h"

namespace BondValence_Tools {
namespace {

using Atom_Tools::Atom_Set;
using Atom_Tools::Cell_Atoms_Record;
using Vector3D_Tools::Mat3;
using Vector3D_Tools::Vec3;

// Splits the sum between real and reciprocal space. Alpha_Coulomb contains this value as a factor,
// and the 0.64 in the reciprocal weights is 4 * 0.4 * 0.4, so all three must change together.
constexpr double Alpha = 0.4;
// The square of 12, compared with squared distances to spare a root. The constructor uses the
// plain 12.0 to size its range of cells, so the two belong together.
constexpr double Real_Limit2 = 144.0;
// The square of 4, paired in the same way with the 4.0 that sizes the range of reciprocal indices.
constexpr double Reciprocal_Limit2 = 16.0;
// Half of 14.39963977, because the double loop over i and j meets each pair twice.
constexpr double Half_Coulomb = 7.199819885;
// 0.4 * 14.39963977, the factor of the self-interaction term.
constexpr double Alpha_Coulomb = 5.7598559080000005;
// 2 * pi * 14.39963977, the factor of the reciprocal term before division by the volume.
constexpr double TwoPi_Coulomb = 90.47560503154284;

// The charge-independent parts of the Ewald sum of a set of positions: the real-space matrix
// Phi and the cosines and sines of k.r for every kept reciprocal vector. The energy of any
// charges on these positions is then a quadratic form, summed in the same order as a direct
// evaluation, so a routine that ranks many charge distributions builds this only once.
class Ewald_Sum {
public:
    // Takes fractional positions, a matrix whose columns are the cell vectors, and the cell
    // volume. The cost grows with the square of the number of positions times the number of cells
    // in range, which is why it is done once and energy() only combines the results. No two
    // positions may coincide: their distance of 0 would make the real-space term infinite.
    Ewald_Sum(const Mat3& m, float V, const std::vector<Vec3>& xyz) : n_(xyz.size()), volume_(V) {
        if (n_ == 0) return;
        Vec3 a[3], b[3];
        for (int i = 0; i < 3; ++i) a[i] = {m[0][i], m[1][i], m[2][i]};
        // With V the volume spanned by the cell vectors, b[i] . a[i] is 2 * pi and b[i] is
        // perpendicular to the other two vectors. A cubic cell of edge 5 gives reciprocal vectors
        // of length 1.2566.
        const double scale = 2.0 * std::numbers::pi / static_cast<double>(V);
        for (int i = 0; i < 3; ++i) {
            const Vec3& u = a[(i + 1) % 3];
            const Vec3& w = a[(i + 2) % 3];
            const Vec3 cross = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
            for (int c = 0; c < 3; ++c) b[i][c] = static_cast<float>(static_cast<double>(cross[c]) * scale);
        }
        int L[3], H[3];
        for (int i = 0; i < 3; ++i) {
            double la = 0.0, lb = 0.0, ab = 0.0;
            for (int c = 0; c < 3; ++c) {
                la += static_cast<double>(a[i][c]) * a[i][c];
                lb += static_cast<double>(b[i][c]) * b[i][c];
                ab += static_cast<double>(b[i][c]) * a[i][c];
            }
            la = std::sqrt(la);
            lb = std::sqrt(lb);
            // ab / lb is the height of the cell along b[i], which is shorter than the edge in an
            // oblique cell and so decides how many cells reach the cut-off. An edge of 5 in a
            // cubic cell gives 12 / 5 = 2.4, cut to 2, plus 1 = 3. The extra cell makes up for the
            // truncation and for an offset of less than one cell between two positions.
            L[i] = base::trunc_int(12.0 / (ab / lb)) + 1;
            // The same bound for reciprocal indices: the cubic cell of edge 5 gives 4 / 1.2566 =
            // 3.18, cut to 3, plus 1 = 4.
            H[i] = base::trunc_int(4.0 / (ab / la)) + 1;
        }
        std::vector<Vec3> r(n_);
        // From fractional to Cartesian coordinates, in which the distances and the phases k.r are
        // computed.
        for (std::size_t j = 0; j < n_; ++j)
            for (int c = 0; c < 3; ++c) r[j][c] = m[c][0] * xyz[j][0] + m[c][1] * xyz[j][1] + m[c][2] * xyz[j][2];
        // Real space.
        std::vector<std::array<double, 3>> shifts;
        // Lists the translations of the whole block of cells once, for reuse by each pair. With L
        // = 3 in all directions there are 7 * 7 * 7 = 343 of them.
        for (int t1 = -L[0]; t1 <= L[0]; ++t1)
            for (int t2 = -L[1]; t2 <= L[1]; ++t2)
                for (int t3 = -L[2]; t3 <= L[2]; ++t3) {
                    std::array<double, 3> t{};
                    for (int c = 0; c < 3; ++c)
                        t[c] = double(t1) * a[0][c] + double(t2) * a[1][c] + double(t3) * a[2][c];
                    shifts.push_back(t);
                }
        phi_.assign(n_ * n_, 0.0f);
        for (std::size_t i = 0; i < n_; ++i)
            for (std::size_t j = 0; j < n_; ++j) {
                // The terms are rounded to float and summed in float, so a change in the order of
                // the shifts can change the last digits.
                float sum = 0.0f;
                const double dx = double(r[j][0]) - r[i][0], dy = double(r[j][1]) - r[i][1], dz = double(r[j][2]) - r[i][2];
                for (std::size_t s = 0; s < shifts.size(); ++s) {
                    const double x = dx + shifts[s][0], y = dy + shifts[s][1], z = dz + shifts[s][2];
                    const double d2 = x * x + y * y + z * z;
                    if (d2 > Real_Limit2) continue;
                    // An atom does not interact with itself, but it does with its own images in
                    // other cells, so only the zero shift is left out. The exact comparison works
                    // because t1 = t2 = t3 = 0 yields exact zeros.
                    if (i == j && shifts[s][0] == 0.0 && shifts[s][1] == 0.0 && shifts[s][2] == 0.0) continue;
                    const double d = std::sqrt(d2);
                    sum += static_cast<float>(std::erfc(Alpha * d) / d);
                }
                phi_[i * n_ + j] = sum;
            }
        // Reciprocal space.
        for (int h1 = -H[0]; h1 <= H[0]; ++h1)
            for (int h2 = -H[1]; h2 <= H[1]; ++h2)
                for (int h3 = -H[2]; h3 <= H[2]; ++h3) {
                    double k[3];
                    for (int c = 0; c < 3; ++c) k[c] = double(h1) * b[0][c] + double(h2) * b[1][c] + double(h3) * b[2][c];
                    const double k2 = k[0] * k[0] + k[1] * k[1] + k[2] * k[2];
                    // Leaves out k = 0, where the weight would divide by zero, and vectors beyond
                    // the cut-off. Written as a negation, the test also drops a k2 that is not a
                    // number.
                    if (!(k2 > 0.0 && k2 <= Reciprocal_Limit2)) continue;
                    const float kx = static_cast<float>(k[0]), ky = static_cast<float>(k[1]), kz = static_cast<float>(k[2]);
                    const float kk = static_cast<float>(k2);
                    weights_.push_back(static_cast<float>(std::exp(-double(kk) / 0.64) / double(kk)));
                    // One cosine and one sine per position are appended for each kept vector, in
                    // step with weights_. This gives the [k * n + j] layout that energy() relies
                    // on.
                    for (std::size_t j = 0; j < n_; ++j) {
                        const float kr = kx * r[j][0] + ky * r[j][1] + kz * r[j][2];
                        cos_.push_back(static_cast<float>(std::cos(double(kr))));
                        sin_.push_back(static_cast<float>(std::sin(double(kr))));
                    }
                }
    }

    // Combines the stored parts with one set of charges, which must hold a value for each position
    // in constructor order. The result is the energy per position, and 0 for an empty set. There
    // is no term for a net charge, so energies are meant to be compared between neutral sets.
    double energy(const std::vector<float>& q) const {
        if (n_ == 0) return 0.0;
        double R = 0.0, Q = 0.0, G = 0.0;
        for (std::size_t i = 0; i < n_; ++i) {
            const float* row = &phi_[i * n_];
            // The product is formed in float and widened afterwards; casting q[i] first would
            // alter the rounding.
            for (std::size_t j = 0; j < n_; ++j) R += static_cast<double>(q[i] * q[j] * row[j]);
            Q += static_cast<double>(q[i]) * q[i];
        }
        for (std::size_t k = 0; k < weights_.size(); ++k) {
            double C = 0.0, S = 0.0;
            const float* c = &cos_[k * n_];
            const float* s = &sin_[k * n_];
            for (std::size_t j = 0; j < n_; ++j) {
                C += static_cast<double>(q[j]) * c[j];
                S += static_cast<double>(q[j]) * s[j];
            }
            // C * C + S * S is the squared modulus of the charge-weighted structure factor, so it
            // does not depend on the choice of origin.
            G += static_cast<double>(weights_[k]) * (C * C + S * S);
        }
        // The middle term removes the interaction of each charge with its own smeared-out
        // counterpart, which the reciprocal sum includes.
        return (Half_Coulomb * R - Alpha_Coulomb * Q / std::sqrt(std::numbers::pi) +
                TwoPi_Coulomb * G / static_cast<double>(volume_)) /
               static_cast<double>(n_);
    }

private:
    std::size_t n_;
    float volume_;
    // Row-major, n_ by n_: entry i * n_ + j belongs to the pair of positions i and j.
    std::vector<float> phi_;
    // One entry per kept reciprocal vector; its size is the number of vectors energy() loops over.
    std::vector<float> weights_;
    std::vector<float> cos_, sin_;  // [k * n + j]
};

// Raises the flag and stores the text at a fixed length, cut or blank-padded. It does not end the
// calculation, so the caller must return after it.
void set_charges_error(std::string_view message) {
    Charges_Error.Flag = true;
    Charges_Error.Message = base::pad(base::cut(message, Error_Message_Length), Error_Message_Length);
}

// A label field (20 characters) written in 4 columns: its first 4 characters.
std::string a4(std::string_view label) { return base::pad(base::cut(label, 4), 4); }
// A 2-character symbol written in 4 columns: right-justified.
std::string a4_symbol(std::string_view symbol) { return "  " + base::pad(base::cut(symbol, 2), 2); }

// The combinations that are enumerated at most; beyond them the search is refused.
constexpr std::int64_t Max_Combinations = 10'000'000;

// One entry per distinct symbol, in order of first appearance; atom_element maps atoms to it. The
// sign is provisional until the first atom of the element sets it, and after that valences holds
// only states of that sign.
struct Element {
    std::string symbol;  // 2 characters, blank-padded
    int z = 0;
    int sign = 1;
    std::vector<int> valences;
};

// One candidate set of charges, with valence indexed like the elements vector. The penalty may be
// 0 although unusual is not, because distances to usual states are truncated.
struct Solution {
    std::vector<float> valence;  // per element
    int penalty = 0;
    int unusual = 0;
    double energy = 0.0;
};

// Selects the elements that may take a fractional valence in the mixed-valence search.
bool transition_or_rare_earth(int z) {
    return (z >= 21 && z <= 30) || (z >= 39 && z <= 48) || (z >= 57 && z <= 80) || z >= 89;
}

}  // namespace

// Energy of a single set of charges, with the positions read as fractional coordinates. To compare
// several sets on the same positions, keep one Ewald_Sum instead, as Assign_Formal_Charges does.
void Ewald_Site_Energy(const Mat3& m, float V, const Cell_Atoms_Record& sites, double& energy) {
    // The smallest of the declared count and the two array sizes, so neither array is read past
    // its end. A negative count becomes 0 and gives energy 0.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(sites.N_ATOMS, 0)), sites.XYZ.size(),
                                    sites.CHARGES.size()});
    std::vector<Vec3> xyz(sites.XYZ.begin(), sites.XYZ.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<float> q(sites.CHARGES.begin(), sites.CHARGES.begin() + static_cast<std::ptrdiff_t>(n));
    energy = Ewald_Sum(m, V, xyz).energy(q);
}

// Expands the atoms to cell positions, decides which elements are anions, lists neutral valence
// combinations, ranks them by penalty and then by energy, and writes the best one to CHARGE. The
// report goes to unit_arg, or unit 6 by default. On failure Charges_Error is set and CHARGE is not
// written, though CHEM_SYMBOL and Z may already have been normalized.
void Assign_Formal_Charges(const SpaceGroup_Record& group, const Cell_Type& cell, Atom_Tools::Atom_Set& atoms,
                           std::optional<float> epsg, std::optional<int> unit_arg) {
    const int lu = unit_arg.value_or(6);
    auto out = [lu](std::string_view s) { base::write_line(lu, s); };
    auto out4 = [lu](std::string_view s) { base::write_line(lu, "    " + std::string(s)); };

    // 1. Heading.
    Charges_Error.Flag = false;
    out("");
    out("");
    out("             ============================");
    out("             ====== FORMAL CHARGES ======");
    out("             ============================");
    out("    ***********************************************");
    out("    *  Formal charges from  *.cfl or *.cif files  *");
    out("    ***********************************************");
    out("    Electroneutral valences ranked by usual states and point-charge energy");
    out("");
    out(" ");
    out("");

    // 2. Tolerance and group.
    const float saved_tolerance = Numeric_Tools::Get_Tolerance();
    Numeric_Tools::Set_Tolerance(epsg.value_or(0.01f));
    // The destructor puts the old tolerance back on every way out, including the many early
    // returns and exceptions.
    struct Restore {
        float t;
        ~Restore() { Numeric_Tools::Set_Tolerance(t); }
    } restore{saved_tolerance};
    {
        std::string line = "    Space Group Number: ";
        base::append_I(line, group.SG_NUMBER, 3);
        out(line);
        out("    Space Group Symbol: " + base::pad(base::cut(group.HM_SYMBOL, 20), 20));
        out("");
    }
    const std::size_t n_atoms = std::min(static_cast<std::size_t>(std::max(atoms.N_ATOMS, 0)), atoms.ATOM.size());
    // At least 1, so the orbit buffer has room for the atom itself.
    const int gm = std::max(group.GENERAL_MULTIPLICITY, 1);

    try {
        // 3. Positions in the cell: the orbit of every atom.
        std::vector<Vec3> positions;
        // Runs parallel to positions and gives the atom each one was generated from.
        std::vector<std::size_t> position_atom;
        std::vector<Vec3> orbit(static_cast<std::size_t>(gm));
        for (std::size_t i = 0; i < n_atoms; ++i) {
            int count = 0;
            SpaceGroup_Tools::Point_Orbit(atoms.ATOM[i].X, group, count, orbit);
            // The number of distinct images must equal the stated multiplicity. A mismatch means
            // that the group does not fit the atom or that the tolerance keeps apart images that
            // should merge.
            if (count != atoms.ATOM[i].MULT) {
                set_charges_error("Error in multiplicities. Check space group (or increase epsg)");
                return;
            }
            for (int k = 0; k < count; ++k) {
                positions.push_back(orbit[static_cast<std::size_t>(k)]);
                position_atom.push_back(i);
            }
        }
        // 4. Distinct sites. Positions are compared by their nearest-image difference, so
        // that two atoms of one site given in different cells make one site.
        std::vector<Vec3> site_xyz;
        std::vector<std::size_t> position_site(positions.size());
        std::vector<float> site_occ;
        for (std::size_t p = 0; p < positions.size(); ++p) {
            // An index equal to the number of sites stands for "no match yet"; it is also the
            // index a new site gets when pushed below.
            std::size_t match = site_xyz.size();
            for (std::size_t s = 0; s < site_xyz.size() && match == site_xyz.size(); ++s) {
                bool same = true;
                for (int c = 0; c < 3 && same; ++c) {
                    const float d = positions[p][c] - site_xyz[s][c];
                    // Subtracting the nearest integer ignores whole cells: 0.995 and 0.002 differ
                    // by 0.993, which becomes -0.007 and counts as equal. The 0.01 is a fixed
                    // fraction of the cell edge and does not follow epsg.
                    same = std::fabs(d - std::nearbyint(d)) < 0.01f;
                }
                if (same) match = s;
            }
            if (match == site_xyz.size()) {
                site_xyz.push_back(positions[p]);
                site_occ.push_back(0.0f);
            }
            position_site[p] = match;
            // Atoms that share a site add up their occupancies here. Merging them also matters for
            // Ewald_Sum, which cannot take two positions at zero distance.
            site_occ[match] += atoms.ATOM[position_atom[p]].OCC;
        }

        // 5. Elements.
        ElementData_Tables::Fill_ChemInfo_Table();
        BondValence_Tables::Fill_All_OxStates();
        BondValence_Tables::Fill_Common_OxStates();
        std::vector<Element> elements;
        std::vector<int> atom_element(n_atoms, 0);
        std::vector<bool> candidate(n_atoms, false);
        // Symbols and atomic numbers are collected here first and copied to the atoms only once
        // all are recognized, so an unknown element leaves the atoms unchanged.
        std::vector<std::string> symbols(n_atoms);
        std::vector<int> zs(n_atoms, 0);
        for (std::size_t i = 0; i < n_atoms; ++i) {
            std::string symbol;
            int z = atoms.ATOM[i].Z;
            ElementData_Tables::Label_To_Element_Symbol(atoms.ATOM[i].CHEM_SYMBOL, symbol, z);
            symbol = base::pad(base::cut(symbol, 2), 2);
            symbols[i] = symbol;
            zs[i] = z;
            // The atomic number indexes the oxidation-state tables, so it must be within their
            // range before the next loop uses it.
            if (z < 1 || z > BondValence_Tables::Num_OxState_Elements) {
                set_charges_error(" => Unknown element: " + base::trim(symbol) + ". Unable to set charges");
                return;
            }
        }
        for (std::size_t i = 0; i < n_atoms; ++i) {
            atoms.ATOM[i].CHEM_SYMBOL = base::trim(symbols[i]);
            atoms.ATOM[i].Z = zs[i];
            std::size_t e = 0;
            while (e < elements.size() && elements[e].symbol != symbols[i]) ++e;
            if (e == elements.size()) {
                elements.push_back(Element{symbols[i], zs[i], 1, {}});
            }
            atom_element[i] = static_cast<int>(e);
            // A single negative state in the full table is enough to make an atom an anion
            // candidate; its neighbours decide later.
            for (int k = 1; k <= BondValence_Tables::Num_All_OxStates; ++k)
                if (BondValence_Tables::all_oxstate(k, zs[i]) < 0) candidate[i] = true;
        }
        const std::size_t n_el = elements.size();

        // 6. Anion candidates.
        {
            std::string line = " => Number of elements found: ";
            base::append_I(line, static_cast<long long>(n_el), 2);
            out(line);
            out("");
            out(" => Searching ions that can be anions....");
            out("");
            out4("----------------");
            out4("Anion candidates");
            out4("----------------");
            for (std::size_t i = 0; i < n_atoms; ++i)
                out4(a4(atoms.ATOM[i].LABEL) + std::string(9, ' ') + (candidate[i] ? "YES" : " NO"));
            out4("----------------");
            out("");
        }

        // 7. Trivial cases.
        const bool any_candidate = std::find(candidate.begin(), candidate.end(), true) != candidate.end();
        // With one element there is nothing to balance against, so zero is the only neutral answer
        // and the neighbour search is not needed.
        if (n_el == 1) {
            for (std::size_t i = 0; i < n_atoms; ++i) atoms.ATOM[i].CHARGE = 0.0f;
            out("");
            out(" => This is an element. All charges are have been set to zero");
            return;
        }
        if (!any_candidate) {
            for (std::size_t i = 0; i < n_atoms; ++i) atoms.ATOM[i].CHARGE = 0.0f;
            out("");
            out(" => No anions candidates have been found");
            out4("All charges have been set to zero");
            return;
        }

        // 8. First neighbours.
        Geometry_Tools::Search_Distances_Angles(4.0f, 0.0f, cell, group, atoms);
        const Geometry_Tools::Coordination_Record& coordination = Geometry_Tools::coordination;
        out(" => Computing first neighbor distance, needed to define cations and anions...");
        out("");
        out4("-----------------------");
        out4("First neighbor distance");
        out4("-----------------------");
        std::vector<std::size_t> nearest(n_atoms, 0);
        for (std::size_t i = 0; i < n_atoms; ++i) {
            // Starts above any distance the search can return. The strict comparison below keeps
            // the first of several equally near neighbours.
            float best = 1.0e8f;
            int found = 0;
            if (i < coordination.slots.size())
                for (const Geometry_Tools::Neighbour_Slot& slot : coordination.slots[i])
                    if (slot.atom != 0 && slot.dist < best) {
                        best = slot.dist;
                        found = slot.atom;
                    }
            // Slot atoms count from 1 and 0 marks an empty slot, so found stays 0 when nothing
            // lies in range. Without a neighbour the atom cannot be given a sign.
            if (found < 1 || found > static_cast<int>(n_atoms)) {
                set_charges_error(" => Error! Coordination for atom: " + base::pad(atoms.ATOM[i].CHEM_SYMBOL, 2) +
                                  " is zero. Increase Dmax!");
                return;
            }
            nearest[i] = static_cast<std::size_t>(found - 1);
            std::string line = a4(atoms.ATOM[i].LABEL) + "  " + a4(atoms.ATOM[nearest[i]].LABEL) + std::string(7, ' ');
            base::append_F(line, best, 6, 3);
            out4(line);
        }
        out4("-----------------------");
        out("");

        // 9. Anions and cations.
        BondValence_Tables::Fill_Electroneg_Table();
        // Atoms are cations unless the loop below finds a reason to make them anions.
        std::vector<int> sign(n_atoms, 1);
        for (std::size_t i = 0; i < n_atoms; ++i) {
            if (!candidate[i]) continue;
            const std::size_t j = nearest[i];
            // A candidate becomes an anion if its nearest neighbour is no candidate or is not more
            // electronegative. In a sulfate both S and O have negative states: S next to the more
            // electronegative O stays a cation, and O next to S becomes an anion. At equal
            // electronegativity both turn into anions, and the pair check below then refuses them.
            if (!candidate[j] || BondValence_Tables::electroneg(atoms.ATOM[j].Z) <= BondValence_Tables::electroneg(atoms.ATOM[i].Z))
                sign[i] = -1;
        }
        out(" => Anion / Cation assignment....");
        out("");
        out4("----------------");
        out4("Anions / Cations");
        out4("----------------");
        for (std::size_t i = 0; i < n_atoms; ++i)
            out4(a4(atoms.ATOM[i].LABEL) + std::string(6, ' ') + (sign[i] > 0 ? "CATION" : " ANION"));
        out4("----------------");
        out("");

        // 10. Neighbours of one sign.
        bool pair_error = false;
        // The loop runs to the end before the error is raised, so the report names each offending
        // pair and not just the first.
        for (std::size_t i = 0; i < n_atoms; ++i) {
            const std::size_t j = nearest[i];
            if (sign[i] != sign[j]) continue;
            pair_error = true;
            out(" => Error! The pair " + base::trim(atoms.ATOM[i].LABEL) + "-" + base::trim(atoms.ATOM[j].LABEL) +
                (sign[i] > 0 ? " is a CATION-CATION pair" : " is an ANION-ANION pair"));
        }
        if (pair_error) {
            set_charges_error(
                " => Error in first-neighbor:  Cation-Cation or Anion-Anion first-neighbor pairs have been found");
            return;
        }

        // 11. One sign per element.
        bool element_error = false;
        std::vector<bool> seen(n_el, false);
        std::vector<std::size_t> first_atom(n_el, 0);
        for (std::size_t i = 0; i < n_atoms; ++i) {
            const std::size_t e = static_cast<std::size_t>(atom_element[i]);
            // The first atom of an element fixes the sign for the element, and later atoms are
            // checked against it. One sign per element is required because the valences are
            // assigned by element, not by atom.
            if (!seen[e]) {
                seen[e] = true;
                first_atom[e] = i;
                elements[e].z = atoms.ATOM[i].Z;
                elements[e].sign = sign[i];
                continue;
            }
            if (sign[i] != elements[e].sign) {
                std::string line = " => Error! Atom ";
                base::append_I(line, static_cast<long long>(first_atom[e] + 1), 4);
                line += " and Atom ";
                base::append_I(line, static_cast<long long>(i + 1), 4);
                line += " must be both cations or anions";
                out(line);
                element_error = true;
            }
        }
        if (element_error) {
            set_charges_error(" => Error in element:  Cations and anions found for an element");
            return;
        }

        // 12. Candidate valences.
        for (Element& el : elements) {
            for (int k = 1; k <= BondValence_Tables::Num_All_OxStates; ++k) {
                const int v = BondValence_Tables::all_oxstate(k, el.z);
                // The states of an element are stored from the front and a 0 ends the list.
                if (v == 0) break;
                if ((el.sign > 0 && v > 0) || (el.sign < 0 && v < 0)) el.valences.push_back(v);
            }
            // Keeps the list from being empty: an empty one would make the number of combinations
            // 0 and leave the odometer without a valid index.
            if (el.valences.empty()) el.valences.push_back(0);
        }

        // 13. Valence listing.
        auto usual = [](const Element& el, float v) {
            // The comparison is exact, so a fractional valence such as 2.67 is not usual even when
            // 2 and 3 both are.
            for (int k = 1; k <= BondValence_Tables::Num_Common_OxStates; ++k)
                if (static_cast<float>(BondValence_Tables::common_oxstate(k, el.z)) == v) return true;
            return false;
        };
        out(" => Extracting valences from Oxidation States Table....");
        out("");
        out4("----------------------------------------------");
        out4("Ion, Usual / (Reported) valences");
        out4("----------------------------------------------");
        for (Element& el : elements) {
            // Oxygen keeps only the first valence of its list. This changes the search as well as
            // the listing, so it has to happen before the combinations are counted.
            if (el.z == 8) el.valences.resize(1);
            std::string line = "    " + a4_symbol(el.symbol);
            for (int v : el.valences) {
                if (usual(el, static_cast<float>(v))) {
                    line += "   ";
                    base::append_I(line, v, 2);
                    line += ' ';
                } else {
                    line += "  (";
                    base::append_I(line, v, 2);
                    line += ')';
                }
            }
            out(line);
        }
        out4("----------------------------------------------");
        out("");

        // 14. Integer combinations, the last element varying fastest.
        out(" => Searching for combinations that fulfill the electroneutrality rule...");
        out("");
        // The limit is tested after each factor, which keeps the product far below overflow. Three
        // elements with 5, 4 and 1 valences give 20 combinations.
        std::int64_t combinations = 1;
        for (const Element& el : elements) {
            combinations *= static_cast<std::int64_t>(el.valences.size());
            if (combinations > Max_Combinations) {
                set_charges_error(" => Too many valence combinations. Unable to set charges");
                return;
            }
        }
        std::vector<double> element_occ(n_el, 0.0);
        // OCC is summed without MULT, so it must already reflect how many atoms the cell holds for
        // the charge balance to be right.
        for (std::size_t i = 0; i < n_atoms; ++i)
            element_occ[static_cast<std::size_t>(atom_element[i])] += atoms.ATOM[i].OCC;
        std::vector<Solution> solutions;
        // Holds, per element, the index of its current valence. List sizes 2 and 3 run through
        // (0,0), (0,1), (0,2), (1,0), (1,1), (1,2).
        std::vector<std::size_t> odometer(n_el, 0);
        auto combination_valences = [&](std::vector<float>& v) {
            v.resize(n_el);
            for (std::size_t e = 0; e < n_el; ++e) v[e] = static_cast<float>(elements[e].valences[odometer[e]]);
        };
        // Steps to the next combination: the last index that can still grow does so, and those
        // after it return to 0.
        auto advance = [&]() {
            for (std::size_t e = n_el; e-- > 0;) {
                if (odometer[e] + 1 < elements[e].valences.size()) {
                    ++odometer[e];
                    return;
                }
                odometer[e] = 0;
            }
        };
        std::vector<float> v;
        for (std::int64_t c = 0; c < combinations; ++c) {
            combination_valences(v);
            double q = 0.0;
            for (std::size_t e = 0; e < n_el; ++e) q += static_cast<double>(v[e]) * element_occ[e];
            // The sum of valence times occupancy must vanish. For occupancies 2 and 3, the
            // valences +3 and -2 give 6 - 6 = 0 and are kept; +2 and -2 give -2 and are dropped.
            // The margin of 0.0001 absorbs rounding in the occupancies.
            if (std::fabs(q) < 0.0001) solutions.push_back(Solution{v, 0, 0, 0.0});
            if (c + 1 < combinations) advance();
        }

        // 15. Mixed valence.
        if (solutions.empty()) {
            out("    No solution found with integer valences ");
            out("    Trying solutions with non-integer valences (mixed valence)");
            out("");
            std::vector<std::size_t> mixed;
            for (std::size_t e = 0; e < n_el; ++e)
                if (transition_or_rare_earth(elements[e].z)) mixed.push_back(e);
            if (mixed.empty()) {
                set_charges_error(" => No transition / earth-rare ion found. Unable to set charges");
                return;
            }
            // Each mixed element adds one solution per combination, so the limit applies to their
            // product.
            if (static_cast<std::int64_t>(mixed.size()) * combinations > Max_Combinations) {
                set_charges_error(" => Too many valence combinations. Unable to set charges");
                return;
            }
            for (std::size_t t : mixed) {
                // Each mixed element starts again from the first combination, whatever state the
                // previous search left.
                std::fill(odometer.begin(), odometer.end(), 0);
                const float occ_t = static_cast<float>(element_occ[t]);
                for (std::int64_t c = 0; c < combinations; ++c) {
                    combination_valences(v);
                    float S = 0.0f;
                    for (std::size_t i = 0; i < n_atoms; ++i) {
                        const std::size_t e = static_cast<std::size_t>(atom_element[i]);
                        if (e != t) S += v[e] * atoms.ATOM[i].OCC;
                    }
                    // Solves the neutrality condition for element t, replacing its listed valence.
                    // With occupancies 3 for t and 4 for oxygen at -2, S is -8 and v[t] = -8 / -3
                    // = 2.667. Combinations that differ only in the listed valence of t therefore
                    // give the same solution again.
                    v[t] = S / (0.0f - occ_t);
                    solutions.push_back(Solution{v, 0, 0, 0.0});
                    if (c + 1 < combinations) advance();
                }
            }
            if (solutions.empty()) {
                set_charges_error(" => No solution found. Unable to set charges");
                return;
            }
        }

        // 16. Penalties, sorting and energies.
        for (Solution& s : solutions)
            for (std::size_t e = 0; e < n_el; ++e) {
                const float val = s.valence[e];
                if (usual(elements[e], val)) continue;
                ++s.unusual;
                // The distance to the nearest usual state of the element's sign, cut to an
                // integer: a valence of 4 with usual states 2 and 3 costs 1, while 2.667 costs 0.
                // An element with no usual state of that sign costs 100.
                int d = 100;
                for (int k = 1; k <= BondValence_Tables::Num_Common_OxStates; ++k) {
                    const int u = BondValence_Tables::common_oxstate(k, elements[e].z);
                    if (u == 0) break;
                    if ((elements[e].sign > 0 && u > 0) || (elements[e].sign < 0 && u < 0))
                        d = std::min(d, base::trunc_int(std::fabs(val - static_cast<float>(u))));
                }
                s.penalty += d;
            }
        {
            // Counts by unusual and not by penalty, since a fractional valence can have penalty 0
            // without being usual.
            const long long usual_count =
                std::count_if(solutions.begin(), solutions.end(), [](const Solution& s) { return s.unusual == 0; });
            std::string line = "    ";
            base::append_I(line, static_cast<long long>(solutions.size()), 10);
            out(line + " solutions found");
            line = "    ";
            base::append_I(line, usual_count, 10);
            out(line + " solutions with usual formal charges (penalty = 0)");
            out("");
        }
        if (solutions.size() > 100) {
            out4("number of solutions too large");
            out4("work only with solutions with the minimum penalty");
            out("");
            int least = solutions[0].penalty;
            for (const Solution& s : solutions) least = std::min(least, s.penalty);
            // The minimum was taken from the same list, so at least one solution survives.
            std::erase_if(solutions, [least](const Solution& s) { return s.penalty != least; });
        }
        // A bubble sort that swaps only on a strictly smaller later key keeps equal keys in
        // their order: a stable sort.
        std::stable_sort(solutions.begin(), solutions.end(),
                         [](const Solution& a, const Solution& b) { return a.penalty < b.penalty; });
        out(" => Computing energies...");
        out("");
        // Built once on the merged sites; the loop below changes only the charges.
        const Ewald_Sum ewald(cell.Cr_Orth_cel, cell.CellVol, site_xyz);
        std::vector<float> site_charge(site_xyz.size());
        for (Solution& s : solutions) {
            std::fill(site_charge.begin(), site_charge.end(), 0.0f);
            for (std::size_t p = 0; p < positions.size(); ++p) {
                const std::size_t i = position_atom[p];
                const std::size_t st = position_site[p];
                // The site charge is the mean valence of the atoms on it, weighted by occupancy.
                // Valences 2 and 1 with equal occupancy give 1.5. Dividing by the site's total
                // means that a partly empty site still gets the full valence of its atoms.
                site_charge[st] += atoms.ATOM[i].OCC * s.valence[static_cast<std::size_t>(atom_element[i])] / site_occ[st];
            }
            s.energy = ewald.energy(site_charge);
        }
        // Within each run of equal penalty, by energy.
        std::stable_sort(solutions.begin(), solutions.end(), [](const Solution& a, const Solution& b) {
            return a.penalty != b.penalty ? a.penalty < b.penalty : a.energy < b.energy;
        });

        // 17. Table and result.
        std::string dashes = "     ";
        // Nine dashes per element match the column width: a valence of 5 characters and 4 blanks.
        for (std::size_t e = 0; e < n_el; ++e) dashes += "---------";
        dashes += "---------------------";
        out(dashes);
        std::string line;
        for (const Element& el : elements) line += "     " + a4_symbol(el.symbol);
        out(line + "  Energy (eV/atom) Penalty");
        out(dashes);
        for (const Solution& s : solutions) {
            line = "    ";
            for (std::size_t e = 0; e < n_el; ++e) {
                base::append_F(line, s.valence[e], 5, 2);
                line += "    ";
            }
            line += "     ";
            base::append_F(line, s.energy, 8, 3);
            base::append_I(line, s.penalty, 9);
            out(line);
        }
        out(dashes);
        out("");
        // Solution 0 always belongs to the group, and the list cannot be empty here because the
        // steps above return when they find nothing.
        std::vector<std::size_t> equivalent = {0};
        // Solutions count as equivalent if they share the best penalty and lie within 0.001 of the
        // best energy, so rounding noise does not pick the winner.
        for (std::size_t k = 1; k < solutions.size(); ++k)
            if (solutions[k].penalty == solutions[0].penalty && std::fabs(solutions[k].energy - solutions[0].energy) < 0.001)
                equivalent.push_back(k);
        if (equivalent.size() > 1) {
            line = "     ";
            base::append_I(line, static_cast<long long>(equivalent.size()), 2);
            out(line + " equivalent solutions found.");
            out("        final solution = average of equivalent solutions");
            out("");
        }
        bool non_integer = false;
        for (std::size_t i = 0; i < n_atoms; ++i) {
            const std::size_t e = static_cast<std::size_t>(atom_element[i]);
            float sum = 0.0f;
            for (std::size_t k : equivalent) sum += solutions[k].valence[e];
            // The plain mean over the equivalent solutions: if an element has valence 2 in one and
            // 3 in the other, its atoms get 2.5.
            const float q = sum / static_cast<float>(equivalent.size());
            atoms.ATOM[i].CHARGE = q;
            const float a = std::fabs(q);
            // Flags a charge more than 0.001 away from an integer, whether it comes from mixed
            // valence or from the averaging.
            if (std::fabs(a - static_cast<float>(base::nint(a))) > 0.001f) non_integer = true;
        }
        if (non_integer) {
            out(" => WARNING: Non-integer valences found");
            out("");
        }
    } catch (const std::bad_alloc&) {
        // The large arrays are allocated inside the try block, so running out of memory ends as a
        // reported error like the others.
        set_charges_error(" => Not enough memory for the formal charges. Unable to set charges");
    }
}

}  // namespace BondValence_Tools
