// The level-1 configuration dump of the debug file.
//
// The dump reads the shared settings and writes one name-value line per setting through
// WRITE_DEBUG_PROC. Value forms: texts without their trailing blanks; on/off switches as a
// digit, five blanks, "! " and an optional comment; numbers in their fixed fields followed
// by a comment tail, the whole value then without trailing blanks.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace {

using GLOBAL_VARIABLES::CIF_DEVICE_RECORD;

// Each line of the level-1 dump ends up here, directly or through put_text and put_number. The
// value is passed on as it is, so a caller that wants trailing blanks gone must cut them first.
void put(std::string_view label, std::string_view value) { WRITE_DEBUG_PROC(label, value); }

// A text value: without its trailing blanks (leading blanks stay).
void put_text(std::string_view label, std::string_view text) { put(label, base::trim_view(text)); }

// A number in its field followed by its tail, cut after the last non-blank character.
// Values are not cut at any fixed width: the whole text reaches the file.
void put_number(std::string_view label, const std::string& field, std::string_view tail) {
    // Only the end is cut, so the leading blanks of the field keep the numbers aligned. With field
    // " 1.500" and tail "   ! " the value becomes " 1.500   !", the last blank of the tail being
    // dropped.
    put(label, base::trim(field + std::string(tail)));
}

// Values as two blanks and F10.5 each, after a lead text and before "   !".
template <std::size_t N>
std::string coefficient_line(std::string_view lead, const std::array<float, N>& values, std::string_view end) {
    // The lead is part of the value, not the label, so the name shows twice on the line: once
    // before the ": " that WRITE_DEBUG_PROC adds and once before the "=".
    std::string s(lead);
    for (float v : values) {
        // Each value takes 12 columns as long as it fits its field: 0.5 gives the two blanks and
        // then "   0.50000". The array size N is deduced, so backgrounds and shifts of different
        // lengths share this loop.
        s += "  ";
        s += base::fmt_F(v, 10, 5);
    }
    s += end;
    return base::trim(s);
}

// One text of the diffractometer description under its label.
struct DeviceLine {
    std::string_view label;
    // A pointer to member names a field without binding it to a record. That lets the tables below
    // be compile-time constants while the text is read from the record only when the line is
    // written.
    std::string CIF_DEVICE_RECORD::*text;
};

// The diffractometer description, group A (APEX, D8 Venture and SMART X2S).
constexpr DeviceLine GROUP_A[] = {
    {"MEASUREMENT_device_type", &CIF_DEVICE_RECORD::diffrn_measurement_device_type},
    {"MEASUREMENT_method", &CIF_DEVICE_RECORD::diffrn_measurement_method},
    {"MEASUREMENT_detector", &CIF_DEVICE_RECORD::diffrn_detector},
    {"RADIATION_wavelength", &CIF_DEVICE_RECORD::diffrn_radiation_wavelength},
    {"RADIATION_type", &CIF_DEVICE_RECORD::diffrn_radiation_type},
    {"RADIATION_source", &CIF_DEVICE_RECORD::diffrn_radiation_source},
    {"RADIATION_monochromator", &CIF_DEVICE_RECORD::diffrn_radiation_monochromator},
    {"RADIATION_probe", &CIF_DEVICE_RECORD::diffrn_radiation_probe},
};
// Group B (KappaCCD).
constexpr DeviceLine GROUP_B[] = {
    {"MEASUREMENT_device_type", &CIF_DEVICE_RECORD::diffrn_measurement_device_type},
    {"MEASUREMENT_method", &CIF_DEVICE_RECORD::diffrn_measurement_method},
    {"MEASUREMENT_device", &CIF_DEVICE_RECORD::diffrn_measurement_device},
    {"DIFFRACTION_source", &CIF_DEVICE_RECORD::diffrn_source},
    {"DIFFRACTION_detector", &CIF_DEVICE_RECORD::diffrn_detector},
    {"DIFFRACTION_detector_area", &CIF_DEVICE_RECORD::diffrn_detector_area_resol_mean},
    {"RADIATION_wavelength", &CIF_DEVICE_RECORD::diffrn_radiation_wavelength},
    {"RADIATION_type", &CIF_DEVICE_RECORD::diffrn_radiation_type},
    {"RADIATION_source", &CIF_DEVICE_RECORD::diffrn_radiation_source},
    {"RADIATION_monochromator", &CIF_DEVICE_RECORD::diffrn_radiation_monochromator},
    {"RADIATION_probe", &CIF_DEVICE_RECORD::diffrn_radiation_probe},
};
// Group C (Xcalibur).
constexpr DeviceLine GROUP_C[] = {
    {"MEASUREMENT_device_type", &CIF_DEVICE_RECORD::diffrn_measurement_device_type},
    {"MEASUREMENT_method", &CIF_DEVICE_RECORD::diffrn_measurement_method},
    {"DIFFRACTION_detector", &CIF_DEVICE_RECORD::diffrn_detector},
    {"DIFFRACTION_detector_area", &CIF_DEVICE_RECORD::diffrn_detector_area_resol_mean},
};

