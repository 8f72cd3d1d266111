// The PM2K peak-list file "PM2K_hkl.inp" (unit 76) and the Lorentz-polarisation factor.
//
// The file is opened by CREATE_PM2K_OUT, receives one peak line per listed reflection from
// CREATE_PM2K and is finished by CLOSE_PM2K, where it is completed under its name. When it
// cannot be created, one line names it and the cause and the later steps do nothing, so the
// listing goes on without it.
#include <cmath>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"
#include "zanf/Numeric_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr int PM2K_UNIT = 76;
constexpr const char* PM2K_FILE = "PM2K_hkl.inp";

// The file of this run is open and takes peak lines.
bool pm2k_open = false;

constexpr const char* C1 = "         /* unit cell parameters in nm */";
constexpr const char* C2 = "         /* cell angles in deg. */";
constexpr const char* C3 = "         /* monoclinic beta angle in deg. */";

void put(std::string_view text) { base::write_line(PM2K_UNIT, base::trim(text)); }

// A length in nm (F12.8) and an angle in degrees (F10.5).
std::string nm(float angstrom) { return base::fmt_F(angstrom / 10.0f, 12, 8); }
std::string deg(float degrees) { return base::fmt_F(degrees, 10, 5); }

}  // namespace

void CREATE_PM2K_OUT() {
    pm2k_open = false;
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(PM2K_FILE)) return;
    // Written whole: the file takes its name at CLOSE_PM2K, an earlier one stays until then.
    if (const int status = base::open_unit(PM2K_UNIT, PM2K_FILE, base::OpenMode::Whole); status != 0) {
        IO_MODULE::REFUSE_FRAMED("  !! The file PM2K_hkl.inp can not be created (" + base::status_text(status) +
                                     ") !!");
        return;
    }
    pm2k_open = true;
    base::write_line(PM2K_UNIT, "// Part of input file for PM2K ");
    put("");
    put("// add spectral components");
    put("addWavelength(" + nm(WAVELENGTH) + ", 1)");
    put("");
    put("// define cell parameters");

    std::string phase = base::trim(SPG.HM_SYMBOL);
    std::erase(phase, ' ');
    const std::string phase_end = "\"" + phase + "\")";
    const auto& p = UNIT_CELL.PARAM;
    const std::string system = base::trim(SPG.CRYS_SYSTEM);
    // A trigonal phase takes the block of the axes it is described on.
    const bool trigonal = system == "Trigonal";
    if (system == "Triclinic") {
        put("par aTricl " + nm(p[0]) + C1);
        put("par bTricl " + nm(p[1]));
        put("par cTricl " + nm(p[2]));
        put("par alphaTricl " + deg(p[3]) + C2);
        put("par betaTricl  " + deg(p[4]));
        put("par gamaTricl  " + deg(p[5]));
        put("addPhase(aTricl, bTricl, cTricl, alphaTricl, betaTricl, gamaTricl, " + phase_end);
    } else if (system == "Monoclinic") {
        put("par aMonocl " + nm(p[0]) + C1);
        put("par bMonocl " + nm(p[1]));
        put("par cMonocl " + nm(p[2]));
        put("par betaMonocl " + deg(p[4]) + C3);
        put("addPhase(aMonocl, bMonocl, cMonocl, 90, betaMonocl, 90, " + phase_end);
    } else if (system == "Orthorhombic") {
        put("par aOrtho " + nm(p[0]) + C1);
        put("par bOrtho " + nm(p[1]));
        put("par cOrtho " + nm(p[2]));
        put("addPhase(aOrtho, bOrtho, cOrtho, 90, 90, 90, " + phase_end);
    } else if (system == "Tetragonal") {
        put("par aTetra " + nm(p[0]) + C1);
        put("par cTetra " + nm(p[2]));
        put("addPhase(aTetra, aTetra, cTetra, 90, 90, 90, " + phase_end);
    } else if (system == "Rhombohedral" || (trigonal && !SPG.HEXAGONAL_AXES)) {
        put("par aRhomb " + nm(p[0]) + C1);
        put("par alphaRhomb " + deg(p[3]));
        put("addPhase(aRhomb, aRhomb, aRhomb, alphaRhomb, alphaRhomb, alphaRhomb, " + phase_end);
    } else if (system == "Hexagonal" || trigonal) {
        put("par aHexa " + nm(p[0]) + C1);
        put("par cHexa " + nm(p[2]));
        put("addPhase(aHexa, aHexa, cHexa, 90, 90, 120, " + phase_end);
    } else if (system == "Cubic") {
        put("par aCub " + nm(p[0]) + C1);
        put("addPhase(aCub, aCub, aCub, 90, 90, 90, " + phase_end);
    }
    put("");
    put("// reflections list for PM2K");
}

void CREATE_PM2K(int n, const Hkl_Tools::Hkl3& hkl, float intensity) {
    if (!pm2k_open) return;
    std::string line = "addPeak(";
    for (int k = 0; k < 3; ++k) line += base::fmt_I(hkl[static_cast<std::size_t>(k)], 4) + ",";
    line += " int_" + std::to_string(n);
    line += base::blanks(n < 10 ? 3 : (n < 100 ? 2 : 1));
    // A NaN intensity counts as not negative.
    line += intensity < 0.0f ? std::string("1000.") : base::fmt_F_whole(1000.0f * intensity, 10, 2, base::NumberLayout::free);
    line += " min 0.)";
    put(line);
}

void CLOSE_PM2K() {
    if (!pm2k_open) return;
    put("");
    pm2k_open = false;
    if (!IO_MODULE::CLOSE_OUTPUT_FILE(PM2K_UNIT, PM2K_FILE)) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REMARK(
        " ... PM2K_hkl.inp file has been created : hkl reflections list has to be copied in the PM2K input file.");
    IO_MODULE::WRITE_INFO("");
}

float CALCUL_LP(std::string_view letter, float two_theta) {
    using PATTERN_PROFILE_MODULE::CURRENT_PATTERN;
    const float theta = 0.5f * two_theta;
    const float c = CURRENT_PATTERN.CTHM;
    const float k = CURRENT_PATTERN.RPOLAR;
    const float cos2t = Numeric_Tools::Cos_Deg(two_theta);
    const float sint = Numeric_Tools::Sin_Deg(theta);
    const float denominator = 2.0f * sint * sint * Numeric_Tools::Cos_Deg(theta);
    // At 2theta = 180 (cos theta about 0) the factor has no finite value: 0 is given.
    if (!(std::fabs(denominator) > 1.0e-6f)) return 0.0f;
    float lp = (1.0f - k + k * c * cos2t * cos2t) / denominator;
    if (!letter.empty() && letter[0] == 'X') lp = 2.0f * lp;
    return lp;
}
