// The chemical-formula routines: blank and count insertion, the two decoders, the
// verification of a typed formula, the validator's form of a group and the cell-content text.
//
// The cell content is shared by every calculation that follows (weight, density, absorption),
// so a decoding collects its groups apart and writes the content only once the whole formula
// has been read: a formula that fails half-way never leaves a mixture of the old content and
// the new one behind.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/atome_mod.h"
#include "src/macros.h"
#include "src/mendel.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace {

// Field lengths. A formula is checked and decoded in a work field of 256 characters, the
// length of the blank insertion's own line: the blanks and counts that the checks insert make
// the text longer than the 64 characters of the typed formula, and groups pushed past the end
// of a shorter field would silently drop out of the decoded content. Then: groups read by the
// decoders, items of the verification and of INSERT_1, symbols, the content text.
constexpr std::size_t FORMULA_WORK_LENGTH = 256;
constexpr std::size_t CIF_FORMULA_LENGTH = 256;
constexpr std::size_t WORK_LINE_LENGTH = 256;
constexpr std::size_t GROUP_LENGTH = 64;
constexpr std::size_t ITEM_LENGTH = 32;
constexpr std::size_t SYMBOL_LENGTH = 8;
// Groups a decoding reads, and items of the verification's work lists.
constexpr int MAX_GROUPS = 20;
constexpr int MAX_ITEMS = 50;

const std::string WRONG_CHEMICAL_FORMULA = "   ... WRONG CHEMICAL FORMULA ...";

// Successful decodings so far: a caller compares the count before and after to know whether
// its own call decoded anything.
int decodings = 0;

bool is_numeric(char c) {
    bool alpha = false, numeric = false;
    STRINGS_MODULE::CHECK_CHARACTER(std::string_view(&c, 1), alpha, numeric);
    return numeric;
}

bool is_letter_class(char c) {
    bool alpha = false, numeric = false;
    STRINGS_MODULE::CHECK_CHARACTER(std::string_view(&c, 1), alpha, numeric);
    return alpha;
}

int columns(std::string_view text) {
    int n = 0;
    MACROS_MODULE::GET_NB_COL(text, n);
    return n;
}

// Up to n free-format text items, each cut to max_len characters. The reading stops at the end
// of the text, at a "/" and at an unreadable item, so only the items present are returned; a
// null item gives a blank one.
std::vector<std::string> read_items(std::string_view text, int n, std::size_t max_len) {
    static const std::string unread(1, '\x01');
    std::vector<std::string> items;
    base::FreeReader reader(text);
    for (int i = 0; i < n; ++i) {
        std::string item = unread;
        reader.read(item, max_len);
        if (item == unread) {
            if (reader.status() != 0 || reader.ended_by_slash()) break;
            item.clear();
        }
        items.push_back(base::trim(item));
    }
    return items;
}

// The first free-format item of the text, cut to max_len; blank when there is none.
std::string first_item(std::string_view text, std::size_t max_len) {
    const std::vector<std::string> items = read_items(text, 1, max_len);
    return items.empty() ? std::string() : items.front();
}

// A count: one free-format real; false when none can be read.
bool read_count(std::string_view text, float& value) {
    float v = std::numeric_limits<float>::quiet_NaN();
    if (base::read_free(text, v) != 0 || std::isnan(v)) return false;
    value = v;
    return true;
}

void wrong_molecular_formula(std::string_view text) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE(" Wrong molecular formula: " + base::trim(text) + " !!");
    GLOBAL_VARIABLES::SPECIES_OK = false;
}

// INSERT_BLANK; false when the text begins with a count and is refused.
bool insert_blank(std::string& text, int& N) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "INSERT_BLANK");
    std::string line = base::pad(text, WORK_LINE_LENGTH);
    const int L = base::len_trim(text);
    int n_num = 0, n_blank = 0;
    for (int i = 1; i <= L; ++i) {
        const char c = text[static_cast<std::size_t>(i - 1)];
        const bool numeric = is_numeric(c);
        if (numeric) ++n_num;
        if (i == 1 && numeric) {
            IO_MODULE::REFUSE(WRONG_CHEMICAL_FORMULA);
            IO_MODULE::WRITE_INFO("");
            return false;
        }
        if (is_letter_class(c) && n_num != 0) {
            line = base::pad(base::substr(line, 1, i - 1 + n_blank) + " " + base::substr(text, i, L), WORK_LINE_LENGTH);
            n_num = 0;
            ++n_blank;
        }
    }
    text = base::pad(line, text.size());
    N = n_blank + 1;
    return true;
}

