// The reflection and modulation groups of the data-keyword interpreter: HKL and SF_HKL record
// typed index triples, QVEC the propagation vector, STAR_K the star request and SUPERCELL the
// supercell multipliers.
//
// The groups record; the dispatcher runs the calculations afterwards (d-spacings, structure
// factors, the star, the supercell atoms). Only SUPERCELL acts at once: it tells the
// supercell's cell (the model keeps its own).
//
// A line is committed whole or not at all: a triple is counted only once its indices are read
// and, for HKL, once it is known not to be absent; a refused line leaves its list, the vector
// or the multipliers as they were.
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Round.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"
#include "src/read_CFL.h"
#include "src/keyword_args.h"
#include "src/write_debug.h"
#include "src/write_mod.h"
#include "zanf/Hkl_Tools.h"

namespace READ_CFL {
namespace {

using Triple = std::array<float, 3>;
using TypedTriples = MATH_MODULE::OneBased<MATH_MODULE::Vec3, 500>;

constexpr std::size_t QVEC_WORD_LENGTH = 32;
constexpr int MAX_SUPERCELL = 64;


// The first word of a line's triple that gave no number, named by the refusal after the
// keyword's reading error.
std::string unread_word;

// The reading error of the keyword, then the word that is no number, by name.
void triple_refused(std::string_view keyword, std::string_view in_use) {
    MACROS_MODULE::ERROR_MESSAGE(keyword);
    base::step_not_done();
    if (!unread_word.empty()) KEYWORD_ARGS::no_number_refused(keyword, unread_word, in_use);
}

// Arguments 1, 2 and 3 as three reals, each read whole; false, the first that is none kept in
// unread_word, when one does not read.
bool read_three(Triple& v) {
    for (int i = 1; i <= 3; ++i)
        if (!read_real_item(KEYWORD_LINE.ARG_STRING(i), v[static_cast<std::size_t>(i - 1)])) {
            unread_word = base::trim(KEYWORD_LINE.ARG_STRING(i));
            return false;
        }
    return true;
}

// Arguments 1, 2 and 3 as three numbers, each read whole, not finite ones too (refused by name
// afterwards); each argument goes to words as given. False, the first that is no number kept in
// unread_word, when one does not read.
bool read_numbers(Triple& v, std::array<std::string, 3>& words) {
    for (int i = 1; i <= 3; ++i) {
        const std::string_view text = base::trim_view(KEYWORD_LINE.ARG_STRING(i));
        words[static_cast<std::size_t>(i - 1)] = std::string(text);
        float x = 0.0f;
        const bool read = ATOM_LINE::typed_number(text, x);
        GLOBAL_VARIABLES::IER = read ? 0 : 1;
        if (!read) {
            unread_word = std::string(text);
            return false;
        }
        v[static_cast<std::size_t>(i - 1)] = x;
    }
    return true;
}

// Arguments 1, 2 and 3 as the indices of a reflection: false, with the keyword's message,
// when one does not read; false, refused by name, when one is no finite number or beyond what
// an index holds.
bool read_indices(std::string_view keyword, Triple& h) {
    std::array<std::string, 3> words;
    if (!read_numbers(h, words)) {
        triple_refused(keyword, "the line adds nothing");
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i)
        if (!KEYWORD_ARGS::index_or_refused(keyword, words[i], h[i])) return false;
    return true;
}

// The origin of the reciprocal lattice is no reflection: it has no d-spacing nor angle. Said,
// not computed; true when the indices are 0 0 0.
bool origin_said(std::string_view keyword, const Triple& h) {
    if (h[0] != 0.0f || h[1] != 0.0f || h[2] != 0.0f) return false;
    IO_MODULE::REFUSE_FRAMED("  > " + std::string(keyword) +
                                 " 0 0 0 is the origin of the reciprocal lattice: no d-spacing, nothing computed");
    return true;
}

std::string triple_text(const Triple& v) {
    std::string text;
    for (float x : v) text += base::fmt_F(x, 6, 2);
    return text;
}

// The slot the line's triple goes to: slot 1 while lines are typed at the prompt (each line
// replaces the list), the next one otherwise; 0, with a message, when the list is full.
int next_slot(int count, std::string_view keyword) {
    const int n = GLOBAL_VARIABLES::KEYBOARD_SESSION ? 1 : count + 1;
    if (n <= TypedTriples::size()) return n;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  > Too many reflections for " + std::string(keyword) + " keyword (at most " +
                          base::fmt_I(TypedTriples::size(), 3) + ") !");
    IO_MODULE::WRITE_INFO("");
    return 0;
}

void store(TypedTriples& table, int n, const Triple& v) {
    for (int i = 1; i <= 3; ++i) table(n)(i) = v[static_cast<std::size_t>(i - 1)];
}

// The three components of a QVEC line given with fractions: its first three blank-separated
// words, each a fraction p/q (q not 0; a leading "+" dropped) or a number. The words are
// taken off the text as they are read; each goes to words as given, for a refusal. False when
// a word reads as neither; v is then not to be used.
bool GET_QVEC_COORD(std::string& text, Triple& v, std::array<std::string, 3>& words) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_QVEC_COORD");
    DEFINITION_FRACTIONS::DEF_FRACTIONS();
    unread_word.clear();
    int status = 0;
    for (int i = 0; i < 3; ++i) {
        text = base::adjustl(text);
        const std::size_t blank = text.find(' ');
        std::string word = base::adjustl(base::cut(text.substr(0, blank), QVEC_WORD_LENGTH));
        text = blank == std::string::npos ? std::string() : text.substr(blank + 1);
        word = base::trim(word);
        words[static_cast<std::size_t>(i)] = word;
        if (!word.empty() && word.front() == '+') word.erase(0, 1);
        int word_status = 0;
        if (word.empty()) {
            word_status = -1;
        } else {
            const int fraction = DEFINITION_FRACTIONS::read_fraction(word, v[static_cast<std::size_t>(i)]);
            if (fraction < 0) {
                word_status = 1;
            } else if (fraction == 0) {
                // A plain number, its word read whole ("0.5,2" is a decimal comma, no number).
                float x = std::numeric_limits<float>::quiet_NaN();
                word_status = ATOM_LINE::typed_number(word, x) ? 0 : 1;
                if (word_status == 0) v[static_cast<std::size_t>(i)] = x;
            }
        }
        if (status == 0 && word_status > 0) unread_word = words[static_cast<std::size_t>(i)];
        if (status == 0) status = word_status;
    }
    IER = status;
    return status == 0;
}

}  // namespace

