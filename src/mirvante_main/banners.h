// The crystal-system helper of the main program's unit (src/mirvante_main). The main program
// itself is in src/mirvante_main/mirvante_main.cpp, which is not part of the library; the
// banner writer WRITE_MIRVANTE_TEXT, which every road of the program uses, is in
// src/text_mod.h beside the other framed-line writers.
#pragma once

#include <string>
#include <string_view>

// A representative space-group symbol of a crystal-system word: the word's leading characters
// are compared, with case, with "triclinic" (P -1), "monoclinic" (P 2/m), "orthorhombic"
// (P m m m), "tetragonal" (P 4/m), "trigonal" (P -3), "hexagonal" (P 6/m) and "cubic" (P m-3);
// the first match sets SYMBOL, no match leaves it as it was.
void GET_SP_FROM_SYSTEM(std::string_view system, std::string& SYMBOL);
