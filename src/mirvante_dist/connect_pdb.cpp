// CALC_PDB: the bond-type distributions of the CONN bond report.
#include <cmath>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/Numeric_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr int MAX_SPECIES = 20;
constexpr int MAX_DISTANCES = 8000;

}  // namespace

// Numbers the species, walks the coordination record once to fill a square table of distance
// lists, then prints one block for each ordered pair that has bonds. DMAX goes into the heading
// only; the distances come from Geometry_Tools::coordination, which must be filled beforehand.
void CALC_PDB(const Atom_Tools::Atom_Set& A, float DMAX, int LUN) {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "calc_PDB");
    // The smaller of the stated count and the real size keeps the indexing below inside ATOM. An
    // empty list prints nothing, not even the heading.
    const int n_atoms = std::min(A.N_ATOMS, static_cast<int>(A.ATOM.size()));
    if (n_atoms <= 0) return;
    auto out = [LUN](std::string_view line) { base::write_line(LUN, line); };

    out("");
    out("  ---------------------------------------------");
    out("  {--- BONDS DISTRIBUTIONS (UP TO " + base::fmt_F(DMAX, 6, 3) + " ) ---}");
    out("  ---------------------------------------------");

    // Species: upper-cased chemical symbols (2 characters) in order of first appearance; the
    // copy of the caller's list is only this species number per atom.
    std::vector<std::string> species;
    std::vector<int> species_of(static_cast<std::size_t>(n_atoms), 0);
    for (int i = 0; i < n_atoms; ++i) {
        // Cutting and padding to two characters makes symbols comparable as they stand: "c"
        // becomes "C " and "Cl" becomes "CL".
        const std::string symbol = base::pad(base::cut(base::to_upper(A.ATOM[static_cast<std::size_t>(i)].CHEM_SYMBOL), 2), 2);
        // Species are numbered from 1, so 0 is free to mean "not met yet" here and "no such atom"
        // in species_number.
        int k = 0;
        for (std::size_t s = 0; s < species.size(); ++s)
            if (species[s] == symbol) {
                k = static_cast<int>(s) + 1;
                break;
            }
        if (k == 0) {
            // Tested only when a new symbol turns up: 20 species pass, and the 21st ends the
            // report below the heading already printed.
            if (static_cast<int>(species.size()) == MAX_SPECIES) {
                out("");
                out("Overflow the number of different species the program can use");
                return;
            }
            species.push_back(symbol);
            k = static_cast<int>(species.size());
        }
        species_of[static_cast<std::size_t>(i)] = k;
    }
    const int n_spec = static_cast<int>(species.size());
    const auto& coord = Geometry_Tools::coordination;
    const int n_coord = std::min(coord.ATOM_COUNT, static_cast<int>(coord.COORD_NUM.size()));
    auto species_number = [&](int atom) {
        return atom >= 1 && atom <= n_atoms ? species_of[static_cast<std::size_t>(atom - 1)] : 0;
    };

    // One pass over the record: the distances of each ordered species pair, in record order.
    std::vector<std::vector<float>> pair_dist(static_cast<std::size_t>(n_spec * n_spec));
    std::vector<int> bond_spec(static_cast<std::size_t>(n_spec * n_spec), 0);
    // Row n1, column n2 of a table stored flat: with 3 species, the pair (2,3) is cell 1 * 3 + 2 =
    // 5.
    auto cell = [n_spec](int n1, int n2) { return static_cast<std::size_t>((n1 - 1) * n_spec + (n2 - 1)); };
    for (int n = 1; n <= n_coord; ++n) {
        const int n1 = species_number(n);
        for (int j = 1; j <= coord.COORD_NUM[static_cast<std::size_t>(n - 1)]; ++j) {
            const int n2 = species_number(coord.N_COOATM(j, n));
            if (n1 == 0 || n2 == 0) continue;
            // The CONN listing holds the distances of its printed range only: the shorter
            // contacts are dropped from the distributions too.
            if (coord.DIST(j, n) < CONN_DIST_MIN) continue;
            // The counts go to both orders while the distance is kept only in the order of the
            // record. They serve just to tell whether a pair occurs, so counting a bond between
            // like species twice does no harm.
            ++bond_spec[cell(n1, n2)];
            ++bond_spec[cell(n2, n1)];
            pair_dist[cell(n1, n2)].push_back(coord.DIST(j, n));
        }
    }

    std::vector<int> order;
    for (int n1 = 1; n1 <= n_spec; ++n1) {
        for (int n2 = 1; n2 <= n_spec; ++n2) {
            if (bond_spec[cell(n1, n2)] == 0) continue;
            const std::vector<float>& d = pair_dist[cell(n1, n2)];
            // Too many distances in one pair end the whole report; the blocks printed before it
            // stay.
            if (static_cast<int>(d.size()) > MAX_DISTANCES) {
                out("Overflow the number of distances the program can handle: " + base::fmt_I(MAX_DISTANCES, 6));
                out("");
                return;
            }
            const int n_dis = static_cast<int>(d.size());
            // At least one element is kept because a pair counted only in its reverse order has no
            // distances here. SORT fills order with positions counted from 1 and d stays as it
            // was, hence the "- 1" on each use below.
            order.assign(static_cast<std::size_t>(std::max(n_dis, 1)), 0);
            Numeric_Tools::SORT(d, n_dis, order);
            stop_if_sort_had_no_room("ordered_distances");
            out("");
            out(" Bond type: " + species[static_cast<std::size_t>(n1 - 1)] + " - " +
                species[static_cast<std::size_t>(n2 - 1)] + "      Num: " + base::fmt_I(n_dis, 4));
            out("  Num. Bonds         Distance");
            // A group holds every distance within 0.001 of its first (smallest) one.
            int k = 0;
            while (k < n_dis) {
                const float first = d[static_cast<std::size_t>(order[static_cast<std::size_t>(k)] - 1)];
                // Members are compared with the first of the group, not with their neighbour:
                // 1.5000, 1.5008 and 1.5015 give a group of 2 at 1.5000 and a new group at 1.5015.
                // Counting starts at 1, so k always moves on.
                int count = 1;
                while (k + count < n_dis &&
                       std::fabs(d[static_cast<std::size_t>(order[static_cast<std::size_t>(k + count)] - 1)] - first) <=
                           0.001f)
                    ++count;
                out("   " + base::fmt_I(count, 3) + std::string(12, ' ') + base::fmt_F(first, 12, 4));
                k += count;
            }
        }
    }
}
