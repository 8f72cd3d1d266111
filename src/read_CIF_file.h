// CIF reading: the structure and experiment readers, the item getters, and the CIF
// archive tools (extraction, embedded files).
//
// CIF readers (structure, experiment items, the import.cif header readers (the identification line
// and item readers `GET_FROM_CIF_LINE` and `GET_IDS_FROM_IMPORT_CIF_HEADER`, `import_header.cpp`),
// SQUEEZE results, powder items and profiles), item getters, the Cartesian XYZ comparison, archive
// tools: the atom-site loop columns and hydrogen atoms (`archive_loops.cpp`), the aligned loop rows
// (`realign.cpp`, its layout table in `atom_site_layouts.cpp`); the sample identifier of a CIF
// (`GET_SAMPLE_ID`, `sample_id.cpp`); the transmission lines of import.cif; files embedded in a CIF
// written out (`extract*.cpp`; the creator, the embedded files and the reflection loop of EXTRACT
// and EXTRACT_OLEX, each with its block, found on the file's one scan by `EXTRACT::CifWalk`); the
// group a symbol with its change of basis
// names, which the structure reader and the archive's group read share
// (`GROUP_OF_SYMBOL_AND_BASIS`, `structure.cpp`); the names of an import CIF's reflection loop, by
// which a free reading takes its columns (`REFLECTION_LOOP_HEADER`, `cell_ub.cpp`); CIF_EXTRACT:
// bond, angle and torsion values with their statistics (`geometry_values.cpp`), the request router
// (`cif_extract.cpp`), the CIF sections (`sections.cpp`) and the geometry-loop listings of
// WRITE_BONDS and its family (`geometry_listing.cpp`), sharing `cif_extract.h`.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/math_mod.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools/CifTokens.h"

// ---- The block a unit's readers read ----------------------------------------------------
// The item getters and the readers below read one block of the CIF open on a unit, with what a
// block that gives to it holds (Text_Tools::Cif_Scan::gives_to: one named global that holds no
// structure): by default the block of the file's structure (Cif_Scan::structure_block); a
// reader of reflection data the block of the reflection loop (Cif_Scan::reflection_block), so
// that its cell, wavelength, formula and matrix are those beside its rows; a reader of the
// orientation matrix alone the matrix's block (Cif_Scan::matrix_block). A file without what the
// road reads is read in its structure's block.
enum class CIF_ROAD { structure, reflections, matrix };
// The road of a unit while it lives (code: read_CIF_file/getters.cpp); the one before it after.
class CIF_ROAD_OF_UNIT {
public:
    CIF_ROAD_OF_UNIT(int unit, CIF_ROAD road);
    ~CIF_ROAD_OF_UNIT();
    CIF_ROAD_OF_UNIT(const CIF_ROAD_OF_UNIT&) = delete;
    CIF_ROAD_OF_UNIT& operator=(const CIF_ROAD_OF_UNIT&) = delete;

private:
    int unit_;
    CIF_ROAD before_;
};

// ---- Data-collection CIF ("import.cif") readers -----------------------------------------
// Each scans the lines of the CIF open on the unit as the item getters hold them (the file
// is not read again) and leaves the unit where its text says, so that a caller reading on
// from there finds the next line. A DEBUG_LEVEL_2 trace is written on entry unless said.

// The identification header of "import.cif" or of a reflection file, the leading "#" lines:
// the next two open the file themselves, unlike the readers after them (code:
// read_CIF_file/import_header.cpp).
//
// One line of an identification header: when READ_LINE holds the label (exact case,
// anywhere), OUTPUT_STRING becomes the text between the first ":" and the last "#" of the
// line, left-adjusted and cut to 256 characters, provided at least one character lies
// between them; otherwise OUTPUT_STRING is left as it was.
void GET_FROM_CIF_LINE(std::string_view READ_LINE, std::string_view label, std::string& OUTPUT_STRING);

// One identification item of the leading "#" lines of "import.cif" (when the FILE keyword
// asked for a P4P file, P4P_CREATE) or of the reflection file HKL_FILE, read on unit 61,
// which is closed before and after. The key (trailing blanks ignored) selects the label:
// "TOLVA_ID" "TOLVA ID", "SAMPLE_ID" "Sample ID", "TARGET" "X-ray target", "DATE OF
// EXPERIMENT" "Date of experiment", "NUMBER OF REFLECTIONS" "Number of corrected reflections :".
// Blank lines are passed over; the first other line that does not begin with "#" ends the
// scan; the last line with the label that gives a value wins. A key outside the list, a
// missing file or a label not found leaves OUTPUT_STRING as it was. No message.
void GET_IDS_FROM_IMPORT_CIF_HEADER(std::string_view key, std::string& OUTPUT_STRING);

