// The structural report from the archive CIF.
//
// The services of the report (symmetry-code footnotes, formula and symbol markup, the CIF item
// reader, the LaTeX head and tail, the paragraphs, the pictures, the validation page and the
// references) append lines to the report files that the report header opened: HTML on unit
// 47, plain text on unit 49, LaTeX on unit 50 ("preambule.tex" on unit 51 while the LaTeX head
// is written). They never open or close those files.
//
// Report kind of a line: GLOBAL_VARIABLES::HTML_REPORT and LATEX_REPORT say which kind is
// being written. The caller sets exactly one of them around each kind's writes
// (ReportKindScope); the markup routines and TYPO_MODULE follow it. Routines that write both
// forms in one call (WRITE_SYM_TRANSF, REPORT_CRYSTAL_STUDY, READ_CHECKCIF_HTML) narrow the
// flags themselves around each form.
//
// Structural report from the archive CIF, which takes its group, cell, items and atoms from that
// file and leaves the session's structure, items and operators as they were (`SessionKept` in
// `driver.cpp`): symmetry-code footnotes, formula and symbol markup, the CIF item reader, the LaTeX
// head and tail (preamble lines in `latex_preamble_data.cpp`), the crystal-study and cell
// paragraphs, pictures, the validation page, reference typography.
//
// driver.cpp, parameters.cpp, body.cpp, table1.cpp (with report_state.h, report_tables.h,
// report_tables_data.cpp): The report run: the archive read once into one buffer (`ARCHIVE_TEXT`,
// its lines as views in `ARCHIVE_LINES`; every later pass uses those lines), the file heads, the
// body frame and Table 1; one file and unit per text kind (long text 49, summary 52, very short
// summary 53), HTML 47, LaTeX 50.
//
// tables.h + atom_tables.cpp, geometry_tables.cpp, geometry_codes.cpp (table_lines.h: reading the
// held archive lines, the symmetry-code registry; table_texts.h: fixed texts): Tables 2 to 7 of the
// structural report and the footnote marks of their symmetry codes.
//
// pictures_section.h + pictures_section.cpp: The report's logo line and logo copies (only its own
// copies are ever deleted), the pictures of the X-ray study section with the ORTEP conversion
// checked before LaTeX names the PNG, and the structure-visualization section with its "Continue
// (y/n)?" question.
//
// paragraphs_section.h + paragraphs_section.cpp: The crystal-study paragraph (both wordings, both
// markups) and what it leaves for later sections: radiation names, monochromator text (quoted once
// only), centric word and chirality of the space group.
//
// refinement_paragraph.cpp: The solution and refinement half of the X-ray study paragraph (program
// names and citation, SQUEEZE wording, hydrogen atoms, final figures) and the end of the paragraph.
//
// twinning_chirality.cpp: The twinning sentences with the twin law, the Flack decisions and the
// chiral-centre sentences of the X-ray study paragraph.
//
// summaries.cpp: The summary and very short summary lists (plain text), each on its own unit with
// its validation lines.
//
// validation_references.cpp: The validation sentence at the end of the X-ray study paragraph and
// the numbered reference list after it (solvent-treatment and WinGX papers, DOI links).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Reads ARCHIVE_CIF once and writes the structural report in every kind selected by
// OPTIONS.REPORT_KIND_* (code: src/create_report/driver.cpp and its neighbours). An archive
// that is missing, cannot be read, or is no CIF, gives its message and no report file, and
// the caller goes on (false is returned then, so that the one-shot action ends as failed);
// every report file is closed on return.
bool CREATE_STRUCTURAL_REPORT();

namespace REPORT_FILES {
inline constexpr int HTML_UNIT = 47;
inline constexpr int TEXT_UNIT = 49;
inline constexpr int LATEX_UNIT = 50;
inline constexpr int PREAMBLE_UNIT = 51;
inline constexpr int ARCHIVE_CIF_UNIT = 41;
}  // namespace REPORT_FILES

// Sets HTML_REPORT and LATEX_REPORT for the life of the object and gives back the earlier
// values at its end.
class ReportKindScope {
public:
    ReportKindScope(bool html, bool latex);
    ~ReportKindScope();
    ReportKindScope(const ReportKindScope&) = delete;
    ReportKindScope& operator=(const ReportKindScope&) = delete;

private:
    bool html_, latex_;
};

// ---- Symmetry codes of the geometry tables and their footnote -------------------------------
//
// A code "n_klm" is operator n of the archive CIF with the lattice translation (k-5, l-5, m-5);
// "n" is operator n; a text without "_" holding "." is operator 1. The per-table arrays belong
// to the caller and are 1-based in meaning: element k is [k - 1]. SITE_SYM and NUM_SITE_SYM
// hold MAX_GEOM occurrences; OP_N and OP_T one entry per marker number.

// Operator number and translation of a code. An unreadable number or translation digit gives
// operator 0 and no translation.
void GET_SYM_OP(std::string_view INPUT_STRING, int& OP_N, std::array<int, 3>& T);
// NUM_SITE_SYM(N): the marker of the first earlier occurrence of the same code (12 characters,
// exact), else one more than the largest marker of the table.
void GET_NUM_SITE_SYM(int N, const std::vector<std::string>& SITE_SYM, std::string_view CURRENT_SYM,
                      std::vector<int>& NUM_SITE_SYM);
