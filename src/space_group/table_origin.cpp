// The atoms of a file that names the group by its symbol or number alone, in the setting that
// the symbol's table row or the number builds.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/Round.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/space_group.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace {

// Entries may differ from the identity by up to 1e-6, so rounding in a computed basis does not
// make in_setting_of rewrite a cell whose axes stay as they are.
bool is_identity(const SpaceGroup_Tools::Mat3& m) {
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            if (std::fabs(m[i][j] - (i == j ? 1.0f : 0.0f)) > 1.0e-6f) return false;
    return true;
}

// A point of the cell in 24ths of its edges, each in 0..23.
std::array<int, 3> in_24ths(const SpaceGroup_Tools::Vec3& v) {
    std::array<int, 3> n{};
    // The remainder keeps the sign of its left side, so 24 is added before the second one: -0.25
    // gives -6, then 18. A value of 0.99 rounds to 24 and wraps to 0.
    for (std::size_t k = 0; k < 3; ++k) n[k] = ((base::nint(24.0f * v[k]) % 24) + 24) % 24;
    return n;
}

}  // namespace

bool IS_RHOMBOHEDRAL_GROUP_NUMBER(int number) {
    return std::find(RHOMBOHEDRAL_GROUP_NUMBERS.begin(), RHOMBOHEDRAL_GROUP_NUMBERS.end(), number) !=
           RHOMBOHEDRAL_GROUP_NUMBERS.end();
}

// The number alone does not settle the setting, so a row must match the Hall symbol too; when no
// row does, the group's own symbol is returned trimmed.
std::string TABLE_SYMBOL_OF_GROUP(const SpaceGroup_Tools::SpaceGroup_Record& group) {
    const std::string hall = base::trim(base::adjustl(group.HALL_SYMBOL));
    namespace SGT = SpaceGroup_Tables;
    // The rows are read only after this call, and they count from 1.
    SGT::Fill_Setting_Table();
    for (int f = 1; f <= SGT::Num_Settings; ++f) {
        const auto& row = SGT::Setting_Row(f);
        if (row.Group_Number != group.SG_NUMBER || row.Hall_Symbol != hall) continue;
        std::string symbol(row.HM_Symbol);
        const std::size_t suffix = symbol.find(':');
        // The lattice letter at 0 and everything from the colon on keep their case, so "R -3 M:H"
        // becomes "R -3 m:H". Without a colon, suffix is npos and the whole symbol is covered.
        for (std::size_t i = 1; i < symbol.size() && i < suffix; ++i)
            if (symbol[i] >= 'A' && symbol[i] <= 'Z') symbol[i] = static_cast<char>(symbol[i] - 'A' + 'a');
        // The table gives origin choice 2 the bare symbol, which a reader alone takes as
        // choice 1 (other operators): the choice is named as it is for choice 1.
        if (suffix == std::string::npos && row.Setting_Code.starts_with('2')) symbol += ":2";
        return symbol;
    }
    return base::trim(group.HM_SYMBOL);
}

bool SYMBOL_NAMES_THE_SETTING() {
    using GLOBAL_VARIABLES::SPG;
    return !NAMED_GROUP_OF_FILE_OPERATORS(SPG) || TABLE_ORIGIN_OF_FILE_GROUP(SPG).has_value();
}

// True means the refusal has already been written, so the caller has only to give up its file.
bool SYMBOL_ALONE_MISSES_THE_GROUP(std::string_view keyword) {
    if (SYMBOL_NAMES_THE_SETTING()) return false;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE("   !! " + base::trim(keyword) +
                          ": the space group stands on axes its symbol alone does not give: no file is written !!");
    IO_MODULE::WRITE_INFO("");
    return true;
}

TableOriginAtoms::TableOriginAtoms(bool in_force) {
    using namespace GLOBAL_VARIABLES;
    // The cell is taken before the early returns, so it holds the file's values even when no shift
    // applies.
    cell_ = UNIT_CELL.PARAM;
    if (!in_force) return;
    const auto origin = TABLE_ORIGIN_OF_FILE_GROUP(SPG);
    if (!origin) return;
    moved_ = true;
    for (std::size_t k = 0; k < 3; ++k) shift_[k] = static_cast<float>((*origin)[k]) / 24.0f;
    line_ = "   >> the atoms are written in the table's origin of " + base::strip(SPG.HM_SYMBOL) + ", at " +
            ORIGIN_TEXT(*origin) + " in the file's coordinates";
}

