// The output of the structure-tidying program ("stidy.out"): its space group, cell and atoms
// become the current model.
#include <array>
#include <string>
#include <string_view>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/atom_line.h"
#include "src/kept_model.h"
#include "src/read_INS/services.h"
#include "src/space_group.h"
#include "src/write_debug.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

// The first "-" of the line that is not a bar over a digit ("P -1 - triclinic": the second).
std::size_t symbol_end(std::string_view line) {
    for (std::size_t p = line.find('-'); p != std::string_view::npos; p = line.find('-', p + 1)) {
        const char next = p + 1 < line.size() ? line[p + 1] : ' ';
        if (next < '0' || next > '9') return p;
    }
    return std::string_view::npos;
}

// The group of its line; false when the line gives none that builds.
bool read_space_group(const std::string& line) {
    using namespace GLOBAL_VARIABLES;
    const std::size_t p1 = line.find(')');
    const std::size_t p2 = symbol_end(line);
    if (p1 == std::string::npos || p2 == std::string::npos || p1 + 1 >= p2) return false;
    const std::string symbol = base::adjustl(base::cut(line.substr(p1 + 1, p2 - p1 - 1), 20));
    // The group is built aside: a symbol the library cannot read leaves the current one.
    SpaceGroup_Tools::SpaceGroup_Record group;
    SpaceGroup_Tools::Set_SpaceGroup(base::trim(symbol), group);
    if (SpaceGroup_Tools::Err_SpaceGroup || group.GENERAL_MULTIPLICITY == 0) {
        IO_MODULE::REFUSE_FRAMED(" " + base::trim(SpaceGroup_Tools::Err_SpaceGroup_Mess));
        return false;
    }
    // Taken whole, as a typed SPGR takes it: the atoms read next are expanded by its operators.
    TAKE_SPACE_GROUP(std::move(group), symbol);
    MAIN_TITLE = " TIDY output in " + base::trim(symbol);
    STRUCTURE_READ::take_z(static_cast<float>(SPG.GENERAL_MULTIPLICITY));
    KEYWORD_ZUNIT = true;
    STRUCTURE_READ::file_gave_z();
    return true;
}

// The cell of its line, as many numbers as the group's system needs; false when they do not
// read. A cell no crystal can have is said (naming the output's CELL line) and left untaken:
// `impossible` is then set.
bool read_cell(std::string_view numbers, std::string_view file, bool& impossible) {
    using namespace GLOBAL_VARIABLES;
    const std::string system = base::trim(SPG.CRYS_SYSTEM);
    const bool trigonal = system == "Trigonal";
    const bool rhombohedral = system == "Rhombohedral" || (trigonal && base::trim(SPG.TABLE_SETTING) == "R");
    const bool hexagonal = system == "Hexagonal" || (trigonal && !rhombohedral);
    int count = 0;
    if (system == "Triclinic") count = 6;
    else if (system == "Monoclinic") count = 4;
    else if (system == "Orthorhombic") count = 3;
    else if (system == "Tetragonal" || hexagonal || rhombohedral) count = 2;
    else if (system == "Cubic") count = 1;
    std::array<float, 6> v{};
    if (count > 0 && base::read_free_array(numbers, v.data(), count) != 0) {
        // A cell line that does not give its numbers changes nothing.
        MACROS_MODULE::ERROR_MESSAGE("CELL");
        return false;
    }
    std::array<float, 6> p = UNIT_CELL.PARAM;
    p[3] = p[4] = p[5] = 90.0f;
    if (system == "Triclinic") p = v;
    else if (system == "Monoclinic") p = {v[0], v[1], v[2], 90.0f, v[3], 90.0f};
    else if (system == "Orthorhombic") p = {v[0], v[1], v[2], 90.0f, 90.0f, 90.0f};
    else if (system == "Tetragonal") p = {v[0], v[0], v[1], 90.0f, 90.0f, 90.0f};
    else if (rhombohedral) p = {v[0], v[0], v[0], v[1], v[1], v[1]};
    else if (hexagonal) p = {v[0], v[0], v[1], 90.0f, 90.0f, 120.0f};
    else if (system == "Cubic") p = {v[0], v[0], v[0], 90.0f, 90.0f, 90.0f};
    if (count > 0 && STRUCTURE_READ::said_impossible_cell(file, "the CELL line", p)) {
        impossible = true;
        return false;
    }
    UNIT_CELL.PARAM = p;
    KEYWORD_CELL = true;
    return count > 0;
}

// An atom line after its first four characters: label, multiplicity before "(", the site
// symmetry, then the coordinates and four characters that are not read.
void read_atom(const std::string& text) {
    using namespace GLOBAL_VARIABLES;
    const std::string NEW_LINE = base::adjustl(text);
    const int I = NB_ATOM;
    std::string label;
    base::read_free(NEW_LINE, label);
    ATOM_LABEL(I) = base::cut(label, 32);
    const std::size_t q1 = NEW_LINE.find('(');
    const std::size_t q2 = NEW_LINE.find(')');
    if (q1 == std::string::npos || q2 == std::string::npos) return;
    int mult = 0;
    if (q1 < 3 || base::read_free(std::string_view(NEW_LINE).substr(q1 - 3, 3), mult) != 0) {
        MACROS_MODULE::ERROR_MESSAGE("ATOM");
        return;
    }
    ATOM_MULT(I) = mult;
    const int L = base::len_trim(NEW_LINE);
    std::string coords = base::substr(NEW_LINE, static_cast<int>(q2) + 2, L - 4);
    GET_ATOM_COORD(coords);
    ATOM_OCC(I) = SPG.GENERAL_MULTIPLICITY == 0
                      ? 1.0f
                      : static_cast<float>(mult) / static_cast<float>(SPG.GENERAL_MULTIPLICITY);
}

}  // namespace

void READ_TIDY_OUT_INPUT_FILE() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "read_TIDY_out_input_file");
    constexpr int kMaxAtoms = 2000;
    // The lines are taken as they come: an output without its group, cell or atoms leaves the
    // model as it was.
    const STRUCTURE_READ::KeptModel kept(STRUCTURE_READ::Source::tidy);
    const std::string name = base::trim(FILENAME_OUT.TIDY);
    bool group = false, cell = false, impossible = false;
    NB_ATOM = 0;
    bool too_many = false;
    std::string READ_LINE;
    while (base::read_line(TIDY_INPUT_UNIT, READ_LINE) == 0) {
        const std::string line = base::to_upper(base::adjustl(base::cut(READ_LINE, 256)));
        const std::string trimmed = base::trim(line);
        if (trimmed == "TRANS" || trimmed == "OTHER" || trimmed == "END OF STIDY") break;
        if (line.empty()) continue;
        const std::string_view rest = line.size() > 4 ? std::string_view(line).substr(4) : std::string_view();
        if (line.front() == '(') {
            group = read_space_group(line) || group;
        } else if (line.compare(0, 4, "CELL") == 0) {
            cell = read_cell(rest, name, impossible) || cell;
            if (impossible) break;
        } else if (line.compare(0, 4, "ATOM") == 0) {
            if (NB_ATOM == kMaxAtoms) {
                too_many = true;
                continue;
            }
            ++NB_ATOM;
            read_atom(std::string(rest));
        }
    }
    if (impossible ||
        STRUCTURE_READ::said_missing(name, {{group, "space group"}, {cell, "cell parameters"}, {NB_ATOM > 0, "atoms"}})) {
        kept.put_back(name);
        return;
    }
    if (too_many) IO_MODULE::REMARK_FRAMED("  !! More than 2000 atoms in " + name + ": the others are ignored !!");
}
