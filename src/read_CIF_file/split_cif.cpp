// EXTRACT_CIF: a CIF of several structures split into one CIF per structure, with a table of
// the structures. The blocks are those of the one CIF block rule (Text_Tools::Cif_Scan): every
// data block is a structure's, whatever its name, but a block named global that holds no
// structure (a publication block), which is no file of its own.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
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
#include "zanf/Text_Tools/CifScan.h"

namespace {

using Lines = std::vector<std::string_view>;

constexpr int kInUnit = 61;
constexpr int kOutUnit = 22;
constexpr int kMaxStructures = 99;
constexpr std::size_t kBlockNameLength = 64;
constexpr std::size_t none = Text_Tools::Cif_Scan::none;

constexpr std::string_view kEndMarker = "#===END OF CIF FILE FOR COMPOUND";

bool holds(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

// The file's lines as the CIF readers hold them, and the blocks that open on them.
class Blocks {
public:
    Blocks(const Lines& lines, const Text_Tools::Cif_Scan& scan) : lines_(lines), scan_(scan), opens_(lines.size(), none) {
        for (std::size_t b = 0; b < scan.blocks().size(); ++b)
            if (scan.blocks()[b].opened && scan.blocks()[b].line < lines.size()) opens_[scan.blocks()[b].line] = b;
    }
    const Lines& lines() const { return lines_; }
    const Text_Tools::Cif_Scan& scan() const { return scan_; }
    // The block that opens on line i, or none.
    std::size_t opened_at(std::size_t i) const { return opens_[i]; }
    // A block that gets a file of its own: a structure's, whatever its name, or any block not
    // named global.
    bool is_structure(std::size_t b) const { return !scan_.global(b) || scan_.holds_structure(b); }
    // The block name: its first 64 characters.
    std::string name(std::size_t b) const {
        return base::trim(scan_.blocks()[b].name.substr(0, kBlockNameLength));
    }

private:
    const Lines& lines_;
    const Text_Tools::Cif_Scan& scan_;
    std::vector<std::size_t> opens_;
};

std::string output_name(int n, const std::string& name) {
    return (n < 10 ? "0" : "") + std::to_string(n) + "_" + safe_name_component(name) + ".cif";
}

[[noreturn]] void too_many() {
    IO_MODULE::WRITE_INFO("    ");
    IO_MODULE::WRITE_INFO("    >> Number of structures to extract too large: Program will be stopped ! ");
    IO_MODULE::WRITE_INFO("    ");
    base::close_unit(kInUnit);
    base::stop_on_failure();
}

struct Row {
    std::string date, device, detector, radiation;
};

// The date of the header box: after the line's first ":" up to, not including, its last
// non-blank character (the box's closing "#").
std::string date_of(std::string_view line) {
    const std::size_t colon = line.find(':');
    const std::size_t from = colon == std::string_view::npos ? 0 : colon + 1;
    const std::size_t last = static_cast<std::size_t>(base::len_trim(line));
    if (last == 0 || last - 1 <= from) return "";
    return base::strip(line.substr(from, last - 1 - from));
}

// The table texts of structure block b: the date of the header box among the five lines after
// its block line, and its own items' values as CIF reads them, whatever their layout.
Row read_row(const Blocks& file, std::size_t b) {
    Row row;
    const Lines& lines = file.lines();
    for (std::size_t at = file.scan().blocks()[b].line + 1, k = 0; k < 5 && at < lines.size() && file.opened_at(at) == none;
         ++k, ++at) {
        if (holds(lines[at], "Date of experiment")) {
            row.date = date_of(lines[at]);
            break;
        }
    }
    const auto value = [&file, b](std::string_view name) {
        const std::size_t k = file.scan().find(name, b);
        return k == none ? std::string() : Text_Tools::Cif_Text_On_One_Line(file.scan().value(k));
    };
    row.device = value("_diffrn_measurement_device_type");
    row.detector = value("_diffrn_detector");
    row.radiation = value("_diffrn_radiation_type");
    return row;
}

// The number of structures listed, with the names of their files.
int write_table(const Blocks& file, std::vector<std::string>& outputs) {
    int I_CIF = 0;
    for (std::size_t b = 0; b < file.scan().blocks().size(); ++b) {
        if (!file.scan().blocks()[b].opened || !file.is_structure(b)) continue;
        const std::string CIF_ID = file.name(b);
        if (++I_CIF > kMaxStructures) too_many();
        const Row row = read_row(file, b);
        if (I_CIF == 1) {
            IO_MODULE::WRITE_INFO(
                "      Compound #       Structure ID        Date of experiment       Diffractometer                "
                "Detector          Radiation       Extracted CIF file");
            IO_MODULE::WRITE_INFO("");
        }
        IO_MODULE::WRITE_INFO(base::trim(std::string(8, ' ') + base::fmt_I(I_CIF, 3) + std::string(12, ' ') +
                                         base::pad(CIF_ID, 16) + std::string(4, ' ') + base::pad(row.date, 25) +
                                         base::pad(row.device, 48) + base::pad(row.detector, 32) +
                                         base::pad(row.radiation, 32) + output_name(I_CIF, CIF_ID)));
        outputs.push_back(output_name(I_CIF, CIF_ID));
    }
    return I_CIF;
}

// The lines of block `global` (one without a structure) that a structure's file it runs into
// leaves out: the items and loops whose names block `structure` holds itself, so that each name
// stands once in the file (a global block gives only what the structure's block lacks). A line
// that holds an item given as well stays.
std::vector<bool> given_already(const Blocks& file, std::size_t global, std::size_t structure) {
    const Text_Tools::Cif_Scan& scan = file.scan();
    const Text_Tools::Cif_Scan_Block& g = scan.blocks()[global];
    std::vector<bool> held_lines(g.end_line - g.line, false), given_lines(g.end_line - g.line, false);
    const auto mark = [&](std::vector<bool>& lines, std::size_t from, std::size_t to) {
        for (std::size_t l = std::max(from, g.line + 1); l < to && l < g.end_line; ++l) lines[l - g.line] = true;
    };
    const auto held = [&](std::size_t k) { return scan.find(scan.names()[k].name, structure) != none; };
    for (std::size_t k = g.first_name; k < g.first_name + g.name_count; ++k) {
        const Text_Tools::Cif_Scan_Name& n = scan.names()[k];
        if (n.loop == none) {
            mark(held(k) ? held_lines : given_lines, n.line, n.end_line + 1);
            continue;
        }
        // A loop goes whole: its header and rows, up to the word that ends it.
        const Text_Tools::Cif_Scan_Loop& loop = scan.loops()[n.loop];
        if (k != loop.first_name) continue;
        bool any = false;
        for (std::size_t m = loop.first_name; m < loop.first_name + loop.name_count; ++m) any = any || held(m);
        mark(any ? held_lines : given_lines, loop.line, loop.end_line);
    }
    for (std::size_t l = 0; l < held_lines.size(); ++l) held_lines[l] = held_lines[l] && !given_lines[l];
    return held_lines;
}

// False when a structure's file could not be created or written whole (named; the others are
// still written).
bool split(const Blocks& file) {
    const Lines& lines = file.lines();
    std::optional<CIF_TOOLS::WholeFile> out;
    std::size_t out_block = none;  // the structure whose file is open
    bool all_written = true;
    const auto close_output = [&] {
        if (out && out->is_open() && !out->commit()) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::REFUSE("  !! Unable to create " + out->target() + " !!");
            IO_MODULE::WRITE_INFO("");
            all_written = false;
        }
        out.reset();
        out_block = none;
    };
    int I_CIF = 0;
    std::size_t global = none;  // the global block whose lines run into the open file
    std::vector<bool> left_out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (const std::size_t b = file.opened_at(i); b != none) {
            global = none;
            if (!file.is_structure(b)) {
                // Its lines run into the structure's file that is open, its block line apart.
                if (out) {
                    global = b;
                    left_out = given_already(file, b, out_block);
                }
                continue;
            }
            if (++I_CIF > kMaxStructures) too_many();
            close_output();
            out.emplace(kOutUnit, output_name(I_CIF, file.name(b)));
            out_block = b;
            if (!out->is_open()) {
                IO_MODULE::WRITE_INFO("");
                IO_MODULE::REFUSE("  !! Unable to create " + out->target() + " !!");
                IO_MODULE::WRITE_INFO("");
                out.reset();
                all_written = false;
            }
        }
        if (global != none && left_out[i - file.scan().blocks()[global].line]) continue;
        // A text field's lines are its value: copied as they stand, nothing put between them.
        if (file.scan().in_text_field(i)) {
            if (out) out->write_as_is(line);
            continue;
        }
        if (out) {
            if (holds(line, "data_")) out->write("");
            out->write(line);
        }
        if (holds(line, kEndMarker)) {
            // The box lines after the marker; a block line among them (a box cut short) is
            // the next structure, not part of this one's file.
            for (int k = 0; k < 4 && i + 1 < lines.size() && file.opened_at(i + 1) == none; ++k) {
                ++i;
                if (out) out->write(lines[i]);
            }
            close_output();
        }
    }
    close_output();
    return all_written;
}

}  // namespace

