#include "src/mendel.h"

#include "src/IO_console.h"

void WRITE_ATOMIC_FEATURES() {
    IO_MODULE::WRITE_INFO("> WRITE_ATOMIC_FEATURES is not available yet.");
}

void WRITE_DATA(std::string_view) {
    IO_MODULE::WRITE_INFO("> WRITE_DATA is not available yet.");
}
