// Symmetry codes of the report's geometry tables, their markers and the footnote that
// explains them.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_report.h"
#include "src/create_report/report_state.h"
#include "src/macros/typo.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

// Codes are padded to this length before they are compared, so "2_655" and "2_655" with trailing
// blanks count as the same code.
constexpr std::size_t CODE_LENGTH = 12;
// The limit applies to a footnote line before the margin of the output (15, 10 or 5 blanks) is put
// in front of it.
constexpr std::size_t FOOTNOTE_LENGTH = 128;
constexpr int MAX_CIF_OPERATORS = 192;
constexpr std::string_view FOOTNOTE_TITLE = "Symmetry transformations used to generate equivalent atoms:";

// The width of a marker number: 1 to 9 in one digit, to 99 in two, beyond in three (so that
// 1000 and more print as asterisks, as the field does).
int marker_width(int n) { return n <= 9 ? 1 : (n <= 99 ? 2 : 3); }

// A plain range test accepts any char value, whereas std::isdigit requires one that fits an
// unsigned char.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The place (from 1) in the archive's operator loop of the operator whose id a symmetry code
// gives; 0 when no operator has it. Without ids, an operator's id is its place.
int operator_place(int id, int n_op) {
    const std::vector<std::string>& ids = STRUCTURAL_REPORT_MODULE::ARCHIVE_OP_IDS;
    // The identifiers count only when there is exactly one per operator; otherwise the whole list
    // is ignored and the id is taken as the place. With ids "1" and "3" and two operators, id 3
    // gives place 2; without ids it gives 0.
    if (ids.size() != static_cast<std::size_t>(n_op)) return id >= 1 && id <= n_op ? id : 0;
    for (int i = 0; i < n_op; ++i) {
        // The identifier as the number it writes, quoted or not.
        int value = 0;
        const std::string_view text = ids[static_cast<std::size_t>(i)];
        // An identifier that is not a number is passed over, and the first match wins if two
        // operators carry the same id.
        if (Text_Tools::Cif_Is_Number(text) && Text_Tools::Cif_Number(text, value) && value == id) return i + 1;
    }
    return 0;
}

}  // namespace

void GET_SYM_OP(std::string_view INPUT_STRING, int& OP_N, std::array<int, 3>& T) {
    // A part that cannot be read gives operator 0 and no translation: the footnote then
    // shows "?" instead of an operator the CIF does not list.
    OP_N = 0;
    // The digit 5 stands for no translation, so starting from 5 lets the subtraction at the end
    // give zeros for a code that has no translation part.
    T = {5, 5, 5};
    const int under = base::index(INPUT_STRING, "_");
    if (under > 0) {
        // Positions count from 1. In "3_655" the underscore is at 2, so the operator is read from
        // position 1 and the digits from 3, 4 and 5, giving OP_N = 3 and T = {1, 0, 0}.
        base::read_free(base::substr(INPUT_STRING, 1, under - 1), OP_N);
        for (int k = 0; k < 3; ++k) {
            const char c = base::char_at(INPUT_STRING, under + 1 + k);
            if (!is_digit(c)) {
                // A translation that cannot be read makes the whole code unknown.
                OP_N = 0;
                // Zeros are set directly because this return skips the subtraction of 5 below.
                T = {0, 0, 0};
                return;
            }
            T[static_cast<std::size_t>(k)] = c - '0';
        }
    } else if (base::index(INPUT_STRING, ".") > 0) {
        // A lone ".", the CIF mark for a value that does not apply, is taken as operator 1 without
        // translation.
        OP_N = 1;
    } else {
        base::read_free(INPUT_STRING, OP_N);
    }
    // Since the digits run from 0 to 9, the translations lie between -5 and 4, which fits the
    // two-character fields of the footnote.
    for (int& t : T) t -= 5;
}

