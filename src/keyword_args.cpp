/*
 * Turns the words typed after a keyword into values the program can use: fixed-width arguments,
 * option words, atom labels, a matrix, a space group and bounded numbers. GET_ARG_STRING cuts the
 * text into blank-padded slots; TEST_ARG_STRING then takes an option word out and closes the gap,
 * so that a reader by position such as GET_ARG_ABX sees only what is left. Results reach the
 * caller through reference parameters or land in GLOBAL_VARIABLES, where IER keeps the status of
 * the latest read in the routines that set it. The number checks at the end share one message
 * writer, and a refusal is reported through the returned bool, so the caller has to test it before
 * going on.
 */
#include "src/keyword_args.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include <string>
#include <system_error>

#include "base/FreeRead.h"
#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/atom_line.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"
#include "zanf/SpaceGroup_Tools.h"

namespace KEYWORD_ARGS {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// The next blank-separated word of rest, which then holds what follows the word; an empty
// view when no word is left.
std::string_view next_word(std::string_view& rest) {
    // Only the blank character separates words here; a tab stays part of its word.
    const std::size_t start = rest.find_first_not_of(' ');
    if (start == npos) {
        rest = {};
        return {};
    }
    // The last word has no blank after it, so find gives npos and min turns that into the end of
    // the text. From "3 m 1" the first call returns "3" and leaves " m 1"; the leading blank is
    // skipped by the next call.
    const std::size_t end = std::min(rest.find(' ', start), rest.size());
    const std::string_view word = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return word;
}

// ---- Space-group tables ---------------------------------------------------------------

struct SpacedForm {
    // The part of the symbol after the lattice letter, first as written without blanks, then with
    // one blank between the symmetry directions.
    std::string_view compact;
    std::string_view spaced;
};

// Entries are compared whole, so "31m" can never be taken for "-31m" and the order within a table
// has no effect.
constexpr std::array<SpacedForm, 6> TRIGONAL = {{{"312", "3 1 2"}, {"31m", "3 1 m"}, {"-31m", "-3 1 m"},
                                                  {"321", "3 2 1"}, {"3m1", "3 m 1"}, {"-3m1", "-3 m 1"}}};
constexpr std::array<SpacedForm, 5> HEXAGONAL = {
    {{"622", "6 2 2"}, {"6mm", "6 m m"}, {"-6m2", "-6 m 2"}, {"-62m", "-6 2 m"}, {"6/mmm", "6/m m m"}}};
constexpr std::array<SpacedForm, 5> ORTHORHOMBIC = {
    {{"222", "2 2 2"}, {"2mm", "2 m m"}, {"m2m", "m 2 m"}, {"mm2", "m m 2"}, {"mmm", "m m m"}}};
constexpr std::array<SpacedForm, 5> TETRAGONAL = {
    {{"422", "4 2 2"}, {"4mm", "4 m m"}, {"-4m2", "-4 m 2"}, {"-42m", "-4 2 m"}, {"4/mmm", "4/m m m"}}};
constexpr std::array<SpacedForm, 5> CUBIC = {
    {{"23", "2 3"}, {"m-3", "m -3"}, {"432", "4 3 2"}, {"-43m", "-4 3 m"}, {"m-3m", "m -3 m"}}};

// The members none, triclinic and monoclinic have no table of spaced forms: table_of gives an
// empty span for them, and a compact symbol then keeps its axis part unchanged.
enum class System { none, triclinic, monoclinic, trigonal, hexagonal, orthorhombic, tetragonal, cubic };

// The system named by a crystal-system word, compared whole after lower-casing.
System system_of_word(std::string_view word) {
    const std::string w = STRINGS_MODULE::L_CASE(base::trim_view(word));
    auto is = [&w](std::initializer_list<std::string_view> names) {
        return std::find(names.begin(), names.end(), std::string_view(w)) != names.end();
    };
    if (is({"tricl", "triclinic"})) return System::triclinic;
    if (is({"mono", "monocl", "monoclinic", "monoclinique"})) return System::monoclinic;
    if (is({"trig", "trigonal"})) return System::trigonal;
    if (is({"hexa", "hexagonal"})) return System::hexagonal;
    if (is({"ortho", "orthorhombic", "orthorhombique"})) return System::orthorhombic;
    if (is({"tetra", "tetrag", "tetragonal"})) return System::tetragonal;
    if (is({"cub", "cubic", "cubique"})) return System::cubic;
    return System::none;
}

// The span points into the constant tables above, which live as long as the program, so it may be
// kept after the call.
std::span<const SpacedForm> table_of(System system) {
    switch (system) {
        case System::trigonal: return TRIGONAL;
        case System::hexagonal: return HEXAGONAL;
        case System::orthorhombic: return ORTHORHOMBIC;
        case System::tetragonal: return TETRAGONAL;
        case System::cubic: return CUBIC;
        default: return {};
    }
}

// The words of a text joined by single blanks.
std::string single_blanks(std::string_view text) {
    // Runs of blanks shrink to one and blanks at both ends vanish: "  m  -3   m " becomes "m -3
    // m". A blank text gives an empty string.
    std::string joined;
    for (std::string_view word = next_word(text); !word.empty(); word = next_word(text)) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    return joined;
}

// Builds the group of the symbol into a fresh record; true when the library accepted it.
// A refusal is shown with the library's message.
bool build_group(const std::string& symbol, SpaceGroup_Tools::SpaceGroup_Record& record) {
    // Success is read from the library's shared error flag, not from a return value, so the flag
    // has to be tested before another library call can change it.
    SpaceGroup_Tools::Set_SpaceGroup(symbol, record);
    if (!SpaceGroup_Tools::Err_SpaceGroup) return true;
    IO_MODULE::REFUSE(base::trim_view(SpaceGroup_Tools::Err_SpaceGroup_Mess));
    return false;
}

// ---- Arguments ------------------------------------------------------------------------

// A word that follows CIF or ACTA and takes the request back.
bool is_negation(std::string_view rest) {
    // One separator is dropped and the remainder compared whole and in upper case: "CIF_NO" leaves
    // "NO" and "CIF=0" leaves "0", both negations. An empty remainder is none, so a bare CIF stays
    // a request.
    if (!rest.empty() && (rest.front() == '_' || rest.front() == '=')) rest.remove_prefix(1);
    for (std::string_view no : {"OFF", "NO", "NONE", "FALSE", "F", "N", "0"})
        if (rest == no) return true;
    return false;
}

void write_wrong_labels() {
    IO_MODULE::REFUSE("! Wrong atomic labels !");
}

void write_not_compatible(std::string_view label) {
    IO_MODULE::REFUSE("   !! " + std::string(base::trim_view(label)) +
                          " label not compatible with line containing \">\" character !!");
}

}  // namespace

