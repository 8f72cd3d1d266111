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
        IO_MODULE::WRITE_INFO_FRAMED(" >>> Erroneous space group !!!");
        return false;
    }
    SPG = std::move(group);
    // The text itself, which builds this group again wherever the symbol is read back.
    SPACE_GROUP_SYMBOL = base::cut(base::trim_view(text), 20);
    KEYWORD_SPGR = true;
    return true;
}