void group_HKL() {
    using namespace GLOBAL_VARIABLES;
    if (KEYWORD_LINE.NB_ARG < 3) {
        KEYWORD_ARGS::CHECK_ARG_NB("3", "HKL");
        return;
    }
    Triple h{};
    if (!read_indices("HKL", h) || origin_said("HKL", h)) return;
    const int n = next_slot(NB_HKL, "HKL");
    if (n == 0) return;
    std::string echo = "  > HKL: " + triple_text(h);
    if (SPG.SG_NUMBER != 0) {
        const Hkl_Tools::Vec3 triple{h[0], h[1], h[2]};
        if (Hkl_Tools::Is_Absent_Real_Hkl(triple, SPG)) {
            IO_MODULE::WRITE_INFO(
                "   Warning: Requested reflection IS a SYSTEMATIC absence in the current space group !");
            MACROS_MODULE::BELL();
            return;
        }
        const int m = Hkl_Tools::Multiplicity_Real_Hkl(triple, SPG, true);
        echo += base::blanks(5) + " mult = " + base::fmt_I(m, 3);
    }
    store(H, n, h);
    NB_HKL = n;
    IO_MODULE::WRITE_INFO(base::trim(echo));
}

void group_SF_HKL() {
    using namespace GLOBAL_VARIABLES;
    if (KEYWORD_LINE.NB_ARG < 3) {
        KEYWORD_ARGS::CHECK_ARG_NB("3", "SFAC_HKL");
        return;
    }
    Triple h{};
    // The calculation takes the whole part of each index.
    if (!read_indices("SFAC_HKL", h) ||
        origin_said("SFAC_HKL", {std::trunc(h[0]), std::trunc(h[1]), std::trunc(h[2])}))
        return;
    const int n = next_slot(NB_SF_HKL, "SFAC_HKL");
    if (n == 0) return;
    store(H_SF_HKL, n, h);
    NB_SF_HKL = n;
    IO_MODULE::WRITE_INFO(base::trim("  > Structure factor calculation for : " + triple_text(h)));
    if (!KEYWORD_CELL) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("   CELL parameters have to be known for structure factor calculation ...");
        IO_MODULE::WRITE_INFO("");
    }
    const std::string_view args = KEYWORD_LINE.ARG_LINE;
    SFAC_HKL_FRIEDEL = args.find("FRIEDEL") != std::string_view::npos;
    SFAC_HKL_SCAT = args.find("SCAT") != std::string_view::npos || args.find("COEF") != std::string_view::npos;
    KEYWORD_SFAC_HKL = true;
}