// ---- Splitting and warnings -----------------------------------------------------------------

void GET_ARG_STRING(std::string_view text, int count, std::span<std::string> arguments) {
    // With a count of zero or less the slots keep what they held before the call.
    if (count <= 0) return;
    const std::vector<std::string_view> columns =
        MACROS_MODULE::split_arguments(text.substr(0, std::min(text.size(), ARGUMENT_TEXT_LENGTH)));
    // Words beyond count or beyond the span are dropped. Slots without a word are filled with
    // blanks, so that text from an earlier line cannot survive within the first n.
    const std::size_t n = std::min(static_cast<std::size_t>(count), arguments.size());
    for (std::size_t i = 0; i < n; ++i)
        arguments[i] = base::pad(i < columns.size() ? columns[i] : std::string_view{}, ARGUMENT_LENGTH);
}

// The code selects the wording: "0", "9" and "unknown" have sentences of their own, and other
// codes are inserted as text, so "3" gives "3 arguments are mandatory for" and the keyword. The
// routine only writes; it returns nothing to say that the keyword was refused.
void CHECK_ARG_NB(std::string_view code, std::string_view keyword) {
    const std::string kw(base::trim_view(keyword));
    std::string line;
    if (base::equal_trim(code, "0"))
        line = "  Warning: Argument(s) is(are) mandatory for " + kw + " keyword ...";
    else if (base::equal_trim(code, "9"))
        line = "  Warning: Arguments (components of the 3*3 matrix) are mandatory for MATRIX keyword ...";
    else if (base::equal_trim(code, "unknown"))
        line = " Warning: Unknown argument for " + kw + " ...";
    else
        line = "  Warning: " + std::string(base::trim_view(code)) + " arguments are mandatory for " + kw + " keyword ...";
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE(line);
    IO_MODULE::WRITE_INFO("");
    // The keyword is not taken without the arguments it needs.
}

