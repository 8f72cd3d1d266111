// The symmetry-operator keywords: SYMM, SO_XXX, the operator listing with the kind of each
// operator, the SHELX and SUPERFLIP cards, the one-line list and APPLY_OP. Also the SHELX
// lattice number of the structure-export unit (declared in src/create_CFL.h), whose first user
// is the LATT card here.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/cif_writing.h"
#include "src/matrix_mod.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "src/write_debug.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr float TOLERANCE = 1e-4f;

// Formats the line into MESSAGE_TEXT and writes it without its trailing blanks.
void say(const std::string& text) {
    MESSAGE_TEXT = text;
    IO_MODULE::WRITE_INFO(std::string_view(MESSAGE_TEXT).substr(0, static_cast<std::size_t>(base::len_trim(MESSAGE_TEXT))));
}
// The same line as a refusal: said, and the step not done.
void refuse_say(const std::string& text) {
    MESSAGE_TEXT = text;
    IO_MODULE::REFUSE(std::string_view(MESSAGE_TEXT).substr(0, static_cast<std::size_t>(base::len_trim(MESSAGE_TEXT))));
}

// The same through the writer whose log copy starts in column 1 (cards for other programs).
void card(const std::string& text) {
    MESSAGE_TEXT = text;
    IO_MODULE::WRITE_INFO_ADJUSTL(std::string_view(MESSAGE_TEXT).substr(0, static_cast<std::size_t>(base::len_trim(MESSAGE_TEXT))));
}

void blank() { IO_MODULE::WRITE_INFO(""); }

std::string trimmed(std::string_view s) { return std::string(s.substr(0, static_cast<std::size_t>(base::len_trim(s)))); }

// A trimmed text right-aligned in w characters when shorter, its first w characters when longer.
std::string text_in(std::string_view s, std::size_t w) {
    const std::string t = base::trim(s);
    if (t.size() >= w) return t.substr(0, w);
    return std::string(w - t.size(), ' ') + t;
}

// The operator number without blanks.
std::string number_text(int n) { return std::to_string(n); }

// The three component texts of a store operator, trimmed and joined by the separator.
std::string joined_components(int n, std::string_view separator) {
    const auto& s = SYMM_OP_STRING(n);
    return trimmed(s(1)) + std::string(separator) + trimmed(s(2)) + std::string(separator) + trimmed(s(3));
}

// The rotational and translational parts of store operator n (the layout SO_XXX shares).
void write_rotation_translation(int n) {
    const MATH_MODULE::Mat3& R = SYMM_OP_ROT(n);
    const MATH_MODULE::Vec3& T = SYMM_OP_TRANS(n);
    blank();
    say("       > rotational part:");
    for (int i = 1; i <= 3; ++i)
        say(std::string(10, ' ') + "|" + base::fmt_F(R(i, 1), 9, 4) + base::fmt_F(R(i, 2), 9, 4) +
            base::fmt_F(R(i, 3), 9, 4) + " |");
    blank();
    say("       > translational part:");
    say(std::string(10, ' ') + base::fmt_F(T(1), 9, 4) + base::fmt_F(T(2), 9, 4) + base::fmt_F(T(3), 9, 4));
}

// "   !! Unknown space group !!" when no group is current; true when one is.
bool group_known() {
    if (SPG.SG_NUMBER != 0) return true;
    IO_MODULE::REFUSE("   !! Unknown space group !!");
    return false;
}

// A whole number of at most nine digits, with an optional sign.
bool read_integer(std::string_view text, int& value) {
    std::string t = base::trim(base::adjustl(text));
    if (t.empty()) return false;
    bool negative = false;
    if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        t.erase(0, 1);
    }
    if (t.empty() || t.size() > 9) return false;
    long long v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    value = static_cast<int>(negative ? -v : v);
    return true;
}

// Kind and species texts of the listing, kept from one call to the next.
std::string listing_kind;
std::string listing_species;

// Coordinate fields of the image lines: each as `lead` blanks and F8.5.
void append_coordinates(std::string& line, const std::array<float, 3>& c, int lead) {
    for (int i = 0; i < 3; ++i) {
        line.append(static_cast<std::size_t>(lead), ' ');
        base::append_F(line, c[static_cast<std::size_t>(i)], 8, 5);
    }
}

