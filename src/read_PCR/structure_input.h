// Internal to src/read_PCR: what the CaRIne, PowderCell and PDB readers share when they take a
// cell, a space group or an atom count from their file, and how these readers and the PCR
// reader end a read that gave no structure.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "src/mirvante_mod.h"

namespace READ_PCR {

// The atom list holds this many atoms; a file's further atoms are not read.
inline constexpr int kMaxAtoms = 2000;

// "     > CELL PARAMETERS:" and the six parameters, each one blank and 10 columns with 5
// decimals.
std::string cell_echo(const std::array<float, 6>& cell);

// The six parameters become the current cell: PARAM, KEYWORD_CELL, the crystal system (also
// in UNIT_CELL) and the library cell with its volume.
void take_cell(const std::array<float, 6>& cell);

// "  !! Unreadable <item> at line <n> of <file> !!": the item kept its previous values.
void say_unreadable(std::string_view item, int line, std::string_view file);

// "  !! <file>: <n> atoms, more than the 2000 of the atom list: the first 2000 are read !!".
void say_too_many_atoms(std::string_view file, int count);

// The line read from a file, as the readers hold it: at most 256 characters.
std::string line_of(const std::string& read);

// What a structure file must give, each item with whether the file gave it. When one is
// missing, " Error reading <file>: no <item>, no <item>." between empty lines, naming every
// missing item in the order given, and true.
using StructureItems = std::initializer_list<std::pair<bool, std::string_view>>;
bool said_missing(std::string_view file, StructureItems items);

// The model as it stands before a reader that takes its items as it meets them: the model
// block (atoms, group symbol and flags, content), the cell record and crystal system, the
// library cell, the space group and the site multiplicities. A file that then turns out to lack
// its cell, group or atoms must not leave one of them beside the others of the model before.
class KeptModel {
public:
    KeptModel();
    // The model as it was, and the read ended as one that gave no structure (said, and the
    // structure writers refuse until the next structure).
    void put_back(std::string_view file) const;

private:
    GLOBAL_VARIABLES::ModelBlock model_;
    GLOBAL_VARIABLES::UNIT_CELL_RECORD cell_;
    std::string crystal_system_;
    CellMetrics_Tools::Cell_Type library_cell_;
    SpaceGroup_Tools::SpaceGroup_Record group_;
    GLOBAL_VARIABLES::SiteReportBlock sites_;
};

}  // namespace READ_PCR