void EXTRACT_CIFS_FROM_CIF() {
    using namespace GLOBAL_VARIABLES;
    bool exists = false;
    MULTI_CIF_FILE = CIF_TOOLS::with_cif_extension(MULTI_CIF_FILE);
    MACROS_MODULE::TEST_FILE_EXIST(MULTI_CIF_FILE, exists, "out");
    // A CIF that cannot be read ends the run as failed: nothing is extracted.
    if (!exists) END_OF_FAILED_RUN();
    if (!cif_file_check(MULTI_CIF_FILE)) base::stop_on_failure();
    if (!MACROS_MODULE::open_input_file(kInUnit, MULTI_CIF_FILE)) base::stop_on_failure();
    // The lines and their scan stay while the unit is open.
    const Blocks file(CIF_LINES::lines_of(kInUnit), CIF_LINES::scan_of(kInUnit));
    std::vector<std::string> outputs;
    const int structures = write_table(file, outputs);
    // A structure's file named as the file read ("01_x.cif" of a block "x") would replace the
    // whole file by its first structure: nothing is extracted.
    for (const std::string& output : outputs)
        if (MACROS_MODULE::OUTPUT_IS_AN_INPUT(output, {MULTI_CIF_FILE})) {
            base::close_unit(kInUnit);
            base::stop_on_failure();
        }
    if (structures == 0) {
        base::close_unit(kInUnit);
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE(" !! No data block found in " + MULTI_CIF_FILE + ": nothing is extracted !!");
        IO_MODULE::WRITE_INFO("");
        base::stop_on_failure();
    }
    const bool written = split(file);
    base::close_unit(kInUnit);
    if (!written) base::stop_on_failure();
}