void write_cif(const std::string& text) { WRITE_CIF(CIF_MODULE::CIF_UNIT, text); }

// The _atom_site_ loop header, written only when rows will follow it: a loop without values
// is not valid CIF and would spoil the whole output file.
void write_cif_loop_header() {
    if (!KEYWORD_ACTA || NB_SYMM_OP <= 0 || NB_ATOM <= 0) return;
    const CIF_OUTPUT::Capture header("_atom_site_label");
    for (const char* item : {"loop_", "_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x",
                             "_atom_site_fract_y", "_atom_site_fract_z", "_atom_site_U_iso_or_equiv",
                             "_atom_site_adp_type", "_atom_site_occupancy", "_atom_site_symmetry_multiplicity"})
        write_cif(item);
}

// One CIF row; a type of six or more characters is kept apart from the label by one blank so
// that the two stay two CIF values.
void write_cif_row(int n, int m, const std::array<float, 3>& image) {
    const std::string type = base::trim(ATOM_TYP(n));
    std::string row = base::trim(ATOM_LABEL(n)) + "_" + number_text(m);
    if (type.size() >= 6) row += ' ';
    row += text_in(type, 6);
    append_coordinates(row, image, 1);
    row += "  0.05   Uiso  1  1";
    CIF_OUTPUT::write_rows("_atom_site_label", row);
}

}  // namespace

// ---- SHELX lattice number ----------------------------------------------------------------

int shelx_latt_code(const SpaceGroup_Tools::SpaceGroup_Record& spg) {
    // SHELX reads a positive number as an inversion through the origin: a centre elsewhere
    // is given by its operators, so the group is declared without one.
    const int sign = spg.CENTRE_CODE == 2 ? 1 : -1;
    const std::string letter = base::cut(spg.LATTICE_LETTER, 1);
    int factor = 1;
    if (letter == "I") factor = 2;
    else if (letter == "R") factor = 3;
    else if (letter == "F") factor = 4;
    else if (letter == "A") factor = 5;
    else if (letter == "B") factor = 6;
    else if (letter == "C") factor = 7;
    return sign * factor;
}

void GET_SHELX_NLATT() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "get_SHELX_nlatt");
    // The number that goes with the SYMM cards written for SPG.
    NLATT = shelx_symmetry_cards(SPG).latt;
}

ShelxSymmetryCards shelx_symmetry_cards(const SpaceGroup_Tools::SpaceGroup_Record& spg) {
    ShelxSymmetryCards cards;
    const int all = std::min(std::max(spg.GENERAL_MULTIPLICITY, 0), static_cast<int>(spg.SYMOPSYMB.size()));
    // A group held as its operators in a setting no table row holds may have a centring that no
    // LATT number gives (letter Z), or a reduced set that is already the whole group: its
    // operators are then given all, as an acentric primitive group's are.
    const std::string lattice = base::cut(spg.LATTICE_LETTER, 1);
    if (all > 0 && (spg.NUM_REDUCED_OPS >= all || lattice.empty() || std::string_view("PIRFABC").find(lattice[0]) == std::string_view::npos)) {
        cards.latt = -1;
        for (int k = 2; k <= all; ++k) cards.symm.push_back(base::trim(spg.SYMOPSYMB[static_cast<std::size_t>(k - 1)]));
        return cards;
    }
    cards.latt = shelx_latt_code(spg);
    int last = spg.NUM_REDUCED_OPS;
    if (spg.CENTRE_CODE == 0) last = std::min(2 * spg.NUM_REDUCED_OPS, std::max(spg.GENERAL_MULTIPLICITY, 0));
    last = std::min(last, static_cast<int>(spg.SYMOPSYMB.size()));
    for (int k = 2; k <= last; ++k) cards.symm.push_back(base::trim(spg.SYMOPSYMB[static_cast<std::size_t>(k - 1)]));
    return cards;
}

// ---- SYMM ----------------------------------------------------------------------------------

