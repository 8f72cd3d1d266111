// CaRIne ".ace" files: the lines are scanned for their markers, in any order.
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/kept_model.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"
#include "src/read_PCR.h"
#include "src/space_group.h"
#include "src/read_PCR/structure_input.h"
#include "src/write_debug.h"

namespace {

constexpr std::string_view kLengths[] = {"a=", "b=", "c="};
constexpr std::string_view kAngles[] = {"alpha=", "beta=", "gamma="};
constexpr std::string_view kSpaceGroup = "Space Group Number=";
constexpr std::string_view kCount = "Number of positions in Cell=";
constexpr std::string_view kTable = "Atom";
// The line of a trigonal group of a rhombohedral lattice written on rhombohedral axes.
constexpr std::string_view kRhombohedralAxes = "Trigonal description";

// The three values of a line of three markers, each read from the text between its marker
// and the next one (the last from the rest of the line). False when a marker is missing.
// All three must read for the values to count.
bool three_values(const std::string& line, const std::string_view (&markers)[3], std::array<float, 3>& v,
                  bool& readable) {
    std::size_t at[3];
    for (int k = 0; k < 3; ++k) {
        at[k] = line.find(markers[k]);
        if (at[k] == std::string::npos) return false;
    }
    readable = true;
    for (int k = 0; k < 3; ++k) {
        const std::size_t from = at[k] + markers[k].size();
        const std::size_t to = k < 2 ? at[k + 1] : line.size();
        // A marker before its left neighbour leaves an empty text, which does not read.
        const std::string_view text =
            to > from ? std::string_view(line).substr(from, to - from) : std::string_view();
        if (base::read_free(text, v[static_cast<std::size_t>(k)]) != 0) readable = false;
    }
    return true;
}

std::string_view after_first_equal(const std::string& line) {
    const std::size_t eq = line.find('=');
    return eq == std::string::npos ? std::string_view() : std::string_view(line).substr(eq + 1);
}

// The group's number as the text that builds it, with ":R" for a rhombohedral group on
// rhombohedral axes; the text as it stands for any other group.
std::string on_axes(const std::string& number, bool rhombohedral) {
    int n = 0;
    if (!rhombohedral || base::read_free(number, n) != 0) return number;
    return IS_RHOMBOHEDRAL_GROUP_NUMBER(n) ? std::to_string(n) + ":R" : number;
}

}  // namespace

