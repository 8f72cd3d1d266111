// The cell files of data-reduction and indexing programs: ".m50", ".red", "_red.SUM", ".SCA",
// ".x" and ".rmat".
//
// Each reader opens and closes its file itself. The values of a key word are read from just
// after the word, wherever it stands on its line (a word in column 1 thus gives the columns
// of the file's layout). The six cell values, and their six uncertainties, are stored only
// when all were read, and the OK flag says that a cell was stored.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/calculs.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"
#include "src/read_CELL/values.h"
#include "src/space_group.h"
#include "src/write_debug.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr int CELL_FILE_UNIT = 62;
constexpr std::size_t LINE_LENGTH = 256;
constexpr std::size_t WORD_LENGTH = 16;
constexpr std::size_t SPGR_TEXT_LENGTH = 40;
constexpr std::size_t BRAVAIS_SPG_LENGTH = 32;

// A cell file open on its unit for one reader; closed on every way out.
class CellFile {
public:
    // Opens the file when it exists; a missing file is reported by the existence test.
    explicit CellFile(std::string_view name) {
        bool exists = false;
        MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
        open_ = exists && MACROS_MODULE::open_input_file(CELL_FILE_UNIT, base::trim(name));
    }
    ~CellFile() {
        if (open_) base::close_unit(CELL_FILE_UNIT);
    }
    CellFile(const CellFile&) = delete;
    CellFile& operator=(const CellFile&) = delete;

    bool is_open() const { return open_; }
    // The next line, cut to 256 characters; false at the end of the file.
    bool next(std::string& line) {
        if (!open_ || base::read_line(CELL_FILE_UNIT, line) != 0) return false;
        if (line.size() > LINE_LENGTH) line.resize(LINE_LENGTH);
        return true;
    }

private:
    bool open_ = false;
};

// The first word of the line (free format, first item, cut to 16) and the text after it.
struct KeyLine {
    std::string word;
    std::string_view rest;
};

KeyLine key_line(std::string_view line) {
    KeyLine k;
    base::read_free(line, k.word);
    k.word = base::cut(base::trim(k.word), WORD_LENGTH);
    const std::size_t start = line.find_first_not_of(' ');
    if (start != std::string_view::npos && line.substr(start, k.word.size()) == k.word)
        k.rest = line.substr(start + k.word.size());
    return k;
}

// The cell from the text when all six values are there.
bool store_cell(std::string_view text) {
    if (!READ_CELL::read_all_values(text, UNIT_CELL.PARAM)) return false;
    reflection_angles_outdated();
    return true;
}

// The six uncertainties, known to the report and the CIF writers once all six were read.
bool store_cell_esd(std::string_view text) {
    if (!READ_CELL::read_all_values(text, UNIT_CELL.PARAM_ESD)) return false;
    CELL_ESD_GIVEN = true;
    CELL_ESD_KNOWN = true;
    return true;
}

// A wavelength counts as given only when it was read and is positive.
void store_wavelength(std::string_view text) {
    std::array<float, 1> wave{};
    if (!READ_CELL::read_all_values(text, wave)) return;
    take_wavelength(wave[0], "cell file", WaveRoad::given);
}

void trace(std::string_view routine) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, routine);
}

// The space-group text of a ".red" file: its first item, quoted when it holds blanks.
void store_space_group(std::string_view text) {
    std::string symbol;
    base::read_free(text, symbol);
    symbol = base::cut(base::trim(symbol), SPGR_TEXT_LENGTH);
    set_space_group_from_text(symbol);
}

// The "_red.SUM" columns of one cell line: three values and three uncertainties, each an
// 11-character field, 27 columns apart.
bool sum_fields(std::string_view line, std::array<float, 3>& values, std::array<float, 3>& esd) {
    for (int k = 0; k < 3; ++k) {
        const int c = 3 + 27 * k;
        std::array<float, 1> v{}, e{};
        if (!READ_CELL::read_all_values(base::substr(line, c, c + 10), v) ||
            !READ_CELL::read_all_values(base::substr(line, c + 13, c + 23), e))
            return false;
        values[static_cast<std::size_t>(k)] = v[0];
        esd[static_cast<std::size_t>(k)] = e[0];
    }
    return true;
}

}  // namespace

