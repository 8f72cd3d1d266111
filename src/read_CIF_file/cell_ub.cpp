// The cell, the UB matrix and the position of the reflection loop of a data-collection CIF,
// from the lines the item getters hold for the unit.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_lines.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools/CifScan.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using namespace GLOBAL_VARIABLES;

// The item that marks the reflection loop (a name that begins with it), its column found in the
// loop's header (the loop itself is Text_Tools::Cif_Scan::reflection_loop).
constexpr std::string_view kSigmaItem = "_refln_F_squared_sigma";

// The header of the reflection loop of the unit's file (Text_Tools::Cif_Scan::reflection_loop:
// the loop that names the sigma item, in the block that holds it), its names alone (read by the
// one loop rule: blank lines, comments and tabs among them), or none (no names).
Text_Tools::Cif_Loop reflection_loop_header(int unit) {
    const Text_Tools::Cif_Scan& scan = CIF_LINES::scan_of(unit);
    const std::size_t loop = scan.reflection_loop();
    return loop == Text_Tools::Cif_Scan::none ? Text_Tools::Cif_Loop{} : scan.read_loop(loop, true);
}

// The reflection loops of other blocks than the one read, each said: one block's reflections
// are read.
void say_blocks_left(int unit) {
    const Text_Tools::Cif_Scan& scan = CIF_LINES::scan_of(unit);
    const std::size_t read = scan.reflection_loop();
    const auto name = [&scan](std::size_t block) {
        const Text_Tools::Cif_Scan_Block& b = scan.blocks()[block];
        return b.opened ? "data_" + std::string(b.name) : std::string("before the first data_");
    };
    for (std::size_t l = scan.reflection_loop(read); l != Text_Tools::Cif_Scan::none; l = scan.reflection_loop(l)) {
        const std::size_t b = scan.loops()[l].block;
        if (b == scan.loops()[read].block) continue;
        IO_MODULE::WRITE_INFO(" ! " + base::trim(HKL_FILE) + ": the reflections of block " + name(b) +
                              " are left unread; those of block " + name(scan.loops()[read].block) + " are read");
    }
}

// The column of the sigma item in the header (the first name that begins with it), or -1.
int sigma_column(const Text_Tools::Cif_Loop& header) {
    for (std::size_t c = 0; c < header.names.size(); ++c)
        if (base::starts_with(base::to_lower(header.names[c]), base::to_lower(kSigmaItem))) return static_cast<int>(c);
    return -1;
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
    // The value as the number it gives (Text_Tools::Cif_Number: quoted or not, its uncertainty
    // aside); the uncertainty read here, so that one that does not read leaves the output.
    const int p = base::index(CELL_STRING, ".");
    const int q = base::index(CELL_STRING, "(");
    if (float v = value; Text_Tools::Cif_Number(q == 0 ? CELL_STRING : base::substr(CELL_STRING, 1, q - 1), v)) value = v;
    if (q == 0) return;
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
    const Text_Tools::Cif_Scan& scan = CIF_LINES::scan_of(unit);
    std::array<bool, 6> found{};
    int missing = 6;
    std::size_t end = 0;  // the line of the last value read
    for (const std::size_t n : CIF_LINES::names_for_structure(unit)) {
        // The item as the scan reads it: its name in any case wherever it stands on its line, in
        // the file's block (or a block that gives what it lacks), its value on its line or a
        // later one, quotes delimiting it without changing it.
        const std::string_view name = scan.names()[n].name;
        for (std::size_t k = 0; k < 6; ++k) {
            const CellItem& item = kCellItems[k];
            if (!base::iequal_trim(name, item.name)) continue;
            const Text_Tools::Cif_Item read = scan.item(n);
            const std::string text = base::substr(read.value, 1, 64);
            GET_CELL_PARAM(text, cell[k], esd[k], item.label);
            item.text() = base::strip(text);
            end = std::max({end, read.end_line, read.name_line});
            if (!found[k]) {
                found[k] = true;
                --missing;
            }
            break;
        }
        if (missing == 0)
            return CIF_LINES::stand_after(unit, end < scan.lines().size() ? static_cast<int>(end) : -1);
    }
    // A set left incomplete keeps the caller's values of the items not read: the caller
    // refuses the file by name (take_file_cell), and the run goes on.
}

