#include "src/read_SHELX_HKL.h"

#include "src/IO_console.h"

void READ_SHELX_HKL(std::string_view) {
    IO_MODULE::WRITE_INFO("> READ_SHELX_HKL is not available yet.");
}

void READ_RAW_FILE(std::string_view) {
    IO_MODULE::WRITE_INFO("> READ_RAW_FILE is not available yet.");
}
