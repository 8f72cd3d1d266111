#include "src/create_report/table_lines.h"

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_report.h"

namespace STRUCTURAL_REPORT_MODULE {

namespace {

constexpr std::string_view BLANK_CHARS = " \t\r\n";

bool ends_plain_field(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == '/'; }

}  // namespace

const std::vector<std::string_view>& archive_lines_of(const ReportTableInputs& in) {
    static const std::vector<std::string_view> none;
    return in.archive_lines != nullptr ? *in.archive_lines : none;
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += c == '\n';
    std::vector<std::string_view> lines;
    lines.reserve(count + 1);
    std::size_t start = 0;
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

bool read_first_field(std::string_view line, std::string_view& field, std::string& scratch) {
    field = {};
    std::size_t i = line.find_first_not_of(BLANK_CHARS);
    if (i == std::string_view::npos) return true;
    const char c = line[i];
    if (c == '\'' || c == '"') {
        scratch.clear();
        for (std::size_t j = i + 1; j < line.size(); ++j) {
            if (line[j] != c) {
                scratch.push_back(line[j]);
                continue;
            }
            if (j + 1 < line.size() && line[j + 1] == c) {  // a doubled quote stands for one
                scratch.push_back(c);
                ++j;
                continue;
            }
            if (j + 1 < line.size() && !ends_plain_field(line[j + 1])) return false;
            field = scratch;
            return true;
        }
        return false;
    }
    std::size_t end = i;
    while (end < line.size() && !ends_plain_field(line[end])) ++end;
    field = line.substr(i, end - i);
    return true;
}

void read_row_fields(std::string_view row, std::string* fields, int n) {
    base::FreeReader reader(row, base::FreeReader::InPlace{});
    for (int k = 0; k < n; ++k) {
        if (reader.read(fields[k], TABLE_FIELD_LENGTH, true) != 0) break;
    }
}

void write_html(std::string_view line) { base::write_line(REPORT_FILES::HTML_UNIT, line); }
void write_text(std::string_view line) { base::write_line(REPORT_FILES::TEXT_UNIT, line); }
void write_latex(std::string_view line) { base::write_line(REPORT_FILES::LATEX_UNIT, line); }

void report_read_error(std::string_view message) { IO_MODULE::WRITE_INFO_FRAMED(message); }

}  // namespace STRUCTURAL_REPORT_MODULE
