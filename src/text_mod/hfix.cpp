// The SHELXL hydrogen-placement reference text shown by the HFIX keyword.
#include <array>
#include <string_view>

#include "src/IO_console.h"
#include "src/text_mod.h"

namespace TEXT_MODULE {

namespace {

// Trailing blanks are part of the lines as printed.
constexpr std::array<std::string_view, 35> kHfixLines = {
    "",
    " SHELXL HFIX instructions :",
    "",
    "  . methine  CH              : HFIX   13   -1.20 C",
    "  . aromatic CH              : HFIX   43   -1.20 C",
    "  . Acetylenic C-H           : HFIX  163   -1.20 C ",
    "",
    "  . methylene group CH2      : HFIX   23   -1.20 C",
    "",
    "  . methyl group CH3         : HFIX   33   -1.50 C (staggered geometry)",
    "                               HFIX  123   -1.50 C (idealised disordered group [2 positions])",
    "                               HFIX  137   -1.50 C (idealised group with torsion angles fro electronic density",
    "",
    "  . idealized planar C6 ring (C-C dist = 1.39 A) : HFIX 56",
    "  . idealized planar C5 ring (C-C dist = 1.42 A) : HFIX 66",
    "",
    "  . idealized water molecule (O-H dist = 0.88 A, H-H dist = 1.37 A) ",
    "",
    "  . Hydroxyl O-H group       : HFIX   83   -1.50 O (idealized hydroxyl group, staggered geometry) ",
    "                               HFIX  147   -1.50 O (idealized hydroxyl group, torsion angle from electron density) ",
    "",
    "  . Terminal X=CH2           : HFIX   93   -1.20 X ",
    "",
    "  . Terminal X=BH            : HFIX  153   -1.20 B ",
    "",
    "",
    "  Default effective X-H and X-D distances for T = -123.0C",
    "  AFIX m =     1     2     3     4   4[N]  3[N]  15[B]  8[O]     9   9[N]   16",
    "  d(X-H) =  1.00  0.99  0.98  0.95   0.88  0.91   1.12  0.84  0.95  0.88  0.95",
    "  ",
    "  Note that these distances are chosen to give the best fit to the X-ray data",
    "  and so avoid the introduction of systematic error.  The true internuclear",
    "  distances are longer and do not vary with temperature!  The apparent",
    "  variation with temperature is caused by libration.",
    "",
};

}  // namespace

void SHELXL_HFIX() {
    for (std::string_view line : kHfixLines) IO_MODULE::WRITE_INFO(line);
}

}  // namespace TEXT_MODULE
