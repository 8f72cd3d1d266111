// StructureFile_Tools: structure files held in memory as arrays of text lines, and the
// readers that pick structures out of such lines.
//
//   - the text-file image File_Lines and Load_File_Lines;
//   - the module's error state (Err_StructureFile, Err_StructureFile_Mess) and its reset;
//   - the CIF single-item readers Scan_Cif_* (cell, wavelength, pressure, temperature, Z,
//     title, chemical name, Hall symbol, formula, symmetry operators);
//   - the atom-site loops (Scan_Cif_Atoms) and the Hermann-Mauguin symbol (Scan_Cif_HM_Symbol);
//   - SHELX cards, atom lines and structures, PCR phases and the phase blocks of CIF and PCR
//     files;
//   - CFL keyword lines, structures, the job block, molecule blocks and magnetic phases.
//
// Lines and ranges. The readers take the lines as a span (entry k-1 holds line k, blank-padded
// or trimmed: a line is read as if blank-padded), a first line (1-based, in and out) and a last
// line (clamped to the span). A CIF item is found as the scan of the lines reads it (see
// Cif_Lines_Scan): a data name outside text fields, quoted values and comments, wherever it
// stands on its line, in the range's structure block or a block that gives to it, its value where
// CIF puts it (on its line, on a later one, a text field read whole). The first line moves to
// the item's line when it is found. Cards and CFL keywords are found by a rule (Card_Rule below).
//
// Texts are returned without trailing blanks; a caller that keeps one in a field of fixed
// length cuts it itself.
//
// Errors. The CIF item and SHELX card readers never set the error state; the file, atom and
// structure readers set it on a failure (each routine says when it clears it). The CFL
// readers keep the first failure of their steps to the end, even when a later step succeeds.
// The number and word readers of Text_Tools leave their own failures in the Text_Tools state.
//
// Single-threaded: the error state is shared by every routine of the module.
// Code: zanf/StructureFile_Tools/ (StructureFile_Tools.cpp, Cif_Items.cpp, Cif_Atoms.cpp,
// Shx.cpp, Pcr.cpp, Phase_Blocks.cpp, Cfl*.cpp, Read.cpp).
//
// Structure files as arrays of text lines: CIF items and atom-site loops, SHELX cards and atoms,
// PCR phases, phase blocks, CFL keyword lines, structures, job, molecule blocks and magnetic
// phases.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/Molecule_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools/CifScan.h"