void group_QVEC() {
    using namespace GLOBAL_VARIABLES;
    if (KEYWORD_LINE.NB_ARG < 3) {
        KEYWORD_ARGS::CHECK_ARG_NB("3", "QVEC");
        return;
    }
    Triple q{};
    std::array<std::string, 3> words;
    bool read = false;
    if (KEYWORD_LINE.ARG_LINE.find('/') != std::string::npos) {
        std::string text = base::cut(KEYWORD_LINE.ARG_LINE, ARG_LINE_LENGTH);
        read = GET_QVEC_COORD(text, q, words);
    } else {
        read = read_numbers(q, words);
    }
    if (!read) {
        triple_refused("QVEC", "the vector stays as it was");
        return;
    }
    // A component no computation of the star or of the satellites can take: the line is
    // refused, the vector stays as it was.
    for (std::size_t i = 0; i < 3; ++i)
        if (!KEYWORD_ARGS::qvec_component_or_refused("QVEC", words[i], q[i])) return;
    for (int i = 1; i <= 3; ++i) QVEC(i) = q[static_cast<std::size_t>(i - 1)];
    KEYWORD_QVEC = true;
    std::string text = "  > QVEC: ";
    for (int i = 1; i <= 3; ++i) text += base::fmt_F(QVEC(i), 10, 6);
    IO_MODULE::WRITE_INFO(text);
}

void group_STAR_K() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_STAR_K = true;
    STAR_K_VQ_OPTION = KEYWORD_LINE.NB_ARG >= 1 && base::trim_view(KEYWORD_LINE.ARG_STRING(1)) == "VQ";
    IO_MODULE::WRITE_INFO("  > STAR_K");
}

void group_SUPERCELL() {
    using namespace GLOBAL_VARIABLES;
    SUPERCELL_LINE_ACCEPTED = false;
    if (KEYWORD_LINE.NB_ARG < 3) {
        KEYWORD_ARGS::CHECK_ARG_NB("3", "SUPERCELL");
        return;
    }
    Triple v{};
    if (!read_three(v)) {
        triple_refused("SUPERCELL", "the supercell stays as it was");
        return;
    }
    std::array<int, 3> m{};
    for (std::size_t i = 0; i < 3; ++i) {
        m[i] = base::trunc_int(v[i]);
        if (m[i] == 0) m[i] = 1;
        if (m[i] >= MAX_SUPERCELL) m[i] = MAX_SUPERCELL;
    }
    // A negative multiplier would give negative cell edges: refused, nothing changed.
    if (m[0] < 0 || m[1] < 0 || m[2] < 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  > SUPERCELL multipliers must be positive !");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    for (int i = 1; i <= 3; ++i) SUP_CELL(i) = m[static_cast<std::size_t>(i - 1)];
    KEYWORD_SUPERCELL = true;
    SUPERCELL_LINE_ACCEPTED = true;
    WRITE_SUPERCELL();
    if (KEYWORD_LINE.NB_ARG >= 4) {
        const std::string_view option = base::trim_view(KEYWORD_LINE.ARG_STRING(4));
        if (option == "PCR") SUPERCELL_PCR = true;
        if (option == "INS") SUPERCELL_INS = true;
    }
}

}  // namespace READ_CFL