// The wavelength of the first line, left-adjusted, whose first word is
// "_diffrn_radiation_wavelength" or "_cell_measurement_wavelength" (case kept; a longer
// name such as "_diffrn_radiation_wavelength_id" is another item) and whose line reads as
// that word and a number above 0.01, quoted or not; a number of 0.01 or less passes the line
// over. An item
// whose line gives no number takes the next line instead (the line after it when that one
// begins with "_diffrn_radiation_wavelength_id", as in a loop header): its number, whatever
// its size, or nothing when it holds none. Without an item, or when the file ends on those
// next lines: "", "  ... No wavelength in the import.cif file !!", "". The wavelength is
// changed only by a number read; the unit stands after the last line read.
void GET_WAVELENGTH_FROM_CIF_FILE(int unit, float& wavelength);

// The formula, cell-measurement, radiation and crystal items of the whole file, each item a
// line whose first word (after the blanks and tabs that may stand before it) is its name (case
// kept); every occurrence counts, so
// the last one wins. A value is the rest of the line (description and colour: 31 characters,
// temperature: 63); an item alone on its line (a blank value) changes nothing, except the
// formula, which then takes the next line. Stored as read: temperature, the radiation
// wavelength, probe, monochromator and source, description, colour. The first word of
// "_cell_measurement_reflns_used", "_theta_min" and "_theta_max", and the number of the three
// "_exptl_crystal_size_*" items (quoted or not; SIZE smallest first, with SIZE_MIN, SIZE_MID, SIZE_MAXIMUM;
// "_size_min" sets KEYWORD_SIZE), are skipped when they begin with "?", except that a "?"
// minimum still copies SIZE[0] to SIZE_MIN and sets KEYWORD_SIZE. A word or number that does
// not read gives " Error reading '<item>' string value !" and stops the program. The formula,
// its quotes dropped, is decoded into SFAC and STO, identified, weighed (MOLECULAR_WEIGHT) and
// counted in the cell (NUMBER = STO x Z_UNIT); a formula whose species are not all known ends
// the reading after its line, the items below it unread. The unit is left at the end of the
// file, or after the formula line that ended the reading.
void GET_CIF_PARAMETERS_FROM_IMPORT_CIF(int unit);

// The six cell items, each a line whose text (after the blanks and tabs that may stand before
// it) begins with "_cell_length_a" ... "_cell_angle_gamma" (a longer name too): the value
// after the name and one separator, cut to 64 characters, its quotes dropped, goes through
// GET_CELL_PARAM into cell and esd (a, b, c, alpha, beta,
// gamma) and, left-adjusted, into its CIF_PARAMETER text ("?" included: the parameter then
// keeps its value). An item met again before the set is complete is read again. The unit
// is left after the line that completes the set; a file that ends first leaves it where it
// was, and the items it did not give as the caller passed them (CELL_VALUE_NOT_GIVEN: the
// caller refuses the file).
void GET_CELL_PARAMETERS_FROM_CIF_FILE(int unit, std::array<float, 6>& cell, std::array<float, 6>& esd);

// A number v or v(e) of CELL_STRING into value and, with "(", e into esd, scaled to the last
// decimal of v (5.43(12): 5.43 and 0.12; 120(2): 120 and 2) and setting KEYWORD_CELL_ESD when
// v has a decimal point. A part that does not read leaves its output as it was. The label
// names the parameter in the DEBUG_LEVEL_2 trace.
void GET_CELL_PARAM(std::string_view CELL_STRING, float& value, float& esd, std::string_view label);

// The UB matrix from the items "_diffrn_orient_matrix_UB_11" ... "_33", in any order, each
// beginning its line's text (blanks and tabs before it are white space; 27 characters
// compared); the rest of the line, its quotes dropped, read free-format, goes
// into UB(i, j), and a value that does not read leaves the element as it was. The scan ends
// after the "_33" line, or at the end of the file; an item met twice before it gives its
// later value. UB_MATRIX_KNOWN and UB_CIF_COMPLETE are cleared on entry and set only when all
// nine elements were read as numbers in this call. No message; the unit is left where the
// scan ended. The caller opens and closes the file. A matrix read whole gives the rounding of
// each element, half a unit of the last decimal its value text writes (rounding_of_number_text):
// into rounding when given (for the test that the matrix gives the file's cell), and into
// UB_MATRIX_ROUNDING when UB is the model's UB_MATRIX.
void GET_UB_MATRIX_FROM_CIF_FILE(int unit, MATH_MODULE::Mat3& UB, std::array<std::array<float, 3>, 3>* rounding = nullptr);

// Leaves the unit just before the first row of the reflection loop (Text_Tools::Cif_Scan::
// reflection_loop, the first that names an item beginning with "_refln_F_squared_sigma"):
// after the line of its last name; at the end of the file without such a loop. A reflection
// loop of another block is said to be left unread (one line each). cosines is cleared, and set
// when one of those item lines is "_refln_nonius_diffracted_cos_cstar" or
// "_nonius_refln_diffracted_cos_cstar" (lines compared in their first 128 characters). With
// at_first_value the unit stands at the loop's first value instead, where it stands in its line
// (after the last name on that name's line, or after the names on the "loop_" line), for the
// readings that take the rows as values.
void READ_LINES_BEFORE_HKL(int unit, bool& cosines, bool at_first_value = false);
// The names of that reflection loop, as written and in their order (the loop's header alone, no
// values): from its "loop_" line to the last item line READ_LINES_BEFORE_HKL passes over. No
// names without such a loop, or when the line before its names opens no loop. The unit stays
// where it stands.
Text_Tools::Cif_Loop REFLECTION_LOOP_HEADER(int unit);

