/*
 * The CIF reflection read prints a notice to the console and returns false, leaving both of its
 * reference arguments untouched.
 */
#include "src/sort.h"

#include <string>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"

namespace {

bool branch_not_available(const char* name) {
    IO_MODULE::WRITE_INFO(std::string("> ") + name + " is not available yet.");
    return false;
}

}  // namespace

bool READ_CIF_REFLECTIONS(bool&, bool&) { return branch_not_available("READ_CIF_REFLECTIONS"); }