// The table length is deduced from the array, so a row added to a group is written without any
// count to update. The default writer serves the dump; write_measurement_lines passes the writer
// of its caller instead.
template <std::size_t N>
void put_device_group(const DeviceLine (&group)[N], DebugLineWriter write = put_text) {
    const CIF_DEVICE_RECORD& d = GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE;
    for (const DeviceLine& line : group) write(line.label, d.*line.text);
}

void put_paths_and_programs() {
    using namespace MIRVANTE_MODULE;
    // These three labels bring their own colon at column 21. WRITE_DEBUG_PROC still pads them to
    // 32 columns and adds ": ", so such a line shows two colons.
    put_text("MIRVANTE_ini        :", MIRVANTE.ini_file);
    put_text("MIRVANTE_css        :", MIRVANTE.css_file);
    put_text("MIRVANTE_report_css :", MIRVANTE.report_css_file);
    write_program_lines(put_text);
}

void put_web_addresses() {
    using GLOBAL_VARIABLES::WEB;
    // The list holds at most its 10 entries whatever the count says.
    const int n = std::clamp(WEB.NB, 0, static_cast<int>(WEB.NAME.size()));
    // An empty list still leaves its two labels in the file, with "?" as the value. A negative
    // count is clamped to 0 and ends here as well.
    if (n == 0) {
        put("WEB__name", "?");
        put("WEB__address", "?");
        return;
    }
    // NAME and ADDRESS are indexed from 1, so the loop runs up to and including n. With a count of
    // 12 and ten entries, n is 10 and the last pair read is the tenth.
    for (int i = 1; i <= n; ++i) {
        put_text("WEB__name", WEB.NAME(i));
        put_text("WEB__address", WEB.ADDRESS(i));
    }
}

void put_user_and_device() {
    using GLOBAL_VARIABLES::USER;
    put_text("USER_name", USER.name);
    put_text("USER_first_name", USER.first_name);
    put_text("USER_address", USER.address);
    put_text("USER_email", USER.email);
    put_text("USER_CSD_affiliation", USER.CSD_affiliation);
    put_text("USER_web", USER.web);
    put_text("USER_team", USER.team);
    put_text("USER_orcid", USER.orcid);
    write_device_lines(put_text);
}

void put_diffractometer_description() {
    using namespace GLOBAL_VARIABLES;
    // The first kind that holds chooses the group; with none, no line.
    if (DIFFRACTOMETER_APEX || DIFFRACTOMETER_D8V) {
        // The order of the tests matters only when several flags are on: with both the KCCD and
        // the X2S flag set, group B is written and the X2S branch is not reached.
        put_device_group(GROUP_A);
    } else if (DIFFRACTOMETER_KCCD) {
        put_device_group(GROUP_B);
    } else if (DIFFRACTOMETER_XCALIBUR) {
        put_device_group(GROUP_C);
    } else if (DIFFRACTOMETER_X2S) {
        put_device_group(GROUP_A);
    }
    // The three COMPUTING lines stand outside the choice above, so they are written for every kind
    // of diffractometer and also when no flag is set.
    const CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    put_text("COMPUTING_data_collection", d.computing_data_collection);
    put_text("COMPUTING_cell_refinement", d.computing_cell_refinement);
    put_text("COMPUTING_data_reduction", d.computing_data_reduction);
}

