// The crystal-size and radiation groups of the data-keyword interpreter, SIZE, WAVE and BEAM,
// and the anode lock.
//
// A wavelength or an energy must be positive: every later use divides by it or takes an
// arcsine of a ratio with it, so a value of zero or below is refused like an unreadable one.
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/create_CIF.h"
#include "src/macros.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "src/keyword_args.h"
#include "src/write_mod.h"

namespace READ_CFL {
namespace {

// One positive number read free-format from the text.
bool read_positive(std::string_view text, float& value) {
    float x = 0.0f;
    if (!read_real_item(text, x) || !(x > 0.0f)) return false;
    value = x;
    return true;
}

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The second BEAM argument: a wavelength, "WL=" and a wavelength, or "E=" and an energy.
void beam_second_argument() {
    using namespace GLOBAL_VARIABLES;
    std::string arg = KEYWORD_LINE.ARG_STRING(2);
    bool energy = false;
    if (arg.find("E=") != std::string::npos) {
        arg = arg.substr(2);
        energy = true;
    } else if (arg.find("WL=") != std::string::npos) {
        arg = arg.substr(3);
    }
    float value = std::numeric_limits<float>::quiet_NaN();
    base::FreeReader reader(arg);
    reader.read(value);
    IER = reader.status();
    const bool readable = IER == 0 && !std::isnan(value);
    // A number that cannot be a wavelength or an energy is refused, state unchanged.
    if (readable && !(value > 0.0f)) {
        MACROS_MODULE::ERROR_MESSAGE("BEAM");
        return;
    }
    KEYWORD_ENERGY = energy;
    KEYWORD_WAVE = !energy;
    if (!readable) return;
    if (energy) BEAM_ENERGY = value;
    else WAVELENGTH = value;
}

}  // namespace

void group_WAVE() {
    using namespace GLOBAL_VARIABLES;
    if (KEYWORD_LINE.NB_ARG == 0) {
        KEYWORD_ARGS::CHECK_ARG_NB("0", "WAVE");
        return;
    }
    bool anode = false;
    if (starts_with(BEAM_TYPE, "x-rays")) {
        GET_X_RADIATION(KEYWORD_LINE.ARG_STRING(1));
        anode = WAVELENGTH_MODULE::ANODE_KNOWN;
    }
    if (!anode) {
        float value = 0.0f;
        if (!read_positive(KEYWORD_LINE.ARG_STRING(1), value)) {
            MACROS_MODULE::ERROR_MESSAGE("WAVE");
            return;
        }
        WAVELENGTH = value;
    }
    if (PATTERN_MODE) PATTERN_PROFILE_MODULE::PDP_SIMU.pdp_wave = WAVELENGTH;
    WRITE_WAVE_FEATURES();
    KEYWORD_WAVE = true;
    if (KEYWORD_ACTA) WRITE_CIF_FILE("WAVE");
    // Only an X-ray beam is locked to an anode: an electron beam keeps its own kind.
    if (!BEAM_NEUTRONS && !WAVELENGTH_MODULE::ANODE_KNOWN && starts_with(BEAM_TYPE, "x-rays")) INCIDENT_BEAM();
    // The patterns after this line are simulated at it, as it stands after the anode lock.
    PATTERN_GIVEN_WAVELENGTH = WAVELENGTH;
    reflection_angles_outdated();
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
    const bool two = line.NB_ARG == 2;
    if (starts_with(word, "X")) {
        BEAM_TYPE = "x-rays";
        BEAM_X_RAYS = true, BEAM_SYNCHROTRON = BEAM_NEUTRONS = BEAM_ELECTRONS = false;
        WAVELENGTH = PATTERN_PROFILE_MODULE::X_PATTERN.WAVE;
        GET_X_RADIATION(word);
        if (WAVELENGTH_MODULE::ANODE_KNOWN) KEYWORD_WAVE = true;
        else if (two) beam_second_argument();
        else KEYWORD_WAVE = true;
    } else if (starts_with(word, "S")) {
        BEAM_TYPE = "x-rays (synchrotron)";
        BEAM_X_RAYS = BEAM_SYNCHROTRON = true, BEAM_NEUTRONS = BEAM_ELECTRONS = false;
        WAVELENGTH = PATTERN_PROFILE_MODULE::S_PATTERN.WAVE;
        if (two) beam_second_argument();
        else KEYWORD_WAVE = true;
    } else if (starts_with(word, "N")) {
        BEAM_TYPE = "neutrons";
        BEAM_NEUTRONS = true, BEAM_X_RAYS = BEAM_SYNCHROTRON = BEAM_ELECTRONS = false;
        WAVELENGTH = PATTERN_PROFILE_MODULE::N_PATTERN.WAVE;
        if (two) beam_second_argument();
    } else if (starts_with(word, "ELEC")) {
        BEAM_TYPE = "electrons";
        BEAM_ELECTRONS = true, BEAM_X_RAYS = BEAM_SYNCHROTRON = BEAM_NEUTRONS = false;
        if (two) beam_second_argument();
    }
    // The kind of beam comes with its wavelength or, given with E=, its energy.
    reflection_angles_outdated();
    KEYWORD_BEAM = true;
    if (!DETAILS_ON_SCREEN) return;
    IO_MODULE::WRITE_INFO("    . beam type: " + std::string(base::trim_view(BEAM_TYPE)));
    if (KEYWORD_WAVE) {
        IO_MODULE::WRITE_INFO("    . wavelength (A): " + base::fmt_F(WAVELENGTH, 10, 6));
    } else if (KEYWORD_ENERGY) {
        IO_MODULE::WRITE_INFO(std::string(BEAM_NEUTRONS ? "    . energy (meV): " : "    . energy (KeV): ") +
                              base::fmt_F(BEAM_ENERGY, 10, 4));
    }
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
    IER = base::read_free_records({line.ARG_STRING(1), line.ARG_STRING(2), line.ARG_STRING(3)}, size.data(), 3);
    // A null item or a "/" leaves a dimension unread: the line is refused as unreadable.
    if (IER != 0 || std::isnan(size[0]) || std::isnan(size[1]) || std::isnan(size[2])) {
        MACROS_MODULE::ERROR_MESSAGE("SIZE");
        return;
    }
    // No crystal has a dimension that is not positive, nor one whose volume overflows: the size
    // in use stays.
    const float volume = size[0] * size[1] * size[2];
    if (!(size[0] > 0.0f && size[1] > 0.0f && size[2] > 0.0f) || !std::isfinite(volume)) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(std::string("  !! A crystal size must be positive and finite: SIZE ") +
                              base::trim(line.TYPED_ARG_STRING(1)) + " " + base::trim(line.TYPED_ARG_STRING(2)) + " " +
                              base::trim(line.TYPED_ARG_STRING(3)) + " is refused, " +
                              (KEYWORD_SIZE ? "the size in use stays" : "no size is in use") + " !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    CRYSTAL.SIZE = size;
    KEYWORD_SIZE = true;
}

}  // namespace READ_CFL
