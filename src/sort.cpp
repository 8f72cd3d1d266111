#include "src/sort.h"

#include "src/IO_console.h"

void READ_AND_SORT_HKL(std::string_view, std::string_view) {
    IO_MODULE::WRITE_INFO("> READ_AND_SORT_HKL is not available yet.");
}
