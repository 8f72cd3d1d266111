// The banners of the main program's unit (src/mirvante_main). The main program itself is in
// src/mirvante_main.cpp, which is not part of the library; the banner writer lives here so that
// every road of the program can use it.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Writes the text as one part of a framed banner through IO_MODULE::WRITE_INFO. INPUT_CAR, the
// part code: "0" a whole one-line banner, "1" its first line, "2" a middle line, "3" its last
// line; any other code writes nothing.
void WRITE_MIRVANTE_TEXT(std::string_view text, std::string_view INPUT_CAR);
