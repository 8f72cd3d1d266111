// The building blocks of the simulated-pattern files: output names, the common header
// (WRITE_PAT_HEADER), the PRF and XY line layouts, the decimals of the PRF point lines, the
// two stops of the PRF file and the start of the plotting program.
//
// Where the plain reading would go wrong, the files do the sound thing:
// - an output name keeps the folder of the input file: only the file-name part is cut at its
//   first ".", so a "." in a folder name neither moves the files elsewhere nor empties the
//   stem, and a name without "." keeps its whole name;
// - the plotting program gets the file name as its one argument (no shell line), so any
//   character of the input file's name stays inside the name.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Runner.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"
#include "src/mirvante_sfac/pattern_files.h"
#include "src/mirvante_sfac/pattern_sim.h"

namespace pattern_files {

using namespace GLOBAL_VARIABLES;
using PATTERN_PROFILE_MODULE::PATTERN_PARAMETERS;

// The CIF file is tested first, so it wins when both keywords were given with a name. A keyword
// whose file name is blank does not count: a blank CIF name falls through to the INS test, and two
// blank names give none.
InputKind input_kind() {
    if (KEYWORD_READ_CIF && !base::is_blank(FILENAME_IN.CIF)) return InputKind::cif;
    if (KEYWORD_READ_INS && !base::is_blank(FILENAME_IN.INS)) return InputKind::ins;
    return InputKind::none;
}

// The choice is left to input_kind, so the name returned here and the kind tested in the header
// and title code agree. The result is empty when there is no input file; output_names therefore
// tests the kind before it asks for a stem.
std::string input_file_name() {
    switch (input_kind()) {
        case InputKind::cif:
            return base::trim(FILENAME_IN.CIF);
        case InputKind::ins:
            return base::trim(FILENAME_IN.INS);
        default:
            return "";
    }
}

// The search for the dot starts after the last slash, which keeps dots in folder names out of it.
// For "a.b/run.1.cif" the slash is at 3, the search starts at 4 and meets the dot at 7, so the
// stem is "a.b/run".
std::string output_stem(std::string_view input_name) {
    const std::string name = base::trim(input_name);
    const std::size_t slash = name.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = name.find('.', start);
    // With no dot in the file-name part there is nothing to cut; npos must not be used as a
    // position below.
    if (dot == std::string::npos) return name;
    return base::trim(std::string_view(name).substr(0, dot));
}

// The three names share one stem and differ only in their extension, and the beam letter keeps an
// X-ray and a neutron pattern of the same input apart. Without an input file, beam "x" gives
// "mirvante_pat_x.prf" in lower case; with "cell.cif" it gives "cell_pat_x.PRF" in upper case. On
// a file system that tells case apart the extension must be kept exactly as built here.
OutputNames output_names(std::string_view beam_letter) {
    const std::string letter = base::trim(beam_letter);
    if (input_kind() == InputKind::none) {
        const std::string stem = "mirvante_pat_" + letter;
        return {stem + ".prf", stem + ".xy", stem + ".pdpf"};
    }
    const std::string stem = output_stem(input_file_name()) + "_pat_" + letter;
    return {stem + ".PRF", stem + ".XY", stem + ".PDPF"};
}

// Only a lower-case "x" is taken as X-rays; any other letter, an upper-case "X" included, gives
// the neutron word.
std::string beam_word(std::string_view beam_letter) {
    return base::trim(beam_letter) == "x" ? "X-ray" : "neutrons";
}

// Size comes before strain, and each part is added only when its broadening is switched on, so the
// text is empty when neither is. The same string goes into the file headers and the PRF title,
// which keeps the two in agreement.
std::string broadening_string() {
    using namespace PATTERN_PROFILE_MODULE;
    std::string text;
    if (SIZE_BROADENING) {
        if (SIZE_FROM_Y) {
            text = " [particle size: Y=" + base::fmt_F(SIZE_Y, 8, 5) + " }";
        } else {
            text = " [particle size=" + base::fmt_F(PARTICLE_SIZE, 8, 2) + " A]";
        }
    }
    if (STRAIN_BROADENING) {
        text = base::trim(text);
        if (STRAIN_FROM_U) {
            text += " (strains U= " + base::fmt_F(STRAIN_U, 8, 5) + ")";
        } else {
            // The factor 10000 prints a fractional strain in parts per ten thousand: 0.0015 is
            // shown as 15.000. The text is not a format string, so both percent signs are written.
            text += " (strains=" + base::fmt_F(10000.0f * STRAIN, 8, 3) + " %%)";
        }
    }
    return text;
}

// The result is the first line of the PRF block, so it must stay on one line. Without an input
// file the middle part is empty and the broadening text follows the program name directly.
std::string prf_title(std::string_view beam, std::string_view broadening) {
    std::string input;
    switch (input_kind()) {
        case InputKind::cif:
            input = "(input CIF file : " + input_file_name() + ")";
            break;
        case InputKind::ins:
            input = "(input INS file : " + input_file_name() + ")";
            break;
        default:
            break;
    }
    std::string title = "Simulation of ";
    title += base::trim(beam);
    title += " diffraction pattern. PRF file created by MIRVANTE ";
    title += input;
    title += base::trim(broadening);
    return base::trim(title);
}

// Every line starts with "!", which sets the header apart from the data after it; the unit must
// already be open. STEP, SCALE, background, CTHM and RPOLAR come from the pattern argument,
// because a simulation may rescale the current pattern before the header is written. The profile,
// broadening, space group and cell are read from the global state at the time of the call.
void write_pat_header(int unit, float wavelength, float two_theta_min, float two_theta_max,
                      const StrFactor_Tools::Atom_Set& atoms, std::string_view broadening, std::string_view beam,
                      const PATTERN_PARAMETERS& pattern) {
    using namespace PATTERN_PROFILE_MODULE;
    auto put = [unit](const std::string& text) { base::write_line(unit, text); };
    const std::string s110 = "!" + std::string(110, '-');
    const std::string s80 = "!" + std::string(80, '-');

    put(s110);
    put("!      Simulation of " + base::trim(beam) + " diffraction pattern. XY file created by MIRVANTE " +
        base::trim(broadening));
    put(s110);
    switch (input_kind()) {
        case InputKind::cif:
            put("! . Input CIF file : " + input_file_name());
            break;
        case InputKind::ins:
            put("! . Input INS file : " + input_file_name());
            break;
        default:
            break;
    }
    put("! ");
    put("! Diffraction pattern features :");
    put("!   . Wavelength  (A)               = " + base::fmt_F(wavelength, 12, 5));
    put("!   . 2theta_min  (deg.)            = " + base::fmt_F(two_theta_min, 8, 3));
    put("!   . 2theta_max  (deg.)            = " + base::fmt_F(two_theta_max, 8, 3));
    put("!   . 2theta_step (deg.)            = " + base::fmt_F(pattern.STEP, 8, 3));
    put("!   . Scale factor                  = " + base::fmt_E(pattern.SCALE, 10, 2));
    std::string line = "!   . Polynomial background         = ";
    for (float c : pattern.BACK_COEF) line += " " + base::fmt_F(c, 12, 3);
    put(line);
    // The shifts the points carry (SHIFT_2TH's when it was given).
    line = "!   . Zero shifts                   = ";
    // SHIFT_2THETA counts its terms from 1, unlike the arrays indexed from 0 further down.
    for (int k = 1; k <= 3; ++k) line += " " + base::fmt_F(GLOBAL_VARIABLES::SHIFT_2THETA(k), 8, 3);
    put(line);
    put("!   . CTHM                          =  " + base::fmt_F(pattern.CTHM, 8, 3));
    put("!   . Rpolar                        =  " + base::fmt_F(pattern.RPOLAR, 8, 3));
    // The line appears only when a normalisation is in force, so its absence tells the reader that
    // the scale factor above was used as given.
    if (PATTERN_NORMALIZE()) put("!   . Normalization                 = " + base::fmt_F(PDP_SIMU.pdp_norma, 8, 2));
    // Only the first two letters of the profile name are compared. Any name that does not begin
    // with "PV" is described as the TCH profile, whose parameters are held in a separate record.
    if (base::starts_with(PROFILE_FUNCTION, "PV")) {
        put("!   . Pseudo-Voigt profile function  :  PV =  eta*L + (1-eta)*G");
        put("!                                      eta = eta0 + 2Theta*eta1");
        put("!       . Lorentzian components      : eta0 = " + base::fmt_F(CURRENT_PROFILE.ETA0, 8, 3));
        put("!                                      eta1 = " + base::fmt_F(CURRENT_PROFILE.ETA1, 8, 3));
        put("!       . Profile UVW parameters  (Cagliotti formula)");
        put("!                                         U = " + base::fmt_F(CURRENT_PROFILE.U, 8, 4));
        put("!                                         V = " + base::fmt_F(CURRENT_PROFILE.V, 8, 4));
        put("!                                         W = " + base::fmt_F(CURRENT_PROFILE.W, 8, 4));
    } else {
        const PROFILE_PARAMETERS& p = CURRENT_PROFILE_TCH;
        put("!   . TCH Voigt profile function  :  V=G@L");
        put("!           HG**2 = U.tan(theta)**2 + V.tan(theta) + W");
        put("!           HL    = X.tan(theta)    + Y/cos(theta) + Z");
        put("!       . Profile parameters:");
        put("!              U = " + base::fmt_F(p.U, 8, 4));
        put("!              V = " + base::fmt_F(p.V, 8, 4));
        put("!              W = " + base::fmt_F(p.W, 8, 4));
        put("!              X = " + base::fmt_F(p.X, 8, 4));
        put("!              Y = " + base::fmt_F(p.Y, 8, 4));
        put("!              Z = " + base::fmt_F(p.Z, 8, 4));
    }
    if (SIZE_BROADENING) {
        if (SIZE_FROM_Y) {
            put("!   . Particle size : Y = " + base::fmt_F(SIZE_Y, 8, 2));
        } else {
            put("!   . Particle size  = " + base::fmt_F(PARTICLE_SIZE, 8, 2) + " A");
        }
    }
    if (STRAIN_BROADENING) {
        if (STRAIN_FROM_U) {
            put("!   . Strains      U = " + base::fmt_F(STRAIN_U, 8, 5));
        } else {
            put("!   . Strains        = " + base::fmt_F(10000.0f * STRAIN, 8, 3) + " %%");
        }
    }
    put(s80);
    put("! ");
    put("! Structural data:");
    put("!   . Space group: " + base::trim(SPG.HM_SYMBOL));
    line = "!   . Cell parameters: ";
    // The first three cell values are lengths, written with four decimals; the last three are
    // angles, written with two.
    for (int k = 0; k < 3; ++k) line += base::fmt_F(UNIT_CELL.PARAM[static_cast<std::size_t>(k)], 10, 4);
    for (int k = 3; k < 6; ++k) line += base::fmt_F(UNIT_CELL.PARAM[static_cast<std::size_t>(k)], 8, 2);
    put(line);
    put("!   . Atoms (x y z Biso %occ): " + base::fmt_I(atoms.N_ATOMS, 6));
    // The atom count and the array are separate members of the set, so the loop stops at the
    // smaller of the two and cannot read past the array. The line above still shows the count as
    // stored.
    const int n = std::min<int>(atoms.N_ATOMS, static_cast<int>(atoms.ATOM.size()));
    for (int i = 0; i < n; ++i) {
        const auto& a = atoms.ATOM[static_cast<std::size_t>(i)];
        line = "! " + base::blanks(5) + base::fmt_A(base::trim(a.LABEL), 6) + base::fmt_A(base::trim(a.CHEM_SYMBOL), 6);
        // A value wider than its field at the width it needs, apart from the one before it.
        for (int k = 0; k < 3; ++k) base::append_F_free(line, a.X[static_cast<std::size_t>(k)], 10, 5);
        base::append_F_free(line, a.BISO, 8, 4);
        base::append_F_free(line, a.OCC, 8, 4);
        put(line);
    }
    put(s80);
}

// The result is the number of decimals for all the count columns of the PRF file, chosen once from
// the largest count so that the columns stay uniform. A value of -1 means that y_max is NaN or
// infinite; the caller must test for it before opening any file that uses the result.
int prf_decimals(float y_max) {
    // A count is a finite number; the fields are tab-separated, so one of 10^7 or more is
    // written with no decimals at the width it needs.
    if (!std::isfinite(y_max)) return -1;
    // Each further digit before the point costs one decimal, which keeps the largest count within
    // 8 columns: 99.12345 has five decimals, 12345.67 has two and 999999.5 has one. The tests must
    // stay in rising order, since the first one that holds decides.
    if (y_max < 100.0f) return 5;
    if (y_max < 1000.0f) return 4;
    if (y_max < 10000.0f) return 3;
    if (y_max < 100000.0f) return 2;
    if (y_max < 1000000.0f) return 1;
    return 0;
}

// The values follow the order of the PRF column titles, with the difference worked out here from
// the two counts. The caller passes the same string for each point, so its storage is reused
// instead of being allocated per line.
void prf_point_line(std::string& line, float two_theta, float y_obs, float y_cal, float back, int decimals) {
    line.clear();
    base::append_F(line, two_theta, 12, 4);
    for (float v : {y_obs, y_cal, y_obs - y_cal, back}) {
        line += '\t';
        // Tab-separated: a difference too wide for the 8 columns takes the width it needs.
        line += base::fmt_F_whole(v, 8, decimals, base::NumberLayout::free);
    }
}

// Reflection lines follow the point lines and use the same columns. The four count columns are
// left blank, Posr holds 0, the indices stand in brackets and the last column holds 0 and 1. The
// number of tabs must match the title line, or the indices would land under another title.
std::string prf_reflection_line(float two_theta, const Hkl_Tools::Hkl3& hkl) {
    std::string line = base::fmt_F(two_theta, 12, 4);
    for (int k = 0; k < 4; ++k) line += "\t" + base::blanks(8);
    line += "\t" + base::blanks(7) + "0";
    line += "\t(";
    // An index of a large cell past the three columns takes the width it needs, apart.
    for (int k = 0; k < 3; ++k) line += base::fmt_I_free(hkl[static_cast<std::size_t>(k)], 3);
    line += ")\t" + base::fmt_I(0, 3) + base::fmt_I(1, 3);
    return line;
}

// The assignment replaces the content left from the previous point by two blanks. Counts keep five
// decimals whatever their size, so this layout does not depend on prf_decimals.
void xy_line(std::string& line, float two_theta, float counts) {
    line.assign(2, ' ');
    base::append_F(line, two_theta, 15, 5);
    line += "  ";
    line += base::fmt_F_whole(counts, 15, 5, base::NumberLayout::free);
}

// Called when prf_decimals gives -1, before the XY and PRF files are opened. The stop must not
// return, because the caller would go on to write with the negative number of decimals.
void stop_count_too_high() {
    IO_MODULE::WRITE_INFO("");
    for (const char* text : {
             " !! ----------------------------------------------------------------------------------------- !!",
             " !!                                                                                           !!",
             " !!                          Problem of writing format in PRF file                            !!",
             " !! Possible reason: Ymax too high due to wrong value of scale factor or very high value of   !!",
             " !! background in mirvante.ini setting file. Mirvante will be stopped.                        !!",
             " !!                                                                                           !!",
             " !! ----------------------------------------------------------------------------------------- !!"})
        IO_MODULE::WRITE_INFO(text);
    base::stop_on_failure();
}

// Called from inside the point loop, after the failed write has been reported with its status,
// while the PRF file is still open.
void stop_point_line_not_written() {
    IO_MODULE::WRITE_INFO("");
    for (const char* text : {" !! ---------------------------------------------------------------------- !!",
                             " !!                                                                        !!",
                             " !! Problem of writing format in PRF file; decrease the scale factor value !!",
                             " !!                        Mirvante will be stopped.                       !!",
                             " !!                                                                        !!",
                             " !! ---------------------------------------------------------------------- !!"})
        IO_MODULE::WRITE_INFO(text);
    IO_MODULE::WRITE_INFO("");
    base::stop_on_failure();
}

// True means that the unit is open and takes lines; the file gets its name only when it is closed,
// so a successful open must be followed by CLOSE_OUTPUT_FILE. On false the caller has to skip all
// writing and closing for that unit.
bool open_output(int unit, const std::string& name) {
    // A file the unit still holds was never finished: it does not take its name.
    base::discard_unit(unit);
    // A name that this run also reads as input is refused before the open, so that an output
    // cannot replace its own source.
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) return false;
    const int status = base::open_unit(unit, name, base::OpenMode::Whole);
    if (status == 0) return true;
    IO_MODULE::REFUSE("  !! The file " + name + " can not be created (" + base::status_text(status) + ") !!");
    return false;
}

