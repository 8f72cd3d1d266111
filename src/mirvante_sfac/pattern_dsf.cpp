// The Debye-Scherrer film plot file "mirvante_DSF.pgf" (unit 78) of a 2theta geometry
// listing: its header, one point per reflection labelled with its indices, the end line,
// and the closing with its announcement and the plotting program.
//
// The plotting program is started on the file as it was written, "mirvante_DSF.pgf" (on a
// file system that tells case apart the upper-case spelling of the message is another
// file). The legend keeps a long space-group symbol whole. A file that cannot be created is
// named in one line; the listing goes on without it and nothing is announced or plotted.
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"
#include "src/mirvante_sfac/pattern_files.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr const char* DSF_FILE = "mirvante_DSF.pgf";

// The file of this run is open and takes lines.
bool dsf_open = false;

void put(const std::string& text) { base::write_line(pattern_files::DSF_UNIT, text); }

std::string f10(float v) { return base::fmt_F(v, 10, 5); }

}  // namespace

void CREATE_DSF_HEADER(float two_theta_min, float two_theta_max, int num_ref) {
    dsf_open = pattern_files::open_output(pattern_files::DSF_UNIT, DSF_FILE);
    if (!dsf_open) return;
    const std::string rule = "#" + std::string(70, '-');
    const auto& p = UNIT_CELL.PARAM;
    const std::string legend =
        base::trim(base::adjustl(f10(WAVELENGTH) + " A / SG = " + base::trim(SPG.HM_SYMBOL) + ")"));

    put("# hkl list generation");
    put(rule);
    put("# Wavelength:      " + f10(WAVELENGTH));
    put("# 2theta_min:      " + f10(two_theta_min));
    put("# 2theta_max:      " + f10(two_theta_max));
    put("# Space group:     " + base::pad(SPG.HM_SYMBOL, 20));
    put("# Cell parameters: " + f10(p[0]) + f10(p[1]) + f10(p[2]));
    put("# Cell angles:     " + f10(p[3]) + f10(p[4]) + f10(p[5]));
    put(rule);
    put("#");
    put("# X SPACE         : 1 3");
    put("# MAIN LEGEND TEXT: Debye Scherrer film (wave=" + legend);
    put("# X LEGEND TEXT   : 2Theta(deg)");
    put("# X LEGEND POSITION AND ROTATION:     0.60  0.60  0.0");
    std::string line = "# XMIN XMAX       : ";
    for (float v : {two_theta_min, two_theta_max, two_theta_min, two_theta_max}) line += " " + base::fmt_F(v, 12, 5);
    put(line + " 1  1  1");
    put("# X AND Y GRADUATIONS:   0  0  2  0");
    put("# WRITE TEXT      : 1 0 0 0");
    put("# FRAME FEATURES  : 0.70  0.05  0  1  0  1  0 -3  0 -1  0");
    put("# BACKGROUND PLOT COLOR  :  RGB(125,125,125)");
    put("# TEXT FONTS:     Typeface               point     italic  underline  strikeout       bold");
    put("#   X LEGEND:  Courier New               14          F          F          F          T");
    put("# NUMBER OF PATTERNS: 1");
    put(rule);
    put("# >>>>>>>> PATTERN #: 1");
    put("#             TITLE : Debye Scherrer film");
    put("#  NUMBER OF POINTS : " + base::fmt_I(num_ref, 6));
    put("#            MARKER : 8");
    put("#          RGBCOLOR : RGB(0,  0,  0)");
    put("#              SIZE : 4.5");
    put("#             STYLE : 0");
    put("#         PEN WIDTH : 2");
    put("#   DATA: X COMM");
}

void WRITE_DSF_POINT_LINE(const Hkl_Tools::Hkl_Entry_Record& reflection, float two_theta) {
    if (!dsf_open) return;
    std::string line = base::fmt_F(two_theta, 7, 3) + base::blanks(6) + "(";
    for (int k = 0; k < 3; ++k) line += base::fmt_I(reflection.Hkl[static_cast<std::size_t>(k)], 4);
    put(line + ")");
}

void WRITE_DSF_END_LINE() {
    if (dsf_open) put("# END OF FILE");
}

void CLOSE_DSF_FILE() {
    if (!dsf_open) return;
    dsf_open = false;
    if (!IO_MODULE::CLOSE_OUTPUT_FILE(pattern_files::DSF_UNIT, DSF_FILE)) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" ... MIRVANTE_DSF.pgf has been created (Debye Sherrer film in .PGF format for Quendral).");
    IO_MODULE::WRITE_INFO("");
    pattern_files::start_plotter(DSF_FILE);
}