// True when the file, a data-collection CIF, holds a row of the reflection loop that
// READ_LINES_BEFORE_HKL finds (Text_Tools::Cif_Scan::reflection_loop, in whichever block it
// stands): a value after its names. A file that cannot be read holds none.
bool CIF_HOLDS_REFLECTION_ROWS(const std::string& file_name);

// The crystal system of "_symmetry_cell_setting", else "_space_group_crystal_system"
// (GET_CHAMP_VALUE, quotes removed): a value beginning, in any case, with "triclinic" ...
// "cubic" puts its code ("TRIC", "MONO", "ORTHO", "TETRA", "TRIG", "HEXA", "CUB") into code
// and its name ("Triclinic" ... "Cubic") into UNIT_CELL.SYSTEM_NAME; another value changes
// nothing, silently. Neither item: "", " ... No crystal system extracted from .cif file !!",
// "", nothing changed.
void GET_CRYSTAL_SYSTEM_FROM_CIF_FILE(int unit, std::string& code);

// The same table from a scan of its own: the first left-adjusted line that begins with
// "_symmetry_cell_setting" or "_space_group_crystal_system", read as two free-format words;
// the name goes lower-case into UNIT_CELL.SYSTEM_NAME. Its messages, each between empty
// lines, leave everything unchanged: " ... Problem reading crystal_system !!" (no value),
// " ... No crystal system in the input .cif file !!" (no item). Not called by the program.
void GET_CRYSTAL_SYSTEM_FROM_CIF_FILE_OLD(int unit, std::string& code);

// The Hermann-Mauguin symbol of "_symmetry_space_group_name_H-M", else
// "_space_group_name_H-M_alt" (GET_CHAMP_VALUE), quotes removed, in 32 characters; "?" when
// neither gives one. No trace, no message.
void GET_HM_FROM_CIF_FILE(int unit, std::string& symbol);

// The same from a scan of its own: the second free-format word of the first left-adjusted
// line beginning with either name (an unquoted symbol with blanks gives its first word), else
// "?"; " ... Problem reading crystal_system !!" between empty lines when the line has no
// second word, " ... No Hermann Mauguin space group in the .cif file !!" between empty lines
// (only with DETAILS_ON_SCREEN) when no line names the item. Not called by the program.
void GET_H_M_FROM_CIF_FILE(int unit, std::string& symbol);

// The scan list: the text field that is the value of the first "_diffrn_measurement_details"
// item (read as CIF places a value: after blank and comment lines, the name in any case),
// stored whole, both ";" lines included, in DIFFRN_SCAN_LINES with its count in
// DIFFRN_SCAN_LINES_NB. An item whose value is no text field, a missing item, or a field that
// the end of the file leaves open, leaves the count as it was.
void GET_SCANS_FROM_CIF_FILE(int unit);

// The experiment-description items that the archive builder takes from the CIF file_name,
// opened (trimmed) on the unit, which is closed first and left open on the file; a file that
// cannot be opened gives " !! <name> cannot be opened !!" and nothing is read. Each item
// through GET_CHAMP_VALUE, so only a usable value of its first occurrence counts, echoed
// when stored: description and colour (32 characters) while their texts begin with "?"; the
// sizes largest first into SIZE and SIZE_MAXIMUM, SIZE_MID, SIZE_MIN (each sought only after
// the one before was usable; a value that is no number is echoed but not stored; a minimum
// sets KEYWORD_SIZE, and the crystal volume is recomputed without output; three sizes below
// 1.0e-6 clear KEYWORD_SIZE); the first word of "_cell_measurement_wavelength" always, and of
// "_reflns_used", "_theta_min", "_theta_max" while their texts are "?"; the diffractometer,
// detector, radiation and source items always; the temperature while it begins with "?";
// with TWINNED_DATA and HKLF4_DATA, "_diffrn_reflns_av_R_equivalents" while it begins with
// "?" and the six index limits while they are "?".
void GET_CIF_PARAMETERS_FROM_IMPORT_CIF_2(int unit, std::string_view file_name);

