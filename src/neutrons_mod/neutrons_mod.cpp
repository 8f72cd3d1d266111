/*
 * Copies the built-in neutron constants into the tables of ATOME_MODULE and converts an energy to
 * a wavelength. The element fill makes one pass per field through fill_field, and
 * ensure_neutron_data guards both fills with a shared flag.
 */
#include "src/neutrons_mod.h"

#include <cmath>
#include <cstddef>

#include "src/atome_mod.h"
#include "src/mirvante_mod.h"

namespace NEUTRONS_DATA {

namespace {

constexpr float DEUTERIUM_BCOH = 0.6671f;
constexpr float DEUTERIUM_SEDINC = 2.05f;
constexpr float DEUTERIUM_SEA = 0.00052f;

// One field of the neutron block: 0 in every slot, the tabulated values, then deuterium.
void fill_field(float ATOME_MODULE::ELEMENT_RECORD::*field, const std::array<float, tables::TABULATED_SLOTS>& values,
                float deuterium) {
    using ATOME_MODULE::ATOM;
    for (int i = 1; i <= ATOME_MODULE::ATOM_SLOTS; ++i) ATOM(i).*field = 0.0f;
    // Index k holds element k + 1, so values[0] goes to slot 1 and values[99] to slot 100.
    for (std::size_t k = 0; k < values.size(); ++k) ATOM(static_cast<int>(k) + 1).*field = values[k];
    ATOM(ATOME_MODULE::DEUTERIUM_SLOT).*field = deuterium;
}

}  // namespace

void DEFINITION_DATA_NEUTRONS() {
    fill_field(&ATOME_MODULE::ELEMENT_RECORD::B_COH, tables::BCOH, DEUTERIUM_BCOH);
    fill_field(&ATOME_MODULE::ELEMENT_RECORD::SIG_INC, tables::SEDINC, DEUTERIUM_SEDINC);
    fill_field(&ATOME_MODULE::ELEMENT_RECORD::SIG_ABS, tables::SEA, DEUTERIUM_SEA);
}

void DEFINITION_DATA_NEUTRONS_RARE_EARTH() {
    // Runs on across the tables without a reset, so the RE_N counts must be set beforehand and add
    // up to at most RE_POINTS_TOTAL.
    std::size_t next = 0;
    for (int n = 1; n <= ATOME_MODULE::RE_TABLES; ++n) {
        ATOME_MODULE::RE_POINT* table = ATOME_MODULE::RE_TABLE(n);
        for (int p = 0; p < ATOME_MODULE::RE_N(n); ++p) table[p] = tables::RE_POINTS[next++];
    }
}

void ensure_neutron_data() {
    if (GLOBAL_VARIABLES::NEUTRON_DATA_DEFINED) return;
    DEFINITION_DATA_NEUTRONS();
    DEFINITION_DATA_NEUTRONS_RARE_EARTH();
    GLOBAL_VARIABLES::NEUTRON_DATA_DEFINED = true;
}

// For 0.025 eV the root is 5 and the result 1.809; zero energy gives infinity, a negative one NaN.
float neutron_wavelength(float energy_ev) { return 9.045f / std::sqrt(1000.0f * energy_ev); }

}  // namespace NEUTRONS_DATA
