#include "src/X_space.h"

#include "src/IO_console.h"

void X_SPACE_CALCULATION(std::string_view kind) {
    IO_MODULE::WRITE_INFO("> X_SPACE_CALCULATION(" + std::string(kind) + ") is not available yet.");
}
