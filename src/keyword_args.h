// The argument services of the keyword interpreters: splitting a keyword's argument text,
// the standard warning on missing or unknown arguments, the CIF request of the reference
// keyword, the space group from a crystal-system word and a compact symbol, matrices written
// with fractions, the reflection-file format, option words and atom-label arguments.
//
// Argument arrays are passed as spans of texts (a OneBased array of the interpreters converts
// through the overloads below): slot 1 is element [0]. Arguments are blank-padded texts of
// ARGUMENT_LENGTH characters; comparisons ignore the trailing blanks.
//
// The argument services of both keyword interpreters (`KEYWORD_ARGS`): splitting, warnings, the CIF
// request, the group from a system word (and its symbol alone, which RINT and FRIEDEL test against
// the metric before they take it), fractional matrices, the reflection format, option words, atom
// labels, the refusal of over-long keyword lines; the ranges of typed quantities (`QuantityRange`:
// cell, Z, coordinates, the displacement and occupancy of an atom, the 2theta shift terms, a
// pattern's normalisation, ...) refused by name through `quantity_or_refused`, and a value that
// must lie above a level set elsewhere (a normalisation above the pattern's background) through
// `above_level_or_refused`.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "src/math_mod.h"
#include "zanf/SpaceGroup_Tools.h"

