// CIF templates: the single-crystal and powder submission forms and the structural-data file.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Units.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Writer_Lines.h"
#include "zanf/StructureFile_Tools/Writers.h"
#include "zanf/Text_Tools.h"
#include "zanf/Text_Tools/CifValue.h"

namespace StructureFile_Tools {
namespace {

// Builds a CIF as a run of text lines, laid out by Kind: 0 is a single-crystal submission form, 1
// a powder form, 2 and above a short file with structural data alone. Write_CIF_Template opens the
// unit, wraps it in a Template_Lines and hands that to the section functions in file order,
// filling in the space group, cell and atoms itself. Most other items are written as "?" for the
// user to complete. A failed write is remembered in Template_Lines, turns the later writes into
// no-ops and is reported once, when the unit is closed.
constexpr double Eight_Pi_Squared = 78.95683520871486;

// Strips blanks at both ends, but not tabs or line ends. The result is a view into the argument,
// so the text passed in must outlive it.
std::string_view trim(std::string_view s) {
    const auto b = s.find_first_not_of(' ');
    // An all-blank text has no first character to start from; without this test substr would be
    // called with npos and throw.
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Strips trailing blanks only, so a leading blank that holds the place of a sign survives. This
// too returns a view into its argument.
std::string_view trim_right(std::string_view s) {
    const auto end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

// Pads or cuts to exactly `width` characters: "_cell_length_a" at width 37 becomes its 14
// characters and 23 blanks. A longer text is cut without notice, so a data name must be shorter
// than its field, or it runs into the value behind it.
std::string fixed(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, std::min(text.size(), width)));
    s.resize(width, ' ');
    return s;
}

// A value(esd) text, or "?" when there is none (a refused uncertainty, a value not known).
std::string value_std(float value, float esd) {
    // The result is kept in a named string because `text` is a view into it; trimming a temporary
    // would leave the view dangling on the next line.
    const std::string full = Text_Tools::SetNum_Std(value, esd);
    const std::string_view text = trim(full);
    return text.empty() ? std::string("?") : std::string(text);
}

// The same keeping SetNum_Std's leading blank of a non-negative value, for the atom rows.
std::string row_value(float value, float esd) {
    // The string is built within the same expression that trims, so the view is copied before any
    // temporary behind it goes away.
    const std::string text(trim_right(Text_Tools::SetNum_Std(value, esd)));
    // The test trims both ends but the untrimmed text is returned, which keeps the leading blank
    // that lines up signed and unsigned values.
    return trim(text).empty() ? std::string("?") : text;
}

// Line writer over an open unit. It neither opens nor closes the unit: Write_CIF_Template does
// both, and reads status() at the end to decide what becomes of the file.
class Template_Lines {
public:
    explicit Template_Lines(int unit) : unit_(unit) {}
    int status() const { return status_; }

