// The geometry blocks of WRITE_CIF_FILE: the headers of the bond and angle loops and the
// stored bond rows of CALCUL_CONNECT. (Declared in create_CIF.h.)
#include <algorithm>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"

using namespace GLOBAL_VARIABLES;

// Writes the bond or angle loop header, or the stored bond rows, to the CIF unit according to the
// key, and returns false without writing for a key it does not know. The header fixes the column
// order, so bond rows must give two labels, distance, symmetry and flag in that order, and "DIST"
// has to be written before "DIST_values".
bool WRITE_CIF_GEOMETRY_BLOCK(std::string_view key) {
    const int unit = CIF_MODULE::CIF_UNIT;
    auto out = [unit](std::string_view line) { base::write_line(unit, line); };
    if (key == "DIST") {
        out("");
        out("loop_");
        out("_geom_bond_atom_site_label_1");
        out("_geom_bond_atom_site_label_2");
        out("_geom_bond_distance");
        out("_geom_bond_site_symmetry_2");
        out("_geom_bond_publ_flag");
        return true;
    }
    if (key == "ANG") {
        out("");
        out("loop_");
        out("_geom_angle_atom_site_label_1");
        out("_geom_angle_atom_site_label_2");
        out("_geom_angle_atom_site_label_3");
        out("_geom_angle");
        out("_geom_angle_site_symmetry_1");
        out("_geom_angle_site_symmetry_3");
        out("_geom_angle_publ_flag");
        return true;
    }
    if (key == "DIST_values") {
        // Count and text table are separate globals, so the smaller one bounds the loop: a count
        // of 12 with 10 stored texts writes 10 rows.
        const int n = std::min(NB_CIF_DIST, static_cast<int>(CIF_DIST_TEXT.size()));
        for (int k = 0; k < n; ++k) out(base::trim(CIF_DIST_TEXT[static_cast<std::size_t>(k)]));
        return true;
    }
    return false;
}
