// The working state of one run of the archive builder, shared by its phases: the header and
// the item sections, the scan of the input CIFs and their loops, and the embedded files and
// end of the archive.
#pragma once

#include <string>
#include <string_view>

#include "src/math_mod.h"
#include "src/read_CIF_file.h"

namespace ARCHIVE_BUILDER {

inline constexpr int ARCHIVE_UNIT = 41;  // the archive, opened as the current CIF target
inline constexpr int INPUT_UNIT = 61;    // one input CIF at a time

inline int NB_FILES_EXIST = 0;
inline MATH_MODULE::OneBased<bool, 10> CIF_FILE_EXIST{};
inline bool IMPORT_CIF_EXIST = false;
inline bool KS_CIF_DIS = false, KS_CIF_PROF = false;
inline int I_KS_CIF_DIS = 0, I_KS_CIF_PROF = 0;
// Flavour of the refinement CIF (the first input).
inline bool SHELXL_CIF = false, OLEX2_CIF = false, KS_CIF = false, JANA_CIF = false;
inline std::string ARCHIVE_FILE_NAME;
inline std::string SAMPLE_ID;

// The scan of the input CIFs: copies and reformats their loops into the archive, then hands
// over to the end of the archive. Returns when every input has been scanned.
void SCAN_INPUT_CIFS();

// Identification texts settled by the header and used again by the data block and the end.
inline std::string CURRENT_YEAR;        // two digits of the current year
inline std::string DATE_OF_EXPERIMENT;  // blank without import.cif, "?" when it gives none
inline std::string EXPERIMENTER;
// Solvent masking of the refinement CIF: its two comment-line values ("?" when absent).
inline std::string SQUEEZE_VOLUME = "?", SQUEEZE_ELECTRONS = "?";
// The atom-site loop of the refinement CIF is located once, at the end of the data block, in the
// CIF readers' own loop positions (ATOM_SITE_NB_ITEM, ATOM_SITE_LOOP_LINE, NUMOR_*), which the
// scan's atom-site handler reads.
// The archive being written: its unit holds a temporary renamed over ARCHIVE_FILE_NAME at the
// end when whole; empty once closed or discarded.
inline std::string TEMP_ARCHIVE_FILE;
// The structure reader refused the first input CIF (a row cut short, a cell missing or no crystal's):
// the model is left as it was, and the archive's cell is the one that CIF gives.
inline bool FIRST_CIF_REFUSED = false;
// The experiment items of the refinement CIF (INPUT_CIF::INPUT_EXPERIMENT, read from it as the
// first input).
using INPUT_CIF::INPUT_EXPERIMENT;
using INPUT_CIF::input_or;

// One archive line on the current CIF target, trailing blanks dropped.
void write_archive_line(std::string_view text);
// An item line: the name padded to width, then the value as one CIF value (a value already
// written as one stays as it is); a blank value is written "?".
void write_archive_item(std::string_view name, std::string_view value, std::size_t width = 40);

// The comment header with the identification block (and the author and text blocks when
// CIF_author is set). Settles SAMPLE_ID, DATE_OF_EXPERIMENT, EXPERIMENTER, TOLVA_ID, and the
// "_dis.cif" and "_prof.cif" inputs.
void WRITE_ARCHIVE_HEADER();
// The laboratory identification when none was found: the file ../TOLVA_ID, else one line
// from the keyboard, stored in that file; at the end of input nothing is stored and the
// default serves this run only.
void settle_tolva_id();
// The year prefix rule of a typed identification: kept when it begins with a two-digit year
// from 19 to the current year and a hyphen, else the current year and "-" go before it.
std::string prefixed_tolva_id(std::string_view typed, int current_year);

// Flavour of the refinement CIF from its creation method: at most one pair of enclosing
// quotes is removed from the text; sets SHELXL_CIF, OLEX2_CIF, KS_CIF and JANA_CIF.
void SET_ARCHIVE_FLAVOUR(std::string& method);
// The data-block line, the date box, the audit items, the chemistry opening, and the
// preparations of the later sections (atom-site columns, solvent masking, formula).
void WRITE_ARCHIVE_DATA_BLOCK();

// The item sections that follow the chemistry opening, in their order.
void WRITE_ARCHIVE_FORMULA_TO_ABSORPTION();
void WRITE_ARCHIVE_DATA_COLLECTION();
void WRITE_ARCHIVE_REFINEMENT();
void WRITE_ARCHIVE_POWDER_REFINEMENT();

// The end of the archive: embedded files, powder profile, END box, rename of the temporary
// file and the final message; then the orderly stop.
[[noreturn]] void END_ARCHIVE();
// Removes the temporary archive (when one is left) and gives back the CIF target.
void discard_temporary_archive();

}  // namespace ARCHIVE_BUILDER