void start_plotter(const std::string& name) {
    // A blank setting means that no plotting program is configured, and nothing is said. The
    // setting serves only as this switch; the program is started by the name in SETTINGS_FILE.
    if (base::is_blank(MIRVANTE_MODULE::QUENDRAL_EXE)) return;
    // The exit status says nothing about the file and is not looked at.
    if (base::run_program({std::string(SETTINGS_FILE::QUENDRAL_EXE_NAME), name}) < 0)
        IO_MODULE::REMARK("  !! The program " + std::string(SETTINGS_FILE::QUENDRAL_EXE_NAME) +
                              " could not be started !!");
}

}  // namespace pattern_files

// This entry builds the two texts itself and hands them back through broadening and beam, so that
// a caller can use them again, for instance in a title. It shows CURRENT_PATTERN as it stands at
// the call: after an automatic scaling the header would give the changed scale factor.
// CREATE_DIFFRACTION_PATTERN therefore uses the namespace routine with a copy taken beforehand.
void WRITE_PAT_HEADER(int unit, std::string_view beam_letter, float wavelength, float two_theta_min,
                      float two_theta_max, const StrFactor_Tools::Atom_Set& atoms, std::string& broadening,
                      std::string& beam) {
    broadening = pattern_files::broadening_string();
    beam = pattern_files::beam_word(beam_letter);
    pattern_files::write_pat_header(unit, wavelength, two_theta_min, two_theta_max, atoms, broadening, beam,
                                    PATTERN_PROFILE_MODULE::CURRENT_PATTERN);
}
