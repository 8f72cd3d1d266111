// Text_Tools: the format-driven line reader FindFMT.
#include <algorithm>
#include <charconv>
#include <cstring>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Text_Tools.h"

namespace Text_Tools {

namespace {

constexpr std::size_t MESSAGE_LINE_LENGTH = 132;
constexpr int MESSAGE_LINES = 5;

// Adds one message line after those already there. The list holds five lines: a line that
// would be a sixth one (repeated failures without Init_FindFMT) is dropped.
void add_message(std::string_view text) {
    if (FindFMT_Messages.count < 0) FindFMT_Messages.count = 0;
    if (FindFMT_Messages.count >= MESSAGE_LINES) return;
    FindFMT_Messages.lines[static_cast<std::size_t>(FindFMT_Messages.count)] = base::pad(text, MESSAGE_LINE_LENGTH);
    ++FindFMT_Messages.count;
}

void set_message(int number, std::string_view text) {
    FindFMT_Messages.lines[static_cast<std::size_t>(number - 1)] = base::pad(text, MESSAGE_LINE_LENGTH);
    FindFMT_Messages.count = number;
}

void add_line_number_message() {
    add_message(detail::join({" => Please check your input file at line: ", base::fmt_I(FindFMT_Line_Count, 6), " !"}));
}

bool is_sign(char c) { return c == '+' || c == '-'; }
bool is_exponent_letter(char c) { return c == 'D' || c == 'E' || c == 'd' || c == 'e'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void Init_FindFMT(int line_count) {
    FindFMT_Line_Count = line_count;
    FindFMT_Messages = FindFMT_Messages_Type{};
}

void Add_FindFMT_Line_Count(int lines_read) { FindFMT_Line_Count += lines_read; }

void Report_FindFMT_Error(std::string_view line, int column) {
    const int e = FindFMT_Error;
    if (e == 0 || e == -1) return;
    if (e <= -101) {
        set_message(1, detail::join({" ", FindFMT_Message_Texts[0], base::fmt_I(-100 - e, 4)}));
    } else if (e >= 1 && e <= 12) {
        set_message(1, detail::join({" ", FindFMT_Message_Texts[static_cast<std::size_t>(e + 2)]}));
    } else {
        set_message(1, detail::join({" FMT decode error number:", base::fmt_I(e, 2)}));
    }
    const std::string_view t = base::trim_view(line);
    const bool long_line = t.size() > 129;
    set_message(2, long_line ? detail::join({" ", t}) : detail::join({" '", t, "'"}));
    if (column >= 1) {
        if (column == 1) {
            set_message(3, "  ^----");
        } else {
            const int dashes = long_line ? column - 1 : column;
            const std::string rule(static_cast<std::size_t>(std::max(0, dashes)), '-');
            set_message(3, detail::join({" ", rule, "^"}));
        }
    }
}

namespace {

// The decoding on a descriptor of trimmed length nf, already in upper case or not.
int decode_field(std::string_view fields, int nf, int& index) {
    ++index;
    if (index < 1 || index > nf) return 0;
    char c = fields[static_cast<std::size_t>(index - 1)];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'I') return -1;
    if (c == 'F') return -2;
    if (c >= '1' && c <= '9') return c;  // codes 49..57: texts of 1..9 characters
    if (c >= 'A' && c <= 'E') return 58 + (c - 'A');  // 10..14 characters
    return 0;
}

}  // namespace

int Decode_FindFMT_Field(std::string_view fields, int& index) { return decode_field(fields, base::len_trim(fields), index); }

namespace {

// The numeric scan on a line whose trimmed length o the caller knows. A tab that becomes a
// blank sets changed: the caller's trimmed length may then be out of date.
void scan_numeric(int kind, std::string& line, int& column, int& width, const int o, bool& changed) {
    const bool real = kind == -2;
    const int previous_end = column;
    int& c = column;
    int& w = width;
    w = 0;
    auto at = [&](int i) -> char& { return line[static_cast<std::size_t>(i - 1)]; };

    // Leading blanks and signs.
    bool sign = false;
    char ch = ' ';
    for (;;) {
        if (c >= o) return;
        ++c;
        ++w;
        ch = at(c);
        if (ch == ' ') {
            if (sign) {
                FindFMT_Error = 12;
                return;
            }
            continue;
        }
        if (is_sign(ch)) {
            sign = true;
            continue;
        }
        if (ch == '\t') {
            if (w == 1 && c != 1) {
                ch = at(c) = ' ';
                changed = true;
                continue;
            }
            if (sign) {
                FindFMT_Error = 12;
                return;
            }
            --c;
            --w;
            return;
        }
        break;
    }

    // The first character of the number.
    if (w == 1 && previous_end >= 2) {
        FindFMT_Error = 10;
        return;
    }
    bool point = false;
    if (ch == '.') {
        if (!real) {
            FindFMT_Error = 3;
            return;
        }
        point = true;
    } else if (is_exponent_letter(ch)) {
        FindFMT_Error = real ? 11 : 5;
        return;
    } else if (!is_digit(ch)) {
        FindFMT_Error = 7;
        return;
    }

    // The rest of the number.
    char prev = ch;
    while (c < o) {
        ++c;
        ++w;
        ch = at(c);
        if (ch == ' ' || ch == '\t') {
            if (is_sign(prev)) {
                FindFMT_Error = 12;
                return;
            }
            --c;
            --w;
            return;
        }
        if (is_digit(ch)) {
            // continues
        } else if (ch == '.') {
            if (point) {
                FindFMT_Error = 4;
                return;
            }
            if (!real) {
                FindFMT_Error = 3;
                return;
            }
            point = true;
        } else if (is_exponent_letter(ch)) {
            if (is_sign(prev)) {
                FindFMT_Error = 11;
                return;
            }
            if (is_exponent_letter(prev)) {
                FindFMT_Error = 4;
                return;
            }
        } else if (is_sign(ch)) {
            if (is_sign(prev)) {
                FindFMT_Error = 4;
                return;
            }
            if (!(real && is_exponent_letter(prev))) {
                // The sign starts the next field, which needs no blank before it.
                --c;
                --w;
                return;
            }
        } else {
            FindFMT_Error = 7;
            return;
        }
        prev = ch;
    }
}

// The text scan on a line of trimmed length o.
void scan_text(int& kind, std::string_view line, int& column, int& width, const int o) {
    const int max_width = kind - 48;
    int& c = column;
    width = 0;
    auto at = [&](int i) { return line[static_cast<std::size_t>(i - 1)]; };
    if (c >= o) return;  // an empty field: read blank at its maximum width
    if (c >= 2) {
        ++c;
        if (at(c) != ' ' && at(c) != '\t') {
            FindFMT_Error = 10;
            return;
        }
        ++width;
    }
    while (c < o && at(c + 1) == ' ') {
        ++c;
        ++width;
    }
    int t = 0;
    while (t < max_width && c < o && at(c + 1) != ' ' && at(c + 1) != '\t') {
        ++c;
        ++t;
    }
    if (t == 0) {
        FindFMT_Error = 8;
        return;
    }
    kind = t + 48;
}

}  // namespace

void Scan_FindFMT_Numeric_Field(int kind, std::string& line, int& column, int& width) {
    bool changed = false;
    scan_numeric(kind, line, column, width, base::len_trim(line), changed);
}

void Scan_FindFMT_Text_Field(int& kind, std::string_view line, int& column, int& width) {
    scan_text(kind, line, column, width, base::len_trim(line));
}

void Append_FindFMT_Item(int kind, int width, std::string& format, int& position, int format_length) {
    // One item per field of every line read: built in a stack buffer, not in strings.
    char item[48];
    std::size_t n = 0;
    auto put = [&](std::string_view t) {
        std::memcpy(item + n, t.data(), t.size());
        n += t.size();
    };
    auto put_int = [&](int v) { n = static_cast<std::size_t>(std::to_chars(item + n, item + sizeof item, v).ptr - item); };
    if (kind == -1) {
        put("i");
        put_int(width);
        put(",");
    } else if (kind == -2) {
        put("f");
        put_int(width);
        put(".0,");
    } else {
        if (width > 0) {
            put("tr");
            put_int(width);
            put(",");
        }
        put("a");
        put_int(kind - 48);
        put(",");
    }
    format.resize(static_cast<std::size_t>(std::max(0, position)), ' ');
    if (position + static_cast<int>(n) <= format_length) {
        format.append(item, n);
        position += static_cast<int>(n);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (position + 1 > format_length) {
            FindFMT_Error = 9;
            return;
        }
        format.push_back(item[i]);
        ++position;
    }
}

void FindFMT(int unit, std::string& line, std::string_view fields, std::string& format,
             std::optional<int> echo_unit, bool strip_comments, int format_length) {
    format.assign("()", std::min<std::size_t>(2, static_cast<std::size_t>(std::max(0, format_length))));
    int position = 1;
    FindFMT_Error = 0;
    ++FindFMT_Line_Count;
    const std::string descriptor = base::to_upper(fields);
    const int nf = base::len_trim(descriptor);
    if (nf == 0) {
        FindFMT_Error = 1;
        Report_FindFMT_Error(line, 0);
        add_line_number_message();
        return;
    }

    if (unit > 0) {
        const char last_field = descriptor[static_cast<std::size_t>(nf - 1)];
        for (;;) {
            const int status = base::read_line(unit, line);
            if (status < 0) {
                FindFMT_Error = -1;
                add_message(detail::join({" => Non FATAL End of file !,  logical unit: ", base::fmt_I(unit, 4)}));
                return;
            }
            if (status > 0) {
                FindFMT_Error = -100 - std::min(status, 1000000);
                Report_FindFMT_Error(line, 0);
                add_line_number_message();
                return;
            }
            const std::size_t n = static_cast<std::size_t>(base::len_trim(line));
            // Tabs are rare: found by search, not by a test of every character.
            for (std::size_t i = line.find('\t'); i < n; i = line.find('\t', i + 1)) line[i] = ' ';
            // Left-adjusted in place: the leading blanks move to the end.
            if (const std::size_t lead = line.find_first_not_of(' '); lead != 0) {
                const std::size_t moved = lead == std::string::npos ? line.size() : lead;
                line.erase(0, moved);
                line.append(moved, ' ');
            }
            if (strip_comments && (last_field == 'F' || last_field == 'I')) {
                int p = base::index(line, "#");
                if (p >= 2) line.resize(static_cast<std::size_t>(p - 1));
                p = base::index(line, "!");
                if (p >= 2) line.resize(static_cast<std::size_t>(p - 1));
            }
            if (echo_unit && *echo_unit > 0) base::write_line(*echo_unit, base::trim_view(line));
            if (base::is_blank(line) || line.front() == '!' || line.front() == '#') {
                ++FindFMT_Line_Count;
                continue;
            }
            break;
        }
    }

    int c = 0;
    int o = base::len_trim(line);
    bool failed = false;
    for (int k = 1;; ++k) {
        if (k > nf) break;
        int index = k - 1;
        int kind = decode_field(descriptor, nf, index);
        if (kind == 0) {
            FindFMT_Error = 6;
            failed = true;
            break;
        }
        int w = 0;
        if (kind < 0) {
            bool changed = false;
            scan_numeric(kind, line, c, w, o, changed);
            if (changed) o = base::len_trim(line);
            if (FindFMT_Error != 0) {
                failed = true;
                break;
            }
            if (w == 0) {
                // The line ended before this number: no message lines.
                FindFMT_Error = 8;
                return;
            }
        } else {
            scan_text(kind, line, c, w, o);
            if (FindFMT_Error != 0) {
                failed = true;
                break;
            }
        }
        Append_FindFMT_Item(kind, w, format, position, format_length);
        if (FindFMT_Error != 0) {
            failed = true;
            break;
        }
        if (c >= o) {
            // The line is used up: the fields still to come read one column each (zero or
            // blank values).
            for (int j = k + 1; j <= nf && !failed; ++j) {
                index = j - 1;
                kind = decode_field(descriptor, nf, index);
                if (kind == 0) {
                    FindFMT_Error = 6;
                    failed = true;
                    break;
                }
                Append_FindFMT_Item(kind, 1, format, position, format_length);
                failed = FindFMT_Error != 0;
            }
            break;
        }
    }
    if (failed) {
        Report_FindFMT_Error(line, c);
        add_line_number_message();
        return;
    }
    if (position >= 1 && static_cast<std::size_t>(position) <= format.size()) {
        format[static_cast<std::size_t>(position - 1)] = ')';
        format.resize(static_cast<std::size_t>(position));
    }
}

}  // namespace Text_Tools