// The flag is cleared first, so a request made by an earlier keyword line does not carry over. A
// negated word does not end the search: "CIF_OFF ACTA" still sets the flag through its second
// word. Only the start of a word is compared with CIF and ACTA.
void CHECK_WRITE_CIF(int count, std::span<const std::string> arguments) {
    bool& flag = GLOBAL_VARIABLES::WRITE_REF_CIF;
    flag = false;
    // A negative count is raised to 0 before the cast, as -1 would otherwise become a huge
    // unsigned number.
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), arguments.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view arg = base::trim_view(arguments[i]);
        for (std::string_view request : {"CIF", "ACTA"}) {
            if (base::starts_with(arg, request) && !is_negation(arg.substr(request.size()))) {
                flag = true;
                return;
            }
        }
    }
}

// ---- Space group ------------------------------------------------------------------------------

std::string GET_SPG_SYMBOL(std::string_view crystal_system) {
    using namespace GLOBAL_VARIABLES;
    // These two words are options and name no crystal system. The empty result makes GET_SPG
    // return without touching the group in use.
    const std::string word = STRINGS_MODULE::L_CASE(base::trim_view(crystal_system));
    if (word == "details" || word == "no_details") return "";

    const std::string symbol = base::strip(base::cut(UNIT_CELL.HM_SYMBOL, 32));
    // No data file has given a symbol: the group in use stays.
    if (symbol.empty() || symbol == "?") return "";

    // The first character is split off as the lattice letter. For "P3m1" and the word "trigonal"
    // the axis part is "3m1", the table turns it into "3 m 1", and the result is "P 3 m 1".
    const char lattice = symbol.front();
    std::string axis = base::strip(std::string_view(symbol).substr(1));
    if (axis.find(' ') == std::string::npos) {
        // A compact symbol: its point-group part gets its blanks from the system's table.
        axis = base::cut(axis, 20);
        // The comparison respects case, and a form missing from the table stays compact: "P63/mmc"
        // with "hexagonal" gives "P 63/mmc".
        for (const SpacedForm& form : table_of(system_of_word(word))) {
            if (axis == form.compact) {
                axis = form.spaced;
                break;
            }
        }
    } else {
        // The file already separated the parts: they are kept as they stand.
        axis = single_blanks(axis);
    }
    // The limit of 20 characters covers the lattice letter and its blank as well as the axis part.
    return base::trim(base::cut(std::string(1, lattice) + " " + axis, 20));
}

// Takes the symbol of the cell, spaced by GET_SPG_SYMBOL, as the space group. The group is built
// in a local record first, so a symbol the library refuses leaves SPG and SPACE_GROUP_SYMBOL as
// they were.
void GET_SPG(std::string_view crystal_system) {
    using namespace GLOBAL_VARIABLES;
    const std::string spaced = GET_SPG_SYMBOL(crystal_system);
    if (spaced.empty()) return;
    SpaceGroup_Tools::SpaceGroup_Record record;
    if (!build_group(spaced, record)) return;
    // When a taker is installed, it receives the record and the symbol, and this routine sets none
    // of the three globals below.
    if (GROUP_TAKER != nullptr) {
        GROUP_TAKER(std::move(record), spaced);
        return;
    }
    SPACE_GROUP_SYMBOL = spaced;
    SPG = record;
    KEYWORD_SPGR = true;
}

