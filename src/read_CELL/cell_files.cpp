// The cell files of data-reduction and indexing programs: ".m50", ".red", "_red.SUM", ".SCA",
// ".x" and ".rmat".
//
// Each reader opens and closes its file itself. The values of a key word are read from just
// after the word, wherever it stands on its line (a word in column 1 thus gives the columns
// of the file's layout). The values are gathered as the lines come, and taken only once the
// file is read whole and gave six cell values that make a cell: the cell, its uncertainties,
// the wavelength and the space group together, or nothing. The OK flag says that a cell was
// stored; a refusal names the line that held no cell, or the fault of the cell.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/calculs.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"
#include "src/read_CELL/values.h"
#include "src/space_group.h"
#include "src/transf.h"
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
        ++number_;
        line_ = line;
        return true;
    }
    // The line read last, for a message: its number and its text.
    std::string where() const { return "line " + std::to_string(number_) + " (" + base::strip(line_) + ")"; }

private:
    bool open_ = false;
    int number_ = 0;
    std::string line_;
};

// What a cell file gave, gathered while it is read and taken whole at its end.
struct CellFileValues {
    std::optional<std::array<float, 6>> cell, esd;
    std::optional<float> wave;
    std::optional<std::string> space_group;
    std::string unread_cell;  // the first line that should have held the cell and did not

    // The cell of the text when all six values are there; else the line is noted.
    bool note_cell(std::string_view text, const CellFile& file) {
        std::array<float, 6> values{};
        if (READ_CELL::read_all_values(text, values)) {
            cell = values;
            return true;
        }
        if (unread_cell.empty()) unread_cell = file.where();
        return false;
    }
    void note_esd(std::string_view text) {
        std::array<float, 6> values{};
        if (READ_CELL::read_all_values(text, values)) esd = values;
    }
    // A wavelength counts as given only when it was read.
    void note_wave(std::string_view text) {
        std::array<float, 1> value{};
        if (READ_CELL::read_all_values(text, value)) wave = value[0];
    }

    // Takes what the open file gave when it gave a cell that makes one; else says why not
    // (missing: what the file lacks when no line held a cell) and takes nothing. Returns
    // whether the cell was taken.
    bool take(const CellFile& file, std::string_view name, std::string_view missing) const;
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


void trace(std::string_view routine) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, routine);
}

// The space-group text of a ".red" file: its first item, quoted when it holds blanks.
std::string space_group_text(std::string_view text) {
    std::string symbol;
    base::read_free(text, symbol);
    return base::cut(base::trim(symbol), SPGR_TEXT_LENGTH);
}

bool CellFileValues::take(const CellFile& file, std::string_view name, std::string_view missing) const {
    if (!file.is_open()) return false;  // said by the existence test
    if (!cell) {
        STRUCTURE_READ::said_refused(name, unread_cell.empty() ? std::string(missing)
                                                                : unread_cell + ", the cell is not six numbers");
        return false;
    }
    if (STRUCTURE_READ::said_impossible_cell(name, "the cell it gives", *cell)) return false;
    UNIT_CELL.PARAM = *cell;
    reflection_angles_outdated();
    // The six uncertainties, known to the report and the CIF writers once all six were read;
    // a file without them gives none, never those of the cell before.
    UNIT_CELL.PARAM_ESD = esd ? *esd : std::array<float, 6>{};
    UNIT_CELL.VOLUME_ESD = 0.0f;
    CELL_ESD_KNOWN = esd.has_value();
    if (wave) take_wavelength(*wave, "cell file", WaveRoad::given);
    // The file's group is the model's, as a typed one is: a group left behind goes.
    if (space_group && set_space_group_from_text(*space_group)) GROUP_GIVEN();
    return true;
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
    CellFileValues v;
    std::string line;
    while (file.next(line)) {
        if (base::is_blank(line)) continue;
        const KeyLine k = key_line(line);
        if (k.word == "cell") {
            v.note_cell(k.rest, file);
        } else if (k.word == "esdcell") {
            v.note_esd(k.rest);
            break;  // the file's last line of interest
        } else if (k.word == "lambda") {
            v.note_wave(k.rest);
        }
    }
    OK = v.take(file, FILE_NAME, "no cell line");
}

void READ_RED_INPUT_FILE(std::string_view FILE_NAME, bool& OK) {
    trace("READ_RED_INPUT_FILE");
    OK = false;
    CellFile file(FILE_NAME);
    CellFileValues v;
    std::string line;
    while (file.next(line)) {
        if (base::is_blank(line)) continue;
        const KeyLine k = key_line(line);
        const std::string word = base::to_upper(k.word);
        if (word == "CELL") {
            v.note_cell(k.rest, file);
        } else if (word == "WAVE") {
            v.note_wave(k.rest);
        } else if (word == "SPGR") {
            v.space_group = space_group_text(k.rest);
        }
    }
    OK = v.take(file, FILE_NAME, "no CELL line");
}

void READ_SUM_INPUT_FILE(std::string_view FILE_NAME, bool& OK) {
    trace("READ_SUM_INPUT_FILE");
    OK = false;
    CellFile file(FILE_NAME);
    CellFileValues v;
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
        if (!sum_fields(lengths, abc, abc_esd) || !sum_fields(angles, ang, ang_esd)) {
            if (v.unread_cell.empty()) v.unread_cell = file.where();
            continue;
        }
        std::array<float, 6> cell{}, esd{};
        for (std::size_t i = 0; i < 3; ++i) {
            cell[i] = abc[i];
            cell[i + 3] = ang[i];
            esd[i] = abc_esd[i];
            esd[i + 3] = ang_esd[i];
        }
        v.cell = cell;
        v.esd = esd;
    }
    OK = v.take(file, FILE_NAME, "no cell below a UB - MATRIX: line");
}

void READ_SCA_INPUT_FILE(std::string_view FILE_NAME, bool& OK) {
    trace("READ_SCA_INPUT_FILE");
    OK = false;
    CellFile file(FILE_NAME);
    CellFileValues v;
    std::string line;
    bool third = true;
    for (int i = 0; i < 3 && third; ++i) third = file.next(line);
    if (third) v.note_cell(line, file);
    OK = v.take(file, FILE_NAME, "no third line, which holds the cell");
    if (!OK) return;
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
    CellFileValues v;
    std::string line;
    while (file.next(line)) {
        if (base::is_blank(line)) continue;
        const KeyLine k = key_line(line);
        if (k.word == "unit") {
            // "unit cell" and then the values.
            const KeyLine second = key_line(k.rest);
            if (second.word == "cell") v.note_cell(second.rest, file);
        } else if (k.word == "wavelength") {
            v.note_wave(k.rest);
        }
    }
    OK = v.take(file, FILE_NAME, "no unit cell line");
}

void READ_RMAT_INPUT_FILE(std::string_view FILE_NAME, bool& OK) {
    if (DEBUG_LEVEL_2) base::write_line(DEBUG_UNIT, " . routine : READ_RMAT_INPUT_FILE");
    OK = false;
    CellFile file(FILE_NAME);
    CellFileValues v;
    std::string line;
    while (file.next(line)) {
        if (base::is_blank(line)) continue;
        const KeyLine k = key_line(line);
        if (k.word == "CELL") v.note_cell(k.rest, file);
    }
    OK = v.take(file, FILE_NAME, "no CELL line");
}
