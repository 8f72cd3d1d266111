// The built-in tables as transcribed, in table order, each row led by its number.
#include "src/mirvante_mod/tables.h"

namespace MATRIX_LIST_MODULE {

namespace {
// Slot 37 holds five-decimal values, not the exact thirds of slot 10.
constexpr BuiltinSlot BUILTIN_SLOTS[N_BUILTIN_MAT] = {
    {1, " #1: a b c  ==>  a  b  c", {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}}, ".."},
    {2, " #2: a b c  ==> -a -b -c", {{{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}}, ".."},
    {3, " #3: a b c  ==>  a -c  b", {{{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}}}, ".."},
    {4, " #4: a b c  ==>  b  a -c", {{{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}}, ".."},
    {5, " #5: a b c  ==> -c  b  a", {{{0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}}, ".."},
    {6, " #6: a b c  ==>  b  c  a", {{{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}}}, ".."},
    {7, " #7: a b c  ==>  c  a  b", {{{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}}, ".."},
    {8, " #8: a b c  ==> -a  b  a-c", {{{-1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, -1.0f}}}, ".."},
    {9, " #9: P      ==>  R", {{{1.0f, -1.0f, 0.0f}, {0.0f, 1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}}}, "R"},
    {10, " #10: R      ==>  P", {{{2.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f}, {-1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f}, {-1.0f / 3.0f, -2.0f / 3.0f, 1.0f / 3.0f}}}, "P"},
    {11, "#11: R_reverse  ==>  R_obverse", {{{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}}, "R"},
    {12, "#12: R_obverse  ==>  R_reverse", {{{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}}, "R"},
    {13, "#13: P      ==>  A", {{{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}}}, "A"},
    {14, "#14: A      ==>  P", {{{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f / 2.0f, 1.0f / 2.0f}, {0.0f, 1.0f / 2.0f, 1.0f / 2.0f}}}, "P"},
    {15, "#15: P      ==>  B", {{{-1.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 1.0f}}}, "B"},
    {16, "#16: B      ==>  P", {{{-1.0f / 2.0f, 0.0f, 1.0f / 2.0f}, {0.0f, -1.0f, 0.0f}, {1.0f / 2.0f, 0.0f, 1.0f / 2.0f}}}, "P"},
    {17, "#17: P      ==>  C", {{{1.0f, 1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}}, "C"},
    {18, "#18: C      ==>  P", {{{1.0f / 2.0f, 1.0f / 2.0f, 0.0f}, {1.0f / 2.0f, -1.0f / 2.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}}, "P"},
    {19, "#19: P      ==>  F    (ex : rhomb. ==> cubic F)", {{{-1.0f, 1.0f, 1.0f}, {1.0f, -1.0f, 1.0f}, {1.0f, 1.0f, -1.0f}}}, "F"},
    {20, "#20: F      ==>  P    (ex : cubic F ==> rhomb.)", {{{0.0f, 1.0f / 2.0f, 1.0f / 2.0f}, {1.0f / 2.0f, 0.0f, 1.0f / 2.0f}, {1.0f / 2.0f, 1.0f / 2.0f, 0.0f}}}, "P"},
    {21, "#21: P      ==>  I    (ex : rhomb.  ==> cubic I)", {{{0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f}}}, "I"},
    {22, "#22: I      ==>  P    (ex : cubic I ==> rhomb.)", {{{-1.0f / 2.0f, 1.0f / 2.0f, 1.0f / 2.0f}, {1.0f / 2.0f, -1.0f / 2.0f, 1.0f / 2.0f}, {1.0f / 2.0f, 1.0f / 2.0f, -1.0f / 2.0f}}}, "P"},
    {23, "#23: a b c  ==> -a-b    a  c  (hexa. setting)", {{{-1.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}}, ".."},
    {24, "#24: a b c  ==>    b -a-b  c  (hexa. setting)", {{{0.0f, 1.0f, 0.0f}, {-1.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}}, ".."},
    {25, "#25: a b c  ==>   -a  a+b -c  (hexa. setting)", {{{-1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}}, ".."},
    {26, "#26: a b c  ==>   -b   -a -c  (hexa. setting)", {{{0.0f, -1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}}, ".."},
    {27, "#27: a b c  ==>  a+b   -b -c  (hexa. setting)", {{{1.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}}, ".."},
    {28, "#28: a b c  ==> -a-c    b   a   (mono. setting)", {{{-1.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}}, ".."},
    {29, "#29: a b c  ==>    c    b  -a-c (mono. setting)", {{{0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, -1.0f}}}, ".."},
    {30, "#30: a b c  ==>   -a   -b   a+c (mono. setting)", {{{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 1.0f}}}, ".."},
    {31, "#31: a b c  ==>   -c   -b  -a   (mono. setting)", {{{0.0f, 0.0f, -1.0f}, {0.0f, -1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}}}, ".."},
    {32, "#32: a b c  ==>  a+c   -b  -c   (mono. setting)", {{{1.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}}, ".."},
    {33, "#33: a b c  ==>    c   -b   a   (mono. setting)", {{{0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}}, ".."},
    {34, "#34: a b c  ==>    a   -b  -a-c (mono. setting)", {{{1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {-1.0f, 0.0f, -1.0f}}}, ".."},
    {35, "#35: a b c  ==> -a-c   -b   c   (mono. setting)", {{{-1.0f, 0.0f, -1.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}}, ".."},
    {36, "#36: F      ==>  R    (ex : cubic F ==> hexa R)", {{{-1.0f / 2.0f, 1.0f / 2.0f, 0.0f}, {0.0f, -1.0f / 2.0f, 1.0f / 2.0f}, {1.0f, 1.0f, 1.0f}}}, "R"},
    {37, "#37: R      ==>  F    (ex : hexa  R ==> cubic F)", {{{-1.33333f, -0.66667f, 0.33333f}, {0.66667f, -0.66667f, 0.33333f}, {0.66667f, 1.33333f, 0.33333f}}}, "F"},
    {38, "#38: C      ==>  I    (ex : mono  C ==> mono  I)", {{{0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 1.0f}}}, "I"},
    {39, "#39: I      ==>  C    (ex : mono  I ==> mono  C)", {{{1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}}}, "C"},
};
}  // namespace

// The span views a constant array that lives as long as the program, so it can be kept and its
// text pointers stay valid. Several rows come in inverse pairs, and a change to one matrix needs
// the matching change in its partner: slot 17 makes new a = a + b and new b = a - b, and slot 18
// takes half the sum and half the difference, which gives a and b back. Slots 11 and 12 share one
// matrix because it is its own inverse.
std::span<const BuiltinSlot> builtin_slots() { return BUILTIN_SLOTS; }

}  // namespace MATRIX_LIST_MODULE

namespace DEFINITION_FRACTIONS {

namespace {
// Rows are grouped by denominator, 2 to 9, and hold fractions in lowest terms with no text twice,
// so a typed text can match one row at most. Others, such as "2/4" or "3/2", are not listed and
// read_fraction works them out by division. Only positive values stand here, since DEF_FRACTIONS
// derives the negative text and value from the same row. The array bound rejects a 36th row, but a
// missing one would still compile and leave a last entry with number 0 and a null text.
constexpr FractionEntry FRACTIONS[N_FRACTIONS] = {
    {1, "1/2", 1.0f / 2.0f},
    {2, "1/3", 1.0f / 3.0f},
    {3, "2/3", 2.0f / 3.0f},
    {4, "4/3", 4.0f / 3.0f},
    {5, "5/3", 5.0f / 3.0f},
    {6, "1/4", 1.0f / 4.0f},
    {7, "3/4", 3.0f / 4.0f},
    {8, "5/4", 5.0f / 4.0f},
    {9, "1/5", 1.0f / 5.0f},
    {10, "2/5", 2.0f / 5.0f},
    {11, "3/5", 3.0f / 5.0f},
    {12, "4/5", 4.0f / 5.0f},
    {13, "6/5", 6.0f / 5.0f},
    {14, "1/6", 1.0f / 6.0f},
    {15, "5/6", 5.0f / 6.0f},
    {16, "7/6", 7.0f / 6.0f},
    {17, "1/7", 1.0f / 7.0f},
    {18, "2/7", 2.0f / 7.0f},
    {19, "3/7", 3.0f / 7.0f},
    {20, "4/7", 4.0f / 7.0f},
    {21, "5/7", 5.0f / 7.0f},
    {22, "6/7", 6.0f / 7.0f},
    {23, "8/7", 8.0f / 7.0f},
    {24, "1/8", 1.0f / 8.0f},
    {25, "3/8", 3.0f / 8.0f},
    {26, "5/8", 5.0f / 8.0f},
    {27, "7/8", 7.0f / 8.0f},
    {28, "9/8", 9.0f / 8.0f},
    {29, "1/9", 1.0f / 9.0f},
    {30, "2/9", 2.0f / 9.0f},
    {31, "4/9", 4.0f / 9.0f},
    {32, "5/9", 5.0f / 9.0f},
    {33, "7/9", 7.0f / 9.0f},
    {34, "8/9", 8.0f / 9.0f},
    {35, "10/9", 10.0f / 9.0f},
};
}  // namespace

// The 35 rows reach read_fraction only through the copies that DEF_FRACTIONS makes, so a changed
// row has no effect on parsing until that routine has run. The entry number of a row is used
// directly as the index of the four arrays and must stay within 1 to 35 without repeats, or one
// fraction would overwrite another and leave a gap.
std::span<const FractionEntry> fraction_entries() { return FRACTIONS; }

}  // namespace DEFINITION_FRACTIONS

namespace GLOBAL_VARIABLES {

namespace {
// The number identifies a Laue class together with its choice of axes, not a crystal system:
// trigonal alone takes rows 6 to 10, and -3 appears twice, as 6 for rhombohedral and 7 for
// hexagonal axes. Renumbering a row would therefore change the meaning of any stored class number.
// The inner blanks are part of the text and set the symbol apart from the system name. The longest
// texts stay below the 48 characters to which DEF_LAUE_CLASS pads them.
constexpr LaueEntry LAUE_CLASSES[N_LAUE_CLASS] = {
    {1, "triclinic                -1"},
    {2, "monoclinic                2/m"},
    {3, "orthorhombic              mmm"},
    {4, "tetragonal                4/m"},
    {5, "tetragonal                4/mmm"},
    {6, "trigonal                  -3 (rhomb. axes)"},
    {7, "trigonal                  -3 (hex. axes)"},
    {8, "trigonal                  -3m (rhomb. axes)"},
    {9, "trigonal                  -31m (hex. axes)"},
    {10, "trigonal                  -3m1 (hex. axes)"},
    {11, "hexagonal                 6/m (hex. axes)"},
    {12, "hexagonal                 6/mmm (hex. axes)"},
    {13, "cubic                     m-3"},
    {14, "cubic                     m-3m"},
};

// The first text describes the reflections that break a rule and the second those that obey it,
// where "/=" means "not equal". The reflection 0 0 6 obeys rule 3, as l = 6 is even, but breaks
// rule 23, as 6 is no multiple of 4. Rules 34 and 35 differ only in signs: for 1 0 1, -h+k+l is 0
// and obeys rule 34, while h-k+l is 2 and breaks rule 35. The marks after the condition name the
// symmetry element, such as 21 for a screw axis, c for a glide plane or (I) for a centred lattice.
// Their dots keep the place of the other directions.
constexpr HklRuleEntry HKL_RULES[N_HKL_RULE / 2] = {
    {1, "  h00     h=2n+1  21 .  .", "  h00     h=2n"},
    {2, "  0k0     k=2n+1  . 21  .", "  0k0     k=2n"},
    {3, "  00l     l=2n+1  .  . 21", "  00l     l=2n"},
    {4, "  0kl     k=2n+1  b  .  .", "  0kl     k=2n"},
    {5, "  0kl     l=2n+1  c  .  .", "  0kl     l=2n"},
    {6, "  0kl   k+l=2n+1  n  .  .", "  0kl   k+l=2n"},
    {7, "  h0l     h=2n+1  .  a  .", "  h0l     h=2n"},
    {8, "  h0l     l=2n+1  .  c  .", "  h0l     l=2n"},
    {9, "  h0l   h+l=2n+1  .  n  .", "  h0l   h+l=2n"},
    {10, "  hk0     h=2n+1  .  .  a", "  hk0     h=2n"},
    {11, "  hk0     k=2n+1  .  .  b", "  hk0     k=2n"},
    {12, "  hk0   h+k=2n+1  .  .  n", "  hk0   h+k=2n"},
    {13, "  hhl     h+l=2n+1  .  .", "  hhl     h+l=2n"},
    {14, "  hkk     k+h=2n+1  .  .", "  hkk     k+h=2n"},
    {15, "  hkh     h+k=2n+1  .  .", "  hkh     h+k=2n"},
    {16, "  hkl   k+l=2n+1  (A)", "  hkl   k+l=2n"},
    {17, "  hkl   h+l=2n+1  (B)", "  hkl   h+l=2n"},
    {18, "  hkl   h+k=2n+1  (C)", "  hkl   h+k=2n"},
    {19, "  hkl not all odd/even (F)", "  hkl all odd/even"},
    {20, "  hkl h+k+l=2n+1  (I)", "  hkl h+k+l=2n"},
    {21, "  h00     h/=4n  41 .  .", "  h00     h=4n"},
    {22, "  0k0     k/=4n  .  41 .", "  0k0     k=4n"},
    {23, "  00l     l/=4n  .  . 41", "  00l     l=4n"},
    {24, "  0kl   k+l/=4n  d  .  .", "  0kl   k+l=4n"},
    {25, "  h0l   h+l/=4n  .  d  .", "  h0l   h+l=4n"},
    {26, "  hk0   h+k/=4n  .  .  d", "  hk0   h+k=4n"},
    {27, "  h-hl, h0l, 0kl    l=2n+1", "  h-hl, h0l, 0kl    l=2n"},
    {28, "  hkl    h=2n+1", "  hkl    h=2n"},
    {29, "  hkl    k=2n+1", "  hkl    k=2n"},
    {30, "  hkl    l=2n+1", "  hkl    l=2n"},
    {31, "  hkl    h=2n+1 and k=2n+1", "  hkl    h=2n and k=2n"},
    {32, "  hkl    h=2n+1 and l=2n+1", "  hkl    h=2n and l=2n"},
    {33, "  hkl    k=2n+1 and l=2n+1", "  hkl    k=2n and l=2n"},
    {34, "  hkl   -h+k+l/=3n (Robv)", "  hkl   -h+k+l=3n (Robv)"},
    {35, "  hkl    h-k+l/=3n (Rrev)", "  hkl    h-k+l=3n (Rrev)"},
};
}  // namespace

// The span takes its length, 14, from the array type, so a loop over it follows N_LAUE_CLASS
// without a separate count. The n of a row is the index that DEF_LAUE_CLASS writes, so the numbers
// 1 to 14 must each occur once for the whole of LAUE_CLASS to be filled.
std::span<const LaueEntry> laue_entries() { return LAUE_CLASSES; }
// This span has 35 rows although HKL_RULE has 70 entries, because a row carries both wordings of
// its rule. A caller that wants the presence wording by entry number has to add 35 to the rule
// number, as DEF_HKL_RULE does: the last row, rule 35, ends up in entries 35 and 70. A new rule
// would need N_HKL_RULE raised by two, and that moves the whole presence half up by one.
std::span<const HklRuleEntry> hkl_rule_entries() { return HKL_RULES; }

}  // namespace GLOBAL_VARIABLES
