// The aligned rows of the loops of a completed archive: signs and decimal points of the
// numeric columns one under the other, the other columns in fixed widths. A row is only laid
// out when that cannot change what a reader takes from it: it must split into exactly the
// loop's values, none quoted and none longer than 16 characters; any other row is copied.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/cif_writing.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/realign.h"
#include "zanf/Text_Tools/CifScan.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace ARCHIVE_REALIGN {

namespace {

constexpr int kLongMax = 11;
constexpr int kLenMax = kLongMax + 1;
constexpr std::size_t kLongestValue = 16;

bool separates(char c) { return c == ' ' || c == '\t'; }

// The values when the row is exactly k plain values (unquoted, at most 16 characters).
bool plain_values(std::string_view row, std::size_t k, std::vector<std::string_view>& values) {
    const std::vector<Value> all = split_values(row);
    if (all.size() != k) return false;
    values.clear();
    for (const Value& v : all) {
        if (v.quoted || v.text.size() > kLongestValue) return false;
        values.push_back(v.text);
    }
    return true;
}

std::vector<Field> parse_fields(std::string_view text, const std::vector<FmtCell>& cells) {
    std::vector<Field> fields;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view item = base::trim_view(Text_Tools::Cif_Left_Adjusted(text.substr(at, end - at)));
        if (item == "C") {
            for (const FmtCell& c : cells) fields.push_back({c.b, c.w, true});
        } else {
            int w = 0;
            base::read_free(item, w);
            fields.push_back({0, w, true});
        }
        at = end + 1;
    }
    return fields;
}

std::size_t value_fields(const std::vector<Field>& fields) {
    std::size_t n = 0;
    for (const Field& f : fields) n += f.takes_value ? 1 : 0;
    return n;
}

// The GET_FMT cells of the n values from position `from`; none when the row holds fewer (its
// loop's names and the lookups run on the archive may promise more values than a damaged row
// has): the caller then copies the row as it stands.
std::vector<FmtCell> cells_of(const std::vector<std::string_view>& values, std::size_t from, int n, int mode) {
    if (n <= 0 || from > values.size() || values.size() - from < static_cast<std::size_t>(n)) return {};
    std::vector<std::string> texts;
    for (int k = 0; k < n; ++k) texts.emplace_back(values[from + static_cast<std::size_t>(k)]);
    std::vector<FmtCell> cells;
    GET_FMT(n, texts, cells, mode);
    return cells;
}

std::vector<Field> plain(std::initializer_list<int> widths) {
    std::vector<Field> fields;
    for (const int w : widths) fields.push_back(w == 1 ? Field{0, 1, false} : Field{0, w, true});
    return fields;
}

class Realigner {
public:
    Realigner(const Text_Tools::Cif_Scan& scan, int unit, bool format80)
        : scan_(scan), lines_(scan.lines()), unit_(unit), format80_(format80) {}

    int run(int at) {
        // The loop's name that opens the line (one name a line in the plain layout of a loop).
        const auto [first, last] = scan_.names_on_line(static_cast<std::size_t>(at));
        if (first == last || scan_.in_text_field(static_cast<std::size_t>(at)) ||
            scan_.names()[first].loop == Text_Tools::Cif_Scan::none)
            return -1;
        name_ = first;
        const std::string_view line = scan_.names()[first].name;
        if (contains(line, "_atom_type_scat_source")) return rows(at, 0, [&](std::string_view r) { return atom_type(r); });
        if (contains(line, "_atom_site_label"))
            return rows(at, header_lines_after(at), [&](std::string_view r) { return atom_site(r); });
        if (contains(line, "_atom_site_aniso_label"))
            return rows(at, header_lines_after(at), [&](std::string_view r) { return aniso(r); });
        if (contains(line, "_geom_bond_publ_flag"))
            return rows(at, 0, [&](std::string_view r) { return fixed(r, plain({5, 5, 12, 12, 12})); });
        if (contains(line, "_geom_angle_publ_flag")) return rows(at, 0, [&](std::string_view r) { return angle(r); });
        if (contains(line, "_geom_torsion_publ_flag"))
            return rows(at, 0, [&](std::string_view r) { return torsion(r); });
        if (contains(line, "_geom_hbond_site_symmetry_A"))
            return rows(at, 0, [&](std::string_view r) { return fixed(r, plain({5, 5, 5, 12, 12, 12, 12, 6})); });
        return -1;
    }

private:
    // The loop's name is the item (case is not significant).
    static bool contains(std::string_view name, std::string_view item) { return base::iequal_trim(name, item); }

