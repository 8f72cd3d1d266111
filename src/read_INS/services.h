// SHELX instruction and result files: the reader, the line store, the SFAC/UNIT check, the
// SFAC number of a species, the instruction files after a matrix transformation and the edits.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/math_mod.h"

// Makes the structure of the SHELX instruction or result file FILE_IN the current model:
// title, cell, wavelength, Z, LATT and SYMM operators with the space group built from them,
// the SFAC/UNIT content, the free variables and the atoms (with their multiplicities), then
// the summaries, the cell content, weight and density, the SIZE and HKLF cards. The option,
// trimmed: "CELL" reads only the head (through the space group) and prints nothing; "NO_OUT"
// prints no report and makes the labels of ATM_LIST unique; anything else ("ALL") reads all
// with its report. Cards are found by their first word. The file is read by name; the card
// scan leaves unit 64 open on it. A file with no line before its END card stops the program.
// False when the file gave no model (said on the console): a reflection file, or a file
// refused as below.
// A file whose reading would end before its atoms (no FVAR and no PLAN card, no SFAC card, a
// Patterson result, no atom line, a species the element table lacks), that is cut (its last
// card stops inside itself before any HKLF or END card, StructureFile_Tools::Shx_Cut_Fault) or
// that holds an atom card whose SFAC number names no species is looked at before anything is
// taken from it: its ending is told, the model stays as it was, false, and the read ends as one
// that gave no structure (structure_file_refused). A whole file without an HKLF or END card is
// read to its last line, which is said (StructureFile_Tools::Shx_Missing_End). LATT and SYMM cards whose group
// no table row holds on its axes are taken as the whole list (the identity, the cards, their
// inverses and centring translates) when it is a group, named by the group it is
// (WHOLE_GROUP_OF_OPERATOR_TEXTS). The option "CELL" reads no atoms and has no
// such ending. With every option, no CELL card with its seven numbers ("  !! No valid CELL
// card in <file> (wavelength and six cell parameters expected) !!"), a CELL card whose seven
// numbers are a cell no crystal can have (STRUCTURE_READ::said_impossible_cell, "the CELL
// card") or a LATT code outside 1..7 and -7..-1 (" Error reading <file>: the LATT card, 9 is
// no lattice code (...).") ends the read so before anything is taken.
// (Code: read_INS/reader.cpp.)
bool READ_INS_INPUT_FILE(std::string_view FILE_IN, std::string_view INPUT_STRING);

// Whether the file holds the card KW ("FVAR", "L.S.", "PATT", "ACTA" or "LIST") in column 1,
// any case: sets INS_HAS_FVAR, INS_HAS_LS, INS_HAS_PATT, INS_HAS_ACTA, or for "LIST" with 6
// as its first number INS_HAS_LIST6 (never clears one). In the FVAR search NPOS_PLAN becomes
// the line of the last PLAN card before the first FVAR card. Reads on unit 64 from the first
// line and leaves the unit open.
void READ_INS_TO_DETECT_KW(std::string_view file_name, std::string_view KW, int& NPOS_PLAN);

// Fills the SHELX line store from the file open for reading on unit 64 (rewound first); the
// status of the last read goes to IER. (Code: read_INS/line_store.cpp.)
void READ_INS_SHELX_LINES();

// STATUS_OK tells whether the number of SFAC species (those of every SFAC card before the first
// UNIT card, a card of the long form one: StructureFile_Tools::Shx_Sfac_Species) equals the
// number of UNIT numbers, a "!" comment after either counting for nothing; a file with neither
// card passes.
void VERIF_SFAC_UNIT(std::string_view file_name);

// The SFAC number of a species: the first J (1..NB_ATOMS_TYPE) whose ELEM_ATM(J) (J <= MAX_SFAC)
// or SFAC TYPE(J) is the species, letter case and trailing blanks ignored; ATOM_ORDER is
// left as it was when none is. (Code: read_INS/line_store.cpp.)
void GET_ATOM_ORDER(std::string_view ATOM_STRING, int& ATOM_ORDER);

