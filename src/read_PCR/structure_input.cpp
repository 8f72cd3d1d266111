/*
 * Makes a cell just read the current one, and words the messages the structure readers share. Only
 * take_cell and the helper it calls change the global model; the other functions build, cut or
 * print text from their arguments. A reader checks its cell before take_cell, which stores it
 * without any test.
 */
#include "src/read_PCR/structure_input.h"

#include <algorithm>
#include <utility>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/niggli.h"
#include "zanf/SpaceGroup_Tools.h"

namespace READ_PCR {

std::string cell_echo(const std::array<float, 6>& cell) {
    std::string text = "     > CELL PARAMETERS:";
    for (float v : cell) {
        text += ' ';
        // Fixed columns: 10.5 becomes "  10.50000" after the blank.
        base::append_F(text, v, 10, 5);
    }
    return text;
}

void no_cell_uncertainties() {
    using namespace GLOBAL_VARIABLES;
    UNIT_CELL.PARAM_ESD = {};
    CELL_ESD_KNOWN = false;
}

void take_cell(const std::array<float, 6>& cell) {
    using namespace GLOBAL_VARIABLES;
    // PARAM comes first, since the crystal system is derived from it and its name is copied
    // afterwards.
    UNIT_CELL.PARAM = cell;
    no_cell_uncertainties();
    KEYWORD_CELL = true;
    GET_CRYSTAL_SYSTEM(UNIT_CELL.PARAM);
    UNIT_CELL.SYSTEM_NAME = CRYSTAL_SYSTEM;
    // The volume, metric and orthogonalisation matrices follow the new cell, so that whatever
    // is written right after the read does not pair the new cell with the old volume.
    CREATE_CELL_OBJECT();
}

void say_unreadable(std::string_view item, int line, std::string_view file) {
    IO_MODULE::REFUSE("  !! Unreadable " + std::string(item) + " at line " + std::to_string(line) + " of " +
                          std::string(base::trim_view(file)) + " !!");
}

void say_too_many_atoms(std::string_view file, int count) {
    // The 2000 is typed into the text, so changing kMaxAtoms means changing this message too.
    IO_MODULE::REMARK("  !! " + std::string(base::trim_view(file)) + ": " + std::to_string(count) +
                          " atoms, more than the 2000 of the atom list: the first 2000 are read !!");
}

std::string row_beyond_count(int line, std::string_view label, int count, std::string_view count_item,
                             int count_line) {
    return "line " + std::to_string(line) + " holds the atom " + std::string(label) + ", one more than the " +
           std::to_string(count) + " that " + std::string(count_item) + " gives at line " + std::to_string(count_line) +
           ": the count and the atom table disagree";
}

std::string line_of(const std::string& read) { return base::cut(read, 256); }

}  // namespace READ_PCR
