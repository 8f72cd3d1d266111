// The cell, the UB matrix and the position of the reflection loop of a data-collection CIF,
// from the lines the item getters hold for the unit.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_lines.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using namespace GLOBAL_VARIABLES;

std::string_view left_adjusted(std::string_view line) {
    const std::size_t i = line.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string_view{} : line.substr(i);
}

// A line of a data-collection CIF as the reflection loop is looked for: its first 128
// characters, left-adjusted.
std::string_view loop_line(std::string_view line) { return left_adjusted(line.substr(0, 128)); }

// The item that marks the reflection loop: its line, and the item lines after it, come just
// before the loop's first row.
bool names_reflection_sigma(std::string_view line) { return base::starts_with(loop_line(line), "_refln_F_squared_sigma"); }

// Each line of the file in turn to `take` (without its line end, whole up to the longest CIF
// line: the reflection CIF is refused with a longer one before it is read), read a
// piece at a time, so that a file of any length is looked at in a buffer of fixed size, until
// `take` says false.
template <class Take>
void each_line_head(const std::string& file_name, Take&& take) {
    const std::optional<std::string> path = base::resolve_existing(file_name);
    if (!path) return;
    std::ifstream in(*path, std::ios::binary);
    std::array<char, 1 << 16> piece{};
    std::string line;
    bool more = true;
    while (more) {
        in.read(piece.data(), piece.size());
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        for (std::streamsize i = 0; i < got && more; ++i) {
            const char c = piece[static_cast<std::size_t>(i)];
            if (c != '\n') {
                if (line.size() < Text_Tools::Cif_Line_Length) line.push_back(c);
                continue;
            }
            if (!line.empty() && line.back() == '\r') line.pop_back();
            more = take(std::string_view(line));
            line.clear();
        }
    }
    if (more && !line.empty()) take(std::string_view(line));
}

struct CellItem {
    std::string_view name;
    std::string_view label;
    std::string& (*text)();
};

const CellItem kCellItems[6] = {
    {"_cell_length_a", "a", []() -> std::string& { return CIF_PARAMETER.cell_length_a; }},
    {"_cell_length_b", "b", []() -> std::string& { return CIF_PARAMETER.cell_length_b; }},
    {"_cell_length_c", "c", []() -> std::string& { return CIF_PARAMETER.cell_length_c; }},
    {"_cell_angle_alpha", "alpha", []() -> std::string& { return CIF_PARAMETER.cell_angle_alpha; }},
    {"_cell_angle_beta", "beta", []() -> std::string& { return CIF_PARAMETER.cell_angle_beta; }},
    {"_cell_angle_gamma", "gamma", []() -> std::string& { return CIF_PARAMETER.cell_angle_gamma; }},
};

// The nine UB items in the order a line is tested, with their row and column.
struct UbItem {
    std::string_view name;
    int i, j;
};
const UbItem kUbItems[9] = {
    {"_diffrn_orient_matrix_UB_11", 1, 1}, {"_diffrn_orient_matrix_UB_21", 2, 1}, {"_diffrn_orient_matrix_UB_31", 3, 1},
    {"_diffrn_orient_matrix_UB_12", 1, 2}, {"_diffrn_orient_matrix_UB_22", 2, 2}, {"_diffrn_orient_matrix_UB_32", 3, 2},
    {"_diffrn_orient_matrix_UB_13", 1, 3}, {"_diffrn_orient_matrix_UB_23", 2, 3}, {"_diffrn_orient_matrix_UB_33", 3, 3},
};

}  // namespace

void GET_CELL_PARAM(std::string_view CELL_STRING, float& value, float& esd, std::string_view label) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_CELL_PARAM (" + base::trim(label) + ")");
    const int p = base::index(CELL_STRING, ".");
    const int q = base::index(CELL_STRING, "(");
    if (q == 0) {
        float v = value;
        if (base::read_free(CELL_STRING, v) == 0) value = v;
        return;
    }
    float v = value;
    if (base::read_free(base::substr(CELL_STRING, 1, q - 1), v) == 0) value = v;
    const int r = base::index(CELL_STRING, ")");
    float e = 0.0f;
    // Only an uncertainty that was read is scaled: the one kept is already in units.
    if (base::read_free(base::substr(CELL_STRING, q + 1, r - 1), e) != 0) return;
    if (p > 0) {
        esd = e * std::pow(10.0f, static_cast<float>(p - q + 1));
        KEYWORD_CELL_ESD = true;
    } else {
        esd = e;
    }
}

void GET_CELL_PARAMETERS_FROM_CIF_FILE(int unit, std::array<float, 6>& cell, std::array<float, 6>& esd) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_CELL_PARAMETERS_FROM_CIF_FILE");
    const std::vector<std::string_view>& lines = CIF_LINES::lines_of(unit);
    std::array<bool, 6> found{};
    int missing = 6;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::string_view line = lines[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < 6; ++k) {
            const CellItem& item = kCellItems[k];
            if (!base::starts_with(line, item.name)) continue;
            // The character after the name is the separator.
            const std::string text =
                base::substr(line, static_cast<int>(item.name.size()) + 2, static_cast<int>(item.name.size()) + 1 + 64);
            GET_CELL_PARAM(text, cell[k], esd[k], item.label);
            item.text() = base::strip(text);
            if (!found[k]) {
                found[k] = true;
                --missing;
            }
            break;
        }
        if (missing == 0) return CIF_LINES::stand_after(unit, i);
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  ... No cell parameters in the import.cif file !!");
    IO_MODULE::WRITE_INFO("");
    base::stop_on_failure();
}

