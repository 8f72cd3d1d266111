// The crystal-size and radiation groups of the data-keyword interpreter, SIZE, WAVE and BEAM.
//
// A wavelength or an energy must be positive: every later use divides by it or takes an
// arcsine of a ratio with it, so a value of zero or below is refused like an unreadable one,
// named, and the wavelength and beam in use stay. Both keywords give their wavelength through
// the one door of every road (take_wavelength), which locks it to an anode on an X-ray beam.
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/create_CIF.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"
#include "src/read_CFL.h"
#include "src/keyword_args.h"
#include "src/write_mod.h"

namespace READ_CFL {
namespace {

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The second BEAM argument: a wavelength, "WL=" and a wavelength, or "E=" and an energy,
// read before the beam changes: a value that cannot be a wavelength or an energy is refused
// and named, and the beam and the wavelength in use stay.
struct SecondArgument {
    bool energy = false;
    float value = 0.0f;       // as given
    float wavelength = 0.0f;  // the wavelength it gives (A)
};
bool second_argument(bool neutrons, bool electrons, SecondArgument& second) {
    using namespace GLOBAL_VARIABLES;
    const std::string given = std::string(base::trim_view(KEYWORD_LINE.ARG_STRING(2)));
    std::string arg = given;
    if (arg.find("E=") != std::string::npos) {
        arg = arg.substr(2);
        second.energy = true;
    } else if (arg.find("WL=") != std::string::npos) {
        arg = arg.substr(3);
    }
    float value = std::numeric_limits<float>::quiet_NaN();
    // Read whole, as every number typed in a keyword line: "1,54" is a decimal comma.
    bool good = read_real_item(arg, value) && value > 0.0f;
    if (good) {
        second.value = value;
        if (second.energy) {
            // The energy is that of the beam kind the first argument names.
            const bool n = BEAM_NEUTRONS, e = BEAM_ELECTRONS;
            BEAM_NEUTRONS = neutrons, BEAM_ELECTRONS = electrons;
            second.wavelength = wavelength_of_energy(value);
            BEAM_NEUTRONS = n, BEAM_ELECTRONS = e;
        } else {
            second.wavelength = value;
        }
        good = wavelength_writable(second.wavelength);
    }
    if (!good) {
        MACROS_MODULE::ERROR_MESSAGE("BEAM");
        say_wavelength_refused(given, "BEAM", second.energy);
    }
    return good;
}

}  // namespace

void group_WAVE() {
    using namespace GLOBAL_VARIABLES;
    if (KEYWORD_LINE.NB_ARG == 0) {
        KEYWORD_ARGS::CHECK_ARG_NB("0", "WAVE");
        return;
    }
    const std::string arg = KEYWORD_LINE.ARG_STRING(1);
    const int anode = starts_with(BEAM_TYPE, "x-rays") ? anode_named(arg) : 0;
    float value = 0.0f;
    if (anode != 0) {
        value = WAVELENGTH_MODULE::X_TARGET(anode).ka1;
    } else if (!read_real_item(arg, value) || !wavelength_writable(value)) {
        // A refused value is named; the wavelength in use stays.
        MACROS_MODULE::ERROR_MESSAGE("WAVE");
        say_wavelength_refused(arg, "WAVE");
        return;
    }
    // Locked to an anode first (on an X-ray beam), so that the panel, the CIF item and every
    // angle are at the one wavelength in use.
    take_wavelength(value, "WAVE", WaveRoad::given);
    if (PATTERN_MODE) PATTERN_PROFILE_MODULE::PDP_SIMU.pdp_wave = WAVELENGTH;
    WRITE_WAVE_FEATURES();
    if (KEYWORD_ACTA) WRITE_CIF_FILE("WAVE");
    if (KEYWORD_FILE) CALCUL_THETA();
}

void group_BEAM() {
    using namespace GLOBAL_VARIABLES;
    const auto& line = KEYWORD_LINE;
    if (line.NB_ARG == 0) {
        KEYWORD_ARGS::CHECK_ARG_NB("0", "BEAM");
        return;
    }
    const std::string word = base::to_upper(base::cut(base::trim_view(line.ARG_STRING(1)), 32));
    const bool x = starts_with(word, "X"), s = !x && starts_with(word, "S"),
               n = !x && !s && starts_with(word, "N"), e = !x && !s && !n && starts_with(word, "ELEC");
    const int anode = x ? anode_named(word) : 0;
    const bool two = line.NB_ARG == 2 && (x || s || n || e) && anode == 0;
    SecondArgument second;
    if (two && !second_argument(n, e, second)) return;
    const auto kind = [](std::string_view type, bool x_rays, bool synchrotron, bool neutrons, bool electrons) {
        BEAM_TYPE = std::string(type);
        BEAM_X_RAYS = x_rays, BEAM_SYNCHROTRON = synchrotron, BEAM_NEUTRONS = neutrons, BEAM_ELECTRONS = electrons;
    };
    // The wavelength of the beam: its second argument, else an anode it names, else the pattern
    // setting of its kind (X-rays, synchrotron, neutrons), which is then the wavelength in use,
    // said and written like a typed one.
    float wave = 0.0f;
    if (x) {
        kind("x-rays", true, false, false, false);
        wave = anode != 0 ? WAVELENGTH_MODULE::X_TARGET(anode).ka1 : PATTERN_PROFILE_MODULE::X_PATTERN.WAVE;
    } else if (s) {
        kind("x-rays (synchrotron)", true, true, false, false);
        wave = PATTERN_PROFILE_MODULE::S_PATTERN.WAVE;
    } else if (n) {
        kind("neutrons", false, false, true, false);
        wave = PATTERN_PROFILE_MODULE::N_PATTERN.WAVE;
    } else if (e) {
        kind("electrons", false, false, false, true);
    }
    if (two) wave = second.wavelength;
    if (wave > 0.0f && take_wavelength(wave, "BEAM", WaveRoad::given) && two && second.energy) {
        KEYWORD_ENERGY = true;
        // An energy whose wavelength was locked to an anode line gives that line: the energy
        // in use is then the line's, so that every panel shows a wavelength and its energy.
        BEAM_ENERGY = WAVELENGTH == second.wavelength ? second.value : x_ray_energy(WAVELENGTH);
    }
    if (x || s || n || e) {
        // The beam kind is the user's, like a wavelength typed.
        STRUCTURE_READ::user_gave_wavelength();
        reflection_angles_outdated();
    }
    KEYWORD_BEAM = true;
    if (!DETAILS_ON_SCREEN) return;
    IO_MODULE::WRITE_INFO("    . beam type: " + std::string(base::trim_view(BEAM_TYPE)));
    if (KEYWORD_ENERGY)
        IO_MODULE::WRITE_INFO(std::string(BEAM_NEUTRONS ? "    . energy (meV): " : "    . energy (KeV): ") +
                              base::fmt_F(BEAM_ENERGY, 10, 4));
    if (KEYWORD_WAVE) IO_MODULE::WRITE_INFO("    . wavelength (A): " + base::fmt_F(WAVELENGTH, 10, 6));
}

}  // namespace READ_CFL

