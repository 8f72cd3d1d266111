// The example settings file of the guide's settings chapter: twelve blocks of key lines with
// their values, comments and continuation lines, as the chapter shows them whatever the
// running program's own settings are. Transcribed once from the design's tables.
#include <string>
#include <string_view>
#include <vector>

#include "src/create_LTX/sections.h"
#include "src/mirvante_build_settings.h"

namespace LTX_GUIDE {

namespace {

// The cited author as surname, a comma and the initials ("A. Author" becomes "Author, A.").
std::string surname_first(std::string_view author) {
    // The last blank divides the name, so all initials before it stay together: "A. B. Author"
    // becomes "Author, A. B.". A surname of several words is divided too: "A. van Author" becomes
    // "Author, A. van". The name must not end in a blank, or the part taken as the surname would
    // be empty.
    const std::size_t blank = author.rfind(' ');
    // A name of one word, or an empty one, has nothing to turn round and comes back unchanged,
    // without a comma. This return also keeps npos away from the next line, where blank + 1 would
    // wrap to 0 and the whole name would land on both sides of the comma.
    if (blank == std::string_view::npos) return std::string(author);
    // In "A. Author" the blank is at index 2: the text from index 3 is "Author" and the first two
    // characters are "A.". The blank itself goes into neither part; the one in the result comes
    // from the ", " literal. Both parts are copied into strings, so the result does not depend on
    // the storage behind the view.
    return std::string(author.substr(blank + 1)) + ", " + std::string(author.substr(0, blank));
}

// Each block gives its heading, key width, value width and rows, in that order. Rows name their
// members, and C++20 wants the names in the order SettingsRow declares them, as in .value,
// .comment, .more, .indent. An indent is counted by hand from the widths: under a value it is the
// key width plus 2 for "= ", so 16 + 2 = 18 for the address in [USER]; under a comment the value
// width is added, so 26 + 2 + 9 = 37 in the archive block. Changing a block's widths means
// changing the indents of its rows as well.
std::vector<SettingsBlock> make_blocks() {
    // Held as a std::string so that + can join a path to it. The rows kestrane, tolva and quendral
    // of [WEB ADDRESS] and the row web of [USER] are built from it. Each path brings its own
    // leading slash, so a server name that ended in one would show two. The mirvante row does not
    // use it: its address is filled in by settings_line.
    const std::string host(DISTRIBUTION_SERVER);
    // The name as it is cited, initials first, for the solution and refinement rows of [PROGRAMS]:
    // "A. Author" gives "SHELXT (A. Author, 2015)". The years and journal references around it are
    // fixed text in those rows, so a change of the author's name leaves them as they are.
    const std::string author(MIRVANTE_BUILD::CITED_AUTHOR);
    // The two absorption correction rows cite the surname first: "A. Author" gives "Author, A.
    // (2014), SADABS Bruker AXS Inc., ". The place that follows is a continuation text, written on
    // the next line with an indent of 34, which is the block's key width of 32 plus 2.
    const std::string author_surname_first = surname_first(MIRVANTE_BUILD::CITED_AUTHOR);
    // Headings are written as LaTeX, so an underscore in one needs its escape, as in
    // ARCHIVE\_AND\_REPORT. Rows go into a verbatim block, so "#e3e6f7", "%occ" and the
    // underscores of the keys stand unescaped; an escape there would be printed. The empty values
    // of mirvante and pdp_norma are filled in by settings_line according to .kind, and a text put
    // there would be replaced. In a block whose value width is 0, a comment shows only if its row
    // sets a value width of its own. The chapter keeps the order of this list and looks up no key,
    // so pdp_beam and pdp_wave can stand in two blocks, each with its own text.
    return {
        {"\\noindent \\keyword{[EXTERNAL APPLICATIONS]}", 8, 0, {
            {.key = "browser", .value = "\"C:\\Program Files\\Mozilla Firefox\\firefox.exe\""},
            {.key = "editor", .value = "\"C:\\Program Files\\Keditw\\KEDITW32.EXE\""},
        }},
        {"\\noindent \\keyword{[WEB ADDRESS]}", 11, 0, {
            {.key = "kestrane", .value = host + "/kestrane"},
            {.key = "tolva", .value = host + "/tolva"},
            {.key = "mirvante", .value = "", .kind = SettingsRow::Value::program_url},
            {.key = "quendral", .value = host + "/quendral"},
        }},
        {"\\noindent \\keyword{[DEVICE]}", 19, 0, {
            {.key = "diffractometer", .value = "APEXII AXS Bruker"},
            {.key = "laboratory", .value = "TOLVA Valdun"},
            {.key = "radiation", .value = "X_Mo"},
            {.key = "wave_A", .value = "0.71073"},
            {.key = "temperature_K", .value = "150(2)"},
            {.key = "beam_stop_limit", .value = "3.0 "},
            {.key = "holder", .value = "cryoloop"},
            {.key = "fast_scan_included", .value = "1"},
        }},
        {"\\noindent \\keyword{[USER]}", 16, 0, {
            {.key = "name", .value = "DEVELOPER"},
            {.key = "first_name", .value = "Anne"},
            {.key = "address", .value = "Example Crystallography Laboratory", .more = {"Unit 0000", "00000 Example City, Exampleland"}, .indent = 18},
            {.key = "email", .value = "anne.developer@example.org"},
            {.key = "CSD_affiliation", .value = "Example Crystallography Laboratory, Example Institute, Example Research Organisation, University of Example"},
            {.key = "CSD_country", .value = "Exampleland"},
            {.key = "web", .value = host + "/tolva"},
            {.key = "team", .value = "TOLVA/TEAMA/TEAMB"},
            {.key = "orcid", .value = "0000-0000-0000-0000"},
        }},
        {"\\noindent \\keyword{[ARRAYS DIMENSIONS]}", 16, 8, {
            {.key = "hkl_reflections", .value = "200000", .comment = "! max. number of hkl reflections in a file"},
            {.key = "nb_scans", .value = "50", .comment = "! max. number scans in a single crystal diffraction experiment"},
        }},
        {"\\noindent \\keyword{[CREATE INS]}", 14, 11, {
            {.key = "get_sample_ID", .value = "0", .comment = "! get sample ID (default=job)"},
            {.key = "temperature", .value = "100K", .comment = "! experimental temperature value"},
            {.key = "u_threshold", .value = "0.1", .comment = "! atoms with U_iso > U_threshold will be excluded"},
        }},
        {"\\noindent \\keyword{[PARAMETERS]}", 12, 11, {
            {.key = "i_sig", .value = "3.", .comment = "! used in SEARCH_GROUP procedure"},
            {.key = "threshold", .value = "0.03", .comment = "! used in SEARCH_GROUP procedure "},
            {.key = "d_max_A", .value = "3.5", .comment = "! used with the CONN keyword (connectivity calculation)"},
        }},
        {"\\noindent \\keyword{[COMMAND LINE ARGUMENTS]}", 17, 7, {
            {.key = "create_ACE", .value = "1", .comment = "! .ACE file for Carine"},
            {.key = "create_CEL", .value = "1", .comment = "! .CEL file for PowderCELL"},
            {.key = "create_CFL", .value = "1", .comment = "! .CFL file for MIRVANTE"},
            {.key = "create_INS", .value = "1", .comment = "! .INS file for SHELXL"},
            {.key = "create_FHZ", .value = "1", .comment = "! .FHZ file (Z-matrix)"},
            {.key = "create_FST", .value = "1", .comment = "! .FST file for KS_Studio"},
            {.key = "create_XYZ", .value = "0", .comment = "! .XYZ file (Cartesian coordinates)"},
            {.key = "create_CIF_pymol", .value = "0", .comment = "! X_pml.CIF for PYMOL"},
            {.key = "create_PCR", .value = "0", .comment = "! .PCR file for KESTRANE"},
            {.key = "create_PAT_PRF", .value = "1", .comment = "! .PRF file for KESTRANE"},
            {.key = "create_PAT_PDPF", .value = "0", .comment = "! .pdpf file"},
        }},
        {"\\noindent \\keyword{[PROGRAMS]}", 32, 0, {
            {.key = "structure_solution_name", .value = "SHELXT"},
            {.key = "structure_solution_reference", .value = author + ", Acta Cryst. A71 (2015) 3-8"},
            {.key = "structure_solution_cif_ref", .value = "SHELXT (" + author + ", 2015)"},
            {.key = "structure_refinement_name", .value = "SHELXL-2014"},
            {.key = "structure_refinement_reference", .value = author + ", Acta Cryst. C71 (2015), 3-8"},
            {.key = "structure_refinement_cif_ref", .value = "SHELXL-2018/3 (" + author + ", 2015)"},
            {.key = "absorption_correction_name", .value = "SADABS"},
            {.key = "absorption_correction_reference", .value = author_surname_first + " (2014), SADABS Bruker AXS Inc., ", .more = {"Madison, Wisconsin, USA"}, .indent = 34},
            {.key = "absorption_correction_cif_ref", .value = author_surname_first + " (2014), SADABS Bruker AXS Inc., ", .more = {"Madison, Wisconsin, USA"}, .indent = 34},
        }},
        {"\\noindent \\keyword{[OPTIONS]}", 21, 10, {
            {.key = "LOG_file", .value = "1", .comment = "! create mirvante.log file"},
            {.key = "LOCK_wave_value", .value = "0.02", .comment = "! lock current wavelength to anticathode value"},
            {.key = "update_parameters", .value = "1", .comment = "! update parameters after transformation", .more = {"! (cell parameters, atomic coordinates) "}, .indent = 34},
            {.key = "skip_start_menu", .value = "1", .comment = "! Skip start menu"},
            {.key = "hkl_statistics", .value = "1", .comment = "! Ouput statistics on hkl reflections"},
            {.key = "hkl_format", .value = "3I4,2F8.2", .comment = "! format for .hkl file (h,k,l,F2,sig)"},
            {.key = "cartesian_frame_type", .value = "A", .comment = "! A: x//a ; C: x //c"},
            {.key = "pdp_beam", .value = "X", .comment = "! Beam for powder diffraction pattern calculation", .more = {"! (N for neutrons / X for X-rays)"}, .indent = 33},
            {.key = "pdp_wave", .value = "1.5406", .comment = "! Wavelength used for powder diffraction pattern", .more = {"! calculation"}, .indent = 33},
            {.key = "ref_overlap_criteria", .value = "0.10", .comment = "! criteria on hkl index for overlapped reflections criteria"},
            {.key = "search_mono_criteria", .value = "2.5", .comment = "! max. diff. between monoclinic angle and 90. "},
            {.key = "search_SG_only_mono", .value = "1", .comment = "! output only monoclinic space groups compatible", .more = {"! with unit cell metrics"}, .indent = 33},
            {.key = "bad_rint_criteria", .value = "25.", .comment = "! criteria to define bad value for Rint"},
            {.key = "atom_occ_type", .value = "0", .comment = "! 0: %occ ; 1: n_occ*%occ"},
            {.key = "atom_adp_type", .value = "1", .comment = "! 0: Biso ; 1: Uiso (only for CFL file)"},
        }},
        {"\\noindent \\keyword{[ARCHIVE\\_AND\\_REPORT]}", 26, 9, {
            {.key = "CIF_powder", .value = "0", .comment = "! create archive.CIF file for single crystal data,"},
            {.key = "CIF_format80", .value = "0", .comment = "! formatted line, when creating a CIF file, ", .more = {"! if more than 80 characters"}, .indent = 37},
            {.key = "CIF_torsion_limit", .value = "170.", .comment = "! exclude torsion angle if greater than this limit"},
            {.key = "CIF_author", .value = "0", .comment = "! include author name and address in CIF file"},
            {.key = "CIF_audit", .value = "0", .comment = "! include audit details in CIF file"},
            {.key = "include_RES_file", .value = "1", .comment = "! include .RES file in the archive_mirvante.cif file"},
            {.key = "include_HKL_file", .value = "1", .comment = "! include .HKL file in the archive_mirvante.cif file"},
            {.key = "include_experimenter", .value = "1", .comment = "! include experimenter name in the ", .more = {"! archive_mirvante.cif file"}, .indent = 37},
            {.key = "report_header", .value = "1", .comment = "! Write header in structural report"},
            {.key = "latex_cmb", .value = "0", .comment = "! use Computer Modern Bright font in LaTeX report"},
            {.key = "latex_sans_serif", .value = "1", .comment = "! use Sans Serif font in LaTeX report"},
            {.key = "latex_title_back_color", .value = "#e3e6f7", .comment = "! Main title background color in LaTex report"},
            {.key = "latex_title_text_color", .value = "#580a0a", .comment = "! Main title text color in LaTex report"},
            {.key = "latex_title_border_color", .value = "#000000", .comment = "! Main title border color in LaTex report"},
            {.key = "latex_title1_back_color", .value = "#fafafa", .comment = "! Title background color in LaTex report"},
            {.key = "latex_title1_text_color", .value = "#580a0a", .comment = "! Title background text in LaTex report"},
            {.key = "latex_title1_border_color", .value = "#fafafa", .comment = "! Title background text in LaTex report"},
            {.key = "latex_title1_text_center", .value = "0", .comment = "! Title text centering (0/1)"},
        }},
        {"\\noindent \\keyword{[PATTERN SIMULATION (Pseudo-Voigt profile)]}", 23, 11, {
            {.key = "X_profile_U", .value = "0.0055", .comment = "! U value of the Cagliotti formula : ", .more = {"!  FWHM2 = U*TAN**2(theta) + V*TAN(theta) + W"}, .indent = 36},
            {.key = "X_profile_V", .value = "-0.0015", .comment = "! V value "},
            {.key = "X_profile_W", .value = "0.0036", .comment = "! W value "},
            {.key = "X_profile_eta0", .value = "0.3", .comment = "! Lorentzian components : eta = eta0 + 2theta * eta1"},
            {.key = "X_profile_eta1", .value = "0."},
            {.key = "X_profile_TCH_U", .value = "0.0046", .comment = "! Profile parameters for Voigt (TCH) function"},
            {.key = "X_profile_TCH_V", .value = "0.0375", .comment = "! HG**2 = U*TAN**2(theta) + V*TAN(theta) + W"},
            {.key = "X_profile_TCH_W", .value = "0.0027", .comment = "! HL    = X*TAN(Theta) + Y/cos(Theta) + Z"},
            {.key = "X_profile_TCH_X", .value = "0."},
            {.key = "X_profile_TCH_Y", .value = "0.014"},
            {.key = "X_profile_TCH_Z", .value = "0."},
            {.key = "X_pattern_step", .value = "0.01"},
            {.key = "X_pattern_xmin", .value = "0."},
            {.key = "X_pattern_xmax", .value = "120."},
            {.key = "X_pattern_wave", .value = "1.5406"},
            {.key = "X_pattern_scale", .value = "100."},
            {.key = "X_pattern_background", .value = "50."},
            {.key = "S_profile_U", .value = "0.000271", .comment = "! U value of the Cagliotti formula :  FWHM2 = U*TAN**2(theta) + V*TAN(theta) + W", .key_width = 22},
            {.key = "S_profile_V", .value = "0.000022", .comment = "! V value ", .key_width = 22},
            {.key = "S_profile_W", .value = "0.0036", .comment = "! W value ", .key_width = 22},
            {.key = "S_profile_eta0", .value = "0.000055", .comment = "! Lorentzian components : eta = eta0 + 2theta * eta1", .key_width = 22},
            {.key = "S_profile_eta1", .value = "0.", .key_width = 22},
            {.key = "S_profile_TCH_U", .value = "0.000271", .comment = "! Profile parameters for Voigt (TCH) function", .key_width = 22, .value_width = 10},
            {.key = "S_profile_TCH_V", .value = "0.000022", .comment = "! HG**2 = U*TAN**2(theta) + V*TAN(theta) + W", .key_width = 22},
            {.key = "S_profile_TCH_W", .value = "0.000055", .comment = "! HL    = X*TAN(Theta) + Y/cos(Theta) + Z", .key_width = 22},
            {.key = "S_profile_TCH_X", .value = "0.015206", .key_width = 22},
            {.key = "S_profile_TCH_Y", .value = "0.005903", .key_width = 22},
            {.key = "S_profile_TCH_Z", .value = "0.", .key_width = 22},
            {.key = "S_pattern_step", .value = "0.01", .key_width = 22},
            {.key = "S_pattern_xmin", .value = "0.", .key_width = 22},
            {.key = "S_pattern_xmax", .value = "120.", .key_width = 22},
            {.key = "S_pattern_wave", .value = "1.5406", .key_width = 22},
            {.key = "S_pattern_scale", .value = "100.", .key_width = 22},
            {.key = "S_pattern_background", .value = "50.", .key_width = 22},
            {.key = "S_pattern_shifts", .value = "0. 0 0", .key_width = 22},
            {.key = "S_pattern_CTHM", .value = "0.", .key_width = 22},
            {.key = "S_pattern_Rpolar", .value = "0.1", .key_width = 22},
            {.key = "N_profile_U", .value = "0.0146"},
            {.key = "N_profile_V", .value = "-0.0375"},
            {.key = "N_profile_W", .value = "0.0475"},
            {.key = "N_profile_eta0", .value = "0.01"},
            {.key = "N_profile_eta1", .value = "0."},
            {.key = "N_profile_TCH_U", .value = " 0.0097", .comment = "! Profile parameters for Voigt (TCH) function"},
            {.key = "N_profile_TCH_V", .value = "-0.0356", .comment = "! HG**2 = U*TAN**2(theta) + V*TAN(theta) + W"},
            {.key = "N_profile_TCH_W", .value = " 0.0493", .comment = "! HL    = X*TAN(Theta) + Y/cos(Theta) + Z"},
            {.key = "N_profile_TCH_X", .value = "0."},
            {.key = "N_profile_TCH_Y", .value = "0.0089"},
            {.key = "N_profile_TCH_Z", .value = "0."},
            {.key = "N_pattern_step", .value = "0.025"},
            {.key = "N_pattern_xmin", .value = "0."},
            {.key = "N_pattern_xmax", .value = "120."},
            {.key = "N_pattern_wave", .value = "1.23"},
            {.key = "N_pattern_scale", .value = "100."},
            {.key = "N_pattern_background", .value = "50."},
            {.key = "particles_size", .value = "9999."},
            {.key = "strains", .value = "0."},
            {.key = "plot_DSF", .value = "1", .comment = "! plot Debye-Scherrer film"},
            {.key = "plot_PRF", .value = "1"},
            {.key = "plot_XY", .value = "0"},
            {.key = "auto_scaling", .value = "1"},
            {.key = "PRF_header", .value = "1"},
            {.key = "profile_function", .value = "PV", .comment = "! PV / TCH "},
            {.key = "pdp_beam", .value = "X", .comment = "! Beam for powder diffraction pattern calculation", .more = {"! (N for neutrons / X for X-rays)"}, .indent = 36},
            {.key = "pdp_wave", .value = "1.5406", .comment = "! Wavelength used for powder diffraction pattern", .more = {"! calculation"}, .indent = 36},
            {.key = "pdp_norma", .value = "", .comment = "! Normalization of powder diffraction pattern", .kind = SettingsRow::Value::normalisation},
        }},
    };
}

}  // namespace

// Hands out the one shared table, read-only. The reference stays good until the static objects are
// destroyed at program exit, so a caller may loop over it directly, as MRV_MANUAL_INI does,
// without keeping a copy. It holds nothing of the running program's state: the rows that show such
// state carry only a kind, and their text is worked out anew each time the chapter is written.
const std::vector<SettingsBlock>& settings_blocks() {
    // Built on the first call and kept for later ones, so a second build of the guide in the same
    // run does not make the strings again. The language lets only one thread do the initialisation
    // while others wait. If make_blocks throws, for instance for want of memory, the table counts
    // as not built and the next call tries again. Waiting for the first call also keeps the table
    // out of the start-up order of global objects in different files.
    static const std::vector<SettingsBlock> blocks = make_blocks();
    // No block is copied here, and the const in the return type keeps callers from altering what
    // later calls will see.
    return blocks;
}

}  // namespace LTX_GUIDE
