#include "src/calculs.h"

#include <string>

#include "src/IO_console.h"
