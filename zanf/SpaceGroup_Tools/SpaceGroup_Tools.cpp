/*
 * Keeps the module's error flag and message in step, the message being blank or fitted to
 * Err_SpaceGroup_Mess_Length characters.
 */
#include "zanf/SpaceGroup_Tools.h"

#include "base/Text.h"

namespace SpaceGroup_Tools {

void Clear_Sym_Error() {
    Err_SpaceGroup = false;
    Err_SpaceGroup_Mess.assign(Err_SpaceGroup_Mess_Length, ' ');
}

void Set_Sym_Error(std::string_view message) {
    Err_SpaceGroup = true;
    Err_SpaceGroup_Mess = base::pad(base::cut(message, Err_SpaceGroup_Mess_Length), Err_SpaceGroup_Mess_Length);
}

}  // namespace SpaceGroup_Tools
