// Information on the current space group and on the sites of the atoms in it.
//
// Code: src/space_group/space_group.cpp (the space-group report, the model's group built from its
// symbol, the reduced operator set and the SHELXL inversion card), src/space_group/from_text.cpp
// (the group named by an input file's text), src/space_group/table_origin.cpp (the atoms of a
// file that names the group by its symbol or number alone, the symbol of a group's table row with
// its origin choice), src/space_group/operator_list.cpp
// (the group of an operator list, src/space_group/operator_list.h).
// The sites of the atoms (multiplicities, the site report, the constraints of the site
// symmetry on the anisotropic displacement coefficients) are in src/mirvante_symm.h.
//
// Every line goes through IO_MODULE::WRITE_INFO. ON_SCREEN and DETAILS_ON_SCREEN gate the
// printing only: with them off the routines still build and store their results.
//
// Current space group report, its operators as the current operators (`TAKE_OPERATORS_OF_SPG`), the
// one routine that makes a built group the model's whole, operators, system, lattice and sites with
// it, on every road that takes one: a search's GET, a group carried to new axes, a merging line's
// group, a file's group text (`TAKE_SPACE_GROUP`), the group named by a file's text, the atoms of a
// file that names the group by its symbol or number alone, in the origin of the symbol's table row
// or, with the cell, carried into the setting the number builds (`table_origin.cpp`); the group of
// an operator list: a file's operators against the group of its symbol, the group of a whole
// operator list on axes the library cannot name from them, or on a cell of a multiple of its
// group's volume, laid out as a reduced set, the table origin of a file's group, R symbols on
// rhombohedral axes, a symbol's change of basis as new axes and origin
// (`SYMBOL_AND_CHANGE_OF_BASIS`), and the operator arithmetic the carried group of `src/transf`
// shares (`operator_list.cpp`, interface part `operator_list.h`); the crystal system and lattice of
// a group's symbol (`READ_CFL::system_and_lattice_of_group`, `from_text.cpp`); the atom list that
// ends the report's CIF blocks, through `ATOM_LIST_WRITER`.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "src/space_group/operator_list.h"
#include "zanf/SpaceGroup_Tools.h"

// The trigonal groups of a rhombohedral lattice, the groups that have rhombohedral axes: the
// CaRIne file names them by number with a line for the axes it is written on.
inline constexpr std::array<int, 7> RHOMBOHEDRAL_GROUP_NUMBERS{146, 148, 155, 160, 161, 166, 167};
bool IS_RHOMBOHEDRAL_GROUP_NUMBER(int number);

// The space-group report: normalises SPACE_GROUP_SYMBOL (one blank before each word, words
// kept whole, 20 characters), builds SPG from it, makes the group's operators the current
// operators (CAR_SYMOP, SYMM_OP_STRING, SYMM_OP_ROT/TRANS, NB_SYMM_OP, text form) and sets the
// crystal system and lattice letter of UNIT_CELL. Then, by the SHOW_SG_* selectors: the
// library's report and the reduced operator set, or the short summary; the reflection
// conditions; the CIF blocks; the translationengleiche subgroups; chirality, polarity,
// enantiomorphism and the SHELXL inversion card of an acentric group. An unknown symbol
// gives " >>> Erroneous space group !!!" between blank lines, and leaves no group known
// (KEYWORD_SPGR off), so that the actions that need one say it is missing. The library's
// printouts go through an anonymous in-memory unit and are echoed line by line: no file is
// written in the current folder.
void SPACE_GROUP_INFO();
// SPG's operators as the current operators, as SPACE_GROUP_INFO makes them: their texts
// (CAR_SYMOP), their components (SYMM_OP_STRING, text form), their matrices (SYMM_OP_ROT and
// SYMM_OP_TRANS) and their count (NB_SYMM_OP). Nothing is written.
void TAKE_OPERATORS_OF_SPG();
// `group`, named `symbol` (cut to 20 characters), becomes the model's group whole, as a typed
// SPGR makes it: SPG, SPACE_GROUP_SYMBOL, the current operators (TAKE_OPERATORS_OF_SPG), the
// crystal system and lattice letter of UNIT_CELL, the sites' multiplicities, and KEYWORD_SPGR.
// Every road that takes a group it built (a search's GET, a group carried to new axes) calls
// it, so that no listing, expansion or writer reads the operators of the group before. Nothing
// is written.
void TAKE_SPACE_GROUP(SpaceGroup_Tools::SpaceGroup_Record&& group, std::string_view symbol);
// The atom list that the report's CIF blocks end with, when the model has atoms and ON_SCREEN
// is on: the atom-list writer (WRITE_ATOM_LIST) sets itself here when the program starts, as
// it stands above this unit. Null: no list.
inline void (*ATOM_LIST_WRITER)() = nullptr;

// SPG built from the model's symbol, as every step that takes the model's group from
// SPACE_GROUP_SYMBOL builds it, unless SPG is a group read from a file's own operators in a
// setting no table row holds and named by this symbol (NAMED_GROUP_OF_FILE_OPERATORS): built
// again from the symbol it would be the table's origin, another structure than the file's. A
// group kept leaves the library's error flag clear, as a build that succeeds does.
void SET_SPG_FROM_MODEL_SYMBOL(std::string_view symbol);

// Whether the symbol, normalised as SPACE_GROUP_INFO normalises it, builds a group that
// SPACE_GROUP_INFO accepts (a numbered group with its operators). The group is built apart:
// SPG stays as it is. Nothing is written.
bool SPACE_GROUP_SYMBOL_BUILDS(std::string_view symbol);