void put_numeric_parameters() {
    using namespace GLOBAL_VARIABLES;
    // Each number has its own field width, and the tail supplies the blanks before "!". With I_SIG
    // at 3 the value starts " 3.00    ! sigma_I". A wider field shifts the "!" unless the tail is
    // shortened with it.
    put_number("SEARCH_I_sig", base::fmt_F(I_SIG, 5, 2), "    ! sigma_I (used in the SEARCH_GROUP routine)");
    put_number("SEARCH_threshold", base::fmt_F(THRESHOLD, 6, 3), "   ! I > threshold * I_max (used in the SEARCH_GROUP routine)");
    put_number("CONNECTIVITY_dmax", base::fmt_F(D_MAX_A, 6, 2), "    ! (in A) for connectivity calculations ");
    put_number("Max_ref", base::fmt_I(Max_ref, 10), "    ! Max. number of hkl reflections in a file");
    put_number("temperature", base::fmt_F(temperature, 8, 2), "  ! experimental temperature");
    put_number("U_threshold", base::fmt_F(U_threshold, 8, 2), "    ! atoms with Uiso > u_threshold are excluded");
}

// The PCR line tells the file wanted, its layout and whether it refines or simulates.
std::string pcr_value() {
    using namespace GLOBAL_VARIABLES;
    // The two flags combine into one signed code: the size tells single (1) or multi pattern (2),
    // and a minus sign means refinement. Multi pattern with refinement thus gives -2, and a single
    // pattern simulation gives 1.
    const bool multi_pattern = MODEL.create_pcr_multi_pattern;
    const bool refinement = MODEL.create_pcr_refinement;
    // The main switch is tested first, so with create_PCR off the value is 0 whatever the two
    // model flags say. In all five texts the "!" stands in column 7, the negative codes having one
    // blank less.
    if (!create_PCR) return "0     ! .PCR file for KESTRANE";
    if (!multi_pattern) return refinement ? "-1    ! .PCR file for KESTRANE (refinement)" : "1     ! .PCR file for KESTRANE (simulation)";
    return refinement ? "-2    ! .PCR file for KESTRANE (multi pattern format and refinement)" : "2     ! .PCR file for KESTRANE (multi pattern format and simlation)";
}

void put_create_switches() {
    using namespace GLOBAL_VARIABLES;
    struct Switch {
        std::string_view label;
        // The address of the switch is kept rather than its value; it is read through the pointer
        // when the line is written.
        const bool* on;
        std::string_view comment;
    };
    // The switches are split into two tables because the PCR line, which is not a plain on/off
    // value, has its place between them. A new entry goes into the table that matches its position
    // in the listing.
    const Switch before_pcr[] = {
        {"create_ACE", &create_ACE, ".ACE file for Carine"},
        {"create_CEL", &create_CEL, ".CEL file for PowderCELL"},
        {"create_CFL", &create_CFL, ".CFL file for MIRVANTE"},
        {"create_CIF", &create_CIF, ".CIF file"},
        {"create_FST", &create_FST, ".FST file for KS_Studio"},
        {"create_FHZ", &create_FHZ, ".FHZ file (Z-matrix)"},
        {"create_CIF_PYMOL", &create_CIF_PYMOL, ".CIF file for PYMOL"},
        {"create_INS", &create_INS, ".INS file for SHELXL"},
        {"create_PAT_PRF", &create_PAT_PRF, ".PRF file for KESTRANE"},
    };
    const Switch after_pcr[] = {
        {"extract_RES_HKL", &extract_RES_HKL, ".extract .RES and .Hkl from .CIF"},
        {"create_report_TXT", &create_report_TXT, ".TXT structural report"},
        {"create_report_SUMM", &create_report_SUMM, ".SUMM structural report"},
        {"create_report_VSS", &create_report_VSS, ".VSS structural report (very short summary)"},
        {"create_report_LATEX", &create_report_LATEX, "LATEX structural report"},
        {"create_report_HTML", &create_report_HTML, ".HTML structural report"},
    };
    for (const Switch& s : before_pcr) put(s.label, debug_on_off(*s.on, s.comment));
    put("create_PCR", pcr_value());
    for (const Switch& s : after_pcr) put(s.label, debug_on_off(*s.on, s.comment));
}

