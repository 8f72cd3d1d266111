// The symmetry sections of the output CIF: the space group with its operator loop, the same
// in the older vocabulary for the molecular viewer, and the crystal system of a data
// collection.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/create_CIF/item_line.h"
#include "src/create_CIF/sections.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"
#include "src/space_group.h"
#include "src/transf.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

void out(std::string_view line) { WRITE_CIF(CIF_MODULE::CIF_UNIT, line); }

std::string quoted(std::string_view text) { return cif_value(base::trim_view(text)); }

// A group kept as its operators, in a setting no table row holds, may have no Hall symbol.
std::string hall_value(std::string_view hall) { return base::is_blank(hall) ? std::string("'?'") : quoted(hall); }

// The operators the library holds for SPG: never more than its texts.
int spg_operators() {
    const int n = SPG.GENERAL_MULTIPLICITY;
    const int held = static_cast<int>(SPG.SYMOPSYMB.size());
    return n < held ? n : held;
}

// The operators of an archive: the group's, or as many as the refinement CIF listed when it
// listed more (its own texts are kept, so its symmetry codes keep naming the same atoms).
int archive_operators() {
    int n = spg_operators();
    while (n < CIF_PARAMETER.SYM_OP.size() && !base::is_blank(CIF_PARAMETER.SYM_OP(n + 1)) &&
           base::trim(CIF_PARAMETER.SYM_OP(n + 1)).front() != '?')
        ++n;
    return n;
}

// The operators the program's own store holds, at most its 200.
int stored_operators() { return NB_SYMM_OP < 0 ? 0 : NB_SYMM_OP < 200 ? NB_SYMM_OP : 200; }

// The full Hermann-Mauguin symbol of the tabulated setting that SPG is ("P 1 21/c 1" for a
// group typed "P 21/c"), in the usual mixed case: the lattice letter and a setting suffix
// after ":" in capitals, the rest in lower case, ":2" after the symbol of an origin choice 2.
// A group that no table row holds keeps the symbol it was built with, where that symbol
// names the very operators written.
std::string full_hm_symbol() {
    // Beside operators the symbol names on other axes, or in another origin (the table row's
    // operators are not those written), a reader that takes the symbol would read another
    // structure: '?' leaves the operators to name the group.
    if (NAMED_GROUP_OF_FILE_OPERATORS(SPG)) {
        const auto origin = TABLE_ORIGIN_OF_FILE_GROUP(SPG);
        if (!origin || *origin != std::array<int, 3>{}) return "?";
    }
    return TABLE_SYMBOL_OF_GROUP(SPG);
}

const std::string& spg_operator(int q) { return SPG.SYMOPSYMB[static_cast<std::size_t>(q - 1)]; }

// "x, y, z" from the three parts of an operator of the program's own store.
std::string stored_operator(int q) {
    const auto& op = SYMM_OP_STRING(q);
    return base::trim(op(1)) + ", " + base::trim(op(2)) + ", " + base::trim(op(3));
}

// The operators held for a structure without a known group, as "x, y, z" texts: those of SPG
// when it was built (a Hall symbol of no tabulated setting), else the whole ones of the
// program's own store. A row of blank parts is no operator, and is not written.
std::vector<std::string> held_operators();

// "x, y, z" from a library text such as "-x,y+1/2,-z+1/2": split at its commas.
std::string split_operator(std::string_view text) {
    std::string joined;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view part = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        if (!joined.empty()) joined += ", ";
        joined += base::strip(part);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return joined;
}

std::vector<std::string> held_operators() {
    std::vector<std::string> texts;
    if (const int n = spg_operators(); n > 0) {
        for (int q = 1; q <= n; ++q) texts.push_back(split_operator(base::trim(spg_operator(q))));
        return texts;
    }
    for (int q = 1; q <= stored_operators(); ++q) {
        const auto& op = SYMM_OP_STRING(q);
        if (base::is_blank(op(1)) || base::is_blank(op(2)) || base::is_blank(op(3))) continue;
        texts.push_back(stored_operator(q));
    }
    return texts;
}

}  // namespace

