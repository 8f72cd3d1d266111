#include "src/settings_listing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/FileSys.h"
#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace {

// Width of the screen line of the settings listing: a longer line loses its end on the
// screen (the saved file receives it whole).
constexpr std::size_t SCREEN_LINE_LENGTH = 256;
// The brackets of a section header and the marker of every other line on the screen.
constexpr std::string_view HEADER_OPEN = "[";
constexpr std::string_view HEADER_CLOSE = "]";
constexpr std::string_view SCREEN_MARKER = " >  ";

}  // namespace

void WRITE_SETTING_LINE(bool save, std::string_view line) {
    const std::string_view text = base::trim_view(line);
    if (save) {
        GLOBAL_VARIABLES::IER = base::write_line(SETTINGS_FILE::INI_UNIT, text);
        return;
    }
    // Section headers in brackets and empty lines go to the screen as they are; every other
    // line is marked.
    std::string screen;
    if (!text.empty() && !text.starts_with(HEADER_OPEN) && !text.ends_with(HEADER_CLOSE)) {
        screen = SCREEN_MARKER;
    }
    screen += text;
    IO_MODULE::WRITE_INFO(base::trim(base::cut(screen, SCREEN_LINE_LENGTH)));
}

namespace {

using namespace GLOBAL_VARIABLES;
using namespace PATTERN_PROFILE_MODULE;

constexpr std::string_view SAVE_MODE = "mirvante.ini";
// The new settings are written here first and then take the place of the old file.

// ---- Values -------------------------------------------------------------------------------

std::string text(std::string_view s) { return base::trim(s); }

std::string tf(bool on) { return on ? "T" : "F"; }

std::string one_zero(bool on) { return on ? "1" : "0"; }

// True when the settings reader's free-format read of the text gives exactly v.
bool reads_back(std::string_view number, float v) {
    float r = 0.0f;
    if (base::read_free(number, r) != 0) return false;
    return r == v || (std::isnan(r) && std::isnan(v));
}

std::string right_aligned(std::string s, int w) {
    if (static_cast<int>(s.size()) < w) s.insert(0, static_cast<std::size_t>(w) - s.size(), ' ');
    return s;
}

// Fw.d when it reads back as the same value; otherwise the fewest further decimals that do
// (with whatever width they need), and at last nine significant digits in exponent form,
// which hold every single real. Never asterisks: an unreadable number would end the reader's
// key block and lose the lines after it.
std::string real_text(float v, int w, int d) {
    const std::string field = base::fmt_F(v, w, d);
    if (field.find('*') == std::string::npos && reads_back(field, v)) return field;
    for (int decimals = d; decimals <= 9; ++decimals) {
        const std::string minimal = base::fmt_F(v, 0, decimals);
        if (minimal.find('*') != std::string::npos || minimal.size() > 20) break;
        // One column more gives the zero before the point.
        const std::string s = base::strip(base::fmt_F(v, static_cast<int>(minimal.size()) + 1, decimals));
        if (reads_back(s, v)) return right_aligned(s, w);
    }
    return right_aligned(base::strip(base::fmt_ES(v, 16, 8)), w);
}

std::string integer_text(int v, int w) { return base::fmt_I_whole(v, w); }

// A text that the reader takes as one list item (the CIF texts of the diffractometer): as it
// stands when it is one plain word; otherwise quoted, in double quotes when it holds
// apostrophes (the form of the built-in texts) and else in apostrophes, a quote of the kind
// used being doubled inside.
std::string item_text(std::string_view value) {
    const std::string v = base::trim(value);
    if (!v.empty() && v.find_first_of(" \t,/*'\"") == std::string::npos) return v;
    const char quote = v.find('\'') != std::string::npos && v.find('"') == std::string::npos ? '"' : '\'';
    std::string s(1, quote);
    for (const char c : v) {
        s += c;
        if (c == quote) s += c;
    }
    s += quote;
    return s;
}

// A key padded with blanks to n columns (never cut), then "= ".
std::string key(std::string_view name, std::size_t n) { return base::pad(name, std::max(n, name.size())) + "= "; }

// ---- Output -------------------------------------------------------------------------------

// The lines go to the settings file being written (save) or to the screen. In the file the
// first failed write is remembered and nothing more is written.
class Lines {
public:
    explicit Lines(bool save) : save_(save) {}
    void operator()(std::string_view line) {
        if (failed_) return;
        WRITE_SETTING_LINE(save_, line);
        if (save_ && IER != 0) failed_ = true;
    }
    void section(std::string_view header) {
        (*this)("");
        (*this)(header);
    }
    bool failed() const { return failed_; }

private:
    bool save_;
    bool failed_ = false;
};

// ---- Sections -----------------------------------------------------------------------------

// "NAME = value" with the names of a section lined up in the given width of columns.
struct TextEntry {
    std::string_view name;
    std::string_view value;
};

void text_entries(Lines& out, std::size_t width, std::initializer_list<TextEntry> entries) {
    for (const TextEntry& e : entries) out(key(e.name, width) + text(e.value));
}

void external_applications(Lines& out) {
    using namespace MIRVANTE_MODULE;
    out.section("[EXTERNAL APPLICATIONS]");
    text_entries(out, 12,
                 {{"editor", MY_EDITOR.COMMAND},
                  {"browser", MY_BROWSER.COMMAND},
                  {"pdflatex", MY_PDFLATEX.COMMAND},
                  {"convert", MY_CONVERT.COMMAND},
                  {"cifviewer", MY_CIF_VIEWER.COMMAND},
                  {"insviewer", MY_INS_VIEWER.COMMAND},
                  {"xyzviewer", MY_XYZ_VIEWER.COMMAND}});
}

void web_addresses(Lines& out) {
    out.section("[WEB ADDRESS]");
    const int n = std::clamp(WEB.NB, 0, 10);
    for (int i = 1; i <= n; ++i) {
        // The names line up in ten columns; a longer name is written whole (the reader keeps
        // sixteen characters).
        const std::string name = text(WEB.NAME(i));
        out(base::pad(name, std::max<std::size_t>(10, name.size())) + " = " + text(WEB.ADDRESS(i)));
    }
}

void device(Lines& out) {
    out.section("[DEVICE]");
    text_entries(out, 16,
                 {{"diffractometer", DEVICE.diffractometer},
                  {"laboratory", DEVICE.lab},
                  {"radiation", DEVICE.radiation}});
    // A blank wave is no number and ends the reader's block: it comes last.
    const bool blank_wave = base::is_blank(DEVICE.wave_A);
    if (!blank_wave) out("wave_A          = " + text(DEVICE.wave_A));
    out("beam_stop_limit = " + item_text(DEVICE.beam_stop_limit));
    out("temperature_K   = " + item_text(CIF_CELL_MEASUREMENT.temperature));
    out("holder          = " + text(DEVICE.holder));
    out(FAST_SCAN_INCLUDED ? "fast_scan_included = 1" : "fast_scan_included = 0");
    // The description of an instrument that has no built-in preset.
    const auto cif = [&](std::string_view name, const std::string& value) {
        out(base::pad(name, 31) + " = " + item_text(value));
    };
    cif("diffrn_measurement_device_type", DEVICE.diffrn_measurement_device_type);
    cif("diffrn_measurement_method", DEVICE.diffrn_measurement_method(1));
    cif("diffrn_detector", DEVICE.diffrn_detector);
    cif("diffrn_detector_area_resol_mean", DEVICE.diffrn_detector_area_resol_mean);
    cif("diffrn_radiation_wavelength", DEVICE.diffrn_radiation_wavelength);
    cif("diffrn_radiation_type", DEVICE.diffrn_radiation_type);
    cif("diffrn_radiation_probe", DEVICE.diffrn_radiation_probe);
    cif("diffrn_radiation_source", DEVICE.diffrn_radiation_source);
    cif("diffrn_radiation_monochromator", DEVICE.diffrn_radiation_monochromator);
    cif("diffrn_source_current", DEVICE.diffrn_source_current);
    cif("diffrn_source_voltage", DEVICE.diffrn_source_voltage);
    if (blank_wave) out("wave_A          =");
}

void user(Lines& out) {
    out.section("[USER]");
    text_entries(out, 16,
                 {{"name", USER.name},
                  {"first_name", USER.first_name},
                  {"address", USER.address},
                  {"email", USER.email},
                  {"CSD_affiliation", USER.CSD_affiliation},
                  {"CSD_country", USER.CSD_country},
                  {"web", USER.web},
                  {"team", USER.team},
                  {"IdOrcid", USER.orcid}});
}

void arrays_and_parameters(Lines& out) {
    out.section("[ARRAYS DIMENSIONS]");
    out("hkl_reflections = " + integer_text(Max_ref, 8));
    out("nb_scans        = " + integer_text(Max_scans, 8));

    out.section("[PARAMETERS]");
    out("I_sig          = " + real_text(I_SIG, 5, 2) + "     ! used in SEARCH_GROUP procedure");
    out("threshold      = " + real_text(THRESHOLD, 5, 2) + "     ! used in SEARCH_GROUP procedure");
    out("d_min_A        = " + real_text(D_MIN_A, 5, 2) + "     ! used with CONN keyword (connectivity calculation)");
    out("d_max_A        = " + real_text(D_MAX_A, 5, 2) + "     ! used with CONN keyword (connectivity calculation)");
}

// The temperature is held in degrees Celsius and saved in kelvin, marked "K" so that the
// reader converts it back (with 273.0, as it does). Among the texts of the kelvin value the
// first that reads back as the same temperature is taken. A temperature below -900 means that
// none is known and is written as it stands, without "K".
std::string temperature_text(float celsius) {
    if (celsius < -900.0f) return real_text(celsius, 8, 2);
    const double kelvin = static_cast<double>(celsius) + 273.0;
    for (int decimals = 2; decimals <= 9; ++decimals) {
        const std::string s = base::strip(base::fmt_F(kelvin, 20, decimals));
        float read = 0.0f;
        if (s.find('*') == std::string::npos && base::read_free(s, read) == 0 && read - 273.0f == celsius)
            return right_aligned(s, 8) + "K";
    }
    // No text gives the temperature exactly (its kelvin value is no single real): the nearest.
    return right_aligned(base::strip(base::fmt_F(kelvin, 20, 2)), 8) + "K";
}

void create_ins(Lines& out) {
    out.section("[CREATE INS]");
    out(SAMPLE_ID_FROM_FOLDER
            ? "get_sample_ID     = 1          ! 0: sample_ID =job / 1: get sample ID from folder name"
            : "get_sample_ID     = 0          ! 0: sample_ID =job / 1: get sample ID from folder name");
    out("temperature_K     = " + temperature_text(INS_TEMPERATURE));
    out("u_threshold       = " + real_text(INS_U_THRESHOLD, 4, 1));
}

std::string pcr_line() {
    if (!CLA_CREATE_PCR) return "create_PCR           = 0    ! .PCR file for KESTRANE";
    if (CREATE_PCR_MP) {
        return CREATE_PCR_REF ? "create_PCR           = -2   ! .PCR file for KESTRANE (multi patterns format and refinement)"
                              : "create_PCR           = 2    ! .PCR file for KESTRANE (multi patterns format and simulation)";
    }
    return CREATE_PCR_REF ? "create_PCR           = -1   ! .PCR file for KESTRANE (refinement)"
                          : "create_PCR           = 1    ! .PCR file for KESTRANE (simulation)";
}

void command_line_arguments(Lines& out) {
    out.section("[COMMAND LINE ARGUMENTS]");
    const auto flag = [&](std::string_view name, bool on, std::string_view comment) {
        out(key(name, 21) + tf(on) + std::string(comment));
    };
    flag("create_ACE", CLA_CREATE_ACE, "    ! .ACE file for Carine");
    flag("create_CEL", CLA_CREATE_CEL, "    ! .CEL file for PowderCELL");
    flag("create_CFL", CLA_CREATE_CFL, "    ! .CFL file for MIRVANTE");
    flag("create_CIF", CLA_CREATE_CIF, "    ! .CIF file");
    flag("create_FST", CLA_CREATE_FST, "    ! .FST file for KS_Studio");
    flag("create_FHZ", CLA_CREATE_FHZ, "    ! .FHZ file (Z-matrix)");
    flag("create_INS", CLA_CREATE_INS, "    ! .INS file for SHELXL");
    flag("create_CIF_PYMOL", CLA_CREATE_CIF_PYMOL, "     ! .CIF file for Pymol");
    out(pcr_line());
    // The quiet form of the simulated pattern has a key of its own.
    flag(PATTERN_QUIET && CLA_CREATE_PAT_PRF ? "create_PAT_PRF_1" : "create_PAT_PRF", CLA_CREATE_PAT_PRF,
         "     ! .PRF file for KESTRANE ");
    flag("create_PAT_PDPF", CLA_CREATE_PAT_PDPF, "     ! .pdpf file");
    flag("extract_RES_HKL", CLA_EXTRACT_RES_HKL, "     ! extract .RES and .HKL file from .CIF");
    flag("create_XYZ", CLA_CREATE_XYZ, "     ! .XYZ file (Cart. coordinates)");
    flag("create_PDB", CLA_CREATE_PDB, "     ! .PDB file (Cart. coordinates)");
    flag("create_report_TXT", CLA_CREATE_REPORT_TXT, "     ! create structural_report.TXT)");
    flag("create_report_SUMM", CLA_CREATE_REPORT_SUMM, "     ! create structural_report.SUMM)");
    flag("create_report_VSS", CLA_CREATE_REPORT_VSS, "     ! create structural_report.VSS (very short summary)");
    flag("create_report_LATEX", CLA_CREATE_REPORT_LATEX, "     ! create LATEX/PDF structural_report)");
    flag("create_report_HTML", CLA_CREATE_REPORT_HTML, "     ! create structural_report.HTML)");
}

void programs(Lines& out) {
    out.section("[PROGRAMS]");
    const auto citation = [&](std::string_view program, const CITATION_RECORD& r) {
        const std::string p(program);
        out(key(p + "_name", 32) + text(r.name));
        out(key(p + "_reference", 32) + text(r.reference));
        out(key(p + "_cif_ref", 32) + text(r.cif_ref));
        out(key(p + "_doi", 32) + text(r.doi));
    };
    citation("structure_solution", STRUCTURE_SOLUTION);
    citation("structure_refinement", STRUCTURE_REFINEMENT);
    citation("absorption_correction", ABSORPTION_CORRECTION);
    // The reader puts apostrophes around a graphics text that has none: a text without them
    // (a preset's) is left to the preset, which gives it again.
    const std::string graphics = text(CIF_PARAMETER_DEVICE.computing_molecular_graphics);
    if (!graphics.empty() && (graphics.front() == '\'' || graphics.back() == '\''))
        out(key("computing_molecular_graphics", 32) + graphics);
    // The settings hold the second line of the item, the program's own citation.
    out(key("computing_publication_material", 32) + text(CIF_PARAMETER_DEVICE.computing_publication_material(2)));
}

void options(Lines& out) {
    using MIRVANTE_MODULE::CFL_FILE_APPEND;
    using MIRVANTE_MODULE::CHECK_UPDATE;
    using MIRVANTE_MODULE::CREATE_CFL_file;
    using MIRVANTE_MODULE::CREATE_LOG_file;
    using MIRVANTE_MODULE::CREATE_OOL;
    using MIRVANTE_MODULE::WARNING_BELL;
    out.section("[OPTIONS]");
    const auto k = [](std::string_view name) { return key(name, 27); };
    out(k("create_log_file") + tf(CREATE_LOG_file) + "     ! create mirvante.log file");
    if (!CREATE_CFL_file) {
        out("create_cfl_file            = 0     ! create mirvante.cfl file");
    } else if (!CFL_FILE_APPEND) {
        out("create_cfl_file            = 1     ! create mirvante.cfl file");
    } else {
        out("create_cfl_file            = 2     ! create mirvante.cfl file (append mode)");
    }
    if (LAB_USER) out(k("warning_bell") + tf(WARNING_BELL) + "     ! Warning bell");
    out(k("CHECK_update") + tf(CHECK_UPDATE));
    out(k("LOCK_wave_value") + real_text(LOCK_wave_value, 5, 2) + "       ! lock wavelength to anticathode value");
    out(k("update_parameters") + tf(Update_parameters) + "     ! update parameters after transformation");
    out(k("hkl_statistics") + tf(hkl_statistics) + "     ! output statistics on hkl reflections ");
    out(k("skip_start_menu") + tf(SKIP_START_MENU) + "    ! Skip MIRVANTE start menu");
    out(k("ref_overlap_criteria") + real_text(REF_OVERLAP_CRITERIA, 5, 2) +
        "       ! criteria on hkl index for overlapped reflections");
    out(k("search_mono_criteria") + real_text(SEARCH_MONO_CRITERIA[0], 5, 2) +
        "     ! max. diff. between monoclinic angle and 90. ");
    out(k("search_SG_only_mono") + tf(SEARCH_SG_ONLY_MONO) +
        "     ! output only monoclinic space groups compatible with unit cell metrics ");
    out(k("Rint_centric") + tf(RINT_CENTRIC) + "     ! Rint calculation for centric group ");
    out(k("Rint_missing_reflections") + tf(RINT_MISSING_REFLECTIONS) + "     ! Output missing reflections");
    // The reader takes a number of shells: a positive one switches the shell calculation on;
    // 0 leaves it off and the number as it is.
    out(k("Rint_shell") + (RINT_SHELL ? integer_text(RINT_SHELL_NUMBER, 0) : std::string("0")) +
        "     ! Rint calculation in different theta shells");
    out(k("bad_rint_criteria") + real_text(BAD_RINT_CRITERIA, 5, 2) + "       ! criteria for bad value of Rint");
    out(k("HKLformat") + text(HKL_FORMAT) + " ! format for .hkl file (h,k,l,F2,sig)");
    out(k("Cartesian frame type") + text(CARTESIAN_FRAME.code) + "           ! A: x//A ; C:x//c");
    out(k("separator") + text(SEQ_SEPARATOR_NAME) + "         ! sequential-refinement tables: tab, space or comma");
    out(ATOM_OCC_TYPE == 0 ? "atom_occ_type              = 0           ! 0: %occ ; 1: n_occ*%occ"
                           : "atom_occ_type              = 1           ! 0: %occ ; 1: n_occ*%occ");
    out(ATOM_ADP_MODE == 0 ? "atom_adp_type              = 0           ! 0: B_iso ; 1: U_iso (only for CFL file)"
                           : "atom_adp_type              = 1           ! 0: B_iso ; 1: U_iso (only for CFL file)");
    if (EXPERT_MODE) {
        out("expert_mode                = 1           ! Expert mode activated");
        out(KEEP_TARVELON_OUT ? "tarvelon.out               = 1           ! keep tarvelon.out"
                              : "tarvelon.out               = 0           ! remove tarvelon.out");
        out(CREATE_OOL ? "create_ool                 = 1           ! create OOL file (only for experts)"
                       : "create_ool                 = 0           ! create OOL file (only for experts)");
    } else {
        out("expert_mode                = 0           ! Expert mode OFF");
    }
    out(SHOW_SETUP ? "show_setup                 = 1           ! show_setup (only for experts)"
                   : "show_setup                 = 0           ! show setup (only for experts)");
    // Level 3 first: the reader's level-3 key switches level 2 on as well, so one line keeps
    // both levels.
    if (DEBUG_LEVEL_3) {
        out("debug_level_3              = 1           ! Debug mode (level 3) activated");
    } else if (DEBUG_LEVEL_2) {
        out("debug_level_2              = 1           ! Debug mode (level 2) activated");
    }
}

// The archive name loses one pair of enclosing apostrophes when it is read.
std::string archive_name_text(std::string_view name) {
    const std::string n = text(name);
    if (n.size() >= 2 && n.front() == '\'' && n.back() == '\'') return "'" + n + "'";
    return n;
}

void archive_and_report(Lines& out) {
    out.section("[ARCHIVE_AND_REPORT]");
    const auto k = [](std::string_view name) { return key(name, 27); };
    out(CIF_powder ? "CIF_powder                = 1           ! archive.CIF for powder data"
                   : "CIF_powder                = 0           ! archive.CIF for single crystal data");
    out(k("CIF_format80") + tf(CIF_format80) +
        "    ! formatted line when creating a CIF file if more than 80 characters");
    out(k("CIF_torsion_limit") + real_text(CIF_torsion_limit, 6, 2) + "      ! exclude torsion angle if greater");
    out(k("Hbond_limit") + real_text(Hbond_limit, 6, 2) + "      ! exclude H bonds upper than the limit");
    out(k("CIF_author") + tf(CIF_author) + "    ! include author name and address in CIF file");
    out(k("CIF_audit") + tf(CIF_audit) + "    ! include audit details in CIF file");
    out(k("MAX_geom") + integer_text(MAX_GEOM, 8) + "    ! Max. number of distances/angles/torsion/htab in a CIF file");
    out(k("include_RES_file") + tf(Include_RES_file) + "    ! include .RES file in the archive_mirvante.cif file");
    out(k("include_HKL_file") + tf(Include_HKL_file) + "    ! include .HKL file in the archive_mirvante.cif file");
    out(k("include_FCF_file") + tf(Include_FCF_file) + "    ! include .FCF file in the archive_mirvante.cif file");
    out(k("include_VRF") + tf(Include_VRF) + "    ! include _FCF syntax in the archive_mirvante.cif file");
    out(k("include_experimenter") + tf(Include_experimenter) +
        "    ! include experimenter name in the archive_mirvante.cif file");
    out(k("archive_name") + archive_name_text(ARCHIVE_NAME) + "    ! name of the archive CIF (blank: built-in names)");
    out(k("report_header") + tf(Report_header) + "    ! Write header in structural report");
    out(k("report_details") + tf(Report_details) + "    ! Write details in structural report");
    out(k("report_diffraction_frame") + tf(Report_diffraction_frame) +
        "    ! Include diffraction frame in structural report");
    out(k("report_crystal picture") + tf(Report_crystal_picture) + "    ! Include crystal picture in structural report");
    out(k("report_structure_ortep") + tf(Report_structure_ortep) +
        "    ! Include ORTEP structure drawing in structural report");
    out(k("report_ccdc") + tf(Report_ccdc) + "    ! Include CCDC sentence in structural report");
    out(k("report_acq") + tf(Report_acq) + "    ! Include data collection features");
    for (int i = 1; i <= 5; ++i) out(k("report_logo_" + std::to_string(i)) + text(LOGO(i)) + " !");
    // The sans-serif key switches the Computer Modern Bright font off when it comes after it;
    // written first, it leaves both switches as they are.
    out(k("latex_sans_serif") + tf(latex_sans_serif) + "    ! use sans serif font in LaTeX report");
    out(k("latex_cmb") + tf(latex_cmb) + "    ! use Computer Modern Bright font in LaTeX report");
    const auto colour = [&](std::string_view name, const COLOR_RECORD& c, std::string_view comment) {
        out(k(name) + "#" + text(c.HEXA_STRING) + std::string(comment));
    };
    colour("latex_title_back_color", LATEX_TITLE_BACK_COLOR, "     ! Main title background color in LaTex report");
    colour("latex_title_text_color", LATEX_TITLE_TEXT_COLOR, "     ! Main title text color in LaTex report");
    colour("latex_title_border_color", LATEX_TITLE_BORDER_COLOR, "     ! Main title border color in LaTex report");
    colour("latex_title1_back_color", LATEX_TITLE1_BACK_COLOR, "     ! Title background color in LaTex report");
    colour("latex_title1_text_color", LATEX_TITLE1_TEXT_COLOR, "     ! Title text color in LaTex report");
    colour("latex_title1_border_color", LATEX_TITLE1_BORDER_COLOR, "     ! Title border color in LaTex report");
    out(k("latex_title1_text_center") + tf(latex_title1_text_center) + "    ! Title text centering");
}

// A list of values, each as two blanks and F10.5.
template <std::size_t N>
std::string value_list(const std::array<float, N>& values, int count) {
    std::string s;
    for (int i = 0; i < std::clamp(count, 0, static_cast<int>(N)); ++i) s += "  " + real_text(values[i], 10, 5);
    return s;
}

// One beam kind: its pseudo-Voigt and TCH profiles and its pattern. The first letter of the
// keys names the beam kind.
void beam_block(Lines& out, char beam, const PROFILE_PARAMETERS& pv, const PROFILE_PARAMETERS& tch,
                const PATTERN_PARAMETERS& pattern) {
    const auto line = [&](std::string_view name, const std::string& value) {
        out(key(std::string(1, beam) + std::string(name), 23) + value);
    };
    const auto real = [&](std::string_view name, float v) { line(name, real_text(v, 10, 5)); };
    real("_profile_U", pv.U);
    real("_profile_V", pv.V);
    real("_profile_W", pv.W);
    real("_profile_eta0", pv.ETA0);
    real("_profile_eta1", pv.ETA1);
    real("_profile_TCH_U", tch.U);
    real("_profile_TCH_V", tch.V);
    real("_profile_TCH_W", tch.W);
    real("_profile_TCH_X", tch.X);
    real("_profile_TCH_Y", tch.Y);
    real("_profile_TCH_Z", tch.Z);
    real("_pattern_step", pattern.STEP);
    real("_pattern_xmin", pattern.XMIN);
    real("_pattern_xmax", pattern.XMAX);
    real("_pattern_wave", pattern.WAVE);
    // Only the coefficients and shifts in use: the reader takes their number from the line.
    line("_pattern_background", value_list(pattern.BACK_COEF, pattern.NB_BACK_COEF));
    line("_pattern_shifts", value_list(pattern.SHIFTS, pattern.NB_SHIFTS));
    real("_pattern_CTHM", pattern.CTHM);
    real("_pattern_Rpolar", pattern.RPOLAR);
    real("_pattern_scale", pattern.SCALE);
}

void pattern_simulation(Lines& out) {
    out.section("[PATTERN SIMULATION]");
    const std::string beam = text(PDP_SIMU.pdp_beam);
    const char letter = beam == "neutrons" ? 'N' : beam == "synchrotron" ? 'S' : 'X';
    out(std::string("pdp_beam               = ") + letter +
        "           ! Simulation of powder diffraction pattern : N for neutrons / X for X-rays / S for synchrotron");
    out(key("pdp_Cu", 23) + tf(PDP_SIMU.pdp_cu));
    out(key("pdp_wave", 23) + real_text(PDP_SIMU.pdp_wave, 10, 5) +
        "  ! Wavelength used for powder diffraction pattern simulation");
    out(key("pdp_norma", 23) + real_text(PDP_SIMU.pdp_norma, 10, 5) + "  ! Normalization of powder diffraction pattern");
    beam_block(out, 'X', X_PROFILE, X_PROFILE_TCH, X_PATTERN);
    beam_block(out, 'S', S_PROFILE, S_PROFILE_TCH, S_PATTERN);
    beam_block(out, 'N', N_PROFILE, N_PROFILE_TCH, N_PATTERN);
    // The reader derives the broadening switches from these two values.
    out(key("particles_size", 23) + real_text(PARTICLE_SIZE, 10, 5));
    out(key("strains", 23) + real_text(STRAIN, 10, 5));
    out(text(PROFILE_FUNCTION) == "PV" ? "profile_function       = PV   ! PV / TCH"
                                       : "profile_function       = TCH  ! PV / TCH");
    out("plot_DSF               = " + one_zero(PDP_SIMU.plot_DSF));
    out("plot_PRF               = " + one_zero(PDP_SIMU.plot_PRF));
    out("plot_XY                = " + one_zero(PDP_SIMU.plot_XY));
    out("PRF_header             = " + one_zero(PDP_SIMU.PRF_header));
    out("auto_scaling           = " + one_zero(PDP_SIMU.auto_scaling));
}

// A whole-number element in three columns ending in the point, any other in the digits that
// read back as it; a blank always stands between two elements ("-1." fills its columns).
void append_element(std::string& line, float v) {
    const std::string s = real_text(v, 3, 0);
    if (!line.empty() && line.back() != ' ' && s.front() != ' ') line += ' ';
    line += s;
}

void user_matrices(Lines& out) {
    using namespace MATRIX_LIST_MODULE;
    const int n = std::min(NB_USER_MAT, N_USER_SLOTS);
    if (n <= 0) return;
    out.section("[USER TRANSFORMATION MATRICES]");
    for (int i = 1; i <= n; ++i) {
        const MATH_MODULE::Mat3& m = TRANSF_MAT(N_BUILTIN_MAT + i);
        std::string line = "MAT_" + base::fmt_I(i, 1) + base::blanks(18) + "=";
        for (int row = 1; row <= 3; ++row) {
            line += "  ";
            for (int column = 1; column <= 3; ++column) append_element(line, m(row, column));
        }
        out(line + "   !  " + text(USER_MAT_TEXT(i)));
    }
}

void user_shortcuts(Lines& out) {
    using namespace USER_MODULE;
    const int n = std::min(NB_SHORTCUTS, MAX_SHORTCUTS);
    if (n <= 0) return;
    out.section("[USER SHORTCUTS]       ! Only in expert mode");
    for (int i = 1; i <= n; ++i) {
        // The words line up in twenty columns; a longer word is written whole. The reader
        // keeps 64 characters from the one after the "=", so a 64-character line is written
        // without the blank before it.
        const std::string word = text(SHORTCUT_KW(i));
        const std::string details = text(SHORTCUT_DETAILS(i));
        out(base::pad(word, std::max<std::size_t>(20, word.size())) + (details.size() < 64 ? "   = " : "   =") +
            details);
    }
}

void all_sections(Lines& out) {
    external_applications(out);
    web_addresses(out);
    device(out);
    user(out);
    arrays_and_parameters(out);
    create_ins(out);
    command_line_arguments(out);
    programs(out);
    options(out);
    archive_and_report(out);
    pattern_simulation(out);
    user_matrices(out);
    user_shortcuts(out);
}

void show_settings() {
    const std::string ini = text(MIRVANTE_MODULE::MIRVANTE.ini_file);
    IO_MODULE::WRITE_INFO("");
    // Without a file the header names none (no "local file" of no name), and the way to make
    // one is named.
    if (ini.empty()) {
        IO_MODULE::WRITE_INFO(" Current MIRVANTE setting file: none (no mirvante.ini read, the defaults are in use)");
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  SAVE_SETTINGS writes the settings in use into mirvante.ini in the current folder.");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    // A name with a folder in it was found in the installation folder.
    const bool installed = ini.find_first_of("/\\") != std::string::npos;
    IO_MODULE::WRITE_INFO(" Current MIRVANTE setting file: " + ini + (installed ? "" : " (local file)"));
    IO_MODULE::WRITE_INFO("");
    Lines out(false);
    all_sections(out);
}

// Writes the settings file whole (base::OpenMode::Whole): false when any step fails, the
// settings file then left as it was. The file in use is replaced, whatever the case of its
// name ("MIRVANTE.ini" is the same file), and keeps its mode.
bool save_settings() {
    constexpr int unit = SETTINGS_FILE::INI_UNIT;
    const std::string target = base::resolve_existing(SAVE_MODE).value_or(std::string(SAVE_MODE));
    if (base::open_unit(unit, target, base::OpenMode::Whole) != 0) return false;
    Lines out(true);
    out("***********************************************");
    out("*                                             *");
    out("*      M I R V A N T E   s e t t i n g s      *");
    out("*                                             *");
    out("***********************************************");
    out("");
    all_sections(out);
    if (out.failed()) {
        base::discard_unit(unit);
        return false;
    }
    return base::close_unit(unit) == 0;
}

}  // namespace

void OUTPUT_SETTING(std::string_view mode) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "output_setting");
    if (base::trim_view(mode) != SAVE_MODE) {
        show_settings();
        return;
    }
    const bool saved = save_settings();
    IO_MODULE::WRITE_INFO("");
    (saved ? IO_MODULE::REMARK : IO_MODULE::REFUSE)(saved ? " > MIRVANTE settings has been saved in mirvante.ini file in the current folder."
                                : " !! MIRVANTE settings could not be saved: mirvante.ini cannot be written in the "
                                  "current folder !!");
    IO_MODULE::WRITE_INFO("");
}