void DECODE_SYM_OP() {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "decode_sym_op");
    if (SYMM_OP_AS_MATRIX) {
        GET_OP_XYZ();
    } else {
        GET_OP_MAT();
        const int n = NB_SYMM_OP;
        if (n >= 1 && n <= CAR_SYMOP.size() && ON_SCREEN)
            CAR_SYMOP(n) = joined_components(n, ",");
    }
    if (KEYWORD_WRITE_SYM_OP) WRITE_SYMM_OP_MAT();
    if (NB_ATOM == 0) return;
    if (KEYWORD_SPGR) {
        if (SITE_INFO_PCR) GET_SITE_INFO("pcr");
        else if (SITE_INFO_PCR_MAG) GET_SITE_INFO("pcr_mag");
        else if (KEYWORD_SITE_INFO) GET_SITE_INFO("");
    } else if (KEYWORD_APPLY_OP) {
        APPLY_SYMM();
    }
}

void WRITE_SYMM_OP_XYZ() {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "write_symm_op_xyz");
    const int count = std::min(NB_SYMM_OP, SYMM_OP_STRING.size());
    for (int NUM = 1; NUM <= count; ++NUM) {
        blank();
        const auto& s = SYMM_OP_STRING(NUM);
        // A part of 12 characters or more is shown whole, a blank after it.
        const auto part = [](const std::string& t) { return t.size() < 12 ? base::pad(t, 12) : t + " "; };
        say("   SYMM #" + base::fmt_I(NUM, 3) + ": " + part(base::trim(s(1))) + part(base::trim(s(2))) +
            part(base::trim(s(3))));
        blank();
    }
}

void WRITE_SYMM_OP_RT() {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "write_symm_op_RT");
    if (NB_SYMM_OP < 1 || NB_SYMM_OP > SYMM_OP_ROT.size()) return;
    write_rotation_translation(NB_SYMM_OP);
}

// ---- SO_XXX ------------------------------------------------------------------------------

void DECODE_SO_XXX(std::string_view SO_XXX_STRING) {
    auto incorrect = [] {
        blank();
        refuse_say(" Incorrect input !!");
        blank();
    };
    if (NB_SYMM_OP == 0) {
        blank();
        refuse_say(" Symmetry cards are unknown !!");
        blank();
        return;
    }
    const int I1 = base::index(SO_XXX_STRING, "_");
    if (I1 == 0) return incorrect();
    const std::string after = trimmed(base::substr_from(SO_XXX_STRING, I1 + 1));
    if (after.size() != 3) return incorrect();
    // A code whose number is not a positive whole number, or whose translations are not three
    // digits, names no position: refused like a code of the wrong length.
    int I_SYMOP = 0;
    if (!read_integer(base::substr(SO_XXX_STRING, 1, I1 - 1), I_SYMOP) || I_SYMOP < 1) return incorrect();
    std::array<int, 3> digit{};
    for (std::size_t i = 0; i < 3; ++i) {
        if (after[i] < '0' || after[i] > '9') return incorrect();
        digit[i] = after[i] - '0';
    }

    say("     . Input string              : " + trimmed(SO_XXX_STRING));
    blank();
    say("     . Numor of symmetry operator: " + base::fmt_I(I_SYMOP, 2));
    if (I_SYMOP > NB_SYMM_OP) {
        blank();
        refuse_say("      >>> Numor of symmetry operator is larger than the number of input symmetry operators !!");
        return;
    }
    const int n = I_SYMOP;
    const std::array<int, 3> shift = {digit[0] - 5, digit[1] - 5, digit[2] - 5};
    say("     . Symmetry operator         : " + trimmed(CAR_SYMOP(n)));
    write_rotation_translation(n);
    blank();
    say("     . Translation to apply      : " + std::string(" ") + base::fmt_I(shift[0], 2) + " " +
        base::fmt_I(shift[1], 2) + " " + base::fmt_I(shift[2], 2));
    blank();
    const MATH_MODULE::Mat3 rot = SYMM_OP_ROT(n);
    MATH_MODULE::Vec3 trans = SYMM_OP_TRANS(n);
    for (int i = 1; i <= 3; ++i) trans(i) = trans(i) + static_cast<float>(shift[static_cast<std::size_t>(i - 1)]);
    MATH_MODULE::OneBased<std::string, 3> texts;
    GET_OP_STRING(rot, trans, texts);
    say("     . NEW symmetry operator     : " + trimmed(texts(1)) + ", " + trimmed(texts(2)) + ", " + trimmed(texts(3)));
}

// ---- Kind of an operator ------------------------------------------------------------------

