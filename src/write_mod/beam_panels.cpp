// The radiation and instrument panels: wavelength, beam energy, beam kind, diffractometer and
// the characteristic X-ray lines of the anodes.
#include <cmath>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "src/write_mod.h"
#include "src/write_mod/panels.h"

using namespace GLOBAL_VARIABLES;

namespace {

// Prints the beam, instrument and anode panels as text lines on the console, reading the shared
// global state and storing no result in it. The beam panel names the radiation, then hands over to
// the energy panel or the wavelength panel, whichever way the beam was given. Both derive their
// figures from one wavelength in angstroms and print nothing unless the screen and detail switches
// are both on. The instrument panel and the anode table stand apart from that path.
constexpr float TWO_PI = 6.2831855f;

// A detail line: ten blanks, the label, the value in F10.5 and the unit. A value of an accepted
// wavelength or energy that F10.5 cannot hold (the neutron temperature of 0.001 A is some 1e9 K)
// takes the width it needs, so that no figure shows as asterisks.
void detail(std::string_view label, float value, std::string_view unit) {
    WRITE_MOD::write_message(base::blanks(10) + std::string(label) +
                             base::fmt_F_whole(value, 10, 5, base::NumberLayout::free) + std::string(unit));
}

// A text shorter than the head yields a shorter piece and compares unequal, so no length test is
// needed; trailing blanks or further words after the head do not matter.
bool starts_with(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

}  // namespace

// WRITE_BEAM_FEATURES calls this only when KEYWORD_WAVE is set, so the divisions below count on a
// nonzero WAVELENGTH.
void WRITE_WAVE_FEATURES() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_wave_features");
    if (!ON_SCREEN || !DETAILS_ON_SCREEN) return;
    const float lambda = WAVELENGTH;
    const float KI = TWO_PI / lambda;
    const float NEUTRON_VELOCITY = 3.956f / lambda;
    // Energy and temperature go with the inverse square of the wavelength, so halving it makes
    // them four times larger. At 1.8 A the velocity is 2.198 Km/s, the energy 25.25 meV and the
    // temperature 292.98 K.
    const float t = 9.045f / lambda;
    const float NEUTRON_ENERGY = t * t;
    const float u = 30.81f / lambda;
    const float NEUTRON_TEMPERATURE = u * u;
    const float X_ENERGY = x_ray_energy(lambda);

    IO_MODULE::WRITE_INFO("");
    WRITE_MOD::write_message("  > WAVELENGTH (A):" + base::fmt_F(lambda, 10, 5));
    // Without a BEAM keyword the radiation is not settled, so the neutron and X-ray figures are
    // both listed. With one, just the lines of its kind appear.
    if (KEYWORD_BEAM) {
        if (BEAM_NEUTRONS) {
            detail(". neutron velocity    [3.956/lambda]      : ", NEUTRON_VELOCITY, " Km/s");
            detail(". neutron energy      [(9.045/lambda)**2] : ", NEUTRON_ENERGY, " meV");
            detail(". neutron temperature [(30.81/lambda)**2] : ", NEUTRON_TEMPERATURE, " K");
            detail(". neutron wave vector [2pi/lambda]        : ", KI, " A-1");
        } else if (BEAM_X_RAYS) {
            detail(". X-rays energy      [12.398/lambda]      : ", X_ENERGY, " KeV");
            detail(". X-rays wave vector [2pi/lambda]         : ", KI, " A-1");
        } else if (BEAM_ELECTRONS) {
            detail(". electrons wave vector [2pi/lambda]       : ", KI, " A-1");
        }
    } else {
        detail(". wave vector         [2pi/lambda]        : ", KI, " A-1");
        detail(". neutron velocity    [3.956/lambda]      : ", NEUTRON_VELOCITY, " Km/s");
        detail(". neutron energy      [(9.045/lambda)**2] : ", NEUTRON_ENERGY, " meV");
        detail(". neutron temperature [(30.81/lambda)**2] : ", NEUTRON_TEMPERATURE, " K");
        detail(". X-rays energy       [12.398/lambda]     : ", X_ENERGY, " KeV");
    }
    IO_MODULE::WRITE_INFO("");
}

