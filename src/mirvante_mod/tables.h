// The built-in tables of the program-wide state: the cell transformation matrix list, the
// fraction tables, the Laue classes and the reflection-condition rules, with their fill routines.
//
// Tables are indexed from 1 as MATH_MODULE::OneBased (A(k)); matrices are MATH_MODULE::Mat3,
// M(i, j) = row i, column j, from 1. Texts are held blank-padded to their declared length
// (TRANSF_MAT_TEXT and USER_MAT_TEXT 256, NEW_BRAVAIS 2, RATIO_STRING_* 12, LAUE_CLASS 48,
// HKL_RULE 32): a reader that prints an entry untrimmed gets that many characters.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "src/math_mod.h"

namespace MATRIX_LIST_MODULE {

inline constexpr int N_TRANSF_MAT = 48;    // slots of the list
inline constexpr int N_BUILTIN_MAT = 39;   // slots 1..39 are built in
inline constexpr int N_USER_SLOTS = 9;     // user matrix i lives in slot 39 + i

// Matrix of slot k: TRANSF_MAT(k)(i, j) is the coefficient of old axis j (1 = a, 2 = b, 3 = c)
// in new axis i.
inline MATH_MODULE::OneBased<MATH_MODULE::Mat3, N_TRANSF_MAT> TRANSF_MAT;
// Description of each slot, 256 characters.
inline MATH_MODULE::OneBased<std::string, N_TRANSF_MAT> TRANSF_MAT_TEXT;
// Texts of user matrices 1 to 9, 256 characters.
inline MATH_MODULE::OneBased<std::string, N_USER_SLOTS> USER_MAT_TEXT;

namespace detail {
inline MATH_MODULE::OneBased<std::string, N_TRANSF_MAT> blank_bravais() {
    MATH_MODULE::OneBased<std::string, N_TRANSF_MAT> t;
    for (auto& s : t) s = "  ";
    return t;
}
}  // namespace detail

// New lattice of a built-in slot: the letter followed by one blank, or ".." when the lattice
// type is kept. The user slots 40 to 48 are never given a value and stay blank.
inline MATH_MODULE::OneBased<std::string, N_TRANSF_MAT> NEW_BRAVAIS = detail::blank_bravais();
// Number of user matrices taken from the settings file (slots 40 to 39 + NB_USER_MAT).
inline int NB_USER_MAT = 0;
// User matrix n (slot 39 + n) as the settings file shows it: the nine elements column after
// column (the first index varying fastest), each a whole number in four characters, with two
// blanks before each column.
std::string user_matrix_columns(int n);

// One built-in slot as transcribed: slot number, description without its trailing blanks,
// matrix (rows = new a, b, c), new lattice ("R", "P", ... or "..").
struct BuiltinSlot {
    int slot;
    const char* text;
    MATH_MODULE::Mat3 mat;
    const char* bravais;
};
// The 39 built-in slots in order.
std::span<const BuiltinSlot> builtin_slots();

}  // namespace MATRIX_LIST_MODULE

// Fills the whole list: slots 1 to 39 with the built-in matrices, texts and lattice letters;
// slots 40 to 48 with the identity and the texts "#40: user matrix #1" ... "#48: user matrix #9";
// USER_MAT_TEXT with "#u 1: user matrix #1" ... Leaves NEW_BRAVAIS(40..48) and NB_USER_MAT alone.
void DEF_TRANSFORMATION_MATRIX();

namespace DEFINITION_FRACTIONS {

inline constexpr int N_FRACTIONS = 35;

// "1/2" ... "10/9" and "-1/2" ... "-10/9", 12 characters each.
inline MATH_MODULE::OneBased<std::string, N_FRACTIONS> RATIO_STRING_POS;
inline MATH_MODULE::OneBased<std::string, N_FRACTIONS> RATIO_STRING_NEG;
// The nearest float to p/q, and 0 minus it.
inline MATH_MODULE::OneBased<float, N_FRACTIONS> RATIO_REAL_POS;
inline MATH_MODULE::OneBased<float, N_FRACTIONS> RATIO_REAL_NEG;

struct FractionEntry {
    int entry;
    const char* text;  // positive text p/q
    float value;       // nearest float to p/q
};
// The 35 fractions in order.
std::span<const FractionEntry> fraction_entries();

// Writes the four arrays in full.
void DEF_FRACTIONS();

// Value of a matrix or vector component typed as a fraction. The whole text, without leading
// and trailing blanks, is compared with the whole entries of the tables (positive, then
// negative text of each entry in order; DEF_FRACTIONS must have run); a text that no entry
// matches but reads as [+|-]p/q with unsigned integers p and q, q not 0, gives the nearest float
// to p/q (negated by 0 - x for "-"), so that every fraction reads right, not just the listed
// ones. Results:
//   1: a fraction, value set;
//   0: the text holds no "/": the caller reads it as a plain number (value unchanged);
//  -1: the text holds a "/" but is no fraction: the caller reports it (value unchanged).
int read_fraction(std::string_view component, float& value);

}  // namespace DEFINITION_FRACTIONS

namespace GLOBAL_VARIABLES {

inline constexpr int N_LAUE_CLASS = 14;
inline constexpr int N_HKL_RULE = 70;  // rules 1..35 in their violation wording, 36..70 presence

// The 14 Laue classes with their crystal systems, 48 characters each.
inline MATH_MODULE::OneBased<std::string, N_LAUE_CLASS> LAUE_CLASS;
// Entry n (1..35): the violation wording of rule n; entry 35 + n: its presence wording;
// 32 characters each.
inline MATH_MODULE::OneBased<std::string, N_HKL_RULE> HKL_RULE;

struct LaueEntry {
    int n;
    const char* text;
};
struct HklRuleEntry {
    int rule;
    const char* violation;  // entry rule
    const char* presence;   // entry 35 + rule
};
std::span<const LaueEntry> laue_entries();
std::span<const HklRuleEntry> hkl_rule_entries();

}  // namespace GLOBAL_VARIABLES

// Writes all 14 entries of LAUE_CLASS.
void DEF_LAUE_CLASS();
// Writes all 70 entries of HKL_RULE.
void DEF_HKL_RULE();
