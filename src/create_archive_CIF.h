// The archive CIF builder, the completion of a refinement's archive CIF, and the readers of
// the identification header of "import.cif".
//
// Archive CIF builder (the working state of a run in `archive_state.h`; the run and its order of
// sections in `driver.cpp`, the comment header and identification in `header.cpp`, the data-block
// opening in `data_block.cpp`, the item sections in `sections_formula.cpp`,
// `sections_collection.cpp`, `sections_refinement.cpp` and `sections_powder.cpp` (shared rules in
// the part header `sections.h`), the twin state and twinning test in the interface part
// `twinning.h` with `twinning.cpp`, the space group rebuilt from a CIF in `sg_from_cif.cpp`, the
// scan of the input CIFs in `scan.cpp` with its part header `scan_input.h` and its loop handlers in
// `atom_types.cpp`, `atom_sites.cpp`, `aniso_loop.cpp`, `tensor_loops.cpp` (Jana's higher-order
// tensors) and `geometry_loops.cpp`, which share `loop_rows.h` (header tests, plain rows, GET_FMT
// cells; the row layout reuses the fit rule of `read_CIF_file/realign.h`), the loops of an input
// laid out plainly by the one loop rule before the scan, the completion and the embedded .fcf walk
// them in `plain_loops.h` with `plain_loops.cpp`, with the span of an item as the one item routine
// `Cif_Item_Value` reads it (`item_span`: its last line, a text field's closing one, and whether
// the name is a loop's), by which the completion replaces or leaves out an item and the embedded
// .fcf leaves out one the block holds, the embedded files in `embed.cpp` and the END box in
// `end.cpp`; the ARCHIVE.CIF completion `READ_AND_MODIF_ARCHIVE` in `completion.cpp`; the archive
// is written into a temporary file renamed at the end), identification items of the import.cif
// header, the sample ID of a CIF's block names and the experiment-date forms (`import_header.cpp`).
#pragma once

#include <string>
#include <string_view>

#include "src/create_archive_CIF/twinning.h"

// Reads the CIFs listed in INPUT_CIF_FILE and writes the archive CIF of the structure.
void READ_CIF_AND_CREATE_ARCHIVE();

// Completes the archive CIF ARCHIVE_CIF, opened on the unit, into "archive_mirvante.cif"
// ("archive_mirvante_hkl.cif" with Include_HKL_file): a header box and the data block named
// by the sample of the current folder, missing blocks inserted (operators, absorption from
// "mirvante.cif", SQUEEZE, authors, diffractometer items, the WinGX job's .res and .hkl),
// the formulas, hydrogen treatment, solution program and publication material given the
// program's values, the atom-type, atom-site, anisotropic and geometry loops aligned, and
// an end line. The archive is only read; the completed file is written whole into a new file
// of the current folder and renamed over the earlier one. A missing archive, or one that is
// no CIF (cif_file_check) or cannot be opened, gives its message and writes nothing. False
// when no completed archive was written (said). (Code: create_archive_CIF/completion.cpp.)
bool READ_AND_MODIF_ARCHIVE(int unit);

// The reading of one identification line (GET_FROM_CIF_LINE) and of one identification item
// (GET_IDS_FROM_IMPORT_CIF_HEADER) is in src/read_CIF_file.h.

// The identification lines of the "#" header of "import.cif", read on unit 61 (released
// again) from the first line until the end of the file or the line on which the label
// "Software" gives a value not beginning with "?": "Date of diffraction experiment" (then
// "Date of experiment" while the date is still blank), "Experimenter", "Proposer", "TOLVA ID",
// "Sample ID", "Software" (EXPERIMENT.SOFTWARE) and "Total exposition time"
// (EXPOSURE_TIME_TEXT), each by GET_FROM_CIF_LINE; the last line holding a label wins. With
// Report_acq on, the software line and the lines after it up to the next "#---------" line
// become ACQ_LINE (at most 50 kept, 80 characters each; without a software line one blank
// line). Then a "# Twin law:" block before the "##########" line gives TWIN.LINE (at most 20)
// and TWIN.NB_LINE. A missing file changes nothing.
void GET_ITEMS_FROM_IMPORT_CIF_HEADER(std::string& date, std::string& experimenter, std::string& proposer,
                                      std::string& sample_id, std::string& lab_id);
// The value of the first "Sample ID" line of "import.cif" that gives one; unchanged otherwise.
void GET_SAMPLE_ID_FROM_IMPORT_CIF(std::string& SAMPLE_ID);
// The sample ID from the block names of a CIF, read on unit 61 (released again): the rest of
// the data_ line of the block that holds the structure (atom sites, whatever its name,
// Text_Tools::Cif_Scan::structure_block); in a file without atom sites, of the first line
// beginning with "data_" (lower case, after leading blanks) that does not name "global" (any
// case), "global" when that is the only one. Unchanged when the file has no such
// line or cannot be opened.
void GET_SAMPLE_ID_FROM_CIF(std::string_view INPUT_FILE, std::string& SAMPLE_ID);
// day/month/year becomes day, a blank, the French month name without accents (month text
// beginning "01" to "12"; another is kept), a blank and the year ("20" before a two-character
// year). Without "/" the whole text is the year; with one the month is empty.
void DATE_FORMAT_2(std::string& DATE);
// A compact date whose parts change between digits and letters ("12jan24") becomes day,
// month and year separated by blanks, the month abbreviation named and a two-digit year
// completed; a date without a second part is left as it is.
void DATE_FORMAT(std::string& DATE);
// The French month abbreviations "jan", "janv", "fev", "juil", "sep", "sept", "oct", "nov",
// "dec" (exact case) become the month names; any other text is kept.
void CHECK_DATE_MOIS(std::string& month);
// A two-character year gets "20" before it.
void CHECK_DATE_AN(std::string& year);

// An embedded .res file held an ABIN line (squeezed data): a missing later file is then told.
// Nothing clears it during a run.
inline bool ABIN_IN_RES = false;
// The checksum text of the kind last embedded ("?" when the refinement CIF gave none).
inline std::string SHELX_CHECKSUM = "?";
// The exposure text of the acquisition header of "import.cif" ("?" when none was read).
inline std::string EXPOSURE_TIME_TEXT = "?";

// The companion file of the refinement CIF for a kind: the name up to its first "." in the
// last path component, the folder kept, then the kind ("run.2/a.b.cif", "res" gives
// "run.2/a.res"); "" when that component has no ".".
std::string embedded_file_name(std::string_view refinement_cif, std::string_view kind);
// Embeds the companion file of the first input CIF of kind "res", "hkl", "fab" or "fcf" into
// the current CIF target, framed by comment lines: the first three as text fields with the
// checksum the refinement CIF gave, the .fcf lines after its multiplier item as items and
// loops of the block (a data name the block already holds is left out). A line that would
// close the text field gets a leading blank (".fab": becomes ")"). A missing .res file stops
// the program with two messages; another missing file is told only after an ABIN line.
void INCLUDE_FILE_INTO_CIF(std::string_view INPUT_STRING);
// The older members of the family, each for one kind and without the separator line after
// the end line: the .res and .hkl ones tell the file first and, when it is missing, name it
// in the CIF ("... doest not exist !") and go on; the .fab one is silent without its file.
void INCLUDE_RES_FILE_INTO_CIF();
void INCLUDE_HKL_FILE_INTO_CIF();
void INCLUDE_FAB_FILE_INTO_CIF();
// The oldest layout: the .res field, then with the reflection data (Include_HKL_file) the
// .hkl and .fab fields, without them only their names in comment lines.
void INCLUDE_RES_FILE_INTO_CIF_OLD();
