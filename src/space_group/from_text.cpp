// The space group named by an input file's text: taken only when it builds, so that a text
// the library rejects leaves the group that was known before.
#include <string>
#include <utility>
#include <string_view>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/space_group.h"
#include "zanf/SpaceGroup_Tools.h"

bool set_space_group_from_text(std::string_view text, std::string_view echo_prefix) {
    using namespace GLOBAL_VARIABLES;
    // Set_SpaceGroup empties the record it fills before it knows whether the text is good.
    SpaceGroup_Tools::SpaceGroup_Record group;
    SpaceGroup_Tools::Set_SpaceGroup(base::trim(text), group);
    // A colon setting that the table lacks builds operators with the number 0: the operators
    // and the library's error flag tell success.
    const bool built = !SpaceGroup_Tools::Err_SpaceGroup && group.GENERAL_MULTIPLICITY > 0;
    if (!echo_prefix.empty())
        IO_MODULE::WRITE_INFO(base::trim(std::string(echo_prefix) + (built ? group.HM_SYMBOL : std::string())));
    if (!built) {
        IO_MODULE::REFUSE_FRAMED(" >>> Erroneous space group !!!");
        return false;
    }
    // Named by the text itself, which builds this group again wherever the symbol is read back.
    TAKE_SPACE_GROUP(std::move(group), text);
    return true;
}

namespace READ_CFL {

bool system_and_lattice_of_group() {
    using namespace GLOBAL_VARIABLES;
    if (SPG.SG_NUMBER == 0) return false;
    GET_CRYSTAL_SYSTEM_FROM_SP(SPG, CRYSTAL_SYSTEM);
    // A group kept as a file's operators may stand on a lattice its symbol does not name (the
    // table's P n m a on a cell of twice the volume is C-centred): its own letter is the cell's.
    const bool own_lattice = NAMED_GROUP_OF_FILE_OPERATORS(SPG) && !base::is_blank(SPG.LATTICE_LETTER);
    UNIT_CELL.LATTICE = base::cut(base::adjustl(own_lattice ? SPG.LATTICE_LETTER : SPG.HM_SYMBOL), 1);
    UNIT_CELL.SYSTEM_NAME = CRYSTAL_SYSTEM;
    return true;
}

}  // namespace READ_CFL

void GET_CRYSTAL_SYSTEM_FROM_SP(const SpaceGroup_Tools::SpaceGroup_Record& SPG, std::string& CRYSTAL_SYSTEM) {
    const int n = SPG.SG_NUMBER;
    if (n <= 2) CRYSTAL_SYSTEM = "triclinic";
    else if (n <= 15) CRYSTAL_SYSTEM = "monoclinic";
    else if (n <= 74) CRYSTAL_SYSTEM = "orthorhombic";
    else if (n <= 142) CRYSTAL_SYSTEM = "tetragonal";
    else if (n <= 167) CRYSTAL_SYSTEM = "trigonal";
    else if (n <= 194) CRYSTAL_SYSTEM = "hexagonal";
    else if (n <= 230) CRYSTAL_SYSTEM = "cubic";
}
