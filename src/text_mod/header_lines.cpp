#include <array>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/text_mod.h"
#include "src/text_mod/identity.h"

namespace TEXT_MODULE {

namespace {

using namespace IDENTITY;

// Gives the + chains below a std::string operand, since a literal and a string_view cannot be
// joined directly with +.
std::string text(std::string_view s) { return std::string(s); }
// The parentheses select the constructor that repeats a character: indented(3, "get") gives three
// blanks and then "get", six characters in all. The count must not be negative, because the cast
// would turn it into a huge size and the constructor would throw. The result is a new string, so a
// temporary passed as s only has to last for the call.
std::string indented(int blanks, std::string_view s) { return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(s); }

}  // namespace

void DEF_HEADER_LINES() {
    // The line numbers are fixed: the LaTeX introduction marks lines up by their number.
    const std::array<std::string, 66> lines = {
        std::string(),
        std::string(),
        indented(3, "MIRVANTE has been created to perform basic " + text(NAME_WORDS) + " or"),
        indented(3, "get crystallographic informations."),
        indented(3, text(LIBRARY_CREDIT[0])),
        indented(3, text(LIBRARY_CREDIT[1])),
        indented(3, text(LIBRARY_CREDIT[2])),
        indented(3, text(LIBRARY_CREDIT[3])),
        std::string(),
        std::string(),
        indented(4, "Principal tools implemented in MIRVANTE:"),
        indented(5, ". unit cell volume calculation"),
        indented(5, ". space group informations: space group features, Wyckoff positions,"),
        indented(7, "symmetry operators, extinctions ..."),
        indented(5, ". calculation of d_hkl, Q_hkl, 2theta_hkl (including with a propagation wave vector)"),
        indented(5, ". hkl generation for a given space group (simulation of a Debye-Scherrer film with"),
        indented(7, "equal intensities Bragg peaks)"),
        indented(5, ". structure factor calculation (Xrays, neutrons, electrons)"),
        indented(5, ". simulation of powder diffraction pattern (X, neutrons)"),
        indented(5, ". geometric calculations: interatomic distances, angles, connectivity,"),
        indented(7, "bond valence sums (BVS), centroid coordinates, angles between 2 vectors in direct"),
        indented(7, "and reciprocal space, ..."),
        indented(5, ". atomic features: weight, density, electronic configuration, ionic and Shannon"),
        indented(7, "radii, neutron data, X-rays data ..."),
        indented(5, ". molecular informations: molecular weight, density ..."),
        indented(5, ". absorption coefficient calculation (X-rays, neutrons) and transmission"),
        indented(7, "calculation"),
        indented(5, ". transformation of unit cell, atomic coordinates and hkl files"),
        indented(5, ". statistics on hkl file and sort of hkl data"),
        indented(5, ". search for systematic extinctions and space group"),
        indented(5, ". ADP parameters conversion"),
        indented(5, ". create HTML report from a CIF file"),
        indented(5, ". etc."),
        std::string(),
        indented(3, "MIRVANTE can be run through an input file containing a list of keywords,"),
        indented(3, "defining the type of " + text(NAME_WORDS) + " that will be performed,"),
        indented(3, "or in an interactive mode, by entering keywords at the MIRVANTE prompt."),
        std::string(),
        indented(3, "Crystallographic features can be read from different types of input files :"),
        indented(8, ".CFL"),
        indented(8, ".INS/.RES file (SHELXL)"),
        indented(8, ".CIF file"),
        indented(8, ".PCR file (KESTRANE)"),
        indented(8, ".CEL file (PowderCELL)"),
        std::string(),
        indented(3, "Alternatively, particular jobs can be performed by MIRVANTE when special"),
        indented(3, "arguments are passed to MIRVANTE through the command line (see MIRVANTE"),
        indented(3, "command line arguments section)."),
        std::string(),
        indented(3, "Online help can be obtained by typing \"MAN\" or \"HELP\" at the \"Enter input"),
        indented(3, "file\" (menu option #2) or \"Enter keyword:\" (menu option #1) prompt:"),
        indented(6, "d:\\> mirvante"),
        indented(10, "> Enter keyword : man"),
        indented(3, "or launching MIRVANTE program with \"MAN\" or \"HELP\" as argument:"),
        indented(6, "d:\\> mirvante man"),
        indented(3, "Details on the meaning of keywords can be obtained by typing the"),
        indented(3, "corresponding keyword at the \"Enter keyword :\" prompt or launching MIRVANTE"),
        indented(3, "program with the corresponding keyword(s) as argument(s):"),
        indented(6, "d:\\> mirvante MAN CELL"),
        std::string(),
        indented(3, "Recommendations:"),
        indented(3, "To get all potential of MIRVANTE, it is recommended to define the MIRVANTE"),
        indented(3, "environment variable, that has to point to the folder where MIRVANTE has been"),
        indented(3, "installed (ex: d:\\>progs). Furthermore, some special options of MIRVANTE can not"),
        indented(3, "be fully executed if QUENDRAL (" + text(PLOTTER_WEB) + ") has"),
        indented(3, "not been installed previously."),
    };
    int n = 0;
    // The padded text is stored in the table's own strings, so nothing refers to the local array
    // once it is destroyed on return.
    for (const std::string& line : lines) HEADER_LINE(++n) = base::pad(line, TEXT_LINE_LENGTH);
}

}  // namespace TEXT_MODULE
