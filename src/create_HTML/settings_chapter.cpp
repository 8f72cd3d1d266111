// The settings-file chapter of the HTML guide: an example settings file in which only the
// program's web address, the normalisation row and the user matrices and shortcuts show the
// running program's state.
#include <algorithm>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/create_HTML/guide_file.h"
#include "src/mirvante_build_settings.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"

namespace CREATE_HTML {

using MATRIX_LIST_MODULE::NB_USER_MAT;
using MATRIX_LIST_MODULE::TRANSF_MAT;
using MATRIX_LIST_MODULE::USER_MAT_TEXT;

namespace {

// HOST and CITED must be defined before the row lists, which copy them into their rows when they
// are initialised, in the order of definition within this file. The unnamed namespace keeps this
// HOST apart from the one of the same name in the link chapters.
const std::string HOST(MIRVANTE_BUILD::WEB_HOST);
// This is the single cited author, used in the [PROGRAMS] rows; the link chapters use the separate
// constant CITED_AUTHORS. The rows add the punctuation and the year themselves, so the constant
// should hold the bare name.
const std::string CITED(MIRVANTE_BUILD::CITED_AUTHOR);

// From the chapter title to the laboratory row of [WEB ADDRESS].
const std::vector<std::string> kHead = {
    "<A NAME=\"mirvante_ini\"></A><p class=\"title_1\">&nbsp;&nbsp;<font face=\"courier\"><b>mirvante.ini</b></font> setting file :<br></p>",
    "<p class=\"retrait_1\">A setting file can be used by <b>MIRVANTE</b>, containing ",
    "the definition of different parameters such as external applications that can be",
    "launched from <b>MIRVANTE</b> (browser, editor ...) or defaut values about",
    "diffractometer, author, structure solution and refinement programs  ... ",
    "This setting file, called <font face=\"courier\"><b>mirvante.ini</b></font> has to be located",
    "in the folder related to <b>MIRVANTE</b> through the <font face=\"courier\"><b>MIRVANTE</b></font>",
    "environment variable.</p>",
    "<p class=\"retrait_1\">Example of setting file:</p>",
    "<pre>",
    "    <font color=\"darkred\">[EXTERNAL APPLICATIONS]</font>",
    "    browser    = \"C:\\Program Files\\Mozilla Firefox\\firefox.exe\"",
    "    editor     = \"C:\\Program Files\\Notepad++\\notepad++.exe\"",
    "    cifviewer  = \"C:\\Program Files\\CCDC\\CSD_2020\\Mercury\\mercury.exe\"",
    "",
    "    <font color=\"darkred\">[WEB ADDRESS]</font>",
    "    kestrane   = " + HOST + "/kestrane",
    "    tolva      = " + HOST + "/tolva",
};

// From the last row of [WEB ADDRESS] to the pdp_wave row of [PATTERN SIMULATION ...].
const std::vector<std::string> kMiddle = {
    "    quendral   = " + HOST + "/quendral",
    "",
    "    <font color=\"darkred\">[DEVICE]</font>",
    "    diffractometer     = APEXII AXS Bruker",
    "    !diffractometer    = KCCD Nonius",
    "    !diffractometer    = D8 VENTURE Mo",
    "    laboratory         = TOLVA Valdun",
    "    radiation          = X_Mo",
    "    wave_A             = 0.71073",
    "    temperature_K      = 150",
    "    beam_stop_limit    = 3.0",
    "    holder             = cryoloop",
    "    fast_scan_included = 1",
    "",
    "    <font color=\"darkred\">[USER]</font>",
    "    name        = DEVELOPER",
    "    first_name  = Anne",
    "    address     = Example Crystallography Laboratory, Universit&eacute; d'Exemple, 00000 Example City",
    "    email       = anne.developer@example.org",
    "    web         = " + HOST + "/tolva",
    "    team        = TOLVA",
    "    orcid       = 0000-0000-0000-0000",
    "",
    "    <font color=\"darkred\">[ARRAYS DIMENSIONS]</font>",
    "    hkl_reflections = 200000       ! max. number of hkl reflections in a file",
    "    nb_scans        = 50           ! max. number scans in a single crystal diffraction experiment",
    "",
    "    <font color=\"darkred\">[CREATE INS]</font>",
    "    get_sample_ID = 0          ! get sample ID (default=job)",
    "    temperature   = 150K       ! experimental temperature value",
    "    u_threshold   = 0.1        ! atoms with U_iso > U_threshold will be excluded",
    "",
    "    <font color=\"darkred\">[PARAMETERS]</font>",
    "    i_sig       = 3.         ! used in SEARCH_GROUP procedure",
    "    threshold   = 0.03       ! used in SEARCH_GROUP procedure ",
    "    d_max_A     = 3.5        ! used with the CONN keyword (connectivity calculation)",
    "",
    "    <font color=\"darkred\">[COMMAND LINE ARGUMENTS]</font>",
    "    create_ACE          = 1          ! .ACE file for Carine",
    "    create_CEL          = 1          ! .CEL file for PowderCELL",
    "    create_CFL          = 1          ! .CFL file for MIRVANTE",
    "    create_CIF          = 1          ! .CIF file",
    "    create_INS          = 1          ! .INS file for SHELXL",
    "    create_FHZ          = 1          ! .FHZ (Z-matrix)",
    "    create_FST          = 1          ! .FST file for KS_Studio",
    "    create_XYZ          = 0          ! .XYZ file (Cartesian coordinates)",
    "    create_PDB          = 0          ! .PDB (Protein Data Bank)",
    "    create_CIF_pymol    = 0          ! X_pml.CIF for PYMOL",
    "    create_PCR          = 0          ! .PCR file for KESTRANE",
    "    create_PAT_PRF      = 1          ! .PRF file for KESTRANE",
    "    create_PAT_PDPF     = 0          ! .pdpf file",
    "    create_report_TXT   = 0          ! .TXT structural report",
    "    create_report_LATEX = 0          ! LATEX/PDF structural report",
    "    create_report_HTML  = 0          ! .HTML structural report",
    "",
    "    <font color=\"darkred\">[PROGRAMS]</font>",
    "    structure_solution_name         = SHELXT",
    "    structure_solution_reference    = " + CITED + ", Acta Cryst. A71 (2015) 3-8",
    "    structure_solution_cif_ref      = SHELXT (" + CITED + ", 2015)",
    "    structure_refinement_name       = SHELXL-2014",
    "    structure_refinement_reference  = " + CITED + ", Acta Cryst. C71 (2015) 3-8",
    "    structure_refinement_cif_ref    = SHELXL-2018/3 (" + CITED + ", 2015)",
    "    absorption_correction_name      = SADABS",
    "    absorption_correction_reference = " + CITED + " (2016), SADABS, Bruker AXS Inc., Madison, Wisconsin, USA",
    "    absorption_correction_cif_ref   = " + CITED + " (2016), SADABS, Bruker AXS Inc., Madison, Wisconsin, USA",
    "",
    "    <font color=\"darkred\">[OPTIONS]</font>",
    "    LOG_file                    = 1         ! create mirvante.log file",
    "    LOCK_wave_value             = 0.02      ! lock current wavelength to anticathode value",
    "    update_parameters           = 1         ! update parameters after transformation(cell parameters, atomic coordinates) ",
    "    skip_start_menu             = 1         ! Skip start menu",
    "    hkl_statistics              = 1         ! Ouput statistics on hkl reflections",
    "    hkl_format                  = 3I4,2F8.2 ! format for .hkl file (h,k,l,F2,sig)",
    "    cartesian_frame_type        = A         ! A: x//a ; C: x //c",
    "    ref_overlap_criteria        = 0.10      ! criteria on hkl index for overlapped reflections criteria",
    "    search_mono_criteria        = 2.5       ! max. diff. between monoclinic angle and 90. ",
    "    search_SG_only_mono         = 1         ! output only monoclinic space groups compatible with unit cell metrics",
    "    bad_rint_criteria           = 25.       ! criteria to define bad value for Rint",
    "    atom_occ_type               = 0         ! 0: %occ  ; 1: n_occ*%occ",
    "    atom_adp_type               = 0         ! 0: B_iso ; 1: U_sio (only in CFL files)",
    "",
    "    <font color=\"darkred\">[ARCHIVE_AND_REPORT]</font>",
    "    CIF_powder                   = 0         ! create archive.CIF file for single crystal data",
    "    CIF_format80                 = 0         ! formatted line, when creating a CIF file,  if more than 80 characters",
    "    CIF_torsion_limit            = 170.      ! exclude torsion angle if greater than this limit",
    "    CIF_author                   = 0         ! include author name and address in CIF file",
    "    CIF_audit                    = 0         ! include audit details in CIF file",
    "    include_RES_file             = 1         ! include .RES file in the archive_mirvante.cif file",
    "    include_HKL_file             = 1         ! include .HKL file in the archive_mirvante.cif file",
    "    include_experimenter         = 1         ! include experimenter name in the archive_mirvante.cif file",
    "    report_header                = 1         ! Write header in structural report",
    "    report_details               = 1         ! Write details in structural report",
    "    report_diffraction_frame     = 1         ! include diffraction frame  in structural report",
    "    report_crystal_picture       = 1         ! include crystal picture in structural report",
    "    report_structure_ORTEP       = 1         ! include ORTEP structure in structural report",
    "    latex_cmb                    = 0         ! use Computer Modern Bright font in LaTeX report",
    "    latex_sans_serif             = 1         ! use Sans Serif font in LaTeX report",
    "    latex_title_back_color       = #e3e6f7   ! Main title background color in LaTex report",
    "    latex_title_text_color       = #580a0a   ! Main title text color in LaTex report",
    "    latex_title_border_color     = #000000   ! Main title border color in LaTex report",
    "    latex_title1_back_color      = #fafafa   ! Title background color in LaTex report",
    "    latex_title1_text_color      = #580a0a   ! Title text color in LaTex report",
    "    latex_title1_border_color    = #fafafa   ! Title border color in LaTex report",
    "    latex_title1_text_center     = 0         ! Title text centering (0/1)",
    "",
    "    <font color=\"darkred\">[PATTERN SIMULATION (Pseudo-Voigt profile)]  </font>",
    "    X_profile_U                  = 0.0055     ! U value of the Cagliotti formula :  FWHM2 = U*TAN**2(theta) + V*TAN(theta) + W",
    "    X_profile_V                  = -0.0015    ! V value ",
    "    X_profile_W                  = 0.0036     ! W value ",
    "    X_profile_eta0               = 0.3        ! Lorentzian components : eta = eta0 + 2theta * eta1",
    "    X_profile_eta1               = 0.         ",
    "    X_profile_TCH_U              = 0.0046     ! Profile parameters for Voigt (TCH) function",
    "    X_profile_TCH_V              = 0.0375     ! HG**2 = U*TAN**2(theta) + V*TAN(theta) + W",
    "    X_profile_TCH_W              = 0.0027     ! HL    = X*TAN(Theta) + Y/cos(Theta) + Z",
    "    X_profile_TCH_X              = 0.         ",
    "    X_profile_TCH_Y              = 0.014      ",
    "    X_profile_TCH_Z              = 0.         ",
    "    X_pattern_step               = 0.01       ",
    "    X_pattern_xmin               = 0.         ",
    "    X_pattern_xmax               = 120.       ",
    "    X_pattern_wave               = 1.5406     ",
    "    X_pattern_scale              = 100.       ",
    "    X_pattern_background         = 50.        ",
    "    X_pattern_shifts             = 0. 0 0     ",
    "    X_pattern_CTHM               = 0.799      ",
    "    X_pattern_Rpolar             = 0.5        ",
    "    S_profile_U                  = 0.000271   ! U value of the Cagliotti formula :  FWHM2 = U*TAN**2(theta) + V*TAN(theta) + W",
    "    S_profile_V                  = 0.000022   ! V value ",
    "    S_profile_W                  = 0.0036     ! W value ",
    "    S_profile_eta0               = 0.000055   ! Lorentzian components : eta = eta0 + 2theta * eta1",
    "    S_profile_eta1               = 0.         ",
    "    S_profile_TCH_U              = 0.000271  ! Profile parameters for Voigt (TCH) function",
    "    S_profile_TCH_V              = 0.000022   ! HG**2 = U*TAN**2(theta) + V*TAN(theta) + W",
    "    S_profile_TCH_W              = 0.000055   ! HL    = X*TAN(Theta) + Y/cos(Theta) + Z",
    "    S_profile_TCH_X              = 0.015206   ",
    "    S_profile_TCH_Y              = 0.005903   ",
    "    S_profile_TCH_Z              = 0.         ",
    "    S_pattern_step               = 0.01       ",
    "    S_pattern_xmin               = 0.         ",
    "    S_pattern_xmax               = 120.       ",
    "    S_pattern_wave               = 1.5406     ",
    "    S_pattern_scale              = 100.       ",
    "    S_pattern_background         = 50.        ",
    "    S_pattern_shifts             = 0. 0 0     ",
    "    S_pattern_CTHM               = 0.         ",
    "    S_pattern_Rpolar             = 0.1        ",
    "    N_profile_U                  = 0.0146     ",
    "    N_profile_V                  = -0.0375    ",
    "    N_profile_W                  = 0.0475     ",
    "    N_profile_eta0               = 0.01       ",
    "    N_profile_eta1               = 0.         ",
    "    N_profile_TCH_U              =  0.0097    ! Profile parameters for Voigt (TCH) function",
    "    N_profile_TCH_V              = -0.0356    ! HG**2 = U*TAN**2(theta) + V*TAN(theta) + W",
    "    N_profile_TCH_W              =  0.0493    ! HL    = X*TAN(Theta) + Y/cos(Theta) + Z",
    "    N_profile_TCH_X              = 0.         ",
    "    N_profile_TCH_Y              = 0.0089     ",
    "    N_profile_TCH_Z              = 0.         ",
    "    N_pattern_step               = 0.025      ",
    "    N_pattern_xmin               = 0.         ",
    "    N_pattern_xmax               = 120.       ",
    "    N_pattern_wave               = 1.23       ",
    "    N_pattern_scale              = 100.       ",
    "    N_pattern_background         = 50.        ",
    "    N_pattern_shifts             = 0. 0 0     ",
    "    particles_size               = 9999.      ",
    "    strains                      = 0.         ",
    "    plot_DSF                     = 1          ! plot Debye-Scherrer film",
    "    plot_PRF                     = 1          ",
    "    plot_XY                      = 0          ",
    "    PRF_header                   = 0          ",
    "    auto_scaling                 = 1          ",
    "    profile_function             = PV         ! PV / TCH ",
    "    pdp_beam                    = X         ! Beam for powder diffraction pattern calculation (N for neutrons / X for X-rays)",
    "    pdp_wave                    = 1.5406    ! Wavelength used for powder diffraction patterncalculation",
};

// The two forms of the row differ only in the value, and both pad it to ten characters ("10000."
// with four blanks, "0." with eight), so that the "!" stays in line with the pdp_beam and pdp_wave
// rows above. A changed value needs its blanks adjusted.
const std::string kNormaOn = "    pdp_norma                   = 10000.    ! Normalization of powder diffraction pattern simulation";
const std::string kNormaOff = "    pdp_norma                   = 0.        ! Normalization of powder diffraction pattern simulation";

// Texts taken from the user's settings file are escaped, so that they show as typed and
// cannot carry markup into the page.
std::string escaped(std::string_view text) {
    // The result is built in a new string, because one character can grow to five and replacing in
    // place would shift the text still to be read. An empty text gives an empty result.
    std::string out;
    for (char c : text) {
        // The text is read once, character by character, and the replacements are never read
        // again, so the ampersand that begins an entity is not escaped a second time. For example,
        // a<b&c becomes a&lt;b&amp;c. With separate replacement passes, the ampersand would have
        // to be handled first.
        switch (c) {
            // An entity already typed in the text is escaped too: &lt; becomes &amp;lt; and the
            // page shows the four typed characters rather than a "<". For this reason the function
            // must not be applied to the fixed rows, whose font tags and &eacute; are meant as
            // markup.
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // Quotes pass through unchanged, so the result fits text between tags but not the
            // inside of a quoted attribute. Bytes outside ASCII are copied one by one, which
            // leaves UTF-8 letters whole, since their bytes never equal one of the three
            // characters handled above.
            default: out += c;
        }
    }
    return out;
}

// "    MAT_i", the "=" in column 34, the matrix column by column in F4.0, and its description.
std::string matrix_row(int i) {
    // The four blanks and "MAT_" take 8 columns and a one-digit number the ninth; 24 blanks then
    // fill columns 10 to 33 and the "=" lands in column 34. A two-digit number would push it to
    // column 35, because the run of blanks is fixed. The description is trimmed before it is
    // escaped, and it comes last in the row, so its length disturbs no column.
    return "    MAT_" + std::to_string(i) + std::string(24, ' ') + "= " + MATRIX_LIST_MODULE::user_matrix_columns(i) +
           "   !  " + escaped(base::trim(USER_MAT_TEXT(i)));
}

// Builds one row of the shortcut section: the keyword in a field of 20 characters, then " = ",
// then the details at their full length. The index counts from 1, as in the loop that calls it,
// and is not checked here; the caller keeps it within the table.
std::string shortcut_row(int i) {
    using namespace USER_MODULE;
    // Cutting and padding come before escaping, so that the width is counted in characters as the
    // page shows them. The keyword a<b is padded with 17 blanks to 20 characters and only then
    // grows to 23 in the file, while the browser still shows 20 and the "=" stays in column 26.
    // Escaping first would miscount the padding and could cut an entity in half.
    return "    " + escaped(base::pad(base::cut(base::trim(SHORTCUT_KW(i)), 20), 20)) + " = " +
           escaped(base::trim(SHORTCUT_DETAILS(i)));
}

}  // namespace

// The chapter mixes fixed rows with values read at the moment of the call, so the settings have to
// be loaded before it runs for the page to show them. The pieces depend on their order: they
// continue one another's sections, and all of them stand in one preformatted block. Write failures
// are not tested here; they stay recorded in the writer.
void write_settings_chapter(GuideWriter& out) {
    // The last fixed lines open the preformatted block and begin the [WEB ADDRESS] section. From
    // here on, blanks and empty lines appear in the page exactly as written, which is what keeps
    // the columns aligned.
    for (const std::string& line : kHead) out.line(line);
    // This row belongs between the two fixed lists, because the first ends inside [WEB ADDRESS]
    // and the second begins with that section's last row. It is built here and not in a list,
    // since the lists are filled at program start-up and would keep the address of that moment. An
    // empty address leaves the row with nothing after the "=".
    out.line("    mirvante   = " + base::trim(MIRVANTE_MODULE::MIRVANTE.web));
    // The values in these rows are literals, not the settings in force, so a default changed
    // elsewhere in the program does not show here until the row is edited too. The list stops
    // after pdp_wave so that the next row can be chosen at run time within the same section.
    for (const std::string& line : kMiddle) out.line(line);
    // Only the on or off state comes from the program. When normalisation is on, the page shows
    // the fixed 10000. whatever value the simulation itself uses.
    out.line(PATTERN_PROFILE_MODULE::PDP_SIMU.normalize ? kNormaOn : kNormaOff);
    out.line("");
    // The counts are taken within the tables' sizes: a count past them would read past the
    // matrix slots and the shortcut table.
    const int matrices = std::clamp(NB_USER_MAT, 0, MATRIX_LIST_MODULE::N_USER_SLOTS);
    // A negative count becomes 0, which drops the section, and a count three above MAX_SHORTCUTS
    // shows just the first MAX_SHORTCUTS rows. std::clamp requires a lower bound no greater than
    // the upper one, so the table size must not be negative, and its three arguments must have the
    // same type.
    const int shortcuts = std::clamp(USER_MODULE::NB_SHORTCUTS, 0, USER_MODULE::MAX_SHORTCUTS);
    // The heading is written only with at least one row under it. After the clamp the count cannot
    // be negative, so a test against zero is enough.
    if (matrices != 0) {
        out.line("    <font color=\"darkred\">[USER TRANSFORMATION MATRICES]</font>");
        // Matrix numbers start at 1 and the last one is included. The same number selects the slot
        // and is printed after "MAT_", so with two matrices the rows are MAT_1 and MAT_2.
        for (int i = 1; i <= matrices; ++i) out.line(matrix_row(i));
        out.line("");
    }
    // This empty line is written whether or not there are matrices. Either way two empty lines
    // stand before the shortcut heading: the one after the pdp_norma row and this one when there
    // are no matrices, or the one that ends the matrix section and this one when there are.
    out.line("");
    // This test is independent of the one for matrices, so either section can appear without the
    // other. With both counts at 0, the example ends with the pdp_norma row and the empty lines
    // after it.
    if (shortcuts != 0) {
        out.line("    <font color=\"darkred\">[USER SHORTCUTS]</font>          ! only in expert mode");
        // The rows keep the order of the table, and nothing is sorted or merged here: two
        // shortcuts with the same keyword give two rows.
        for (int i = 1; i <= shortcuts; ++i) out.line(shortcut_row(i));
        out.line("");
    }
    // The link is written inside the preformatted block, where its tag still works as a link.
    out.line(TOP_LINK);
    // This closes the block opened by the last of the first fixed lines. Each path through the
    // function has to reach it, because an earlier return would leave the chapters that follow in
    // preformatted type.
    out.line("</pre>");
    out.line("<br>");
}

}  // namespace CREATE_HTML
