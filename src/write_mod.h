// The listings and writers of the current model and of the program itself: the atom list,
// the XYZ and PDB files, the supercell atoms, the literature references, the radiation,
// instrument and model panels, the keyword manual, the keyword list, the HTML guide and the
// command log.
//
// Listings and writers of the model and the program; the atom list (`atom_list.cpp`, which sets
// `ATOM_LIST_WRITER`), the XYZ and SHAPE files with the name rule (`xyz.cpp`), the PDB file
// (`pdb.cpp`), the supercell and its store (`supercell.cpp`; the store in `CREATE_CFL_MODULE`, its
// files through `SUPERCELL_FILES_WRITER`), the interface part `atoms.h`; the radiation and
// instrument panels (`beam_panels.cpp`), the current space-group panel (`space_group_lines.cpp`),
// the model panels with the formal charges and cell metrics captured on an in-memory unit
// (`model_panels.cpp`), and their interface part `panels.h`.
//
// src/write_mod/version_help.cpp: The version panel, the keyword manual and list, the HTML guide
// request.
//
// src/write_mod/references.cpp + references.h: WRITE_REF: the reference, computing, absorption and
// diffractometer blocks and their once-per-file share of the output CIF.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "src/math_mod.h"
#include "src/write_mod/atoms.h"
#include "src/write_mod/references.h"

// Prints the current atom list: fractional coordinates, displacement parameters, occupancies
// and multiplicities, or with WRITE_ADP the displacement analysis; then the site counts, the
// species summary, the charge totals, the anisotropy means and warnings, and with ACTA the
// atom blocks of the output CIF. With a space group it stores each listed atom's multiplicity
// in ATOM_MULT; the occupancies of the model are only read.
void WRITE_ATOM_LIST();

// Write the current atoms in Cartesian coordinates as an ".XYZ" file (with the SHAPE input
// file "mirvante_shape.dat" when CONN's SHAPE switch is on, and the XYZ viewer started on it
// with VIEW) and as a ".PDB" file. A file that cannot be written is reported and removed.
void WRITE_ATOM_LIST_XYZ();
void WRITE_ATOM_LIST_PDB();

// The supercell SUP_CELL of the current cell. With detailed output prints the multiplier line
// "  > SUPERCELL:  2a *  2b *  1c" between empty lines and, when the cell is known, the
// supercell's a, b, c, angles and volume. The model's cell stays as it is: the supercell is
// written only to its own files.
void WRITE_SUPERCELL();

// Generates, lists and stores the atoms of the supercell SUP_CELL from N input atoms: their
// fractional coordinates, labels (32 characters), types (TYPE_WIDTH characters: the width of
// the listing's type column), isotropic B values and site occupancies. The arrays are only read. The store is CREATE_CFL_MODULE's supercell
// lists; a supercell of more than 2000 atoms leaves it empty.
void GENERATE_ATOMS_IN_SUPERCELL(int N, std::span<const MATH_MODULE::Vec3> COORD, std::span<const std::string> LABEL,
                                 std::span<const std::string> TYP, int TYPE_WIDTH, std::span<const float> BISO,
                                 std::span<const float> OCC_PERC);

namespace CREATE_CFL_MODULE {

// The supercell atoms (0-based lists of NB_ATOMS_SUPERCELL entries), filled by the supercell
// generator and written by CREATE_SUPERCELL_FILES (src/create_CFL.h); AT_OCC is the occupancy
// of the site. With more than MAX_SUPERCELL_ATOMS atoms the generator builds no lists.
inline constexpr int MAX_SUPERCELL_ATOMS = 2000;
inline int NB_ATOMS_SUPERCELL = 0;
inline std::vector<std::string> AT_LABEL, AT_TYP;
inline std::vector<std::array<float, 3>> AT_COORD;
inline std::vector<float> AT_BISO, AT_UEQ, AT_OCC;

// Where the generator sends a store asked for in files (SUPERCELL's PCR and INS words): the
// files' writer (CREATE_SUPERCELL_FILES) stands above it and sets itself here when the
// program starts. Null: no file is written.
inline void (*SUPERCELL_FILES_WRITER)() = nullptr;

}  // namespace CREATE_CFL_MODULE

// Prints the literature references and the description of the program or instrument named by
// INPUT_STRING (its trailing blanks ignored); for some names appends them to the output CIF.
void WRITE_REF(std::string_view INPUT_STRING);

// The radiation and instrument panels: the wavelength, the incident beam, the diffractometer
// and the table of the X-ray anode wavelengths.
void WRITE_WAVE_FEATURES();
void WRITE_BEAM_FEATURES();
void WRITE_DEVICE_FEATURES();
void WRITE_XRAYS_WAVELENGTH();

// The model panels: the modulation vector and Z.
void WRITE_QVEC();
void WRITE_ZUNIT_FEATURES();

// The keyword manual (the keywords of HELP_ARG) and the keyword list; once built, both end the
// program after their last line.
void WRITE_HELP();
void WRITE_KEYWORD();

// Has the HTML user's guide written; false when it cannot be.
bool WRITE_MIRVANTE_HTML();

// Appends one line to the command log "mirvante_cmd.log" of the current folder (created when
// missing): the date and time "DD-MM-YYYY at HH:MM:SS", ten blanks, "MIRVANTE " and the
// text without its trailing blanks. The file is opened on unit 22 and closed again.
void WRITE_MIRVANTE_CMD_LOG(std::string_view text);

// Formal charges of the current structure.
void WRITE_FORMAL_CHARGES();

// The library's Cartesian description of the cell.
void WRITE_CRYSTAL_CELL_XYZ();

// The chemical panel of the current content.
void WRITE_MOLECULAR_FEATURES();

// The program version panel.
void WRITE_VERSION();

// The current space group from its symbol (SET_SPG_FROM_MODEL_SYMBOL: the group of a file's own
// operators that the symbol only names is kept).
void WRITE_CURRENT_SPACE_GROUP(std::string_view symbol);
