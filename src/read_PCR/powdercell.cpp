// PowderCell ".cel" files: the CELL line, an optional natom line, the atom lines and the RGNR
// line, in this order; and the element symbol of an atomic number.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_PCR.h"
#include "src/space_group.h"
#include "src/read_PCR/structure_input.h"
#include "src/write_debug.h"
#include "zanf/ElementData_Tables.h"

namespace {

constexpr int kUnit = CEL_INPUT_UNIT;

// The line read, left-adjusted, with the status in IER; false when nothing could be read.
bool next_line(std::string& adjusted) {
    std::string read;
    GLOBAL_VARIABLES::IER = base::read_line(kUnit, read);
    if (GLOBAL_VARIABLES::IER != 0) return false;
    adjusted = base::adjustl(READ_PCR::line_of(read));
    return true;
}

bool keyword_is(const std::string& adjusted, std::string_view word) {
    return base::to_upper(base::cut(adjusted, word.size())) == word;
}

// From the 1-based column on.
std::string_view from_column(const std::string& adjusted, std::size_t column) {
    return adjusted.size() >= column ? std::string_view(adjusted).substr(column - 1) : std::string_view();
}

}  // namespace

void GET_ATOM_TYP(int atomic_number, std::string& ATOMIC_SYMBOL) {
    ElementData_Tables::Fill_ChemInfo_Table();
    const auto& table = ElementData_Tables::CHEM_INFO;
    for (int i = 1; i <= table.size(); ++i) {
        if (table(i).Z == atomic_number) {
            ATOMIC_SYMBOL = table(i).SYMBOL;
            return;
        }
    }
}

bool READ_CEL_INPUT_FILE(std::string_view file_name) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "read_CEL_input_file");
    const std::string name = base::trim(file_name);
    // The items are taken line by line: a file that breaks off leaves the model as it was.
    const STRUCTURE_READ::KeptModel kept(STRUCTURE_READ::Source::cel);
    const auto refused = [&](std::string_view message) {
        if (!message.empty()) IO_MODULE::REFUSE_FRAMED(message);
        base::close_unit(kUnit);
        kept.put_back(name);
        return false;
    };
    std::string line;
    int n = 1;
    if (!next_line(line) || !keyword_is(line, "CELL")) return refused(" Error reading " + name + " at line 1 (CELL).");
    std::array<float, 6> cell{};
    IER = base::read_free_array(from_column(line, 6), cell.data(), 6);
    const bool cell_read = IER == 0;
    if (cell_read && STRUCTURE_READ::said_impossible_cell(name, "the CELL line", cell)) return refused("");
    if (cell_read) {
        READ_PCR::take_cell(cell);
        IO_MODULE::WRITE_INFO(READ_PCR::cell_echo(UNIT_CELL.PARAM));
    } else {
        READ_PCR::say_unreadable("cell parameters", n, name);
    }

    if (!next_line(line)) return refused(" Error reading " + name + " at line 2 (natom).");
    ++n;
    // Without a natom line, the second line is the first of one atom line.
    bool held = true;
    int count = 1;
    if (keyword_is(line, "NATOM")) {
        held = false;
        count = NB_ATOM;
        IER = base::read_free(from_column(line, 7), count);
        IO_MODULE::WRITE_INFO("");
        if (count > READ_PCR::kMaxAtoms) READ_PCR::say_too_many_atoms(name, count);
    }
    NB_ATOM = std::clamp(count, 0, READ_PCR::kMaxAtoms);

    // Only the atoms read count; the atom lines end at the end of the file or at a line that
    // does not give a label, an element number and three coordinates.
    int atoms = 0;
    for (int i = 1; i <= count; ++i) {
        if (!held) {
            if (!next_line(line)) break;
            ++n;
        }
        held = false;
        if (i > READ_PCR::kMaxAtoms) continue;
        int columns = 0;
        MACROS_MODULE::GET_NB_COL(line, columns);
        if (columns < 5) return refused("  > Problem reading " + name + " file. Wrong format ?");
        base::FreeReader r(line);
        std::string label;
        int element = 0;
        std::array<float, 3> x{};
        r.read(label, 32);
        r.read(element);
        for (float& c : x) r.read(c);
        if (r.status() != 0) {
            IER = r.status();
            IO_MODULE::REFUSE("  !! Problem reading atom line " + std::to_string(n) + " of " + name + " !!");
            break;
        }
        ++atoms;
        float occ = 1.0f;
        if (columns == 6 || columns == 7) r.read(occ);
        if (columns == 7) r.read(ATOM_BISO(atoms));
        IER = r.status();
        ATOM_LABEL(atoms) = label;
        ATOM_COORD(atoms) = x;
        ATOM_OCC(atoms) = occ;
        std::string symbol = "  ";
        GET_ATOM_TYP(element, symbol);
        if (base::is_blank(symbol))
            IO_MODULE::REFUSE("  !! Unknown element number " + std::to_string(element) + " on atom line " +
                                  std::to_string(i) + " of " + name + " !!");
        ATOM_TYP(atoms) = base::trim(symbol);
        std::string echo = "     > ATOM:    " + base::pad(label, 4) + "  ";
        for (float c : x) base::append_F(echo, c, 8, 5);
        base::append_F(echo, occ, 8, 5);
        base::append_F(echo, ATOM_BISO(atoms), 8, 5);
        IO_MODULE::WRITE_INFO(echo);
        // The occupancy of the line is the site's chemical occupancy: the cell content and every
        // writer take it from here, so a half-occupied site read back stays half occupied.
        ATOM_OCC_PERC(atoms) = occ;
    }
    NB_ATOM = atoms;

    IO_MODULE::WRITE_INFO("");
    // A file that ends without its group line gives no group for its atoms: a failed read.
    if (!next_line(line) || !keyword_is(line, "RGNR")) return refused(" Error reading " + name + " (rgnr).");
    const bool group = set_space_group_from_text(base::substr(line, 6, 25), "     > SPACE GROUP : ");
    base::close_unit(kUnit);
    if (STRUCTURE_READ::said_missing(name, {{cell_read, "cell parameters"}, {group, "space group"}, {atoms > 0, "atoms"}}))
        return refused("");
    GET_SFAC_UNIT();
    return true;
}