// Makes the structure CIF named file_name the current model: title, cell with uncertainties,
// space group (Hermann-Mauguin item, else Hall item, else the quoted operators) and atoms,
// with its report lines when ON_SCREEN and DETAILS_ON_SCREEN are on. The mode (any case):
// "CELL" reads title and cell only, up to the "_cell_volume" line (the whole file when an item
// is missing there), printing nothing; "NO_OUT" title and cell only, KEYWORD_CELL untouched;
// anything else ("?") the whole model. KEYWORD_CELL is set only when all six cell items gave a
// value (else "     >> Cell parameters missing in the CIF file: ..." while ON_SCREEN is on);
// the whole read of a file without them is refused as below, the cell and model left whole.
// A file without any symmetry leaves no group, no atoms and no cell content. A missing or
// empty file, or one that is no CIF (cif_file_check), stops the program. Closes unit 61 first.
// A cell item that is present but gives no number is named among the missing ones
// ("_cell_length_b ('?' is no number)"). The values of the atom loops that can not be taken
// are named, "! " and the line of Scan_Cif_Atoms for each. The file is looked at whole before
// anything is taken, and refused, false, when it holds a cell no crystal can have
// (STRUCTURE_READ::said_impossible_cell, naming the item), a loop of atoms, displacements or
// operators whose values stop inside a row or a quote never closed, or an operator that is
// no operator: " Error reading <file>: <the loop or operator>." framed; nothing of the file is
// taken, and the whole read ends as one that gave no structure (structure_file_refused). On
// the quiet roads ("CELL", "NO_OUT") only an impossible
// cell refuses the file: the cell stays the one before and the model whole. True otherwise.
// (Code: read_CIF_file/structure.cpp.)
bool READ_CIF_INPUT_FILE(std::string_view file_name, std::string_view mode);
// Whether the structure READ_CIF_INPUT_FILE last read gave a model to write: the file was not
// refused, and gave all six cell items and a group or an operator list. (Code:
// read_CIF_file/structure.cpp.)
bool CIF_STRUCTURE_READ();
// A symbol with its change of basis, 'P 21/c (a+c,b,-a)', 'P n m a (c,a,b+1/4)' or, a Hall symbol
// (hall), '-P 2ac 2n (z-1/4,x,y)', names the table's group carried to those axes and origin, on a
// cell of any volume ('P n m a (b+c,-b+c,a)', twice the table's, holds its translation (1/2,1/2,0)
// too): SPG becomes it (`read`). `none` for a symbol without a change of basis (SPG as it was) or
// whose group the table does not hold (SPG empty); `refused`, SPG empty, for one whose group cannot
// follow its change of basis: the table's group alone would be another structure. Nothing is said.
// The structure reader and the archive's group read a symbol so. (Code: read_CIF_file/structure.cpp.)
enum class BasisSymbol { none, read, refused };
BasisSymbol GROUP_OF_SYMBOL_AND_BASIS(const std::string& text, bool hall);
// The cell items that the file READ_CIF_INPUT_FILE last read left out, on every mode ("NO_OUT"
// included), named and separated by ", "; empty when it gave all six.
const std::string& CIF_CELL_ITEMS_MISSING();

// ---- Item getters (read_CIF_file/getters.cpp) -------------------------------------------
// Each finds one item in the CIF open on the unit: the first line, in the whole file, whose
// first word (after the blanks and tabs that may stand before it: Text_Tools::Cif_Left_Adjusted,
// for every getter) is the data name (a longer name that begins with it is another item; blocks
// are not told apart). "/" and "_" count as one character in names; values keep the file's
// text, quotes included. A name of a loop's header (its lines up to "loop_" hold only names,
// blank lines and comments, as Text_Tools::Cif_Read_Loop reads them) takes its value in the
// loop's first row, by its column, and none when the loop has no row. Otherwise the value is
// the rest of the item's line, or the next line when the name stands alone; when that next line opens a text field (";" in column 1), the value is
// the field's text without its ";" lines (its lines joined with "\n", blanks ending a line and
// empty lines at either end dropped, a text of one line left-adjusted), and the unit is left
// after its closing line. A value is usable when it is not blank and does not begin with "?".
// The unit is left after the last line read (the end of the file when the item is absent).
// The file of a unit is read once and kept until the unit is closed, reopened or written.
// A DEBUG_LEVEL_3 trace is written on entry.

// Ignores letter case. STRING_VALUE receives the value whenever the item is met with a value:
// the values of the item's line as CIF 1.1 reads them (tabs are blanks), quotes kept, without
// a comment after them (Text_Tools::Cif_Line_Before_Comment); when the line holds none, those
// of the next line that holds any (blank and comment lines passed over), or a text field's
// text whole, and none when that line opens the next item, loop or block. found is true for a
// usable value.
void GET_CHAMP_VALUE(int unit, std::string_view item, std::string& STRING_VALUE, bool& found);
// GET_CHAMP_VALUE, for a value copied into another CIF.
void GET_CHAMP_CIF_TEXT(int unit, std::string_view item, std::string& value, bool& found);

// Ignores letter case. A name alone on its line takes the next line (the text of
// a text field that opens there), or the line after an indented lone ";". A value that is
// no text field is cleaned (left-adjusted, "#..." counts as "?", a comment after its values
// dropped, a leading ";" dropped); a
// usable value goes into field, cut to width, and is echoed when
// EXTRACTED_CIF_ON_SCREEN is on; otherwise field keeps what it held.
void GET_CHAMP_VALUE_NEW(int unit, std::string_view item, std::string& field, std::size_t width,
                         std::string_view source);

