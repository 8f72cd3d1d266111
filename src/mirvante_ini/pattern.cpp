// The settings section "[PATTERN SIMULATION": the profile, range, background and
// wavelength of simulated powder patterns for each beam kind (X-rays "X", synchrotron "S",
// neutrons "N"), the PDP simulation's beam, wavelength and normalisation, size and strain
// broadening, the plot choices and the profile function.
//
// A value that is no number ends the block. A number that cannot describe a pattern (a step,
// a wavelength or a particle size of zero or below, a NaN or an infinity) is named and passed
// over, and the value in force stays; so is a range whose end is not above its start.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/calculs.h"
#include "src/keyword_args.h"
#include "src/macros.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace SETTINGS_FILE {

namespace {

using namespace PATTERN_PROFILE_MODULE;

constexpr float NO_SIZE_BROADENING = 9999.0f;
constexpr float STRAIN_MIN = 0.000001f;
constexpr float STRAIN_MAX = 0.02f;

// The three records of one beam kind, under the letter its keys begin with.
struct Beam {
    char letter;
    PROFILE_PARAMETERS& pv;
    PROFILE_PARAMETERS& tch;
    PATTERN_PARAMETERS& pattern;
};

// X-rays, synchrotron, neutrons: the order in which their keys are tested.
std::array<Beam, 3> beams() {
    return {{{'X', PATTERN.X_PROFILE, PATTERN.X_PROFILE_TCH, PATTERN.X_PATTERN},
             {'S', PATTERN.S_PROFILE, PATTERN.S_PROFILE_TCH, PATTERN.S_PATTERN},
             {'N', PATTERN.N_PROFILE, PATTERN.N_PROFILE_TCH, PATTERN.N_PATTERN}}};
}

// The pattern ranges before this reading: a range that the file leaves empty or reversed
// falls back to them.
std::array<std::array<float, 2>, 3> ranges_before{};

constexpr std::string_view FINITE = "a finite number";
constexpr std::string_view POSITIVE = "above 0";

// A finite number into the target; false (the block ends) when the value holds no number.
bool read_number(const KeyLine& k, float& target) {
    return read_checked(k, target, [](float) { return true; }, FINITE);
}
bool read_positive(const KeyLine& k, float& target) {
    return read_checked(k, target, [](float v) { return v > 0.0f; }, POSITIVE);
}

// A list key: the count is the number of blank-separated words of the value (at most the
// capacity of the array), and that many entries are read; the entries beyond keep their
// values. A word that is no number changes nothing and ends the block.
template <std::size_t N>
bool read_list(const KeyLine& k, std::array<float, N>& entries, int& count) {
    const std::string& value = INI_STRING;
    int words = 0;
    MACROS_MODULE::GET_NB_COL(value, words);
    const int n = std::min(words, static_cast<int>(N));
    std::array<float, N> read = entries;
    if (n > 0) {
        base::FreeReader reader(value, base::FreeReader::InPlace{});
        for (int i = 0; i < n; ++i) reader.read(read[static_cast<std::size_t>(i)]);
        GLOBAL_VARIABLES::IER = reader.status();
        if (reader.status() != 0 || reader.ended_by_slash()) return false;
        for (int i = 0; i < n; ++i) {
            if (std::isfinite(read[static_cast<std::size_t>(i)])) continue;
            name_value_refused(k, "finite numbers", "its values");
            return true;
        }
    }
    entries = read;
    count = n;
    return true;
}

// The 2theta shift terms, each within the range SHIFT_2TH takes.
bool read_shifts(const KeyLine& k, PATTERN_PARAMETERS& p) {
    std::array<float, 3> read = p.SHIFTS;
    int count = p.NB_SHIFTS;
    if (!read_list(k, read, count)) return false;
    const KEYWORD_ARGS::QuantityRange& range = KEYWORD_ARGS::TWO_THETA_SHIFT_RANGE;
    for (int i = 0; i < count; ++i) {
        const float v = read[static_cast<std::size_t>(i)];
        if (v >= range.low && v <= range.high) continue;
        name_value_refused(k, "terms within -10 to 10 degrees", "its values");
        return true;
    }
    p.SHIFTS = read;
    p.NB_SHIFTS = count;
    return true;
}

// The keys of one beam kind: true when one of them took the line, with the key's answer in
// result (false: end the block).
bool apply_beam_key(const KeyLine& k, const Beam& b, bool& result) {
    const std::string x(1, b.letter);
    const auto is = [&](std::string_view name) { return key_is(k, x + std::string(name)); };
    PROFILE_PARAMETERS& pv = b.pv;
    PROFILE_PARAMETERS& tch = b.tch;
    PATTERN_PARAMETERS& p = b.pattern;
    if (is("ProfileU")) result = read_number(k, pv.U);
    else if (is("ProfileV")) result = read_number(k, pv.V);
    else if (is("ProfileW")) result = read_number(k, pv.W);
    else if (is("ProfileEta0")) result = read_number(k, pv.ETA0);
    else if (is("ProfileEta1")) result = read_number(k, pv.ETA1);
    else if (is("ProfileTCHU")) result = read_number(k, tch.U);
    else if (is("ProfileTCHV")) result = read_number(k, tch.V);
    else if (is("ProfileTCHW")) result = read_number(k, tch.W);
    else if (is("ProfileTCHX")) result = read_number(k, tch.X);
    else if (is("ProfileTCHY")) result = read_number(k, tch.Y);
    else if (is("ProfileTCHZ")) result = read_number(k, tch.Z);
    else if (is("PatternStep")) result = read_positive(k, p.STEP);
    else if (is("PatternXmin")) result = read_number(k, p.XMIN);
    else if (is("PatternXmax")) result = read_number(k, p.XMAX);
    // The beam kind's own wavelength; the current wavelength is not touched.
    else if (is("PatternWave")) result = read_positive(k, p.WAVE);
    else if (is("PatternBackground")) result = read_list(k, p.BACK_COEF, p.NB_BACK_COEF);
    else if (is("PatternShifts")) result = read_shifts(k, p);
    else if (is("PatternCTHM")) result = read_number(k, p.CTHM);
    else if (is("PatternRpolar")) result = read_number(k, p.RPOLAR);
    else if (is("PatternScale")) result = read_number(k, p.SCALE);
    else return false;
    return true;
}

bool apply_pattern_key(const KeyLine& k) {
    const std::string& value = INI_STRING;
    PDP_SIMU_RECORD& pdp = PDP_SIMU;

    // The PDP simulation.
    if (key_is(k, "pdpCu")) {
        if (value_is_no(value)) pdp.pdp_cu = false;
        return true;
    }
    if (key_is(k, "pdpBeam")) {
        const char c = base::lower(base::char_at(value, 1));
        if (c == 'n') pdp.pdp_beam = "neutrons";
        if (c == 's') pdp.pdp_beam = "synchrotron";
        return true;
    }
    if (key_is(k, "pdpWave")) {
        // A wavelength already known (from the device section, or an earlier reading) stays.
        if (GLOBAL_VARIABLES::KEYWORD_WAVE) return true;
        float wave = pdp.pdp_wave;
        if (!read_real(k.value, wave)) return false;
        if (std::isfinite(wave) && wave > 0.0f) {
            pdp.pdp_wave = wave;
            take_wavelength(wave, "pdp_wave", WaveRoad::given, NAME_BAD_LINES);
        } else {
            name_value_refused(k, POSITIVE, "its value " + value_text(pdp.pdp_wave));
        }
        return true;
    }
    if (key_is(k, "pdpNorma")) {
        float norma = pdp.pdp_norma;
        if (!read_real(k.value, norma)) return false;
        if (!std::isfinite(norma)) {
            name_value_refused(k, FINITE, "its value " + value_text(pdp.pdp_norma));
            return true;
        }
        pdp.pdp_norma = norma;
        if (norma > 1.0f) pdp.normalize = true;
        pdp.auto_scaling = false;
        return true;
    }

    // The records of the beam kinds.
    for (const Beam& b : beams()) {
        bool result = true;
        if (apply_beam_key(k, b, result)) return result;
    }

    // Broadening, plots and the profile function.
    if (key_is(k, "ParticlesSize")) {
        float size = PARTICLE_SIZE;
        if (!read_real(k.value, size)) return false;
        // A size of zero or below would divide the size broadening by nothing.
        if (std::isfinite(size) && size > 0.0f) {
            PARTICLE_SIZE = size;
            if (size < NO_SIZE_BROADENING) SIZE_BROADENING = true;
        } else {
            name_value_refused(k, POSITIVE, "its value " + value_text(PARTICLE_SIZE));
        }
        return true;
    }
    if (key_is(k, "Strain")) {
        float strain = STRAIN;
        if (!read_real(k.value, strain)) return false;
        if (!std::isfinite(strain)) {
            name_value_refused(k, FINITE, "its value " + value_text(STRAIN));
            return true;
        }
        STRAIN = strain;
        if (strain > STRAIN_MIN && strain < STRAIN_MAX) STRAIN_BROADENING = true;
        return true;
    }
    if (key_is(k, "PlotDSF")) {
        if (value_is_yes(value)) pdp.plot_DSF = DSF_PLOT_REQUESTED = true;
        return true;
    }
    if (key_is(k, "PlotPRF")) {
        if (value == "1" || value == "-1") {
            pdp.plot_PRF = true;
            pdp.plot_XY = false;
        }
        // -1: the simulation keeps its progress messages off the screen.
        if (value == "-1") GLOBAL_VARIABLES::MESSAGES_ON_SCREEN = false;
        return true;
    }
    if (key_is(k, "PrfHeader")) {
        if (value_is_yes(value)) pdp.PRF_header = true;
        return true;
    }
    if (key_is(k, "AutoScaling")) {
        if (value_is_yes(value)) {
            pdp.auto_scaling = true;
            pdp.normalize = false;
        }
        return true;
    }
    if (key_is(k, "PlotXY")) {
        if (value_is_yes(value)) {
            pdp.plot_XY = true;
            pdp.plot_PRF = false;
        }
        return true;
    }
    if (key_is(k, "ProfileFunction")) {
        if (value.size() == 3 && base::to_upper(value) == "TCH") PROFILE_FUNCTION = "TCH";
        return true;
    }
    return true;
}

// ---- Dump ---------------------------------------------------------------------------------

std::string real_text(float v) { return base::fmt_F_whole(v, 10, 5, base::NumberLayout::free) + "   ! "; }
template <std::size_t N>
std::string list_text(const std::array<float, N>& a) {
    std::string text;
    for (float v : a) base::append_F_free(text, v, 10, 5);
    return text + "   ! ";
}
void dump_profile(const Beam& b) {
    const std::string x(1, b.letter);
    dump(x + "_profile_U", real_text(b.pv.U));
    dump(x + "_profile_V", real_text(b.pv.V));
    dump(x + "_profile_W", real_text(b.pv.W));
    dump(x + "_profile_eta0", real_text(b.pv.ETA0));
    dump(x + "_profile_eta1", real_text(b.pv.ETA1));
    dump(x + "_profile_TCH_U", real_text(b.tch.U));
    dump(x + "_profile_TCH_V", real_text(b.tch.V));
    dump(x + "_profile_TCH_W", real_text(b.tch.W));
    dump(x + "_profile_TCH_X", real_text(b.tch.X));
    dump(x + "_profile_TCH_Y", real_text(b.tch.Y));
    dump(x + "_profile_TCH_Z", real_text(b.tch.Z));
}

// The profile and the pattern of one beam kind; the wave line has its own label, and the
// labels of the coefficient and scale lines begin with the prefix.
void dump_beam(const Beam& b, std::string_view wave_label, std::string_view prefix) {
    const PATTERN_PARAMETERS& p = b.pattern;
    const std::string lead(prefix);
    dump_profile(b);
    dump("Pattern step", real_text(p.STEP));
    dump("Pattern Xmin", real_text(p.XMIN));
    dump("Pattern Xmax", real_text(p.XMAX));
    dump(wave_label, real_text(p.WAVE));
    dump(lead + " background", list_text(p.BACK_COEF));
    dump(lead + " shift", list_text(p.SHIFTS));
    dump(lead + " scale", real_text(p.SCALE));
}

}  // namespace

