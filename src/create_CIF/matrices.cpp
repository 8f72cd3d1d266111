// The orientation matrix of the integration program that produced it: the same nine numbers
// under the matrix type of SAINT or of CrysAlisPro (no conversion between the conventions).
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/calculs.h"
#include "src/create_CIF.h"
#include "src/create_CIF/sections.h"
#include "src/mirvante_mod.h"

using namespace GLOBAL_VARIABLES;

namespace {

void integration_matrix(std::string_view type) {
    const int unit = CIF_MODULE::CIF_UNIT;
    WRITE_CIF_SECTION("ORIENTATION MATRIX");
    base::write_line(unit, type);
    // Column by column: UB_11, UB_21, UB_31, UB_12, ...; a matrix the files did not give whole
    // is not known. Each element has the decimals its file wrote, no more: a digit added would
    // narrow the matrix's margin when the file is read back.
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) {
            const float r = UB_MATRIX_ROUNDING[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
            const int d = decimals_of_rounding(r);
            base::write_line(unit, "_diffrn_orient_matrix_UB_" + std::to_string(i) + std::to_string(j) + "  " +
                                       (UB_MATRIX_KNOWN ? base::fmt_F(UB_MATRIX_VALUES(i, j), std::max(10, d + 3), d)
                                                        : std::string(9, ' ') + "?"));
        }
    base::write_line(unit, "");
}

}  // namespace

namespace CIF_SECTIONS {

void matrix_saint(std::string_view) { integration_matrix("_diffrn_orient_matrix_type   'by SAINT Bruker-AXS'"); }

void matrix_crysalis(std::string_view) {
    integration_matrix("_diffrn_orient_matrix_type   'CrysAlisPro convention (1999,Acta A55,543-557)'");
}

}  // namespace CIF_SECTIONS
