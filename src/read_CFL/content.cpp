// The content groups of the data-keyword interpreter: SFAC with its UNIT line, CONT, CHEM and
// MU.
//
// Each content keyword replaces the whole cell content, and only once its line has been read
// completely: a line that cannot be read, or that names a species the element table lacks,
// leaves the previous content, its text and its flags as they were. The atoms typed after a
// content keyword leave its content as given (CELL_CONTENT::atom_typed).
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"
#include "src/read_CFL.h"
#include "src/keyword_args.h"
#include "src/macros.h"

namespace READ_CFL {
namespace {

constexpr std::size_t SYMBOL_LENGTH = 8;
constexpr std::size_t CONTENT_LENGTH = 256;
constexpr std::size_t FORMULA_LENGTH = 64;
constexpr std::size_t UNIT_LINE_LENGTH = 256;

// The typed line in upper case, as the interpreter works on it.
std::string input_line() { return base::to_upper(KEYWORD_LINE.TYPED_LINE); }

void echo_line() {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  > " + input_line());
}

// All n numbers read free-format from the text; false when one of them is missing or not a
// number (a "/" or a null item that leaves a number unread counts as missing). The words of the
// text, as typed, name a refused count.
bool read_numbers(std::string_view text, std::vector<float>& numbers, std::vector<std::string>& words) {
    words.clear();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t from = text.find_first_not_of(" \t,", at);
        if (from == std::string_view::npos) break;
        const std::size_t to = std::min(text.find_first_of(" \t,", from), text.size());
        words.emplace_back(text.substr(from, to - from));
        at = to;
    }
    base::FreeReader reader(text);
    for (float& x : numbers) {
        x = std::numeric_limits<float>::quiet_NaN();
        reader.read(x);
    }
    GLOBAL_VARIABLES::IER = reader.status();
    if (reader.status() != 0) return false;
    for (float x : numbers)
        if (std::isnan(x)) return false;
    return true;
}

// The values typed at the UNIT prompt: the line may begin with the word UNIT, as its help
// writes the line ("UNIT 24 36 8").
std::string_view without_unit_word(std::string_view line) {
    const std::size_t from = line.find_first_not_of(" \t");
    if (from == std::string_view::npos) return line;
    const std::string_view rest = line.substr(from);
    if (rest.size() < 4 || base::to_upper(rest.substr(0, 4)) != "UNIT") return line;
    if (rest.size() > 4 && rest[4] != ' ' && rest[4] != '\t' && rest[4] != ',' && rest[4] != '=') return line;
    std::string_view values = rest.substr(4);
    const std::size_t next = values.find_first_not_of(" \t");
    if (next != std::string_view::npos && values[next] == '=') values.remove_prefix(next + 1);
    return values;
}

[[noreturn]] void unit_string_missing() {
    IO_MODULE::WRITE_INFO("  ! UNIT string is missing ! ");
    base::stop_on_failure();
}

// The UNIT values of an SFAC line: typed at the prompt in a keyboard session, else the next
// line of the command file, which must begin with "UNIT". Where no command file is open (a
// one-line script) there is no UNIT line either.
bool read_unit_values(std::vector<float>& numbers, std::vector<std::string>& words) {
    using namespace GLOBAL_VARIABLES;
    if (KEYBOARD_SESSION) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  > Enter UNIT values:  ");
        std::string buffer(UNIT_LINE_LENGTH, ' ');
        IO_MODULE::READ_INPUT_LINE(buffer);
        if (IER != 0) return false;
        return read_numbers(without_unit_word(buffer), numbers, words);
    }
    if (!base::unit_is_open(CFL_UNIT)) unit_string_missing();
    std::string line;
    IER = base::read_line(CFL_UNIT, line);
    line = base::cut(line, UNIT_LINE_LENGTH);
    if (IER != 0 || base::substr(line, 1, 4) != "UNIT") unit_string_missing();
    return read_numbers(base::substr_from(line, 5), numbers, words);
}

// A content whose count of a species is no number of atoms (below 0, not finite, or beyond
// MOST_ATOMS_OF_A_SPECIES) is refused whole, the species and its count named as typed: the
// content in use stays, with its text and flags.
bool counts_possible(const std::vector<std::string>& types, const std::vector<float>& numbers,
                     const std::vector<std::string>& words, std::string_view keyword) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const float n = numbers[i];
        if (atom_count_possible(types[i], i < words.size() ? words[i] : std::string("?"), n, n, "the cell")) continue;
        IO_MODULE::REFUSE(" ! " + std::string(keyword) + " refused: the cell content in use stays !");
        IO_MODULE::WRITE_INFO("");
        return false;
    }
    return true;
}

// A content with a species the element table cannot identify (an ion type counts as its
// element, as the identification takes it) is refused whole: the symbol is named as the
// identification names it (which stops the run where it would), and the content in use
// stays, with its text and flags.
bool species_known(const std::vector<std::string>& types, std::string_view keyword) {
    for (const std::string& type : types) {
        if (TYPE_ELEMENT_SLOT(type) != 0) continue;
        UNKNOWN_SPECIES(base::trim(type), "");
        IO_MODULE::REFUSE(" ! " + std::string(keyword) + " refused: the cell content in use stays !");
        IO_MODULE::WRITE_INFO("");
        return false;
    }
    return true;
}

}  // namespace