void pattern_begin() {
    const auto all = beams();
    for (std::size_t i = 0; i < all.size(); ++i) ranges_before[i] = {all[i].pattern.XMIN, all[i].pattern.XMAX};
}

void pattern_key_block() {
    // Each block starts without broadening; its size and strain keys may switch it on.
    SIZE_BROADENING = false;
    STRAIN_BROADENING = false;
    SIZE_FROM_Y = false;
    STRAIN_FROM_U = false;
    run_key_block(apply_pattern_key);
}

void pattern_end() {
    const auto all = beams();
    for (std::size_t i = 0; i < all.size(); ++i) {
        PATTERN_PARAMETERS& p = all[i].pattern;
        if (!(p.XMIN < p.XMAX)) {
            p.XMIN = ranges_before[i][0];
            p.XMAX = ranges_before[i][1];
        }
    }
    if (!dumping()) return;
    const PDP_SIMU_RECORD& pdp = PDP_SIMU;
    dump_beam(all[0], "Pattern Wave", "X_pattern");
    dump_beam(all[2], "Pattern wave", "Neutron pattern");
    dump("pdp_beam", base::pad(pdp.pdp_beam, 16) + "   ! ");
    dump("pdp_wave", real_text(pdp.pdp_wave));
    dump("pdp_norma", real_text(pdp.pdp_norma));
    dump("profile_function", base::pad(PROFILE_FUNCTION, 6) + "   ! ");
    dump("particle_sizes", base::fmt_F_whole(PARTICLE_SIZE, 12, 5, base::NumberLayout::free) + "   ! ");
    dump("strains", real_text(STRAIN));
    dump("plot_DSF", debug_on_off(pdp.plot_DSF));
    dump("plot_PRF", debug_on_off(pdp.plot_PRF));
    dump("plot_XY", debug_on_off(pdp.plot_XY));
    dump("PRF_header", debug_on_off(pdp.PRF_header));
    dump("auto_scaling", debug_on_off(pdp.auto_scaling));
}

}  // namespace SETTINGS_FILE
