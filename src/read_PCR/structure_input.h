// Internal to src/read_PCR: what the PCR, CaRIne, PowderCell and PDB readers share when they
// take a cell, a space group or an atom count from their file.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace READ_PCR {

// The atom list holds this many atoms; a file's further atoms are not read.
inline constexpr int kMaxAtoms = 2000;

// "     > CELL PARAMETERS:" and the six parameters, each one blank and 10 columns with 5
// decimals.
std::string cell_echo(const std::array<float, 6>& cell);

// The cell just read gives no uncertainties: those of the cell read before are not its own, and
// the cell report would pair them with it.
void no_cell_uncertainties();

// The six parameters become the current cell: PARAM, without uncertainties, KEYWORD_CELL, the
// crystal system (also in UNIT_CELL) and the library cell with its volume.
void take_cell(const std::array<float, 6>& cell);

// "  !! Unreadable <item> at line <n> of <file> !!": the item kept its previous values.
void say_unreadable(std::string_view item, int line, std::string_view file);

// "  !! <file>: <n> atoms, more than the 2000 of the atom list: the first 2000 are read !!".
void say_too_many_atoms(std::string_view file, int count);

// Why a file whose atom table holds a row after the atoms its count gives is refused: "line
// <n> holds the atom <label>, one more than the <count> that <count_item> gives at line <m>:
// the count and the atom table disagree". Which of the two is wrong the file does not tell,
// and a model of the first atoms alone would be another structure.
std::string row_beyond_count(int line, std::string_view label, int count, std::string_view count_item, int count_line);

// The line read from a file, as the readers hold it: at most 256 characters.
std::string line_of(const std::string& read);

}  // namespace READ_PCR