// Entry N takes the number of the first earlier entry with the same code, or else the next free
// number. Entries must be handled in order from 1, because the numbers of the earlier ones are
// read here. Starting from zeros, the codes A, B, A get 1, 2, 1.
void GET_NUM_SITE_SYM(int N, const std::vector<std::string>& SITE_SYM, std::string_view CURRENT_SYM,
                      std::vector<int>& NUM_SITE_SYM) {
    // An N out of range changes nothing. The test also guarantees a non-empty vector, which the
    // dereferenced max_element below depends on.
    if (N < 1 || static_cast<std::size_t>(N) > NUM_SITE_SYM.size()) return;
    const std::string current = base::pad(CURRENT_SYM, CODE_LENGTH);
    const std::size_t earlier = std::min(static_cast<std::size_t>(N - 1), SITE_SYM.size());
    for (std::size_t i = 0; i < earlier; ++i) {
        if (base::pad(SITE_SYM[i], CODE_LENGTH) == current) {
            NUM_SITE_SYM[static_cast<std::size_t>(N - 1)] = NUM_SITE_SYM[i];
            return;
        }
    }
    // The maximum is taken over the whole vector, so entries not yet numbered must hold nothing
    // larger than the numbers already given; zeros do.
    const int largest = *std::max_element(NUM_SITE_SYM.begin(), NUM_SITE_SYM.end());
    NUM_SITE_SYM[static_cast<std::size_t>(N - 1)] = largest + 1;
}

// Here the number is the code's place in DICO, which the caller keeps between calls. Tables that
// share one DICO therefore share their markers. The search compares whole strings, so codes put
// into DICO elsewhere must be padded to CODE_LENGTH too.
void GET_NUM_SITE_SYM_NEW(int N, std::string_view CURRENT_SYM, std::vector<std::string>& DICO,
                          std::vector<int>& NUM_SITE_SYM) {
    if (N < 1 || static_cast<std::size_t>(N) > NUM_SITE_SYM.size()) return;
    const std::string current = base::pad(CURRENT_SYM, CODE_LENGTH);
    const auto found = std::find(DICO.begin(), DICO.end(), current);
    if (found == DICO.end()) {
        DICO.push_back(current);
        NUM_SITE_SYM[static_cast<std::size_t>(N - 1)] = static_cast<int>(DICO.size());
    } else {
        NUM_SITE_SYM[static_cast<std::size_t>(N - 1)] = static_cast<int>(found - DICO.begin()) + 1;
    }
}

void BUILD_STRING_N(int N, std::string& REPORT_STRING) {
    // The number field is exactly as wide as the number, so no blank comes between "_#" and the
    // digits: 7 gives "_#7" and 12 gives "_#12", followed by blanks up to 256.
    REPORT_STRING = base::pad("_#" + base::fmt_I(N, marker_width(N)), 256);
}