// Ignores letter case. A value on the item's line, or on a next line that does not begin with
// ";", is cleaned as for GET_CHAMP_VALUE_NEW and, when usable, fills all ten elements with
// count 1 (and is echoed); an unusable next line still becomes element 1 with count 1. A
// text field (a next line beginning with ";", up to the first later line ending with ";")
// is handed back line by line, left-adjusted, with its count; an eleventh line stops the
// program; a field that the end of the file interrupts leaves count unchanged. Elements are
// cut to width.
void GET_CHAMP_CIF_VALUE(int unit, std::string_view item, MATH_MODULE::OneBased<std::string, 10>& CIF_STRING_VALUE,
                         int& count, std::string_view source, std::size_t width = 256);

// "  > " + item_field as given (callers pass the name in 48 characters) + "extracted from " +
// the trimmed source + " [" + the trimmed value + "]".
void WRITE_EXTRACTED_CIF_PARAMETER(std::string_view item_field, std::string_view source, std::string_view value);

// ---- Experiment and refinement items (read_CIF_file/experiment.cpp) ----------------------

// Takes the experiment and refinement items of the CIF into the shared CIF description, the
// crystal and the model (the unit is connected to the file unless it holds it already; a file
// that cannot be opened gives " !! <name> cannot be opened !!" and nothing is read): the
// sample ID (the first data block), the audit items, the crystal's description, colour and
// sizes (KEYWORD_SIZE), Z (KEYWORD_ZUNIT), the formula, its weight, the wavelength
// (take_wavelength, on the beam in use) and the cell texts, the volume and its uncertainty when
// the file gives "_cell_volume" as v(e); the crystal-features panel for READ_CIF_CRYSTAL.
// Building an archive or with an XtaLAB diffractometer, also the density, cell-measurement,
// diffractometer, radiation, reflection, computing, solution, hydrogen-treatment, refinement,
// absolute-structure, residual-density and checksum items. Only usable values are stored,
// the rest keeps what it held; a value read as a number is read by its leading number
// (0.71073(2) as 0.71073). The CIF stays open on the unit. Says whether this file gave its
// chemical formula (a formula kept from an earlier file does not count) and whether it became
// the cell content, or was refused (a species the element table lacks, a text that does not
// read: said, and the content, the formula text and the structure stay as they were).
enum class CifFormula { none, taken, refused };
CifFormula READ_CIF_INPUT_FILE_VQ(int unit, std::string_view file_name);

// The experiment that a structure CIF states where the program has a default or another
// source for it: what the experiment was is written over any default of the settings or of the
// built-in records, in the archive, the output CIF and "struct.cif".
namespace INPUT_CIF {
// The temperature, radiation, absorption-correction and transmission items of the structure
// CIF read last (name -> value as written there, without a comment after it; absent when it
// gives none, "?" or ".").
inline std::map<std::string, std::string, std::less<>> INPUT_EXPERIMENT;
inline constexpr const char* kInputExperimentItems[] = {
    "_diffrn_ambient_temperature",    "_diffrn_radiation_wavelength",    "_diffrn_radiation_type",
    "_diffrn_radiation_source",       "_diffrn_radiation_monochromator", "_exptl_absorpt_correction_type",
    "_exptl_absorpt_process_details", "_exptl_absorpt_correction_T_min", "_exptl_absorpt_correction_T_max"};
// The value the structure CIF gives for the item, else the default given.
inline std::string input_or(std::string_view name, std::string_view fallback) {
    const auto it = INPUT_EXPERIMENT.find(name);
    return it != INPUT_EXPERIMENT.end() ? it->second : std::string(fallback);
}
// Replaces INPUT_EXPERIMENT by the items of the CIF open on the unit (read_CIF_file/experiment.cpp).
void read_input_experiment(int unit);
}  // namespace INPUT_CIF

// The number of lines of the file up to and including the first one that begins with
// "_cell_volume" (all its lines when none does), read on unit 61, which is closed again; the
// last read status goes to IER. A file that cannot be opened gives 0.
void NUMBER_LINES_VQ(std::string_view file_name, int& count);

// ---- Atom-site loops: columns and hydrogen atoms (read_CIF_file/archive_loops.cpp) ----------
// The lookups scan the lines of the CIF open on the unit as the item getters hold them (the
// file is read once), each from the first line, and leave the unit after the last line they
// read; IER is 0 when they found their line, -1 when the file ended first. A loop's header is
// read by the one loop rule (Text_Tools::Cif_Read_Loop): its names over blank lines, comments
// and tabs; column n of a loop is its n-th name. Nothing is printed.