// The species of an instruction file written from the model, and the SFAC number of each atom:
// the one list that every writer of an instruction file (CREATE_INS, the files after a matrix
// transformation) takes its SFAC and UNIT cards and its atom numbers from. The cell content of
// the model comes first (often a formula's); an atom is numbered by the species it counts in
// there (its own type, case aside, else its element's: CELL_CONTENT::entry_of); then, in the
// order of the atoms, each species of an atom that the content leaves out (a mineral's formula
// without its carbon, a site whose species is read from its label) with what its atoms put in
// the cell, or, for a supercell (written in P 1), with the occupancies of its atoms. So every
// atom line carries a number of the SFAC card that the refinement programs and this program's
// reader read. An atom that scatters otherwise than the species it counts in (an "O2-" atom,
// an ion of a form factor of its own, beside a formula's neutral "O": ION_FORM_ENTRY) has a
// species of its own after them, whose atoms the other species' count gives up, so that the
// element's atoms in the cell stay the model's. (Code: read_INS/line_store.cpp.)
struct InsSpecies {
    std::vector<std::string> type;
    std::vector<float> number;
    std::vector<int> order;  // the SFAC number of atom i at i - 1; 0 for an atom without a type
};
InsSpecies INS_SPECIES(bool supercell);

// The SFAC card of the types: "SFAC" and each type in a field of six after a blank, without the
// blanks after the last (the keyword file's card, on one line).
std::string SFAC_CARD(const std::vector<std::string>& types);

// The label an instruction file gives a species, one SHELX reads: a species of a long-form SFAC
// card read (SFAC_CARD_FORM) by that card's label, an ion of a form factor of its own
// (ION_FORM_ENTRY) as it is, for its long card; any other ion ("Fe4+", which the model computes
// as Fe) by its element's symbol; any other type as it is. INS_SPECIES gives its species these
// labels, two of one label as one. (Code: read_INS/line_store.cpp.)
std::string INS_LABEL(std::string_view type);

// The wavelength the CELL card of an instruction file writes: the one in use, the SHELX
// default of molybdenum (0.71073) without one; the long-form SFAC cards give their dispersion
// and mu at it. (Code: read_INS/line_store.cpp.)
float INS_WAVELENGTH();

// A title card, head ("TITL ") and the title, cut to SHELX's 80 columns. (Code:
// read_INS/line_store.cpp.)
std::string SHELX_TITLE_CARD(std::string_view head, std::string_view title);
// A remark's text as REM cards of 80 columns at most, its words whole (one longer than a line
// is cut): a REM card continues nothing. (Code: read_INS/line_store.cpp.)
std::vector<std::string> SHELX_REMARK_CARDS(std::string_view text);

// A SHELX card of a head ("UNIT") and fields in lines of 80 columns at most, as SHELX reads a
// card that goes on: each line but the last ends in " =", each after the first begins with
// blanks; a field is never split. (Code: read_INS/line_store.cpp.)
std::vector<std::string> SHELX_CARD_LINES(std::string_view head, const std::vector<std::string>& fields);

// The SFAC and UNIT cards of an instruction file: the species in order, a run of those SHELX
// knows by their symbol on one SFAC card, a species of a long-form card read with that card's
// values, an ion of a form factor of its own on an SFAC card of the long form ("SFAC O2- a1 b1
// a2 b2 a3 b3 =", then "a4 b4 c f' f'' mu r wt": the form factor and the element's dispersion at
// the wavelength of the CELL card, INS_WAVELENGTH, its cross-section in barns at the nearest
// anode, covalent radius and weight); every card within 80 columns (SHELX_CARD_LINES); then each count as SHELX reads it
// in free format (a whole count without decimals, any other with up to three: a protein's
// carbons overflow any fixed field); "SFAC ?" and "UNIT ?" without a species.
std::vector<std::string> INS_CONTENT_CARDS(const InsSpecies& species);