    void line(std::string_view text) {
        // The first failure sticks: once status_ is non-zero nothing more is written, and the
        // original error code is not overwritten. This is why the section functions can call
        // line() hundreds of times without checking.
        if (status_ == 0) status_ = base::write_line(unit_, text);
    }
    void blank() { line(" "); }
    void rule() { line("#" + std::string(77, '=')); }
    void long_rule() { line("#" + std::string(78, '=')); }
    // An item line with "?": the field is 34 wide for the chemical and powder groups.
    void item(std::string_view name, std::string_view comment = {}) {
        // Wide fields put "?" in column 38 and a comment in column 43; narrow ones put them in
        // columns 35 and 40. _pd_meas_scan_method is kept wide because its comment continues on
        // lines indented by 42 blanks. A change of either width has to be carried into the
        // hand-made continuation lines, which use 42 or 39 blanks.
        const bool narrow = (name.starts_with("_chemical_") || name.starts_with("_pd_")) &&
                            name != "_pd_meas_scan_method";
        std::string text = fixed(name, narrow ? 34 : 37) + "?";
        if (!comment.empty()) text += "    " + std::string(comment);
        line(text);
    }
    void items(std::initializer_list<std::string_view> names) {
        for (auto name : names) item(name);
    }
    // Writes a CIF text field: the semicolons that open and close it must stand in the first
    // column, so these lines can't be indented. The default `first` puts the "?" on the opening
    // line, where it is already part of the text.
    void text_item(std::string_view name, std::string_view first = "; ?") {
        line(name);
        line(first);
        line(";");
    }
    void texts(std::initializer_list<std::string_view> names) {
        for (auto name : names) text_item(name);
    }
    void comments(std::initializer_list<std::string_view> lines) {
        for (auto text : lines) line(text);
    }
    // Writes the loop header alone. The caller must follow it with rows that hold one value per
    // name, in the same order, since CIF assigns loop values to names purely by counting.
    void loop(std::initializer_list<std::string_view> names, bool indented = true) {
        line("loop_");
        for (auto name : names) line(indented ? "    " + std::string(name) : std::string(name));
    }

private:
    int unit_;
    int status_ = 0;
};

// Opens the data_global block for Kind 0. The summary that follows is told of it through
// global_written, so that the block isn't opened twice.
void submission_banner(Template_Lines& out) {
    out.line(std::string(78, '#'));
    out.line("###    CIF submission form for molecular structure report (Acta Cryst. C)  ###");
    out.line(std::string(78, '#'));
    out.blank();
    out.rule();
    out.line("data_global");
    out.rule();
    out.blank();
}

// Publication details that belong to the whole submission and not to one structure. They all fall
// in data_global; the structure's own data_ line comes after this function returns.
void summary_and_text_sections(Template_Lines& out, bool global_written) {
    out.line("# PROCESSING SUMMARY (IUCr Office Use Only)");
    // Items need a block: without the submission banner the summary opens the global one.
    if (!global_written) out.line("data_global");
    out.blank();
    out.item("_journal_data_validation_number");
    out.blank();
    out.items({"_journal_date_recd_electronic", "_journal_date_to_coeditor", "_journal_date_from_coeditor",
               "_journal_date_accepted", "_journal_date_printers_first", "_journal_date_printers_final",
               "_journal_date_proofs_out", "_journal_date_proofs_in", "_journal_coeditor_name",
               "_journal_coeditor_code"});
    out.text_item("_journal_coeditor_notes");
    out.item("_journal_techeditor_code");
    out.text_item("_journal_techeditor_notes");
    out.items({"_journal_coden_ASTM", "_journal_name_full", "_journal_year", "_journal_volume", "_journal_issue",
               "_journal_page_first", "_journal_page_last", "_journal_paper_category", "_journal_suppl_publ_number",
               "_journal_suppl_publ_pages"});
    out.blank();
    out.rule();
    out.blank();

    out.line("# 1. SUBMISSION DETAILS");
    out.blank();
    out.item("_publ_contact_author_name", "# Name of author for correspondence");
    // Written by hand instead of with text_item because the name line carries a comment; the two
    // lines after it complete the text field.
    out.line(fixed("_publ_contact_author_address", 41) + "# Address of author for correspondence");
    out.line("; ?");
    out.line(";");
    out.items({"_publ_contact_author_email", "_publ_contact_author_fax", "_publ_contact_author_phone"});
    out.blank();
    out.text_item("_publ_contact_letter");
    out.blank();
    out.items({"_publ_requested_journal", "_publ_requested_coeditor_name"});
    out.item("_publ_requested_category", "# Acta C: one of CI/CM/CO/FI/FM/FO");
    out.long_rule();
    out.blank();

    out.line("# 3. TITLE AND AUTHOR LIST");
    out.blank();
    out.text_item("_publ_section_title");
    // Passing ";" as the first line gives an empty text field, without the "?" of the others.
    out.text_item("_publ_section_title_footnote", ";");
    out.blank();
    out.comments({"# The loop structure below should contain the names and addresses of all",
                  "# authors, in the required order of publication. Repeat as necessary."});
    out.blank();
    out.loop({"_publ_author_name", "_publ_author_footnote", "_publ_author_address"});
    // One row for the three names above: "?" is the author name, and the two text fields after it
    // are the footnote and the address. Taking out either field would shift the values of the
    // loop.
    out.line("    ?                                   # Last name, first name");
    out.line("; ?");
    out.line(";");
    out.line("; ?");
    out.line(";");
    out.blank();
    out.rule();
    out.blank();

    out.line("# 4. TEXT");
    out.blank();
    out.text_item("_publ_section_synopsis", ";  ?");
    out.texts({"_publ_section_abstract", "_publ_section_comment"});
    // The comment runs over two lines, so the name is written directly and the text field is
    // closed by hand below.
    out.line("_publ_section_exptl_prep      # Details of the preparation of the sample(s)");
    out.line("                              # should be given here.");
    out.line("; ?");
    out.line(";");
    out.texts({"_publ_section_exptl_refinement", "_publ_section_references", "_publ_section_figure_captions",
               "_publ_section_acknowledgements"});
    out.blank();
    out.rule();
    out.blank();
    out.rule();
    out.comments({"# If more than one structure is reported, the remaining sections should be",
                  "# completed per structure. For each data set, replace the '?' in the",
                  "# data_? line below by a unique identifier."});
}

// Opens the part of the form that describes one structure, so it has to come after the structure's
// data_ line.
void chemical_data(Template_Lines& out) {
    out.blank();
    out.rule();
    out.blank();
    out.line("# 5. CHEMICAL DATA");
    out.blank();
    out.text_item("_chemical_name_systematic");
    out.items({"_chemical_name_common", "_chemical_formula_moiety", "_chemical_formula_structural",
               "_chemical_formula_analytical", "_chemical_formula_iupac", "_chemical_formula_sum",
               "_chemical_formula_weight", "_chemical_melting_point"});
    out.item("_chemical_compound_source", "# for minerals and natural products");
    out.blank();
    out.line("loop_");
    out.comments({"    _atom_type_symbol", "    _atom_type_description", "    _atom_type_scat_dispersion_real",
                  "    _atom_type_scat_dispersion_imag", "    _atom_type_scat_source",
                  "    _atom_type_scat_length_neutron       # include if applicable"});
    // Six placeholders for the six names of the loop; a name added above needs another "?" here.
    out.line("    ?    ?    ?    ?    ?      ?    ");
}

// Continues section 6 after the cell volume and goes on through sections 7 and 8. The caller runs
// it for the two submission forms; `kind` then selects the single-crystal items (0) or the powder
// items (1), and whatever stands outside those tests is common to both.
void cell_and_crystal(Template_Lines& out, int kind) {
    out.items({"_cell_formula_units_Z", "_cell_measurement_temperature"});
    out.text_item("_cell_special_details");
    if (kind == 0) {
        out.items({"_cell_measurement_reflns_used", "_cell_measurement_theta_min", "_cell_measurement_theta_max"});
        out.blank();
        out.items({"_exptl_crystal_description", "_exptl_crystal_colour", "_exptl_crystal_size_max",
                   "_exptl_crystal_size_mid", "_exptl_crystal_size_min", "_exptl_crystal_size_rad",
                   "_exptl_crystal_density_diffrn", "_exptl_crystal_density_meas", "_exptl_crystal_density_method",
                   "_exptl_crystal_F_000"});
    }
    if (kind == 1) {
        out.comments({"# The next three fields give the specimen dimensions in mm.  The equatorial",
                      "# plane contains the incident and diffracted beam."});
        out.blank();
        out.item("_pd_spec_size_axial", "    # perpendicular to equatorial plane");
        out.item("_pd_spec_size_equat", "    # parallel to scattering vector in transmission");
        out.item("_pd_spec_size_thick", "    # parallel to scattering vector in reflection");
        out.blank();
        out.line("# The next five fields are character fields that describe the specimen.");
        out.blank();
        // The 42 columns match the place where item() puts a comment in a wide field, so the
        // comment lines below line up although this name has no "?" on its own line.
        out.line(fixed("_pd_spec_mounting", 42) + "# This field should be");
        out.line(std::string(42, ' ') + "# used to give details of the");
        out.line(std::string(42, ' ') + "# container.");
        out.line("; ?");
        out.line(";");
        out.item("_pd_spec_mount_mode", "    # options are 'reflection' or 'transmission'");
        out.item("_pd_spec_shape", "    # options are 'cylinder' 'flat_sheet' or 'irregular'");
        out.item("_pd_char_particle_morphology");
        out.item("_pd_char_colour", "    # use ICDD colour descriptions");
        out.blank();
        out.comments({"# The following three fields describe the preparation of the specimen.",
                      "# The cooling rate is in K/min.  The pressure at which the sample was",
                      "# prepared is in kPa.  The temperature of preparation is in K."});
        out.blank();
        out.items({"_pd_prep_cool_rate", "_pd_prep_pressure", "_pd_prep_temperature"});
    }
    out.blank();
    out.line("# The next four fields are normally only needed for transmission experiments.");
    out.blank();
    out.items({"_exptl_absorpt_coefficient_mu", "_exptl_absorpt_correction_type", "_exptl_absorpt_process_details",
               "_exptl_absorpt_correction_T_min", "_exptl_absorpt_correction_T_max"});
    out.blank();
    out.rule();
    out.blank();
    out.line("# 7. EXPERIMENTAL DATA");
    out.blank();
    out.text_item("_exptl_special_details");
    if (kind == 1) {
        out.blank();
        out.comments({"# The following item is used to identify the equipment used to record",
                      "# the powder pattern when the diffractogram was measured at a laboratory",
                      "# other than the authors' home institution, e.g. when neutron or synchrotron",
                      "# radiation is used."});
        out.blank();
        out.text_item("_pd_instr_location");
        out.line(fixed("_pd_calibration_special_details", 42) + "# description of the method used");
        out.line(std::string(42, ' ') + "# to calibrate the instrument");
        out.line("; ?");
        out.line(";");
    }
    out.blank();
    out.items({"_diffrn_ambient_temperature", "_diffrn_radiation_type", "_diffrn_radiation_wavelength",
               "_diffrn_radiation_source", "_diffrn_source", "_diffrn_source_target", "_diffrn_source_type"});
    out.blank();
    out.items({"_diffrn_radiation_monochromator", "_diffrn_measurement_device_type", "_diffrn_measurement_method"});
    out.item("_diffrn_detector_area_resol_mean", "# Not in version 2.0.1");
    out.item("_diffrn_detector");
    out.item("_diffrn_detector_type", "# make or model of detector");
    if (kind == 1) {
        // item() gives this name the wide field, which places the comment after 37 + 1 + 4 = 42
        // characters, exactly where the two continuation lines start theirs.
        out.item("_pd_meas_scan_method", "# options are 'step', 'cont',");
        out.line(std::string(42, ' ') + "# 'tof', 'fixed' or");
        out.line(std::string(42, ' ') + "# 'disp' (= dispersive)");
        out.text_item("_pd_meas_special_details", ";  ?");
        out.blank();
        out.comments({"# The following four items give details of the measured (not processed)",
                      "# powder pattern.  Angles are in degrees."});
        out.blank();
        out.items({"_pd_meas_number_of_points", "_pd_meas_2theta_range_min", "_pd_meas_2theta_range_max",
                   "_pd_meas_2theta_range_inc"});
        out.blank();
        out.line("# The following three items are used for time-of-flight measurements only.");
        out.blank();
        out.items({"_pd_instr_dist_src/spec", "_pd_instr_dist_spec/detc", "_pd_meas_2theta_fixed"});
    }
    if (kind == 0) {
        out.blank();
        out.items({"_diffrn_reflns_number", "_diffrn_reflns_av_R_equivalents", "_diffrn_reflns_av_sigmaI/netI",
                   "_diffrn_reflns_theta_min", "_diffrn_reflns_theta_max", "_diffrn_reflns_theta_full",
                   "_diffrn_measured_fraction_theta_max", "_diffrn_measured_fraction_theta_full",
                   "_diffrn_reflns_limit_h_min", "_diffrn_reflns_limit_h_max", "_diffrn_reflns_limit_k_min",
                   "_diffrn_reflns_limit_k_max", "_diffrn_reflns_limit_l_min", "_diffrn_reflns_limit_l_max",
                   "_diffrn_reflns_reduction_process"});
        out.blank();
        out.items({"_diffrn_standards_number", "_diffrn_standards_interval_count", "_diffrn_standards_interval_time",
                   "_diffrn_standards_decay_%"});
        out.loop({"_diffrn_standard_refln_index_h", "_diffrn_standard_refln_index_k", "_diffrn_standard_refln_index_l"});
        out.line("?   ?   ?");
    }
    out.blank();
    out.rule();
    out.blank();
    out.line("# 8. REFINEMENT DATA");
    out.blank();
    out.text_item("_refine_special_details");
    if (kind == 1) {
        out.blank();
        out.comments({"# Use the next field to give any special details about the fitting of the",
                      "# powder pattern."});
        out.blank();
        out.text_item("_pd_proc_ls_special_details");
        out.blank();
        out.line("# The next three items are given as text.");
        out.blank();
        out.texts({"_pd_proc_ls_profile_function", "_pd_proc_ls_background_function", "_pd_proc_ls_pref_orient_corr"});
        out.blank();
        out.items({"_pd_proc_ls_prof_R_factor", "_pd_proc_ls_prof_wR_factor", "_pd_proc_ls_prof_wR_expected"});
        out.blank();
        out.comments({"# The following four items apply to angular dispersive measurements.",
                      "# 2theta minimum, maximum and increment (in degrees) are for the",
                      "# intensities used in the refinement."});
        out.blank();
        out.items({"_pd_proc_2theta_range_min", "_pd_proc_2theta_range_max", "_pd_proc_2theta_range_inc",
                   "_pd_proc_wavelength"});
        out.blank();
        out.item("_pd_block_diffractogram_id", "# The id used for the block containing");
        // The item above uses the narrow field, so its comment starts after 34 + 1 + 4 = 39
        // characters; hence 39 blanks here and not 42.
        out.line(std::string(39, ' ') + "# the powder pattern profile (section 11).");
        out.blank();
        out.line("# Give appropriate details in the next two text fields.");
        out.blank();
        out.items({"_pd_proc_info_excluded_regions", "_pd_proc_info_data_reduction"});
    }
    if (kind == 0) {
        out.blank();
        out.items({"_reflns_number_total", "_reflns_number_gt", "_reflns_threshold_expression"});
    }
    out.blank();
    out.items({"_refine_ls_structure_factor_coef", "_refine_ls_matrix_type", "_refine_ls_R_I_factor",
               "_refine_ls_R_Fsqd_factor", "_refine_ls_R_factor_all", "_refine_ls_R_factor_gt",
               "_refine_ls_wR_factor_all", "_refine_ls_wR_factor_ref", "_refine_ls_goodness_of_fit_all",
               "_refine_ls_goodness_of_fit_ref", "_refine_ls_restrained_S_all", "_refine_ls_restrained_S_obs",
               "_refine_ls_number_reflns", "_refine_ls_number_parameters", "_refine_ls_number_restraints",
               "_refine_ls_number_constraints", "_refine_ls_hydrogen_treatment", "_refine_ls_weighting_scheme",
               "_refine_ls_weighting_details", "_refine_ls_shift/su_max", "_refine_ls_shift/su_mean",
               "_refine_diff_density_max", "_refine_diff_density_min", "_refine_ls_extinction_method",
               "_refine_ls_extinction_coef", "_refine_ls_abs_structure_details", "_refine_ls_abs_structure_Flack",
               "_refine_ls_abs_structure_Rogers"});
    out.blank();
    out.line("# The following items identify the programs used.");
    out.blank();
    out.items({"_computing_data_collection", "_computing_cell_refinement", "_computing_data_reduction",
               "_computing_structure_solution", "_computing_structure_refinement", "_computing_molecular_graphics",
               "_computing_publication_material"});
}

// Closes a submission form with the geometry loops, each holding a single row of placeholders to
// be replaced or repeated, and then the character-set lines.
void geometry_and_trailer(Template_Lines& out) {
    out.blank();
    out.comments({"# Note: if the displacement parameters were refined anisotropically",
                  "# the U matrices should be given as for single-crystal studies."});
    out.blank();
    out.rule();
    out.blank();
    out.line("# 10. MOLECULAR GEOMETRY");
    out.blank();
    out.item("_geom_special_details");
    out.blank();
    out.loop({"_geom_bond_atom_site_label_1", "_geom_bond_atom_site_label_2", "_geom_bond_site_symmetry_1",
              "_geom_bond_site_symmetry_2", "_geom_bond_distance", "_geom_bond_publ_flag"});
    out.line("    ?   ?   ?   ?   ?   ?");
    out.blank();
    out.loop({"_geom_contact_atom_site_label_1", "_geom_contact_atom_site_label_2", "_geom_contact_distance",
              "_geom_contact_site_symmetry_1", "_geom_contact_site_symmetry_2", "_geom_contact_publ_flag"});
    out.line("    ?   ?   ?   ?   ?   ?");
    out.blank();
    // Makes a row of `count` placeholders: 3 gives "?   ?   ?". The count has to equal the number
    // of names in the loop just written (8, 10 and 11 below), or the row no longer fills the
    // loop's columns.
    const auto question_row = [](int count) {
        std::string row = "?";
        for (int k = 1; k < count; ++k) row += "   ?";
        return row;
    };
    out.loop({"_geom_angle_atom_site_label_1", "_geom_angle_atom_site_label_2", "_geom_angle_atom_site_label_3",
              "_geom_angle_site_symmetry_1", "_geom_angle_site_symmetry_2", "_geom_angle_site_symmetry_3",
              "_geom_angle", "_geom_angle_publ_flag"},
             false);
    out.line(question_row(8));
    out.blank();
    out.loop({"_geom_torsion_atom_site_label_1", "_geom_torsion_atom_site_label_2", "_geom_torsion_atom_site_label_3",
              "_geom_torsion_atom_site_label_4", "_geom_torsion_site_symmetry_1", "_geom_torsion_site_symmetry_2",
              "_geom_torsion_site_symmetry_3", "_geom_torsion_site_symmetry_4", "_geom_torsion",
              "_geom_torsion_publ_flag"},
             false);
    out.line(question_row(10));
    out.blank();
    out.loop({"_geom_hbond_atom_site_label_D", "_geom_hbond_atom_site_label_H", "_geom_hbond_atom_site_label_A",
              "_geom_hbond_site_symmetry_D", "_geom_hbond_site_symmetry_H", "_geom_hbond_site_symmetry_A",
              "_geom_hbond_distance_DH", "_geom_hbond_distance_HA", "_geom_hbond_distance_DA",
              "_geom_hbond_angle_DHA", "_geom_hbond_publ_flag"},
             false);
    out.line(question_row(11));
    out.blank();
    out.rule();
    out.blank();
    out.rule();
    out.comments({"# Additional structures (last six sections and associated data_? identifiers)",
                  "# may be added at this point."});
    out.rule();
    out.blank();
    out.comments({"# The following lines are used to test the character set of files sent by",
                  "# network email or other means. They are not part of the CIF data set."});
    // Both character-set lines begin with "#", so a CIF reader takes them as comments and their
    // quotes, semicolons and brackets have no effect on the data block.
    out.line(fixed("# abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 78));
    out.line("# !@#$%^&*()_+{}:\"~<>?|\\-=[];'`,./ ");
}

// The six U values of an anisotropic atom in the u_ij convention; false when it has none.
bool atom_u(const Atom_Tools::Atom_Record& atom, const CellMetrics_Tools::Cell_Type& cell,
            CellMetrics_Tools::Adp6& u, CellMetrics_Tools::Adp6& u_std) {
    // U_KIND tells how the six numbers are stored and is independent of ADP_KIND, which the
    // callers test. In the u_ij convention values and uncertainties are copied as they are.
    if (atom.U_KIND == "u_ij") {
        u = atom.U;
        u_std = atom.U_STD;
        return true;
    }
    // Beta values depend on the cell, so they are converted with the same Cell whose lengths and
    // angles are written to the file. The uncertainties go through the same conversion as the
    // values.
    if (atom.U_KIND == "beta") {
        u = CellMetrics_Tools::Beta_To_U(atom.U, cell);
        u_std = CellMetrics_Tools::Beta_To_U(atom.U_STD, cell);
        return true;
    }
    // For other conventions u and u_std are left untouched, so callers have to look at the result
    // before they use them; otherwise their zeros would be written as real displacements.
    return false;
}

}  // namespace

void Write_CIF_Template(std::string_view File_Name, int Kind, std::string_view Block_Code,
                        const CellMetrics_Tools::Cell_Type& Cell, const SpaceGroup_Tools::SpaceGroup_Record& Space_Group,
                        const Atom_Tools::Atom_Set& Atoms) {
    const std::string name(trim_right(File_Name));
    // Holds `name` by reference, which is sound because it is called only inside this function. It
    // serves both a failed open and a failed write or close.
    const auto failure = [&name](int status) {
        Set_StructureFile_Error("Error writing the file: " + name + " (" + base::status_text(status) + ")");
    };
    // Written whole: an earlier file stays as it was until the complete template replaces it.
    int unit = 0;
    // A failed open returns at once, so the close at the end is reached only with a unit that was
    // opened.
    if (const int status = writer_lines::open_writer_unit(name, base::OpenMode::Whole, unit); status != 0) {
        failure(status);
        return;
    }
    Template_Lines out(unit);

    if (Kind == 0) submission_banner(out);
    // Kind 1 skips the banner, which is what opens data_global, so the second argument is false
    // for it and the summary writes that line itself.
    if (Kind <= 1) summary_and_text_sections(out, Kind == 0);
    if (Kind >= 2) {
        out.line(std::string(66, '#'));
        out.line("###    CIF file from ZANFLIB, contains only structural data    ###");
        out.line(std::string(66, '#'));
    }
    out.blank();
    // Starts the block of the structure. For Kind 0 and 1 it is the second block, after
    // data_global; from Kind 2 on it is the only one.
    out.line("data_" + Text_Tools::Cif_Block_Name(Block_Code));
    out.blank();
    if (Kind <= 1) chemical_data(out);

    // Section 6: space group, operators, cell and volume.
    out.blank();
    out.rule();
    out.blank();
    if (Kind == 0 || Kind == 2) out.line("# 6. CRYSTAL DATA");
    if (Kind == 1) out.line("# 6. POWDER SPECIMEN AND CRYSTAL DATA");
    out.blank();
    out.item("_symmetry_cell_setting");
    // Symbols such as "P 21/c" contain blanks and would be read as several values if they stood
    // bare. Scan_Cif_HM_Symbol also takes a symbol only when it is quoted or a text field. The "?"
    // for an empty symbol stays unquoted, because in CIF a quoted question mark is ordinary text
    // and not the mark for an unknown value.
    const auto symbol = [](std::string_view text) {
        const std::string_view t = trim_right(text);
        return t.empty() ? std::string("?") : Text_Tools::Cif_Quoted_Value(t);
    };
    out.line("_symmetry_space_group_name_H-M       " + symbol(Space_Group.HM_SYMBOL));
    out.line("_symmetry_space_group_name_Hall      " + symbol(Space_Group.HALL_SYMBOL));
    out.blank();
    out.line("loop_");
    out.line("    _symmetry_equiv_pos_as_xyz");
    // Bounded by the stored operator texts as well as by the multiplicity, so that a multiplicity
    // larger than the list doesn't read past its end.
    const int operators = std::min<int>(Space_Group.GENERAL_MULTIPLICITY, static_cast<int>(Space_Group.SYMOPSYMB.size()));
    for (int i = 0; i < operators; ++i) out.line(symbol(Space_Group.SYMOPSYMB[i]));
    // A loop needs at least one value, so a space group without operators still gets a
    // placeholder.
    if (operators <= 0) out.line("?");
    out.blank();
    static constexpr std::string_view cell_names[] = {"_cell_length_a",   "_cell_length_b",   "_cell_length_c",
                                                      "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"};
    for (int k = 0; k < 6; ++k) {
        // Indices 0 to 2 are the lengths and 3 to 5 the angles, in the order of cell_names: k = 4
        // takes ang[1] for _cell_angle_beta.
        const float value = k < 3 ? Cell.cell[k] : Cell.ang[k - 3];
        const float esd = k < 3 ? Cell.cell_std[k] : Cell.ang_std[k - 3];
        out.line(fixed(cell_names[k], 37) + value_std(value, esd));
    }
    {
        // The name field is 31 wide here, not 37, because the number follows right-aligned in a
        // field of 14 with 4 decimals and brings its own leading blanks. The volume is written
        // without an uncertainty.
        std::string volume = fixed("_cell_volume", 31);
        base::append_F(volume, Cell.CellVol, 14, 4);
        out.line(volume);
    }
    if (Kind <= 1) cell_and_crystal(out, Kind);

    // Section 9: atom sites. Occupancies relative to the first site (shared by atoms 1 and 2
    // when they coincide); written as stored when a multiplicity or that site makes them
    // non-finite.
    out.blank();
    out.rule();
    out.blank();
    out.line("# 9. ATOMIC COORDINATES AND DISPLACEMENT PARAMETERS");
    out.blank();
    // The rows below must supply these eight values in this order. Each unknown value is therefore
    // written as "?" and not left out: Scan_Cif_Atoms refuses a loop whose values stop inside a
    // row.
    out.loop({"_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x", "_atom_site_fract_y",
              "_atom_site_fract_z", "_atom_site_U_iso_or_equiv", "_atom_site_occupancy", "_atom_site_adp_type"});
    const auto& atoms = Atoms.ATOM;
    // A negative N_ATOMS counts as zero, and a count beyond the stored records is cut to them, so
    // every index below n is valid in `atoms`.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(Atoms.N_ATOMS, 0)), atoms.size());
    const float m = static_cast<float>(Space_Group.GENERAL_MULTIPLICITY);
    std::vector<float> occupancy(n), occupancy_std(n);
    // False from the start for an empty set, which keeps occupancy[0] below from being read when
    // there is no atom.
    bool scaled = n > 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (atoms[i].MULT == 0) scaled = false;
        // Stored occupancies carry the site multiplicity, and this takes it out. With a general
        // multiplicity of 8, an atom with OCC 0.5 and MULT 4 gives 0.5 * 8 / 4 = 1, the same as
        // one with OCC 1 and MULT 8. The zero test avoids the division; a single such atom
        // switches off scaling for the whole list.
        occupancy[i] = atoms[i].MULT == 0 ? 0.0f : atoms[i].OCC * m / static_cast<float>(atoms[i].MULT);
        occupancy_std[i] = atoms[i].MULT == 0 ? 0.0f : atoms[i].OCC_STD * m / static_cast<float>(atoms[i].MULT);
    }
    if (scaled) {
        // The first atom sets the scale, so the order of the atoms matters. If atoms 1 and 2 share
        // a position, as with 0.6 and 0.4 of two elements, the reference is their sum 1.0 and they
        // stay 0.6 and 0.4; with the first alone they would become 1 and 0.67.
        float reference = occupancy[0];
        if (n >= 2) {
            const auto& a = atoms[0].X;
            const auto& b = atoms[1].X;
            // Compares the fractional coordinates as stored, by the sum of their absolute
            // differences; positions that are equal only through symmetry or a lattice translation
            // don't count as shared.
            if (std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]) < 0.001f)
                reference += occupancy[1];
        }
        // Also catches a general multiplicity of 0, which makes all the products above zero; the
        // stored occupancies are then written instead of 0/0.
        if (reference == 0.0f || !std::isfinite(reference)) scaled = false;
        for (std::size_t i = 0; scaled && i < n; ++i) {
            occupancy[i] /= reference;
            occupancy_std[i] /= reference;
        }
    }
    // Overwrites the whole list, so that scaled and stored occupancies are never mixed in one
    // file.
    if (!scaled) {
        for (std::size_t i = 0; i < n; ++i) {
            occupancy[i] = atoms[i].OCC;
            occupancy_std[i] = atoms[i].OCC_STD;
        }
    }
    // Used for the labels of both atom loops, which has to stay so: the rows of the anisotropic
    // loop are tied to the atoms by the text of the label alone, and Scan_Cif_Atoms matches them
    // that way.
    const auto label_of = [](const std::string& label) {
        const std::string_view t = trim_right(label);
        return t.empty() ? std::string("?") : Text_Tools::Cif_Value(t);
    };
    bool any_aniso = false;
    std::string row;
    // Stops formatting rows once a write has failed; line() would ignore them anyway.
    for (std::size_t i = 0; i < n && out.status() == 0; ++i) {
        const auto& atom = atoms[i];
        row = " " + label_of(atom.LABEL);
        // Short labels are padded so that the type symbols line up. Longer ones are left whole,
        // because a cut label could become equal to another and break the match with its
        // anisotropic row.
        if (row.size() < 21) row.resize(21, ' ');
        row += "  ";
        row += label_of(atom.SCAT_SYMBOL);
        row.resize(trim_right(row).size());
        for (int j = 0; j < 3; ++j) row += " " + row_value(atom.X[j], atom.X_STD[j]);
        // What an atom of neither kind gets: "." for the type and "?" for U, so the row keeps its
        // eight values.
        std::string type = ".";
        std::string u_text = " ?";
        if (atom.ADP_KIND == "isotr") {
            // B is 8π² times U, so a BISO of 1.0 is written as a U of about 0.0127. The
            // uncertainty scales by the same factor.
            const float u = static_cast<float>(static_cast<double>(atom.BISO) / Eight_Pi_Squared);
            const float u_std = static_cast<float>(static_cast<double>(atom.BISO_STD) / Eight_Pi_Squared);
            u_text = row_value(u, u_std);
            type = "Uiso";
        } else if (atom.ADP_KIND == "aniso") {
            CellMetrics_Tools::Adp6 u{}, u_std{};
            // The equivalent U is the mean of the three diagonal terms, U11, U22 and U33, passed
            // with a zero uncertainty. If the convention isn't known u_text stays "?", yet the
            // atom is still marked Uani and gets a row in the second loop.
            if (atom_u(atom, Cell, u, u_std)) u_text = row_value((u[0] + u[1] + u[2]) / 3.0f, 0.0f);
            type = "Uani";
            any_aniso = true;
        }
        row += " " + u_text;
        row += " " + row_value(occupancy[i], occupancy_std[i]);
        row += " " + type;
        if (row.size() > 180) row.resize(180);
        out.line(row);
    }
    // Gives the loop its one required row when there are no atoms. Scan_Cif_Atoms leaves out a row
    // whose label is "?", so it isn't read back as an atom.
    if (n == 0) out.line("?   ?   ?   ?   ?   ?   ?   ?");