void MATRICE_IDENTITY(const MATH_MODULE::Mat3& M, bool& IDENTITY, bool& INVERSION) {
    IDENTITY = false;
    INVERSION = false;
    auto diagonal_is = [&M](float v) {
        for (int i = 1; i <= 3; ++i)
            if (!(std::fabs(M(i, i) - v) < TOLERANCE)) return false;
        return true;
    };
    bool off_zero = true;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            if (i != j && !(std::fabs(M(i, j)) < TOLERANCE)) off_zero = false;
    if (off_zero && diagonal_is(1.0f)) {
        IDENTITY = true;
        return;
    }
    if (off_zero && diagonal_is(-1.0f)) INVERSION = true;
}

void GET_OPERATION(std::string& OPERATION_STRING, const MATH_MODULE::Mat3& ROT, const MATH_MODULE::Vec3& TRANS) {
    const float det = MATRIX_MODULE::MATRIX_DETERMINANT_33(ROT);
    MAT_DET = det;
    if (std::fabs(det - 1.0f) > TOLERANCE && std::fabs(det + 1.0f) > TOLERANCE) {
        say("  Mat_det: " + base::fmt_F(det, 5, 2));
        OPERATION_STRING = "No valid symmetry operation";
        return;
    }
    const bool proper = std::fabs(det - 1.0f) <= TOLERANCE;
    const float SG_TRANSLATION = TRANS(1) + TRANS(2) + TRANS(3);
    bool IDENTITY = false, INVERSION = false;
    MATRICE_IDENTITY(ROT, IDENTITY, INVERSION);
    bool T_OK = false;
    for (int i = 1; i <= 3; ++i)
        if (ROT(i, i) > 0.0f && TRANS(i) > 0.0f) T_OK = true;
    if (T_OK) {
        OPERATION_STRING = IDENTITY ? "Pure translation" : proper ? "Screw axis" : "Glide plane";
    } else if (IDENTITY) {
        OPERATION_STRING = "Identity";
    } else if (INVERSION && SG_TRANSLATION < TOLERANCE) {
        OPERATION_STRING = "Inversion";
    } else {
        OPERATION_STRING = proper ? "Pure rotation" : "Rotoinversion";
    }
}

// ---- Operator listing ---------------------------------------------------------------------

void WRITE_SYMM_OP_MAT() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_symm_op_mat");
    blank();
    blank();
    if (KEYWORD_SPGR) {
        say("  >>> SYMMETRY OPERATORS FOR: " + trimmed(SPACE_GROUP_SYMBOL) + " <<<");
        say("      ---------------------------------- ");
    } else {
        say("  >>> SYMMETRY OPERATORS: <<<");
        say("      ------------------");
    }
    blank();
    if (SPG.SG_NUMBER == 0) {
        blank();
        IO_MODULE::REFUSE("   !! Unknown space group !!");
        blank();
        return;
    }
    if (NB_SYMM_OP == 0) {
        blank();
        IO_MODULE::REFUSE("   !! Number of symmetry operators = 0: Check current space group !!");
        blank();
        return;
    }
    const int count = std::min(NB_SYMM_OP, SYMM_OP_ROT.size());
    for (int n = 1; n <= count; ++n) {
        const MATH_MODULE::Mat3& R = SYMM_OP_ROT(n);
        const MATH_MODULE::Vec3& T = SYMM_OP_TRANS(n);
        GET_OPERATION(listing_kind, R, T);
        blank();
        if (MAT_DET == 1.0f) listing_species = " (first species operator)";
        else if (MAT_DET == -1.0f) listing_species = " (second species operator)";
        const auto& s = SYMM_OP_STRING(n);
        say("   . SYMMETRY OPERATOR #" + base::fmt_I(n, 3) + ":    " + base::pad(base::cut(s(1), 12), 12) +
            base::pad(base::cut(s(2), 12), 12) + base::pad(base::cut(s(3), 12), 12) + "       ==> " +
            trimmed(listing_kind) + trimmed(listing_species));
        if (SYM_OP_CONDENSED) continue;
        if (SYMM_OP_AS_TEXT) {
            blank();
            std::string line = std::string(5, ' ') + " Matrix (r+t): ";
            for (int i = 1; i <= 3; ++i)
                line += "  " + base::fmt_F(R(i, 1), 4, 0) + base::fmt_F(R(i, 2), 4, 0) + base::fmt_F(R(i, 3), 4, 0) +
                        "  " + base::fmt_F(T(i), 6, 3);
            say(line);
        }
        say("      det = " + base::fmt_F(MAT_DET, 5, 2));
        blank();
        write_rotation_translation(n);
        blank();
        static constexpr const char* LABELS[3] = {" new_x = ", " new_y = ", " new_z = "};
        for (int i = 1; i <= 3; ++i)
            say(std::string(5, ' ') + LABELS[i - 1] + base::fmt_F(R(i, 1), 9, 4) + " * x     + " +
                base::fmt_F(R(i, 2), 9, 4) + " * y     + " + base::fmt_F(R(i, 3), 9, 4) + " * z     + " +
                base::fmt_F(T(i), 9, 4));
        blank();
    }
    if (KEYWORD_ACTA) cif_block("SPACE_GROUP");
}

