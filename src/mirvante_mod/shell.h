// State of the program shell that the defaults leave alone: the words the system handed to
// the program, the command-line counts and switches of the start-up, and the library
// version text of the version panel.
#pragma once

#include <string>
#include <vector>

#include "src/mirvante_mod.h"

namespace GLOBAL_VARIABLES {

// The words after the program name, as the system gave them (filled by main).
inline std::vector<std::string> PROGRAM_ARGUMENTS;

// Capacity of CMD_ARG: a command line with more words than this is refused.
inline constexpr int MAX_CMD_ARG = 100;
// Most ordinary words a command line may hold (a one-line script is not limited).
inline constexpr int MAX_CMD_WORDS = 10;

// Number of words of the command line: first the count given by the system, then the
// columns of CMD_LINE, then the words left after the option words were taken out.
inline int NB_ARG = 0;
// 0 when no command-line word remains.
inline int LEN_CMD_LINE = 0;
// The command line is a one-line keyword script.
inline bool KW_ONLINE = false;
// A P4P= word was given, so the first word is not an input-file name.
inline bool ARG_KEYWORD = false;

}  // namespace GLOBAL_VARIABLES

namespace MIRVANTE_MODULE {

// The library version: "5.0" and the credit of its authors (set by MIRVANTE_ZANF_VERSIONS).
inline std::string ZANF_VERSION = "?";

}  // namespace MIRVANTE_MODULE
