// Text_Tools: text files into line arrays, the keyword readers and the width of a format.
#include <algorithm>
#include <climits>

#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Text_Tools.h"

namespace Text_Tools {

namespace {

// A file to read: the unit it is already open on (rewound), or a free unit it is opened on
// here. Closes what it opened.
class ReadUnit {
public:
    explicit ReadUnit(const std::string& name) {
        unit_ = base::unit_of_file(name);
        if (unit_ != 0) {
            base::rewind_unit(unit_);
            return;
        }
        const int free = Free_Logical_Unit();
        if (free < 0) {
            status_ = Status::NoUnit;
            return;
        }
        if (base::open_unit(free, name, base::OpenMode::Old) != 0) {
            status_ = Status::NotOpened;
            return;
        }
        unit_ = free;
        opened_here_ = true;
    }
    ReadUnit(const ReadUnit&) = delete;
    ReadUnit& operator=(const ReadUnit&) = delete;
    ~ReadUnit() {
        if (opened_here_) base::close_unit(unit_);
    }

    enum class Status { Ok, NoUnit, NotOpened };
    Status status() const { return status_; }
    int unit() const { return unit_; }
    bool opened_here() const { return opened_here_; }

private:
    int unit_ = 0;
    bool opened_here_ = false;
    Status status_ = Status::Ok;
};

// The line cut to length, without trailing blanks.
std::string_view cut_trimmed(std::string_view line, std::size_t length) {
    return base::trim_view(line.substr(0, std::min(length, line.size())));
}

}  // namespace

int Count_File_Lines(std::string_view file_name, std::optional<std::string_view> begin_text) {
    const std::string name = base::trim(file_name);
    if (!base::file_exists(name)) return 0;
    ReadUnit file(name);
    if (file.status() != ReadUnit::Status::Ok) return 0;
    std::string begin;
    if (begin_text) begin = base::to_upper(base::trim_view(*begin_text));
    int count = 0;
    std::string line;
    while (base::read_line(file.unit(), line) == 0) {
        if (begin_text) {
            // The first characters of the left-adjusted line (of 256), blank-padded, against
            // the trimmed begin text, both upper-cased.
            const std::string_view cut = std::string_view(line).substr(0, std::min(line.size(), File_Line_Length));
            const std::size_t lead = std::min(cut.find_first_not_of(' '), cut.size());
            const std::string_view adjusted = cut.substr(lead);
            bool same = true;
            for (std::size_t i = 0; i < begin.size() && same; ++i) {
                const char c = i < adjusted.size() ? base::upper(adjusted[i]) : ' ';
                same = c == begin[i];
            }
            if (same) break;
        }
        ++count;
    }
    if (!file.opened_here()) base::rewind_unit(file.unit());
    return count;
}

void Read_File_Lines(std::string_view file_name, int count, std::vector<std::string>& lines,
                     std::size_t line_length) {
    Clear_Text_Error();
    const std::string name = base::trim(file_name);
    if (!base::file_exists(name)) {
        detail::set_text_error(detail::join({"The file ", name, " does not exist "}));
        return;
    }
    ReadUnit file(name);
    if (file.status() == ReadUnit::Status::NoUnit) {
        detail::set_text_error(detail::join({"No free logical unit to read the file ", name}));
        return;
    }
    if (file.status() == ReadUnit::Status::NotOpened) {
        detail::set_text_error(detail::join({"The file ", name, " cannot be opened "}));
        return;
    }
    if (count <= 0) return;
    const auto n = static_cast<std::size_t>(count);
    if (lines.size() < n) lines.resize(n);
    std::string line;
    std::size_t i = 0;
    for (; i < n; ++i) {
        if (base::read_line(file.unit(), line) != 0) break;
        lines[i] = cut_trimmed(line, line_length);
    }
    // A file shorter than the count: the lines missing at its end are blank.
    for (; i < n; ++i) lines[i].clear();
}

int NumCol_from_NumFmt(std::string_view format) {
    std::string f;
    for (char c : base::to_upper(format))
        if (c != ' ') f.push_back(c);
    f = base::substr(f, 2, static_cast<int>(f.size()) - 1);  // without the parentheses
    long long ncol = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = f.find(',', from);
        std::string field = f.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        field = base::cut(field, 10);
        const std::size_t point = field.find('.');
        if (point != std::string::npos) field.resize(point);
        const std::size_t letter = field.find_first_of("FIGEX");
        if (letter == std::string::npos) {
            ncol = 0;
            break;
        }
        const bool skip = field[letter] == 'X';
        field[letter] = ' ';
        int repeat = 1, width = 0;
        if (letter == 0 || skip) {
            if (base::read_free(field, width) != 0) width = 0;
        } else {
            if (base::read_free(field, repeat, width) != 0) width = 0;
        }
        ncol = std::clamp(ncol + static_cast<long long>(repeat) * width, static_cast<long long>(INT_MIN),
                          static_cast<long long>(INT_MAX));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    if (ncol == 0) detail::set_text_error("Illegal format string passed to subroutine:  NumCol_from_NumFmt");
    return static_cast<int>(ncol);
}

namespace {

// The first position at which key, at its full length (trailing blanks included), stands in
// the text taken as blank-padded and lower-cased; npos when it stands nowhere.
std::size_t find_padded(std::string_view text, std::string_view key) {
    for (std::size_t p = 0; p <= text.size(); ++p) {
        bool same = true;
        for (std::size_t q = 0; q < key.size() && same; ++q)
            same = (p + q < text.size() ? base::lower(text[p + q]) : ' ') == key[q];
        if (same) return p;
    }
    return std::string_view::npos;
}

// The line (0-based) of first..last that holds the keyword, and the rest of that line after
// the word holding it (lower-cased when asked); -1 when no line holds it.
int find_keyword(std::span<const std::string> lines, int first, int last, std::string_view keyword, char comment,
                 bool lower_rest, std::string& rest) {
    const std::string key = base::to_lower(base::adjustl(keyword));
    const int end = std::min<long long>(last, static_cast<long long>(lines.size()));
    for (int i = std::max(first, 1); i <= end; ++i) {
        const std::string_view line = lines[static_cast<std::size_t>(i - 1)];
        const std::size_t lead = line.find_first_not_of(' ');
        if (lead == std::string_view::npos) continue;
        if (line[lead] == '!' || line[lead] == comment) continue;
        const std::string_view text = line.substr(lead);
        const std::size_t found = find_padded(text, key);
        if (found == std::string_view::npos) continue;
        std::string tail(text.substr(std::min(found, text.size())));
        if (lower_rest) tail = base::to_lower(tail);
        Cut_First_Word(tail);
        rest = base::trim(tail);
        return i - 1;
    }
    return -1;
}

}  // namespace

void Read_Keyword_String(std::span<const std::string> lines, int& first, int last, std::string_view keyword,
                         std::string& text, char comment) {
    text.clear();
    std::string rest;
    const int found = find_keyword(lines, first, last, keyword, comment, false, rest);
    if (found < 0) return;
    text = rest;
    first = found + 1;
}

void Read_Keyword_Text(std::span<const std::string> lines, int& first, int last, std::string_view keyword,
                       std::string& text, char comment) {
    Read_Keyword_String(lines, first, last, keyword, text, comment);
}

void Read_Keyword_Text(std::span<const std::string> lines, int& first, int last, std::string_view keyword,
                       std::string& text, std::span<float> values, std::span<int> ints, int& count,
                       char comment) {
    text.clear();
    std::fill(values.begin(), values.end(), 0.0f);
    std::fill(ints.begin(), ints.end(), 0);
    count = 0;
    std::string rest;
    const int found = find_keyword(lines, first, last, keyword, comment, false, rest);
    if (found < 0) return;
    text = rest;
    if (!base::is_blank(text)) {
        GETNUM(text, values, ints, count);
        if (count < 1) {
            std::fill(values.begin(), values.end(), 0.0f);
            std::fill(ints.begin(), ints.end(), 0);
        }
    }
    first = found + 1;
}

void Read_Keyword_Numbers(std::span<const std::string> lines, int& first, int last, std::string_view keyword,
                          std::span<float> values, std::span<int> ints, int& count, char comment,
                          std::string* text) {
    std::fill(values.begin(), values.end(), 0.0f);
    std::fill(ints.begin(), ints.end(), 0);
    count = 0;
    std::string rest;
    const int found = find_keyword(lines, first, last, keyword, comment, true, rest);
    if (found < 0) return;
    GETNUM(rest, values, ints, count);
    if (text) *text = rest;
    if (!Err_Text) first = found + 1;
}

void Read_Keyword_Values_Esd(std::span<const std::string> lines, int& first, int last,
                             std::string_view keyword, std::span<float> values, std::span<float> esds,
                             int& count, char comment) {
    std::fill(values.begin(), values.end(), 0.0f);
    std::fill(esds.begin(), esds.end(), 0.0f);
    count = 0;
    std::string rest;
    const int found = find_keyword(lines, first, last, keyword, comment, true, rest);
    if (found < 0) return;
    Read_Values_With_Esd(rest, values, esds, count);
    if (!Err_Text) first = found + 1;
}

}  // namespace Text_Tools