// The same numbering through the list of the table's distinct codes (DICO, the caller's, empty
// before each table): the marker is the code's place in that list.
void GET_NUM_SITE_SYM_NEW(int N, std::string_view CURRENT_SYM, std::vector<std::string>& DICO,
                          std::vector<int>& NUM_SITE_SYM);
// "_#" and N in as many digits as it has (256 characters, blank-padded); "_#***" from 1000.
void BUILD_STRING_N(int N, std::string& REPORT_STRING);
// Rebuilds the current operators from the archive CIF's (OP_STRING, N_OP) and writes the
// footnote of markers 1 to N into each report whose kind is active (the plain-text report only
// when REPORT_SYMM_FOOTNOTE holds). A marker whose operator is not one of the CIF's gets "?".
void WRITE_SYM_TRANSF(int N, const std::vector<int>& OP_N, const std::vector<std::array<int, 3>>& OP_T);

// ---- Formula and space-group markup ---------------------------------------------------------

// The CIF formula with its counts as subscripts, for the kind "HTML", "LATEX", "LATEX_alltt" or
// "CIF" (512 characters, blank-padded). Any other kind gives the formula unchanged.
void TRANSF_MOIETY_STRING(std::string_view kind, std::string_view formula, std::string& OUTPUT_STRING);
// Lattice and glide letters in italics, blanks as non-breaking spaces, for the report kind
// being written; the text keeps its length (at most 256 characters of result).
void CHECK_LETTER_STRING(std::string& STRING, bool option = false);
// Screw axes as subscripts (and, for LaTeX, rotoinversions with a bar); option blank: the forms
// of running text, non-blank: those of a typewriter block. The text keeps its length.
void CHECK_INDICE_STRING(std::string& STRING, std::string_view option);

// ---- CIF item reader ------------------------------------------------------------------------

// Completes the value of one archive CIF item from the rest of its line: a value on the next
// line, the first line of a text field, one pair of enclosing single quotes removed and a
// trailing comment cut off (CIF_VALUE_OUT, 256 characters).
void GET_CIF_VALUE(int unit, std::string_view value_text, std::string& CIF_VALUE_OUT);

// ---- LaTeX head and tail --------------------------------------------------------------------

// Head of the LaTeX report ("report") or of the LaTeX user's guide (anything else): units 50
// and 51 open. Copies the logo pictures it finds into the current folder.
void LATEX_PREAMBULE(std::string_view INPUT_STRING);
// Tail: on unit 50 for the report, on unit 51 for the guide.
void LATEX_END(std::string_view INPUT_STRING);
// The text made printable in LaTeX: "\" as "\bs ", "_" as "\_", and # $ % & { } ~ ^ escaped;
// the text keeps its length.
void CHECK_LATEX_FILE_NAME(std::string& text);
// One box line of the comment head: "% " text ... "%" (100 columns).
void WRITE_LATEX_LINE(std::string_view text);
// One box line with the text centred.
void CENTER_LATEX_LINE(std::string_view text);

// ---- Paragraphs -----------------------------------------------------------------------------

// The fixed experimental paragraph of the benchtop diffractometer ("X2S" only), HTML and/or
// LaTeX form.
void REPORT_CRYSTAL_STUDY(std::string_view DIFFRACTO);
// The cell constants that the crystal system leaves free, then the volume on an open line;
// DOC_TYPE "HTML" or "LATEX".
void REPORT_CELL_PARAMETERS(std::string_view DOC_TYPE);

// ---- Pictures -------------------------------------------------------------------------------

// The crystal picture ("pict") or the diffraction frame ("sfrm") to show, made into a JPEG by
// the configured converter when found as a PNG.
void GET_IMG_FILE_TO_INCLUDE(std::string_view job, std::string_view INPUT_STRING, std::string& IMG_FILE,
                             bool& FILE_EXIST);
// The ellipsoid drawing of the saved validation page, copied into the current folder; blank
// when none.
void GET_ORTEP_FILE_FROM_CHECKCIF_HTML(std::string& ORTEP_FILE);
// The ellipsoid drawing named on the command line, in the picture list or by a default name.
void GET_ORTEP_FILE_TO_INCLUDE(std::string_view job, std::string& ORTEP_FILE, bool& FILE_EXIST);

// ---- Validation page ------------------------------------------------------------------------

// Reads "checkCIF_PLATON page 2.htm": alert counts, the four-letter code (CHECKCIF) and the
// count code (CHECKCIF_CODE), the chiral centres; the mode "CKCF", "SUMM", "VSS", "HTML" or
// "LATX" selects what is written.
void READ_CHECKCIF_HTML(std::string_view INPUT_STRING, std::string& CHECKCIF, std::string& CHECKCIF_CODE);

// ---- References and warnings ----------------------------------------------------------------

// The reference in journal style for the report kind being written: journal in italics, year
// without parentheses, volume in bold (256 characters).
void TYPO_REFERENCE(std::string& TYPO_REF);
// The fragment in italics ("italic") or bold ("bold") wherever it stands.
void CHANGE_TYPO(std::string& text, std::string_view fragment, std::string_view typo);
// Reminder that hydrogen atoms not in calculated positions are to be described by hand.
void WARNING_H(std::string_view kind);
