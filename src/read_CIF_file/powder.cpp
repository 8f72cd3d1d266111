// The powder CIF of a Rietveld refinement: its description items into the shared CIF texts,
// and its profile and reflection loops copied into the archive CIF.
#include <array>
#include <span>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/cif_writing.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_lines.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr std::size_t kFieldLength = 256;
constexpr std::size_t kItemWidth = 39;

// Ties an item name to the shared text it fills. The pointer owns nothing. The size given to the
// array of these must equal its number of rows: a row left out would leave a null field, which the
// reading loop dereferences.
struct PowderItem {
    std::string_view item;
    std::string* field;
};

// On failure the refusal names the file, and both callers return at once, before any field is read
// or any line of the archive is written.
bool open_or_say(int unit, const std::string& name) {
    if (base::open_unit(unit, name, base::OpenMode::Old) == 0) return true;
    IO_MODULE::REFUSE(" !! " + name + " cannot be opened !!");
    return false;
}

// Takes off spaces only, not tabs. The result is a view into the line, empty when the line holds
// nothing but spaces.
std::string_view without_leading_blanks(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    return line.substr(i);
}

// Only the text is lowered, so the word must be given in lower case.
bool begins_any_case(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (base::lower(text[i]) != word[i]) return false;
    return true;
}

// A data name, a loop or a data block: no longer a row of the loop being copied.
bool ends_loop_rows(std::string_view line) {
    // Leading spaces are dropped first so that an indented name, such as " _pd_proc_point_id",
    // ends the rows as one in the first column does.
    const std::string_view s = without_leading_blanks(line);
    return begins_any_case(s, "_") || Text_Tools::Cif_Line_Opens_Loop(s) || Text_Tools::Cif_Line_Opens_Block(s);
}

// A case-sensitive search anywhere in the line, so a longer name that contains the text matches as
// well.
bool holds(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

// One item of the archive: the name in 39 columns, the value from column 40. The values come
// from another program's CIF, where a text field's first line reaches us without its
// delimiters: a value with a blank is quoted so that it stays one value.
void write_item(std::string_view name, std::string_view value) {
    std::string text = base::strip(value);
    if (text.find_first_of(" \t") != std::string::npos) STRINGS_MODULE::CHECK_QUOTES(text);
    WRITE_CIF(CIF_MODULE::CIF_UNIT, base::pad(name, kItemWidth) + text);
}

// The header comes from the fixed lists below and not from the source file, while the rows are
// copied unchanged. The names of a list must therefore stand in the column order of the source
// loop, or the values would end up under the wrong names.
void write_loop_header(std::span<const std::string_view> names) {
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "loop_");
    for (const std::string_view n : names) WRITE_CIF(CIF_MODULE::CIF_UNIT, n);
}

// The last name of each of the four lists is also the text that the copy looks for in the source.
// The rows are taken from the line after it, so it has to be the last name of the source header
// too.
constexpr std::array<std::string_view, 5> kKsProfile{"_pd_proc_point_id", "_pd_proc_2theta_corrected",
                                                     "_pd_proc_intensity_total", "_pd_calc_intensity_total",
                                                     "_pd_proc_intensity_bkg_calc"};
constexpr std::array<std::string_view, 10> kKsReflections{
    "_refln_index_h",       "_refln_index_k",        "_refln_index_l",        "_refln_mult",
    "_pd_refln_phase_id",   "_refln_observed_status", "_refln_F_squared_meas", "_refln_F_squared_calc",
    "_refln_phase_calc",    "_refln_d_spacing"};
// These names are written with their leading blank, as they stand here.
constexpr std::array<std::string_view, 6> kJanaProfile{" _pd_proc_point_id",      " _pd_proc_2theta_corrected",
                                                       " _pd_proc_d_spacing",     " _pd_proc_intensity_net",
                                                       " _pd_calc_intensity_net", " _pd_proc_ls_weight"};
constexpr std::array<std::string_view, 8> kJanaReflections{
    "_refln_index_h",         "_refln_index_k",         "_refln_index_l",        "_refln_F_squared_calc",
    "_refln_F_squared_meas",  "_refln_F_squared_sigma", "_refln_observed_status", "_refln_d_spacing"};

}  // namespace