TableOriginAtoms TableOriginAtoms::in_setting_of(std::string_view number) {
    using namespace GLOBAL_VARIABLES;
    TableOriginAtoms atoms(false);
    // Without a group number or operators there is nothing to convert: the atoms stay as in the
    // file and described_ is not touched.
    if (SPG.SG_NUMBER == 0 || SPG.GENERAL_MULTIPLICITY <= 0) return atoms;
    SpaceGroup_Tools::SpaceGroup_Record table;
    SpaceGroup_Tools::Set_SpaceGroup(number, table);
    // The error flag is read before Clear_Sym_Error resets it; the cell's flag below follows the
    // same order.
    const bool built = !SpaceGroup_Tools::Err_SpaceGroup && table.GENERAL_MULTIPLICITY > 0;
    SpaceGroup_Tools::Clear_Sym_Error();
    CellMetrics_Tools::Cell_Type old_cell, new_cell;
    const std::array<float, 6>& p = UNIT_CELL.PARAM;
    CellMetrics_Tools::Set_Crystal_Cell_NoStd({p[0], p[1], p[2]}, {p[3], p[4], p[5]}, old_cell);
    const bool cell = !CellMetrics_Tools::Err_Cell;
    CellMetrics_Tools::Clear_Cell_Error();
    SpaceGroup_Tools::Mat3 basis{};
    SpaceGroup_Tools::Vec3 origin{};
    // Without a valid cell the search gets no metric. On failure line_ holds the reason, worded to
    // fit inside the message of refuse().
    if (!built || !SpaceGroup_Tools::Setting_Change_To_Group(SPG, table, basis, origin, cell ? &old_cell.GD : nullptr)) {
        atoms.described_ = false;
        atoms.line_ = "no change of basis takes " + base::strip(SPG.HM_SYMBOL) + " to the setting of number " +
                      base::strip(number);
        return atoms;
    }
    const std::string name = base::strip(table.HM_SYMBOL);
    if (is_identity(basis)) {
        const std::array<int, 3> at = in_24ths(origin);
        // An origin a whole number of cell edges away reduces to 0, 0, 0 and counts as no move.
        if (at == std::array<int, 3>{}) return atoms;
        atoms.moved_ = true;
        for (std::size_t k = 0; k < 3; ++k) atoms.shift_[k] = static_cast<float>(at[k]) / 24.0f;
        atoms.line_ = "   >> the atoms are written in the table's origin of " + name + ", at " + ORIGIN_TEXT(at) +
                      " in the file's coordinates";
        return atoms;
    }
    int singular = 0;
    Vector3D_Tools::Invert_Matrix_3x3(basis, atoms.inverse_, singular);
    // coord() subtracts the shift after applying the inverse, so the origin must be expressed on
    // the new axes. With one axis doubled and the origin at 0.5, the shift is 0.25, and x = 0.75
    // gives 0.375 - 0.25 = 0.125.
    atoms.shift_ = Vector3D_Tools::mat_vector(atoms.inverse_, origin);
    CellMetrics_Tools::Transform_Cell_Setting(old_cell, basis, new_cell, "IT");
    CellMetrics_Tools::Clear_Cell_Error();
    for (std::size_t k = 0; k < 3; ++k) {
        atoms.cell_[k] = new_cell.cell[k];
        atoms.cell_[k + 3] = new_cell.ang[k];
    }
    atoms.moved_ = true;
    atoms.line_ = "   >> the cell and the atoms are written in " + name + ", the setting of number " +
                  base::strip(number) + ": " + SpaceGroup_Tools::Setting_Change_Text(basis, origin, 80, "IT");
    return atoms;
}

std::array<float, 3> TableOriginAtoms::coord(int i) const {
    const std::array<float, 3> x = GLOBAL_VARIABLES::ATOM_COORD(i);
    if (!moved_) return x;
    std::array<float, 3> y = Vector3D_Tools::mat_vector(inverse_, x);
    // The result is not brought back into the cell: 0.10 less a shift of 0.25 stays -0.15.
    for (std::size_t k = 0; k < 3; ++k) y[k] -= shift_[k];
    return y;
}

void TableOriginAtoms::refuse(std::string_view file) const {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE("  !! " + base::trim(file) + " is not written: " + line_ + " !!");
    IO_MODULE::WRITE_INFO("");
}

void TableOriginAtoms::report_created(std::string_view created) const {
    IO_MODULE::WRITE_INFO("");
    // The test is on moved_, not on line_, because a failed setting change fills line_ as well.
    if (moved_) IO_MODULE::WRITE_INFO(line_);
    IO_MODULE::WRITE_INFO(created);
    IO_MODULE::WRITE_INFO("");
}
