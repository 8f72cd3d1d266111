// The diffractometer section of the settings file, and what follows from it: the kind of
// beam, the wavelength of a named anode, and the current diffractometer description, taken
// from a built-in preset chosen by the instrument name or assembled from the section's own
// CIF texts.
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/calculs.h"
#include "src/macros/strings.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace SETTINGS_FILE {

namespace {

using namespace GLOBAL_VARIABLES;

// The instrument name and the radiation code are kept without blanks and "_".
std::string packed(std::string_view value) { return base::strip(STRINGS_MODULE::FULL_STRING(value)); }

// The wave key: a wavelength given in the file replaces the one of the anode; "?" leaves it
// to the radiation code. A value that is no number leaves the wave as it was, so that the
// radiation code still gives the anode's wavelength.
// A value no wavelength can have is refused and named, and leaves the wave as it was too. The
// wavelength is taken once the section has given the beam kind (device_end), so that it is
// locked to an anode only on an X-ray beam.
float wave_of_section = 0.0f;
bool apply_wave(const KeyLine& k, const std::string& value) {
    READ_STRING = without_leading_blanks(value);
    if (base::char_at(READ_STRING, 1) == '?') {
        DEVICE.wave_A = value;
        return true;
    }
    float wave = WAVELENGTH;
    if (!read_real(READ_STRING, wave)) return false;
    if (!wavelength_writable(wave)) {
        name_value_refused(k,
                           "a wavelength from " + base::strip(base::fmt_F(SMALLEST_WAVELENGTH, 10, 5)) + " to " +
                               base::strip(base::fmt_F(LARGEST_WAVELENGTH, 10, 5)) + " A",
                           "its value " + base::trim(DEVICE.wave_A));
        return true;
    }
    DEVICE.wave_A = value;
    wave_of_section = wave;
    return true;
}

// A CIF text of the section: its first item (a text of several words is quoted, as in CIF).
bool item(const KeyLine& k, std::string& target) {
    std::string value;
    if (!read_item(k.value, value)) return false;
    target = value;
    return true;
}

bool apply_device_key(const KeyLine& k) {
    DEVICE.value_text = k.value_left();
    const std::string& value = DEVICE.value_text;
    if (line_key_is(k, "diffractometer")) {
        DEVICE.diffractometer = packed(value);
    } else if (line_key_is(k, "laboratory")) {
        DEVICE.lab = value;
    } else if (line_key_is(k, "radiation")) {
        DEVICE.radiation = packed(value);
    } else if (key_is(k, "holder") || key_is(k, "SampleHolder")) {
        DEVICE.holder = value;
    } else if (line_key_is(k, "wave")) {
        return apply_wave(k, value);
    } else if (key_is(k, "BeamStopLimit")) {
        return item(k, DEVICE.beam_stop_limit);
    } else if (key_is(k, "FastScanIncluded")) {
        if (value_is_yes(INI_STRING)) FAST_SCAN_INCLUDED = true;
    } else if (line_key_is(k, "temperature")) {
        std::string t;
        if (!item(k, t)) return false;
        CIF_CELL_MEASUREMENT.temperature = base::cut(t, 64);
    } else if (key_is(k, "DiffrnMeasurementDeviceType")) {
        return item(k, DEVICE.diffrn_measurement_device_type);
    } else if (key_is(k, "DiffrnMeasurementMethod")) {
        return item(k, DEVICE.diffrn_measurement_method(1));
    } else if (exact_key_is(k, "diffrn_detector")) {
        return item(k, DEVICE.diffrn_detector);
    } else if (exact_key_is(k, "diffrn_detector_area_resol_mean")) {
        return item(k, DEVICE.diffrn_detector_area_resol_mean);
    } else if (key_is(k, "DiffrnRadiationWavelength")) {
        return item(k, DEVICE.diffrn_radiation_wavelength);
    } else if (key_is(k, "DiffrnRadiationType")) {
        return item(k, DEVICE.diffrn_radiation_type);
    } else if (key_is(k, "DiffrnRadiationProbe")) {
        return item(k, DEVICE.diffrn_radiation_probe);
    } else if (key_is(k, "DiffrnRadiationSource")) {
        return item(k, DEVICE.diffrn_radiation_source);
    } else if (key_is(k, "DiffrnRadiationMonochromator")) {
        return item(k, DEVICE.diffrn_radiation_monochromator);
    } else if (key_is(k, "DiffrnSourceCurrent")) {
        return item(k, DEVICE.diffrn_source_current);
    } else if (key_is(k, "DiffrnSourceVoltage")) {
        return item(k, DEVICE.diffrn_source_voltage);
    }
    return true;
}

// The anode of a preset becomes the radiation; without a wave of its own it also gives the
// wavelength.
void preset_anode(std::string_view radiation) {
    DEVICE.radiation = std::string(radiation);
    if (DEVICE.wave_A == "?") GET_X_RADIATION(base::to_upper(radiation));
}

// The preset chosen by the packed, upper-cased instrument name; the first test that holds
// wins. Returns false when the name selects none.
bool select_preset(const std::string& name) {
    const auto begins = [&](std::string_view a, std::string_view b = {}) {
        return base::starts_with(name, a) || (!b.empty() && base::starts_with(name, b));
    };
    if (name.find("APEX") != std::string::npos) return apply_device_preset("APEX");
    if (begins("CAD4")) return apply_device_preset("CAD4");
    if (begins("D8VENTURECU", "D8VCU")) {
        preset_anode("X_Cu");
        return apply_device_preset("D8V_CU");
    }
    if (begins("D8VENTUREMO", "D8VMO")) {
        preset_anode("X_Mo");
        return apply_device_preset("D8V_MO");
    }
    if (begins("D8VENTUREAG", "D8VAG")) {
        preset_anode("X_Ag");
        return apply_device_preset("D8V_AG");
    }
    if (begins("D8VENTURE", "D8V")) return apply_device_preset("D8V");
    if (begins("KCCD")) return apply_device_preset("KCCD");
    // The presets of these four carry the program citations of their makers' software.
    if (begins("SAPPHIRE", "XCALIBUR")) return apply_device_preset("XCALIBUR");
    if (begins("XTALAB")) return apply_device_preset("SYNERGY");
    if (begins("SUPERNOVA")) return apply_device_preset("SUPERNOVA");
    if (begins("STOE")) return apply_device_preset("STOE");
    if (begins("X2S")) return apply_device_preset("X2S");
    return false;
}

// An instrument without a preset is described by the section's own CIF texts.
void copy_device_texts() {
    CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    d.diffrn_measurement_device_type = DEVICE.diffrn_measurement_device_type;
    d.diffrn_measurement_method = DEVICE.diffrn_measurement_method(1);
    d.diffrn_detector = DEVICE.diffrn_detector;
    d.diffrn_detector_area_resol_mean = DEVICE.diffrn_detector_area_resol_mean;
    d.diffrn_radiation_wavelength = DEVICE.diffrn_radiation_wavelength;
    d.diffrn_radiation_type = DEVICE.diffrn_radiation_type;
    d.diffrn_radiation_probe = DEVICE.diffrn_radiation_probe;
    d.diffrn_radiation_source = DEVICE.diffrn_radiation_source;
    d.diffrn_radiation_monochromator = DEVICE.diffrn_radiation_monochromator;
    d.diffrn_source_current = DEVICE.diffrn_source_current;
    d.diffrn_source_voltage = DEVICE.diffrn_source_voltage;
}

void dump_description() {
    const CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    write_device_lines(dump);
    const auto radiation_lines = [&] {
        dump("RADIATION_wavelength", d.diffrn_radiation_wavelength);
        dump("RADIATION_type", d.diffrn_radiation_type);
        dump("RADIATION_source", d.diffrn_radiation_source);
        dump("RADIATION_monochromator", d.diffrn_radiation_monochromator);
        dump("RADIATION_probe", d.diffrn_radiation_probe);
    };
    if (DEVICE_D8V) {
        dump("MEASUREMENT_device_type", d.diffrn_measurement_device_type);
        dump("MEASUREMENT_method", d.diffrn_measurement_method);
        dump("MEASUREMENT_detector", d.diffrn_detector);
        dump("DIFFRACTION_detector_area", d.diffrn_detector_area_resol_mean);
        radiation_lines();
    } else if (DEVICE_KCCD) {
        dump("MEASUREMENT_device_type", d.diffrn_measurement_device_type);
        dump("MEASUREMENT_method", d.diffrn_measurement_method);
        dump("MEASUREMENT_device", d.diffrn_measurement_device);
        dump("DIFFRACTION_source", d.diffrn_source);
        dump("DIFFRACTION_detector", d.diffrn_detector);
        dump("DIFFRACTION_detector_area", d.diffrn_detector_area_resol_mean);
        radiation_lines();
    } else if (DEVICE_XCALIBUR || DEVICE_SUPERNOVA || DEVICE_SYNERGY || DEVICE_STOE) {
        dump("MEASUREMENT_device_type", d.diffrn_measurement_device_type);
        dump("MEASUREMENT_method", d.diffrn_measurement_method);
        dump("DIFFRACTION_detector", d.diffrn_detector);
        dump("DIFFRACTION_detector_area", d.diffrn_detector_area_resol_mean);
        radiation_lines();
    } else if (DEVICE_X2S) {
        write_measurement_lines(dump);
    }
    dump("COMPUTING_data_collection", d.computing_data_collection);
    dump("COMPUTING_cell_refinement", d.computing_cell_refinement);
    dump("COMPUTING_data_reduction", d.computing_data_reduction);
}

}  // namespace

