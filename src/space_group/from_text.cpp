// The space group named by an input file's text: taken only when it builds, so that a text
// the library rejects leaves the group that was known before.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/space_group.h"
#include "zanf/SpaceGroup_Tools.h"

bool set_space_group_from_text(std::string_view text) {
    using namespace GLOBAL_VARIABLES;
    // Set_SpaceGroup empties the record it fills before it knows whether the text is good.
    SpaceGroup_Tools::SpaceGroup_Record group;
    SpaceGroup_Tools::Set_SpaceGroup(base::trim(text), group);
    // A colon setting that the table lacks builds operators with the number 0: the operators
    // and the library's error flag tell success.
    if (SpaceGroup_Tools::Err_SpaceGroup || group.GENERAL_MULTIPLICITY <= 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(" >>> Erroneous space group !!!");
        IO_MODULE::WRITE_INFO("");
        return false;
    }
    SPG = group;
    SPACE_GROUP_SYMBOL = base::trim(base::cut(SPG.HM_SYMBOL, 20));
    KEYWORD_SPGR = true;
    return true;
}
