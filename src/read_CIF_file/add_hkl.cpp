// ADD_HKL: the reflection data of a SHELXL CIF embedded into a finished archive CIF, at its
// reflection-file comment line, else at the end of its structure's block.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/cif_text.h"
#include "src/mirvante_end.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_lines.h"
#include "src/read_CIF_file/whole_file.h"

namespace {

constexpr int kArchiveUnit = 61;
constexpr int kHklUnit = 62;
constexpr int kOutUnit = 22;

constexpr std::string_view kHklComment = "# .HKL SHELXL file:";

// True when the line, its leading blanks aside, begins with the name (a longer item name
// that starts with it counts too).
bool begins_with_item(std::string_view line, std::string_view name) {
    const std::size_t first = line.find_first_not_of(' ');
    return first != std::string_view::npos && line.substr(first, name.size()) == name;
}
bool is_hkl_item(std::string_view line) {
    return begins_with_item(line, "_shelx_hkl_file") || begins_with_item(line, "_iucr_refine_reflections_details");
}
bool is_checksum_item(std::string_view line) {
    return begins_with_item(line, "_shelx_hkl_checksum") ||
           begins_with_item(line, "_iucr_refine_reflections_checksum");
}

[[noreturn]] void stop_with(const std::string& text) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(text);
    IO_MODULE::WRITE_INFO("");
    base::close_unit(kArchiveUnit);
    base::close_unit(kHklUnit);
    base::stop_on_failure();
}

[[noreturn]] void problem_opening(const std::string& name) {
    stop_with("  Problem opening " + name + " file. Program will be stopped !");
}

void open_or_stop(int unit, const std::string& name) {
    if (base::open_unit(unit, name, base::OpenMode::Old) != 0) problem_opening(name);
}

struct Items {
    bool HKL_INCLUDE = false;
    bool HKL_CHECKSUM = false;
};

// Reflection-file items up to the first checksum line, where the scan stops. With
// whole_file the scan goes on to the end, so that any of the two items anywhere counts.
Items scan_items(const std::string& name, bool whole_file) {
    open_or_stop(kArchiveUnit, name);
    Items items;
    std::string_view record;
    while (base::read_line_view(kArchiveUnit, record) == 0) {
        const std::string_view line = CIF_TOOLS::cif_line(record);
        if (is_hkl_item(line)) {
            items.HKL_INCLUDE = true;
        } else if (is_checksum_item(line)) {
            items.HKL_CHECKSUM = true;
            if (!whole_file) break;
        }
    }
    base::close_unit(kArchiveUnit);
    return items;
}

// The reflection block in place of the comment line: each reflection-file item of the
// SHELXL CIF with the lines that follow it up to its checksum line.
void write_block(CIF_TOOLS::WholeFile& out, const std::string& hkl_name) {
    out.write("# hkl data extracted from: " + hkl_name);
    open_or_stop(kHklUnit, hkl_name);
    const std::string closing = "# ............... End of .HKL file " + std::string(43, '.') + " #";
    std::string_view record;
    bool in_group = false;
    while (base::read_line_view(kHklUnit, record) == 0) {
        const std::string_view line = CIF_TOOLS::cif_line(record);
        if (!in_group) {
            if (!is_hkl_item(line)) continue;
            out.write("");
            out.write(line);
            in_group = true;
            continue;
        }
        if (is_checksum_item(line)) {
            out.write(line);
            out.write("");
            out.write(closing);
            in_group = false;
        } else {
            // A line of the field keeps its trailing blanks, which belong to the field's text.
            out.write_as_is(line);
        }
    }
    base::close_unit(kHklUnit);
}

constexpr std::size_t none = Text_Tools::Cif_Scan::none;

bool is_hkl_comment(std::string_view line) { return line.substr(0, kHklComment.size()) == kHklComment; }

// The structure the reflections belong to: the name of the source's block that holds them, and
// that block's cell (its six values, as numbers).
struct Source {
    std::string name;
    std::vector<double> cell;  // empty when the block gives no whole cell
};

constexpr std::string_view kCellItems[] = {"_cell_length_a",    "_cell_length_b",   "_cell_length_c",
                                           "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"};

// The six cell values of the block (or of a block that gives to it), the su's dropped; empty
// when one of them is missing or no number.
std::vector<double> cell_of(const Text_Tools::Cif_Scan& scan, std::size_t block) {
    std::vector<double> cell;
    for (std::string_view item : kCellItems) {
        const std::size_t k = scan.find_with_global(item, block);
        if (k == none) return {};
        const std::string text = scan.value(k);
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end == text.c_str()) return {};
        cell.push_back(v);
    }
    return cell;
}