namespace READ_CFL {

// The three dimensions of the crystal (mm), in the order typed; further arguments are ignored.
void group_SIZE() {
    using namespace GLOBAL_VARIABLES;
    const auto& line = KEYWORD_LINE;
    if (line.NB_ARG < 3) {
        KEYWORD_ARGS::CHECK_ARG_NB("3", "SIZE");
        return;
    }
    constexpr float unread = std::numeric_limits<float>::quiet_NaN();
    std::array<float, 3> size = {unread, unread, unread};
    // Each dimension is one field read whole: a decimal comma, a word, a null item or a "/" is no
    // number, and the line is refused as unreadable, the value named.
    for (int i = 0; i < 3; ++i) {
        float& dimension = size[static_cast<std::size_t>(i)];
        if (ATOM_LINE::typed_number(line.ARG_STRING(i + 1), dimension)) continue;
        MACROS_MODULE::ERROR_MESSAGE("SIZE");
        base::step_not_done();
        KEYWORD_ARGS::no_number_refused("SIZE", line.TYPED_ARG_STRING(i + 1),
                                        KEYWORD_SIZE ? "the size in use stays" : "no size is in use");
        return;
    }
    // No crystal has a dimension beyond the range: the size in use stays.
    for (int i = 0; i < 3; ++i)
        if (!KEYWORD_ARGS::quantity_or_refused("SIZE", line.TYPED_ARG_STRING(i + 1), size[static_cast<std::size_t>(i)],
                                               KEYWORD_ARGS::CRYSTAL_DIMENSION_RANGE,
                                               KEYWORD_SIZE ? "the size in use stays" : "no size is in use"))
            return;
    CRYSTAL.SIZE = size;
    KEYWORD_SIZE = true;
    // The size typed is the user's, whatever a file read before or after gave.
    STRUCTURE_READ::user_gave_crystal();
    P4P_VALUE_TYPED(P4PValue::size);
}

}  // namespace READ_CFL
