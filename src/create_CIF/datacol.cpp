// The data-collection and computing-program sections of the output CIF: the archive's DATACOL
// and COMPUTER_PROGRAMS, and the one instrument block of the data-collection CIF (APEX, D8V,
// SYNERGY, OTHERS), from the diffractometer description CIF_PARAMETER_DEVICE.
#include <algorithm>
#include <utility>
#include <cmath>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/create_CIF/sections.h"
#include "src/mirvante_mod.h"

using namespace GLOBAL_VARIABLES;

namespace {

void out(std::string_view line) { base::write_line(CIF_MODULE::CIF_UNIT, line); }

// name:w and the device text as one CIF value, leading blanks kept where it stands bare (the
// wavelength is stored as an F10.5 field); a blank text is no value and shows "?".
void item(std::string_view name, std::size_t w, std::string_view text) { out(cif_item_line(name, w, text, true)); }

// Lines 1 to count - 1 of a stored comment block, each whole, then the dotted rule and an
// empty line: the last stored line is the block's own rule.
template <class Lines>
void comment_block(const Lines& lines, int count, int capacity) {
    const int n = std::min(count, capacity);
    for (int i = 1; i <= n - 1; ++i) out(base::pad(lines(i), 80));
    out(CIF_DOT_LINE);
    out("");
}

// A device text that is one number and nothing else.
bool one_number(std::string_view text, float& value) {
    float v = 0.0f, more = 0.0f;
    std::string rest;
    if (base::read_free(text, v) != 0 || base::read_free(text, more, rest) >= 0) return false;
    value = v;
    return std::isfinite(v);
}

// A program text of the description as one CIF value: the presets' texts are quoted, the
// settings' need not be, so a copy is quoted here (the description keeps its text). A
// missing value stays the bare "?".
std::string program_value(std::string_view text) {
    const std::string v = base::strip(text);
    return v.empty() || v == "?" ? std::string("?") : cif_value(v);
}

}  // namespace

void WRITE_DATACOL_ACQ() { comment_block(ACQ_LINE, ACQ_LINES_NB, 50); }

void WRITE_TWIN() { comment_block(TWIN_MODULE::TWIN.LINE, TWIN_MODULE::TWIN.NB_LINE, 20); }