namespace StructureFile_Tools {

inline constexpr std::size_t File_Line_Length = 256;

// The address of the library's source repository, named in the header of the magnetic CIF
// files it writes.
inline constexpr std::string_view ZANF_Repository_Address = "https://repository.example.org/zanflib";

// A text file in memory: nlines lines, line[k - 1] holding line k (blank-padded to 256
// characters, or trimmed: readers take each line as blank-padded).
struct File_Lines {
    int nlines = 0;
    std::vector<std::string> line;
};

using Lines = std::span<const std::string>;

// ---- Error state -------------------------------------------------------------------------
inline constexpr std::size_t Err_StructureFile_Mess_Length = 150;
inline bool Err_StructureFile = false;
inline std::string Err_StructureFile_Mess(Err_StructureFile_Mess_Length, ' ');

// Err_StructureFile false, Err_StructureFile_Mess 150 blanks.
void Clear_StructureFile_Error();
// Sets the flag and the message, cut or padded to 150 characters.
void Set_StructureFile_Error(std::string_view message);

// ---- Text-file image ---------------------------------------------------------------------
// The lines of the file (name taken without trailing blanks) into image, each cut to 256
// characters and kept without trailing blanks. A missing or empty file gives an image of 0
// lines and sets "The file <name> contains nothing". Does not clear the error state.
void Load_File_Lines(std::string_view file_name, File_Lines& image);

// ---- The scan of a CIF's lines -------------------------------------------------------------
// The CIF readers of this module read the lines as their CIF tokens (Text_Tools::Cif_Scan): an
// item is a data name outside text fields, quoted values and comments, wherever it stands on its
// line, in the structure's block of the range (Cif_Scan::structure_block), else in a block that
// gives to it (Cif_Scan::gives_to: one named global that holds no structure). While a
// Cif_Lines_Scan of the lines lives, every reader given the same lines reads
// them through the one scan it made; without one, a reader scans its range itself. The lines
// must stay unchanged while it lives.
class Cif_Lines_Scan {
public:
    explicit Cif_Lines_Scan(Lines lines);
    ~Cif_Lines_Scan();
    Cif_Lines_Scan(const Cif_Lines_Scan&) = delete;
    Cif_Lines_Scan& operator=(const Cif_Lines_Scan&) = delete;
    const Text_Tools::Cif_Scan& scan() const { return scan_; }
    Lines lines() const { return lines_; }

private:
    Lines lines_;
    std::vector<std::string_view> views_;
    Text_Tools::Cif_Scan scan_;
};

// ---- CIF data blocks ----------------------------------------------------------------------
// The first and last lines of the data block of 1..last that holds line k: from the nearest
// line at or before k that begins with "data_" (leading blanks aside, any case), or line 1, to
// the line before the next such line after k, or last. A line inside a text field (from a line
// beginning with ";" to the next) opens no block.
std::pair<int, int> Cif_Block_Lines(Lines lines, int k, int last);

// ---- CIF single items --------------------------------------------------------------------
// The six cell items, a to gamma.
inline constexpr std::array<std::string_view, 6> Cif_Cell_Items = {"_cell_length_a",    "_cell_length_b",
                                                                   "_cell_length_c",    "_cell_angle_alpha",
                                                                   "_cell_angle_beta",  "_cell_angle_gamma"};
// What the refusal of a cell names for the fault of a CellMetrics_Tools::Impossible_Cell: the
// item of the parameter (0..5), or "the cell angles" (6).
std::string Cif_Cell_Record(int parameter);

// The six cell items, each searched from the same first line, so their order in the file does
// not matter; an item gives its value only when its line holds one value, a CIF number v or
// v(e). Defaults 1, 1, 1, 90, 90, 90 and uncertainties 0. given, when passed, tells which of
// the six items gave a value; unread, when passed, holds the value text of each item found
// with a value that is no number ("?", ".", "14.5a75", two numbers), "" for the others. On
// return first is the line of "_cell_angle_gamma" when it was found, else as it came in.
void Scan_Cif_Cell(Lines lines, int& first, int last, std::array<float, 6>& cell,
                   std::array<float, 6>* esd = nullptr, std::array<bool, 6>* given = nullptr,
                   std::array<std::string, 6>* unread = nullptr);

// "_diffrn_radiation_wavelength" as one plain number (0.71073(1) is not one); default 0.71073.
void Scan_Cif_Wavelength(Lines lines, int& first, int last, float& wavelength);

// "_diffrn_ambient_pressure" in kPa as v or v(e), returned in GPa (times 1e-6); defaults 0 and
// 1e-5.
void Scan_Cif_Pressure(Lines lines, int& first, int last, float& pressure, float& esd);

// "_diffrn_ambient_temperature" as v or v(e); defaults 298 and 1.
void Scan_Cif_Temperature(Lines lines, int& first, int last, float& temperature, float& esd);

// "_cell_formula_units_Z" as one plain number, its integer part; default 0.
void Scan_Cif_Z(Lines lines, int& first, int last, int& z);

// "_space_group_IT_number", else "_symmetry_Int_Tables_number", as one plain number, its
// integer part; default 0 ("?" or no item).
void Scan_Cif_IT_Number(Lines lines, int& first, int last, int& number);

// "_publ_section_title": the item's value without its quotes, on its line or on a later one; of
// a text field, its first line; "?" and an unquoted "#" are blank. No item: blank.
void Scan_Cif_Title(Lines lines, int& first, int last, std::string& title);

// "_chemical_name_common", else "_chemical_name_systematic", on the item's line only; "; ?"
// and "#" are blank; quotes removed.
void Scan_Cif_Chemical_Name(Lines lines, int& first, int last, std::string& name);

// "_symmetry_space_group_name_Hall", else "_space_group_name_Hall": the item's value, on its
// line or on a later one, whole, however long; taken only when quoted; "?" and "#" blank. No
// item: blank.
void Scan_Cif_Hall(Lines lines, int& first, int last, std::string& hall);

// "_chemical_formula_sum" quoted or as a text field read whole (the item's value, on its line
// or on a later one):
// one species per word, "C12" C and 12, "Cl2" Cl and 2, "Na0.5" Na and 0.5, "O" O and 1. At most 15 species and no more than species holds; counts is optional
// (an empty span). An unquoted formula or no item gives 0 species.
void Scan_Cif_Formula(Lines lines, int& first, int last, int& n_species, std::span<std::string> species,
                      std::span<float> counts = {});

// The operators of "_symmetry_equiv_pos_as_xyz", else "_space_group_symop_operation_xyz", read
// as CIF values: quoted or not ("-x,1/2+y,1/2-z"), in a loop the item's column of every row
// (an id column before or after it; the loop read by its values, Text_Tools::Cif_Read_Loop),
// outside a loop the values after the item up to a blank line. The values end at the next data
// name, "loop_", "data_" or "save_"; comments, text fields and quoted texts are never taken for
// the item name; "?" and "." are no operators. first moves to the item's line. No item gives 0
// operators. At most ops.size() operators are kept, the later ones dropped. fault, when passed,
// receives why the operators can not be taken, and then none is: their loop ends inside a row
// or holds a quote never closed, or an operator is no symmetry operator ("the operator
// 'x,y' of _symmetry_equiv_pos_as_xyz at line 40 can not be read: it has 2 parts, not 3").
void Scan_Cif_Symops(Lines lines, int& first, int last, int& n_ops, std::span<std::string> ops,
                     std::string* fault = nullptr);

// ---- Atom-site loops and the Hermann-Mauguin symbol --------------------------------------
// B = 8 pi^2 U in the library.
inline constexpr float B_Over_U = 78.95683f;

// The atom-site loop (label, type symbol, fractional x, y, z with uncertainties, occupancy,
// U_iso or B_iso) and the anisotropic loop (six U values matched by label, in reading order;
// found anywhere in the data block of the atom sites, before or after them) into atoms (U_KIND
// "u_ij", ADP_KIND "isotr" or "aniso"). Each loop is read by its values whatever the line ends
// (Text_Tools::Cif_Read_Loop): a row may run over two lines. The loop of the sites is the first
// that names "_atom_site_label" (else "_atom_site_fract_x") from first on; the recognised
// names are compared as written. No x, y or z column (or no such loop): " Error reading
// atoms" and no atoms. A loop whose values do not fill its last row, or that holds a quote
// never closed, is no list of atoms: the error state names it (" the loop of _atom_site_label
// at line 22 ends 1 value short of its last row of 8") and no atom is given. Values that can not
// be taken are said in unread, when passed, one line an atom: a label "?" or "." and a
// coordinate that is no number leave the atom out ("atom C1: _atom_site_fract_x '?' is no
// number; the atom is left out"), a coordinate "." reads as 0, an occupancy that is no number
// reads as 1, a U_iso or B_iso that is no number ("." and "?" included) as 0, said only when the
// atom stays isotropic; a U_ij "." is the tensor's 0 ("aniso F1: _atom_site_aniso_U_12 '.' is no
// number; read as 0"), while a U_ij "?" or typo leaves its atom isotropic; an aniso row whose
// label names no atom is skipped; all said. Occupancies are divided by
// the largest (when it is positive) and the first fully occupied atom is moved to the first
// place. first ends on the line that ends the last loop read.
void Scan_Cif_Atoms(Lines lines, int& first, int last, int& n_atoms, Atom_Tools::Atom_Set& atoms,
                    std::vector<std::string>* unread = nullptr);

// "_symmetry_space_group_name_H-M", else "_space_group_name_H-M_alt": the item's value, on its
// line or on a later one (a value on the line after the name is the same value); taken only
// when quoted; "?" and "#" blank. The setting suffix is brought into one form: ":1" and ":R"
// are kept right after the symbol ("F d -3 m :1" gives "F d -3 m:1", "R -3 :R" "R -3:R"), ":2"
// and ":H" dropped, with any change of basis after ":2". found, when passed, tells whether
// either item was found; hexagonal, when passed, whether the symbol named hexagonal axes (the
// ":H" dropped); value, when passed, receives the quoted value whole, without its quotes
// ('F d -3 m :2 (-x+y+z,x-y+z,x+y-z)' with its change of basis), "" when none is taken.
void Scan_Cif_HM_Symbol(Lines lines, int& first, int last, std::string& symbol, bool* found = nullptr,
                        bool* hexagonal = nullptr, std::string* value = nullptr);

// ---- SHELX files, PCR files and phase blocks ----------------------------------------------
// Code: Shx.cpp (SHELX cards, atom lines, structure), Pcr.cpp (PCR phase), Phase_Blocks.cpp;
// the card search (detail::find_card in Search.h) serves every card and keyword reader.
//
// How a card or keyword is found in a range of lines (blank lines and lines beginning with "!"
// skipped either way): Anywhere, the keyword anywhere in the line, case ignored (the search of
// the CIF items above); First_Word, the line's first word, leading blanks removed and case
// ignored, begins with the keyword, so a REM or TITL text holding the word is not the card.
enum class Card_Rule { Anywhere, First_Word };

// A SHELX line as a card: the text from "!" on is a comment, as SHELX reads it, on every card
// but a title or remark (TITL, REM), which keeps its text whole.
std::string_view Shx_Card_Text(std::string_view line);

// The SHELX card readers. Each searches first..last for its card under rule; first moves to
// the card's line when it is found (a numeric card only when its numbers read without an
// error). The text of a card ends at "!" (Shx_Card_Text), so a comment after the numbers or
// symbols is no part of them. A card is read across its continuation lines (Shx_Card). None of
// them sets this module's error state.
//
// TITL: the text after the keyword; blank without a card.
void Scan_Shx_Titl(Lines lines, int& first, int last, std::string& title, Card_Rule rule = Card_Rule::Anywhere);
// CELL (exactly 7 numbers: wavelength, a, b, c, alpha, beta, gamma; else zeros), then ZERR from
// the CELL line on (exactly 7 numbers: Z as the integer part of the first, six uncertainties;
// else 0 and zeros). given, when passed, tells whether the CELL card gave its seven numbers.
void Scan_Shx_Cell(Lines lines, int& first, int last, std::array<float, 6>& cell,
                   std::array<float, 6>* esd = nullptr, float* wavelength = nullptr, int* z = nullptr,
                   Card_Rule rule = Card_Rule::Anywhere, bool* given = nullptr);
// The species of one SFAC card's text (after the word SFAC, without its comment): every word
// (a double-quoted part is one word), or, for the long form that gives a label and its
// scattering-factor coefficients ("O2- 4.758 7.831 ..."), the label alone.
std::vector<std::string> Shx_Sfac_Species(std::string_view rest);
// The values of a long-form SFAC card, "SFAC label a1 b1 a2 b2 a3 b3 a4 b4 c f' f'' mu r wt":
// the four Gaussians and c of the label's X-ray form factor, its dispersion f' and f'', mu (the
// absorption cross-section, in barns), the bond radius r and the weight wt.
struct Shx_Sfac_Form {
    std::string Label;
    std::array<float, 4> A{}, B{};
    float C = 0.0f, Fp = 0.0f, Fpp = 0.0f, Mu = 0.0f, R = 0.0f, Wt = 0.0f;
    bool operator==(const Shx_Sfac_Form&) const = default;
};
// Whether an SFAC card's text (Shx_Sfac_Species) is of the long form, and its values into form
// when it is. A long card gives its 14 numbers, as SHELX reads it: one with another count, or a
// word that is no number among them, gives fault ("the SFAC card of F gives 11 numbers, not the
// 14 of its long form: a1 b1 a2 b2 a3 b3 a4 b4 c f' f'' mu r wt"); fault is empty otherwise.
bool Shx_Sfac_Long_Form(std::string_view rest, Shx_Sfac_Form& form, std::string& fault);
// SFAC: the species of every SFAC card from the first one found to the UNIT card
// (Shx_Sfac_Species), in order, as SHELX numbers them; species holds them, padded with blanks
// to its size on entry (the caller's declared 15). With counts,
// the UNIT card from the SFAC line on: every number in order, padded with zeros to its size on
// entry; none read leaves zeros. forms, when passed, receives the values of each long card read
// (Shx_Sfac_Long_Form), in order, and fault the refusal of the first long card that does not
// give them (empty when every one does).
void Scan_Shx_Sfac(Lines lines, int& first, int last, int& n_species, std::vector<std::string>& species,
                   std::vector<float>* counts = nullptr, Card_Rule rule = Card_Rule::Anywhere,
                   std::vector<Shx_Sfac_Form>* forms = nullptr, std::string* fault = nullptr);
// FVAR: the numbers of every FVAR card of first..last before the card that ends the
// instructions (HKLF, END), each card with its continuation lines, in file order, as SHELX
// joins them into one list; first moves to the first FVAR card. No number gives 1 free
// variable and every value 1.0; else the count of numbers and every number in order, padded
// with zeros to the size of values on entry.
void Scan_Shx_Fvar(Lines lines, int& first, int last, int& n_fvar, std::vector<float>& values,
                   Card_Rule rule = Card_Rule::Anywhere);
// A parameter of an atom card (coordinate, occupancy, U) or of a PART card as SHELX codes it:
// 10 m + p, m the multiple of ten nearest the code (a half to the even one), so |p| <= 5.
struct Shx_Code {
    int m = 0;
    double p = 0.0;
};
Shx_Code Shx_Split_Code(double code);
// The value of a coded parameter: p for m = 0 (refined) or 1 (fixed), 0 for m = -1, p fv(m)
// for m >= 2 and p (fv(-m) - 1) for m <= -2, fv(1) the first of the n_fvar values given. 0,
// value set; else the free variable the code names that the values do not give (value kept).
int Shx_Decode(double code, std::span<const float> fvar, int n_fvar, float& value);
// LATT: exactly one number gives its integer part, sign kept; else 1. fault, when passed,
// receives why a LATT card names no lattice: its code is none SHELX knows (Shx_Latt_Fault), or
// the card holds no one number ("no lattice code is given (1 to 7, ...)", "x is no lattice code
// (1 to 7, ...)"); empty for a good code or no card (a file without LATT is centric, primitive).
void Scan_Shx_Latt(Lines lines, int& first, int last, int& latt, Card_Rule rule = Card_Rule::Anywhere,
                   std::string* fault = nullptr);
// Why a LATT code names no SHELX lattice (1 to 7, the sign telling the centre of symmetry):
// "9 is no lattice code (1 to 7, or -1 to -7 without a centre of symmetry)"; empty for a code
// SHELX knows. 0 is none.
std::string Shx_Latt_Fault(int latt);
// Why the lines of a SHELX file are cut. A SHELX file ends at its END or HKLF card (a card
// whose first word is one of them) or at its last line; it is cut only when it holds no card,
// or when, without either card, its last card stops inside itself: its last line asks for a
// continuation ("=") that the file does not give, or the card, read as an atom, holds words
// that fit no atom form (5 to 8, or 12). "the file ends at line 37, in the card C1, before any
// HKLF or END card: it is cut", the card being the one the last line belongs to; empty for a
// file that is not cut.
std::string Shx_Cut_Fault(Lines lines);
// What a file without an END or HKLF card, whose last card is whole, is said to lack: "the file
// ends at line 47, in the card H133, without an HKLF or END card: it is read to its last line";
// empty for a file with either card, or one that is cut (Shx_Cut_Fault).
std::string Shx_Missing_End(Lines lines);
// The occupancy a PART card gives the atoms after it (card, the joined card, Shx_Card), as SHELX
// and cctbx read it: its sof, coded as an atom's (10 + a fixed value, or a free variable's share),
// for a part other than 0 and a sof other than 0; none for any other card (the atoms keep theirs).
std::optional<float> Shx_Part_Sof(std::string_view card);
// The species an atom card names, as the atom reader takes it (Scan_Shx_Atoms): card (the joined
// card, Shx_Card) whose first word begins with a letter and is no instruction, its second word a
// number whose integer part numbers one of species (as Scan_Shx_Sfac gives them); that species,
// trimmed. Empty for any other card.
std::string Shx_Atom_Species(std::string_view card, std::span<const std::string> species);
// Whether a card whose first word is word is an instruction of the SHELX programs (its first
// four characters, a residue suffix after "_" apart, or a word beginning REM); SHELX reads a
// card of any other first word as an atom.
bool Shx_Instruction(std::string_view word);
// Whether line next goes on with the card of line, as SHELX reads a continuation: the card
// text of line (before "!") ends in "=", line is no title or remark (TITL, REM), and next begins
// with a blank or a tab and is not blank. Any other line after a "=" is a card of its own, and
// the card before it is cut. Every reader and editor of SHELX files joins cards by this rule.
bool Shx_Continued(std::string_view line, std::string_view next);
// The card that begins at line at (1-based) as SHELX reads it, the one join of a card's lines
// that every SHELX reader uses: the card text of that line (Shx_Card_Text) and of each line that
// goes on with it (Shx_Continued), each without its leading and trailing blanks and its closing
// "=", joined by one blank (a tab is a blank). A "=" that no continuation follows closes the card.
// A title or remark is its line whole. end receives the card's last line; open whether that line
// still ends in "="; more the text of the continuation lines alone (empty for a card of one line).
std::string Shx_Card(Lines lines, int at, int* end = nullptr, bool* open = nullptr, std::string* more = nullptr);
// The lines of the card that begins at line at (1-based), as a writer copies it whole: that
// line and each that goes on with it (Shx_Continued), without their trailing blanks, the
// continuation lines with their leading blanks; a last line whose "=" continues nothing loses
// it (and the blanks before it; its comment stays), and a continuation line that held only that
// "=" goes; the line then last, or a "=" left before the one that went, is closed the same way
// ("=" continued by " =" gives one empty line, "t = =" gives "t"), so that the copy of a copy is
// the copy. end receives the card's last line. The one copy of a card read that every SHELX
// writer makes, so that no card goes out cut from its continuation or open above another.
std::vector<std::string> Shx_Card_Lines(Lines lines, int at, int* end = nullptr);
// Every SYMM card of the range in turn, the text after the keyword as written. At most
// ops.size() texts are kept (n_ops stays there); first ends one past the last SYMM card found,
// unchanged when there is none. When fault is passed it receives why the first card whose text
// is no symmetry operator (SpaceGroup_Tools::SymOp_Text_Fault) is refused, "the SYMM card of
// line 5: 0.5-X,0.5+Y,0.5-Q is no symmetry operator (...)", and is left empty otherwise; the
// texts are read in full either way.
void Scan_Shx_Symm(Lines lines, int& first, int last, int& n_ops, std::span<std::string> ops,
                   Card_Rule rule = Card_Rule::Anywhere, std::string* fault = nullptr);

// The LATT card and the SYMM cards of a SHELX head, each read where it stands: the LATT card
// (Scan_Shx_Latt) looked for from line 1, since one above the CELL or ZERR card changes the
// group as much as one in SHELX's order, and the SYMM cards (Scan_Shx_Symm) from first on, so
// that a LATT card below them hides none. first ends on the later of the LATT card and one past
// the last SYMM card; latt_line, when passed, receives the LATT card's line (0 when none was
// read).
// symm_fault, when passed, receives the refusal of a SYMM card as Scan_Shx_Symm gives it.
void Scan_Shx_Lattice(Lines lines, int& first, int last, int& latt, std::string* fault, int& n_ops,
                      std::span<std::string> ops, Card_Rule rule = Card_Rule::Anywhere, int* latt_line = nullptr,
                      std::string* symm_fault = nullptr);

// The SHELX atom cards of first..last into atoms. A card is its lines joined across their "="
// ends, a line going on with the card before it only when it begins with a blank, as SHELX
// reads a continuation (any other line after a "=" is a card of its own); each line without
// its "!" comment (a tab is a blank; a TITL or REM line continues nothing). A card whose first
// word is a SHELX instruction (first four characters, a "_" suffix apart; REM...) is not an
// atom. By its word count an atom card is 5
// (label sfac x y z), 6 (occupancy), 7 or 8 (occupancy, Uiso; one not beginning "11.0") or 12
// (occupancy, U11 U22 U33 U23 U13 U12) words. Word 2 is the SFAC index k into species. A card
// SHELX reads as an atom before an HKLF or END card (its first word begins with a letter and is
// no instruction) that gives no atom refuses the lines: its words fit no form (other than 5 to
// 8 or 12: "..., 9 words: an atom card holds 5 to 8, or 12 with six U values", "more than 12
// words: ..."), its word 2 names no species (no number, 0, beyond the list: "..., SFAC number 5
// names none of the 4 species of the SFAC card") or a value is no number ("..., x = 0.2a604 is
// no number", the occupancy, U, the peak height of an 8-word card, or U11 .. U12 named so). No
// atom is given, the error state says "The card of atom C1 (line 29), ..." for the first such
// card and refusal, when passed, receives that text from its lower-case "the" on (cleared
// otherwise). After HKLF or END such a card is not an atom. A card whose last line still ends
// in "=" (no continuation after it, Shx_Continued) is cut: it gives no atom, and the error state
// (set, never cleared here) names the first such atom and counts them. A PART card of a part
// other than 0 with a sof other than 0 gives its sof, for their own occupancy, to the atoms
// after it until the next PART card, or the HKLF or END card (the cards after it, difference
// peaks, stand in no part). Every coordinate, occupancy and U of an atom is decoded
// (Shx_Decode) on the n_fvar values of fvar; one naming a free variable they do not give
// refuses the lines before HKLF or END as above ("the card of atom C7A (line 40), occupancy
// 41.00 names free variable 4, which the FVAR cards do not give (3 values)", "occupancy 41.00
// of the PART card (line 39) names ..."). Then, in list order, an isotropic U of -0.5 to -5
// rides on the last atom before that is not H, and an anisotropic atom gets its Ueq.
void Scan_Shx_Atoms(Lines lines, int first, int last, int n_fvar, std::span<const float> fvar,
                    std::span<const std::string> species, const CellMetrics_Tools::Cell_Type& cell,
                    Atom_Tools::Atom_Set& atoms, std::string* refusal = nullptr);

// A SHELX instruction or result file (lines 1..n_lines) into the cell (frame code "A" when not
// given), the space group (built from the SYMM texts, "-X,-Y,-Z" for a positive LATT and the
// centring texts of |LATT|, mode "GEN") and the atoms (Scan_Shx_Atoms from the FVAR card, or
// from SFAC without one), completed with their multiplicity, B = 78.95683 UEQ and, for
// anisotropic atoms, beta coefficients (U_KIND "beta"). Cards are found by their first word,
// a tab between words being a blank. Occupancies stay the SHELX site factors. The completion
// is skipped when this module's error flag is set before the atoms are read; a cut atom card
// (see Scan_Shx_Atoms) sets it and the atoms read are completed all the same. Lines that are
// cut (Shx_Cut_Fault), no CELL card of seven numbers ("No CELL card with the wavelength and six
// cell parameters"), a CELL card that no crystal can have
// (CellMetrics_Tools::Impossible_Cell: "The CELL card, b = 0: a length must be above 0"), a
// LATT card that names no lattice (Scan_Shx_Latt: "The LATT card, 9 is no lattice code ...")
// or an atom card that gives no atom (see Scan_Shx_Atoms) give no atoms and an empty group, and set the error state to say why; the
// cell is built only from a CELL card that passed (left as passed before that).
void Read_Shx_Structure(Lines lines, int n_lines, CellMetrics_Tools::Cell_Type& cell,
                        SpaceGroup_Tools::SpaceGroup_Record& spg, Atom_Tools::Atom_Set& atoms,
                        std::optional<std::string_view> frame = std::nullopt);

// One phase (1 when not given) of a PCR file, lines 1..n_lines: the cell from the line after the
// "alpha ... gamma" header (exactly six numbers, a "#" comment dropped; the cell is left as passed
// when the block has no header), the space group from the text before "<--Space", and the atoms
// announced after "!Nat" (at most one per line of the block) from the lines after the "!Atom ...
// Typ" header: each atom line followed by its code line; thermal type 2 (number 8) takes six
// betas from the line two below. Occupancies as written, U_KIND "beta". A phase number outside
// 1..phase count reads the last line only. Failures set this module's error state (not cleared
// here): " No Phase information was found in this PCR file. Please, check it! ", " Locating
// Phases failed in this PCR. Please, check it!", " => Problems reading Cell Parameters on PCR
// file ", " => Problems reading Space group on PCR file ".
void Read_Pcr_Structure(Lines lines, int n_lines, CellMetrics_Tools::Cell_Type& cell,
                        SpaceGroup_Tools::SpaceGroup_Record& spg, Atom_Tools::Atom_Set& atoms,
                        std::optional<std::string_view> frame = std::nullopt, int phase = 1);

// The phases of a structure file read by name: their count, names and line ranges (first, last;
// lines from 1). Each clears this module's error state first and blanks the outputs; at most
// min(names.size(), ranges.size()) phases are listed, a file holding more stops there with
// " => Too many phases in this file ".
// By the extension (three characters after the last ".", any case): CIF or PCR; else "No
// extension was found in the name of the file!" or "Extension for this file not valid!".
void Locate_Phase_Blocks(std::string_view file_name, int& n_phases, std::span<std::string> names,
                         std::span<std::array<int, 2>> ranges);
// One phase per "data_" line (any case; "#" lines and data_global skipped, unless that block holds
// a structure: atom sites, Text_Tools::Cif_Scan::holds_structure), named by the rest of
// the line, ending on the line before the next. A file without lines: "No lines were read for
// <name> !!".
void Locate_Cif_Phase_Blocks(std::string_view file_name, int& n_phases, std::span<std::string> names,
                             std::span<std::array<int, 2>> ranges);
// The phase count and starts as Read_Pcr_Structure finds them; a phase is named by its first
// line and ends on the line before the next phase's first line.
void Locate_Pcr_Phase_Blocks(std::string_view file_name, int& n_phases, std::span<std::string> names,
                             std::span<std::array<int, 2>> ranges);

// The LATT centring texts appended to the SYMM generators, by |LATT| (index 1..7).
inline constexpr std::array<std::array<std::string_view, 3>, 8> Shx_Centring_Texts{{
    {}, {}, {"X+1/2,Y+1/2,Z+1/2"}, {"X+2/3,Y+1/3,Z+1/3", "X+1/3,Y+2/3,Z+2/3"},
    {"X,Y+1/2,Z+1/2", "X+1/2,Y,Z+1/2", "X+1/2,Y+1/2,Z"}, {"X,Y+1/2,Z+1/2"}, {"X+1/2,Y,Z+1/2"},
    {"X+1/2,Y+1/2,Z"}}};

// ---- CFL files -----------------------------------------------------------------------------
// The library's own keyword files (code: Cfl.cpp keyword and ATOM lines, Cfl_Job.cpp job,
// Cfl_Read.cpp structure, Cfl_Mol.cpp molecules, Cfl_Mag.cpp magnetic phases).
//
// A keyword line of a CFL file is found by its first word: the first line of the range, not
// blank and not beginning with "!", whose first word (leading blanks removed, case ignored)
// begins with the keyword; the value is the rest of the line after that word. So a title
// that merely mentions a cell is never taken for the CELL line. Numbers and values are read
// whole (every number of the line), not into fixed work arrays.
//
// Phases. PHASE_ lines (first six characters after the leading blanks, any case) both start
// and name the phases: phase k runs from the k-th PHASE_ line to the next one (both
// included) or to the last line; without PHASE_ lines phase 1 is the whole file. A phase
// number outside 1 to the number of phases selects the last line only. The job description
// belongs to the whole file and is read from all of its lines.
//
// Errors. A reader keeps the first failure it meets: when a later step leaves the error state
// clear, the first message is put back at its end.

// Lines and phases of a CFL file: [first, last] of phase n of the first n_lines lines.
void Cfl_Phase_Range(Lines lines, int n_lines, int phase, int& first, int& last);

// CELL a b c alpha beta gamma on one line: the first word, cut to four characters, must be
// CELL in any case (" Error reading the CELL keyword") and exactly six numbers must follow
// (" Error reading the Cell Parameters"); line keeps the rest after the first word. Clears
// the error state first; the cell is changed only on success.
void Scan_Cfl_Cell_Line(std::string& line, std::array<float, 6>& cell);
// The cell keyword of first..last: exactly six numbers, else " Bad Cell Parameters..." and
// the cell unchanged.
void Scan_Cfl_Cell(Lines lines, int first, int last, std::array<float, 6>& cell);
// wave: none 1.54056, 1.54056, 0; one number l, l, 0; two l1, l2, 0.5; three l1, l2, ratio.
void Scan_Cfl_Wave(Lines lines, int first, int last, float& lambda1, float& lambda2, float& ratio);
// rngsl in sin(theta)/lambda: none 0 and 1; one number 0 and it; two both.
void Scan_Cfl_Rngsl(Lines lines, int first, int last, float& stl_min, float& stl_max);
// The text after spgr (after subg with subgroup), else spaceg, else shub, case kept; all
// blank: " Problems reading the Space Group symbol/number" and a blank symbol.
void Scan_Cfl_Spg(Lines lines, int first, int last, std::string& symbol, bool subgroup = false);
// trans: twelve numbers (matrix row by row, then the origin) or a setting text
// "a,b,c;1/2,0,0". Messages " Bad matrix/origin setting in string: " text " -> " reason,
// and " Bad matrix/origin setting..." without trans values.
void Scan_Cfl_Trans(Lines lines, int first, int last, Vector3D_Tools::Mat3& matrix, Vector3D_Tools::Vec3& origin);
// Label (20 characters) and coordinates of every readable ATOM line of first..last, in order;
// the set grows to hold them and POINT_COUNT is their number. Tags 0.
void Scan_Cfl_Atom_Points(Lines lines, int first, int last, Geometry_Tools::Point_Set& points);

// The ATOM line "ATOM label species x y z [B [occ [moment [charge]]]] [Moment: mx my mz] [# info]"
// into atom (reset first); values may carry uncertainties "0.123(4)". Label and species are
// cut to five characters. Clears the error state first; messages
// " Error reading the ATOM keyword", " Error reading the magnetic form factor of ATOM: " label,
// "Error reading parameters of atom:" label, "Error reading Coordinates of atom:" label,
// "Error reading magnetic moment components of atom:" label (label 20 characters).
void Read_Cfl_Atom_Line(std::string& line, Atom_Tools::Atom_Record& atom);
// The charge a species word carries: Fe3+ 3, Fe+3 3, O2- -2, O-2 -2, Na+ 0.
float Cfl_Species_Charge(std::string_view species);
// U_IJ, B_IJ or BETA line: six values into U (kind "u_ij", "b_ij" or "beta"), ADP_KIND
// "aniso"; else "  Error reading the anisotropic thermal parameters of atom:" label.
void Read_Cfl_Aniso(std::string_view line, Atom_Tools::Atom_Record& atom, std::string_view kind);
// Every ATOM line of first..last (leading blanks allowed), each with the U_IJ, B_IJ or BETA
// line that may follow it; a refused line leaves its atom out. The set grows to hold every
// ATOM line; N_ATOMS is the number stored. The first failure stays in the error state.
void Read_Cfl_Atoms(Lines lines, int first, int last, Atom_Tools::Atom_Set& atoms);
// The cell keyword with uncertainties, built with SET_CRYSTAL_CELL in the frame (default "A");
// not exactly six values: " Bad Cell Parameters..." and the cell unchanged. Clears the error
// state first.
void Read_Cfl_Cell(Lines lines, int first, int last, CellMetrics_Tools::Cell_Type& cell,
                   std::optional<std::string_view> frame = std::nullopt);

// The job description of a CFL file.
struct Job_Record {
    std::string Title;  // 120
    int Num_Phases = 0;
    int Num_Patterns = 0;
    int Num_Cmd = 0;
    std::vector<std::string> Pat_Type;    // 16 each
    std::vector<std::string> Phase_Name;  // 128 each; a name after PHASE_n keeps one leading blank
    std::vector<std::string> Cmd_Line;    // 128 each
    std::vector<std::array<float, 2>> Range_Stl, Range_Q, Range_D, Range_2Theta, Range_Energy, Range_Tof, Lambda;
    std::vector<float> Ratio, Dtt1, Dtt2;
    std::array<float, 5> Profile_Uvwxy{};
    float Step = 0.0f;
    float Background = 0.0f;
};
inline constexpr std::string_view Default_Job_Title = " General Job: ZANFLIB";
// TITLE, NPATT, PATT_, PHASE_, CMDL, UVWXY, STEP and BACKGD of first..last into job (rebuilt
// from scratch). Pattern kinds XRAY_2THE, NEUT_2THE, XRAY_SXTA, NEUT_SXTA, NEUT_TOF and
// XRAY_ENER get their sin(theta)/lambda, Q and d ranges; a time of flight t gives
// d = t / Dtt1 when Dtt2 is 0, else the positive root of t = Dtt1 d + Dtt2 d^2. Sets no error;
// a PATT_ line that FindFMT cannot describe ends the reading.
void Read_Cfl_Job(Lines lines, int first, int last, Job_Record& job);

// One phase of a CFL file into cell, group and atoms (the job, when asked, from the whole
// file). Steps: cell (a failure stops), space group from spgr/spaceg/shub or else gen or symm
// operator lines (none: " Problems reading the Space Group symbol/number", stop), ATOM lines
// (a refused one stops before the multiplicities), multiplicities, occupancies left at 0
// become multiplicity / max(group multiplicity, 1), anisotropic U or B turned into beta.
void Read_Cfl_Structure(Lines lines, int n_lines, CellMetrics_Tools::Cell_Type& cell,
                        SpaceGroup_Tools::SpaceGroup_Record& group, Atom_Tools::Atom_Set& atoms,
                        std::optional<std::string_view> frame = std::nullopt, std::optional<int> phase = std::nullopt,
                        Job_Record* job = nullptr);

// The MOLE blocks of one phase into the molecules of crystal (whose cell is set), each
// optionally placed by an XYZ_FRAME line of three points P1, P2, O. A phase without MOLE lines
// leaves crystal untouched. A MOLE line is one whose first four characters, leading blanks
// removed and upper-cased, are MOLE. Keeps an error already set (a failed structure read).
void Read_Cfl_Molecules(Lines lines, int n_lines, Molecule_Tools::Mol_Crystal_Record& crystal,
                        std::optional<int> phase = std::nullopt);

// A magnetic group text "P 21'/c {a,b,c;0,0,0}": group gets the text before the first "{",
// setting what stands between it and the last non-blank character (both left out); without a
// brace setting is blank.
void Split_Mag_Group_Text(std::string_view text, std::string& group, std::string& setting);
// The magnetic CIF reader (code: zanf/StructureFile_Tools/MCIF_Scan.cpp, see MCIF.h).
void Read_MCIF_Structure(std::string_view file_name, CellMetrics_Tools::Cell_Type& cell,
                         SpaceGroup_Tools::Mag_Group_Record& group, Atom_Tools::Atom_Set& atoms);
// The magnetic twin of Read_Cfl_Structure: the group text (spgr, spaceg, shub) with an optional
// {setting} built from the magnetic database (Set_Mag_Group_From_Database); atoms are read even
// when the group fails, and their multiplicities come from the magnetic group.
void Read_Cfl_Mag_Structure(Lines lines, int n_lines, CellMetrics_Tools::Cell_Type& cell,
                            SpaceGroup_Tools::Mag_Group_Record& group, Atom_Tools::Atom_Set& atoms,
                            std::optional<std::string_view> frame = std::nullopt,
                            std::optional<int> phase = std::nullopt, Job_Record* job = nullptr);
// A magnetic structure file: mode "cif" (first three characters, any case) reads it with
// Read_MCIF_Structure, anything else as CFL lines. Given a File_Lines holding lines, those are
// read and the file is not opened; given an empty one, it receives the file's lines.
void Read_Mag_Structure_File(std::string_view file_name, CellMetrics_Tools::Cell_Type& cell,
                             SpaceGroup_Tools::Mag_Group_Record& group, Atom_Tools::Atom_Set& atoms,
                             std::optional<std::string_view> mode = std::nullopt,
                             std::optional<int> phase = std::nullopt, Job_Record* job = nullptr,
                             File_Lines* file_lines = nullptr, std::optional<std::string_view> frame = std::nullopt);

// ---- Dispatch by extension -----------------------------------------------------------------
// Code: Read.cpp.
//
// One data block (phase, 1 when not given) of a CIF, lines 1..n_lines, into cell, space group
// and atoms. Blocks start at "data_" lines (leading blanks removed, any case) from the first
// one that is not "data_global" or that holds a structure (atom sites,
// Text_Tools::Cif_Scan::holds_structure); block k runs from its line to the next block's line (both
// included), the last to the last line; a file without one is block 1 whole; a phase outside
// the blocks reads the last line only. The cell items (defaults 1 1 1 90 90 90) are built in
// the frame (default "A"); the atom sites are read from the first loop of the block that names
// "_atom_site_label" (Scan_Cif_Atoms); the group from the H-M symbol, else the quoted Hall
// symbol, else the operators as generators. Each atom gets its multiplicity, occupancy
// multiplicity * occupancy / general multiplicity (just multiplicity / general when that is
// below 1e-5), B = 78.95683 UEQ for isotropic atoms and beta coefficients for anisotropic ones.
// Does not clear the error state, and returns before the cell when it is set; failures
// " => Too many phases in this file " (250 blocks), a cell no crystal can have (" => " + the
// item + ", " + the reason of CellMetrics_Tools::Impossible_Cell, nothing built), " Error
// reading atoms", a loop of atoms cut inside a row (Scan_Cif_Atoms), an operator that can not
// be read (" => " + the fault of Scan_Cif_Symops; no atoms are given), " => No Space Group/No
// Symmetry information in this file ".
void Read_Cif_Structure(Lines lines, int n_lines, CellMetrics_Tools::Cell_Type& cell,
                        SpaceGroup_Tools::SpaceGroup_Record& spg, Atom_Tools::Atom_Set& atoms,
                        std::optional<std::string_view> frame = std::nullopt, int phase = 1);
// A structure file by kind (first three characters, any case): "cif", "pcr", "shx" (a SHELX
// file; "ins" and "res" are not SHELX kinds), anything else or none a CFL file. Clears the error
// state; a file_lines holding lines is read in place of the file, an empty one receives the
// file's lines. No lines: "The file <name> contains nothing". The readers write straight into
// cell, spg and atoms; lines are read cut to 180 characters. The job is filled by CFL files only.
void Read_Structure_File(std::string_view file_name, CellMetrics_Tools::Cell_Type& cell,
                         SpaceGroup_Tools::SpaceGroup_Record& spg, Atom_Tools::Atom_Set& atoms,
                         std::optional<std::string_view> kind = std::nullopt, std::optional<int> phase = std::nullopt,
                         Job_Record* job = nullptr, File_Lines* file_lines = nullptr,
                         std::optional<std::string_view> frame = std::nullopt);
// As Read_Structure_File into a crystal (reset first) whose free atoms are the atoms read; a CFL
// file also gives its molecules, read even when the structure failed; the first failure is
// the one kept. After a failure the crystal has no free atoms; after a success with a cell of
// positive lengths every molecule is flagged as placed in the crystal.
void Read_Mol_Crystal_File(std::string_view file_name, Molecule_Tools::Mol_Crystal_Record& crystal,
                           std::optional<std::string_view> kind = std::nullopt, std::optional<int> phase = std::nullopt,
                           Job_Record* job = nullptr, File_Lines* file_lines = nullptr,
                           std::optional<std::string_view> frame = std::nullopt);

}  // namespace StructureFile_Tools
