// The LaTeX user's guide.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Writes the LaTeX user's guide "mirvante_manual.tex" and has it turned into a PDF.
void CREATE_MIRVANTE_PDF();
