// The one door of the wavelength in use: every road that gives one (WAVE, BEAM with a
// wavelength or an energy, the CELL keyword with seven values, the settings file, a CIF, a
// SHELX CELL card, a PCR file) passes its value here, so that a value is refused, locked to an
// anode and kept the same way whichever road brought it.
#include <cmath>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr float SMALLEST = SMALLEST_WAVELENGTH;
constexpr float LARGEST = LARGEST_WAVELENGTH;

std::string shown(float value) { return base::strip(base::fmt_F(value, 10, 5)); }

std::string in_use() {
    return KEYWORD_WAVE ? "the wavelength in use stays " + shown(WAVELENGTH) + " A" : "no wavelength is known yet";
}

}  // namespace

bool wavelength_writable(float value) { return value >= SMALLEST && value <= LARGEST; }

void say_wavelength_refused(std::string_view text, std::string_view source, bool energy) {
    IO_MODULE::REFUSE("   >> " + std::string(source) + (energy ? ": the energy " : ": the wavelength ") +
                          std::string(base::trim_view(text)) + (energy ? " gives no wavelength" : " is refused") +
                          " (a wavelength lies between " + shown(SMALLEST) + " and " + shown(LARGEST) + " A); " +
                          in_use());
}

void lock_wavelength_to_anode(std::string_view source, bool say) {
    using WAVELENGTH_MODULE::X_TARGET;
    for (int j = 1; j <= WAVELENGTH_MODULE::NB_X_TARGET; ++j) X_TARGET(j).selected = false;
    WAVELENGTH_MODULE::ANODE_KNOWN = false;
    for (int j = 1; j <= WAVELENGTH_MODULE::NB_X_TARGET; ++j) {
        if (!(std::fabs(WAVELENGTH - X_TARGET(j).ka1) < LOCK_wave_value)) continue;
        if (say && WAVELENGTH != X_TARGET(j).ka1) {
            // The value moves: said with both values and the key that governs it, so that the
            // value said, used and written is one.
            IO_MODULE::WRITE_INFO("   >> " + std::string(source) + ": the wavelength " + shown(WAVELENGTH) +
                                  " A is locked to the " + X_TARGET(j).label + " K-alpha1 line " +
                                  shown(X_TARGET(j).ka1) + " A (within LOCK_wave_value = " +
                                  base::strip(base::fmt_F(LOCK_wave_value, 10, 5)) + " A)");
        }
        WAVELENGTH = X_TARGET(j).ka1;
        X_TARGET(j).selected = true;
        WAVELENGTH_MODULE::ANODE_KNOWN = true;
        return;
    }
}

bool take_wavelength(float value, std::string_view source, WaveRoad road, bool say) {
    if (!wavelength_writable(value)) {
        if (say) say_wavelength_refused(std::isfinite(value) ? shown(value) : std::string("(not a number)"), source);
        return false;
    }
    WAVELENGTH = value;
    KEYWORD_WAVE = true;
    // The beam is now given by this wavelength, not by an energy given before.
    KEYWORD_ENERGY = false;
    // Only a laboratory X-ray beam comes from an anode: a synchrotron's wavelength is tuned, and
    // its pattern setting (0.68964 A) lies within the tolerance of the Mo line.
    if (!BEAM_NEUTRONS && !BEAM_ELECTRONS && !BEAM_SYNCHROTRON && base::starts_with(BEAM_TYPE, "x-rays")) {
        lock_wavelength_to_anode(source, say);
    } else {
        for (int j = 1; j <= WAVELENGTH_MODULE::NB_X_TARGET; ++j) WAVELENGTH_MODULE::X_TARGET(j).selected = false;
        WAVELENGTH_MODULE::ANODE_KNOWN = false;
    }
    if (road == WaveRoad::given) STRUCTURE_READ::user_gave_wavelength();
    reflection_angles_outdated();
    return true;
}

float wavelength_of_energy(float energy) {
    if (BEAM_NEUTRONS) return 9.045f / std::sqrt(energy);
    if (BEAM_ELECTRONS) {
        // Relativistic wavelength from the accelerating voltage, in SI units.
        const float U = 1000.0f * energy;
        const float DEN = 5.402336e-25f * std::sqrt(U);
        const float R1 = 1.602e-19f * U;
        const float R2 = 1.63962e-13f;
        const float REL = 1.0f / std::sqrt(R1 / R2 + 1.0f);
        return (6.626e-34f / DEN) * REL * 1e12f / 100.0f;
    }
    // The constant the panels print ([12.398/E], [12.398/lambda]), so that an energy and its
    // wavelength go back and forth the same way.
    return 12.398f / energy;
}

float x_ray_energy(float wavelength) { return 12.398f / wavelength; }

float pattern_wavelength() {
    using namespace PATTERN_PROFILE_MODULE;
    if (KEYWORD_WAVE && WAVELENGTH > 0.0f) return WAVELENGTH;
    float wave = PDP_SIMU.pdp_wave;
    if (BEAM_NEUTRONS) wave = N_PATTERN.WAVE;
    else if (BEAM_SYNCHROTRON) wave = S_PATTERN.WAVE;
    return wave > 0.0f ? wave : PDP_SIMU.pdp_wave;
}
