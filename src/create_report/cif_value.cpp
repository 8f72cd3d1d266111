// The value of one archive CIF item for the report.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_report.h"
#include "src/mirvante_mod.h"

namespace {

constexpr std::size_t VALUE_LENGTH = 256;

// Reads the next line into value; false at the end of the file or on a read error (which is
// reported), the value then left as it was.
bool next_value_line(int unit, std::string& value) {
    std::string line;
    const int status = base::read_line(unit, line);
    GLOBAL_VARIABLES::IER = status;
    if (status < 0) return false;
    if (status > 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE(" !! Error reading archive.CIF file !!");
        IO_MODULE::WRITE_INFO("");
        return false;
    }
    value = base::adjustl(base::pad(line, VALUE_LENGTH));
    return true;
}

// The value without a trailing comment: a "#" outside quotes that starts the text or follows
// a blank. A quote opens where a value may start (at the start or after a blank) and closes
// where it is followed by a blank or the end.
std::string without_comment(std::string_view v) {
    char quote = 0;
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = v[i];
        const bool at_start = i == 0 || v[i - 1] == ' ';
        if (quote != 0) {
            if (c == quote && (i + 1 == n || v[i + 1] == ' ')) quote = 0;
        } else if ((c == '\'' || c == '"') && at_start) {
            quote = c;
        } else if (c == '#' && at_start) {
            return std::string(v.substr(0, i));
        }
    }
    return std::string(v);
}

}  // namespace

void GET_CIF_VALUE(int unit, std::string_view value_text, std::string& CIF_VALUE_OUT) {
    std::string value = base::pad(value_text, VALUE_LENGTH);
    if (base::is_blank(value)) {
        value = base::blanks(static_cast<int>(VALUE_LENGTH));
        if (next_value_line(unit, value) && value[0] == ';') next_value_line(unit, value);
    }
    std::string v = base::trim(without_comment(value));
    if (v.size() >= 2 && v.front() == '\'' && v.back() == '\'') v = v.substr(1, v.size() - 2);
    CIF_VALUE_OUT = base::pad(v, VALUE_LENGTH);
}
