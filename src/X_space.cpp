#include "src/X_space.h"

#include "src/IO_console.h"

void X_SPACE_CALCULATION(std::string_view) {
    IO_MODULE::WRITE_INFO("> X_SPACE_CALCULATION is not available yet.");
}
