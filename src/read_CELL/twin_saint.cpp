// The twin-domain cell file ("._cn") and the cell table of a SAINT integration listing
// ("._ls").
//
// Lines are recognised by marker texts anywhere in the left-adjusted line. A cell (and a UB
// matrix) is stored only when all its values were read; CHECK_OK tells the caller whether a
// cell was.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/kept_model.h"
#include "src/math_mod.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"
#include "src/read_CELL/values.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr int CN_UNIT = 62;
constexpr int LS_UNIT = 65;
constexpr std::size_t LINE_LENGTH = 256;
constexpr int MAX_DOMAINS = 5;

constexpr std::string_view CELL_MARK = "Cell for domain";
constexpr std::string_view ROTATION_MARK = "Rotated from";
constexpr std::string_view AXIS_MARK = "reciprocal axis";
constexpr std::string_view LAW_ROW_1_MARK = "Twin law to convert hkl from";
constexpr std::string_view LAW_ROW_2_MARK = "this domain (SHELXL TWIN matrix):";
constexpr std::string_view UB_MARK = "Orientation ('UB') matrix (Component 1.1(1)):";
// Matched with its runs of blanks as the listing writes it.
constexpr std::string_view CELL_TABLE_MARK =
    "A         B         C     Alpha      Beta     Gamma           Vol";

// Reads a line of the unit, cut to 256 characters; false at the end or on an error.
bool next_line(int unit, std::string& line) {
    IER = base::read_line(unit, line);
    if (IER != 0) return false;
    if (line.size() > LINE_LENGTH) line.resize(LINE_LENGTH);
    return true;
}

bool contains(std::string_view line, std::string_view mark) { return line.find(mark) != std::string_view::npos; }

// The text after the first occurrence of c (the whole line when there is none).
std::string_view after_char(std::string_view line, char c) {
    const std::size_t p = line.find(c);
    return p == std::string_view::npos ? line : line.substr(p + 1);
}

// Reads three numbers into a row of a matrix; a number not found leaves its element.
void read_row(std::string_view text, MATH_MODULE::Mat3& m, int row) {
    std::array<float, 3> v = {m(row, 1), m(row, 2), m(row, 3)};
    IER = base::read_free_array(text, v.data(), 3);
    for (int j = 1; j <= 3; ++j) m(row, j) = v[static_cast<std::size_t>(j - 1)];
}

class CnReader {
public:
    CnReader(std::string name, bool cell_only) : name_(std::move(name)), cell_only_(cell_only) {}

    void read() {
        std::string raw;
        while (next_line(CN_UNIT, raw)) {
            const std::string line = base::strip(raw);
            if (contains(line, CELL_MARK)) {
                const bool taken = domain_line(line);
                if (cell_only_ && taken) return;
            }
            if (contains(line, ROTATION_MARK) && domain_known())
                TWIN_MODULE::STR(domain_)(1) = base::cut(line, LINE_LENGTH);
            if (contains(line, AXIS_MARK) && domain_known())
                TWIN_MODULE::STR(domain_)(2) = base::cut(line, LINE_LENGTH);
            if (contains(line, LAW_ROW_1_MARK) && domain_known()) {
                const int to = base::index(line, "to", true);
                read_row(base::substr_from(line, to + 2), TWIN_MODULE::MAT(domain_), 1);
            }
            if (contains(line, LAW_ROW_2_MARK)) {
                const bool known = domain_known();
                if (known) read_row(after_char(line, ':'), TWIN_MODULE::MAT(domain_), 2);
                if (!next_line(CN_UNIT, raw)) return;
                if (known) read_row(raw, TWIN_MODULE::MAT(domain_), 3);
            }
        }
    }

private:
    // A "Cell for domain" line: the domain number before the first ":", the six cell values
    // after it. Returns whether the line was taken (a domain 1 to 5).
    bool domain_line(const std::string& line) {
        const int end = base::index(line, CELL_MARK) + static_cast<int>(CELL_MARK.size());
        const int colon = base::index(line, ":");
        int number = 0;
        const bool read = base::read_free(base::substr(line, end, colon - 1), number) == 0;
        if (!read || number < 1 || number > MAX_DOMAINS) {
            domain_ = 0;  // its rotation and twin-law lines belong to no slot either
            ignored();
            return false;
        }
        domain_ = TWIN_MODULE::NB_DOMAIN = number;
        if (READ_CELL::read_all_values(base::substr_from(line, colon + 1), UNIT_CELL.PARAM)) {
            reflection_angles_outdated();
            CHECK_OK = true;
        }
        return true;
    }

