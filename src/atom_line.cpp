// Coordinates may be written as fractions. A word that is one of the listed fractions takes
// its tabulated single-precision value (1/3 is 0.3333333); any other p/q with q not zero is
// evaluated (1/5 is 0.2); the comparison is made on the whole word, so 1/23 is 1/23 and not
// 1/2. A word that is neither a fraction nor a number is the error of its axis.
#include "src/atom_line.h"

#include <cmath>
#include <limits>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace ATOM_LINE {
namespace {

constexpr std::size_t WORD_LENGTH = 32;

struct Fraction {
    std::string_view text;
    float value;
};
constexpr std::array<Fraction, 11> FRACTIONS = {{
    {"1/2", 0.5f},
    {"1/3", 0.3333333f},
    {"2/3", 0.6666667f},
    {"1/4", 0.25f},
    {"3/4", 0.75f},
    {"1/6", 0.1666667f},
    {"5/6", 0.8333333f},
    {"1/8", 0.125f},
    {"3/8", 0.375f},
    {"5/8", 0.625f},
    {"7/8", 0.875f},
}};


// The whole text is one number, not NaN.
bool whole_number(std::string_view text, double& value) {
    double x = std::numeric_limits<double>::quiet_NaN();
    if (!typed_number(text, x) || std::isnan(x)) return false;
    value = x;
    return true;
}

// The field holds one item and nothing that would end a free-format item early or give another.
template <class T>
bool typed_item(std::string_view text, T& value) {
    text = base::trim_view(text);
    if (text.empty() || text.find_first_of(" \t,/;'\"*") != std::string_view::npos) return false;
    T x = value;
    base::FreeReader reader(text);
    if (reader.read(x) != 0) return false;
    value = x;
    return true;
}

// One finite number read free-format from the text of a file (its first item), the read status in
// IER: a file's line keeps the free-format rule, under which a comma separates items.
bool first_real_item(std::string_view text, float& value) {
    float x = std::numeric_limits<float>::quiet_NaN();
    base::FreeReader reader(text);
    reader.read(x);
    GLOBAL_VARIABLES::IER = reader.status();
    if (reader.status() != 0 || !std::isfinite(x)) return false;
    value = x;
    return true;
}

// The value of one coordinate word, typed in a keyword line or read from a file.
bool coordinate_value(std::string_view word, float& value, bool typed) {
    for (const Fraction& f : FRACTIONS) {
        if (word == f.text) {
            value = f.value;
            return true;
        }
        if (word.size() == f.text.size() + 1 && word.front() == '-' && word.substr(1) == f.text) {
            value = -f.value;
            return true;
        }
    }
    const std::size_t slash = word.find('/');
    if (slash == std::string_view::npos) return typed ? read_real_item(word, value) : first_real_item(word, value);
    double p = 0.0, q = 0.0;
    if (!whole_number(word.substr(0, slash), p) || !whole_number(word.substr(slash + 1), q) || q == 0.0)
        return false;
    value = static_cast<float>(p / q);
    return true;
}

// The first blank-separated word of the left-adjusted line, cut to 32 characters; the line
// keeps what follows that word's blank.
std::string next_word(std::string& line) {
    line = base::adjustl(line);
    const std::size_t blank = line.find(' ');
    std::string word = line.substr(0, blank);
    line = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    return base::cut(base::adjustl(word), WORD_LENGTH);
}

}  // namespace

int read_atom_coord(std::string& line, std::array<float, 3>& xyz, float& biso, float& occ_perc) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_ATOM_COORD");
    for (int k = 1; k <= 3; ++k) {
        const std::string word = next_word(line);
        if (!coordinate_value(word, xyz[static_cast<std::size_t>(k - 1)], false)) return k;
    }
    const std::string rest = base::cut(base::adjustl(line), WORD_LENGTH);
    int columns = 0;
    MACROS_MODULE::GET_NB_COL(rest, columns);
    // A column that reads as no finite number (NaN, Infinity) leaves its value, as one that does
    // not read at all.
    base::FreeReader reader(rest);
    const auto take = [&reader](float& value) {
        float x = value;
        reader.read(x);
        if (std::isfinite(x)) value = x;
    };
    if (columns == 1) {
        take(biso);
        occ_perc = 1.0f;
    } else if (columns == 2) {
        take(biso);
        take(occ_perc);
    }
    return 0;
}

bool coordinate_word(std::string_view word, float& value) { return coordinate_value(base::trim_view(word), value, true); }

bool typed_number(std::string_view text, double& value) { return typed_item(text, value); }
bool typed_number(std::string_view text, float& value) { return typed_item(text, value); }
bool typed_number(std::string_view text, int& value) { return typed_item(text, value); }

bool read_real_item(std::string_view text, float& value) {
    float x = std::numeric_limits<float>::quiet_NaN();
    const bool read = typed_number(text, x);
    GLOBAL_VARIABLES::IER = read ? 0 : 1;
    if (!read || !std::isfinite(x)) return false;
    value = x;
    return true;
}

}  // namespace ATOM_LINE

int GET_ATOM_COORD(std::string& LINE) {
    using namespace GLOBAL_VARIABLES;
    if (NB_ATOM < 1 || NB_ATOM > ATOM_COORD.size()) return -1;
    return ATOM_LINE::read_atom_coord(LINE, ATOM_COORD(NB_ATOM), ATOM_BISO(NB_ATOM), ATOM_OCC_PERC(NB_ATOM));
}