// Picks a group from the crystal system and the lattice letter alone; the rest of the symbol is
// ignored. Unlike GET_SPG, it neither consults GROUP_TAKER nor sets KEYWORD_SPGR.
void GET_SPG_OLD(std::string_view crystal_system) {
    using namespace GLOBAL_VARIABLES;
    const char letter = base::char_at(UNIT_CELL.HM_SYMBOL, 1);
    // Letters outside the listed set fall back to the primitive group: with an orthorhombic system
    // "F" gives "F m m m", while "R" gives "P m m m".
    auto one_of = [letter](std::string_view letters) { return letters.find(letter) != npos; };
    std::string symbol;
    switch (system_of_word(crystal_system)) {
        case System::monoclinic: symbol = letter == 'C' ? "C 2/m" : "P 2/m"; break;
        case System::trigonal: symbol = letter == 'R' ? "R -3" : "P -3"; break;
        case System::hexagonal: symbol = "P 6/m"; break;
        case System::orthorhombic: symbol = one_of("FICBA") ? std::string(1, letter) + " m m m" : "P m m m"; break;
        case System::tetragonal: symbol = letter == 'I' ? "I 4/m" : "P 4/m"; break;
        case System::cubic: symbol = one_of("IF") ? std::string(1, letter) + " m -3" : "P m -3"; break;
        // Taken for triclinic and also for a word that names no known system.
        default: symbol = "P -1"; break;
    }
    SpaceGroup_Tools::SpaceGroup_Record record;
    if (!build_group(symbol, record)) return;
    SPACE_GROUP_SYMBOL = symbol;
    SPG = record;
}

// ---- Matrix and reflection format ---------------------------------------------------------------

void GET_MATRIX_COORD(std::string& INPUT_LINE) {
    DEFINITION_FRACTIONS::DEF_FRACTIONS();
    // Work is done on a copy, so MAT changes only when all nine coefficients were read; a line
    // that fails halfway leaves it whole.
    MATH_MODULE::Mat3 m = GLOBAL_VARIABLES::MAT;
    int status = 0;
    std::string_view rest = INPUT_LINE;
    // The first index moves slowest: the words go to m(1,1), m(1,2), m(1,3), then m(2,1) and so
    // on.
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            std::string_view word = next_word(rest);
            // One leading plus sign is dropped before either reader sees the word, so "+1/2" is
            // read as "1/2".
            if (!word.empty() && word.front() == '+') word.remove_prefix(1);
            int word_status = 0;
            float v = m(i, j);
            if (word.empty()) {
                // Status -1 means that the line ran out of words, 1 that a word could not be read.
                word_status = -1;
            } else {
                // A negative result marks an unusable fraction, zero a word that is no fraction
                // and is tried as a plain number, and a positive one means that v is set.
                const int fraction = DEFINITION_FRACTIONS::read_fraction(word, v);
                if (fraction < 0) {
                    word_status = 1;
                } else if (fraction == 0) {
                    // A plain number, its word read whole ("0.5,2" is a decimal comma, no number).
                    word_status = ATOM_LINE::typed_number(word, v) && std::isfinite(v) ? 0 : 1;
                }
            }
            if (word_status == 0) m(i, j) = v;
            // The first failure is the one reported. In "1 0 x" the third word gives 1, and the
            // six missing words after it do not turn that into -1.
            if (status == 0) status = word_status;
        }
    }
    if (status == 0) GLOBAL_VARIABLES::MAT = m;
    GLOBAL_VARIABLES::IER = status;
    const std::size_t start = rest.find_first_not_of(' ');
    // The rest is copied before INPUT_LINE is assigned, because the view points into that very
    // string. The words read are removed from the line even when the status is not 0, and the old
    // length is kept by padding.
    const std::string remainder(start == npos ? std::string_view{} : rest.substr(start));
    INPUT_LINE = base::pad(remainder, std::max(INPUT_LINE.size(), remainder.size()));
}