// The "FRIEDIF" request, the enclosing quotes and the "~" of a formula field.
void prepare(std::string& text) {
    using namespace GLOBAL_VARIABLES;
    const std::string upper = STRINGS_MODULE::U_CASE(text);
    if (base::index(upper, "FRIEDIF") > 0) {
        text = STRINGS_MODULE::REMOVE_STRING(upper, "FRIEDIF");
        FRIEDIF_CALC = true;
    }
    if (P4P_MODE) FRIEDIF_CALC = true;
    const int L = base::len_trim(text);
    if (L > 0) {
        const char first = text.front(), last = text[static_cast<std::size_t>(L - 1)];
        if ((first == '"' && last == '"') || (first == '\'' && last == '\'')) {
            text = base::pad(base::substr(text, 2, L - 1), text.size());
        }
    }
    text = STRINGS_MODULE::REMOVE_STRING(text, "~");
}

// What one decoding found: the groups it read (symbol and count), in order, as far as it got,
// and whether the whole formula was read.
struct Decoded {
    bool complete = false;
    bool too_many = false;
    std::vector<std::string> TYPE;
    std::vector<float> STO;
};

// A symbol of two or more characters that the element table does not hold is split with the
// marker "1_", so that the next decoding reads it as two groups.
void split_unknown_symbol(std::string& text, std::string_view symbol) {
    const std::string S = base::trim(symbol);
    if (S.size() == 2) {
        const std::string split = S.substr(0, 1) + "1_" + S.substr(1);
        text = STRINGS_MODULE::REPLACE_STRING(text, S, split);
        text = STRINGS_MODULE::MODIF_STRING_REPLACE(text, S, split);
    } else if (S.size() >= 3) {
        text = STRINGS_MODULE::MODIF_STRING_REPLACE(text, S, S.substr(0, 2) + "1_" + S.substr(2));
    }
}

// Reads the n groups of the prepared text; look_up: every symbol with a count must be an
// element (else the text is rewritten by the splitting rule).
Decoded read_groups(std::string& text, int n, bool look_up) {
    using namespace GLOBAL_VARIABLES;
    Decoded d;
    if (n <= 0) {
        wrong_molecular_formula(text);
        return d;
    }
    if (n > MAX_GROUPS) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE(" Too many groups in the molecular formula (at most 20): " + base::trim(text) + " !!");
        SPECIES_OK = false;
        d.too_many = true;
        return d;
    }
    const std::vector<std::string> groups = read_items(text, n, GROUP_LENGTH);
    if (look_up && !ATOMIC_LABEL_DEFINED) {
        ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
        ATOMIC_LABEL_DEFINED = true;
    }
    for (int i = 0; i < n; ++i) {
        // A group the text does not hold (cut off at the end of the field, or ended by a
        // separator) would leave its species undefined.
        if (i >= static_cast<int>(groups.size()) || groups[static_cast<std::size_t>(i)].empty()) {
            wrong_molecular_formula(text);
            return d;
        }
        const std::string& g = groups[static_cast<std::size_t>(i)];
        const int L = base::len_trim(g);
        for (int j = 1; j <= L; ++j) {
            const char c = g[static_cast<std::size_t>(j - 1)];
            const bool numeric = is_numeric(c);
            if (j == 1 && numeric) {
                IO_MODULE::REFUSE(WRONG_CHEMICAL_FORMULA);
                IO_MODULE::WRITE_INFO("");
                return d;
            }
            if (numeric) {
                d.TYPE.push_back(first_item(base::substr(g, 1, j - 1), SYMBOL_LENGTH));
                if (look_up) {
                    VERIF_ATOMIC_SPECIES(d.TYPE.back(), SPECIES_OK);
                    if (!SPECIES_OK) {
                        split_unknown_symbol(text, d.TYPE.back());
                        return d;
                    }
                }
                float count = 0.0f;
                if (!read_count(base::substr(g, j, static_cast<int>(GROUP_LENGTH)), count)) {
                    wrong_molecular_formula(text);
                    return d;
                }
                d.STO.push_back(count);
                break;
            }
            if (j == L) {
                d.TYPE.push_back(first_item(g, SYMBOL_LENGTH));
                d.STO.push_back(1.0f);
            }
        }
    }
    d.complete = true;
    return d;
}

