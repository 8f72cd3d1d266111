#include "src/mirvante_mod2.h"

#include "src/IO_console.h"

namespace ACCENTS_MODULE {

void DEF_ACCENTS() {
    IO_MODULE::WRITE_INFO("> DEF_ACCENTS is not available yet.");
}

}  // namespace ACCENTS_MODULE
