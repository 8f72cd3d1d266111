/*
 * Answers each routine with one console line through IO_MODULE::WRITE_INFO, leaving reflections
 * and files untouched.
 */
#include "src/sort.h"

#include <string>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"

void READ_FCF_FILE() {
    IO_MODULE::WRITE_INFO("> READ_FCF_FILE is not available yet.");
}

void HKL_DIFF_ROUTINE() {
    IO_MODULE::WRITE_INFO("> HKL_DIFF_ROUTINE is not available yet.");
}

void LIST_HKL_MAX() {
    IO_MODULE::WRITE_INFO("> LIST_HKL_MAX is not available yet.");
}

void CLASSEMENT(int n, std::string_view kind) {
    (void)n;
    (void)kind;
    IO_MODULE::WRITE_INFO("> CLASSEMENT is not available yet.");
}

namespace {

// The constant false lets a format branch report and fail in a single return expression.
bool branch_not_available(const char* name) {
    IO_MODULE::WRITE_INFO(std::string("> ") + name + " is not available yet.");
    return false;
}

}  // namespace

// Neither reference is written, so the caller must go by the false result, not by its flags.
bool READ_CIF_REFLECTIONS(bool&, bool&) { return branch_not_available("READ_CIF_REFLECTIONS"); }
