// WRITE_CIF_FILE: the section key chooses one row of the table, whose writer appends its
// section to the output CIF.
#include <array>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/cif_writing.h"
#include "src/create_CIF.h"
#include "src/create_CIF/sections.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

using namespace GLOBAL_VARIABLES;

namespace {

using Writer = void (*)(std::string_view);

struct KeyRow {
    std::string_view key;
    Writer writer;
};

// In the order the keys are tested; the keys are distinct, so the first match is the only one.
constexpr std::array<KeyRow, 47> kKeys{{
    {"ABSORPTION", CIF_SECTIONS::absorption},
    {"TMIN", CIF_SECTIONS::tmin},
    {"TMAX", CIF_SECTIONS::tmax},
    {"SADABS", CIF_SECTIONS::sadabs},
    {"ABSPACK", CIF_SECTIONS::abspack},
    {"SQUEEZE", CIF_SECTIONS::squeeze},
    {"DATACOL", CIF_SECTIONS::datacol},
    {"COMPUTER_PROGRAMS", CIF_SECTIONS::computer_programs},
    {"APEX", CIF_SECTIONS::diffractometer},
    {"D8V", CIF_SECTIONS::diffractometer},
    {"SYNERGY", CIF_SECTIONS::diffractometer},
    {"OTHERS", CIF_SECTIONS::diffractometer},
    {"DATA_LIMITS", CIF_SECTIONS::data_limits},
    {"HKL_DATA", CIF_SECTIONS::hkl_data},
    {"CRYSTAL_INFORMATION", CIF_SECTIONS::crystal_information},
    {"CRYSTAL_FACES", CIF_SECTIONS::crystal_faces},
    {"F000", CIF_SECTIONS::f000},
    {"CHEMICAL_INFORMATION", CIF_SECTIONS::chemical_information},
    {"CHEMICAL_2", CIF_SECTIONS::chemical_2},
    {"CRYSTAL_DENSITY", CIF_SECTIONS::crystal_density},
    {"DENSITY_DIFFRN", CIF_SECTIONS::density_diffrn},
    {"WAVE", CIF_SECTIONS::wave},
    {"CELL_WAVE", CIF_SECTIONS::cell_wave},
    {"ZUNIT", CIF_SECTIONS::zunit},
    {"UNIT_CELL_INFO", CIF_SECTIONS::unit_cell_info},
    {"SPACE_GROUP", CIF_SECTIONS::space_group},
    {"SPACE_GROUP_PYMOL", CIF_SECTIONS::space_group_pymol},
    {"CRYSTAL_SYSTEM", CIF_SECTIONS::crystal_system},
    {"UB_MATRIX", CIF_SECTIONS::ub_matrix},
    {"CELL_PARAM", CIF_SECTIONS::cell_param},
    {"CELL_PARAM_ESD", CIF_SECTIONS::cell_param_esd},
    {"CIF_THMIN,CIF_THMAX", CIF_SECTIONS::theta_range},
    {"ATOMS_HEADER", CIF_SECTIONS::atoms_header},
    {"ATOMS_HEADER_LOOP", CIF_SECTIONS::atoms_header_loop},
    {"ATOM", CIF_SECTIONS::atom},
    {"ATOMS_ANISO_HEADER", CIF_SECTIONS::atoms_aniso_header},
    {"ATOMS_ANISO", CIF_SECTIONS::atoms_aniso},
    {"ATOMS_PYMOL", CIF_SECTIONS::atoms_pymol},
    {"P4P", CIF_SECTIONS::p4p},
    {"IMPORT", CIF_SECTIONS::import},
    {"MATRIX_SAINT", CIF_SECTIONS::matrix_saint},
    {"MATRIX_CRYSALIS", CIF_SECTIONS::matrix_crysalis},
    {"DIST", CIF_SECTIONS::geometry},
    {"DIST_values", CIF_SECTIONS::geometry},
    {"ANG", CIF_SECTIONS::geometry},
    {"REFINEMENT_INFO", CIF_SECTIONS::refinement_info},
    {"MOLECULAR_GEOMETRY", CIF_SECTIONS::molecular_geometry},
}};

// The loop whose rows a key writes without its header.
std::string_view row_loop(std::string_view key) {
    if (key == "ATOM") return "_atom_site_label";
    if (key == "ATOMS_ANISO") return "_atom_site_aniso_label";
    if (key == "DIST_values") return "_geom_bond_atom_site_label_1";
    return {};
}

// The cell, size and composition reports of calculs, the symmetry and distance keywords and
// the structure and reflection readers send their sections here (cif_block); they sit below
// this writer, which reads their results, so the writer sets itself as their sink.
[[maybe_unused]] const bool reports_send_here = (CIF_BLOCK_WRITER = WRITE_CIF_FILE, true);

}  // namespace

void WRITE_CIF_FILE(std::string_view key) {
    // Trailing blanks never count; leading ones and case do.
    const std::string_view k = key.substr(0, static_cast<std::size_t>(base::len_trim(key)));
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_CIF_file (" + std::string(k) + ")");
    for (const KeyRow& row : kKeys) {
        if (row.key != k) continue;
        // The data-collection keys write files of their own.
        if (k == "P4P" || k == "IMPORT") {
            row.writer(k);
            return;
        }
        const CIF_OUTPUT::Capture section(row_loop(k));
        row.writer(k);
        return;
    }
    base::write_line(CIF_MODULE::CIF_UNIT, "");
}

namespace CIF_SECTIONS {

void geometry(std::string_view key) { WRITE_CIF_GEOMETRY_BLOCK(key); }

}  // namespace CIF_SECTIONS
