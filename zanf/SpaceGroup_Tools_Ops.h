// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h).
#pragma once

#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

}  // namespace SpaceGroup_Tools
