// An import-layout reflection CIF (the form the data-collection programs write) with a cell and a
// wavelength of its own, far from thpp's: its items, then the fixed-layout reflection loop with
// the rows given.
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

}  // namespace test_support