// The decoded formula becomes the cell content.
void commit(const Decoded& d) {
    using namespace GLOBAL_VARIABLES;
    SPECIES_OK = true;
    if (!KEYWORD_ZUNIT) {
        Z_UNIT = 1.0f;
        KEYWORD_ZUNIT = true;
    }
    NB_ATOMS_TYPE = static_cast<int>(d.TYPE.size());
    FROM_ATOMS = {};
    for (int k = 1; k <= NB_ATOMS_TYPE; ++k) {
        SFAC.TYPE(k) = d.TYPE[static_cast<std::size_t>(k - 1)];
        STO(k) = d.STO[static_cast<std::size_t>(k - 1)];
        SFAC.NUMBER(k) = STO(k) * Z_UNIT;
    }
    GET_CONTENT();
    KEYWORD_CHEM = true;
    KEYWORD_CONT = false;
    KEYWORD_SFAC_UNIT = false;
    ++decodings;
}

// NEW_DECODE_CHEM_STRING on a formula field.
Decoded new_decode(std::string& text) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "NEW_DECODE_CHEM_STRING");
    prepare(text);
    text = STRINGS_MODULE::REMOVE_STRING(text, "_");
    int n = 1;
    if (!insert_blank(text, n)) return {};
    n = columns(text);
    INSERT_1(text, n);
    if (!insert_blank(text, n)) return {};
    Decoded d = read_groups(text, n, true);
    if (d.complete) commit(d);
    return d;
}

// ---- Verification -------------------------------------------------------------------------

void species_message(std::string_view reason, std::string_view symbol) {
    using GLOBAL_VARIABLES::MESSAGE_TEXT;
    MESSAGE_TEXT = std::string(10, ' ') +
                   (reason == "doublon" ? ">>> Redondant atomic species: " : ">>> Rejected atomic species: ") +
                   base::trim(symbol);
    IO_MODULE::WRITE_INFO(base::trim(MESSAGE_TEXT));
    IO_MODULE::WRITE_INFO("");
}

// The first species of the list that is not an element (1-based), or 0 when all are.
int first_unknown(const std::vector<std::string>& TYPE) {
    using GLOBAL_VARIABLES::SPECIES_OK;
    SPECIES_OK = false;
    for (std::size_t i = 0; i < TYPE.size(); ++i) {
        VERIF_ATOMIC_SPECIES(TYPE[i], SPECIES_OK);
        if (!SPECIES_OK) return static_cast<int>(i + 1);
    }
    return 0;
}

std::vector<std::string> read_list(std::string_view text, int n) { return read_items(text, n, SYMBOL_LENGTH); }

}  // namespace

// ---- Blank and count insertion ------------------------------------------------------------

void INSERT_BLANK(std::string& ARG_LINE, int& N) { insert_blank(ARG_LINE, N); }

void INSERT_1(std::string& STRING, int N) {
    std::string joined;
    for (std::string item : read_items(STRING, N, ITEM_LENGTH)) {
        if (!item.empty() && is_letter_class(item.back())) item = base::cut(item + "1", ITEM_LENGTH);
        joined += item;
    }
    STRING = base::pad(joined, STRING.size());
}

// ---- Decoders -----------------------------------------------------------------------------

void NEW_DECODE_CHEM_STRING(std::string& ARG_LINE) {
    std::string text = base::pad(ARG_LINE, FORMULA_WORK_LENGTH);
    new_decode(text);
    ARG_LINE = base::trim(text);
}

namespace {

// The groups of a CIF formula sum, decoded without looking the symbols up.
Decoded decode_cif_groups(std::string& ARG_LINE, int& N) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "DECODE_CHEM_STRING");
    std::string text = base::pad(ARG_LINE, CIF_FORMULA_LENGTH);
    const bool friedif = base::index(STRINGS_MODULE::U_CASE(text), "FRIEDIF") > 0;
    prepare(text);
    // The caller counted "FRIEDIF" as a group of its own.
    if (friedif) N = columns(text);
    if (N == 1) insert_blank(text, N);
    Decoded d = read_groups(text, N, false);
    ARG_LINE = base::trim(text);
    return d;
}

}  // namespace

