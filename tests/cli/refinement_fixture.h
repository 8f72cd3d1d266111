// A small refinement CIF for the whole-program runs of the deposition road: a P 1 cell of
// 5 x 6 x 7 A and three atoms, as SHELXL writes it, with the experiment items a test gives.
#pragma once

#include <string>

namespace test_support {

// The refinement CIF with `experiment` (whole lines, in any form a CIF takes) between its cell
// and its atoms.
inline std::string p1_refinement_cif(const std::string& experiment) {
    return R"(data_tf
_audit_creation_method            'SHELXL-2018/3'
_chemical_formula_sum             'C N O'
_chemical_formula_weight          42.02
_space_group_crystal_system       triclinic
_space_group_name_H-M_alt         'P 1'
loop_
 _space_group_symop_operation_xyz
 'x, y, z'
_cell_length_a                    5.000(1)
_cell_length_b                    6.000(1)
_cell_length_c                    7.000(1)
_cell_angle_alpha                 90
_cell_angle_beta                  90
_cell_angle_gamma                 90
_cell_volume                      210.0(1)
_cell_formula_units_Z             1
)" + experiment + R"(
loop_
_atom_site_label
_atom_site_type_symbol
_atom_site_fract_x
_atom_site_fract_y
_atom_site_fract_z
_atom_site_U_iso_or_equiv
_atom_site_adp_type
C1 C 0.1000(2) 0.2000(2) 0.3000(2) 0.020(1) Uiso
O1 O 0.3000(2) 0.2000(2) 0.3000(2) 0.025(1) Uiso
N1 N 0.1000(2) 0.4000(2) 0.3000(2) 0.022(1) Uiso
)";
}

}  // namespace test_support