void WRITE_ENERGY_FEATURES() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_beam_features_energy");
    if (!ON_SCREEN || !DETAILS_ON_SCREEN) return;
    // No unit is converted here: the value is printed as meV for neutrons and as KeV for X-rays
    // and electrons, so BEAM_ENERGY must already be in the unit of the beam kind.
    const float E = BEAM_ENERGY;
    // The wavelength the energy gave when the beam was given (as it stands after the anode
    // lock): a listing changes nothing.
    const float lambda = KEYWORD_WAVE ? WAVELENGTH : wavelength_of_energy(E);
    IO_MODULE::WRITE_INFO("");
    if (BEAM_NEUTRONS) {
        // These quantities come from lambda and not from E, so they agree with the wavelength
        // printed above them even when the anode lock has moved it away from the exact value for
        // E.
        const float NEUTRON_VELOCITY = 3.956f / lambda;
        const float u = 30.81f / lambda;
        const float NEUTRON_TEMPERATURE = u * u;
        const float KI = TWO_PI / lambda;
        detail(". NEUTRON ENERGY                          : ", E, " meV");
        detail(". neutron wavelength  [(9.045/SQRT(E)]    : ", lambda, " A");
        detail(". neutron velocity    [3.956/lambda]      : ", NEUTRON_VELOCITY, " Km/s");
        detail(". neutron temperature [(30.81/lambda)**2] : ", NEUTRON_TEMPERATURE, " K");
        detail(". neutron wave vector [2pi/lambda]        : ", KI, " A-1");
    } else if (BEAM_X_RAYS) {
        const float KI = TWO_PI / lambda;
        detail(". X-RAYS ENERGY                           : ", E, " KeV");
        detail(". X-rays wavelength  [12.398/E]           : ", lambda, " A");
        detail(". X-rays wave vector [2pi/lambda]         : ", KI, " A-1");
    } else if (BEAM_ELECTRONS) {
        const float KI = TWO_PI / lambda;
        detail(". ELECTRONS ENERGY                        : ", E, " KeV");
        // Shown in picometres, 100 to the angstrom: 0.0251 A is listed as 2.51.
        detail(". electrons wavelength                    : ", lambda * 100.0f, "pm");
        detail(". electrons wave vector [2pi/lambda]      : ", KI, " A-1");
    }
    IO_MODULE::WRITE_INFO("");
}

// With details off, the radiation line still appears but the panel called after it prints nothing.
// The energy is tested first, so a beam with both keywords set gets the energy panel alone.
void WRITE_BEAM_FEATURES() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_beam_features");
    if (!ON_SCREEN) return;
    IO_MODULE::WRITE_INFO("");
    // The kind is read here from the BEAM_TYPE text, whereas the panels below branch on the BEAM_
    // flags, so the two must be set together. A text that is neither neutrons nor electrons, even
    // an empty one, is announced as X-rays.
    if (starts_with(BEAM_TYPE, "neutrons"))
        IO_MODULE::WRITE_INFO(" > Incident radiation beam : neutrons");
    else if (starts_with(BEAM_TYPE, "electrons"))
        IO_MODULE::WRITE_INFO(" > Incident radiation beam : electrons");
    else
        IO_MODULE::WRITE_INFO(" > Incident radiation beam : X-rays");
    // A beam given by its energy is shown by it, with the wavelength it gave.
    if (KEYWORD_ENERGY)
        WRITE_ENERGY_FEATURES();
    else if (KEYWORD_WAVE)
        WRITE_WAVE_FEATURES();
}

void WRITE_DEVICE_FEATURES() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_device_features");
    if (!ON_SCREEN) return;
    // A leading "?" is the CIF mark for an unknown value; only the first character is tested.
    const auto known_or_unknown = [](const std::string& text) {
        return base::char_at(text, 1) == '?' ? std::string("unknown") : base::trim(text);
    };
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  > DIFFRACTOMETER  : " + known_or_unknown(DEVICE.diffractometer));
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  > Laboratory      : " + known_or_unknown(DEVICE.lab));
    IO_MODULE::WRITE_INFO("");
    WRITE_MOD::write_message("  > WAVELENGTH (A)  :" + base::fmt_F(WAVELENGTH, 10, 5));
    IO_MODULE::WRITE_INFO("");
    // The temperature is text and does not pass through known_or_unknown, so a "?" is shown as it
    // stands.
    IO_MODULE::WRITE_INFO("  > Temperature (K) : " + base::trim(CIF_CELL_MEASUREMENT.temperature));
    IO_MODULE::WRITE_INFO("");
}

// Unlike the other panels, this table does not depend on ON_SCREEN.
void WRITE_XRAYS_WAVELENGTH() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_xrays_wavelength");
    using WAVELENGTH_MODULE::X_TARGET;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  >> Main Xrays wavelength (A):");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("             Ka1         Ka2        <Ka>       <Kb1>");
    IO_MODULE::WRITE_INFO("");
    // Targets are numbered from 1, so the last index is NB_X_TARGET itself.
    for (int I = 1; I <= WAVELENGTH_MODULE::NB_X_TARGET; ++I) {
        const auto& target = X_TARGET(I);
        if (!target.listed) continue;
        // Ka1 counts twice because its line is about twice as intense as Ka2: 1.5406 and 1.5444
        // give 1.54187.
        const float MEAN_KA = (2.0f * target.ka1 + target.ka2) / 3.0f;
        // The label takes exactly two characters and each value twelve, so the figures end at
        // columns 16, 28, 40 and 52, under the ends of the headings. A change of width here needs
        // the same change in the heading line.
        std::string row = "  " + base::pad(base::cut(target.label, 2), 2);
        for (float value : {target.ka1, target.ka2, MEAN_KA, target.kb1}) row += "  " + base::fmt_F(value, 10, 5);
        WRITE_MOD::write_message(row);
    }
    IO_MODULE::WRITE_INFO("");
}