// The same cell: each value within a ten-thousandth of it (the digits a writer may round).
bool same_cell(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != 6 || b.size() != 6) return false;
    for (std::size_t i = 0; i < 6; ++i)
        if (std::fabs(a[i] - b[i]) > 1.0e-4 * std::max(1.0, std::fabs(b[i]))) return false;
    return true;
}

Source source_of(const std::string& hkl_name) {
    open_or_stop(kHklUnit, hkl_name);
    const Text_Tools::Cif_Scan& scan = CIF_LINES::scan_of(kHklUnit);
    Source source;
    std::size_t block = scan.block_holding("_shelx_hkl_file");
    if (block == none) block = scan.block_holding("_iucr_refine_reflections_details");
    if (block != none) {
        source.name = std::string(scan.blocks()[block].name);
        source.cell = cell_of(scan, block);
    }
    base::close_unit(kHklUnit);
    return source;
}

// Where the reflection block goes: in place of the first reflection-file comment line of the
// structure's block, or, without one, after the last line of that block that holds something
// (its items, loops and text fields, not the comments and blank lines that lead to the next
// block), so that the field belongs to the structure's own block. `line` is none when the
// archive holds no data block. In an archive of one structure (or none) the block is that
// structure's, and the first comment line anywhere takes the field, as before. In an archive
// of several structures it is the block of the structure the reflections belong to: the block
// of the source's block name, else the one block whose cell is the source's; `refused` then
// says why there is none.
struct Place {
    std::size_t line = none;
    bool at_comment = false;
    std::string refused;
    std::vector<bool> text_lines;  // the archive's lines of its text fields, copied as they stand
};

// The structure block of an archive of several: by name (the name a refinement and the archive
// made of it share, SHELXL's job name), else by the cell (a block renamed for the archive keeps
// its structure's cell); the atoms are not matched, a refinement relabels and reorders them.
std::size_t block_of_the_source(const Text_Tools::Cif_Scan& scan, const std::vector<std::size_t>& structures,
                                const Source& source, const std::string& archive, const std::string& hkl_name,
                                std::string& refused) {
    for (std::size_t b : structures)
        if (!source.name.empty() && base::iequal_trim(scan.blocks()[b].name, source.name)) return b;
    std::vector<std::size_t> same;
    for (std::size_t b : structures)
        if (same_cell(cell_of(scan, b), source.cell)) same.push_back(b);
    if (same.size() == 1) return same.front();
    const std::string of = "data_" + source.name + " of " + hkl_name;
    refused = same.empty() ? "  No structure of " + archive + " is " + of + " (by its block name or its cell)"
                           : "  Several structures of " + archive + " have the cell of " + of + ", none its block name";
    refused += ": the hkl data are not embedded. Program will be stopped !";
    return none;
}

Place place_of_the_block(const std::string& archive, const std::string& hkl_name) {
    const Source source = source_of(hkl_name);
    open_or_stop(kArchiveUnit, archive);
    const std::vector<std::string_view>& lines = CIF_LINES::lines_of(kArchiveUnit);
    const Text_Tools::Cif_Scan& scan = CIF_LINES::scan_of(kArchiveUnit);
    std::vector<std::size_t> structures;
    for (std::size_t b = 0; b < scan.blocks().size(); ++b)
        if (scan.holds_structure(b)) structures.push_back(b);
    Place place;
    std::size_t block = scan.structure_block();
    std::size_t from = 0, to = lines.size();
    if (structures.size() > 1) {
        block = block_of_the_source(scan, structures, source, archive, hkl_name, place.refused);
        if (block == none) {
            base::close_unit(kArchiveUnit);
            return place;
        }
        from = scan.blocks()[block].line;
        to = scan.blocks()[block].end_line;
    }
    // Only the first comment line takes the block: a second one would give the block two
    // reflection items, which no reader accepts. A line of a text field that reads so is text.
    for (std::size_t i = from; i < to && place.line == none; ++i) {
        if (is_hkl_comment(lines[i]) && !scan.in_text_field(i)) place = {i, true, {}};
    }
    if (place.line == none && block != none) {
        const Text_Tools::Cif_Scan_Block& b = scan.blocks()[block];
        place.line = b.line;
        for (std::size_t i = b.end_line; i > b.line; --i) {
            const std::string_view text = lines[i - 1];
            const std::size_t first = text.find_first_not_of(" \t\r");
            if (scan.in_text_field(i - 1) || (first != std::string_view::npos && text[first] != '#')) {
                place.line = i - 1;
                break;
            }
        }
    }
    place.text_lines = scan.text_field_lines();
    base::close_unit(kArchiveUnit);
    return place;
}

}  // namespace

