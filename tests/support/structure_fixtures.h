// Small structure files the reader tests share: the model a test reads before the file it
// refuses, and thpp's cell in the PowderCell form, whose defective copies the tests make.
#pragma once

#include <string>

namespace test_support {

// The structure read first: P 1 21/c 1, two atoms, as a refinement program writes it: a text
// field, the group and its operators before the cell, the atom loop's columns in its own order.
inline const std::string kStructCif =
    "data_struct\n"
    "_chemical_name_systematic\n"
    ";\n"
    " ?\n"
    ";\n"
    "_space_group_name_H-M_alt         'P 1 21/c 1'\n"
    "loop_\n"
    " _space_group_symop_operation_xyz\n"
    " 'x, y, z'\n"
    " '-x, y+1/2, -z+1/2'\n"
    " '-x, -y, -z'\n"
    " 'x, -y-1/2, z-1/2'\n"
    "_cell_length_a                    5.0000\n"
    "_cell_length_b                    6.0000\n"
    "_cell_length_c                    7.0000\n"
    "_cell_angle_alpha                 90\n"
    "_cell_angle_beta                  95.000\n"
    "_cell_angle_gamma                 90\n"
    "loop_\n"
    " _atom_site_label\n"
    " _atom_site_fract_x\n"
    " _atom_site_fract_y\n"
    " _atom_site_fract_z\n"
    " _atom_site_U_iso_or_equiv\n"
    " _atom_site_adp_type\n"
    " _atom_site_type_symbol\n"
    " C1 0.1000 0.2000 0.3000 0.0200 Uiso C\n"
    " O1 0.3000 0.2000 0.3000 0.0250 Uiso O\n";

// NaCl in the PowderCell form.
inline const std::string kNaClCel =
    "CELL 5.6402 5.6402 5.6402 90.000 90.000 90.000\n"
    "natom 2\n"
    "Na1 11 0.0 0.0 0.0 1.0 0.5\n"
    "Cl1 17 0.5 0.5 0.5 1.0 0.6\n"
    "rgnr 225\n";

// thpp's cell (tests/data/real/cif/thpp.cif) and its first two sites in the PowderCell form.
inline const std::string kThppCel =
    "CELL 6.920 14.575 9.725 90.000 90.637 90.000\n"
    "natom 2\n"
    "F1 9 0.167193 0.426069 -0.237575 1.0 2.33\n"
    "F2 9 0.131014 0.314991 -0.012846 1.0 2.46\n"
    "RGNR 14\n";

}  // namespace test_support