bool DECODE_CHEM_STRING(std::string& ARG_LINE, int& N) {
    const Decoded d = decode_cif_groups(ARG_LINE, N);
    if (d.complete) commit(d);
    return d.complete;
}

// ---- Verification -------------------------------------------------------------------------

void EXCLUDE_SPECIES(std::string& FORMULA, int I, int& NB, std::string_view MODE, std::string_view REASON,
                     std::vector<std::string>& TYPE) {
    const auto type_length = [&](int k) {
        return k >= 1 && k <= static_cast<int>(TYPE.size()) ? base::len_trim(TYPE[static_cast<std::size_t>(k - 1)]) : 0;
    };
    if (MODE == "1" && I == NB) {
        const int L = base::len_trim(FORMULA);
        if (L > 0) FORMULA[static_cast<std::size_t>(L - 1)] = ' ';
    } else {
        if (I < NB && type_length(I) == 1 && type_length(I + 1) == 1) {
            const int P1 = 2 * I - 1, P2 = 2 * I + 1, P3 = 2 * I + 3;
            FORMULA = base::pad(base::substr(FORMULA, 1, P1) + base::lower(base::char_at(FORMULA, P2)) + " " +
                                    base::substr_from(FORMULA, P3),
                                FORMULA.size());
        }
        // The last species is left in the text: the final check of VERIF_CHEM_STRING_1 finds it
        // there and drops it.
        species_message(REASON, I >= 1 && I <= static_cast<int>(TYPE.size()) ? TYPE[static_cast<std::size_t>(I - 1)] : "");
    }
    NB = std::max(NB - 1, 0);
    TYPE = read_list(FORMULA, NB);
    NB = static_cast<int>(TYPE.size());
}

void VERIF_CHEM_STRING_1(std::string& FORMULA) {
    using namespace GLOBAL_VARIABLES;
    std::string text = base::pad(FORMULA, FORMULA_WORK_LENGTH);
    text = STRINGS_MODULE::REPLACE_STRING(text, "_", " ");
    text = STRINGS_MODULE::REPLACE_STRING(text, "-", " ");
    bool alpha_all = false;
    STRINGS_MODULE::CHECK_CHARACTER_ALPHA_ALL(text, alpha_all);
    if (!alpha_all) {
        VERIF_CHEM_STRING_2(text);
        FORMULA = base::trim(text);
        return;
    }

    int nb_col = columns(text);
    if (nb_col == 1 && base::len_trim(text) > 2) {
        STRINGS_MODULE::INSERT_SEPARATORS(text, "_");
        text = STRINGS_MODULE::REPLACE_STRING(text, "_", " ");
        nb_col = columns(text);
    }
    // The working list of the check; the cell content is written only by the decoding.
    std::vector<std::string> TYPE = read_list(text, nb_col);
    nb_col = static_cast<int>(TYPE.size());
    const int nb_col_ini = nb_col;
    if (!ATOMIC_LABEL_DEFINED) {
        ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
        ATOMIC_LABEL_DEFINED = true;
    }

    for (int pass = 1; pass <= nb_col_ini; ++pass) {
        const int i_nok = first_unknown(TYPE);
        if (i_nok != 0) {
            EXCLUDE_SPECIES(text, i_nok, nb_col, "0", "rejected", TYPE);
            continue;
        }
        int i_doublon = 0;
        for (int i = 1; i <= nb_col && i_doublon == 0; ++i) {
            for (int j = i + 1; j <= nb_col; ++j) {
                if (base::equal_trim(TYPE[static_cast<std::size_t>(j - 1)], TYPE[static_cast<std::size_t>(i - 1)])) {
                    i_doublon = j;
                    break;
                }
            }
        }
        if (i_doublon == 0) break;
        EXCLUDE_SPECIES(text, i_doublon, nb_col, "O", "doublon", TYPE);
    }

    nb_col = columns(text);
    TYPE = read_list(text, nb_col);
    nb_col = static_cast<int>(TYPE.size());
    if (const int i_nok = first_unknown(TYPE); i_nok != 0) EXCLUDE_SPECIES(text, i_nok, nb_col, "1", "rejected", TYPE);
    INSERT_1(text, nb_col);
    FORMULA = base::trim(text);
}

