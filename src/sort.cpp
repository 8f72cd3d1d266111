#include "src/sort.h"

#include <string>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"

void READ_AND_SORT_HKL(std::string_view task, std::string_view output) {
    // Until the reader is built, its line names the file, the task and the output it was given.
    IO_MODULE::WRITE_INFO("> READ_AND_SORT_HKL(" + base::trim(GLOBAL_VARIABLES::HKL_FILE) + ", " + std::string(task) + ", " +
                          std::string(output) + ") is not available yet.");
}

void READ_HKLF5_FILE() {
    IO_MODULE::WRITE_INFO("> READ_HKLF5_FILE is not available yet.");
}

void READ_FCF_FILE() {
    IO_MODULE::WRITE_INFO("> READ_FCF_FILE is not available yet.");
}

void HKL_DIFF_ROUTINE() {
    IO_MODULE::WRITE_INFO("> HKL_DIFF_ROUTINE is not available yet.");
}

void LIST_HKL_MAX() {
    IO_MODULE::WRITE_INFO("> LIST_HKL_MAX is not available yet.");
}