void WRITE_SYM_TRANSF(int N, const std::vector<int>& OP_N, const std::vector<std::array<int, 3>>& OP_T) {
    using namespace GLOBAL_VARIABLES;
    const bool html = HTML_REPORT;
    const bool text = TEXT_REPORT && REPORT_SYMM_FOOTNOTE;
    const bool latex = LATEX_REPORT;

    if (html) {
        base::write_line(REPORT_FILES::HTML_UNIT, "");
        base::write_line(REPORT_FILES::HTML_UNIT, "<p class='retrait_st'>" + std::string(FOOTNOTE_TITLE) + "</p>");
        base::write_line(REPORT_FILES::HTML_UNIT, "<pre style='font-size:14' class='color_grey1'>");
        base::write_line(REPORT_FILES::HTML_UNIT, "");
    }
    if (text) {
        base::write_line(REPORT_FILES::TEXT_UNIT, "");
        base::write_line(REPORT_FILES::TEXT_UNIT, base::blanks(5) + std::string(FOOTNOTE_TITLE));
        base::write_line(REPORT_FILES::TEXT_UNIT, "");
    }
    if (latex) {
        base::write_line(REPORT_FILES::LATEX_UNIT, "");
        base::write_line(REPORT_FILES::LATEX_UNIT, " " + std::string(FOOTNOTE_TITLE));
        base::write_line(REPORT_FILES::LATEX_UNIT, "");
    }

    // The current operators become those of the archive CIF, in its loop order.
    const int n_op = std::clamp(N_OP, 0, MAX_CIF_OPERATORS);
    NB_SYMM_OP = n_op;
    for (int i = 1; i <= n_op; ++i) {
        const std::string_view op = base::trim_view(OP_STRING(i));
        const int first = base::index(op, ",");
        const int last = base::index(op, ",", true);
        // For "-x,y+1/2,-z" the commas are at 3 and 9, and the parts become "-x", "y+1/2" and
        // "-z". An operator without a comma goes whole into the first part and leaves the others
        // blank.
        std::string parts[3];
        if (first > 0) {
            parts[0] = base::substr(op, 1, first - 1);
            parts[1] = base::substr(op, first + 1, last - 1);
            parts[2] = base::substr_from(op, last + 1);
        } else {
            parts[0] = std::string(op);
        }
        for (int k = 0; k < 3; ++k) SYMM_OP_STRING(i)(k + 1) = base::pad(parts[k], 12);
    }
    // All 200 places are cleared, not just the first n_op, so that no matrix of a larger earlier
    // set remains. This and the operator strings must be done before GET_OP_MAT, whose results are
    // read in the loop below.
    for (int i = 1; i <= 200; ++i) {
        SYMM_OP_ROT(i) = MATH_MODULE::Mat3{};
        SYMM_OP_TRANS(i) = MATH_MODULE::Vec3{};
    }
    GET_OP_MAT();

    for (int I = 1; I <= N; ++I) {
        const std::size_t k = static_cast<std::size_t>(I - 1);
        const int op = operator_place(k < OP_N.size() ? OP_N[k] : 0, n_op);
        const std::array<int, 3> t = k < OP_T.size() ? OP_T[k] : std::array<int, 3>{0, 0, 0};
        // This guards the indexed reads of OP_STRING, SYMM_OP_ROT and SYMM_OP_TRANS. A marker
        // beyond the end of OP_N gets id 0 and so ends as "?" as well.
        const bool known = op >= 1 && op <= n_op;

        // Three blanks after one digit and two after more keep the operators aligned for markers 1
        // to 99.
        std::string line = " #" + base::fmt_I(I, marker_width(I)) + base::blanks(I <= 9 ? 3 : 2);
        line += base::pad(known ? std::string_view(OP_STRING(op)) : std::string_view("?"), 24);
        line += " + T = [" + base::fmt_I(t[0], 2) + ", " + base::fmt_I(t[1], 2) + ", " + base::fmt_I(t[2], 2) + "] : ";
        line = base::trim(base::cut(line, FOOTNOTE_LENGTH));
        if (known) {
            MATH_MODULE::Vec3 trans = SYMM_OP_TRANS(op);
            // The shift is added to a local copy, so the shared translation stays that of the bare
            // operator. A stored (0, 0.5, 0) with T = {1, 0, 0} gives (1, 0.5, 0).
            for (int j = 1; j <= 3; ++j) trans(j) += static_cast<float>(t[static_cast<std::size_t>(j - 1)]);
            MATH_MODULE::OneBased<std::string, 3> xyz;
            GET_OP_STRING(SYMM_OP_ROT(op), trans, xyz);
            line += base::blanks(5) + "(" + base::trim(xyz(1)) + ", " + base::trim(xyz(2)) + ", " + base::trim(xyz(3)) + ")";
        } else {
            line += base::blanks(5) + "(?)";
        }
        line = base::trim(base::cut(line, FOOTNOTE_LENGTH));

        // Only the HTML line is escaped; the LaTeX line goes into a verbatim block and needs no
        // escaping of single characters.
        if (html) base::write_line(REPORT_FILES::HTML_UNIT, base::blanks(15) + TYPO_MODULE::escape_html(line));
        if (text) base::write_line(REPORT_FILES::TEXT_UNIT, base::blanks(10) + line);
        if (latex) {
            // Opening the block on the first marker and closing it on the last means that N = 0
            // leaves no empty verbatim block.
            if (I == 1) base::write_line(REPORT_FILES::LATEX_UNIT, "\\begin{verbatim}");
            base::write_line(REPORT_FILES::LATEX_UNIT, base::blanks(5) + line);
            if (I == N) base::write_line(REPORT_FILES::LATEX_UNIT, "\\end{verbatim}");
        }
    }
    if (html) base::write_line(REPORT_FILES::HTML_UNIT, "</pre></ul>");
}
