// The PDB file of the current atoms: CRYST1, SCALE, ATOM, ANISOU and END records.
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/space_group.h"
#include "src/write_debug.h"
#include "src/write_mod.h"
#include "src/write_mod/files.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr int PDB_UNIT = 3;

// Serial number, atom name (the first four characters of the label, right-justified) and the
// residue number: columns 1-26 of ATOM and ANISOU.
std::string record_head(const char* record, int i) {
    return std::string(record) + base::fmt_I(i, 5) + " " + base::adjustr(WRITE_MOD::aw(ATOM_LABEL(i), 4)) +
           base::blanks(9) + "0";
}

// The ANISOU columns hold each U (square angstroms, times 10^4) as a whole number of seven
// columns, which cannot widen: a tensor that a cell near flat makes larger, or one that is no
// number, can not be written. Said, naming the atom; true when it fits.
bool anisou_fits(const CellMetrics_Tools::Adp6& u_cart, int i) {
    for (const float u : u_cart) {
        const double scaled = std::round(static_cast<double>(u) * 10000.0);
        if (scaled >= -999999.0 && scaled <= 9999999.0) continue;
        IO_MODULE::REFUSE_FRAMED("  !! CREATE_PDB: the Cartesian displacement tensor of " + base::trim(ATOM_LABEL(i)) +
                                     " on this cell does not fit the ANISOU columns (U within -99.9999 to 999.9999 "
                                     "square angstroms): no PDB file written !!");
        return false;
    }
    return true;
}

// The space-group symbol of CRYST1, whole, in the 11 columns PDB readers read, naming the setting
// so that every reader takes the same one. A tabulated setting is written in the table's spelling
// (a file's own "F m 3 m" is no symbol to them). PDB readers differ on a bare symbol of a group
// with two origins (origin choice 1 to some, 2 to others), so both origins are named: ":1" as the
// table writes it, and ":2" for the row whose setting code begins with 2 (bare in the tables
// here, in every axis setting). An R group on rhombohedral axes keeps its ":R"; on hexagonal axes
// it is bare, which every reader takes so on a hexagonal cell. A symbol too long for the field
// loses its blanks, which readers ignore.
std::string cryst1_symbol(const SpaceGroup_Tools::SpaceGroup_Record& spg) {
    std::string symbol = base::strip(spg.HM_SYMBOL);
    std::string setting = base::strip(spg.TABLE_SETTING);
    if (spg.SG_NUMBER > 0) {
        // The table's row of the setting: by its Hall symbol (looked up in upper case), else the row
        // of the group number with the setting's code.
        std::string hall = base::strip(spg.HALL_SYMBOL);
        for (char& c : hall) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        int row = hall.empty() ? -1 : SpaceGroup_Tables::First_Row_Of_Hall(hall);
        if (row < 1) {
            for (int r = SpaceGroup_Tables::First_Row_Of_Number(spg.SG_NUMBER);
                 r >= 1 && r <= SpaceGroup_Tables::Num_Settings &&
                 SpaceGroup_Tables::Setting_Table_Rows[static_cast<std::size_t>(r - 1)].Group_Number == spg.SG_NUMBER;
                 ++r) {
                if (base::strip(SpaceGroup_Tables::Setting_Table_Rows[static_cast<std::size_t>(r - 1)].Setting_Code) ==
                    setting) {
                    row = r;
                    break;
                }
            }
        }
        if (row >= 1 && row <= SpaceGroup_Tables::Num_Settings) {
            const SpaceGroup_Tables::SpaceGroup_Setting_Record& s =
                SpaceGroup_Tables::Setting_Table_Rows[static_cast<std::size_t>(row - 1)];
            symbol = base::strip(s.HM_Symbol);
            setting = base::strip(s.Setting_Code);
            // The table's upper case, with the glide and mirror letters after the lattice in lower case.
            for (std::size_t k = 1; k < symbol.size() && symbol[k] != ':'; ++k)
                symbol[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(symbol[k])));
        }
    }
    std::string suffix;
    if (const std::size_t colon = symbol.find(':'); colon != std::string::npos) {
        suffix = base::strip(symbol.substr(colon + 1));
        symbol = base::strip(symbol.substr(0, colon));
    } else if (spg.SG_NUMBER > 0 && !setting.empty() && setting[0] == '2') {
        suffix = "2";
    }
    if (!suffix.empty()) symbol += ":" + suffix;
    if (symbol.size() <= 11) return symbol;
    std::string compact;
    for (char c : symbol)
        if (c != ' ') compact += c;
    return compact.substr(0, 11);
}

}  // namespace