// The group named by a text read from an input file (a symbol or a number, as
// Set_SpaceGroup reads it), built apart from SPG. With an echo prefix, the line prefix +
// the group's Hermann-Mauguin symbol (the prefix alone when it does not build) comes first.
// When it builds (no library error, its operators made), it becomes SPG, the text
// SPACE_GROUP_SYMBOL, and KEYWORD_SPGR is set. Otherwise " >>> Erroneous space group !!!" is
// written between empty lines and SPG, SPACE_GROUP_SYMBOL and KEYWORD_SPGR keep what they
// held. Returns whether the group was taken.
bool set_space_group_from_text(std::string_view text, std::string_view echo_prefix = {});

// Lists the reduced operators of SPG with their number in the International Tables listing
// of P m -3 m (or, on hexagonal axes, P 6/m m m), symmetry symbol, rotation part and
// translation. A rotation found in neither half of the list is printed with the number 0,
// the symbol "  ?" and its own text.
void WRITE_SYMM_OP_REDUCED_SET();

// The SHELXL card that inverts a structure of SPG: "MOVE   " and three shifts of 6
// characters ("  1.00", "  0.50", "  0.25" by group number, reordered for the "bca" and
// "cab" settings) and "  -1", blank-padded to 32 characters.
void GET_MOVE_STRING(std::string& MOVE_STRING);

// The model's atoms as a file that names SPG by its symbol, or its number, alone gives them. Such
// a file is read back in the origin of the symbol's table row, so a group read from a file's own
// operators in another origin (NAMED_GROUP_OF_FILE_OPERATORS) has its atoms moved into that
// origin: less the point where it lies in the file's coordinates, the point the reading reported.
// Any other group, and a file that carries no group (`in_force` false), keeps the coordinates as
// they are. A file that names the group by a number alone is read back in the setting that the
// number builds (`in_setting_of`): there the cell and the atoms are carried by the change of
// basis and origin from SPG's setting to that one. The model is not changed.
class TableOriginAtoms {
public:
    explicit TableOriginAtoms(bool in_force = true);
    // The setting that Set_SpaceGroup builds from `number` ("14", "166:R"). With no group, or
    // SPG in that very setting, nothing moves. When no change of basis leads there, described()
    // is false and refuse() says so.
    static TableOriginAtoms in_setting_of(std::string_view number);
    // ATOM_COORD(i), moved when the atoms are.
    std::array<float, 3> coord(int i) const;
    // The cell parameters of UNIT_CELL, in the new basis when it changes.
    const std::array<float, 6>& cell() const { return cell_; }
    bool described() const { return described_; }
    // The message of a file not written because the structure has no description in the setting:
    // an empty line, the line naming the file, an empty line.
    void refuse(std::string_view file) const;
    // The success report of the file: an empty line, the line that says that the atoms were
    // moved and where to (when they were), the created line given, an empty line.
    void report_created(std::string_view created) const;

private:
    bool moved_ = false;
    bool described_ = true;
    // x becomes inverse_ x - shift_: the old coordinates in the new basis, less the new origin
    // in the new coordinates.
    std::array<std::array<float, 3>, 3> inverse_{{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    std::array<float, 3> shift_{};
    std::array<float, 6> cell_{};
    std::string line_;
};

// The symbol of the table row that holds the group's operators (its Hall symbol), letters after
// the first in lower case, an origin-choice-2 row named with ":2" as choice 1 is with ":1" (the
// table gives it the bare symbol, which a reader alone takes as choice 1); the group's own
// symbol when no row holds it. The one naming of a setting that the CIF writer and the
// space-group search's messages share. (Code: src/space_group/table_origin.cpp.)
std::string TABLE_SYMBOL_OF_GROUP(const SpaceGroup_Tools::SpaceGroup_Record& group);

// Whether SPG's symbol names it on the axes in use: false for a group held as its operators in a
// setting no table row holds and that is no table row's group in another origin, which the
// symbol names on other axes (R -3 after a permutation of the hexagonal axes): there a file
// writes '?' for the symbol beside the operators, and the group panel says so. (Code:
// src/space_group/table_origin.cpp.)
bool SYMBOL_NAMES_THE_SETTING();

// Whether SPG is a group held as its operators in a setting no table row holds and that is no
// table row's group in another origin (other axes), which a file naming the group by its
// symbol or number alone would give as another structure: then "   !! <keyword>: the space
// group stands on axes its symbol alone does not give: no file is written !!" between empty
// lines, and the writer writes nothing. (Code: src/space_group/table_origin.cpp.)
bool SYMBOL_ALONE_MISSES_THE_GROUP(std::string_view keyword);

// The crystal system and lattice of a group a file gave (code: src/space_group/from_text.cpp).
// CRYSTAL_SYSTEM from the group number of SPG ("triclinic" ... "cubic", "trigonal" for 143 to
// 167); a number above 230 leaves the text as it was.
void GET_CRYSTAL_SYSTEM_FROM_SP(const SpaceGroup_Tools::SpaceGroup_Record& SPG, std::string& CRYSTAL_SYSTEM);

namespace READ_CFL {
// The crystal system and lattice of the group a structure file gave, SPG: CRYSTAL_SYSTEM from
// its number, the cell record's crystal-system text from that, its lattice letter from the
// symbol (from the group's own lattice for a group kept as a file's operators). False, and
// nothing changed, when SPG holds no group.
bool system_and_lattice_of_group();
}  // namespace READ_CFL
