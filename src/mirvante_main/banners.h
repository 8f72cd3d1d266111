// The banners of the main program's unit (src/mirvante_main). The main program itself is in
// src/mirvante_main/mirvante_main.cpp, which is not part of the library; the banner writer lives here so that
// every road of the program can use it, beside the unit's crystal-system helper.
#pragma once

#include <string>
#include <string_view>

// Writes the text as one part of a framed banner through IO_MODULE::WRITE_INFO. INPUT_CAR, the
// part code: "0" a whole one-line banner, "1" its first line, "2" a middle line, "3" its last
// line; any other code writes nothing. The frame is the dotted line (4 blanks and 65 ".");
// the text, trimmed, is centred between two "." marks by CENTER_TXT_LINE.
//   "0": empty line, dotted line, framed empty line, framed text, dotted line, empty line;
//   "1": empty line, dotted line, framed empty line, framed text;
//   "2": framed text;
//   "3": framed text, dotted line, empty line.
void WRITE_MIRVANTE_TEXT(std::string_view text, std::string_view INPUT_CAR);

// A representative space-group symbol of a crystal-system word: the word's leading characters
// are compared, with case, with "triclinic" (P -1), "monoclinic" (P 2/m), "orthorhombic"
// (P m m m), "tetragonal" (P 4/m), "trigonal" (P -3), "hexagonal" (P 6/m) and "cubic" (P m-3);
// the first match sets SYMBOL, no match leaves it as it was.
void GET_SP_FROM_SYSTEM(std::string_view system, std::string& SYMBOL);
