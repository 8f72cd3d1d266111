// The settings section "[USER TRANSFORMATION MATRICES]": up to six matrices of the user's own,
// keys Mat1 to Mat6, each followed by its nine elements row by row and, after a "!", its
// description. Key K fills slot 39 + K of the transformation list and description K.
//
// The lines are read raw (no comment cut: the "!" introduces the description). A key that
// is not one of the six is passed over; a line without "=" or a blank line ends the block.
#include <algorithm>
#include <string>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace SETTINGS_FILE {

namespace {

using namespace MATRIX_LIST_MODULE;

constexpr int NB_SETTINGS_MATRICES = 6;

// Key number 1..6 of a key line, 0 for another key ("MAT_1", "mat 1" and "Mat1" are key 1).
int matrix_key(const KeyLine& k) {
    for (int K = 1; K <= NB_SETTINGS_MATRICES; ++K)
        if (key_is(k, "Mat" + base::fmt_I(K, 1))) return K;
    return 0;
}

// The nine elements, row by row (free format: blanks or commas between them; a "/" ends the
// list and the elements not read are 0). False when fewer than nine numbers stand before the
// end of the value or before the description.
bool read_matrix(std::string_view value, MATH_MODULE::Mat3& m) {
    MATH_MODULE::Mat3 work{};
    base::FreeReader reader(value, base::FreeReader::InPlace{});
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) reader.read(work(i, j));
    GLOBAL_VARIABLES::IER = reader.status();
    if (reader.status() != 0) return false;
    m = work;
    return true;
}

}  // namespace

void matrices_key_block() {
    NB_USER_MAT = 0;
    BlockLine block_line;
    while (next_block_line(block_line)) {
        // The description follows the "!": the line is taken whole.
        const std::string& line = block_line.raw;
        KeyLine k;
        if (!split_key_line(line, k)) continue;
        READ_LINE = line;
        KEYWORD_INI = k.key;
        INI_STRING = k.value_left();
        const int K = matrix_key(k);
        if (K == 0) continue;
        MATH_MODULE::Mat3 m;
        // An entry whose numbers cannot be read changes nothing: neither its slot, nor its
        // description, nor the count, so that slot 39 + n and description n stay together.
        if (!read_matrix(INI_STRING, m)) {
            name_value_not_taken(k);
            continue;
        }
        TRANSF_MAT(N_BUILTIN_MAT + K) = m;
        // The description follows the first "!"; a "!" at the very end keeps the one in
        // force; a line without "!" describes itself.
        const int L = base::len_trim(line);
        const int p = base::index(line, "!");
        if (p == 0) {
            USER_MAT_TEXT(K) = base::trim(without_leading_blanks(line));
        } else if (p != L) {
            USER_MAT_TEXT(K) = base::trim(without_leading_blanks(base::substr(line, p + 1, L)));
        }
        NB_USER_MAT = std::max(NB_USER_MAT, K);
    }
}

void matrices_end() {
    if (!dumping()) return;
    for (int n = 1; n <= NB_USER_MAT; ++n) dump("User matrix #" + base::fmt_I(n, 2), user_matrix_value(n));
}

}  // namespace SETTINGS_FILE