void WRITE_ATOM_LIST_PDB() {
    using namespace WRITE_MOD;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_atoms_list_PDB");
    if (!atoms_and_cell_given("CREATE_PDB") || SYMBOL_ALONE_MISSES_THE_GROUP("CREATE_PDB")) return;
    CREATE_CELL_OBJECT();
    const std::string code = CARTESIAN_FRAME.code.empty() ? std::string(" ") : CARTESIAN_FRAME.code.substr(0, 1);
    IO_MODULE::WRITE_INFO_FRAMED(" Cartesian frame type : " + code + " " + base::trim(CARTESIAN_FRAME.description));

    const std::string name = take_output_name(std::string("_") + frame_letter() + ".PDB");
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) return;
    FILENAME_OUT.PDB = name;

    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(NB_ATOM) * 2 + 5);
    const auto echo = [](const std::string& line) {
        if (ECHO_CREATED_FILE) IO_MODULE::WRITE_INFO(line);
    };

    // The symbol takes the 11 columns 56-66 and Z the columns 67-70, where PDB readers find them.
    std::string cryst = "CRYST1";
    for (float v : LIBRARY_CELL.cell) base::append_F(cryst, v, 9, 3);
    for (float v : LIBRARY_CELL.ang) base::append_F(cryst, v, 7, 2);
    cryst += " " + aw(cryst1_symbol(SPG), 11) + base::fmt_I(SPG.GENERAL_MULTIPLICITY, 4);
    lines.push_back(base::trim(cryst));
    if (ECHO_CREATED_FILE) IO_MODULE::WRITE_INFO(".........");
    echo(lines.back());
    for (std::size_t r = 0; r < 3; ++r) {
        std::string scale = "SCALE" + std::to_string(r + 1) + base::blanks(4);
        for (float v : LIBRARY_CELL.Orth_Cr_cel[r]) base::append_F(scale, v, 10, 6);
        scale += base::blanks(5) + "   0.00000";
        lines.push_back(scale);
        echo(scale);
    }

    // CRYST1 carries the symbol alone.
    const TableOriginAtoms atoms;
    for (int i = 1; i <= NB_ATOM; ++i) {
        if (ATOM_LIST_NO_H && base::trim_view(ATOM_TYP(i)) == "H") continue;
        const auto c = CellMetrics_Tools::Vector_To_Cartesian("D", atoms.coord(i), LIBRARY_CELL);
        const std::string element = pdb_element(ATOM_TYP(i));
        std::string atom = record_head("ATOM  ", i) + base::blanks(4);
        for (float v : c) atom += base::fmt_F_whole(v, 8, 3, base::NumberLayout::column);
        // The occupancy of the site, as the CIF gives it: not the site factor of a SHELX file
        // (0.25 for a full site of a quarter of the general multiplicity).
        base::append_F_whole(atom, ATOM_OCC_PERC(i), 6, 3);
        atom += base::fmt_F_whole(ATOM_BISO(i), 6, 2, base::NumberLayout::column);
        atom += base::blanks(10) + element;
        lines.push_back(base::trim(atom));
        echo(lines.back());
        // The model's own tensor, whatever file gave it, on the Cartesian axes of the
        // coordinates and the SCALE records, as PDB readers take it.
        if (!base::equal_trim(ATOM_ADP_TYPE(i), "aniso")) continue;
        const CellMetrics_Tools::Adp6 u_cart =
            CellMetrics_Tools::U_To_Cartesian_U(ATOM_ADP_ANISO(i), LIBRARY_CELL.Cr_Orth_cel, LIBRARY_CELL.rcell);
        if (!anisou_fits(u_cart, i)) return;
        std::string anisou = record_head("ANISOU", i) + base::blanks(2);
        // Rounded to the nearest integer: a U of 0.0090 read as 0.008999999 is 90, not 89.
        for (float u : u_cart) anisou += base::fmt_I(base::nint(u * 10000.0f), 7);
        anisou += base::blanks(6) + element;
        lines.push_back(anisou);
    }
    lines.emplace_back("END");
    if (ECHO_CREATED_FILE) {
        IO_MODULE::WRITE_INFO("END");
        IO_MODULE::WRITE_INFO(".........");
    }
    if (!write_file_lines(PDB_UNIT, name, lines)) return;
    atoms.report_created("   > " + name + " file has been created.");
}
