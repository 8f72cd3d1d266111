// The loops of a CIF laid out as the archive's walkers read them: the header and the rows come
// from the one loop rule, so that a layout it reads (names on the "loop_" line, a first row on
// the last name's line, blank lines before or among the rows) gives the same lines as the plain
// one.
#include "src/create_archive_CIF/plain_loops.h"

#include <algorithm>

#include "base/Text.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace ARCHIVE_BUILDER {

namespace {

bool blank(std::string_view line) { return Text_Tools::Cif_Left_Adjusted(line).empty(); }

// Where the first value of the loop stands in its line: after the "loop_" word and the names
// that share the line with it.
std::size_t first_value_place(std::string_view line, std::size_t words_before) {
    std::vector<Text_Tools::Cif_Word> words;
    Text_Tools::Cif_Line_Words(line, words);
    if (words_before >= words.size()) return 0;
    const Text_Tools::Cif_Word& w = words[words_before];
    return static_cast<std::size_t>(w.text.data() - line.data()) - (w.quoted ? 1 : 0);
}

}  // namespace

std::vector<std::string_view> plain_loop_layout(const std::vector<std::string_view>& lines,
                                                std::deque<std::string>& store, std::vector<std::size_t>& from) {
    std::vector<std::string_view> out;
    from.clear();
    out.reserve(lines.size());
    from.reserve(lines.size());
    const auto add = [&](std::string_view line, std::size_t at) {
        out.push_back(line);
        from.push_back(at);
    };
    const std::vector<bool> text = Text_Tools::Cif_Text_Field_Lines(lines);
    std::vector<Text_Tools::Cif_Word> words;
    for (std::size_t i = 0; i < lines.size();) {
        if (text[i] || !Text_Tools::Cif_Line_Opens_Loop(lines[i])) {
            add(lines[i], i);
            ++i;
            continue;
        }
        const Text_Tools::Cif_Loop loop = Text_Tools::Cif_Read_Loop(lines, i);
        if (loop.names.empty()) {
            add(lines[i], i);
            ++i;
            continue;
        }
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
        // The names and the rows of the loop: a blank line between them, or between rows, is none of
        // its values.
        std::size_t rows_end = first;
        if (rows) {
            rows_end = loop.value_lines.back() + 1 +
                       static_cast<std::size_t>(std::count(loop.values.back().begin(), loop.values.back().end(), '\n'));
            if (Text_Tools::Cif_Text_Field_Delimiter(lines[loop.value_lines.back()]))
                ++rows_end;  // the closing ";" line of a text field
            rows_end = std::min(rows_end, lines.size());
            for (std::size_t k = last_name + 1; plain && k < rows_end; ++k)
                if (!text[k] && blank(lines[k])) plain = false;
        }
        if (plain) {
            for (std::size_t k = i; k < rows_end; ++k) add(lines[k], k);
            i = rows_end;
            continue;
        }
        add(store.emplace_back("loop_"), i);
        for (std::size_t k = 0; k < loop.names.size(); ++k) add(store.emplace_back(loop.names[k]), loop.name_lines[k]);
        if (!rows) {
            i = last_name + 1;
            continue;
        }
        // The comment lines among the names and before the rows stay before the rows.
        for (std::size_t k = i + 1; k < first; ++k)
            if (k > last_name || std::find(loop.name_lines.begin(), loop.name_lines.end(), k) == loop.name_lines.end())
                if (!blank(lines[k])) add(lines[k], k);
        std::size_t before = first == i ? 1 : 0;
        before += static_cast<std::size_t>(std::count(loop.name_lines.begin(), loop.name_lines.end(), first));
        const std::size_t place = before == 0 ? 0 : first_value_place(lines[first], before);
        add(place == 0 ? lines[first] : std::string_view(store.emplace_back(lines[first].substr(place))), first);
        for (std::size_t k = first + 1; k < rows_end; ++k)
            if (text[k] || !blank(lines[k])) add(lines[k], k);
        i = rows_end;
    }
    return out;
}

}  // namespace ARCHIVE_BUILDER
