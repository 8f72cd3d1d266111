#include "src/read_CIF_file.h"

#include <string>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"