    void write(std::string_view text) const { WRITE_CIF(unit_, text); }

    // The lines of the loop's header after its name on line `at` up to its first row, by the one
    // loop rule (the names over blank and comment lines); 0 outside a loop's header.
    int header_lines_after(int at) const {
        const Text_Tools::Cif_Scan_Loop& loop = scan_.loops()[scan_.names()[name_].loop];
        return std::max(static_cast<int>(loop.rows_line) - at - 1, 0);
    }

    // The header line, `more` header lines copied, the rows each laid out by layout (which
    // gives the line to write), then an empty line. The rows end where the loop does, as the
    // scan reads it, or before that at an empty line or a name outside a text field.
    template <typename Layout>
    int rows(int at, int more, Layout layout) {
        const int n = static_cast<int>(lines_.size());
        const int end = static_cast<int>(std::min(scan_.loops()[scan_.names()[name_].loop].end_line, lines_.size()));
        write(lines_[static_cast<std::size_t>(at)]);
        int i = at + 1;
        for (int k = 0; k < more && i < n; ++k, ++i) write(lines_[static_cast<std::size_t>(i)]);
        // An empty line, or a line of the header's names after this one (its rows come after them),
        // ends the rows.
        const auto ends = [&](int k) {
            const std::size_t line = static_cast<std::size_t>(k);
            if (scan_.in_text_field(line)) return false;
            const auto [first, last] = scan_.names_on_line(line);
            return first < last || Text_Tools::Cif_Left_Adjusted(lines_[line]).empty();
        };
        for (; i < end && !ends(i); ++i) write(layout(lines_[static_cast<std::size_t>(i)]));
        base::write_line(unit_, "");
        return i;
    }

    std::string fixed(std::string_view row, const std::vector<Field>& fields) {
        if (!plain_values(row, value_fields(fields), values_)) return std::string(row);
        return lay_out(fields, values_);
    }

    // Symbol, description and the two dispersion terms, then the source text as it stands.
    std::string atom_type(std::string_view row) {
        const std::vector<Value> all = split_values(row);
        if (all.size() != 5) return std::string(row);
        values_.clear();
        for (std::size_t k = 0; k < 4; ++k) {
            if (all[k].quoted || all[k].text.size() > kLongestValue) return std::string(row);
            values_.push_back(all[k].text);
        }
        values_.push_back(all[4].text);
        std::vector<Field> fields = base::char_at(values_[2], 1) == '-' ? plain({4, 4, 8, 1, 8}) : plain({4, 4, 1, 8, 8});
        fields.push_back({0, static_cast<int>(all[4].text.size()), true});
        return lay_out(fields, values_);
    }

    std::string atom_site(std::string_view row) {
        const std::string as_read(base::trim_view(row));
        if (ATOM_SITE_NB_ITEM < 5 || !plain_values(row, static_cast<std::size_t>(ATOM_SITE_NB_ITEM), values_))
            return as_read;
        const AtomSiteLayout* layout = atom_site_layout(values_);
        if (layout == nullptr) return as_read;
        // The four cells take the values where "C" stands: after the label, and after the type
        // symbol when it is second.
        const std::size_t from = layout->type == '2' ? 2 : 1;
        const std::vector<FmtCell> cells = cells_of(values_, from, 4, 0);
        if (cells.size() != 4) return as_read;
        const std::vector<Field> fields = parse_fields(layout->fields, cells);
        if (value_fields(fields) != values_.size()) return as_read;
        const std::string aligned = lay_out(fields, values_);
        return base::len_trim(aligned) <= 80 || format80_ ? aligned : as_read;
    }

