// The loops of a CIF laid out as the archive's walkers read them: the header and the rows come
// from the one loop rule, so that a layout it reads (names on the "loop_" line, a first row on
// the last name's line, blank lines before or among the rows) gives the same lines as the plain
// one.
#include "src/create_archive_CIF/plain_loops.h"

#include <algorithm>

#include "zanf/Text_Tools/CifScan.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace ARCHIVE_BUILDER {

const LoopSpan* PlainLayout::loop_at(std::size_t at) const {
    const auto it = std::lower_bound(loops.begin(), loops.end(), at, [](const LoopSpan& s, std::size_t a) { return s.at < a; });
    return it != loops.end() && it->at == at ? &*it : nullptr;
}

namespace {

constexpr std::size_t kWhole = std::string_view::npos;

// The text of a line from `from` to `to` (kWhole: its end), without the blanks that end it.
std::string_view piece(std::string_view line, std::size_t from, std::size_t to) {
    std::string_view t = line.substr(std::min(from, line.size()), to == kWhole ? kWhole : to - std::min(from, to));
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

}  // namespace

PlainLayout plain_loop_layout(const std::vector<std::string_view>& lines, std::deque<std::string>& store) {
    const Text_Tools::Cif_Scan scan(lines);
    PlainLayout out;
    out.lines.reserve(lines.size());
    out.from.reserve(lines.size());
    const auto add = [&](std::string_view line, std::size_t at) {
        out.lines.push_back(line);
        out.from.push_back(at);
    };
    // A part of a line kept as a line of its own.
    const auto add_piece = [&](std::string_view text, std::size_t at) { add(store.emplace_back(text), at); };
    // The text of line i from column `from` to `to`, outside loops: each item on a line of its
    // own, the line cut before each data name that does not open it (the text before the first
    // name, the value of an item above, on a line of its own too). A line that needs no cut is
    // kept as it stands.
    const auto outside = [&](std::size_t i, std::size_t from, std::size_t to) {
        const std::string_view line = lines[i];
        std::vector<std::size_t> cuts;
        if (!scan.in_text_field(i)) {
            const auto [first, last] = scan.names_on_line(i);
            for (std::size_t k = first; k < last; ++k) {
                const Text_Tools::Cif_Scan_Name& n = scan.names()[k];
                if (n.column >= from && (to == kWhole || n.column < to)) cuts.push_back(n.column);
            }
        }
        const std::size_t opens = line.size() - Text_Tools::Cif_Left_Adjusted(line).size();
        const bool whole = from == 0 && to == kWhole && (cuts.empty() || (cuts.size() == 1 && cuts.front() == opens));
        if (whole) {
            add(line, i);
            return;
        }
        if (cuts.empty() || cuts.front() > from) {
            const std::string_view before = piece(line, from, cuts.empty() ? to : cuts.front());
            if (!Text_Tools::Cif_Left_Adjusted(before).empty()) add_piece(from == 0 ? before : Text_Tools::Cif_Left_Adjusted(before), i);
        }
        for (std::size_t c = 0; c < cuts.size(); ++c) add_piece(piece(line, cuts[c], c + 1 < cuts.size() ? cuts[c + 1] : to), i);
    };
    const std::vector<bool> text = scan.text_field_lines();
    std::vector<Text_Tools::Cif_Word> words;
    // The place up to which the lines are laid out: line i from column `column` on is next.
    std::size_t i = 0, column = 0;
    for (std::size_t index = 0; index < scan.loops().size(); ++index) {
        const Text_Tools::Cif_Scan_Loop& at = scan.loops()[index];
        if (at.name_count == 0) continue;
        for (; i < at.line; ++i, column = 0) outside(i, column, kWhole);
        if (at.column > column) outside(i, column, at.column);
        Text_Tools::Cif_Loop loop = scan.read_loop(index);
        if (loop.names.empty()) continue;
        // A loop without values (a list written without rows, whose last names the scan handed
        // on to the items after it as their own) holds none of theirs.
        if (at.values == 0) loop.values.clear();
        LoopSpan span;
        span.at = out.lines.size();
        span.names = loop.names;
        const std::size_t last_name = loop.name_lines.back();
        const bool rows = !loop.values.empty();
        const std::size_t first = rows ? loop.value_lines.front() : last_name + 1;
        // The plain layout: "loop_" alone, one name a line, the first value first in its line.
        Text_Tools::Cif_Line_Words(lines[i], words);
        bool plain = words.size() == 1 && first > last_name;
        for (std::size_t k = 0; plain && k < loop.name_lines.size(); ++k) {
            Text_Tools::Cif_Line_Words(lines[loop.name_lines[k]], words);
            plain = words.size() == 1 && loop.name_lines[k] > i;
        }
        // The line after the last value (a text field to its closing line).
        std::size_t rows_end = first;
        // Where the word that ends the loop stands, when it shares the line of its last value or
        // name: the rest of that line is laid out after the loop.
        std::size_t rest_line = kWhole, rest_column = 0;
        const std::size_t last_line = rows ? loop.value_lines.back() : last_name;
        const bool last_field = rows && Text_Tools::Cif_Text_Field_Delimiter(lines[last_line]);
        if (at.end_line == last_line && at.end_column > 0 && !last_field) {
            rest_line = at.end_line;
            rest_column = at.end_column;
            plain = false;
        }
        if (rows) {
            rows_end = last_line + 1 + static_cast<std::size_t>(std::count(loop.values.back().begin(), loop.values.back().end(), '\n'));
            if (last_field) ++rows_end;
            rows_end = std::min(rows_end, lines.size());
            // A blank line between the names and the rows, or between rows, is none of its values.
            for (std::size_t k = last_name + 1; plain && k < rows_end; ++k)
                if (!text[k] && Text_Tools::Cif_Left_Adjusted(lines[k]).empty()) plain = false;
        }
        // Line k of the rows from column `from` on (kept as it stands from its start), the line of
        // the word that ends the loop cut before that word.
        const auto row_line = [&](std::size_t k, std::size_t from) {
            if (k == rest_line) {
                const std::string_view cut = piece(lines[k], from, rest_column);
                if (!Text_Tools::Cif_Left_Adjusted(cut).empty()) add_piece(cut, k);
            } else if (from == 0) {
                add(lines[k], k);
            } else {
                add_piece(lines[k].substr(from), k);
            }
        };
        if (plain) {
            for (std::size_t k = i; k <= last_name; ++k) add(lines[k], k);
            span.header_end = out.lines.size();
            for (std::size_t k = last_name + 1; k < (rows ? first : last_name + 1); ++k) add(lines[k], k);
            span.rows_from = out.lines.size();
            for (std::size_t k = rows ? first : rows_end; k < rows_end; ++k) add(lines[k], k);
            span.rows_end = out.lines.size();
            out.loops.push_back(std::move(span));
            i = rows ? rows_end : last_name + 1;
            column = 0;
            continue;
        }
        add(store.emplace_back("loop_"), i);
        for (std::size_t k = 0; k < loop.names.size(); ++k) add(store.emplace_back(loop.names[k]), loop.name_lines[k]);
        span.header_end = out.lines.size();
        if (!rows) {
            span.rows_from = span.rows_end = out.lines.size();
            out.loops.push_back(std::move(span));
            i = last_name + 1;
            column = 0;
            if (rest_line != kWhole) {
                i = rest_line;
                column = rest_column;
            }
            continue;
        }
        // The comment lines among the names and before the rows stay before the rows.
        for (std::size_t k = i + 1; k < first; ++k)
            if (std::find(loop.name_lines.begin(), loop.name_lines.end(), k) == loop.name_lines.end() &&
                !Text_Tools::Cif_Left_Adjusted(lines[k]).empty())
                add(lines[k], k);
        span.rows_from = out.lines.size();
        // The first row from the first value's place in its line.
        const std::size_t place = loop.value_columns.front();
        row_line(first, place);
        for (std::size_t k = first + 1; k < rows_end; ++k)
            if (text[k] || !Text_Tools::Cif_Left_Adjusted(lines[k]).empty()) row_line(k, 0);
        span.rows_end = out.lines.size();
        out.loops.push_back(std::move(span));
        i = rows_end;
        column = 0;
        if (rest_line != kWhole) {
            i = rest_line;
            column = rest_column;
        }
    }
    for (; i < lines.size(); ++i, column = 0) outside(i, column, kWhole);
    return out;
}

ItemSpan item_span(const Text_Tools::Cif_Scan& scan, std::size_t at) {
    ItemSpan span{at, false};
    const std::vector<std::string_view>& lines = scan.lines();
    if (at >= lines.size() || scan.in_text_field(at)) return span;
    const auto [first, last] = scan.names_on_line(at);
    if (first == last) return span;
    const Text_Tools::Cif_Scan_Name& n = scan.names()[first];
    span.looped = n.loop != Text_Tools::Cif_Scan::none;
    // A field never closed runs to the last line.
    if (!span.looped) span.last = std::max(at, std::min(n.end_line, lines.size() - 1));
    return span;
}

}  // namespace ARCHIVE_BUILDER