void device_key_block() { run_key_block(apply_device_key); }

// Runs at every reading, also when the file has no diffractometer section: the name then
// is "?" and the description takes the section's texts ("?" by default).
void device_end() {
    WAVELENGTH_MODULE::ANODE_KNOWN = false;
    const std::string radiation = base::to_upper(DEVICE.radiation);
    const auto only = [](bool x_rays, bool synchrotron, bool neutrons) {
        BEAM_X_RAYS = x_rays;
        BEAM_SYNCHROTRON = synchrotron;
        BEAM_NEUTRONS = neutrons;
        BEAM_ELECTRONS = false;
        KEYWORD_BEAM = true;
    };
    // The radiation is the beam every keyword uses, as BEAM's is: its kind text too (which the
    // structure factors, the beam panel and the patterns read), synchrotron radiation with
    // the X-ray flag on.
    if (base::starts_with(radiation, "X")) {
        only(true, false, false);
        BEAM_TYPE = "x-rays";
        if (DEVICE.wave_A == "?") GET_X_RADIATION(radiation);
    } else if (base::starts_with(radiation, "S")) {
        only(true, true, false);
        BEAM_TYPE = "x-rays (synchrotron)";
    } else if (base::starts_with(radiation, "NEUT")) {
        only(false, false, true);
        BEAM_TYPE = "neutrons";
    }
    if (wave_of_section > 0.0f && take_wavelength(wave_of_section, "[DEVICE] wave", WaveRoad::given, NAME_BAD_LINES))
        CIF_CELL_MEASUREMENT.wavelength = base::fmt_F(WAVELENGTH, 10, 5);
    wave_of_section = 0.0f;
    // The radiation type that the structural report prints; a preset copied below brings its own.
    if (base::starts_with(radiation, "XMO")) {
        CIF_PARAMETER_DEVICE.diffracto_radiation_type = "MoK\\a";
    } else if (base::starts_with(radiation, "XCU")) {
        CIF_PARAMETER_DEVICE.diffracto_radiation_type = "CuK\\a";
    }
    if (!select_preset(base::to_upper(DEVICE.diffractometer))) copy_device_texts();
    if (dumping()) dump_description();
}

}  // namespace SETTINGS_FILE
