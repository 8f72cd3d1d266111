// The PowderCell ".CEL" and CaRIne ".ACE" files of the current structure.
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_CIF.h"
#include "src/create_CIF/export_names.h"
#include "src/create_CIF/structure_export.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/space_group.h"
#include "src/write_debug.h"
#include "zanf/ElementData_Tables.h"

using namespace GLOBAL_VARIABLES;
using STRUCTURE_EXPORT::InputKind;

namespace {

void no_structure_read() {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE(" ! A CIF file has to be read first !");
    IO_MODULE::WRITE_INFO("");
}

int atoms() { return NB_ATOM < ATOM_TYP.size() ? NB_ATOM : ATOM_TYP.size(); }

// The atomic number of an atom type: the element whose symbol the type is, else the element
// its first letters name (Fe3+, O1); 0, said once per type, when it names none.
int atomic_number(std::string_view type, std::set<std::string>& unknown) {
    const std::string name = base::strip(type);
    const std::string key = base::to_upper(name);
    if (!ElementData_Tables::CHEM_INFO.allocated()) ElementData_Tables::Fill_ChemInfo_Table();
    for (const ElementData_Tables::ChemInfo_Record& row : ElementData_Tables::CHEM_INFO) {
        if (base::equal_trim(row.SYMBOL, key)) return row.Z;
    }
    std::string symbol;
    int z = -1;
    ElementData_Tables::Label_To_Element_Symbol(name, symbol, z);
    if (z > 0) return z;
    if (unknown.insert(key).second)
        IO_MODULE::REMARK("   ! " + name + ": unknown element, atomic number 0 written");
    return 0;
}

// A number in its fixed field, then without the blanks around it; one wider than the field at
// the width it needs (the lines are tab-separated).
std::string number_text(float v, int w, int d) { return base::strip(base::fmt_F_whole(v, w, d, base::NumberLayout::free)); }

}  // namespace

void CREATE_CEL_FROM_CIF() {
    if (DEBUG_LEVEL_2) base::write_line(DEBUG_UNIT, " . routine : CREATE_CEL_FROM_CIF");
    if (NO_STRUCTURE_READ("CREATE_CEL")) return;
    if (!KEYWORD_READ_CIF && !KEYWORD_READ_INS && !KEYWORD_READ_PCR && !KEYWORD_READ_ACE) {
        no_structure_read();
        return;
    }
    if (NOTHING_TO_WRITE("CREATE_CEL")) return;
    // The name given with FILE= on the keyword's line is the file asked for.
    const std::string cel_name = !EXPORT_NAMES::CEL.empty()
                           ? std::exchange(EXPORT_NAMES::CEL, std::string())
                           : STRUCTURE_EXPORT::output_name({InputKind{KEYWORD_READ_CIF, FILENAME_IN.CIF, "_cif.CEL"},
                                                            InputKind{KEYWORD_READ_INS, FILENAME_IN.INS, "_ins.CEL"},
                                                            InputKind{KEYWORD_READ_PCR, FILENAME_IN.PCR, "_pcr.CEL"},
                                                            InputKind{KEYWORD_READ_ACE, FILENAME_IN.ACE, "_ace.CEL"}},
                                                           STRUCTURE_EXPORT::Stem::last_dot);
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(cel_name)) return;
    FILENAME_OUT.CEL = cel_name;
    const std::string file = base::trim(FILENAME_OUT.CEL);
    ElementData_Tables::Fill_ChemInfo_Table();

    // rgnr carries the group's number alone, which PowderCell, and READ_CEL, read as the
    // number's first setting: the cell and the atoms are written in that one.
    const TableOriginAtoms moved = TableOriginAtoms::in_setting_of(std::to_string(SPG.SG_NUMBER));
    if (!moved.described()) {
        moved.refuse(file);
        return;
    }
    STRUCTURE_EXPORT::FileLines out(ECHO_CREATED_FILE);
    std::string line = "CELL ";
    // Read in free format: a value that fills its field keeps a blank before it.
    for (float p : moved.cell()) base::append_F_free(line, p, 10, 4);
    out.add(line);
    const int n = atoms();
    if (n > 1) out.add("natom " + base::fmt_I(n, 4));
    std::set<std::string> unknown;
    for (int i = 1; i <= n; ++i) {
        const std::string type = base::adjustl(ATOM_TYP(i));
        line = base::pad(type.substr(0, std::min<std::size_t>(type.size(), 2)), 2) + "  ";
        line += base::fmt_I(atomic_number(ATOM_TYP(i), unknown), 3);
        for (float x : moved.coord(i)) base::append_F_free(line, x, 10, 5);
        base::append_F_free(line, ATOM_OCC_PERC(i), 10, 5);
        out.add(line);
    }
    out.add("rgnr " + base::fmt_I(SPG.SG_NUMBER, 3));
    if (!out.write(file)) return;
    STRUCTURE_EXPORT::created(file, moved);
}

