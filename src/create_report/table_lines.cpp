/*
 * Cuts the archive text into lines, finds its loops and pads values into columns for the tables
 * that share these helpers. split_lines returns views into the caller's text, so that text has to
 * outlive them. visit_loops walks such lines, hands the loops it finds to a callback and stops at
 * a quote left open. The small writers at the end each send a line to the unit of one report kind.
 */
#include "src/create_report/table_lines.h"

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_report.h"

namespace STRUCTURAL_REPORT_MODULE {

namespace {

constexpr std::string_view BLANK_CHARS = " \t\r\n";

}  // namespace

const std::vector<std::string_view>& archive_lines_of(const ReportTableInputs& in) {
    // Static, so the reference returned for a null pointer stays valid after the call.
    static const std::vector<std::string_view> none;
    return in.archive_lines != nullptr ? *in.archive_lines : none;
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += c == '\n';
    std::vector<std::string_view> lines;
    lines.reserve(count + 1);
    std::size_t start = 0;
    // "a\r\n\nb" gives "a", "" and "b". After a final "\n" start equals text.size(), so the walk
    // ends without an extra empty line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

std::string_view trim_right(std::string_view s) {
    const std::size_t last = s.find_last_not_of(BLANK_CHARS);
    return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

std::string_view strip_blanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(BLANK_CHARS);
    return first == std::string_view::npos ? std::string_view() : trim_right(s.substr(first));
}

bool blank_line(std::string_view s) { return s.find_first_not_of(BLANK_CHARS) == std::string_view::npos; }

bool visit_loops(const std::vector<std::string_view>& lines, bool with_line,
                 const std::function<void(const Text_Tools::Cif_Loop&)>& visit) {
    const auto fail = [&](std::size_t i) {
        const std::string_view line = table_line(lines[i]);
        IO_MODULE::REFUSE_FRAMED(with_line ? " !! Error reading archive.CIF file !! (" + std::string(strip_blanks(line)) + ")"
                                    : std::string(" !! Error reading archive.CIF file !!"));
        return false;
    };
    std::vector<Text_Tools::Cif_Word> words;
    bool in_text_field = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // A ";" in the first column opens or closes a text field. Lines inside are skipped, so a
        // stray quote or the word loop_ in free text does no harm.
        if (!line.empty() && line.front() == ';') {
            in_text_field = !in_text_field;
            continue;
        }
        if (in_text_field) continue;
        if (!Text_Tools::Cif_Line_Words(line, words)) return fail(i);
        if (words.empty() || words.front().quoted || !base::iequal_trim(words.front().text, "loop_")) continue;
        const Text_Tools::Cif_Loop loop = Text_Tools::Cif_Read_Loop(lines, i);
        if (loop.quote_error) {
            // The visitor gets the loop before the message is shown and the walk ends.
            visit(loop);
            return fail(loop.error_line);
        }
        visit(loop);
        // Without this stop, a loop that ends where it began would be read again without end.
        if (loop.end_line <= i) break;
        // The ++i of the for statement makes up for the 1, so the line at end_line is examined
        // next and may itself open a loop.
        i = loop.end_line - 1;
    }
    return true;
}

std::string table_field(std::string_view value) {
    // Strictly less: 11 characters are padded to 12, while a value of exactly 12 takes the other
    // path and becomes 13 with its blank.
    if (value.size() < TABLE_FIELD_LENGTH) return base::pad(value, TABLE_FIELD_LENGTH);
    std::string whole(value);
    whole.push_back(' ');
    return whole;
}

std::string whole_field(std::string_view value, std::size_t width) {
    // Here a label that exactly fills the width gets no extra blank, since a separator follows it.
    if (value.size() <= width) return base::pad(value, width);
    std::string whole(value);
    whole.push_back(' ');
    return whole;
}

void write_html(std::string_view line) { base::write_line(REPORT_FILES::HTML_UNIT, line); }
void write_text(std::string_view line) { base::write_line(REPORT_FILES::TEXT_UNIT, line); }
void write_latex(std::string_view line) { base::write_line(REPORT_FILES::LATEX_UNIT, line); }

void report_read_error(std::string_view message) { IO_MODULE::WRITE_INFO_FRAMED(message); }

}  // namespace STRUCTURAL_REPORT_MODULE