void VERIF_CHEM_STRING_2(std::string& FORMULA) {
    const std::string text = base::pad(FORMULA, FORMULA_WORK_LENGTH);
    const int nb_col = std::min(columns(text), MAX_ITEMS);
    std::string rebuilt;
    // Items are held whole: a compact formula is one item, and a cut one would lose its last
    // groups.
    for (std::string item : read_items(text, nb_col, FORMULA_WORK_LENGTH)) {
        if (item.empty() || !is_numeric(item.back())) item += "1";
        rebuilt = base::cut(base::trim(rebuilt) + " " + item, FORMULA_WORK_LENGTH);
    }
    FORMULA = base::trim(rebuilt);
}

void VERIF_CHEM_STRING_3(std::string& FORMULA) {
    using namespace GLOBAL_VARIABLES;
    std::string text = base::pad(FORMULA, FORMULA_WORK_LENGTH);
    const int long_arg_line = base::len_trim(text);
    for (int pass = 1; pass <= long_arg_line; ++pass) {
        Decoded last;
        int i_verif = 0, nb_col = 0;
        do {
            ++i_verif;
            last = new_decode(text);
            nb_col = columns(text);
            // The capacity refusal would come again at every call.
        } while (i_verif < nb_col && !last.too_many);

        // A species written twice in the groups just read.
        int i_doublon = 0;
        const int nb = static_cast<int>(last.TYPE.size());
        for (int i = 1; i < nb && i_doublon == 0; ++i) {
            const std::string& a = last.TYPE[static_cast<std::size_t>(i - 1)];
            for (int j = i + 1; j <= nb; ++j) {
                const std::string& b = last.TYPE[static_cast<std::size_t>(j - 1)];
                if (base::len_trim(a) == base::len_trim(b) && !base::equal_trim(b, "?") && base::equal_trim(a, b)) {
                    i_doublon = j;
                    break;
                }
            }
        }
        if (i_doublon == 0) break;
        if (DEBUG_LEVEL_2) species_message("doublon", last.TYPE[static_cast<std::size_t>(i_doublon - 1)]);

        // The repeated group leaves the text only where it ends the text (the item in its
        // 32-character field must be followed by blanks).
        const std::vector<std::string> items = read_items(text, nb_col, ITEM_LENGTH);
        if (i_doublon > static_cast<int>(items.size())) continue;
        const std::string item = items[static_cast<std::size_t>(i_doublon - 1)];
        if (item.empty()) continue;
        text = STRINGS_MODULE::REMOVE_STRING(text, base::pad(item, ITEM_LENGTH));
        if (base::is_blank(text)) text = base::pad(item, FORMULA_WORK_LENGTH);
    }
    FORMULA = base::trim(text);
}

bool atom_count_possible(std::string_view type, std::string_view typed, float count, float in_cell,
                         std::string_view where) {
    if (std::isfinite(count) && count >= 0.0f && std::isfinite(in_cell) && in_cell <= MOST_ATOMS_OF_A_SPECIES)
        return true;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE("   !!! " + base::trim(type) + " " + base::trim(typed) + ": no number of atoms in " +
                          std::string(where) + " (0 to 99999.99) !!!");
    return false;
}

namespace {

// ---- The whole formula ----------------------------------------------------------------------

bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool count_start(std::string_view text, std::size_t at) {
    if (at >= text.size()) return false;
    const char c = text[at];
    if (digit(c) || c == '.') return true;
    return (c == '-' || c == '+') && at + 1 < text.size() && (digit(text[at + 1]) || text[at + 1] == '.');
}

bool known_symbol(std::string_view symbol) {
    bool found = false;
    VERIF_ATOMIC_SPECIES(symbol, found);
    return found;
}

// The symbols of a run of letters in one case: two letters where the table has them, else one,
// the first reading that uses every letter; readings counts them (up to 2). Memoised on the
// position, so a long run is split in linear time.
struct RunReading {
    std::vector<std::string> symbols;
    int readings = 0;
};
RunReading read_run_in_one_case(std::string_view run) {
    const std::size_t n = run.size();
    // Readings of the rest of the run from each position (capped at 2).
    std::vector<int> from(n + 1, 0);
    from[n] = 1;
    for (std::size_t at = n; at-- > 0;) {
        for (std::size_t len : {std::size_t{2}, std::size_t{1}})
            if (at + len <= n && known_symbol(run.substr(at, len))) from[at] = std::min(2, from[at] + from[at + len]);
    }
    RunReading r;
    r.readings = from[0];
    for (std::size_t at = 0; r.readings > 0 && at < n;) {
        const std::size_t len = at + 2 <= n && known_symbol(run.substr(at, 2)) && from[at + 2] > 0 ? 2 : 1;
        r.symbols.push_back(ELEMENT_CASE(run.substr(at, len)));
        at += len;
    }
    return r;
}

// The refusal of a part of the formula, named.
bool refused_part(std::string_view part, std::string_view why) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE("   !!! " + std::string(part) + ": " + std::string(why) + " !!!");
    return false;
}