    // The lines of a domain outside 1 to 5, or met before any domain line, are passed over.
    bool domain_known() {
        if (domain_ != 0) return true;
        ignored();
        return false;
    }
    void ignored() {
        if (told_) return;
        told_ = true;
        IO_MODULE::REMARK("  !! " + name_ + ": domains beyond 5 are ignored !!");
    }

    std::string name_;
    bool cell_only_;
    int domain_ = 0;
    bool told_ = false;
};

}  // namespace

void READ_CN_FILE(std::string_view MODE) {
    TWIN_MODULE::NB_DOMAIN = 0;
    CHECK_OK = false;
    const std::string name = base::trim(FILENAME_IN.CN);
    IER = base::open_unit(CN_UNIT, name, base::OpenMode::Old);
    if (IER != 0) return;
    CnReader(name, base::trim_view(MODE) == "CELL").read();
    base::close_unit(CN_UNIT);
}

void READ_LS_FILE() {
    const MATH_MODULE::Mat3 matrix_before = UB_MATRIX;
    std::array<float, 6> rounding{};
    UbRounding ub_rounding{};
    UB_MATRIX_KNOWN = false;
    CHECK_OK = false;
    IER = base::open_unit(LS_UNIT, base::trim(FILENAME_IN.LS), base::OpenMode::Old);
    if (IER != 0) return;
    std::string raw;
    while (next_line(LS_UNIT, raw)) {
        std::string line = base::strip(raw);
        if (contains(line, UB_MARK)) {
            std::array<std::array<float, 3>, 3> rows{};
            UbRounding digits{};
            bool all = true, ended = false;
            for (std::size_t i = 0; i < 3; ++i) {
                if (!next_line(LS_UNIT, raw)) {
                    ended = true;
                    break;
                }
                line = base::strip(raw);
                all = READ_CELL::read_all_values(line, rows[i]) && all;
                // The digits the row writes are the matrix's rounding.
                std::array<std::string, 3> words;
                base::read_free_array(line, words.data(), 3);
                for (std::size_t j = 0; j < 3; ++j) digits[i][j] = rounding_of_number_text(words[j]);
            }
            if (ended) break;
            if (all) {
                for (int i = 1; i <= 3; ++i)
                    for (int j = 1; j <= 3; ++j)
                        UB_MATRIX(i, j) = rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
                UB_MATRIX_KNOWN = true;
                UB_MATRIX_ROUNDING = ub_rounding = digits;
            }
        }
        if (contains(line, CELL_TABLE_MARK)) {
            std::array<float, 6> cell{}, esd{};
            if (!next_line(LS_UNIT, raw)) break;
            if (!READ_CELL::read_all_values(base::strip(raw), cell)) continue;
            UNIT_CELL.PARAM = cell;
            std::array<std::string, 6> words;
            base::read_free_array(base::strip(raw), words.data(), 6);
            rounding = cell_rounding({words[0], words[1], words[2], words[3], words[4], words[5]});
            reflection_angles_outdated();
            CHECK_OK = true;
            // The uncertainties of the line below belong to this cell, known to the report and
            // the CIF writers once all six were read; a cell without them has none.
            const bool esd_read = next_line(LS_UNIT, raw) && READ_CELL::read_all_values(base::strip(raw), esd);
            UNIT_CELL.PARAM_ESD = esd_read ? esd : std::array<float, 6>{};
            CELL_ESD_KNOWN = esd_read;
        }
    }
    base::close_unit(LS_UNIT);
    // The matrix of component 1 belongs to the cell table only when it gives that cell; a cell
    // CELL refuses is refused by the caller before any word of its matrix.
    if (CHECK_OK && STRUCTURE_READ::cell_fault(UNIT_CELL.PARAM).parameter < 0)
        ub_matrix_of_its_cell(FILENAME_IN.LS, UNIT_CELL.PARAM, rounding, matrix_before, ub_rounding);
}