    // The loop is written only if it will have rows, since a loop header without values isn't
    // valid CIF.
    if (any_aniso) {
        out.blank();
        // The U names follow the storage order of the six values, 11, 22, 33, 12, 13, 23, so u[k]
        // can be written by index. Reordering the names alone would swap tensor components without
        // any error.
        out.loop({"_atom_site_aniso_label", "_atom_site_aniso_U_11", "_atom_site_aniso_U_22", "_atom_site_aniso_U_33",
                  "_atom_site_aniso_U_12", "_atom_site_aniso_U_13", "_atom_site_aniso_U_23",
                  "_atom_site_aniso_type_symbol"});
        for (std::size_t i = 0; i < n; ++i) {
            const auto& atom = atoms[i];
            if (atom.ADP_KIND != "aniso") continue;
            row = " " + label_of(atom.LABEL);
            CellMetrics_Tools::Adp6 u{}, u_std{};
            const bool known = atom_u(atom, Cell, u, u_std);
            // An unknown tensor is written as six placeholders to keep the row complete. On
            // reading, Scan_Cif_Atoms leaves such an atom isotropic, because it takes all six
            // values or none.
            for (int k = 0; k < 6; ++k) row += known ? " " + row_value(u[k], u_std[k]) : std::string(" ?");
            row += "  " + label_of(atom.SCAT_SYMBOL);
            out.line(row);
        }
    }
    if (Kind <= 1) geometry_and_trailer(out);

    // A partial file is no template: it never takes the place of the earlier one.
    if (const int status = base::close_or_discard(unit, out.status()); status != 0) failure(status);
}

}  // namespace StructureFile_Tools