// How a symbol the element table does not hold is said: typed, by its name alone; in a file's
// formula sum, as the identification of a file's formula says it.
using UnknownSymbol = void (*)(std::string_view symbol);

// The symbols of one run of letters, into the groups; false, with the refusal said, when a
// symbol is not an element's.
bool run_symbols(std::string_view run, std::vector<std::string>& symbols, UnknownSymbol unknown) {
    const bool upper = std::any_of(run.begin(), run.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    const bool lower = std::any_of(run.begin(), run.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (upper && lower) {
        // Written in the case of its symbols: a capital begins each.
        if (!(run.front() >= 'A' && run.front() <= 'Z'))
            return refused_part(run, "a symbol begins with a capital letter (Na Cl, NaCl)");
        for (std::size_t at = 0; at < run.size();) {
            std::size_t end = at + 1;
            while (end < run.size() && run[end] >= 'a' && run[end] <= 'z') ++end;
            const std::string_view symbol = run.substr(at, end - at);
            if (!known_symbol(symbol)) {
                unknown(symbol);
                return false;
            }
            symbols.push_back(ELEMENT_CASE(symbol));
            at = end;
        }
        return true;
    }
    const RunReading r = read_run_in_one_case(run);
    if (r.readings == 0) {
        // The first letters no reading can take are named.
        std::size_t at = 0;
        while (at < run.size() && (known_symbol(run.substr(at, std::min<std::size_t>(2, run.size() - at))) ||
                                   known_symbol(run.substr(at, 1))))
            at += known_symbol(run.substr(at, std::min<std::size_t>(2, run.size() - at))) ? 2 : 1;
        unknown(run.substr(std::min(at, run.size() - 1), 2));
        return false;
    }
    if (r.readings > 1) {
        std::string read;
        for (const std::string& symbol : r.symbols) read += (read.empty() ? "" : " ") + symbol;
        IO_MODULE::WRITE_INFO("  > " + std::string(run) + " read as " + read +
                              " (symbols written in their case are read as written)");
    }
    symbols.insert(symbols.end(), r.symbols.begin(), r.symbols.end());
    return true;
}

// A word that names no number of the free-format reader (NaN, Inf, Infinity), any case.
bool no_number_word(std::string_view word) {
    const std::string w = base::to_lower(word);
    return w == "nan" || w == "inf" || w == "infinity";
}

// A count as the formula text gives it back: its shortest form (6, 0.5, 1.25).
std::string count_text(float n) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), n, std::chars_format::fixed);
    return error == std::errc() ? std::string(text.data(), end) : std::string("?");
}

// The count written at `at` (digits and points, a sign before them), read into count and its
// text; `at` moves past it. False, with the refusal said, when it is no number; a text without a
// count there gives 1.
bool read_formula_count(std::string_view text, std::size_t& at, std::string_view before, float& count,
                        std::string& typed) {
    count = 1.0f;
    typed = "1";
    if (!count_start(text, at)) return true;
    std::size_t stop = at + 1;
    while (stop < text.size() && (digit(text[stop]) || text[stop] == '.')) ++stop;
    typed = std::string(text.substr(at, stop - at));
    const char* first = typed.data() + (typed.front() == '+' ? 1 : 0);
    const auto [last, error] = std::from_chars(first, typed.data() + typed.size(), count);
    if (error != std::errc() || last != typed.data() + typed.size())
        return refused_part(std::string(before) + typed, "its count is no number");
    at = stop;
    return true;
}