// Loop positions found by the lookups (0: not found), read by the archive tools.
inline int ATOM_SITE_NB_ITEM = 0;
inline int ATOM_SITE_LOOP_LINE = 0;
inline int ATOM_SITE_ANISO_NB_ITEM = 0;
inline int ATOM_SITE_ANISO_LOOP_LINE = 0;
inline int NUMOR_LABEL = 0;
inline int NUMOR_TYPE_SYMBOL = 0;
inline int NUMOR_H_TYPE_SYMBOL = 0;  // the type-symbol column as the hydrogen routines found it
inline int NUMOR_FRACT_X = 0;
inline int NUMOR_FRACT_Y = 0;
inline int NUMOR_FRACT_Z = 0;
inline int NUMOR_U_ISO = 0;
inline int NUMOR_ADP_TYPE = 0;
inline int NUMOR_CALC_FLAG = 0;
inline int NUMOR_REFINEMENT_FLAGS = 0;
inline int NUMOR_REFINEMENT_FLAGS_POSN = 0;
inline int NUMOR_REFINEMENT_FLAGS_ADP = 0;
inline int NUMOR_REFINEMENT_FLAGS_OCCUPANCY = 0;
inline int NUMOR_OCCUPANCY = 0;
inline int NUMOR_MULTIPLICITY = 0;
inline int NUMOR_DISORDER_ASSEMBLY = 0;
inline int NUMOR_DISORDER_GROUP = 0;

// The column of the item in the loop that names it: the place (from 1) of the loop's first name
// that is the trimmed item or begins with it (case is not significant). 0 when no line outside
// the text fields names it or no loop holds it. The unit stands after the name's line.
void GET_CIF_CHAMP_NUMOR(int unit, std::string_view item, int& column);
// The loop that names the item: the number of its "loop_" line (from 1) and the count of the
// "_atom_site_" names that open its header. Without a line that names the item: count 0 and
// the number of lines; outside any loop: 0 and 0. The unit stands after the line of the loop's
// first row.
void GET_CIF_CHAMP_NB(int unit, std::string_view item, int& count, int& loop_line);
// The sixteen atom-site columns NUMOR_LABEL ... NUMOR_DISORDER_GROUP (not NUMOR_H_TYPE_SYMBOL);
// the multiplicity from "_atom_site_symmetry_multiplicity", else "_atom_site_site_symmetry_order".
void GET_CIF_NUMORS(int unit);

// The hydrogen treatment of the atom-site loop of the CIF open on the unit: "constr" when
// every hydrogen atom (type symbol exactly "H") has a calculation flag beginning with "c",
// "mixed" as soon as one has not, "?" without hydrogen atoms or without a calc-flag column;
// H_ATOMS_PRESENT says whether there were any. The rows are the loop's as the one loop rule
// reads them (over blank and comment lines, a row whose quote is never closed left out). Without
// an atom-site loop (a line "_atom_site_label" under "loop_") the text and H_ATOMS_PRESENT are
// left alone. Sets ATOM_SITE_NB_ITEM, ATOM_SITE_LOOP_LINE, NUMOR_H_TYPE_SYMBOL and
// NUMOR_CALC_FLAG. The unit is left after the last line read.
void DETERMINE_H_TREATMENT(int unit, std::string& LS_H_TREATMENT);

// The freely refined hydrogen atoms of the atom-site loop (hydrogen rows whose calc flag does
// not begin with "c"; none without a calc-flag column), each counted by the class of the
// nearest row above it in the loop whose type symbol does not begin with "H" (a free hydrogen
// with no such row counts in N_H_FREE only). With any, prints the count and the classes and
// builds H_FREE_STRING. Sets H_ATOMS_PRESENT at a hydrogen row, never clears it. A file
// without an atom-site loop leaves every result as it was.
void DETERMINE_H_FREE(int unit);
// The same, followed by "     H free string: " + H_FREE_STRING and an empty line.
void DETERMINE_H_FREE_ALL(int unit);
inline int N_H_FREE = 0;
inline std::array<int, 8> H_FREE_COUNT{};  // Li, B, C, N, O, Si, P, any other parent
inline std::string H_FREE_CODE = "00000000";
inline std::string H_FREE_STRING;

// ---- Aligned loop rows (read_CIF_file/realign.cpp) -----------------------------------------
// One cell of an aligned row: b leading blanks, then a field of w characters (b + w = 13).
struct FmtCell {
    int b = 0;
    int w = 13;
    bool operator==(const FmtCell&) const = default;
};
// The cells of the first N texts of STRING, one per text, chosen by MODE (0: the coordinate
// and displacement columns, a minus sign in a column of its own; 100: bond angles; -100:
// torsion angles, points aligned), from the number each text begins with (up to its "(");
// VALUE starts at 0 and keeps the last number read. Another mode gives no cells. IER keeps
// the status of the last number read.
void GET_FMT(int N, const std::vector<std::string>& STRING, std::vector<FmtCell>& FMT_, int MODE);

// ---- Archive tools of the command line (read_CIF_file/add_hkl.cpp, split_cif.cpp) --------
// Names whose last path component holds no "." get ".cif"; an input that cannot be read
// (missing, no CIF, not to be opened) gives its message and ends the run as failed (the
// missing one through END_OF_FAILED_RUN). Written files are made whole
// under a temporary name in their folder and renamed at the end, so a stop leaves none half
// written and an earlier file of that name stays until the new one is complete.

// The archive written by ADD_HKL_INTO_CIF: the folder and the archive's last component up to
// its first ".", then "_hkl.cif".
inline std::string ARCHIVE_HKL_CIF;

