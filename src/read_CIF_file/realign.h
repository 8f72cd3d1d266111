// Internal to the read_CIF_file unit: the aligned rewrite of the loops of an archive CIF. The
// archive builder and the archive completion (src/create_archive_CIF) include it too, for the
// loop rewrite, the row splitting and the fit rule (split_values, lay_out), so that both lay
// out rows alike.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/Text_Tools/CifScan.h"

namespace ARCHIVE_REALIGN {

using Lines = std::vector<std::string_view>;

// A loop row cut short: its place among the rows given and its count of values.
struct ShortRow {
    std::size_t index = 0;
    std::size_t count = 0;
};
// The rows (one per line) of a loop of n items, when their values do not make whole rows (a
// file cut inside the loop): each row of fewer than n values becomes its values followed by
// "?" up to n, held in store, and is listed. Comment rows ("#") hold no values. Nothing
// changes when the values make whole rows (a row may run over lines), when a row opens a
// text field (";"), or when n is 0.
std::vector<ShortRow> complete_short_rows(Lines& rows, std::size_t n, std::deque<std::string>& store);
// "! <file> line <line>: <count> of <n> values; the row is completed with "?"".
void say_completed(std::string_view file, std::size_t line, std::size_t count, std::size_t n);

// One row of the atom-site layout table.
struct AtomSiteLayout {
    char flags;     // 'P': a flag column whose value holds "P"; 'N': one without; '0': no column
    char type;      // '2': type symbol second; 'L': last
    int count;      // the item count, 0 for any other than 12 and 15
    char one_char;  // the tested value is one character long: 'Y', 'N', '-' not tested
    std::string_view fields;
};
extern const std::array<AtomSiteLayout, 24> kAtomSiteLayouts;

// The layout of an atom-site row, or nullptr when the loop or the row fits none.
const AtomSiteLayout* atom_site_layout(const std::vector<std::string_view>& values);

// One value of a row: its text (quotes kept) and whether it was quoted.
struct Value {
    std::string_view text;
    bool quoted = false;
};
// The values of a row, separated by blanks or tabs; a quoted value runs to its closing quote
// followed by a blank or the end of the line.
std::vector<Value> split_values(std::string_view row);

// One field of an aligned line: lead blanks, then the value left-aligned in width characters;
// a field without value is one blank.
struct Field {
    int lead = 0;
    int width = 0;
    bool takes_value = true;
};
// The values laid out in the fields, in order. A value too long to leave a blank before the
// next value gets, for this row, a field of its length plus one; nothing is ever cut.
std::string lay_out(const std::vector<Field>& fields, const std::vector<std::string_view>& values);

// The realignment that line `at` of the scanned lines starts, if any (the line opens a name of a
// loop's header, one name a line): it writes its header lines and aligned rows on the unit and
// returns the index of the line that ended its rows (the line of the word that ends the loop, or
// an empty line before it; lines.size() at the end of the archive); -1 when the line starts
// none. The loop positions come from the lookups
// run on the archive (ATOM_SITE_NB_ITEM, NUMOR_*); format80 lets atom-site and anisotropic
// rows exceed 80 characters.
int realign_loop(const Text_Tools::Cif_Scan& scan, int at, int unit, bool format80);

}  // namespace ARCHIVE_REALIGN
