// The LaTeX user's guide: the master document "mirvante_manual.tex", the preamble and nine
// section files in the current folder, turned into "mirvante_manual.pdf" by the configured
// engine. The section writers of the help texts live in src/create_LTX/guide_sections.cpp,
// those of the later chapters in src/create_LTX/sections.cpp.
//
// LaTeX user's guide: the master document, the section order, the engine run and the PDF check in
// `create_LTX.cpp` (with the LaTeX form of help texts, `CREATE_LTX_LINE`); the shared frame
// (section unit, the build's first unwritable file, the one verbatim-line writer of the guide's
// sections, over `STRINGS_MODULE::VERBATIM_SAFE`) in `frame.h`/`frame.cpp`; the help-text sections
// (introduction, keyword list and details, command-line arguments, news) in `guide_sections.cpp`;
// the later chapters in `sections.cpp`.
//
// src/create_LTX/sections.cpp, ini.cpp (its example settings file in ini_data.cpp; the part header
// sections.h holds the link hosts): The guide's last four section files: the example command files,
// the how-to and download links ending with the footnote of `LATEX_END`, and the settings-file
// chapter with the user's own matrices and shortcuts.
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