// Brings a format to a single outer pair of parentheses without quotes: both "'3I4,2F8.2'" and
// "(3I4,2F8.2)" become "(3I4,2F8.2)". On refusal the caller's string is untouched.
bool VERIF_FORMAT(std::string& format) {
    std::string text = format;
    std::erase(text, '\'');
    std::erase(text, '"');
    text = base::strip(text);
    // One pair of parentheses around the whole format goes; the pairs inside it are groups.
    if (text.size() >= 2 && text.front() == '(') {
        // Finds the parenthesis that closes the first one. In "(3I4),(2F8.2)" it stands at index
        // 4, not at the end, so nothing is removed and the whole text gets a new outer pair.
        int depth = 0;
        std::size_t close = npos;
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (text[k] == '(') ++depth;
            if (text[k] == ')' && --depth == 0) {
                close = k;
                break;
            }
        }
        if (close == text.size() - 1) text = base::strip(std::string_view(text).substr(1, text.size() - 2));
    }
    const std::string normalised = "(" + text + ")";
    // The two parentheses just added count too, which leaves 30 characters for the format itself.
    if (normalised.size() > 32) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! The reflection-file format " + normalised +
                              " is longer than 32 characters: the format in use is kept !!");
        IO_MODULE::WRITE_INFO("");
        return false;
    }
    format = normalised;
    return true;
}

// ---- Option words and atom labels -----------------------------------------------------------------

void TEST_ARG_STRING(std::string_view INPUT_STRING, std::span<std::string> ARG_STRING, int& NB_ARG, bool& found) {
    using namespace GLOBAL_VARIABLES;
    // At most one argument is taken out per call, and p is its position counted from 1. The
    // variable found is only ever set to true here, so the caller must clear it before the call.
    const std::string_view w = base::trim_view(INPUT_STRING);
    const int n = std::clamp(NB_ARG, 0, static_cast<int>(ARG_STRING.size()));
    int p = 0;
    for (int i = 1; i <= n; ++i) {
        const std::string_view t = base::trim_view(ARG_STRING[static_cast<std::size_t>(i - 1)]);
        const std::size_t u = t.find('_');
        if (u == npos) {
            if (t == w) {
                found = true;
                p = i;
                break;
            }
            continue;
        }
        // The text before the first underscore is the option word, the text after it its value:
        // the query "BVS" matches "BVS_0.3". For "BVS_SUMM" found is set but p is not, so the word
        // stays in the list.
        if (t.substr(0, u) == w) {
            found = true;
            // The bond-valence summary is an option word of its own: it waits for its query.
            if (base::starts_with(t, "BVS_SUMM")) continue;
            p = i;
            if (base::starts_with(t, "SHAPE_A")) {
                CARTESIAN_FRAME.code = "A";
                CARTESIAN_FRAME.description = "a // x";
            } else if (base::starts_with(t, "SHAPE_C")) {
                CARTESIAN_FRAME.code = "C";
                CARTESIAN_FRAME.description = "c // x";
            } else if (base::starts_with(t, "BVS_")) {
                float tolerance = BVS_TOLERANCE;
                // The number is read into a copy, so an unreadable value sets IER to 1 and leaves
                // the tolerance in use. The argument is removed either way.
                IER = ATOM_LINE::typed_number(t.substr(u + 1), tolerance) ? 0 : 1;
                if (IER == 0) BVS_TOLERANCE = tolerance;
            }
        } else if (t == w) {
            // An option word written with an underscore, such as BVS_SUMM.
            found = true;
            p = i;
            break;
        }
    }
    // Nothing to remove: the arguments and NB_ARG stay as they are, even if found was set.
    if (p == 0) return;
    // With n = 4 and p = 2, arguments 3 and 4 move to places 2 and 3, place 4 is blanked and
    // NB_ARG becomes 3. A nonzero p implies n of at least 1, so the last index is valid.
    for (int k = p; k < n; ++k)
        ARG_STRING[static_cast<std::size_t>(k - 1)] = ARG_STRING[static_cast<std::size_t>(k)];
    ARG_STRING[static_cast<std::size_t>(n - 1)] = base::blanks(static_cast<int>(ARGUMENT_LENGTH));
    NB_ARG = n - 1;
}

