#include "src/create_report/free_text.h"

#include "base/Text.h"
#include "base/Units.h"

namespace REPORT_TEXT {

std::optional<std::string> first_item(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) return std::nullopt;
    const char q = text[i];
    if (q == '\'' || q == '"') {
        const std::size_t end = text.find(q, i + 1);
        return std::string(text.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
    }
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != ',' && text[j] != '/') ++j;
    if (j == i) return std::nullopt;
    return std::string(text.substr(i, j - i));
}

bool read_lines(const std::string& name, int unit, std::vector<std::string>& lines) {
    lines.clear();
    if (base::open_unit(unit, name, base::OpenMode::Old) != 0) return false;
    std::string line;
    while (base::read_line(unit, line) == 0) lines.push_back(base::pad(line, 256));
    base::close_unit(unit);
    return true;
}

}  // namespace REPORT_TEXT