    std::string aniso(std::string_view row) {
        const std::string adjusted(base::trim_view(Text_Tools::Cif_Left_Adjusted(row)));
        if (!plain_values(adjusted, 7, values_)) return adjusted;
        const std::vector<FmtCell> cells = cells_of(values_, 1, 6, 0);
        if (cells.size() != 6) return adjusted;
        std::vector<Field> fields = plain({4});
        for (const FmtCell& c : cells) fields.push_back({c.b, c.w, true});
        const std::string aligned = lay_out(fields, values_);
        return base::len_trim(aligned) <= 80 || format80_ ? aligned : adjusted;
    }

    std::string angle(std::string_view row) {
        if (!plain_values(row, 7, values_)) return std::string(row);
        const std::vector<FmtCell> cells = cells_of(values_, 3, 1, 100);
        if (cells.empty()) return std::string(row);
        std::vector<Field> fields = plain({5, 5, 5});
        fields.push_back({cells.front().b, cells.front().w, true});
        for (const int w : {8, 8, 8}) fields.push_back({0, w, true});
        return lay_out(fields, values_);
    }

    std::string torsion(std::string_view row) {
        if (!plain_values(row, 10, values_)) return std::string(row);
        const std::vector<FmtCell> cells = cells_of(values_, 4, 1, -100);
        if (cells.empty()) return std::string(row);
        std::vector<Field> fields = plain({5, 5, 5, 5});
        fields.push_back({cells.front().b, cells.front().w, true});
        fields.push_back({0, 1, false});
        for (const int w : {8, 8, 8, 8, 8}) fields.push_back({0, w, true});
        return lay_out(fields, values_);
    }

    const Text_Tools::Cif_Scan& scan_;
    const Lines& lines_;
    std::size_t name_ = 0;  // the loop's name on the line the realignment starts at
    int unit_;
    bool format80_;
    std::vector<std::string_view> values_;
};

}  // namespace

std::vector<ShortRow> complete_short_rows(Lines& rows, std::size_t n, std::deque<std::string>& store) {
    if (n == 0) return {};
    std::vector<std::size_t> counts;
    std::size_t total = 0;
    std::vector<Text_Tools::Cif_Word> words;
    for (const std::string_view row : rows) {
        if (base::char_at(row, 1) == ';') return {};
        // The values of the row as CIF reads them: a comment after them is none.
        Text_Tools::Cif_Line_Words(row, words);
        counts.push_back(words.size());
        total += counts.back();
    }
    if (total % n == 0) return {};
    std::vector<ShortRow> completed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (counts[i] >= n || counts[i] == 0) continue;
        std::string text(base::trim_view(Text_Tools::Cif_Line_Before_Comment(rows[i])));
        for (std::size_t k = counts[i]; k < n; ++k) text += " ?";
        rows[i] = store.emplace_back(std::move(text));
        completed.push_back({i, counts[i]});
    }
    return completed;
}

void say_completed(std::string_view file, std::size_t line, std::size_t count, std::size_t n) {
    IO_MODULE::WRITE_INFO("! " + std::string(file) + " line " + std::to_string(line) + ": " + std::to_string(count) +
                          " of " + std::to_string(n) + " values; the row is completed with \"?\"");
}

std::vector<Value> split_values(std::string_view row) {
    std::vector<Value> values;
    std::size_t i = 0;
    const std::size_t n = row.size();
    while (i < n) {
        while (i < n && separates(row[i])) ++i;
        if (i >= n) break;
        const char q = row[i];
        if (q == '\'' || q == '"') {
            std::size_t k = i + 1;
            while (k < n && !(row[k] == q && (k + 1 == n || separates(row[k + 1])))) ++k;
            const std::size_t end = k < n ? k + 1 : n;
            values.push_back({row.substr(i, end - i), true});
            i = end;
            continue;
        }
        std::size_t k = i;
        while (k < n && !separates(row[k])) ++k;
        values.push_back({row.substr(i, k - i), false});
        i = k;
    }
    return values;
}