void put_options() {
    using namespace GLOBAL_VARIABLES;
    using namespace MIRVANTE_MODULE;
    put("CREATE_LOG_file", debug_on_off(CREATE_LOG_file));
    // A three-way value: 0 when no CFL file is made, whatever the append flag says, 2 when the
    // file is appended to, and 1 otherwise. It goes through put directly, so the blank after "!"
    // stays.
    put("CREATE_CFL_file", !CREATE_CFL_file ? "0     ! " : (CFL_FILE_APPEND ? "2     ! " : "1     ! "));
    // The bell counts as on only when LAB_USER is on too. A 0 here can therefore mean that
    // WARNING_BELL is set but the user is not a lab user.
    put("WARNING_BELL", debug_on_off(WARNING_BELL && LAB_USER));
    put("CHECK_update", debug_on_off(CHECK_UPDATE));
    put_number("LOCK_wave_value", base::fmt_F(LOCK_wave_value, 6, 3), "   ! ");
}

void put_cif_and_archive() {
    using namespace GLOBAL_VARIABLES;
    put("CIF_powder", debug_on_off(CIF_powder));
    put("CIF_format80", debug_on_off(CIF_format80));
    put_number("CIF_torsion_limit", base::fmt_F(CIF_torsion_limit, 6, 2), "   ! ");
    put_number("Hbond_limit", base::fmt_F(Hbond_limit, 6, 2), "   ! ");
    put_number("MAX_geom", base::fmt_I(MAX_GEOM, 8), "   ! ");
    put("Include_RES_file", debug_on_off(Include_RES_file));
    put("Include_HKL_file", debug_on_off(Include_HKL_file));
    put("Include_FCF_file", debug_on_off(Include_FCF_file));
    put("Include_VRF", debug_on_off(Include_VRF));
    put("Update_parameters", debug_on_off(Update_parameters));
}

void put_report_settings() {
    using namespace GLOBAL_VARIABLES;
    put("Report_header", debug_on_off(Report_header));
    put("Report_details", debug_on_off(Report_details));
    put("Report_diffraction_frame", debug_on_off(Report_diffraction_frame));
    put("Report_crystal_picture", debug_on_off(Report_crystal_picture));
    put("Report_structure_ortep", debug_on_off(Report_structure_ortep));
    // With LAB_USER off these two lines are absent, not written as 0, so the number of lines in
    // this group depends on that switch.
    if (LAB_USER) {
        // These two labels keep their trailing blanks.
        put("Report_ccdc           ", debug_on_off(Report_ccdc));
        put("Report_acq            ", debug_on_off(Report_acq));
    }
    for (int i = 1; i <= 5; ++i) {
        std::string label = "Report_logo_1";
        // The last character of the label is replaced by the digit of i, so i = 3 gives
        // "Report_logo_3". This works for one-digit numbers only; a loop going past 9 would need
        // another way to build the label.
        label.back() = static_cast<char>('0' + i);
        put(label, base::trim(LOGO(i)) + " !");
    }
}

void put_modes_and_formats() {
    using namespace GLOBAL_VARIABLES;
    put("Expert_mode", debug_on_off(EXPERT_MODE));
    put("Show_setup", debug_on_off(SHOW_SETUP));
    put("Skip_start_menu", SKIP_START_MENU ? "1     !" : "0     !");
    put("hkl_statistics", debug_on_off(hkl_statistics));
    put("hkl_format", base::trim(HKL_FORMAT) + "  !");
    put("cartesian_frame_type", base::trim(CARTESIAN_FRAME.code) + "  !");
    // Written in expert mode only; otherwise the label does not appear at all.
    if (EXPERT_MODE) put("Ka1 Cu for pdp simulation", debug_on_off(PATTERN_PROFILE_MODULE::PDP_SIMU.pdp_cu));
}

