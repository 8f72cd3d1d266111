// The error state of the geometry module.
#include "zanf/Geometry_Tools.h"

#include "base/Text.h"

namespace Geometry_Tools {

void Clear_Geom_Error() {
    Geom_Error_Flag = false;
    Geom_Error_Message.assign(Geom_Error_Message_Length, ' ');
}

}  // namespace Geometry_Tools