// The species of one level of the formula: the whole formula, or a group in parentheses, each
// species once, in the order of its first mention.
struct FormulaLevel {
    std::vector<std::string> TYPE;
    std::vector<float> STO;
    std::size_t opened_at = 0;
};

// n atoms of the species into the level; at the formula's own level the number the formula unit
// then holds is checked (typed: as the text gives the count).
bool add_species(FormulaLevel& level, bool outermost, const std::string& type, float n, std::string_view typed) {
    using namespace GLOBAL_VARIABLES;
    const auto same = std::find(level.TYPE.begin(), level.TYPE.end(), type);
    const float total = (same == level.TYPE.end() ? 0.0f : level.STO[static_cast<std::size_t>(same - level.TYPE.begin())]) + n;
    const float z = KEYWORD_ZUNIT ? Z_UNIT : 1.0f;
    if (outermost && !atom_count_possible(type, typed, n, total * z, "the formula unit")) return false;
    if (!outermost && !(std::isfinite(total) && n >= 0.0f))
        return atom_count_possible(type, typed, n, total, "the formula unit");
    if (same == level.TYPE.end()) {
        level.TYPE.push_back(type);
        level.STO.push_back(n);
    } else {
        level.STO[static_cast<std::size_t>(same - level.TYPE.begin())] = total;
    }
    return true;
}

// The groups of the text, species written twice summed, in the order of their first group. A
// group in parentheses counts each of its species once, and a count after it multiplies them:
// (Sr0.7 Y0.3) Co O2.62 holds Sr 0.7, Y 0.3, Co 1, O 2.62; (SO4)2 holds S 2, O 8.
bool read_whole_formula(std::string_view text, Decoded& d, UnknownSymbol unknown = REPORT_INCORRECT_SYMBOL) {
    using namespace GLOBAL_VARIABLES;
    if (!ATOMIC_LABEL_DEFINED) {
        ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
        ATOMIC_LABEL_DEFINED = true;
    }
    const auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '_' || c == '-'; };
    // The words between blanks and commas: one that spells no number is refused whole.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t from = text.find_first_not_of(" \t,", at);
        if (from == std::string_view::npos) break;
        const std::size_t to = std::min(text.find_first_of(" \t,", from), text.size());
        if (no_number_word(text.substr(from, to - from)))
            return refused_part(text.substr(from, to - from), "no number, no formula");
        at = to;
    }
    std::vector<FormulaLevel> levels(1);
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (count_start(text, at)) {
            std::size_t end = at + 1;
            while (end < text.size() && (digit(text[end]) || text[end] == '.')) ++end;
            return refused_part(text.substr(at, end - at), "a count without its element symbol (C6 H12 O6)");
        }
        if (separator(c)) {
            ++at;
            continue;
        }
        if (c == '(') {
            levels.push_back(FormulaLevel{});
            levels.back().opened_at = at;
            ++at;
            continue;
        }
        if (c == ')') {
            if (levels.size() == 1) return refused_part(")", "a group closed that no \"(\" opened ((SO4)2)");
            const FormulaLevel group = std::move(levels.back());
            levels.pop_back();
            const std::string_view written = text.substr(group.opened_at, at + 1 - group.opened_at);
            if (group.TYPE.empty()) return refused_part(written, "a group without an element symbol ((SO4)2)");
            ++at;
            float times = 1.0f;
            std::string typed;
            if (!read_formula_count(text, at, written, times, typed)) return false;
            for (std::size_t k = 0; k < group.TYPE.size(); ++k) {
                const float n = group.STO[k] * times;
                if (!add_species(levels.back(), levels.size() == 1, group.TYPE[k], n,
                                 times == 1.0f ? count_text(n) : count_text(group.STO[k]) + " x " + typed))
                    return false;
            }
            continue;
        }
        if (!letter(c))
            return refused_part(text.substr(at, 1), "no part of a formula (element symbols and their counts, C6 H12 O6)");
        std::size_t end = at;
        while (end < text.size() && letter(text[end])) ++end;
        std::vector<std::string> symbols;
        if (!run_symbols(text.substr(at, end - at), symbols, unknown)) return false;
        float count = 1.0f;
        std::string typed;
        if (!read_formula_count(text, end, symbols.back(), count, typed)) return false;
        for (std::size_t k = 0; k < symbols.size(); ++k) {
            const bool last = k + 1 == symbols.size();
            if (!add_species(levels.back(), levels.size() == 1, symbols[k], last ? count : 1.0f, last ? typed : "1"))
                return false;
        }
        at = end;
    }
    if (levels.size() > 1)
        return refused_part(text.substr(levels.back().opened_at), "a group that no \")\" closes ((SO4)2)");
    d.TYPE = std::move(levels.front().TYPE);
    d.STO = std::move(levels.front().STO);
    if (d.TYPE.empty()) return false;
    if (d.TYPE.size() > static_cast<std::size_t>(MAX_GROUPS)) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE(" Too many groups in the molecular formula (at most 20): " + std::string(text) + " !!");
        SPECIES_OK = false;
        return false;
    }
    d.complete = true;
    return true;
}