// Accepts two labels and a distance in either order, "C1 C2 1.54" or "1.54 C1 C2". ATM_1 and ATM_2
// may already have been overwritten when ok comes back false, so they count only when it is true.
void GET_ARG_ABX(std::span<const std::string> ARG_STRING, float& distance, std::string& ATM_1, std::string& ATM_2,
                 bool& ok) {
    using GLOBAL_VARIABLES::IER;
    ok = false;
    // Positions count from 1, and one past the end gives an empty text instead of an access
    // outside the span.
    auto arg = [&ARG_STRING](std::size_t k) -> std::string_view {
        return k <= ARG_STRING.size() ? std::string_view(ARG_STRING[k - 1]) : std::string_view{};
    };
    auto read_label = [](std::string_view text, std::string& label) {
        std::string value;
        IER = base::read_free(text, value);
        if (IER == 0) label = base::cut(value, ATOM_LABEL_LENGTH);
        return IER == 0;
    };
    // The distance is a number read whole, as every number typed in a keyword line.
    auto read_distance = [&distance](std::string_view text) {
        float value = 0.0f;
        IER = ATOM_LINE::typed_number(text, value) ? 0 : 1;
        if (IER != 0) return false;
        // A zero or a number that is not finite is still accepted as the distance argument, but
        // the caller's distance then keeps its former value.
        if (std::isfinite(value) && std::fabs(value) > 1.0e-7f) distance = value;
        return true;
    };

    if (!read_label(arg(1), ATM_1)) return;
    if (!read_label(arg(2), ATM_2)) return;
    // The third word decides the order. For "1.54 C1 C2" the labels were first filled with "1.54"
    // and "C1"; "C2" is no number, so the reads below start again and overwrite both.
    if (read_distance(arg(3))) {
        ok = true;
        return;
    }
    // Not label label distance: distance label label.
    if (!read_distance(arg(1))) return;
    if (!read_label(arg(2), ATM_1)) return;
    if (!read_label(arg(3), ATM_2)) return;
    ok = true;
}