void GET_UB_MATRIX_FROM_CIF_FILE(int unit, MATH_MODULE::Mat3& UB) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_UB_MATRIX_FROM_CIF_FILE");
    UB_MATRIX_KNOWN = false;
    UB_CIF_COMPLETE = false;
    const std::vector<std::string_view>& lines = CIF_LINES::lines_of(unit);
    // The elements read as numbers in this call: a matrix is known only when all nine are,
    // so that a template's "?" values or a previous file's elements never pass for it.
    unsigned read = 0;
    int last = -1;
    for (int n = 0; n < static_cast<int>(lines.size()); ++n) {
        const std::string_view line = lines[static_cast<std::size_t>(n)];
        // Reflection rows and other items are passed over at their common prefix.
        if (!base::starts_with(line, "_diffrn_orient_matrix_UB_")) continue;
        const UbItem* match = nullptr;
        for (const UbItem& item : kUbItems)
            if (base::starts_with(line, item.name)) {
                match = &item;
                break;
            }
        if (match == nullptr) continue;
        float v = UB(match->i, match->j);
        if (base::read_free(base::substr_from(line, 28), v) == 0) {
            UB(match->i, match->j) = v;
            read |= 1u << ((match->i - 1) * 3 + (match->j - 1));
        }
        if (match->i == 3 && match->j == 3) {
            last = n;
            break;
        }
    }
    if (read == 0x1FFu) {
        UB_MATRIX_KNOWN = true;
        UB_CIF_COMPLETE = true;
    }
    CIF_LINES::stand_after(unit, last);
}

namespace {

// The lines of the reflection loop's header in the lines of a data-collection CIF: the first line
// that begins with "_refln_F_squared_sigma" and the last of the item lines ("_" first) that follow
// it, 0-based; both -1 without such a line.
std::pair<int, int> reflection_header(const std::vector<std::string_view>& lines) {
    const int n = static_cast<int>(lines.size());
    for (int i = 0; i < n; ++i) {
        if (!names_reflection_sigma(lines[static_cast<std::size_t>(i)])) continue;
        int last = i;
        while (last + 1 < n) {
            const std::string_view item = loop_line(lines[static_cast<std::size_t>(last + 1)]);
            if (item.empty() || item.front() != '_') break;
            ++last;
        }
        return {i, last};
    }
    return {-1, -1};
}

}  // namespace

void READ_LINES_BEFORE_HKL(int unit, bool& cosines) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_LINES_BEFORE_HKL");
    cosines = false;
    const std::vector<std::string_view>& lines = CIF_LINES::lines_of(unit);
    const auto [sigma, last] = reflection_header(lines);
    for (int i = sigma + 1; sigma >= 0 && i <= last; ++i) {
        const std::string_view name = base::trim_view(loop_line(lines[static_cast<std::size_t>(i)]));
        if (name == "_refln_nonius_diffracted_cos_cstar" || name == "_nonius_refln_diffracted_cos_cstar") cosines = true;
    }
    CIF_LINES::stand_after(unit, last);
}

Text_Tools::Cif_Loop REFLECTION_LOOP_HEADER(int unit) {
    // The lines are looked at where the reading of the unit stands, which stays there.
    const std::int64_t at = base::tell_unit(unit);
    const std::vector<std::string_view>& lines = CIF_LINES::lines_of(unit);
    if (at >= 0) base::seek_unit(unit, at);
    const auto [sigma, last] = reflection_header(lines);
    if (sigma < 0) return {};
    // The "loop_" line before the names, over blank and comment lines among them.
    int first = sigma;
    while (first > 0) {
        const std::string_view before = loop_line(lines[static_cast<std::size_t>(first - 1)]);
        if (!before.empty() && before.front() != '_' && before.front() != '#') break;
        --first;
    }
    if (first == 0 || !Text_Tools::Cif_Line_Names(lines[static_cast<std::size_t>(first - 1)], "loop_")) return {};
    // The header alone is read: its names, and none of the rows that follow it.
    const std::vector<std::string_view> header(lines.begin() + (first - 1), lines.begin() + (last + 1));
    Text_Tools::Cif_Loop loop = Text_Tools::Cif_Read_Loop(header, 0);
    if (!loop.values.empty()) return {};
    return loop;
}

bool CIF_HOLDS_REFLECTION_ROWS(const std::string& file_name) {
    enum class Seen { nothing, sigma_item, row } seen = Seen::nothing;
    each_line_head(file_name, [&seen](std::string_view raw) {
        const std::string_view line = loop_line(raw);
        if (seen == Seen::nothing) {
            if (names_reflection_sigma(raw)) seen = Seen::sigma_item;
            return true;
        }
        // The loop's other items, then blank or comment lines, come before its first row.
        if (line.empty() || line.front() == '_' || line.front() == '#') return true;
        const std::string head = base::to_lower(line.substr(0, 5));
        if (head != "loop_" && head != "data_") seen = Seen::row;
        return false;
    });
    return seen == Seen::row;
}
