/*
 * Writes the debug listing, a text file on DEBUG_UNIT that records the settings and the routines
 * entered. OPEN_DEBUG_FILE has to come first, since the other functions write to the unit without
 * opening it. WRITE_DEFAULT_VALUES sends its name-value pairs through put to WRITE_DEBUG_PROC,
 * which alone decides how such a line is laid out. WRITE_DEBUG_PROC_LEVEL writes its trace lines
 * straight to the unit. The settings, the debug flags and the error code are shared globals.
 */
#include "src/write_debug.h"

#include <array>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"

namespace {

// Used both to ask whether the file is open and to open it, so the two must keep the same name;
// the lines themselves go by DEBUG_UNIT.
constexpr std::string_view DEBUG_FILE = "mirvante_debug.txt";
// Width of the name field of a name-value line: the colon stands in column 34.
constexpr int NAME_FIELD = 32;

// The flags are tested from the highest level down, so with levels 1 and 2 both set the header
// says 2. With none set the level line is left out.
void write_header() {
    using GLOBAL_VARIABLES::DEBUG_LEVEL_1;
    using GLOBAL_VARIABLES::DEBUG_LEVEL_2;
    using GLOBAL_VARIABLES::DEBUG_LEVEL_3;
    const std::string stars = " " + std::string(75, '*');
    base::write_line(DEBUG_UNIT, " ");
    base::write_line(DEBUG_UNIT, stars);
    base::write_line(DEBUG_UNIT, "      MIRVANTE_debug.txt file (MIRVANTE version : " +
                                     base::trim(MIRVANTE_MODULE::MIRVANTE.version) + ")");
    if (DEBUG_LEVEL_3) {
        base::write_line(DEBUG_UNIT, "           . debug level : 3");
    } else if (DEBUG_LEVEL_2) {
        base::write_line(DEBUG_UNIT, "           . debug level : 2");
    } else if (DEBUG_LEVEL_1) {
        base::write_line(DEBUG_UNIT, "           . debug level : 1");
    }
    base::write_line(DEBUG_UNIT, stars);
    base::write_line(DEBUG_UNIT, " ");
}

// The listing's numbers are written with their comment and then without trailing blanks.
std::string stripped(const std::string& s) { return base::trim(s); }

// Each value as two blanks and F10.5, all on one line.
template <std::size_t N>
std::string f10_list(const std::array<float, N>& values) {
    std::string s;
    for (float v : values) {
        // Each value takes 12 columns: 1.5 becomes two blanks followed by "   1.50000".
        s += "  ";
        s += base::fmt_F(v, 10, 5);
    }
    return s;
}

void put(std::string_view field, std::string_view value) { WRITE_DEBUG_PROC(field, value); }

// The pseudo-Voigt profile and the pattern of one beam kind, under labels that begin with
// its letter.
void put_beam_defaults(char beam, const PATTERN_PROFILE_MODULE::PROFILE_PARAMETERS& pv,
                       const PATTERN_PROFILE_MODULE::PATTERN_PARAMETERS& pattern) {
    // The beam letter goes in front of the name, so 'X' with "_profile_U" gives the label
    // "X_profile_U". WRITE_DEBUG_PROC picks the kind of line from the first character, and a
    // letter there keeps these as name-value lines.
    const auto number = [beam](std::string_view name, const std::string& field) {
        put(std::string(1, beam) + std::string(name), stripped(field + "   !"));
    };
    number("_profile_U", base::fmt_F(pv.U, 8, 5));
    number("_profile_V", base::fmt_F(pv.V, 8, 5));
    number("_profile_W", base::fmt_F(pv.W, 8, 5));
    number("_profile_eta0", base::fmt_F(pv.ETA0, 8, 5));
    number("_profile_eta1", base::fmt_F(pv.ETA1, 8, 5));
    number("_Pattern step", base::fmt_F(pattern.STEP, 8, 5));
    // The list grows with the size of the array, so a further coefficient needs no change here.
    number("_pattern background", f10_list(pattern.BACK_COEF));
    number("_pattern shift", f10_list(pattern.SHIFTS));
    number("_pattern scale", base::fmt_F(pattern.SCALE, 10, 5));
}

}  // namespace

// Gives a switch in the form of the fixed texts of WRITE_DEFAULT_VALUES: the digit, five blanks,
// then "! " and the comment. For example, true with "x" gives "1     ! x".
std::string debug_on_off(bool on, std::string_view comment) {
    std::string value = on ? "1     ! " : "0     ! ";
    value += comment;
    return value;
}