// ---- Cards for other programs -------------------------------------------------------------

void WRITE_SHELX_SYMM_CARD() {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "write_SHELX_symm_card");
    if (SYM_OP_SHELX_1) {
        // This form writes the operator store, not the group: it needs operators only.
        if (NB_SYMM_OP <= 0) {
            IO_MODULE::REFUSE("   !! Number of symmetry operators = 0: Check current space group !!");
            return;
        }
        say("LATT -1");
        std::string kind;
        const int count = std::min(NB_SYMM_OP, SYMM_OP_ROT.size());
        for (int n = 2; n <= count; ++n) {
            GET_OPERATION(kind, SYMM_OP_ROT(n), SYMM_OP_TRANS(n));
            say("SYMM   " + joined_components(n, ", "));
        }
        return;
    }
    if (!group_known()) return;
    GET_SHELX_NLATT();
    card("LATT " + base::fmt_I(NLATT, 6) + "     ! Bravais " + base::cut(SPG.LATTICE_LETTER, 1) + " " +
         (SPG.CENTRE_CODE == 1 ? "(acentric)" : "(centric)"));
    for (const std::string& s : shelx_symmetry_cards(SPG).symm) card("SYMM " + s);
}

namespace {

// The blank-separated words of the text.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

void replace_all(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
}

// Each component right-adjusted in max(width, its length) columns: a long component is
// shifted, never cut, so that the operator stays the one of the group.
std::string right_adjusted(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

void WRITE_SPF_SYMM_CARD() {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "write_SPF_symm_card");
    if (!group_known()) return;
    card("# Space group  " + trimmed(SPG.HM_SYMBOL));
    IO_MODULE::WRITE_INFO_ADJUSTL("");
    card("symmetry");
    const int NOP = std::min<int>(SPG.CENTRE_CODE == 1 ? SPG.NUM_REDUCED_OPS : 2 * SPG.NUM_REDUCED_OPS,
                                  static_cast<int>(SPG.SYMOPSYMB.size()));
    // Components missing from a text keep what the previous operator left, as the list read does.
    static std::array<std::string, 3> component = {"", "", ""};
    for (int i = 1; i <= NOP; ++i) {
        std::string line = trimmed(SPG.SYMOPSYMB[static_cast<std::size_t>(i - 1)]);
        replace_all(line, ",", "    ");
        if (SYM_OP_SPF_X) {
            replace_all(line, "x", "x1");
            replace_all(line, "y", "x2");
            replace_all(line, "z", "x3");
        }
        const std::vector<std::string> words = words_of(line);
        for (std::size_t c = 0; c < 3 && c < words.size(); ++c) component[c] = words[c];
        std::string out;
        for (const std::string& c : component) out += right_adjusted(c, 8);
        card(out);
    }
    card("endsymmetry");
    card("centers");
    const int points = std::min<int>(SPG.NUM_CENTRING, static_cast<int>(SPG.LATT_TRANS.size()));
    static std::array<std::string, 3> TRANSLA = {"", "", ""};
    for (int i = 1; i <= points; ++i) {
        std::string vector = Text_Tools::FRAC_TRANS_2DIG(SPG.LATT_TRANS[static_cast<std::size_t>(i - 1)]);
        const int last = base::len_trim(vector);
        vector = last >= 2 ? base::substr(vector, 2, last - 1) : std::string();
        replace_all(vector, ",", "  ");
        const std::vector<std::string> words = words_of(vector);
        for (std::size_t c = 0; c < 3 && c < words.size(); ++c) TRANSLA[c] = words[c];
        std::string out = "  ";
        for (const std::string& t : TRANSLA) out += right_adjusted(t, 6);
        card(out);
    }
    card("endcenters");
}

void WRITE_SYMM_ON_ONE_LINE() {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "write_symm_on_one_line");
    if (!group_known()) return;
    blank();
    say("   Symmetry operators (for one-line input):");
    blank();
    std::string LONG_STRING;
    const int count = std::min<int>(SPG.GENERAL_MULTIPLICITY, static_cast<int>(SPG.SYMOPSYMB.size()));
    for (int i = 1; i <= count; ++i) LONG_STRING += trimmed(SPG.SYMOPSYMB[static_cast<std::size_t>(i - 1)]) + ";";
    if (!LONG_STRING.empty()) LONG_STRING.pop_back();
    say("   " + LONG_STRING);
}