namespace CIF_SECTIONS {

void datacol(std::string_view) {
    const CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    const bool powder = !CIF_SINGLE_CRYSTAL;
    WRITE_CIF_SECTION("DATA COLLECTION");
    if (!powder) {
        if (ACQ_LINES_NB != 0) WRITE_DATACOL_ACQ();
        if (TWIN_MODULE::TWIN.NB_LINE != 0) WRITE_TWIN();
    }
    if (powder) item("_diffrn_measurement_device", 40, d.diffrn_measurement_device);
    item("_diffrn_measurement_device_type", 40, d.diffrn_measurement_device_type);
    item("_diffrn_measurement_method", 40, d.diffrn_measurement_method);
    item("_diffrn_detector", 40, d.diffrn_detector);
    if (powder) item("_diffrn_detector_type", 40, d.diffrn_detector_type);
    item("_diffrn_detector_area_resol_mean", 40, d.diffrn_detector_area_resol_mean);
    if (powder) {
        using CIF_POWDER_MODULE::CIF_POWDER;
        item("_pd_meas_scan_method", 40, CIF_POWDER.pd_meas_scan_method);
        item("_pd_meas_special_details", 40, CIF_POWDER.pd_meas_special_details);
    }
}

void computer_programs(std::string_view) {
    CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    WRITE_CIF_SECTION("COMPUTER PROGRAMS USED");
    // The quotes stay in the description: a second call finds them and changes nothing.
    for (std::string* t : {&d.computing_data_collection, &d.computing_cell_refinement, &d.computing_data_reduction,
                           &d.computing_structure_solution, &d.computing_structure_refinement,
                           &d.computing_molecular_graphics, &d.computing_publication_material(2)})
        *t = cif_value(*t);
    if (CIF_SINGLE_CRYSTAL) {
        item("_computing_data_collection", 33, d.computing_data_collection);
        item("_computing_cell_refinement", 33, d.computing_cell_refinement);
        item("_computing_data_reduction", 33, d.computing_data_reduction);
    } else {
        // The citation lines as held; without any, the item still needs a value to stay a CIF.
        const auto citation = [&](std::string_view name, int count, auto&& line) {
            if (count <= 0) {
                out(base::pad(name, 33) + "?");
                return;
            }
            out(name);
            for (int i = 1; i <= std::min(count, 10); ++i) out(base::trim_view(line(i)));
        };
        citation("_computing_data_collection", d.NB_COMPUTING_DATA_COLLECTION,
                 [&](int i) -> const std::string& { return d.COMPUTING_DATA_COLLECTION_STRING(i); });
        citation("_computing_cell_refinement", d.NB_COMPUTING_CELL_REFINEMENT,
                 [&](int i) -> const std::string& { return d.COMPUTING_CELL_REFINEMENT_STRING(i); });
    }
    item("_computing_structure_solution", 33, d.computing_structure_solution);
    item("_computing_structure_refinement", 33, d.computing_structure_refinement);
    if (CIF_SINGLE_CRYSTAL) {
        out("_computing_molecular_graphics    ");
        out(";");
        out("   " + base::trim(d.computing_molecular_graphics));
        out(";");
    } else {
        out("_computing_molecular_graphics    ?");
    }
    item("_computing_publication_material", 34, d.computing_publication_material(2));
}

void diffractometer(std::string_view) {
    CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    WRITE_CIF_SECTION("DATA COLLECTION");
    for (const auto& [name, text] : {std::pair<std::string_view, const std::string*>{"_diffrn_measurement_device_type",
                                                                                    &d.diffrn_measurement_device_type},
                                     {"_diffrn_measurement_method", &d.diffrn_measurement_method},
                                     {"_diffrn_detector", &d.diffrn_detector},
                                     {"_diffrn_detector_area_resol_mean", &d.diffrn_detector_area_resol_mean},
                                     {"_diffrn_radiation_wavelength", &d.diffrn_radiation_wavelength},
                                     {"_diffrn_radiation_type", &d.diffrn_radiation_type},
                                     {"_diffrn_radiation_probe", &d.diffrn_radiation_probe},
                                     {"_diffrn_radiation_source", &d.diffrn_radiation_source},
                                     {"_diffrn_radiation_monochromator", &d.diffrn_radiation_monochromator},
                                     {"_diffrn_source_current", &d.diffrn_source_current},
                                     {"_diffrn_source_voltage", &d.diffrn_source_voltage}})
        item(name, 35, *text);
    // The power, in the unit of the presets' own power texts, only when both texts are numbers;
    // two decimals, as wide as the product needs.
    float current = 0.0f, voltage = 0.0f;
    if (base::strip(d.diffrn_source_current) != "?" && base::strip(d.diffrn_source_voltage) != "?" &&
        one_number(d.diffrn_source_current, current) && one_number(d.diffrn_source_voltage, voltage)) {
        const double power = static_cast<double>(current) * static_cast<double>(voltage);
        d.diffrn_source_power = base::strip(base::fmt_F(power, 40, 2));
        item("_diffrn_source_power", 35, d.diffrn_source_power);
    }
    // Only a listing that gave it makes it a measured value.
    out(base::pad("_diffrn_reflns_av_R_equivalents", 35) +
        (SADABS.RINT_ALL_READ ? base::fmt_F(RINT_ALL, 7, 4) : std::string("?")));
    if (DIFFRACTOMETER_SYNERGY) {
        // The collection CIF's text field of the scans; without one the item is unknown, not
        // left without a value.
        if (DIFFRN_SCAN_LINES_NB <= 0) {
            out(base::pad("_diffrn_measurement_details", 35) + "?");
        } else {
            out("_diffrn_measurement_details");
            for (int i = 1; i <= DIFFRN_SCAN_LINES_NB; ++i) out(base::pad(DIFFRN_SCAN_LINES(i), 256));
        }
        out("");
    }
    WRITE_CIF_SECTION("COMPUTER PROGRAMS USED");
    item("_computing_data_collection", 33, program_value(d.computing_data_collection));
    item("_computing_cell_refinement", 33, program_value(d.computing_cell_refinement));
    item("_computing_data_reduction", 33, program_value(d.computing_data_reduction));
}

}  // namespace CIF_SECTIONS