// The pseudo-Voigt and TCH profile lines of one beam kind, under labels that begin with its
// letter, then the pattern step.
void put_profiles(char beam, const PATTERN_PROFILE_MODULE::PROFILE_PARAMETERS& pv,
                  const PATTERN_PROFILE_MODULE::PROFILE_PARAMETERS& tch, float step) {
    // The beam letter is put before the name, so 'N' and "_profile_U" give the label
    // "N_profile_U". All eleven profile values share the F8.5 field and the same tail.
    const auto profile = [beam](std::string_view name, float v) {
        put_number(std::string(1, beam) + std::string(name), base::fmt_F(v, 8, 5), "   ! ");
    };
    // The U, V and W lines exist for both profiles, while eta0 and eta1 come from pv alone and X,
    // Y and Z from tch alone. Both parameters have the same type, so swapping them in a call would
    // compile and silently exchange the values.
    profile("_profile_U", pv.U);
    profile("_profile_V", pv.V);
    profile("_profile_W", pv.W);
    profile("_profile_eta0", pv.ETA0);
    profile("_profile_eta1", pv.ETA1);
    profile("_profile_TCH_U", tch.U);
    profile("_profile_TCH_V", tch.V);
    profile("_profile_TCH_W", tch.W);
    profile("_profile_TCH_X", tch.X);
    profile("_profile_TCH_Y", tch.Y);
    profile("_profile_TCH_Z", tch.Z);
    // This label carries no beam letter. The X-ray and neutron steps are told apart in the file
    // only by the profile lines that come just before them.
    put_number("Pattern step", base::fmt_F(step, 8, 5), "   ! ");
}

void put_xray_pattern() {
    using namespace PATTERN_PROFILE_MODULE;
    put_profiles('X', X_PROFILE, X_PROFILE_TCH, X_PATTERN.STEP);
    // The coefficient lines go through put, not put_number, because coefficient_line has already
    // joined the lead, the numbers and the end and cut the trailing blanks.
    put("X_pattern background", coefficient_line("X_pattern_background   = ", X_PATTERN.BACK_COEF, "   !"));
    put("X_pattern shift", coefficient_line("X_pattern_shift        = ", X_PATTERN.SHIFTS, "   !"));
    put_number("X_pattern scale", base::fmt_F(X_PATTERN.SCALE, 10, 5), "   ! ");
}

void put_neutron_pattern() {
    using namespace PATTERN_PROFILE_MODULE;
    // Same sequence as for X-rays with the neutron records; the letter, both profiles and the step
    // must all belong to the same beam, as nothing checks that they match.
    put_profiles('N', N_PROFILE, N_PROFILE_TCH, N_PATTERN.STEP);
    put("Neutron pattern background", coefficient_line("N_pattern_background   = ", N_PATTERN.BACK_COEF, "   !"));
    put("Neutron pattern shift", coefficient_line("N_pattern_shift        = ", N_PATTERN.SHIFTS, "   !"));
    put_number("Neutron pattern scale", base::fmt_F(N_PATTERN.SCALE, 10, 5), "   ! ");
}

void put_pattern_options() {
    using namespace PATTERN_PROFILE_MODULE;
    // All six characters of the function name, blanks included.
    put_number("profile_function", base::pad(PROFILE_FUNCTION, 6), "   ! ");
    put_number("particle_sizes", base::fmt_F(PARTICLE_SIZE, 10, 5), "   ! ");
    put_number("strains", base::fmt_F(STRAIN, 10, 5), "   ! ");
    put("plot_DSF", debug_on_off(PDP_SIMU.plot_DSF));
    put("plot_PRF", debug_on_off(PDP_SIMU.plot_PRF));
    put("plot_XY", debug_on_off(PDP_SIMU.plot_XY));
    put("PRF_header", debug_on_off(PDP_SIMU.PRF_header));
    put("auto_scaling", debug_on_off(PDP_SIMU.auto_scaling));
}