// ---- APPLY_OP -----------------------------------------------------------------------------

void GET_NEW_COORD(int n, int m, std::array<float, 3>& image) {
    const MATH_MODULE::Mat3& R = SYMM_OP_ROT(m);
    const MATH_MODULE::Vec3& t = SYMM_OP_TRANS(m);
    const std::array<float, 3>& x = ATOM_COORD(n);
    for (int i = 1; i <= 3; ++i) {
        const float sum = R(i, 1) * x[0] + R(i, 2) * x[1];
        const float sum3 = sum + R(i, 3) * x[2];
        image[static_cast<std::size_t>(i - 1)] = sum3 + t(i);
    }
}

void APPLY_SYMM() {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "apply_symm");
    // The image rows go into the output CIF once.
    const CIF_OUTPUT::HeldRows rows;
    write_cif_loop_header();
    const int operators = std::min(NB_SYMM_OP, SYMM_OP_ROT.size());
    const int atoms = std::min(NB_ATOM, ATOM_COORD.size());
    std::string line;
    for (int n = 1; n <= atoms; ++n) {
        blank();
        line = " * ATOM #" + base::fmt_I(n, 3) + ": " + base::pad(base::cut(ATOM_LABEL(n), 6), 6) + ": ";
        append_coordinates(line, ATOM_COORD(n), 2);
        say(line);
        blank();
        say("  > New coordinates:");
        blank();
        const std::string label6 = text_in(ATOM_LABEL(n), 6);
        const std::string type6 = text_in(ATOM_TYP(n), 6);
        for (int m = 1; m <= operators; ++m) {
            std::array<float, 3> image{};
            GET_NEW_COORD(n, m, image);
            say("   . SYMMETRY OPERATOR #" + base::fmt_I(m, 3) + ":    " + joined_components(m, ","));
            line = std::string(10, ' ') + "  ATOM: " + label6 + "_" + number_text(m) + type6;
            append_coordinates(line, image, 1);
            say(line);
            blank();
            if (KEYWORD_ACTA) write_cif_row(n, m, image);
        }
    }
    blank();
}

void APPLY_SYMM_ALT() {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "apply_symm_alt");
    // The image rows go into the output CIF once.
    const CIF_OUTPUT::HeldRows rows;
    write_cif_loop_header();
    const int operators = std::min(NB_SYMM_OP, SYMM_OP_ROT.size());
    const int atoms = std::min(NB_ATOM, ATOM_COORD.size());
    std::string line;
    for (int m = 1; m <= operators; ++m) {
        blank();
        say("   . SYMM #" + base::fmt_I(m, 3) + ":    " + joined_components(m, ","));
        for (int n = 1; n <= atoms; ++n) {
            std::array<float, 3> image{};
            GET_NEW_COORD(n, m, image);
            const std::string ATOM_STRING =
                base::pad(base::cut("  ATOM: " + base::trim(ATOM_LABEL(n)) + "_" + number_text(m), 24), 24);
            line = std::string(10, ' ') + ATOM_STRING.substr(0, 16) + "  " + base::pad(base::cut(ATOM_TYP(n), 6), 6);
            append_coordinates(line, image, 1);
            line += "  11.00   0.03";
            say(line);
            // The second copy for an instruction file goes to a channel that is not open here:
            // like every write to an unconnected unit, it is dropped.
            if (KEYWORD_ACTA) write_cif_row(n, m, image);
        }
    }
    blank();
}