void OPEN_DEBUG_FILE() {
    // A file already open is not opened again, because Replace would drop the lines written so
    // far. A second call therefore only adds another header below them, and IER keeps its earlier
    // value.
    if (!base::file_is_open(DEBUG_FILE)) {
        GLOBAL_VARIABLES::IER = base::open_unit(DEBUG_UNIT, std::string(DEBUG_FILE), base::OpenMode::Replace);
        if (GLOBAL_VARIABLES::IER != 0) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::REFUSE("  !! Problem opening mirvante_debug.txt file !!");
            IO_MODULE::WRITE_INFO("");
            // Debug mode is switched off on failure, and the return comes before the header, so
            // nothing is written to a unit that did not open.
            GLOBAL_VARIABLES::DEBUG_MODE = false;
            return;
        }
    }
    write_header();
}

// The first character of FIELD selects the line: '!' gives a comment line and '-' a rule, both
// without the value, and other names give a name-value line. A blank FIELD gives an empty line and
// also drops the value.
void WRITE_DEBUG_PROC(std::string_view FIELD, std::string_view value) {
    const int L = base::len_trim(FIELD);
    // This test must stay ahead of the calls to front() below, which need at least one character.
    if (L == 0) {
        base::write_line(DEBUG_UNIT, "");
        return;
    }
    const std::string_view name = FIELD.substr(0, static_cast<std::size_t>(L));
    std::string line = " ";
    if (name.front() == '!') {
        line += name;
    } else if (name.front() == '-') {
        // The rule has a fixed length of 60 dashes, whatever follows the first one in FIELD.
        line += std::string(60, '-');
    } else {
        // The name goes out as given, trailing blanks included; only the fill is counted
        // from its trimmed length (two labels of the configuration dump carry such blanks).
        line += FIELD;
        // "Max_ref" has 7 characters and gets 25 blanks, which puts the colon in column 34. A name
        // of 32 characters or more gets no fill and pushes the colon to the right, as do trailing
        // blanks in FIELD: "ab" with two blanks after it moves the colon to column 36.
        if (L < NAME_FIELD) line += std::string(static_cast<std::size_t>(NAME_FIELD - L), ' ');
        line += ": ";
        line += value;
    }
    base::write_line(DEBUG_UNIT, line);
}

// Does not look at the debug flags itself: the caller tests them first, as WRITE_SUPERCELL does
// with DEBUG_LEVEL_2. Levels other than 2 and 3, and blank names, write nothing.
void WRITE_DEBUG_PROC_LEVEL(int level, std::string_view name) {
    if (base::is_blank(name)) return;
    std::string line;
    if (level == 2) {
        line = " . debug_level 2 :  routine = " + base::to_upper(base::trim_view(name));
    } else if (level == 3) {
        line = "         level 3 :  ..." + base::to_lower(base::trim_view(name));
    } else {
        return;
    }
    base::write_line(DEBUG_UNIT, line);
}