void ADD_HKL_INTO_CIF() {
    using namespace GLOBAL_VARIABLES;
    bool exists = false;
    ARCHIVE_CIF = CIF_TOOLS::with_cif_extension(ARCHIVE_CIF);
    MACROS_MODULE::TEST_FILE_EXIST(ARCHIVE_CIF, exists, "out");
    // A CIF that cannot be read ends the run as failed: no archive is written.
    if (!exists) END_OF_FAILED_RUN();
    // The output stays in the archive's folder: only the last component is cut at its dot.
    const std::size_t slash = ARCHIVE_CIF.rfind('/');
    const std::size_t dot = ARCHIVE_CIF.find('.', slash == std::string::npos ? 0 : slash + 1);
    ARCHIVE_HKL_CIF = ARCHIVE_CIF.substr(0, dot) + "_hkl.cif";

    HKL_CIF_FILE = CIF_TOOLS::with_cif_extension(HKL_CIF_FILE);
    MACROS_MODULE::TEST_FILE_EXIST(HKL_CIF_FILE, exists, "out");
    if (!exists) END_OF_FAILED_RUN();
    // A file that is no CIF would be copied into the archive as it stands.
    if (!cif_file_check(ARCHIVE_CIF) || !cif_file_check(HKL_CIF_FILE)) END_OF_FAILED_RUN();
    // The reflection CIF named <archive>_hkl.cif would be replaced by the file made from it.
    if (MACROS_MODULE::OUTPUT_IS_AN_INPUT(ARCHIVE_HKL_CIF, {ARCHIVE_CIF, HKL_CIF_FILE})) END_OF_FAILED_RUN();

    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" . archive CIF file                   : " + ARCHIVE_CIF);
    IO_MODULE::WRITE_INFO(" . CIF file with hkl's                : " + HKL_CIF_FILE);
    IO_MODULE::WRITE_INFO(" . final archive CIF file with hkl's  : " + ARCHIVE_HKL_CIF);

    // One block must hold the reflection items once: an archive that holds either of them
    // anywhere already carries reflection data.
    const Items archive = scan_items(ARCHIVE_CIF, true);
    if (archive.HKL_INCLUDE || archive.HKL_CHECKSUM)
        stop_with("  hkl file is already included in the archive ! Program will be stopped !");

    const Items hkl = scan_items(HKL_CIF_FILE, false);
    if (!hkl.HKL_INCLUDE)
        stop_with("  _shelx_hkl_file not found in the " + HKL_CIF_FILE + " file. Program will be stopped !");
    if (!hkl.HKL_CHECKSUM)
        stop_with("  _shelx_hkl_checksum not found in the " + HKL_CIF_FILE + " file. Program will be stopped !");

    const Place place = place_of_the_block(ARCHIVE_CIF, HKL_CIF_FILE);
    if (!place.refused.empty()) stop_with(place.refused);
    if (place.line == none)
        stop_with("  No data block in " + ARCHIVE_CIF + " to take the hkl data. Program will be stopped !");

    open_or_stop(kArchiveUnit, ARCHIVE_CIF);
    CIF_TOOLS::WholeFile out(kOutUnit, ARCHIVE_HKL_CIF);
    if (!out.is_open()) problem_opening(ARCHIVE_HKL_CIF);
    std::string_view record;
    for (std::size_t i = 0; base::read_line_view(kArchiveUnit, record) == 0; ++i) {
        const std::string_view line = CIF_TOOLS::cif_line(record);
        if (i == place.line && place.at_comment) {
            write_block(out, HKL_CIF_FILE);
            continue;
        }
        if (i < place.text_lines.size() && place.text_lines[i]) {
            out.write_as_is(line);
        } else {
            out.write(line);
        }
        if (i == place.line) write_block(out, HKL_CIF_FILE);
    }
    base::close_unit(kArchiveUnit);
    if (!out.commit()) problem_opening(ARCHIVE_HKL_CIF);

    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  >> hkl data have been embedded into the " + ARCHIVE_HKL_CIF + " file.");
    IO_MODULE::WRITE_INFO("");
    base::stop_program();
}