// Opens the file, has the item getters look up one name after the other in it, and closes it. The
// texts land in three shared records (powder, device and refinement), from which
// CIF_POWDER_PROFILE later takes some. If the file cannot be opened, they keep what they held.
void READ_CIF_POWDER_INPUT_FILE(int CIF_UNIT, std::string_view CIF_FILE_NAME) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_CIF_POWDER_INPUT_FILE");
    const std::string source = base::trim(CIF_FILE_NAME);
    if (!open_or_say(CIF_UNIT, source)) return;
    auto& P = CIF_POWDER_MODULE::CIF_POWDER;
    auto& D = CIF_PARAMETER_DEVICE;
    auto& C = CIF_PARAMETER;
    // The reading order: it fixes the order of the echo lines, and the wavelength item is read
    // twice, into the two wavelength texts.
    const std::array<PowderItem, 59> items{{
        {"_pd_meas_number_of_points", &P.pd_meas_number_of_points},
        {"_pd_meas_2theta_range_min", &P.pd_meas_2theta_range_min},
        {"_pd_meas_2theta_range_max", &P.pd_meas_2theta_range_max},
        {"_pd_meas_2theta_range_inc", &P.pd_meas_2theta_range_inc},
        {"_pd_meas_scan_method", &P.pd_meas_scan_method},
        {"_pd_meas_special_details", &P.pd_meas_special_details},
        {"_pd_proc_2theta_range_min", &P.pd_proc_2theta_range_min},
        {"_pd_proc_2theta_range_max", &P.pd_proc_2theta_range_max},
        {"_pd_proc_2theta_range_inc", &P.pd_proc_2theta_range_inc},
        {"_pd_proc_wavelength", &P.pd_proc_wavelength},
        {"_pd_proc_number_of_points", &P.pd_proc_number_of_points},
        {"_pd_proc_info_excluded_regions", &P.pd_proc_info_excluded_regions},
        {"_pd_proc_info_data_reduction", &P.pd_proc_info_data_reduction},
        {"_pd_proc_ls_profile_function", &P.pd_proc_ls_profile_function},
        {"_pd_proc_ls_background_function", &P.pd_proc_ls_background_function},
        {"_pd_proc_ls_peak_cutoff", &P.pd_proc_ls_peak_cutoff},
        {"_pd_proc_ls_pref_orient_corr", &P.pd_proc_ls_pref_orient_corr},
        {"_pd_calc_method", &P.pd_calc_method},
        {"_diffrn_radiation_wavelength", &D.diffracto_radiation_wavelength},
        {"_diffrn_radiation_probe", &D.diffrn_radiation_probe},
        {"_diffrn_source", &D.diffrn_source},
        {"_diffrn_source_type", &D.diffrn_source_type},
        {"_diffrn_source_target", &D.diffrn_source_target},
        {"_diffrn_source_power", &D.diffrn_source_power},
        {"_diffrn_source_voltage", &D.diffrn_source_voltage},
        {"_diffrn_source_current", &D.diffrn_source_current},
        {"_diffrn_radiation_type", &D.diffrn_radiation_type},
        {"_diffrn_radiation_wavelength", &D.diffrn_radiation_wavelength},
        {"_diffrn_radiation_monochromator", &D.diffrn_radiation_monochromator},
        {"_diffrn_radiation_collimation", &D.diffrn_radiation_collimation},
        {"_diffrn_detector", &D.diffrn_detector},
        {"_diffrn_detector_area_resol_mean", &D.diffrn_detector_area_resol_mean},
        {"_diffrn_detector_type", &D.diffrn_detector_type},
        {"_diffrn_measurement_device", &D.diffrn_measurement_device},
        {"_diffrn_measurement_device_type", &D.diffrn_measurement_device_type},
        {"_diffrn_measurement_method", &D.diffrn_measurement_method},
        {"_diffrn_measurement_specimen_support", &D.diffrn_measurement_specimen_support},
        {"_pd_instr_location", &P.pd_instr_location},
        {"_pd_calibration_special_details", &P.pd_calibration_special_details},
        {"_pd_proc_ls_prof_R_factor", &P.pd_proc_ls_prof_R_factor},
        {"_pd_proc_ls_prof_wR_factor", &P.pd_proc_ls_prof_wR_factor},
        {"_pd_proc_ls_prof_wR_expected", &P.pd_proc_ls_prof_wR_expected},
        {"_pd_proc_ls_prof_cR_factor", &P.pd_proc_ls_prof_cR_factor},
        {"_pd_proc_ls_prof_cwR_factor", &P.pd_proc_ls_prof_cwR_factor},
        {"_pd_proc_ls_prof_cwR_expected", &P.pd_proc_ls_prof_cwR_expected},
        {"_pd_proc_ls_prof_chi2", &P.pd_proc_ls_prof_chi2},
        {"_pd_proc_ls_prof_echi2", &P.pd_proc_ls_prof_echi2},
        {"_refine_ls_R_I_factor", &C.refine_ls_R_I_factor},
        {"_refine_ls_number_reflns", &C.refine_ls_number_reflns},
        {"_refine_ls_number_parameters", &C.refine_ls_number_parameters},
        {"_refine_ls_number_restraints", &C.refine_ls_number_restraints},
        {"_pd_spec_size_axial", &P.pd_spec_size_axial},
        {"_pd_spec_size_equat", &P.pd_spec_size_equat},
        {"_pd_spec_size_thick", &P.pd_spec_size_thick},
        {"_pd_spec_mounting", &P.pd_spec_mounting},
        {"_pd_spec_mount_mode", &P.pd_spec_mount_mode},
        {"_pd_spec_shape", &P.pd_spec_shape},
        {"_pd_char_particle_morphology", &P.pd_char_particle_morphology},
        {"_pd_char_colour", &P.pd_char_colour},
    }};
    for (const PowderItem& it : items) GET_CHAMP_VALUE_NEW(CIF_UNIT, it.item, *it.field, kFieldLength, source);
    // The two software items stay out of the table because their getter fills a text together with
    // a count.
    GET_CHAMP_CIF_VALUE(CIF_UNIT, "_computing_data_collection", D.COMPUTING_DATA_COLLECTION_STRING,
                        D.NB_COMPUTING_DATA_COLLECTION, source);
    GET_CHAMP_CIF_VALUE(CIF_UNIT, "_computing_cell_refinement", D.COMPUTING_CELL_REFINEMENT_STRING,
                        D.NB_COMPUTING_CELL_REFINEMENT, source);
    base::close_unit(CIF_UNIT);
}

