// The LaTeX user's guide: the master document "mirvante_manual.tex", the preamble and nine
// section files in the current folder, turned into "mirvante_manual.pdf" by the configured
// engine. The section writers of the help texts live in src/create_LTX/guide_sections.cpp,
// those of the later chapters in src/create_LTX/sections.cpp.
#pragma once

#include <string>

// Writes the guide's files and, when an engine is configured, has it make the PDF and shows
// it. A guide file that cannot be written is told and ends the build (the files written up
// to then stay); the caller goes on in every case. False when a guide file could not be
// written or the engine made no PDF (the guide files written without an engine configured
// are the whole product then: true).
bool CREATE_MIRVANTE_PDF();

// Makes a help text printable in LaTeX, in place and at its own length: "\" becomes "\bs ",
// "_" "\_", "#" "\#", "MIRVANTE," "\mrv ," and any other "MIRVANTE" "\mrv~". What the
// longer escapes push past the end is lost; every other character is left as it is.
void CREATE_LTX_LINE(std::string& line);

// Section writers of the help texts: each opens its own section file on the section-file
// unit, writes it and closes it. The details need the keyword list written before them in
// the same build (it fills HELP_LATEX_STRING); alone, their item titles are empty.
void MRV_MANUAL_INTRODUCTION();
void MRV_MANUAL_LIST_KW();
void MRV_MANUAL_KW_DETAILS();
void MRV_MANUAL_LIST_CMD_ARG();
void MRV_MANUAL_LIST_NEWS();

// Section writers of the guide's later chapters (src/create_LTX/sections.cpp): each opens
// its own section file on the section-file unit, writes it and closes it.
void MRV_MANUAL_CFL_EXAMPLES();
void MRV_MANUAL_HOWTOS();
void MRV_MANUAL_DOWNLOADS();
void MRV_MANUAL_INI();