namespace KEYWORD_ARGS {

// Length of one argument text and of the argument text read by the splitter.
inline constexpr std::size_t ARGUMENT_LENGTH = 64;
inline constexpr std::size_t ARGUMENT_TEXT_LENGTH = 256;
// Length of an atom label taken from the arguments.
inline constexpr std::size_t ATOM_LABEL_LENGTH = 32;

// ---- Splitting and warnings -------------------------------------------------------------

// Slots 1 to count of arguments receive the first count columns of the text (its first 256
// characters), cut to 64 characters and blank-padded to 64; slots beyond the columns present
// become blank. Columns are those of MACROS_MODULE::split_arguments: words separated by
// blanks, each double-quoted part kept whole with its quotes wherever it stands. Only slots
// that exist are written (a count above the capacity
// drops the words after the last slot); slots after count keep their content; a count of 0
// or below changes nothing.
void GET_ARG_STRING(std::string_view text, int count, std::span<std::string> arguments);
template <int N>
void GET_ARG_STRING(std::string_view text, int count, MATH_MODULE::OneBased<std::string, N>& arguments) {
    GET_ARG_STRING(text, count, std::span<std::string>(arguments.a));
}

// The warning on a keyword's arguments: an empty line, the warning line, an empty line.
// code "0": arguments are mandatory; "9": the nine components of the matrix are mandatory
// (the text names MATRIX whatever the keyword); "unknown": an argument was not recognised;
// any other code (a count such as "3", a wording such as "at least 2", an empty code) is
// inserted as "<code> arguments are mandatory". Code and keyword lose their trailing blanks.
void CHECK_ARG_NB(std::string_view code, std::string_view keyword);

// WRITE_REF_CIF becomes true when one of arguments 1 to count asks for CIF output: a word
// that begins with "CIF" or "ACTA" (upper case, as the interpreter passes the line), unless
// what follows it, after an optional "_" or "=", is a negation (OFF, NO, NONE, FALSE, F, N,
// 0): ACTA_OFF and CIF_NO ask for nothing. False otherwise, also for a count of 0.
void CHECK_WRITE_CIF(int count, std::span<const std::string> arguments);
template <int N>
void CHECK_WRITE_CIF(int count, const MATH_MODULE::OneBased<std::string, N>& arguments) {
    CHECK_WRITE_CIF(count, std::span<const std::string>(arguments.a));
}

// ---- Space group -------------------------------------------------------------------------

// The current space group from UNIT_CELL.HM_SYMBOL, the symbol as the last data file gave it.
// The word (the crystal system; case and trailing blanks do not count) "details" or
// "no_details" changes nothing; nor does a symbol that is blank or "?". A symbol whose part
// after the lattice letter holds no blank (P312, Fm-3m, I4/mmm) has that part spaced by the
// point-group table of the system the word names (trig/trigonal, hexa/hexagonal,
// ortho/orthorhombic/orthorhombique, tetra/tetrag/tetragonal, cub/cubic/cubique); a symbol
// that already holds blanks between its parts (P 21 21 21) keeps them, runs of blanks becoming
// one. The candidate is the lattice letter, one blank and that part, cut to 20 characters.
// When the library builds the group from it, the group is taken whole through GROUP_TAKER
// (its operators, system, lattice and sites with SPACE_GROUP_SYMBOL, SPG and KEYWORD_SPGR =
// true); when it refuses the symbol, the library's message is shown and the model is kept.
void GET_SPG(std::string_view crystal_system);
// The routine that makes a built group the model's whole (TAKE_SPACE_GROUP of
// src/space_group.h, which sets this pointer at start-up as it stands above this unit). Null
// in a program that does not link it: GET_SPG then sets SPG, its symbol and KEYWORD_SPGR.
inline void (*GROUP_TAKER)(SpaceGroup_Tools::SpaceGroup_Record&&, std::string_view) = nullptr;
// The candidate symbol GET_SPG builds the group from, or "" when it changes nothing; nothing is
// set (a keyword tests the group before it takes it).
std::string GET_SPG_SYMBOL(std::string_view crystal_system);

// SPACE_GROUP_SYMBOL and SPG become a representative centrosymmetric group of the system the
// word names, with the lattice letter taken from the first character of HM_SYMBOL where the
// system allows it ("P -1" for a word that names no system). KEYWORD_SPGR is not touched.
void GET_SPG_OLD(std::string_view crystal_system);

// ---- Matrix and reflection format --------------------------------------------------------

// Reads the nine elements of MAT, row by row, from the first nine blank-separated words of
// INPUT_LINE. A word is a number, or a fraction [+|-]p/q (q not 0) read whole through
// DEFINITION_FRACTIONS::read_fraction; a leading "+" is dropped. MAT changes only when all
// nine words are read: IER is 0 then; a word that is no number or no fraction (IER > 0), a
// value that is not finite (IER > 0) or a missing word (IER < 0) leaves MAT as it was, and the
// caller refuses the matrix (CHECK_ARG_NB code "9"). On return INPUT_LINE holds, left-adjusted
// and blank-padded to its length, what followed the ninth word.
void GET_MATRIX_COORD(std::string& INPUT_LINE);

// The reflection-file format given by the user, normalised: quotes (' and ") removed, one
// pair of parentheses that encloses the whole text removed, and the rest put between one pair
// of parentheses ("3I4,2F8.2", "'(3I4,2F8.2)'" both give "(3I4,2F8.2)"; inner repeat groups
// such as 2(I4,F8.2) are kept). Returns true and rewrites the text when the result holds at
// most 32 characters. A longer result is refused with a message: the text is left unchanged
// and false is returned, so that the caller keeps the format in use. Pass the whole text the
// user gave (not one already cut to the 32 characters of HKL_FORMAT), and assign it to
// HKL_FORMAT only on success.
bool VERIF_FORMAT(std::string& format);

// ---- Option words and atom labels ---------------------------------------------------------

// Looks for the option word among arguments 1 to NB_ARG and takes it out of the list (the
// arguments after it move down one slot, the freed last slot becomes blank, NB_ARG decreases
// by one); found becomes true when the word is there (the caller clears it before the call).
// An argument without "_" matches when it equals the word; the first such match ends the
// search. An argument whose text before its first "_" equals the word matches too and the
// search goes on (a later match replaces it): SHAPE_A sets CARTESIAN_FRAME to "A", "a // x";
// SHAPE_C to "C", "c // x"; BVS_<number> sets BVS_TOLERANCE when the number reads (IER holds
// the status). BVS_SUMM met while asking for BVS sets found and is left in the list for its
// own query; asking for BVS_SUMM finds and takes it out. Writes nothing.
void TEST_ARG_STRING(std::string_view INPUT_STRING, std::span<std::string> ARG_STRING, int& NB_ARG, bool& found);
template <int N>
void TEST_ARG_STRING(std::string_view INPUT_STRING, MATH_MODULE::OneBased<std::string, N>& ARG_STRING, int& NB_ARG,
                     bool& found) {
    TEST_ARG_STRING(INPUT_STRING, std::span<std::string>(ARG_STRING.a), NB_ARG, found);
}

// An atom pair and a distance (a number read whole) from arguments 1 to 3, written label label distance or
// distance label label. Labels are read free-format and cut to 32 characters. The distance is
// written only when its value is finite and its magnitude exceeds 1e-7 (0 keeps the caller's
// distance). ok is true when one of the two forms was read; a failed read returns with ok
// false and the labels read so far in place. IER holds the status of the last read. Writes
// nothing.
void GET_ARG_ABX(std::span<const std::string> ARG_STRING, float& distance, std::string& ATM_1, std::string& ATM_2,
                 bool& ok);
template <int N>
void GET_ARG_ABX(const MATH_MODULE::OneBased<std::string, N>& ARG_STRING, float& distance, std::string& ATM_1,
                 std::string& ATM_2, bool& ok) {
    GET_ARG_ABX(std::span<const std::string>(ARG_STRING.a), distance, ATM_1, ATM_2, ok);
}

// The range first > last of the centroid keyword (arguments 1 and 3; argument 2 is not
// looked at), such as C1 > C6, expanded into the labels C1, C2, ..., C6 in slots 1 to count.
// The two labels must share the text before the first numeric character of the first one and
// end in whole numbers, the first below the last, and the range must fit the array. On
// failure ARG_STRING is unchanged, ok is false and one of two messages is written:
// "! Wrong atomic labels !", or "   !! <label> label not compatible with line containing ">"
// character !!" for a label whose number part is not a whole number.
void GET_BARY_ATOMS(std::span<std::string> ARG_STRING, int& count, bool& ok);
template <int N>
void GET_BARY_ATOMS(MATH_MODULE::OneBased<std::string, N>& ARG_STRING, int& count, bool& ok) {
    GET_BARY_ATOMS(std::span<std::string>(ARG_STRING.a), count, ok);
}

// ---- Values no computation can take --------------------------------------------------------

// The largest magnitude of a Miller index a keyword takes: what a reflection file (3I4) and
// every listing of indices hold.
inline constexpr int MAX_MILLER_INDEX = 999;

// A number given to a keyword: true when it is finite; otherwise false, and refused by name
// between empty lines: "  !! <keyword>: <text> is no finite number, refused !!" (text as the
// user wrote it).
bool finite_or_refused(std::string_view keyword, std::string_view text, float value);

// A number typed in one field of a keyword line, read whole (ATOM_LINE::typed_number: a decimal
// comma, a word, a second item are no number): true with the value; otherwise false, the value
// unchanged, and refused by name as finite_or_refused refuses: "  !! <keyword>: <text> is no
// number, refused !!" ("is no number (the decimal mark is a point)" for a field with a comma
// between digits; "is no finite number" for an infinity or NaN where a real stands), with
// "; <in_use>" before the closing "!!" when in_use is given.
bool number_or_refused(std::string_view keyword, std::string_view text, float& value, std::string_view in_use = {});
bool number_or_refused(std::string_view keyword, std::string_view text, int& value, std::string_view in_use = {});
// The refusal alone, for a typed field a caller found no number in (a coordinate that is neither
// a number nor a fraction), or no finite one ("is no finite number" for an infinity or NaN).
void no_number_refused(std::string_view keyword, std::string_view text, std::string_view in_use = {});

// A Miller index given to a keyword: true when it is finite and lies within
// +-MAX_MILLER_INDEX; otherwise false, and refused by name as finite_or_refused refuses.
bool index_or_refused(std::string_view keyword, std::string_view text, float value);

// The largest magnitude of a component of a propagation vector a keyword takes, in
// reciprocal-lattice units. A vector is the same modulation as any vector that differs from it
// by a reciprocal-lattice vector, so none needs a component beyond 3/2 (the largest of a
// Brillouin-zone point on conventional axes); within 4, each image of the vector by an operator
// of any group (at most twice a component, on hexagonal axes) prints in every listing of the
// star, and the star's integer tests stay far from the range of an int.
inline constexpr int MAX_QVEC_COMPONENT = 4;

// A component of a propagation vector given to a keyword: true when it is finite and lies
// within +-MAX_QVEC_COMPONENT; otherwise false, and refused by name as finite_or_refused
// refuses.
bool qvec_component_or_refused(std::string_view keyword, std::string_view text, float value);

// A physical quantity a keyword takes, with the range within which the values of every crystal
// or beam lie, chosen wide: a value beyond it is a typing slip that would fill a file with
// asterisks or a computation with nothing. unit is written after the bounds (" A", " mm").
struct QuantityRange {
    std::string_view what;
    float low = 0.0f;
    float high = 0.0f;
    std::string_view unit;
};
// Z: from a tenth (a formula unit written for ten cells' content) up to 999, beyond the largest
// general position (192) with several molecules in it; every listing and file prints it whole.
inline constexpr QuantityRange FORMULA_UNITS_RANGE{"number of formula units", 0.1f, 999.0f, ""};
// A cell edge: from what the cell checks take (0.1 A) to what the SHELX CELL card holds whole
// (eight columns, four decimals), beyond the cells of all but the largest virus crystals.
inline constexpr QuantityRange CELL_LENGTH_RANGE{"cell length", 0.1f, 999.99f, " A"};
// The microstrain of a pattern: none to a tenth (the broadened patterns of milled powders hold
// some 0.01); its panel, file title and profile stay whole.
inline constexpr QuantityRange STRAIN_RANGE{"strain", 0.0f, 0.1f, ""};
// The crystallite size of a pattern (A): from 10 A (a few cells) to 99999 A (10 micrometres,
// beyond which a peak shows no size broadening); its panel and file title print it whole.
inline constexpr QuantityRange CRYSTALLITE_SIZE_RANGE{"crystallite size", 10.0f, 99999.0f, " A"};
// The size term Y of a pattern (degrees, HL = Y / cos(theta)) and its strain term U (square
// degrees, HG = sqrt(U) tan(theta)), given in place of a crystallite size or a strain: none up
// to a peak some ten degrees wide at middle angles, beyond the widths the smallest crystallites
// and the largest strains give; the panel, file title and profile print them whole (F8.5).
inline constexpr QuantityRange SIZE_TERM_RANGE{"size term Y", 0.0f, 99.99f, " degrees"};
inline constexpr QuantityRange STRAIN_TERM_RANGE{"strain term U", 0.0f, 99.99f, " square degrees"};
// A term of the 2theta shift of a pattern (degrees: the zero shift and the cos(theta) and
// sin(theta) terms): within 10 degrees, beyond the zero error of any diffractometer; the
// shifted angles stay within their columns in every listing and pattern file.
inline constexpr QuantityRange TWO_THETA_SHIFT_RANGE{"2theta shift term", -10.0f, 10.0f, " degrees"};
// The height a pattern is normalised to (counts, background included): from one count up to a
// million, beyond the counts of any detector's pattern and well below the 10^7 at which the
// PRF columns lose their decimals (the noise drawn about it stays below too). It must also lie
// above the pattern's background, which the simulation checks, the background being the
// pattern's: below it every peak would be drawn as a dip.
inline constexpr QuantityRange PATTERN_NORMALISATION_RANGE{"pattern normalisation", 1.0f, 1000000.0f, " counts"};
// A crystal dimension (mm): from 10 nm (electron diffraction measures crystals of 100 nm and
// less) to 100 mm (neutron crystals are some 10 mm).
inline constexpr QuantityRange CRYSTAL_DIMENSION_RANGE{"crystal dimension", 0.00001f, 100.0f, " mm"};

// A fractional coordinate typed for an atom, and a component of a shift of fractional
// coordinates: within ten cells of the origin, beyond the atoms of any structure a file gives
// (an atom of a molecule lies within a cell or two of it); every listing of atoms prints such a
// coordinate whole (F9.6), and a single real keeps its fifth decimal.
inline constexpr QuantityRange FRACTIONAL_COORDINATE_RANGE{"fractional coordinate", -9.99f, 9.99f, ""};
inline constexpr QuantityRange COORDINATE_SHIFT_RANGE{"shift of fractional coordinates", -9.99f, 9.99f, ""};
// An isotropic displacement typed for an atom, as B or as U (= B / 8 pi^2): none up to B = 300
// square angstroms, beyond the loosest atom of a protein. A SHELX atom line holds U only below 5
// (10 m + p, |p| < 5, is its coded form; a negative U is read as riding, and the instruction
// writers give an atom without a positive U their default), the PDB record holds B in F6.2, and
// every other atom row at least that.
inline constexpr QuantityRange ISOTROPIC_B_RANGE{"isotropic displacement B", 0.0f, 300.0f, " square angstroms"};
inline constexpr QuantityRange ISOTROPIC_U_RANGE{"isotropic displacement U", 0.0f, 3.8f, " square angstroms"};
// An occupancy typed for an atom: a SHELX atom line writes a fixed occupancy p as 10 + p, which
// reads back as p only for |p| < 5 (1010 is free variable 101); the PDB record (F6.3), the
// CaRIne file (F5.2) and the others hold every value of the range whole. An occupancy beyond
// 0 to 1 within it is said on its line and kept.
inline constexpr QuantityRange OCCUPANCY_RANGE{"site occupancy", -4.99f, 4.99f, ""};
// A standard uncertainty of a cell parameter (A for the lengths, degrees for the angles): none
// up to 10, far beyond any measured cell; the ZERR card and the CIF hold it whole, and the
// volume's uncertainty made of it stays a number.
inline constexpr QuantityRange CELL_UNCERTAINTY_RANGE{"cell uncertainty", 0.0f, 10.0f, ""};
// An element of a change of axes (MAT, a twin law): within 99, beyond any supercell or setting
// a file describes; the matrix listings and the new cell print whole.
inline constexpr QuantityRange MATRIX_ELEMENT_RANGE{"matrix element", -99.0f, 99.0f, ""};

// A value of such a quantity given to a keyword: true when it is finite and lies within the
// range; otherwise false, and refused by name as finite_or_refused refuses, the bounds said:
// "  !! <keyword>: <text> is no <what> (they lie within <low> to <high><unit>), refused !!",
// with "; <in_use>" before the closing "!!" when in_use is given (what stays in use).
bool quantity_or_refused(std::string_view keyword, std::string_view text, float value, const QuantityRange& range,
                         std::string_view in_use = {});

// A value that must lie above a level that is not fixed but follows other settings (a
// pattern's normalisation above its background): true when it does; otherwise false, and
// refused by name as quantity_or_refused refuses, the level said:
// "  !! <keyword>: <text> is not above <level_what> (<level><unit>), refused; <in_use> !!".
bool above_level_or_refused(std::string_view keyword, std::string_view text, float value, float level,
                            std::string_view level_what, std::string_view unit, std::string_view in_use = {});

// Length of a keyword line of the loop and of a command file.
inline constexpr std::size_t READ_LINE_LENGTH = 256;
// A keyword line longer than READ_LINE_LENGTH characters (trailing blanks aside) would lose
// its end, and a file name cut names another file: such a line is refused whole, with
// "  !! Line longer than 256 characters refused: " and its first 40 characters and "... !!"
// between empty lines, when said is true. True when the line is too long.
bool line_too_long(std::string_view line, bool said = true);

}  // namespace KEYWORD_ARGS