// The site part of an atom card, appended to LINE: the label field as given, a blank, the SFAC
// number in two columns (" ?" for 0), the coordinates and 10 + the site occupation factor SOF
// (the fixed form SHELX reads as SOF for |SOF| < 5), each written whole in free format. The one
// form of every instruction file written from the model (CREATE_INS, the file in the new space
// group and the new-setting file after a matrix); INS_ISO_ATOM_CARD adds the isotropic U.
void INS_ATOM_SITE(std::string& line, std::string_view label, int order, const std::array<float, 3>& xyz, float sof);
void INS_ISO_ATOM_CARD(std::string& line, std::string_view label, int order, const std::array<float, 3>& xyz, float sof,
                       float u);
// The U an isotropic atom card of atom i carries: a missing Ueq is replaced by Uiso when there is
// one, else by 0.03, in the instruction files only (the model and every other file keep the
// atom's own value).
float INS_WRITTEN_U(int i);

// The cell of a CELL line in a file of another kind than SHELX's (the crystal-faces file, the
// charge-flipping input; LINE left-adjusted, its first word CELL): the six numbers a, b, c,
// alpha, beta, gamma these files write; or, of seven numbers, a SHELX CELL card, read as SHELX
// writes it (StructureFile_Tools::Scan_Shx_Cell): its first number is the wavelength, taken as
// such (take_wavelength, named "<file>, the CELL card"), never a cell length. A cell CELL
// refuses is said (take_file_cell, "the CELL line") and not taken, nor its wavelength. A cell
// taken becomes UNIT_CELL's (take_file_cell), with its volume, its crystal system and
// KEYWORD_CELL, without the uncertainties of the cell before, and ends a UB matrix read with the
// cell before; the reflections' angles are outdated. The cell in use given again changes nothing. `unread` when the numbers do not read: nothing changes.
// (Code: read_INS/services.cpp.)
enum class CellLine { taken, unread, refused };
CellLine take_cell_line(std::string_view line, std::string_view file_name);

// Unit on which a SHELX instruction or result file named as input is read (the crystal-faces
// file too).
inline constexpr int INS_UNIT = 64;
// Units on which the keyword groups connect the SHELXL listing, the SUPERFLIP input and the
// TIDY output that these readers read.
inline constexpr int LST_INPUT_UNIT = 66;
inline constexpr int SPF_INPUT_UNIT = 70;
inline constexpr int TIDY_INPUT_UNIT = 71;

// Runs VERIF_SFAC_UNIT on the named SHELX file; when the entries do not match, says so,
// removes the scratch files and stops the program.
void verify_sfac_unit_or_stop(const std::string& file_name);

// The instruction files of the structure of the SHELX file read, after the current matrix
// has transformed its cell (NEW_PARAM) and coordinates (NEW_ATOM_COORD): the model's content
// and the SFAC numbers of its atoms as CREATE_INS gives them (INS_SPECIES), the free variables
// of the file read and the atoms at the new coordinates. Each is written whole and
// renamed over its name; a file that cannot be written is told and nothing else changes.
// (Code: read_INS/transformed.cpp.)
//
// "MIRVANT_new.ins" with the file's operators taken into the new basis (R' = Mti R Mti^-1,
// t' = Mti t brought into the cell), listed on the console and kept in CAR_SYMOP after the
// write. When their group is identified, LATT gives its lattice with the sign read and only
// the file's own SYMM cards are written; otherwise the LATT card read and every operator. The
// group is announced and replaces SPG only when no space group is known (KEYWORD_SPGR false),
// for the space-group search of the same run transforms SPG itself.
void CREATE_NEW_INS();