void put_user_matrices() {
    using namespace MATRIX_LIST_MODULE;
    // The count is held between 0 and the number of user slots, so the loop asks only for slots
    // that exist. With a count of 0 no matrix line is written.
    const int n_mat = std::clamp(NB_USER_MAT, 0, N_USER_SLOTS);
    // The number takes a field of two, so the labels read "User matrix # 1" and "User matrix #12".
    // Trimming the value matters when the matrix text is blank: it then ends at the "!" instead of
    // a blank.
    for (int n = 1; n <= n_mat; ++n)
        put(base::trim(std::string("User matrix #") + base::fmt_I(n, 2)), base::trim(user_matrix_value(n)));
}

}  // namespace

void WRITE_DEBUG_LEVEL_1() {
    // Without an open debug file nothing could be written: spare the work.
    if (!base::unit_is_open(DEBUG_UNIT)) return;
    // A blank label makes WRITE_DEBUG_PROC write an empty line, which sets the dump apart from
    // what was written before it.
    put("", "");
    // The order of these calls is the order of the groups in the file. Each group reads the shared
    // settings afresh, so the dump shows them as they stand at the time of the call.
    put_paths_and_programs();
    put_web_addresses();
    put_user_and_device();
    put_diffractometer_description();
    put_numeric_parameters();
    put_create_switches();
    put_options();
    put_cif_and_archive();
    put_report_settings();
    put_modes_and_formats();
    put_xray_pattern();
    put_neutron_pattern();
    put_pattern_options();
    write_citation_lines(put_text);
    put_user_matrices();
}

std::string user_matrix_value(int n) {
    using namespace MATRIX_LIST_MODULE;
    // Here n counts the user matrices from 1, without the built-in ones. The dump passes only
    // numbers from 1 up to its clamped count; another caller has to keep to existing slots itself.
    std::string value = user_matrix_columns(n);
    value += "   ! ";
    value += base::trim_view(USER_MAT_TEXT(n));
    return value;
}

void write_program_lines(DebugLineWriter put) {
    using namespace MIRVANTE_MODULE;
    // The parameter put hides the function of the same name above, so these lines go to the writer
    // of the caller. The commands are handed over untrimmed.
    put("BROWSER", MY_BROWSER.COMMAND);
    put("EDITOR", MY_EDITOR.COMMAND);
    put("PDFLATEX", MY_PDFLATEX.COMMAND);
    put("CONVERT", MY_CONVERT.COMMAND);
    put("CIFVIEWER", MY_CIF_VIEWER.COMMAND);
    put("INSVIEWER", MY_INS_VIEWER.COMMAND);
    put("XYZVIEWER", MY_XYZ_VIEWER.COMMAND);
}

void write_device_lines(DebugLineWriter put) {
    using GLOBAL_VARIABLES::DEVICE;
    put("DEVICE_diffractometer", DEVICE.diffractometer);
    put("DEVICE_lab", DEVICE.lab);
    put("DEVICE_radiation", DEVICE.radiation);
    put("DEVICE_wave", DEVICE.wave_A);
    put("DEVICE_beam_stop_limit", DEVICE.beam_stop_limit);
    put("DEVICE_holder", DEVICE.holder);
}

// Always uses group A, whatever diffractometer flag is set, unlike put_diffractometer_description,
// which picks the group from the flags.
void write_measurement_lines(DebugLineWriter put) { put_device_group(GROUP_A, put); }

void write_citation_lines(DebugLineWriter put) {
    using namespace GLOBAL_VARIABLES;
    const auto citation = [put](std::string_view program, const CITATION_RECORD& r) {
        // The program name is copied into a string so that the suffixes can be appended with "+":
        // "Structure_solution" gives "Structure_solution_cif_ref", for example.
        const std::string p(program);
        // The joined label is a temporary that lives until the call returns. A writer may use the
        // view during the call but must not keep it afterwards.
        put(p + "_name", r.name);
        put(p + "_reference", r.reference);
        put(p + "_cif_ref", r.cif_ref);
        put(p + "_doi", r.doi);
    };
    citation("Structure_solution", STRUCTURE_SOLUTION);
    citation("Structure_refinement", STRUCTURE_REFINEMENT);
    citation("Absorption_correction", ABSORPTION_CORRECTION);
}