// Writes ARCHIVE_HKL_CIF: the archive ARCHIVE_CIF with the reflection-file text fields of the
// SHELXL CIF HKL_CIF_FILE, each up to its checksum line, in place of the archive's first
// "# .HKL SHELXL file:" line (later ones are copied as they are), or, in an archive without
// that line, after the last line of its structure's block (Cif_Scan::structure_block) that
// holds an item, a loop or a text field. An archive that already holds a reflection-file or
// checksum item, or that holds no data block, a SHELXL CIF without either item, or either file
// when it is no CIF (cif_file_check), is refused and nothing is written; every refusal ends the
// run failed. Never returns: every road ends the program.
void ADD_HKL_INTO_CIF();

// Prints a table of the structures (at most 99) of the multi-structure CIF MULTI_CIF_FILE and
// writes each structure's block, up to its end box, into "NN_<block>.cif" of the current
// folder, the block name made fit for a file name. A structure is a data block that holds atom
// sites, whatever its name, or any block not named global; a global block without a structure
// has no file, its lines go into the open structure's file less the items that block holds
// itself. Text fields are copied as they stand. The table texts of a structure are its own
// block's items. A file that is no CIF
// (cif_file_check), or holds no such block (" !! No data block found in <name>: nothing is
// extracted !!" between empty lines), gives its message and no file, and the run ends as
// failed; so does a structure's file that cannot be created (named, the others still written).
void EXTRACT_CIFS_FROM_CIF();

// ---- Files embedded in a CIF (read_CIF_file/extract*.cpp) ------------------------------
// The CIF named by ARCHIVE_CIF (".cif" appended to a last path component without "."; the
// changed name stays) is read on unit 41. Output names are the prefix (the folder part kept,
// the last component cut at its first "."), the structure number for EXTRACT_FROM_CIF, the
// block name through safe_name_component and the extension. A CIF that cannot be read
// (missing, no CIF by cif_file_check, one that holds no data block, not to be opened) ends the
// run through END_OF_FAILED_RUN. An existing output or job file is replaced. Each returns false
// when a file it found to write could not be created or written whole (named; the others are
// still written), and when it extracted nothing (a CIF with nothing embedded says so), so that
// the one-shot action, which asks for the extraction itself, ends as failed; a text field of
// the CIF that is not whole is named and passed over. Every file found and not written is
// counted among base::unwritten_products, so that the settings' standing extraction, for which
// a CIF with nothing embedded is no failure, tells the two apart.

// Every structure's .res, .hkl, .fab and .fcf texts into files named prefix_n_ID.ext (the
// .fcf from the text field "_iucr_refine_fcf_details", written as it stands, or from the rows
// of a reflection loop outside text fields whose header holds "_refln_observed_status")
// (structures counted at their instruction items, at most 99: a 100th stops the program);
// a CIF written by Olex2 or Jana is handed to the routines below. For a laboratory user in
// expert mode, the files of a single structure are copied to job.* (sqz.* with a .fab).
bool EXTRACT_FROM_CIF();

// The instruction text fields and the first reflection source (a "_refln_" loop, read into
// the reflection list of HKL_MODULE with its F2 and sigma as read, or a "_shelx_hkl_file"
// field) of an Olex2 or Jana CIF into prefix_ID.res and a SHELX HKLF 4 file prefix_ID.hkl,
// whose F2 and sigma are divided by the power of ten that fits them into (3I4, 2F8.2).
// Loop-body lines beginning with "_" are item names and are passed over. For a laboratory
// user in expert mode the two files are copied to job.ins and job.hkl.
bool EXTRACT_FROM_CIF_OLEX();
bool EXTRACT_FROM_CIF_JANA();

// Copies the text item that follows the current line of the CIF open on unit 41 into the
// file file_name (replaced), leaving unit 41 after the last line read. INPUT_STRING: "RESX",
// "HKLX", "FABX", "FCFX" (the field up to its "_shelx_..._checksum" line, lone ";" lines
// dropped; FCF up to an empty line, after a "data_" line named from the output and the loop
// header; "HKL" completes the caller's open line with "[n reflections]"), or "RES_", "HKL_"
// (the ";" text field), "FCF_" (the text field of "_iucr_refine_fcf_details": an .fcf, a CIF
// of its own, whose lines are its text whatever they begin with). An output that cannot be created gives "  !! Unable to create <name>
// !!" between empty lines and the text is still read through; false is then returned.
bool EXTRACT_FILE_FROM_CIF(std::string_view INPUT_STRING, std::string_view file_name);

// The sample identifier (CIF_PARAMETER.sample_ID) of the CIF open on the unit: the name of
// the data block that holds its structure (atom sites; the block the item getters read,
// CIF_LINES::block_of), up to the first blank after "data_", the unit then rewound; in a file
// without atom sites, the name of its first data block, from the first line whose first non-blank characters are "data_" in any
// case, the unit left after that line; a file without one changes nothing (IER then holds the
// end status). (Code: read_CIF_file/sample_id.cpp.)
void GET_SAMPLE_ID(int unit);

