// The loops of a CIF laid out as the archive's walkers read them: the header and the rows come
// from the one loop rule, so that a layout it reads (names on the "loop_" line, a first row on
// the last name's line, blank lines before or among the rows) gives the same lines as the plain
// one.
#include "src/create_archive_CIF/plain_loops.h"

#include <algorithm>

#include "zanf/Text_Tools/CifTokens.h"

namespace ARCHIVE_BUILDER {

const LoopSpan* PlainLayout::loop_at(std::size_t at) const {
    const auto it = std::lower_bound(loops.begin(), loops.end(), at, [](const LoopSpan& s, std::size_t a) { return s.at < a; });
    return it != loops.end() && it->at == at ? &*it : nullptr;
}

PlainLayout plain_loop_layout(const std::vector<std::string_view>& lines, std::deque<std::string>& store) {
    PlainLayout out;
    out.lines.reserve(lines.size());
    out.from.reserve(lines.size());
    const auto add = [&](std::string_view line, std::size_t at) {
        out.lines.push_back(line);
        out.from.push_back(at);
    };
    const std::vector<bool> text = Text_Tools::Cif_Text_Field_Lines(lines);
    std::vector<Text_Tools::Cif_Word> words;
    for (std::size_t i = 0; i < lines.size();) {
        if (text[i] || !Text_Tools::Cif_Line_Opens_Loop(lines[i])) {
            add(lines[i], i);
            ++i;
            continue;
        }
        Text_Tools::Cif_Loop loop = Text_Tools::Cif_Read_Loop(lines, i);
        if (loop.names.empty()) {
            add(lines[i], i);
            ++i;
            continue;
        }
        const std::size_t own = Text_Tools::Cif_Own_Names(lines, loop);
        if (own < loop.names.size()) {
            loop.names.resize(own);
            loop.name_lines.resize(own);
            loop.values.clear();
        }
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
        if (rows) {
            const std::size_t last = loop.value_lines.back();
            rows_end = last + 1 + static_cast<std::size_t>(std::count(loop.values.back().begin(), loop.values.back().end(), '\n'));
            if (Text_Tools::Cif_Text_Field_Delimiter(lines[last])) ++rows_end;
            rows_end = std::min(rows_end, lines.size());
            // A blank line between the names and the rows, or between rows, is none of its values.
            for (std::size_t k = last_name + 1; plain && k < rows_end; ++k)
                if (!text[k] && Text_Tools::Cif_Left_Adjusted(lines[k]).empty()) plain = false;
        }
        if (plain) {
            for (std::size_t k = i; k <= last_name; ++k) add(lines[k], k);
            span.header_end = out.lines.size();
            for (std::size_t k = last_name + 1; k < (rows ? first : last_name + 1); ++k) add(lines[k], k);
            span.rows_from = out.lines.size();
            for (std::size_t k = rows ? first : rows_end; k < rows_end; ++k) add(lines[k], k);
            span.rows_end = out.lines.size();
            out.loops.push_back(std::move(span));
            i = rows ? rows_end : last_name + 1;
            continue;
        }
        add(store.emplace_back("loop_"), i);
        for (std::size_t k = 0; k < loop.names.size(); ++k) add(store.emplace_back(loop.names[k]), loop.name_lines[k]);
        span.header_end = out.lines.size();
        if (!rows) {
            span.rows_from = span.rows_end = out.lines.size();
            out.loops.push_back(std::move(span));
            i = last_name + 1;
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
        add(place == 0 ? lines[first] : std::string_view(store.emplace_back(lines[first].substr(place))), first);
        for (std::size_t k = first + 1; k < rows_end; ++k)
            if (text[k] || !Text_Tools::Cif_Left_Adjusted(lines[k]).empty()) add(lines[k], k);
        span.rows_end = out.lines.size();
        out.loops.push_back(std::move(span));
        i = rows_end;
    }
    return out;
}

ItemSpan item_span(const std::vector<std::string_view>& lines, std::size_t at) {
    ItemSpan span{at, false};
    if (at >= lines.size()) return span;
    std::vector<Text_Tools::Cif_Word> words;
    if (!Text_Tools::Cif_Line_Words(lines[at], words) || words.empty() || words.front().quoted ||
        words.front().text.empty() || words.front().text.front() != '_')
        return span;
    Text_Tools::Cif_Item item;
    if (!Text_Tools::Cif_Item_Value(lines, at, words.front().text, item)) return span;
    span.looped = item.looped;
    // A field never closed runs to the last line.
    if (!item.looped) span.last = std::max(at, std::min(item.end_line, lines.size() - 1));
    return span;
}

}  // namespace ARCHIVE_BUILDER
