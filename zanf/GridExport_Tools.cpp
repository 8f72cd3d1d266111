#include "zanf/GridExport_Tools.h"

#include "base/Text.h"

namespace GridExport_Tools {

void Clear_Error() {
    Module_Error_State.Flag = false;
    Module_Error_State.Message.assign(Error_Message_Length, ' ');
}

void set_error(std::string_view message) {
    Module_Error_State.Flag = true;
    Module_Error_State.Message = base::pad(base::cut(message, Error_Message_Length), Error_Message_Length);
}

void Save_Density_Grid(const Density_Grid&, const CellMetrics_Tools::Cell_Type&, std::string_view, std::string_view,
                       std::string_view) {
    set_error("Save_Density_Grid is not available yet.");
}

}  // namespace GridExport_Tools