// The file in the new space group SPG found by FIND_NEW_GROUP: the last component of
// FILENAME_IN.INS cut at its first "." with "_trans.ins", in that file's folder
// ("MIRVANTE_trans.ins" there for a component without "."), with the cards of SPG and the
// stored lines before FVAR. When that search did not identify the group (NEW_GROUP_FOUND
// false), nothing is written and the message says why.
void CREATE_TRANSF_INS();

// What an instruction file written from the line store does not carry of the file read: the
// kinds of card after stored line `after` (its FVAR card), before HKLF or END, that are no atom
// and no remark, in the order met ("AFIX, PART, SAME cards"), and whether its atoms give
// free-variable occupancies or riding U, which the file written gives as fixed values
// ("...; free-variable occupancies and riding U written as fixed values"); empty when all is
// carried. (Code: read_INS/line_store.cpp.)
std::string SHELX_CARDS_NOT_CARRIED(int after);
// A stored card "OMIT h k l" on the axes of the matrix M (h' = M h, as the reflections go): the
// card with the new indices when they are whole (within 0.001), none when they are not; any
// other line as it is. (Code: read_INS/line_store.cpp.)
std::optional<std::string> OMIT_CARD_ON_NEW_AXES(std::string_view line, const MATH_MODULE::Mat3& M);
// Every OMIT h k l card of the line store taken to the axes of the current matrix MAT, as the
// model goes (the parameters updated, a determinant other than 0); a card whose reflection has
// no whole indices there is left out, each said on its line.
void CARRY_OMIT_CARDS();
// "   > OMIT 1 0 0: the reflection has no whole indices on the new axes; the card is left out"
void SAY_OMIT_LEFT_OUT(std::string_view card);

// Places the hydrogen atoms of the water molecules of the SHELX file.
void READ_H_ATOMS_CALDRIX();

// Reads the crystal faces of the file open on unit 64.
void READ_FACES_FILE(std::string_view file_name);

// The edits of the file named in FILENAME_IN.INS; each rewrites its target through a new
// file renamed over it, lines carried whole and written without trailing blanks, and says
// what it did. A card is its first line and the lines that continue it, as the reader joins
// them (StructureFile_Tools::Shx_Continued): a line after "=" that does not begin with a blank
// is a card of its own. Each card of the file written goes out as the SHELX writers give it
// (StructureFile_Tools::Shx_Card_Lines): a "=" that no continuation follows there is dropped,
// so that no card an edit puts after a card, nor a blank line it takes away, makes the next
// card a continuation. (Code: read_INS/editors.cpp.)
// Writes the ".ins" beside the result file (its last component cut at its first ".") with
// every line of the result file, each WGHT card (its continuation lines with it) replaced by
// the last WGHT card after an END card; without such a card, says so and writes nothing.
void READ_RES_AND_UPDATE_WGHT();

// Moves the HFIX cards (their continuation lines with them) that follow the FVAR line after
// each MERG line (before the first FVAR line when there is none) and drops every AFIX card; a
// file with an HFIX line before FVAR is left as it is.
void READ_INS_AND_RELOCATE_HFIX();

// Removes every AFIX group (the opening line through the AFIX 0 line, or up to an HKLF or
// END card that it leaves) and every blank line.
void READ_INS_AND_REMOVE_H();

// Reads the SHELX listing open on unit 66.
void READ_LST_FILE();

// Reads the SUPERFLIP/EDMA input file open on unit 70. The group its operators and centring
// vectors build becomes the model's group (TAKE_CARRIED_GROUP, GROUP_GIVEN): true then; false
// when none can be deduced, the group in use staying.
bool READ_SPF_INPUT_FILE();

// Reads the tidy output file open on unit 71. An output without a group that builds, a cell
// or an atom leaves the model as it was (said), and the read ends as one that gave no structure.
void READ_TIDY_OUT_INPUT_FILE();

// Adds an ABIN card after each L.S. card (after its last line) of the instruction file unless
// it has one in column 1, or, for remove_511, removes the code 511 that is the last word of an
// L.S. card.
void READ_INS_AND_ADD_ABIN(bool remove_511);
