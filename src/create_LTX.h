// The LaTeX user's guide.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Writes the LaTeX user's guide "mirvante_manual.tex" and has it turned into a PDF.
void CREATE_MIRVANTE_PDF();

// Section writers of the guide's later chapters (src/create_LTX/sections.cpp): each opens
// its own section file on the section-file unit, writes it and closes it.
void MRV_MANUAL_CFL_EXAMPLES();
void MRV_MANUAL_HOWTOS();
void MRV_MANUAL_DOWNLOADS();
void MRV_MANUAL_INI();