// Mixes two kinds of line: those built from a global show its value at the time of the call, the
// others are constant text. The order of the calls is the order of the lines in the file.
void WRITE_DEFAULT_VALUES() {
    using namespace GLOBAL_VARIABLES;
    using namespace PATTERN_PROFILE_MODULE;
    using MIRVANTE_MODULE::CREATE_OOL;
    // The fixed texts are the listing's own: they do not follow the settings.
    put("SEARCH_I_sig", stripped(base::fmt_F(I_SIG, 5, 2) + "    ! sigma_I (used in the SEARCH_GROUP routine)"));
    put("SEARCH_threshold", stripped(base::fmt_F(THRESHOLD, 6, 3) + "   ! I > threshold * I_max (used in the SEARCH_GROUP routine)"));
    put("CONNECTIVITY_dmax", stripped(base::fmt_F(D_MAX_A, 6, 2) + "    ! (in A) for connectivity calculations"));
    put("Max_ref", stripped(base::fmt_I(Max_ref, 10) + "    ! Max. number of hkl reflections in a file"));
    put("temperature", stripped(base::fmt_F(temperature, 8, 2) + "  ! experimental temperature"));
    put("U_threshold", stripped(base::fmt_F(U_threshold, 8, 2) + "  ! atoms with Uiso > u_threshold are excluded"));
    put("create_ACE", "0     ! .ACE file for Carine");
    put("create_CEL", "0     ! .CEL file for PowderCELL");
    put("create_CFL", "0     ! .CFL file for MIRVANTE");
    put("create_CIF", "1     ! .CIF file");
    put("create_FST", "0     ! .FST file for KS_Studio");
    put("create_FHZ", "0     ! .FHZ file (Z-matrix)");
    put("create_CIF_PYMOL", "0     ! .CIF file for PYMOL");
    put("create_INS", "0     ! .INS file for SHELXL");
    put("create_PAT_PRF", "0     ! .PRF file for KESTRANE");
    put("CREATE_LOG_file", "1     ! ");
    put("CREATE_CFL_file", "1     ! ");
    // This line and the two Report lines under the same test appear only for a LAB_USER, so the
    // number of lines in the listing varies.
    if (LAB_USER) put("WARNING_BELL", "1     ! ");
    put("CHECKCK_update", "1     ! ");
    put("LOCK_wave_value", stripped(base::fmt_F(LOCK_wave_value, 6, 3) + "   !"));
    put("CIF_powder", "0     ! ");
    put("CIF_format80", "1     ! ");
    put("CIF_torsion_limit", stripped(base::fmt_F(CIF_torsion_limit, 6, 2) + "   !"));
    put("Hbond_limit", stripped(base::fmt_F(Hbond_limit, 6, 2) + "   !"));
    put("MAX_geom", stripped(base::fmt_I(MAX_GEOM, 8) + "   !"));
    put("Include_RES_file", "0     ! ");
    put("Include_HKL_file", "0     ! ");
    put("Include_FCF_file", "0     ! ");
    put("Include_VRF", "0     ! ");
    put("Include_experimenter", "1     ! ");
    put("Update_parameters", "1     ! ");
    put("Report_header", "1     ! ");
    put("Report_details", "0     ! ");
    put("Report_diffraction_frame", "0     ! ");
    put("Report_crystal_picture", "0     ! ");
    put("Report_structure_ortep", "0     ! ");
    if (LAB_USER) put("Report_ccdc", "0     ! ");
    if (LAB_USER) put("Report_acq", "0     ! ");
    put("Report_logo(1)", base::trim(LOGO(1)) + " !");
    put("Report_logo(2)", base::trim(LOGO(2)) + " !");
    put("Report_logo(3)", base::trim(LOGO(3)) + " !");
    put("Report_logo(4)", base::trim(LOGO(4)) + " !");
    put("Report_logo(5)", base::trim(LOGO(5)) + " !");
    put("Expert_mode", "0     ! ");
    put("Show_setup", "0     ! ");
    put("Skip_start_menu", "0     !");
    put("hkl_statistics", "1     !");
    put("atom_occ_type", "0     !");
    put("atom_adp_type", "0     !");
    // Written out here because debug_on_off would leave a blank after the "!".
    put("create_ool", CREATE_OOL ? "1     !" : "0     !");
    put("hkl_format", base::trim(HKL_FORMAT) + "  !");
    put("cartesian_frame_type", base::trim(CARTESIAN_FRAME.description) + "  !");
    put("Ka1 Cu for pdp simulation", "1     ! ");
    put("ref_overlap_criteria", stripped(base::fmt_F(REF_OVERLAP_CRITERIA, 6, 3) + "   !"));
    // Only the first element of the array is listed.
    put("search_mono_criteria", stripped(base::fmt_F(SEARCH_MONO_CRITERIA[0], 6, 3) + "   !"));
    put("search_SG_only_mono", "0     ! ");
    put("bad_rint_criteria", stripped(base::fmt_F(BAD_RINT_CRITERIA, 6, 3) + "   !"));
    put_beam_defaults('X', X_PROFILE, X_PATTERN);
    put_beam_defaults('N', N_PROFILE, N_PATTERN);
    // Padding to 6 characters keeps the "!" in the same column for shorter names.
    put("profile_function", stripped(base::pad(PROFILE_FUNCTION, 6) + "   !"));
    put("particle_sizes", stripped(base::fmt_F(PARTICLE_SIZE, 10, 5) + "   !"));
    put("strains", stripped(base::fmt_F(STRAIN, 10, 5) + "   !"));
    put("plot_DSF", debug_on_off(PDP_SIMU.plot_DSF));
    put("plot_PRF", debug_on_off(PDP_SIMU.plot_PRF));
    put("plot_XY", debug_on_off(PDP_SIMU.plot_XY));
    put("PRF_header", debug_on_off(PDP_SIMU.PRF_header));
    put("auto_scaling", debug_on_off(PDP_SIMU.auto_scaling));
}