void READ_M50_FILE(std::string_view FILE_NAME, bool& OK) {
    trace("READ_M50_FILE");
    OK = false;
    CellFile file(FILE_NAME);
    std::string line;
    while (file.next(line)) {
        if (base::is_blank(line)) continue;
        const KeyLine k = key_line(line);
        if (k.word == "cell") {
            if (store_cell(k.rest)) OK = true;
        } else if (k.word == "esdcell") {
            store_cell_esd(k.rest);
            break;  // the file's last line of interest
        } else if (k.word == "lambda") {
            store_wavelength(k.rest);
        }
    }
}

void READ_RED_INPUT_FILE(std::string_view FILE_NAME, bool& OK) {
    trace("READ_RED_INPUT_FILE");
    OK = false;
    CellFile file(FILE_NAME);
    std::string line;
    while (file.next(line)) {
        if (base::is_blank(line)) continue;
        const KeyLine k = key_line(line);
        const std::string word = base::to_upper(k.word);
        if (word == "CELL") {
            if (store_cell(k.rest)) OK = true;
        } else if (word == "WAVE") {
            store_wavelength(k.rest);
        } else if (word == "SPGR") {
            store_space_group(k.rest);
        }
    }
}

void READ_SUM_INPUT_FILE(std::string_view FILE_NAME, bool& OK) {
    trace("READ_SUM_INPUT_FILE");
    OK = false;
    CellFile file(FILE_NAME);
    std::string line;
    while (file.next(line)) {
        if (base::is_blank(line)) continue;
        const std::string left = base::trim(base::adjustl(line));
        const KeyLine k = key_line(left);
        if (base::to_upper(k.word) != "UB" || !base::starts_with(left, "UB - MATRIX:")) continue;
        // Four lines (the matrix rows among them) are passed over; the fifth and sixth hold
        // the lengths and the angles in fixed columns.
        std::string lengths, angles;
        bool complete = true;
        for (int i = 0; i < 5 && complete; ++i) complete = file.next(lengths);
        if (!complete || !file.next(angles)) break;
        std::array<float, 3> abc{}, abc_esd{}, ang{}, ang_esd{};
        if (!sum_fields(lengths, abc, abc_esd) || !sum_fields(angles, ang, ang_esd)) continue;
        for (std::size_t i = 0; i < 3; ++i) {
            UNIT_CELL.PARAM[i] = abc[i];
            UNIT_CELL.PARAM[i + 3] = ang[i];
            UNIT_CELL.PARAM_ESD[i] = abc_esd[i];
            UNIT_CELL.PARAM_ESD[i + 3] = ang_esd[i];
        }
        reflection_angles_outdated();
        CELL_ESD_GIVEN = true;
        CELL_ESD_KNOWN = true;
        OK = true;
    }
}

void READ_SCA_INPUT_FILE(std::string_view FILE_NAME, bool& OK) {
    trace("READ_SCA_INPUT_FILE");
    OK = false;
    CellFile file(FILE_NAME);
    std::string line;
    for (int i = 0; i < 3; ++i)
        if (!file.next(line)) return;
    if (!store_cell(line)) return;
    OK = true;
    // The space-group word follows the six values.
    base::FreeReader reader(line, base::FreeReader::InPlace{});
    float skipped = 0.0f;
    for (int i = 0; i < 6; ++i) reader.read(skipped);
    std::string symbol;
    if (reader.read(symbol) == 0 && !base::is_blank(symbol))
        UNIT_CELL.HM_SYMBOL = base::cut(base::trim(symbol), BRAVAIS_SPG_LENGTH);
}

void READ_X_INPUT_FILE(std::string_view FILE_NAME, bool& OK) {
    trace("READ_X_INPUT_FILE");
    OK = false;
    CellFile file(FILE_NAME);
    std::string line;
    while (file.next(line)) {
        if (base::is_blank(line)) continue;
        const KeyLine k = key_line(line);
        if (k.word == "unit") {
            // "unit cell" and then the values.
            const KeyLine second = key_line(k.rest);
            if (second.word == "cell" && store_cell(second.rest)) OK = true;
        } else if (k.word == "wavelength") {
            store_wavelength(k.rest);
        }
    }
}

void READ_RMAT_INPUT_FILE(std::string_view FILE_NAME, bool& OK) {
    if (DEBUG_LEVEL_2) base::write_line(DEBUG_UNIT, " . routine : READ_RMAT_INPUT_FILE");
    OK = false;
    CellFile file(FILE_NAME);
    std::string line;
    while (file.next(line)) {
        if (base::is_blank(line)) continue;
        const KeyLine k = key_line(line);
        if (k.word == "CELL" && store_cell(k.rest)) OK = true;
    }
}
