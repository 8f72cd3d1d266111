/*
 * Copies the constant rows of the built-in tables into the program-wide arrays that other code
 * reads by number from 1, and turns a typed fraction into a float. The fill routines write to the
 * number held in a row, not to its position, and pad the texts to the fixed lengths set below.
 * read_fraction searches the arrays filled by DEF_FRACTIONS, so that routine has to run first.
 */
#include "src/mirvante_mod/tables.h"

#include <string>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/mirvante_mod.h"

namespace {
constexpr std::size_t MAT_TEXT_LEN = 256;
constexpr std::size_t BRAVAIS_LEN = 2;
constexpr std::size_t RATIO_LEN = 12;
constexpr std::size_t LAUE_LEN = 48;
constexpr std::size_t RULE_LEN = 32;
}  // namespace

void DEF_TRANSFORMATION_MATRIX() {
    using namespace MATRIX_LIST_MODULE;
    for (const BuiltinSlot& s : builtin_slots()) {
        TRANSF_MAT_TEXT(s.slot) = base::pad(s.text, MAT_TEXT_LEN);
        TRANSF_MAT(s.slot) = s.mat;
        NEW_BRAVAIS(s.slot) = base::pad(s.bravais, BRAVAIS_LEN);
    }
    // The user slots get the identity, so one that is never set leaves a cell unchanged. For i = 1
    // the slot is 39 + 1 = 40 and the two texts differ only in their head, "#40" against "#u 1".
    for (int i = 1; i <= N_USER_SLOTS; ++i) {
        const int slot = N_BUILTIN_MAT + i;
        const std::string tail = ": user matrix #" + base::fmt_I(i, 1);
        std::string text = "#";
        text += base::fmt_I(slot, 2);
        text += tail;
        TRANSF_MAT_TEXT(slot) = base::pad(text, MAT_TEXT_LEN);
        text = "#u";
        text += base::fmt_I(i, 2);
        text += tail;
        USER_MAT_TEXT(i) = base::pad(text, MAT_TEXT_LEN);
        TRANSF_MAT(slot) = MATH_MODULE::Mat3::identity();
    }
}

std::string MATRIX_LIST_MODULE::user_matrix_columns(int n) {
    const MATH_MODULE::Mat3& m = TRANSF_MAT(N_BUILTIN_MAT + n);
    std::string columns;
    for (int col = 1; col <= 3; ++col) {
        columns += "  ";
        // The row index runs in the inner loop, so a group of three holds the coefficients of one
        // old axis in the three new axes, not one new axis.
        for (int row = 1; row <= 3; ++row) columns += base::fmt_F(m(row, col), 4, 0);
    }
    return columns;
}

namespace DEFINITION_FRACTIONS {

void DEF_FRACTIONS() {
    for (const FractionEntry& f : fraction_entries()) {
        RATIO_STRING_POS(f.entry) = base::pad(f.text, RATIO_LEN);
        RATIO_STRING_NEG(f.entry) = base::pad(std::string("-") + f.text, RATIO_LEN);
        RATIO_REAL_POS(f.entry) = f.value;
        RATIO_REAL_NEG(f.entry) = 0.0f - f.value;
    }
}

namespace {

bool all_digits(std::string_view t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

int read_fraction(std::string_view component, float& value) {
    const std::string text = base::strip(component);
    if (text.find('/') == std::string::npos) return 0;

    for (int k = 1; k <= N_FRACTIONS; ++k) {
        if (base::equal_trim(text, RATIO_STRING_POS(k))) {
            value = RATIO_REAL_POS(k);
            return 1;
        }
        if (base::equal_trim(text, RATIO_STRING_NEG(k))) {
            value = RATIO_REAL_NEG(k);
            return 1;
        }
    }

    // Any other p/q.
    std::string_view t = text;
    bool negative = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    const auto slash = t.find('/');
    const std::string_view p = t.substr(0, slash), q = t.substr(slash + 1);
    // The split is at the first slash, so "1/2/3" leaves q = "2/3" and is refused here, as are
    // "1/-2", "1 /2" and an empty side.
    if (!all_digits(p) || !all_digits(q)) return -1;
    float fp = 0.0f, fq = 0.0f;
    if (base::read_free(p, fp) != 0 || base::read_free(q, fq) != 0 || fq == 0.0f) return -1;
    const float v = fp / fq;
    // For "-3/2", which no table entry holds, the sign is taken off first, 3 / 2 gives 1.5 and the
    // result is -1.5.
    value = negative ? 0.0f - v : v;
    return 1;
}

}  // namespace DEFINITION_FRACTIONS

void DEF_LAUE_CLASS() {
    for (const GLOBAL_VARIABLES::LaueEntry& e : GLOBAL_VARIABLES::laue_entries())
        GLOBAL_VARIABLES::LAUE_CLASS(e.n) = base::pad(e.text, LAUE_LEN);
}

void DEF_HKL_RULE() {
    constexpr int n_rules = GLOBAL_VARIABLES::N_HKL_RULE / 2;
    for (const GLOBAL_VARIABLES::HklRuleEntry& e : GLOBAL_VARIABLES::hkl_rule_entries()) {
        GLOBAL_VARIABLES::HKL_RULE(e.rule) = base::pad(e.violation, RULE_LEN);
        // Rule 21 fills entry 21 with its violation wording and entry 35 + 21 = 56 with its
        // presence wording.
        GLOBAL_VARIABLES::HKL_RULE(n_rules + e.rule) = base::pad(e.presence, RULE_LEN);
    }
}
