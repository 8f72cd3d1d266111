// EXTRACT_CIF: a CIF of several structures split into one CIF per data block, with a table
// of the structures.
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
#include "src/read_CIF_file/whole_file.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

constexpr int kInUnit = 61;
constexpr int kOutUnit = 22;
constexpr int kMaxStructures = 99;
constexpr std::size_t kBlockNameLength = 64;

constexpr std::string_view kEndMarker = "#===END OF CIF FILE FOR COMPOUND";

bool holds(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }
bool is_block_line(std::string_view line) { return Text_Tools::Cif_Line_Opens_Block(line); }

// The block name of a "data_" line: its first 64 characters.
std::string block_name(std::string_view line) {
    std::string_view name;
    Text_Tools::Cif_Line_Opens_Block(line, &name);
    return base::trim(name.substr(0, kBlockNameLength));
}
bool is_global(const std::string& name) { return name.size() == 6 && base::to_lower(name) == "global"; }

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

// The input read line by line, with one line that a search gave back.
class Lines {
public:
    bool next(std::string& line) {
        if (back_) {
            line = std::move(*back_);
            back_.reset();
            return true;
        }
        std::string_view record;
        if (base::read_line_view(kInUnit, record) != 0) return false;
        line.assign(CIF_TOOLS::cif_line(record));
        return true;
    }
    void give_back(std::string line) { back_ = std::move(line); }

private:
    std::optional<std::string> back_;
};

// The value of an item line from the given column on, left-adjusted, quotes removed.
std::string item_value(const std::string& line, std::size_t column) {
    std::string value = base::strip(line.size() >= column ? std::string_view(line).substr(column - 1) : "");
    STRINGS_MODULE::REMOVE_QUOTES(value);
    return base::strip(value);
}

// A search of the structure's own block: the first line holding the item, read on from
// here; a "data_" line ends the search and is given back, to be counted as the next block.
bool find_in_block(Lines& in, std::string_view item, std::string& found) {
    std::string line;
    while (in.next(line)) {
        if (is_block_line(line)) {
            in.give_back(std::move(line));
            return false;
        }
        if (holds(line, item)) {
            found = std::move(line);
            return true;
        }
    }
    return false;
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

Row read_row(Lines& in) {
    Row row;
    std::string line;
    for (int k = 0; k < 5 && in.next(line); ++k) {
        if (is_block_line(line)) {
            in.give_back(std::move(line));
            break;
        }
        if (holds(line, "Date of experiment")) {
            row.date = date_of(line);
            break;
        }
    }
    if (find_in_block(in, "_diffrn_measurement_device_type", line)) row.device = item_value(line, 32);
    if (find_in_block(in, "_diffrn_detector", line)) row.detector = item_value(line, 17);
    if (find_in_block(in, "_diffrn_radiation_type", line)) row.radiation = item_value(line, 23);
    return row;
}

// The number of structures listed, with the names of their files; -1 when the file cannot be
// opened (said).
int write_table(const std::string& name, std::vector<std::string>& outputs) {
    if (!MACROS_MODULE::open_input_file(kInUnit, name)) return -1;
    Lines in;
    int I_CIF = 0;
    std::string line;
    while (in.next(line)) {
        if (!is_block_line(line)) continue;
        const std::string CIF_ID = block_name(line);
        if (is_global(CIF_ID)) continue;
        if (++I_CIF > kMaxStructures) too_many();
        const Row row = read_row(in);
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
    base::close_unit(kInUnit);
    return I_CIF;
}

// False when a structure's file could not be created or written whole (named; the others are
// still written), or the file could not be opened.
bool split(const std::string& name) {
    if (base::open_unit(kInUnit, name, base::OpenMode::Old) != 0) return false;
    std::optional<CIF_TOOLS::WholeFile> out;
    bool all_written = true;
    const auto close_output = [&out, &all_written] {
        if (out && out->is_open() && !out->commit()) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("  !! Unable to create " + out->target() + " !!");
            IO_MODULE::WRITE_INFO("");
            all_written = false;
        }
        out.reset();
    };
    int I_CIF = 0;
    std::string_view record;
    std::optional<std::string> pending;
    std::string held;
    while (pending || base::read_line_view(kInUnit, record) == 0) {
        if (pending) {
            held = std::move(*pending);
            pending.reset();
            record = held;
        }
        const std::string_view line = CIF_TOOLS::cif_line(record);
        if (is_block_line(line)) {
            const std::string CIF_ID = block_name(line);
            if (is_global(CIF_ID)) continue;
            if (++I_CIF > kMaxStructures) too_many();
            close_output();
            out.emplace(kOutUnit, output_name(I_CIF, CIF_ID));
            if (!out->is_open()) {
                IO_MODULE::WRITE_INFO("");
                IO_MODULE::WRITE_INFO("  !! Unable to create " + out->target() + " !!");
                IO_MODULE::WRITE_INFO("");
                out.reset();
                all_written = false;
            }
        }
        if (out) {
            if (holds(line, "data_")) out->write("");
            out->write(line);
        }
        if (holds(line, kEndMarker)) {
            // The box lines after the marker; a block line among them (a box cut short) is
            // the next structure, not part of this one's file.
            pending.reset();
            for (int k = 0; k < 4 && base::read_line_view(kInUnit, record) == 0; ++k) {
                if (is_block_line(CIF_TOOLS::cif_line(record))) {
                    pending.emplace(CIF_TOOLS::cif_line(record));
                    break;
                }
                if (out) out->write(CIF_TOOLS::cif_line(record));
            }
            close_output();
        }
    }
    base::close_unit(kInUnit);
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
    std::vector<std::string> outputs;
    const int structures = write_table(MULTI_CIF_FILE, outputs);
    if (structures < 0) base::stop_on_failure();
    // A structure's file named as the file read ("01_x.cif" of a block "x") would replace the
    // whole file by its first structure: nothing is extracted.
    for (const std::string& output : outputs)
        if (MACROS_MODULE::OUTPUT_IS_AN_INPUT(output, {MULTI_CIF_FILE})) base::stop_on_failure();
    if (structures == 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(" !! No data block found in " + MULTI_CIF_FILE + ": nothing is extracted !!");
        IO_MODULE::WRITE_INFO("");
        base::stop_on_failure();
    }
    if (!split(MULTI_CIF_FILE)) base::stop_on_failure();
}