bool READ_ACE_INPUT_FILE(std::string_view file_name) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "read_ACE_input_file");
    constexpr int unit = ACE_INPUT_UNIT;
    const std::string name = base::trim(file_name);
    // The markers are met in any order: the model as it was, for a file without them all.
    const STRUCTURE_READ::KeptModel kept(STRUCTURE_READ::Source::ace);
    bool table = false;        // an atom table gave atoms
    int n = 0;                 // lines read so far
    int table_lines = NB_ATOM;  // the lines of the next atom table
    bool cell_changed = false;
    bool lengths = false, angles = false, group = false;
    bool rhombohedral = false;  // the file's "Trigonal description" line was read
    std::string number;         // the text of the group's number
    std::string read, line;
    bool have_line = false;  // a refused atom line is scanned again for its markers
    // The cell is given on two lines: a fault is named by the line of its parameter.
    const auto cell_line = [](int parameter) {
        return std::string(parameter < 3 ? "the line of a, b, c" : "the line of alpha, beta, gamma");
    };
    bool impossible = false;
    bool refused = false;  // said already
    int count_line = 0;    // the line of the count in force
    // An atom row: label, a name that is not used, x, y, z, an oxidation number that is not
    // used, occupancy. Not 0 (the read's status) when the line gives no label and three
    // coordinates.
    struct Row {
        std::string label, species;
        std::array<float, 3> x{};
        int oxidation = 0;
        float occ = 1.0f;
    };
    const auto read_row = [](std::string text, Row& row) {
        if (text.find('\t') != std::string::npos) text = STRINGS_MODULE::REPLACE_CAR(text, "\t", " ");
        base::FreeReader r(text);
        r.read(row.label, 32);
        r.read(row.species, 4);
        for (float& c : row.x) r.read(c);
        if (r.status() != 0) return r.status();
        r.read(row.oxidation);
        r.read(row.occ);
        return 0;
    };
    for (;;) {
        if (!have_line) {
            IER = base::read_line(unit, read);
            if (IER != 0) break;
            ++n;
            line = READ_PCR::line_of(read);
        }
        have_line = false;

        std::array<float, 3> v{};
        bool readable = false;
        if (three_values(line, kLengths, v, readable)) {
            if (readable) {
                for (int k = 0; k < 3; ++k) UNIT_CELL.PARAM[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>(k)];
                cell_changed = true;
                lengths = true;
            } else {
                READ_PCR::say_unreadable("cell parameters", n, name);
            }
        }
        if (three_values(line, kAngles, v, readable)) {
            if (readable) {
                std::array<float, 6> cell = UNIT_CELL.PARAM;
                for (int k = 0; k < 3; ++k) cell[static_cast<std::size_t>(k + 3)] = v[static_cast<std::size_t>(k)];
                // With the file's lengths known the cell is whole: none is built from an
                // impossible one. Lengths that come later are tested with the cell at the end.
                if (lengths && STRUCTURE_READ::said_impossible_cell(name, cell_line, cell)) {
                    impossible = true;
                    break;
                }
                READ_PCR::take_cell(cell);
                cell_changed = false;
                angles = true;
                IO_MODULE::WRITE_INFO(READ_PCR::cell_echo(UNIT_CELL.PARAM));
            } else {
                READ_PCR::say_unreadable("cell parameters", n, name);
            }
        }
        // The group is built from its number on hexagonal axes, or on rhombohedral axes once the
        // file's line says that its cell is on them, whichever of the two lines comes first.
        const bool axes_line = line.find(kRhombohedralAxes) != std::string::npos && !rhombohedral;
        if (axes_line) rhombohedral = true;
        if (line.find(kSpaceGroup) != std::string::npos) {
            base::FreeReader r(after_first_equal(line), base::FreeReader::InPlace{});
            number.clear();
            r.read(number, 20);
            group = set_space_group_from_text(on_axes(number, rhombohedral), "     > SPACE GROUP    : ") || group;
        } else if (axes_line && on_axes(number, true) != number) {
            group = set_space_group_from_text(on_axes(number, true), "     > SPACE GROUP    : ") || group;
        }
        if (line.find(kCount) != std::string::npos) {
            int count = 0;
            IER = base::read_free(after_first_equal(line), count);
            if (IER == 0) {
                count_line = n;
                table_lines = count;
                NB_ATOM = std::clamp(count, 0, READ_PCR::kMaxAtoms);
            }
            IO_MODULE::WRITE_INFO("     > Number of atoms : " + base::fmt_I(NB_ATOM, 3));
            if (IER == 0 && count > READ_PCR::kMaxAtoms) READ_PCR::say_too_many_atoms(name, count);
        }
        if (line.find(kTable) == std::string::npos) continue;

        // The atom table. Only the atoms read count; the table ends at the end of the file or
        // at a line that does not give a label and three coordinates.
        int atoms = 0;
        const int counted = table_lines;
        bool whole = true;  // every row of the count was read
        for (int i = 1; i <= table_lines; ++i) {
            IER = base::read_line(unit, read);
            if (IER != 0) {
                whole = false;
                break;
            }
            ++n;
            if (i > READ_PCR::kMaxAtoms) continue;
            line = READ_PCR::line_of(read);
            Row row;
            IER = read_row(line, row);
            if (IER != 0) {
                IO_MODULE::REFUSE("  !! Problem reading atom line " + std::to_string(n) + " of " + name + " !!");
                have_line = true;
                whole = false;
                break;
            }
            const std::string& label = row.label;
            const std::array<float, 3>& x = row.x;
            const float occ = row.occ;
            ++atoms;
            ATOM_LABEL(atoms) = label;
            ATOM_COORD(atoms) = x;
            ATOM_OCC(atoms) = occ;
            ATOM_TYP(atoms) = base::cut(label, 8);
            // The occupancy of the line is the site's chemical occupancy: the cell content and every
            // writer take it from here, so a half-occupied site read back stays half occupied.
            ATOM_OCC_PERC(atoms) = occ;
            std::string echo = "     > ATOM           :    " + base::pad(label, 4) + "  ";
            for (float c : x) base::append_F(echo, c, 8, 5);
            base::append_F(echo, occ, 8, 5);
            IO_MODULE::WRITE_INFO(echo);
        }
        NB_ATOM = atoms;
        table_lines = atoms;
        table = table || atoms > 0;
        // A row after the last one of the file's count: the file is refused, for a model of its
        // first atoms would be another structure.
        if (whole && count_line > 0 && atoms > 0 && atoms == counted && base::read_line(unit, read) == 0) {
            ++n;
            line = READ_PCR::line_of(read);
            have_line = true;
            Row row;
            const bool a_row = read_row(line, row) == 0;
            const std::string label = base::trim(row.label);
            if (a_row && std::isalpha(static_cast<unsigned char>(base::char_at(label, 1)))) {
                STRUCTURE_READ::said_refused(
                    name, READ_PCR::row_beyond_count(n, label, atoms,
                                                     "\"" + std::string(kCount) + "\"", count_line));
                refused = true;
                break;
            }
        }
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("");
    base::close_unit(unit);
    // The markers are scanned for in any order, so a file of another kind reads without any
    // error: only what was found tells a structure from nothing.
    if (impossible || refused ||
        STRUCTURE_READ::said_missing(name, {{lengths, "cell lengths"},
                                      {angles, "cell angles"},
                                      {group, "space group"},
                                      {table, "atoms"}}) ||
        (cell_changed && STRUCTURE_READ::said_impossible_cell(name, cell_line, UNIT_CELL.PARAM))) {
        kept.put_back(name);
        return false;
    }
    // Lengths read after the angles change the cell too.
    if (cell_changed && KEYWORD_CELL) READ_PCR::take_cell(UNIT_CELL.PARAM);
    GET_SFAC_UNIT();
    return true;
}
