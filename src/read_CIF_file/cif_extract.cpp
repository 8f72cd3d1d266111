// CIF_EXTRACT: one request word of the keyword, routed to the geometry extractors (with one
// retry in the reverse atom order and a message when nothing is found) or to the section
// printer.
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_extract.h"

namespace CIF_EXTRACT_TOOLS {

std::string input_cif() { return STRUCTURE_READ::items_cif(); }

bool input_cif_present() {
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(input_cif(), exists, "out");
    return exists;
}

namespace {

// The row of the values [first, last) of the loop.
GeometryRow row_of(const Text_Tools::Cif_Loop& loop, const std::vector<std::string_view>& lines, std::size_t first,
                   std::size_t last) {
    GeometryRow row;
    row.values.assign(loop.values.begin() + static_cast<std::ptrdiff_t>(first),
                      loop.values.begin() + static_cast<std::ptrdiff_t>(last));
    const std::size_t line = loop.value_lines[first];
    const bool alone = loop.value_lines[last - 1] == line && (first == 0 || loop.value_lines[first - 1] != line) &&
                       (last >= loop.value_lines.size() || loop.value_lines[last] != line) &&
                       loop.values[last - 1].find('\n') == std::string::npos;
    if (alone && line < lines.size()) {
        row.text = base::trim(lines[line]);
        return row;
    }
    for (const std::string& v : row.values) {
        if (!row.text.empty()) row.text += ' ';
        row.text += !v.empty() && v.find_first_of(" \t\n") == std::string::npos ? v : "'" + v + "'";
    }
    return row;
}

std::vector<GeometryRow> rows_of(const Text_Tools::Cif_Loop& loop, const std::vector<std::string_view>& lines) {
    std::vector<GeometryRow> rows;
    const std::size_t width = loop.names.size();
    if (width == 0) return rows;
    if (loop.left_over() == 0) {
        for (std::size_t first = 0; first < loop.values.size(); first += width)
            rows.push_back(row_of(loop, lines, first, first + width));
        return rows;
    }
    // Values that do not fill the last row: one row per line.
    for (std::size_t first = 0; first < loop.values.size();) {
        std::size_t last = first + 1;
        while (last < loop.values.size() && loop.value_lines[last] == loop.value_lines[first]) ++last;
        rows.push_back(row_of(loop, lines, first, last));
        first = last;
    }
    return rows;
}

// The rows already named in this request.
std::set<std::string> named_rows;

}  // namespace

bool first_naming(const std::string& row) { return named_rows.insert(row).second; }

void forget_short_rows() { named_rows.clear(); }

bool for_each_geometry_loop(
    const std::vector<std::string_view>& names,
    const std::function<void(const Text_Tools::Cif_Loop&, const std::vector<GeometryRow>&)>& visit) {
    std::vector<std::string> held;
    std::string_view record;
    while (base::read_line_view(CIF_UNIT, record) == 0) {
        if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
        held.emplace_back(record);
    }
    const std::vector<std::string_view> lines(held.begin(), held.end());
    const std::vector<bool> in_text_field = Text_Tools::Cif_Text_Field_Lines(lines);
    bool found = false;
    std::vector<Text_Tools::Cif_Word> words;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (in_text_field[i]) continue;
        Text_Tools::Cif_Line_Words(lines[i], words);
        if (words.empty() || words.front().quoted || !base::iequal_trim(words.front().text, "loop_")) continue;
        const Text_Tools::Cif_Loop loop = Text_Tools::Cif_Read_Loop(lines, i);
        bool holds = !loop.names.empty();
        for (const std::string_view name : names) holds = holds && loop.has(name);
        if (holds) {
            found = true;
            // A row whose quote is never closed is named with its line; the rows after it are read.
            for (const std::size_t b : loop.broken_lines)
                if (first_naming("line " + std::to_string(b + 1)))
                    IO_MODULE::WRITE_INFO("! line " + std::to_string(b + 1) +
                                          " of the CIF: a quote never closed; the row is skipped: " +
                                          base::trim(lines[b]));
            visit(loop, rows_of(loop, lines));
        }
        if (loop.end_line <= i) break;
        i = loop.end_line - 1;
    }
    return found;
}

}  // namespace CIF_EXTRACT_TOOLS

namespace {

// The atom texts in their current order, joined by " - ", whole (four texts of four
// characters need 25).
template <class Atoms>
std::string joined(const Atoms& atoms) {
    std::string text;
    for (const std::string& a : atoms) {
        if (!text.empty()) text += " - ";
        text += base::trim(a);
    }
    return text;
}

// The extractor, then once more with the atoms in reverse order (a bond, angle or torsion
// read from its other end is the same one, a torsion with the same sign); the reversal stays.
template <class Atoms>
void geometry(bool (*extractor)(int&), Atoms& atoms, std::string_view what) {
    int count = 0;
    if (!extractor(count)) return;
    if (count != 0) return;
    for (int i = 1, j = Atoms::size(); i < j; ++i, --j) std::swap(atoms(i), atoms(j));
    if (!extractor(count)) return;
    if (count != 0) return;
    IO_MODULE::REFUSE_FRAMED("  No " + joined(atoms) + " " + std::string(what) + " founded in the CIF file !!");
}

}  // namespace

void CIF_EXTRACT(std::string_view section) {
    using namespace GLOBAL_VARIABLES;
    const std::string_view word = base::trim_view(section);
    static constexpr std::string_view kSections[] = {"SID",  "ACQ",   "ADP",    "SG",     "CELL",
                                                     "CHEM", "ATOMS", "DEVICE", "PELMOX", "CRYSTAL"};
    bool known = word == "DIST" || word == "ANG" || word == "TORS";
    for (std::string_view s : kSections) known = known || word == s;
    if (!known) return;
    // A CIF removed since READ_CIF is reported once, with no retry.
    if (!CIF_EXTRACT_TOOLS::input_cif_present()) return;

    CIF_EXTRACT_TOOLS::forget_short_rows();
    if (word == "DIST") geometry(CIF_EXTRACT_DIST, CIF_EXTRACT_DIST_ATOM, "bonds");
    else if (word == "ANG") geometry(CIF_EXTRACT_ANG, CIF_EXTRACT_ANG_ATOM, "angles");
    else if (word == "TORS") geometry(CIF_EXTRACT_TORS, CIF_EXTRACT_TORS_ATOM, "torsion angles");
    else CIF_EXTRACT_FROM_CIF(word);
}
