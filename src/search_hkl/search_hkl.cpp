#include "src/search_hkl.h"

#include "src/IO_console.h"

