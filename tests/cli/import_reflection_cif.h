// An import-layout reflection CIF (the form the data-collection programs write) with a cell and a
// wavelength of its own, far from thpp's: its items, then the fixed-layout reflection loop with
// the rows given; and thpp.cif's .fcf, a block to join to thpp.cif.
#pragma once

#include <string>

namespace test_support {

// The six cell items of the file.
inline const char* const kImportCell =
    "_cell_length_a 4.65\n"
    "_cell_length_b 4.80\n"
    "_cell_length_c 3.00\n"
    "_cell_angle_alpha 90\n"
    "_cell_angle_beta 90\n"
    "_cell_angle_gamma 90\n";

// The header of the fixed-layout reflection loop.
inline const char* const kImportReflectionLoop =
    "loop_\n"
    "_refln_index_h\n"
    "_refln_index_k\n"
    "_refln_index_l\n"
    "_refln_F_squared_meas\n"
    "_refln_F_squared_sigma\n"
    "_refln_scale_group_code\n";

// The items before the loop are the wavelength, then `items` (the cell, by default), then the
// crystal system and the group.
inline std::string import_reflection_cif(const std::string& rows, const std::string& items = kImportCell) {
    return "data_import\n"
           "_diffrn_radiation_wavelength 0.56087\n" +
           items +
           "_symmetry_cell_setting orthorhombic\n"
           "_symmetry_space_group_name_H-M 'P m m m'\n" +
           kImportReflectionLoop + rows;
}

// thpp.cif's .fcf as SHELXL writes it, joined as a block of its own: its own cell, group items
// and operators, and its reflections.
inline const char* const kThppFcf =
    "\ndata_thpp_fcf\n"
    "_shelx_refln_list_code          4\n"
    "_shelx_F_calc_maximum           51.22\n"
    "_space_group_crystal_system     monoclinic\n"
    "_space_group_IT_number          14\n"
    "_space_group_name_H-M_alt       'P 21/n'\n"
    "_space_group_name_Hall          '-P 2yn'\n"
    "loop_\n"
    " _space_group_symop_operation_xyz\n"
    " 'x, y, z'\n"
    " '-x+1/2, y+1/2, -z+1/2'\n"
    " '-x, -y, -z'\n"
    " 'x-1/2, -y-1/2, z-1/2'\n"
    "_cell_length_a                  6.9211\n"
    "_cell_length_b                  14.5748\n"
    "_cell_length_c                  9.7261\n"
    "_cell_angle_alpha               90\n"
    "_cell_angle_beta                90.641\n"
    "_cell_angle_gamma               90\n"
    "loop_\n"
    " _refln_index_h\n"
    " _refln_index_k\n"
    " _refln_index_l\n"
    " _refln_F_squared_calc\n"
    " _refln_F_squared_meas\n"
    " _refln_F_squared_sigma\n"
    " _refln_observed_status\n"
    "   0   2   0    101.37    100.52      1.48 o\n"
    "   1   0   1     45.11     47.03      0.91 o\n"
    "   1   1   0    250.80    248.10      2.62 o\n";

}  // namespace test_support