// Writes the profile section of the archive from two sources: single items from the shared powder
// texts, which must be filled beforehand, and the two loops from the lines of the file. The kind
// "KS", in any case, selects the KS lists; any other kind selects the Jana ones. The position only
// moves forward, so the reflection loop is found only if it stands after the profile.
void CIF_POWDER_PROFILE(int unit, std::string_view file_name, std::string_view kind) {
    const std::string name = base::trim(file_name);
    if (!open_or_say(unit, name)) return;
    const bool ks = base::iequal_trim(base::strip(kind), "KS");
    auto& P = CIF_POWDER_MODULE::CIF_POWDER;
    const int out = CIF_MODULE::CIF_UNIT;
    const std::vector<std::string_view>& lines = CIF_LINES::lines_of(unit);
    const std::size_t n = lines.size();

    WRITE_CIF_SECTION("DIFFRACTION PROFILES");
    write_item("_pd_proc_ls_peak_cutoff", P.pd_proc_ls_peak_cutoff);
    write_item("_pd_calc_method", P.pd_calc_method);
    WRITE_CIF(out, "");

    // One forward pass: the profile, then the reflections after it.
    std::size_t at = 0;
    // Each kind is recognised by the last name of its own profile list.
    const std::string_view profile_trigger = ks ? "_pd_proc_intensity_bkg_calc" : "_pd_proc_ls_weight";
    while (at < n && !holds(lines[at], profile_trigger)) ++at;
    int points = 0;
    // Without the trigger line the search has used up the file: no profile loop is written, the
    // reflection search finds nothing either, and both counts are reported as 0.
    if (at < n) {
        if (ks) write_loop_header(kKsProfile);
        else write_loop_header(kJanaProfile);
        // The line that ends the copy is read and not written.
        for (++at; at < n; ++at) {
            const std::string_view line = lines[at];
            // A blank line ends the rows of a Jana profile only; the KS copy goes on to the next
            // data name, loop or block.
            if (ends_loop_rows(line) || (!ks && base::is_blank(line))) break;
            WRITE_CIF(out, line);
            ++points;
        }
        // Steps past the line that ended the copy, so the reflection search does not look at it.
        // If the rows ran to the end of the file, the position is now n + 1, which is why the
        // tests that follow use "<" and not "!=".
        ++at;
        WRITE_CIF(out, "");
        // The Jana count replaces the text read from the file, for instance "4001" after 4001
        // copied rows, and so must be set before the item is written below. For KS, or when no
        // profile was found, the text already held is written.
        if (!ks) P.pd_proc_number_of_points = base::strip(base::fmt_I(points, 9));
    }
    write_item("_pd_proc_number_of_points", P.pd_proc_number_of_points);
    WRITE_CIF(out, "");
    MESSAGE_TEXT = "  > Number of points in the pattern = " + base::fmt_I(points, 6);
    IO_MODULE::WRITE_INFO(MESSAGE_TEXT);

    while (at < n && !holds(lines[at], "_refln_d_spacing")) ++at;
    int reflections = 0;
    if (at < n) {
        // The source header has been passed over up to its last name, so the full header is
        // written anew before the rows.
        if (ks) write_loop_header(kKsReflections);
        else write_loop_header(kJanaReflections);
        for (++at; at < n; ++at) {
            const std::string_view line = lines[at];
            // The blank test comes first because front() must not be called on an empty line. Here
            // a blank line ends the rows for both kinds, and so does a "#" in the first column.
            if (base::is_blank(line) || line.front() == '#' || ends_loop_rows(line)) break;
            WRITE_CIF(out, line);
            ++reflections;
        }
        WRITE_CIF(out, "");
    }
    MESSAGE_TEXT = "  > Number of reflections           = " + base::fmt_I(reflections, 6);
    IO_MODULE::WRITE_INFO(MESSAGE_TEXT);
    IO_MODULE::WRITE_INFO("");
    // The unit is closed only here because the copied rows are views of the lines held for it.
    base::close_unit(unit);
}