namespace CIF_SECTIONS {

void space_group(std::string_view) {
    const bool group = SPG.SG_NUMBER != 0;
    if (group) {
        out(item_line("_space_group_crystal_system", 41, STRINGS_MODULE::L_CASE(base::trim(SPG.CRYS_SYSTEM))));
        out(base::pad("_space_group_name_H-M_alt", 41) + quoted(full_hm_symbol()));
        out(base::pad("_space_group_name_Hall", 41) + hall_value(base::adjustl(SPG.HALL_SYMBOL)));
        out(base::pad("_space_group_IT_number", 41) + base::fmt_I(SPG.SG_NUMBER, 3));
    } else {
        out("_space_group_crystal_system              '?'");
        out("_space_group_name_H-M_alt                '?'");
        out("_space_group_name_Hall                   '?'");
        out("_space_group_IT_number                   '?'");
    }
    const bool numbered = CIF_PARAMETER.space_group_symop_id;
    const std::vector<std::string> held = group || CREATE_ARCHIVE_MODE ? std::vector<std::string>() : held_operators();
    // A loop needs rows: without operators the items are left out.
    const int rows = CREATE_ARCHIVE_MODE ? archive_operators() : group ? spg_operators() : static_cast<int>(held.size());
    if (rows <= 0) {
        out("");
        return;
    }
    out("loop_");
    if (numbered) out("  _space_group_symop_id");
    out("  _space_group_symop_operation_xyz");
    if (CREATE_ARCHIVE_MODE) {
        // The refinement CIF's own operator texts, in the order it listed them, all of them
        // (its symmetry codes number these); the library's texts for the rest of the group.
        const int n = archive_operators();
        for (int q = 1; q <= n; ++q) {
            const std::string text = q <= CIF_PARAMETER.SYM_OP.size() ? base::trim(CIF_PARAMETER.SYM_OP(q)) : "?";
            const bool stored = !text.empty() && text.front() != '?';
            // The input's own id where it gave one; a code such as -1_555 names it.
            const std::vector<std::string>& ids = CIF_PARAMETER.symop_ids;
            std::string id = q <= static_cast<int>(ids.size()) ? ids[static_cast<std::size_t>(q - 1)] : "";
            if (!id.empty() && id.size() < 3) id = std::string(3 - id.size(), ' ') + id;
            std::string row = numbered ? (id.empty() ? base::fmt_I(q, 3) : id) + "  " : std::string();
            row += stored ? text : quoted(spg_operator(q));
            out(row);
        }
    } else if (group) {
        const int n = spg_operators();
        for (int q = 1; q <= n; ++q) out(quoted(spg_operator(q)));
    } else {
        for (const std::string& text : held) out(quoted(text));
    }
    out("");
}

void space_group_pymol(std::string_view) {
    const bool group = SPG.SG_NUMBER != 0;
    if (group) {
        out(item_line("_symmetry_cell_setting", 41, SPG.CRYS_SYSTEM));
        out(base::pad("_symmetry_space_group_name_H-M", 40) + quoted(full_hm_symbol()));
        out(base::pad("_symmetry_space_group_name_Hall", 40) + hall_value(SPG.HALL_SYMBOL));
        out(base::pad("_symmetry_Int_Tables_number", 41) + base::fmt_I(SPG.SG_NUMBER, 3));
    } else {
        out("_symmetry_cell_setting                   '?'");
        out("_symmetry_space_group_name_H-M           '?'");
        out("_symmetry_space_group_name_Hall          '?'");
        out("_symmetry_Int_Tables_number              '?'");
    }
    // The operators come from the group itself when one is set: the program's own store may
    // be empty or hold a previous group's operators.
    std::vector<std::string> texts;
    if (group)
        for (int q = 1; q <= spg_operators(); ++q) texts.push_back(split_operator(base::trim(spg_operator(q))));
    else
        texts = held_operators();
    if (texts.empty()) return;
    out("loop_");
    out("_symmetry_equiv_pos_site_id");
    out("_symmetry_equiv_pos_as_xyz");
    // The operator is quoted so that the row stays two values.
    for (std::size_t q = 0; q < texts.size(); ++q) out(std::to_string(q + 1) + " " + quoted(texts[q]));
}

std::array<std::string, 2> crystal_system_lines(std::string_view file_symbol) {
    const std::string& given = UNIT_CELL.BRAVAIS_SYSTEM;
    // The group the data collection states is the group in use when the cell holds it, whether
    // it was given before the file or after it; else the file's own (its BRAVAIS line's point
    // group), or none.
    const std::string symbol =
        GROUP_IN_USE_STANDS_ON_THE_CELL() ? base::trim(base::cut(SPG.HM_SYMBOL, 20)) : std::string(file_symbol);
    // A text never set, or set blank, counts as missing: the lattice, and so the group, is
    // unknown ('?'), never a triclinic P 1 beside another system.
    const auto missing = [](const std::string& t) { return base::is_blank(t) || t.front() == '?'; };
    std::string system = missing(given) ? std::string("?") : base::trim(given);
    if (!missing(symbol)) {
        // The group and the system come from one source: the system is that of the symbol
        // stated, when the symbol names a group.
        SpaceGroup_Tools::SpaceGroup_Record named;
        SpaceGroup_Tools::Set_SpaceGroup(base::strip(symbol), named);
        const bool built = !SpaceGroup_Tools::Err_SpaceGroup && named.SG_NUMBER != 0;
        SpaceGroup_Tools::Clear_Sym_Error();
        if (built) GET_CRYSTAL_SYSTEM_FROM_SP(named, system);
    }
    return {base::pad("_space_group_crystal_system", 41) + system,
            missing(symbol) ? std::string("_space_group_name_H-M_alt               ?")
                            : base::pad("_space_group_name_H-M_alt", 40) + cif_value(symbol)};
}

void crystal_system(std::string_view) {
    for (const std::string& line : crystal_system_lines(UNIT_CELL.HM_SYMBOL)) out(line);
    out("");
}

}  // namespace CIF_SECTIONS
