// The data-collection and reflection sections of the archive.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/mirvante_mod.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace ARCHIVE_BUILDER {

namespace {

using namespace GLOBAL_VARIABLES;
using namespace MIRVANTE_MODULE;

// Writes the data-collection part of the archive CIF: temperature and radiation for both kinds of
// experiment, then instrument location for powder or reflection statistics for a single crystal.
// WRITE_ARCHIVE_DATA_COLLECTION drives the rest and picks the blocks from the global flags
// CIF_powder and CIF_SINGLE_CRYSTAL. The values come from global records that must be filled
// before the call; nothing here computes or changes them. Lines reach the archive in the order of
// the calls, so moving a call moves its item. Record values pass through cif_item_value on their
// way out, while headings and fixed sentences are written as they stand.
void out(std::string_view t) { write_archive_line(t); }

// A device or settings text as one value: a preset text of several words is quoted.
void device_item(std::string_view name, std::string_view value) { write_archive_item(name, cif_item_value(value)); }

// Looks only at the first character after stripping, so "?" and "  ? " are unknown, while an empty
// text counts as known.
bool known(std::string_view value) { return !base::starts_with(base::strip(value), "?"); }

// A minimum that may be negative: its minus sign goes in column 40.
void signed_item(std::string_view name, const std::string& value) {
    // The sign is tested on the text as it will be written, after cif_item_value has had its turn.
    const std::string v = cif_item_value(value);
    // The last argument is the number of columns before the value. With 39, "-12" has its minus in
    // column 40 and its 1 in column 41, right under the first digit of an unsigned value placed
    // with 40.
    write_archive_item(name, v, base::starts_with(v, "-") ? 39 : 40);
}

void radiation_and_source() {
    const CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    // The temperature of the data collection as the refinement CIF gives it; that of the cell
    // measurement stands for it only when the file gives none.
    std::string temperature = base::strip(d.diffracto_temperature);
    // An empty text alone brings in the cell measurement's temperature; a "?" in the device record
    // counts as given and is kept.
    if (temperature.empty()) temperature = base::strip(CIF_CELL_MEASUREMENT.temperature);
    device_item("_diffrn_ambient_temperature", input_or("_diffrn_ambient_temperature", temperature));
    // The refinement's own wavelength, as its file writes it (its uncertainty too): its angles
    // were worked out at it. The anode lock is for what this program computes.
    device_item("_diffrn_radiation_wavelength", input_or("_diffrn_radiation_wavelength", d.diffrn_radiation_wavelength));
    // A single crystal takes precedence if both flags are set. With neither flag set, no type,
    // probe or source is written, but the monochromator below still is.
    if (CIF_SINGLE_CRYSTAL) {
        device_item("_diffrn_radiation_type", input_or("_diffrn_radiation_type", d.diffrn_radiation_type));
        device_item("_diffrn_radiation_probe", d.diffrn_radiation_probe);
        device_item("_diffrn_radiation_source", input_or("_diffrn_radiation_source", d.diffrn_radiation_source));
    } else if (CIF_powder) {
        device_item("_diffrn_radiation_probe", d.diffrn_radiation_probe);
        // Powder data name the source with _diffrn_source and _diffrn_source_type, where the
        // single-crystal branch uses _diffrn_radiation_source and _diffrn_radiation_type.
        device_item("_diffrn_source", d.diffrn_source);
        device_item("_diffrn_source_type", d.diffrn_source_type);
    }
    device_item("_diffrn_radiation_monochromator", input_or("_diffrn_radiation_monochromator", d.diffrn_radiation_monochromator));
    if (CIF_powder && known(d.diffrn_radiation_collimation))
        device_item("_diffrn_radiation_collimation", d.diffrn_radiation_collimation);
    // These four source items are left out altogether when unknown, instead of being listed with a
    // "?". Each is tested by itself, so a known voltage appears even without a current.
    if (known(d.diffrn_source_target)) device_item("_diffrn_source_target", d.diffrn_source_target);
    if (known(d.diffrn_source_current)) device_item("_diffrn_source_current", d.diffrn_source_current);
    if (known(d.diffrn_source_voltage)) device_item("_diffrn_source_voltage", d.diffrn_source_voltage);
    if (known(d.diffrn_source_power)) device_item("_diffrn_source_power", d.diffrn_source_power);
}

void powder_location() {
    out("");
    out("# The following item is used to identify the equipment used to record");
    out("# the powder pattern when the diffractogram was measured at a laboratory");
    out("# other than the authors' home institution, e.g. when neutron or synchrotron");
    out("# radiation is used.");
    out("");
    const auto& p = CIF_POWDER_MODULE::CIF_POWDER;
    device_item("_pd_instr_location", p.pd_instr_location);
    device_item("_pd_calibration_special_details", p.pd_calibration_special_details);
    out("");
}

void reflections() {
    // The "?" values are fixed text, not taken from any record, and appear for this device alone.
    if (DEVICE_CAD4) {
        out("_diffrn_standards_number                ?");
        out("_diffrn_standards_interval_count        ?");
        out("_diffrn_standards_interval_time         ?");
        out("_diffrn_standards_decay_%               ?");
    }
    const CIF_PARAMETER_RECORD& p = CIF_PARAMETER;
    device_item("_diffrn_reflns_av_unetI/netI", p.diffrn_reflns_av_unetI_netI);
    device_item("_diffrn_reflns_av_R_equivalents", p.diffrn_reflns_av_R_equivalents);
    device_item("_diffrn_reflns_number", p.diffrn_reflns_number);
    // Lower limits go through signed_item because Miller indices usually start below zero; the
    // upper limits take the ordinary column.
    signed_item("_diffrn_reflns_limit_h_min", p.diffrn_reflns_limit_h_min);
    device_item("_diffrn_reflns_limit_h_max", p.diffrn_reflns_limit_h_max);
    signed_item("_diffrn_reflns_limit_k_min", p.diffrn_reflns_limit_k_min);
    device_item("_diffrn_reflns_limit_k_max", p.diffrn_reflns_limit_k_max);
    signed_item("_diffrn_reflns_limit_l_min", p.diffrn_reflns_limit_l_min);
    device_item("_diffrn_reflns_limit_l_max", p.diffrn_reflns_limit_l_max);
    device_item("_diffrn_reflns_theta_min", p.diffrn_reflns_theta_min);
    device_item("_diffrn_reflns_theta_max", p.diffrn_reflns_theta_max);
    device_item("_diffrn_reflns_theta_full", p.diffrn_reflns_theta_full);
    device_item("_diffrn_measured_fraction_theta_full", p.diffrn_measured_fraction_theta_full);
    device_item("_diffrn_measured_fraction_theta_max", p.diffrn_measured_fraction_theta_max);
    device_item("_reflns_number_total", p.reflns_number_total);
    device_item("_reflns_number_gt", p.reflns_number_gt);
    out("_reflns_threshold_expression            >2sigma(I)");

    // Quotes delimit the value: '0.000' is no coverage either.
    const std::string coverage = base::strip(Text_Tools::Cif_Value_Text(p.reflns_Friedel_coverage));
    // A coverage of 0.998 gives true; "?" and 0.000 give false. The flag steers three places that
    // must agree: the Friedel items, the ending of the merging sentence and the paragraph that
    // explains the fractions.
    const bool friedel = !base::starts_with(coverage, "?") && !base::starts_with(coverage, "0.000");
    if (friedel) {
        device_item("_reflns_Friedel_coverage", p.reflns_Friedel_coverage);
        device_item("_reflns_Friedel_fraction_max", p.reflns_Friedel_fraction_max);
        device_item("_reflns_Friedel_fraction_full", p.reflns_Friedel_fraction_full);
    }
    out("");
    out("_reflns_special_details");
    // Opens a CIF text field, which needs the semicolon in the first column. Every branch below
    // must run on to the closing semicolon at the end, or the rest of the archive would be read as
    // part of this text.
    out(";");
    // The trailing blanks of these sentence lines are part of the text.
    const std::string merged = "Reflections were merged by SHELXL according to the crystal class for the";
    // Goes straight to the unit instead of through out, because the sentence ends in a blank when
    // Friedel items are present.
    base::write_line(CIF_MODULE::CIF_UNIT, friedel ? merged + " " : merged);
    out("calculation of statistics and refinement.");
    if (friedel) {
        out("");
        base::write_line(CIF_MODULE::CIF_UNIT,
                         "_reflns_Friedel_fraction is defined as the number of unique Friedel pairs ");
        out("measured divided by the number that would be possible theoretically, ignoring");
        out("centric projections and systematic absences.");
    }
    if (SQUEEZE_APPLIED) {
        out("");
        out("Squeeze procedure was used to remove the contribution of disordered solvent");
        const std::string volume = base::strip(SQUEEZE_VOLUME), electrons = base::strip(SQUEEZE_ELECTRONS);
        // Both numbers are needed for the long sentence. A volume of 215 with electrons "?" gives
        // just "molecule(s).", which ends the sentence begun on the line above.
        if (volume != "?" && electrons != "?") {
            out("molecule(s). Solvent accessible volume has been estimated to " + volume + " A**3,");
            out("corresponding to " + electrons + " electrons found in this volume.");
        } else {
            out("molecule(s).");
        }
    }
    out(";");
}

}  // namespace

// The two flags are tested separately here, unlike in radiation_and_source, so with both set the
// powder and the reflection blocks are both written, after a single-crystal radiation block.
void WRITE_ARCHIVE_DATA_COLLECTION() {
    WRITE_CIF_FILE("DATACOL");
    radiation_and_source();
    if (CIF_powder) powder_location();
    if (CIF_SINGLE_CRYSTAL) reflections();
}

}  // namespace ARCHIVE_BUILDER