void GET_UB_MATRIX_FROM_CIF_FILE(int unit, MATH_MODULE::Mat3& UB, std::array<std::array<float, 3>, 3>* rounding) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_UB_MATRIX_FROM_CIF_FILE");
    UB_MATRIX_KNOWN = false;
    UB_CIF_COMPLETE = false;
    const Text_Tools::Cif_Scan& scan = CIF_LINES::scan_of(unit);
    // The elements read as numbers in this call: a matrix is known only when all nine are,
    // so that a template's "?" values or a previous file's elements never pass for it.
    unsigned read = 0;
    int last = -1;
    std::array<std::array<float, 3>, 3> digits{};
    for (const std::size_t n : CIF_LINES::names_for_structure(unit)) {
        // An element as the scan reads an item: its name in any case wherever it stands on its
        // line, in the file's block (or a block that gives what it lacks), its value on its line
        // or a later one.
        const UbItem* match = nullptr;
        for (const UbItem& item : kUbItems)
            if (base::iequal_trim(scan.names()[n].name, item.name)) {
                match = &item;
                break;
            }
        if (match == nullptr) continue;
        const Text_Tools::Cif_Item item = scan.item(n);
        const std::string& value = item.value;
        float v = UB(match->i, match->j);
        if (Text_Tools::Cif_Number(value, v)) {
            UB(match->i, match->j) = v;
            read |= 1u << ((match->i - 1) * 3 + (match->j - 1));
            // The digits the item writes are the element's rounding.
            std::string word;
            base::read_free(value, word);
            digits[static_cast<std::size_t>(match->i - 1)][static_cast<std::size_t>(match->j - 1)] =
                rounding_of_number_text(word);
        }
        if (match->i == 3 && match->j == 3) {
            last = static_cast<int>(std::max(item.end_line, item.name_line));
            if (last >= static_cast<int>(scan.lines().size())) last = -1;
            break;
        }
    }
    if (read == 0x1FFu) {
        UB_MATRIX_KNOWN = true;
        UB_CIF_COMPLETE = true;
        if (rounding != nullptr) *rounding = digits;
        // The model's matrix carries the digits its file wrote (for its test and its writers).
        if (&UB == &UB_MATRIX) UB_MATRIX_ROUNDING = digits;
    }
    CIF_LINES::stand_after(unit, last);
}

void READ_LINES_BEFORE_HKL(int unit, bool& cosines, bool at_first_value) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_LINES_BEFORE_HKL");
    cosines = false;
    const std::vector<std::string_view>& lines = CIF_LINES::lines_of(unit);
    const Text_Tools::Cif_Loop header = reflection_loop_header(unit);
    if (header.names.empty()) return CIF_LINES::stand_after(unit, -1);
    say_blocks_left(unit);
    const int sigma = sigma_column(header);
    for (const std::string_view name : {"_refln_nonius_diffracted_cos_cstar", "_nonius_refln_diffracted_cos_cstar"})
        if (header.column(name) > sigma) cosines = true;
    // The rows begin with the first word after the names, which may stand on the line of the
    // last name or on the "loop_" line: a reading of values starts there, a reading of fixed
    // columns with that word's line.
    if (at_first_value && header.rows_line < lines.size())
        return CIF_LINES::stand_at(unit, static_cast<int>(header.rows_line), header.rows_column);
    CIF_LINES::stand_after(unit, static_cast<int>(header.rows_line) - 1);
}

Text_Tools::Cif_Loop REFLECTION_LOOP_HEADER(int unit) {
    // The lines are looked at where the reading of the unit stands, which stays there.
    const std::int64_t at = base::tell_unit(unit);
    CIF_LINES::lines_of(unit);
    if (at >= 0) base::seek_unit(unit, at);
    return reflection_loop_header(unit);
}

bool CIF_HOLDS_REFLECTION_ROWS(const std::string& file_name) {
    // The loop the reader reads (Text_Tools::Cif_Scan::reflection_loop), in whichever block it
    // stands, holds a value after its names.
    const std::optional<std::string> path = base::resolve_existing(file_name);
    if (!path) return false;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Text_Tools::Cif_Scanned cif(std::move(text));
    const std::size_t loop = cif.scan().reflection_loop();
    return loop != Text_Tools::Cif_Scan::none && cif.scan().loops()[loop].values > 0;
}
