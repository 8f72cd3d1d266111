// The sections of the output CIF, one writer per row of WRITE_CIF_FILE's key table. Each
// writes on the CIF output unit; the key is the one that selected it (rows that share a
// writer tell their keys apart by it). Internal to src/create_CIF.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace CIF_SECTIONS {

// Absorption correction and SQUEEZE results (absorption.cpp).
void absorption(std::string_view key);
void tmin(std::string_view key);
void tmax(std::string_view key);
void sadabs(std::string_view key);
void abspack(std::string_view key);
void squeeze(std::string_view key);

// Data collection and computing programs per diffractometer.
void datacol(std::string_view key);
void computer_programs(std::string_view key);
void diffractometer(std::string_view key);  // APEX, D8V, SYNERGY, OTHERS

// Reflection data (reflections.cpp).
void data_limits(std::string_view key);
void hkl_data(std::string_view key);

// Crystal, chemistry, density, wavelength and Z (crystal.cpp).
void crystal_information(std::string_view key);
void crystal_faces(std::string_view key);
void f000(std::string_view key);
void chemical_information(std::string_view key);
void chemical_2(std::string_view key);
void crystal_density(std::string_view key);
// The density item alone, for the output CIF to follow the session's.
void density_diffrn(std::string_view key);
void wave(std::string_view key);
void cell_wave(std::string_view key);
void zunit(std::string_view key);
void unit_cell_info(std::string_view key);

// Space group and crystal system.
void space_group(std::string_view key);
void space_group_pymol(std::string_view key);
void crystal_system(std::string_view key);
// Its two item lines (system, H-M symbol), with file_symbol as the symbol the file states.
std::array<std::string, 2> crystal_system_lines(std::string_view file_symbol);

// Orientation matrix, cell and theta range.
void ub_matrix(std::string_view key);
void cell_param(std::string_view key);
void cell_param_esd(std::string_view key);
void theta_range(std::string_view key);  // "CIF_THMIN,CIF_THMAX"

// Atom loops, each site named by ATOM_NAMES::cif_site_labels.
void atoms_header(std::string_view key);
void atoms_header_loop(std::string_view key);
void atom(std::string_view key);
void atoms_aniso_header(std::string_view key);
void atoms_aniso(std::string_view key);
void atoms_pymol(std::string_view key);

// Data-collection, import, integration-matrix, geometry and refinement sections.
void p4p(std::string_view key);
void import(std::string_view key);
void matrix_saint(std::string_view key);
void matrix_crysalis(std::string_view key);
void geometry(std::string_view key);  // DIST, DIST_values, ANG
void refinement_info(std::string_view key);
void molecular_geometry(std::string_view key);

}  // namespace CIF_SECTIONS
