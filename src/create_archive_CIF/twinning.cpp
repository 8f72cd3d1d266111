// The twinning test of the archive inputs and the formula cleaner.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_archive_CIF/twinning.h"
#include "src/mirvante_mod.h"

namespace {

// The numbers of a free-format text, read in order up to the first word that is not one.
std::vector<float> free_numbers(std::string_view text) {
    std::vector<float> values;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) ++i;
        if (i >= text.size()) break;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != ',' && text[j] != '\t') ++j;
        const std::string word(text.substr(i, j - i));
        char* end = nullptr;
        const float v = std::strtof(word.c_str(), &end);
        if (end == word.c_str() || *end != '\0') break;
        values.push_back(v);
        i = j;
    }
    return values;
}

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
    base::rewind_unit(unit);
    t.TWINNED = t.TWIN_MATRIX_DEFAULT = t.TWIN_FOR_ARCHIVE = t.TWIN_INSTRUCTION = false;
    const bool import_cif = base::trim(file_name) == "import.cif";
    std::string_view line;
    while (base::read_line_view(unit, line) == 0) {
        if (line.size() > 256) line = line.substr(0, 256);
        if (import_cif && base::starts_with(line, "# Twin law:")) {
            t.TWINNED = t.IMPORT_TWIN_LAW = true;
            return;
        }
        const std::string_view rest = line.size() > 5 ? line.substr(5) : std::string_view();
        if (base::starts_with(line, "TWIN")) {
            t.TWIN_INSTRUCTION = true;
            const std::vector<float> v = free_numbers(rest);
            if (v.size() >= 9) {
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) t.TWIN_MATRIX[0][i][j] = v[3 * i + j];
            } else {
                t.TWIN_MATRIX_DEFAULT = true;
                t.TWIN_MATRIX[0] = DEFAULT_TWIN_LAW;
            }
            t.TWIN_FOR_ARCHIVE = true;
        }
        if (base::starts_with(line, "BASF")) {
            // A BASF without a readable number keeps the factor as it was.
            const std::vector<float> v = free_numbers(rest);
            if (!v.empty()) TWIN_BASF = v.front();
        }
        const std::string packed = without_blanks(line);
        if (base::starts_with(packed, "HKLF5")) t.TWIN_HKLF5 = true;
        if (base::starts_with(packed, "HKLF4")) t.TWIN_HKLF4 = true;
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
        if (text[i] == '"') {
            j = text.find('"', i + 1);
            j = j == std::string::npos ? text.size() : j + 1;
        } else {
            while (j < text.size() && text[j] != ' ') ++j;
        }
        std::string item = text.substr(i, j - i);
        i = j;
        if (item.size() > 8) item.resize(8);
        const std::size_t k = item.find_first_of("0123456789.-+");
        if (k != std::string::npos) {
            const std::string count = item.substr(k);
            char* end = nullptr;
            const double n = std::strtod(count.c_str(), &end);
            if (end != count.c_str() && *end == '\0' && n < 0.0001) continue;
        }
        kept.push_back(item);
    }
    std::string out;
    for (const std::string& s : kept) out += (out.empty() ? "" : " ") + s;
    FORMULA = out;
}
