// The keyword-file driver: one input file handed to the reader its extension calls for.
//
// A command file (".cfl", and any extension the driver does not read itself: ".txt", ".inp",
// none) named by the caller runs line by line through the keyword loop, its status that of the
// list; one chosen at the prompt is only read, its keywords recorded for the fixed-order
// runner. A structure file (".ins", ".res", ".pcr", ".cif", ".cel", ".ace") is read and then
// written in the formats that the settings or the keywords ask for; when the settings asked for
// them, the program then ends. A reflection file (the kinds FILE reads, and the ".fcf" of
// FCF_FILE) holds no keywords: it is refused, naming the keyword that reads it, and a run that
// named it on the command line ends failed.
//
// File names keep the case in which they were given; the extension (what follows the last "."
// of the last path component, its first three characters) is compared without regard to case.
//
// Keyword-file driver, by extension.
#pragma once

#include <string>
#include <string_view>

// FILE_NAME: the input file, or blank to ask for it at the prompt " >> Enter input file
// (.CFL): " (HELP and MAN words show the keyword help, KEY the keyword list, QUIT and EXIT
// stop the program, an empty answer or the end of input returns; a name without "." gets
// ".cfl"; a missing file is told and asked for again).
void READ_KEYWORDS_FROM_FILE(std::string_view FILE_NAME);

// FILENAME_IN.P4P = the only ".p4p" file of the current folder (names compared without regard
// to case), blank when there is none or more than one.
void GET_P4P_FILE_NAME();

namespace KEYWORD_FILE_DRIVER {

// The extension of a name as the driver compares it: the first three characters after the
// last "." of the last path component, lower-cased ("" when there is no ".").
std::string compared_extension(std::string_view name);

// The keyword that reads the reflection file of that name ("FILE", "FCF_FILE"), from its
// compared extension; empty for a name of another kind.
std::string_view reflection_file_keyword(std::string_view name);

// The driver runs the file of that name as a command file: its extension is none of the
// structure files' nor a reflection file's.
bool is_command_file(std::string_view name);

}  // namespace KEYWORD_FILE_DRIVER