// The text made fit to be one component of a file name: "/", "\", ":", blanks and every
// character outside "!".."~" become "_".
std::string safe_name_component(std::string_view text);

// Rewrites the CIF with the value of "_symmetry_space_group_name_H-M" in quotes, its blank
// lines dropped and an empty line before "data_" and before thirteen section items; a file
// that uses "_space_group_name_H-M_alt" first, or a missing file, is left alone. A symbol
// without an inner blank (P21/c) gives "  ... Space group incorrect ..." and leaves the CIF
// as it was. The copy is written into a new file of the CIF's folder and renamed over it; no
// shell is used. (Code: read_CIF_file/spgr.cpp.)
void READ_CIF_SPGR(std::string_view file_name);

// Reads the Cartesian XYZ file named with READ_XYZ.
void READ_XYZ_INPUT_FILE();

// Writes a copy of the file without its empty and all-blank lines, named in its folder by
// the last component with its first "." turned into "_" ("job.cif": "job_cif"; without a
// ".", "_" before it), and returns the copy's name in its argument. A copy that cannot be
// made gives "  !! Unable to create <copy> !!" between empty lines and leaves the name as it
// was. (Code: read_CIF_file/clear.cpp.)
void CLEAR_FILE(std::string& file_name);

// One request word of CIF_EXTRACT on the CIF read with READ_CIF: "DIST", "ANG", "TORS" give
// the values between the named atoms (once more with the end atoms exchanged when none is
// found, then a message); "SID", "ACQ", "PELMOX", "CELL", "CRYSTAL", "DEVICE", "ATOMS", "ADP",
// "CHEM", "SG" print that section; any other word does nothing. A CIF gone since READ_CIF is
// reported once. (Code: read_CIF_file/cif_extract.cpp, geometry_values.cpp, sections.cpp.)
void CIF_EXTRACT(std::string_view section);

// Lists, in fixed columns, the rows of the CIF's bond ("BONDS"), angle ("ANGLES"), torsion
// ("TORSION") or hydrogen-bond ("HTAB") loops, or says that the loop is missing; any other
// word does nothing. (Code: read_CIF_file/geometry_listing.cpp.)
void WRITE_CIF_OUTPUT(std::string_view kind);

// ---- Solvent-masking results and powder CIFs (read_CIF_file/squeeze.cpp, powder.cpp) -----

// The SQUEEZE results file of the current folder: the first that exists of SQUEEZE_FILE_NAME,
// "platon_sqr.sqf", the trimmed name followed by ".sqf", and "sqz.sqf". Clears SQUEEZE_APPLIED
// first; with none, or with INCLUDE_SQUEEZE off, nothing else changes. Otherwise the file is
// read on SQUEEZE_UNIT: its name goes into SQUEEZE_FILE_NAME, its lines (each cut to 256
// characters) are added after the SQUEEZE_FILE_LINES_NB lines already held, however many
// there are, SQUEEZE_APPLIED is set and the "SQUEEZE" block of the output CIF is written. A
// file that cannot be opened gives " !! <name> cannot be opened !!" and nothing changes.
void READ_SQUEEZE_FILE(std::string_view name);

// The powder-diffraction description of a Rietveld refinement CIF, opened on the unit and
// closed again: the "_pd_" items into CIF_POWDER_MODULE::CIF_POWDER, four refinement items
// into CIF_PARAMETER, the radiation ("_diffrn_radiation_wavelength" into both
// diffracto_radiation_wavelength and diffrn_radiation_wavelength), source, detector and
// measurement items and the two computing citations into CIF_PARAMETER_DEVICE, each through
// the getters (the item spelled exactly; only usable values stored, echoed with the trimmed
// file name). A file that cannot be opened gives " !! <name> cannot be opened !!" and nothing
// is read.
void READ_CIF_POWDER_INPUT_FILE(int unit, std::string_view file_name);

// Copies the profile and reflection loops of the powder CIF into the output CIF (unit 41)
// under the banner "DIFFRACTION PROFILES", with loop headers of the kind ("KS", else the Jana
// form): the peak cut-off and calculation-method items, the profile loop (after the line that
// holds "_pd_proc_intensity_bkg_calc", or "_pd_proc_ls_weight" for Jana), the number of
// points, the reflection loop (after the line that holds "_refln_d_spacing", searched on from
// the profile); then the two counts on the console. Data lines are copied as read (cut to 256
// characters, trailing blanks dropped); a profile ends at the end of the file, at a line that
// begins with "_", "loop_" or "data_" (any case, leading blanks aside), or for Jana at a blank
// line; a reflection list at the end of the file, a blank line, a "#" in column 1 or such a
// line. Jana sets the number of points to the count copied. An item value with a blank that is
// not quoted is written quoted. The file is opened on the unit and closed; one that cannot be
// opened gives " !! <name> cannot be opened !!" and nothing is written.
void CIF_POWDER_PROFILE(int unit, std::string_view file_name, std::string_view kind);
