// The twinning test of the archive inputs and the formula cleaner.
#include <string>
#include <string_view>
#include <vector>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_archive_CIF/twinning.h"
#include "src/mirvante_mod.h"

namespace {

std::string without_blanks(std::string_view line) {
    std::string s;
    for (char c : line)
        if (c != ' ') s += c;
    return s;
}

}  // namespace

void TEST_TWINNING(int unit, std::string_view file_name) {
    using namespace TWIN_MODULE;
    TwinState& t = TWIN_STATE;
    // The unit may have been read before, so the scan starts again from its first line.
    base::rewind_unit(unit);
    t.TWINNED = t.TWIN_MATRIX_DEFAULT = t.TWIN_FOR_ARCHIVE = t.TWIN_INSTRUCTION = false;
    const bool import_cif = base::trim(file_name) == "import.cif";
    std::string_view line;
    while (base::read_line_view(unit, line) == 0) {
        // Text beyond 256 characters takes no part in the tests below.
        if (line.size() > 256) line = line.substr(0, 256);
        if (import_cif && base::starts_with(line, "# Twin law:")) {
            t.TWINNED = t.IMPORT_TWIN_LAW = true;
            return;
        }
        // Skips the four-letter keyword and the separator after it: "TWIN 0 1 0 1 0 0 0 0 -1"
        // leaves the nine numbers. A line of five characters or fewer leaves an empty rest.
        const std::string_view rest = line.size() > 5 ? line.substr(5) : std::string_view();
        if (base::starts_with(line, "TWIN")) {
            t.TWIN_INSTRUCTION = true;
            TwinMatrix law{};
            base::FreeReader r(rest);
            for (auto& row : law)
                for (float& e : row) r.read(e);
            // The nine terms are read row by row, so the example above gives the rows (0 1 0), (1
            // 0 0) and (0 0 -1). A bare TWIN, a list ended by "/" or an unreadable term takes the
            // default law instead of a half-filled one.
            if (r.status() == 0 && !r.ended_by_slash() && !base::is_blank(rest)) {
                t.TWIN_MATRIX[0] = law;
            } else {
                t.TWIN_MATRIX_DEFAULT = true;
                t.TWIN_MATRIX[0] = DEFAULT_TWIN_LAW;
            }
            t.TWIN_FOR_ARCHIVE = true;
        }
        if (base::starts_with(line, "BASF")) {
            // A BASF without a readable number keeps the factor as it was.
            base::read_free(rest, TWIN_BASF);
        }
        // Without its blanks, "HKLF 5" matches as well as "HKLF5". TWIN and BASF are tested on the
        // line as read and must start it.
        const std::string packed = without_blanks(line);
        if (base::starts_with(packed, "HKLF5")) t.TWIN_HKLF5 = true;
        if (base::starts_with(packed, "HKLF4")) t.TWIN_HKLF4 = true;
        // The unread factor is -9999, so a value above -9 means that a BASF was read, in this call
        // or an earlier one.
        if (TWIN_BASF > -9.0f) t.TWINNED = true;
    }
}

void CHECK_FORMULA(std::string& FORMULA) {
    std::vector<std::string> kept;
    std::size_t i = 0;
    const std::string text = FORMULA;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        std::size_t j = i;
        // A quoted item runs to its closing quote, blanks included, or to the end of the text when
        // no quote closes it.
        if (text[i] == '"') {
            j = text.find('"', i + 1);
            j = j == std::string::npos ? text.size() : j + 1;
        } else {
            while (j < text.size() && text[j] != ' ') ++j;
        }
        std::string item = text.substr(i, j - i);
        i = j;
        if (item.size() > 8) item.resize(8);
        // "H0" reads 0 and is dropped, "C12" reads 12 and stays, and "Fe" has no count and stays.
        const std::size_t k = item.find_first_of("0123456789.-+");
        if (k != std::string::npos) {
            double n = 0.0;
            if (base::read_free(item.substr(k), n) == 0 && n < 0.0001) continue;
        }
        kept.push_back(item);
    }
    std::string out;
    for (const std::string& s : kept) out += (out.empty() ? "" : " ") + s;
    FORMULA = out;
}