void CREATE_ACE_FROM_CIF() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "CREATE_ACE_from_CIF");
    if (NO_STRUCTURE_READ("CREATE_ACE")) return;
    if (!KEYWORD_READ_CIF && !KEYWORD_READ_INS && !KEYWORD_READ_PCR && !KEYWORD_READ_CEL) {
        no_structure_read();
        return;
    }
    if (NOTHING_TO_WRITE("CREATE_ACE")) return;
    // The name given with FILE= on the keyword's line is the file asked for.
    const std::string ace_name = !EXPORT_NAMES::ACE.empty()
                           ? std::exchange(EXPORT_NAMES::ACE, std::string())
                           : STRUCTURE_EXPORT::output_name({InputKind{KEYWORD_READ_CIF, FILENAME_IN.CIF, "_cif.ACE"},
                                                            InputKind{KEYWORD_READ_INS, FILENAME_IN.INS, "_ins.ACE"},
                                                            InputKind{KEYWORD_READ_PCR, FILENAME_IN.PCR, "_pcr.ACE"},
                                                            InputKind{KEYWORD_READ_CEL, FILENAME_IN.CEL, "_cel.ACE"}},
                                                           STRUCTURE_EXPORT::Stem::last_dot);
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(ace_name)) return;
    FILENAME_OUT.ACE = ace_name;
    const std::string file = base::trim(FILENAME_OUT.ACE);

    // The file carries the group's number alone, which CaRIne, and READ_ACE, read as the
    // number's first setting, or, for a trigonal group with its "Trigonal description" line, as
    // the number on rhombohedral axes: a group on those axes keeps them, any other is written in
    // the number's first setting.
    const int number = SPG.SG_NUMBER;
    const bool trigonal = IS_RHOMBOHEDRAL_GROUP_NUMBER(number);
    const bool rhombohedral_axes = trigonal && SPG.NUM_CENTRING <= 1;
    const TableOriginAtoms moved =
        TableOriginAtoms::in_setting_of(std::to_string(number) + (rhombohedral_axes ? ":R" : ""));
    if (!moved.described()) {
        moved.refuse(file);
        return;
    }

    // The file is single-byte text: the three letters outside ASCII are one byte each.
    constexpr char kIDiaeresis = '\xEF', kARing = '\xC5', kDegree = '\xB0', TAB = '\t';
    std::array<std::string, 6> cell;
    for (std::size_t k = 0; k < 6; ++k) cell[k] = number_text(moved.cell()[k], 15, 5);

    STRUCTURE_EXPORT::FileLines out(ECHO_CREATED_FILE);
    out.add("CaRIne Crystallography 3.0");
    out.add("Cell Standard ASCII File=" + file);
    out.add("File Version Number=1");
    out.add("");
    out.add(std::string("Colors Refered to: Mendel") + kIDiaeresis + "ev Table");
    out.add("");
    out.add(std::string(22, '-'));
    out.add("Cell Definition");
    out.add(std::string(22, '-'));
    out.add("");
    out.add(std::string("Cell Parameters(") + kARing + " and " + kDegree + ")");
    out.add("a=" + cell[0] + TAB + "b=" + cell[1] + TAB + "c=" + cell[2]);
    out.add("alpha=" + cell[3] + TAB + "beta=" + cell[4] + TAB + "gamma=" + cell[5]);
    out.add("");
    out.add(number != 0 ? "System=" + base::trim(base::cut(SPG.CRYS_SYSTEM, 12)) : std::string("System=CEL"));
    out.add("Space Group Number=" + (number != 0 ? std::to_string(number) : std::string("Unknown")));
    // The line names the axes the file is written on, which READ_ACE takes from it.
    if (trigonal) out.add(rhombohedral_axes ? "Trigonal description" : "Hexagonal description");
    out.add("Only Non Equivalent Positions are listed");
    const int n = atoms();
    out.add("Number of positions in Cell=" + std::to_string(n));
    out.add("");
    out.add(std::string("Atom") + TAB + "Oxi." + TAB + "X" + TAB + "Y" + TAB + "Z" + TAB + "R(" + kARing + ")" + TAB +
            "Occ.");
    for (int i = 1; i <= n; ++i) {
        std::string line = base::trim(base::adjustl(ATOM_TYP(i))) + TAB + "0+";
        for (float x : moved.coord(i)) line += TAB + number_text(x, 8, 5);
        line += std::string(1, TAB) + "1" + TAB + number_text(ATOM_OCC_PERC(i), 5, 2);
        out.add(line);
    }
    if (!out.write(file)) return;
    STRUCTURE_EXPORT::created(file, moved);
}