// The text of a formula as it is read: "FRIEDIF" (any case) taken out, which asks for the Friedif
// value (so does a P4P file), then the enclosing quotes and every "~". Left in, the letters of
// FRIEDIF would be read as symbols.
std::string formula_text(std::string_view written) {
    using namespace GLOBAL_VARIABLES;
    std::string text = base::trim(written);
    for (std::size_t at = base::to_upper(text).find("FRIEDIF"); at != std::string::npos;
         at = base::to_upper(text).find("FRIEDIF")) {
        text.erase(at, 7);
        FRIEDIF_CALC = true;
    }
    if (P4P_MODE) FRIEDIF_CALC = true;
    text = base::trim(text);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return base::trim(STRINGS_MODULE::REMOVE_STRING(text, "~"));
}

}  // namespace

bool verify_and_decode_formula(std::string& FORMULA) {
    using namespace GLOBAL_VARIABLES;
    const std::string text = formula_text(FORMULA);
    Decoded d;
    SPECIES_OK = false;
    const bool decoded = read_whole_formula(text, d);
    if (decoded) {
        commit(d);
        std::string groups;
        for (std::size_t k = 0; k < d.TYPE.size(); ++k) groups += (k ? " " : "") + d.TYPE[k] + count_text(d.STO[k]);
        FORMULA = groups;
    }
    // Told whenever this formula was not decoded, also when an earlier formula still stands as
    // the content.
    if (!decoded) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  ... Wrong input chemical formula! ...");
        IO_MODULE::WRITE_INFO("");
    }
    return decoded;
}

void VERIF_CHEM_STRING(std::string& FORMULA) { verify_and_decode_formula(FORMULA); }

namespace {

// A species of a structure file's formula sum that no table holds, as the identification of a
// file's formula says it: in the import of a data collection or of a reflection CIF, whose
// content is the file's formula, the run ends; a structure read goes on without the formula.
void unknown_in_a_collection_file(std::string_view symbol) { UNKNOWN_SPECIES(symbol, "chemical_formula_sum"); }
void unknown_in_a_structure_file(std::string_view symbol) {
    UNKNOWN_SPECIES(symbol, "chemical_formula_sum", false);
}

}  // namespace

bool TAKE_CIF_FORMULA(std::string& ARG_LINE, int& N, CifFormulaRoad road) {
    Decoded d;
    GLOBAL_VARIABLES::SPECIES_OK = false;
    const bool read = read_whole_formula(
        formula_text(ARG_LINE), d,
        road == CifFormulaRoad::structure ? unknown_in_a_structure_file : unknown_in_a_collection_file);
    if (!read) {
        // The content, the group and the operators of the structure read stay as they are.
        GLOBAL_VARIABLES::SPECIES_OK = false;
        base::step_not_done();
        return false;
    }
    commit(d);
    N = static_cast<int>(d.TYPE.size());
    return true;
}

// ---- The validator's form of a group and the content text ---------------------------------

void ADAPT_STRING_TO_CHECKCIF(std::string& STRING) {
    const int L = base::len_trim(STRING);
    if (L <= 1) return;
    if (is_numeric(STRING[static_cast<std::size_t>(L - 2)])) return;
    if (STRING[static_cast<std::size_t>(L - 1)] == '1') STRING[static_cast<std::size_t>(L - 1)] = ' ';
}
