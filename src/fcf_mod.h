// FCF analysis and the reflection loops for CIF: the stop on a missing input file.
//
// Stop on a missing FCF/CIF-loop input file.
#pragma once

#include <string_view>

// Reports that the named file does not exist (the name without its trailing blanks, framed by
// empty lines) and ends the program with the stop on failure (a non-zero exit status). Does not
// return.
[[noreturn]] void STOP_PROGRAM(std::string_view file_name);