void group_SFAC() {
    using namespace GLOBAL_VARIABLES;
    const KEYWORD_LINE_RECORD& K = KEYWORD_LINE;
    CONTENT_LINE_REFUSED = true;
    if (K.NB_ARG == 0) {
        KEYWORD_ARGS::CHECK_ARG_NB("0", "SFAC");
        return;
    }
    std::vector<std::string> types;
    for (int i = 1; i <= K.NB_ARG; ++i) {
        std::string type;
        base::FreeReader reader(K.ARG_STRING(i));
        reader.read(type, SYMBOL_LENGTH);
        types.push_back(base::to_upper(base::trim(type)));
    }
    echo_line();

    std::vector<float> numbers(types.size());
    std::vector<std::string> words;
    if (!read_unit_values(numbers, words)) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE(" ! Wrong format for UNIT line !");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    if (!species_known(types, "SFAC") || !counts_possible(types, numbers, words, "SFAC")) return;
    NB_ATOMS_TYPE = static_cast<int>(types.size());
    for (int i = 1; i <= NB_ATOMS_TYPE; ++i) {
        SFAC.TYPE(i) = types[static_cast<std::size_t>(i - 1)];
        SFAC.NUMBER(i) = numbers[static_cast<std::size_t>(i - 1)];
    }
    KEYWORD_SFAC_UNIT = true;
    KEYWORD_CHEM = false;
    KEYWORD_CONT = false;
    CONTENT_TYPED = true;
    FROM_ATOMS = {};
    GET_CONTENT();
    CONTENT_LINE_REFUSED = false;
}

void group_CONT() {
    using namespace GLOBAL_VARIABLES;
    const KEYWORD_LINE_RECORD& K = KEYWORD_LINE;
    CONTENT_LINE_REFUSED = true;
    if (K.NB_ARG == 0) {
        KEYWORD_ARGS::CHECK_ARG_NB("0", "CONT");
        return;
    }
    // Pairs of symbol and number; a last unpaired word is left out. A line without a single
    // pair gives no content at all and is refused like an unreadable one.
    const int nb = K.NB_ARG / 2;
    static const std::string unread(1, '\x01');
    std::vector<std::string> types(static_cast<std::size_t>(nb), unread);
    std::vector<float> numbers(static_cast<std::size_t>(nb), std::numeric_limits<float>::quiet_NaN());
    // Each symbol and each number is one field; a number is read whole, as every number typed in
    // a keyword line ("24,5" is a decimal comma, no number), and one that is none is named.
    bool ok = nb > 0;
    std::string no_number;
    for (int i = 0; i < nb && ok; ++i) {
        std::string& type = types[static_cast<std::size_t>(i)];
        float& number = numbers[static_cast<std::size_t>(i)];
        base::FreeReader reader(K.ARG_STRING(2 * i + 1));
        ok = reader.read(type, SYMBOL_LENGTH) == 0 && type != unread;
        if (ok && !ATOM_LINE::typed_number(K.ARG_STRING(2 * i + 2), number)) no_number = K.ARG_STRING(2 * i + 2);
        ok = ok && !std::isnan(number);
    }
    IER = ok ? 0 : 1;
    if (!ok) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE(" ! Wrong format for CONT keyword !");
        IO_MODULE::WRITE_INFO("");
        base::step_not_done();
        if (!no_number.empty()) KEYWORD_ARGS::no_number_refused("CONT", no_number, "the content stays as it was");
        return;
    }
    echo_line();
    for (std::string& type : types) type = base::to_upper(base::trim(type));
    std::vector<std::string> words;
    for (int i = 1; i <= nb; ++i) words.push_back(base::trim(K.ARG_STRING(2 * i)));
    if (!species_known(types, "CONT") || !counts_possible(types, numbers, words, "CONT")) return;
    NB_ATOMS_TYPE = nb;
    for (int i = 1; i <= nb; ++i) {
        SFAC.TYPE(i) = types[static_cast<std::size_t>(i - 1)];
        SFAC.NUMBER(i) = numbers[static_cast<std::size_t>(i - 1)];
    }
    KEYWORD_CONT = true;
    KEYWORD_CHEM = false;
    KEYWORD_SFAC_UNIT = false;
    CONTENT_TYPED = true;
    FROM_ATOMS = {};
    MOLECULE.CONTENT = base::cut(input_line(), CONTENT_LENGTH);
    CONTENT_LINE_REFUSED = false;
}

void group_CHEM() {
    using namespace GLOBAL_VARIABLES;
    const KEYWORD_LINE_RECORD& K = KEYWORD_LINE;
    CONTENT_LINE_REFUSED = true;
    if (K.NB_ARG == 0) {
        KEYWORD_ARGS::CHECK_ARG_NB("0", "CHEM");
        return;
    }
    // A formula refused leaves the content as it was, with its verdict and its request of
    // anomalous terms.
    STRUCTURE_READ::KeptValues kept(SPECIES_OK, FRIEDIF_CALC);
    SPECIES_OK = false;
    // The formula as typed and as read become the model's only with the content they give. It
    // is read in the case typed, which tells Na Cl from N A C L and Co from C O, and whole: a
    // formula longer than its 64-character text keeps its last groups in the content.
    const std::string typed = base::trim(base::cut(K.ARG_LINE, FORMULA_LENGTH));
    std::string formula = base::trim(K.TYPED_ARG_LINE);
    if (!verify_and_decode_formula(formula)) {
        kept.put_back();
        base::step_not_done();
        return;
    }
    CONTENT_TYPED = true;
    FROM_ATOMS = {};
    MOLECULE.INPUT_FORMULA = typed;
    MOLECULE.FORMULA = base::cut(formula, FORMULA_LENGTH);
    CONTENT_LINE_REFUSED = false;
    // The formula typed is the user's, whatever a P4P file read before or after gave.
    P4P_VALUE_TYPED(P4PValue::formula);
}

void group_MU() { GLOBAL_VARIABLES::KEYWORD_MU = true; }

}  // namespace READ_CFL