// Expands a range of labels in place: the three arguments "C3", ">" and "C7" become "C3" to "C7",
// and count becomes 5. The middle argument is not looked at here.
void GET_BARY_ATOMS(std::span<std::string> ARG_STRING, int& count, bool& ok) {
    using GLOBAL_VARIABLES::IER;
    ok = false;
    if (ARG_STRING.size() < 3) {
        write_wrong_labels();
        return;
    }
    // Both labels are copied because the loop at the end writes over the slots they came from.
    const std::string first(base::trim_view(ARG_STRING[0]));
    const std::string last(base::trim_view(ARG_STRING[2]));

    // The number part starts at the first numeric character of the first label.
    int q = 0;
    // The position q counts from 1 and also ends the loop; 0 means that the label has no numeric
    // character and cannot start a range.
    for (int k = 1; k <= static_cast<int>(first.size()) && q == 0; ++k) {
        bool alpha = false;
        bool numeric = false;
        STRINGS_MODULE::CHECK_CHARACTER(std::string_view(first).substr(static_cast<std::size_t>(k - 1), 1), alpha,
                                        numeric);
        if (numeric) q = k;
    }
    if (q == 0) {
        write_wrong_labels();
        return;
    }
    const std::string prefix_text = base::substr(first, 1, q - 1);
    // The last label must begin with the same prefix, "C" for "C3". Padding lets a label shorter
    // than the first be compared as well.
    if (base::substr(base::pad(last, first.size()), 1, q - 1) != prefix_text) {
        write_wrong_labels();
        return;
    }
    std::string prefix;
    base::read_free(prefix_text, prefix);
    prefix = base::cut(prefix, ATOM_LABEL_LENGTH);

    int first_number = 0;
    IER = base::read_free(base::substr_from(first, q), first_number);
    if (IER != 0) {
        write_not_compatible(first);
        return;
    }
    int last_number = 0;
    IER = base::read_free(base::substr_from(last, q), last_number);
    if (IER != 0) {
        write_not_compatible(last);
        return;
    }
    // Computed in 64 bits, since the difference of two int values may not fit in an int. From 3 to
    // 7 this gives 5.
    const long long n = static_cast<long long>(last_number) - first_number + 1;
    // Refused as well: a range that does not fit the argument array.
    if (first_number >= last_number || n > static_cast<long long>(ARG_STRING.size())) {
        write_wrong_labels();
        return;
    }
    count = static_cast<int>(n);
    for (int k = 0; k < count; ++k)
        ARG_STRING[static_cast<std::size_t>(k)] =
            base::pad(prefix + base::fmt_I(first_number + k, 0), ARGUMENT_LENGTH);
    ok = true;
}

namespace {

// Common wording of the refusals: keyword, text, reason and, if given, what stays in use. The text
// "abc" for a keyword K gives "  !! K: abc is no number, refused !!".
void refuse_value(std::string_view keyword, std::string_view text, std::string_view why,
                  std::string_view in_use = {}) {
    IO_MODULE::REFUSE_FRAMED("  !! " + std::string(base::trim_view(keyword)) + ": " +
                                 std::string(base::trim_view(text)) + " " + std::string(why) + ", refused" +
                                 (in_use.empty() ? std::string() : "; " + std::string(in_use)) + " !!");
}

// A bound as it is read: its shortest decimal form without an exponent (0.00001, 5000).
std::string bound_text(float bound) {
    // A finite float in this shortest fixed form takes fewer than 64 characters, however small or
    // large it is.
    std::array<char, 64> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), bound, std::chars_format::fixed);
    return error == std::errc() ? std::string(text.data(), end) : std::string("?");
}

}  // namespace

// Call it after a read has failed: it reads the text again only to choose the reason that is
// shown, and hands back no value.
void no_number_refused(std::string_view keyword, std::string_view text, std::string_view in_use) {
    const std::string_view t = base::trim_view(text);
    // A number that is not finite (INF, NAN) where only finite ones stand.
    if (double x = 0.0; ATOM_LINE::typed_number(t, x)) {
        refuse_value(keyword, t, "is no finite number", in_use);
        return;
    }
    // A comma counts as a decimal mark only between two digits: "1,54" gets the hint, "1," and
    // ",5" do not. The cast is needed because isdigit is undefined for negative char values.
    bool decimal_comma = false;
    for (std::size_t i = t.find(','); i != npos && !decimal_comma; i = t.find(',', i + 1))
        decimal_comma = i > 0 && i + 1 < t.size() && std::isdigit(static_cast<unsigned char>(t[i - 1])) &&
                        std::isdigit(static_cast<unsigned char>(t[i + 1]));
    refuse_value(keyword, t, decimal_comma ? "is no number (the decimal mark is a point)" : "is no number", in_use);
}