std::string lay_out(const std::vector<Field>& fields, const std::vector<std::string_view>& values) {
    std::string line;
    std::size_t v = 0;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const Field& field = fields[f];
        if (!field.takes_value) {
            line.push_back(' ');
            continue;
        }
        const std::string_view value = v < values.size() ? values[v] : std::string_view{};
        ++v;
        // The blanks that stand before the next value whatever this one's length.
        int gap = -1;
        if (f + 1 < fields.size()) gap = fields[f + 1].takes_value ? fields[f + 1].lead : 1;
        std::size_t width = static_cast<std::size_t>(field.width);
        if (gap == 0 && value.size() >= width) width = value.size() + 1;
        if (value.size() > width) width = value.size();
        line.append(static_cast<std::size_t>(field.lead), ' ');
        line.append(value);
        line.append(width - value.size(), ' ');
    }
    return line;
}

const AtomSiteLayout* atom_site_layout(const std::vector<std::string_view>& values) {
    const int count = static_cast<int>(values.size());
    const auto value = [&](int column) -> std::string_view {
        return column >= 1 && column <= count ? values[static_cast<std::size_t>(column - 1)] : std::string_view{};
    };
    char flags = '0';
    if (NUMOR_REFINEMENT_FLAGS != 0) flags = value(NUMOR_REFINEMENT_FLAGS).find('P') != std::string_view::npos ? 'P' : 'N';
    char type = 0;
    if (NUMOR_H_TYPE_SYMBOL == 2) type = '2';
    else if (NUMOR_H_TYPE_SYMBOL == count && count > 0) type = 'L';
    if (type == 0) return nullptr;
    const int tested = flags == '0' ? NUMOR_OCCUPANCY : NUMOR_MULTIPLICITY;
    for (const AtomSiteLayout& layout : kAtomSiteLayouts) {
        if (layout.flags != flags || layout.type != type) continue;
        const bool listed = layout.count == count;
        const bool other = layout.count == 0 && count != 12 && count != 15;
        if (!listed && !other) continue;
        if (layout.one_char != '-') {
            if (tested < 1 || tested > count) return nullptr;
            const char one = value(tested).size() == 1 ? 'Y' : 'N';
            if (layout.one_char != one) continue;
        }
        return &layout;
    }
    return nullptr;
}

int realign_loop(const Text_Tools::Cif_Scan& scan, int at, int unit, bool format80) {
    return Realigner(scan, unit, format80).run(at);
}

}  // namespace ARCHIVE_REALIGN

void GET_FMT(int N, const std::vector<std::string>& STRING, std::vector<FmtCell>& FMT_, int MODE) {
    using GLOBAL_VARIABLES::IER;
    FMT_.clear();
    float VALUE = 0.0f;
    for (int i = 0; i < N && i < static_cast<int>(STRING.size()); ++i) {
        const std::string_view text = STRING[static_cast<std::size_t>(i)];
        const std::size_t paren = text.find('(');
        IER = base::read_free(paren == std::string_view::npos ? text : text.substr(0, paren), VALUE);
        const bool minus = base::char_at(text, 1) == '-';
        int b = -1;
        if (MODE == 0) {
            b = minus ? 0 : 1;
        } else if (MODE == 100) {
            b = VALUE > 99.99f ? 0 : 1;
        } else if (MODE == -100) {
            if (VALUE < -99.99f) b = 0;
            else if (VALUE < -9.99f) b = 1;
            else if (minus) b = 2;
            else if (VALUE < 9.99f) b = 3;
            else if (VALUE < 99.99f) b = 2;
            else b = 1;
        }
        if (b < 0) continue;
        FMT_.push_back({b, ARCHIVE_REALIGN::kLenMax + 1 - b});
    }
}