bool number_or_refused(std::string_view keyword, std::string_view text, float& value, std::string_view in_use) {
    // Read into a copy, so the caller's value changes only after both tests have passed.
    float x = value;
    if (!ATOM_LINE::typed_number(text, x)) {
        no_number_refused(keyword, text, in_use);
        return false;
    }
    if (!std::isfinite(x)) {
        refuse_value(keyword, text, "is no finite number", in_use);
        return false;
    }
    value = x;
    return true;
}

// Needs no test for infinity or NaN, which an int cannot hold.
bool number_or_refused(std::string_view keyword, std::string_view text, int& value, std::string_view in_use) {
    if (ATOM_LINE::typed_number(text, value)) return true;
    no_number_refused(keyword, text, in_use);
    return false;
}

// For a value that has already been read; the text serves only to show the user what was typed.
bool finite_or_refused(std::string_view keyword, std::string_view text, float value) {
    if (std::isfinite(value)) return true;
    refuse_value(keyword, text, "is no finite number");
    return false;
}

namespace {

// A finite value within +-bound; otherwise refused by name: "is no <what> (they lie within
// -<bound> to <bound>)".
bool within_or_refused(std::string_view keyword, std::string_view text, float value, int bound,
                       std::string_view what) {
    // Tested first so that NaN and infinity get their own message and not the one about bounds.
    // The bound itself is still accepted, on both sides.
    if (!finite_or_refused(keyword, text, value)) return false;
    if (std::fabs(value) <= static_cast<float>(bound)) return true;
    refuse_value(keyword, text,
                 "is no " + std::string(what) + " (they lie within -" + std::to_string(bound) + " to " +
                     std::to_string(bound) + ")");
    return false;
}

}  // namespace

// Checks the size only: a fractional value within the bounds passes.
bool index_or_refused(std::string_view keyword, std::string_view text, float value) {
    return within_or_refused(keyword, text, value, MAX_MILLER_INDEX, "Miller index");
}

bool qvec_component_or_refused(std::string_view keyword, std::string_view text, float value) {
    return within_or_refused(keyword, text, value, MAX_QVEC_COMPONENT, "component of a propagation vector");
}

bool quantity_or_refused(std::string_view keyword, std::string_view text, float value, const QuantityRange& range,
                         std::string_view in_use) {
    // NaN fails both comparisons below and would be reported as out of range, hence the separate
    // test before them.
    if (!std::isfinite(value)) {
        refuse_value(keyword, text, "is no finite number", in_use);
        return false;
    }
    // Both ends of the range are allowed values.
    if (value >= range.low && value <= range.high) return true;
    refuse_value(keyword, text,
                 "is no " + std::string(range.what) + " (they lie within " + bound_text(range.low) + " to " +
                     bound_text(range.high) + std::string(range.unit) + ")",
                 in_use);
    return false;
}

bool above_level_or_refused(std::string_view keyword, std::string_view text, float value, float level,
                            std::string_view level_what, std::string_view unit, std::string_view in_use) {
    // A value equal to the level is refused, and so is NaN, for which the comparison is false.
    if (value > level) return true;
    refuse_value(keyword, text,
                 "is not above " + std::string(level_what) + " (" + bound_text(level) + std::string(unit) + ")", in_use);
    return false;
}

// Here true means refused, the reverse of the checks above. Trailing blanks are not counted, and a
// line of exactly READ_LINE_LENGTH characters passes.
bool line_too_long(std::string_view line, bool said) {
    if (static_cast<std::size_t>(base::len_trim(line)) <= READ_LINE_LENGTH) return false;
    // With said false the caller gets the answer without a message. Otherwise the first 40
    // characters are shown, enough to recognise the line.
    if (said) {
        const std::string_view start = base::trim_view(line).substr(0, 40);
        IO_MODULE::REFUSE_FRAMED("  !! Line longer than " + std::to_string(READ_LINE_LENGTH) +
                                     " characters refused: " + std::string(start) + "... !!");
    }
    return true;
}

}  // namespace KEYWORD_ARGS
