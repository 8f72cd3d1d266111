// The sections of the input CIF that CIF_EXTRACT prints: from the first line holding a start
// text up to the line before an end text. The texts depend on the request and on the kind
// of CIF: an archive of this program, an experiment description written by it (import.cif),
// or a CIF of SHELXL; the archive and experiment CIFs are divided by boxed titles, the
// others are cut at item names.
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/read_CIF_file/cif_extract.h"

namespace {

using CIF_EXTRACT_TOOLS::CIF_UNIT;
using CIF_EXTRACT_TOOLS::LINE_LEN;

// The end of the data-reduction section: a line of 80 "#".
constexpr std::string_view kHashLine =
    "################################################################################";
constexpr std::string_view kSeparator =
    "#------------------------------------------------------------------------------#";

struct Kind {
    bool archive = false, import = false, shelxl = false;
};

bool holds(std::string_view line, std::string_view text) {
    return !text.empty() && line.find(text) != std::string_view::npos;
}

// Each kind is told by the first of its two texts met, read from the first line on.
bool first_of(const std::vector<std::string>& lines, std::string_view yes, std::string_view no) {
    for (const std::string& line : lines) {
        if (holds(line, yes)) return true;
        if (holds(line, no)) return false;
    }
    return false;
}

Kind kind_of(const std::vector<std::string>& lines) {
    Kind k;
    k.archive = first_of(lines, "Date of archive creation:", "data_");
    k.import = first_of(lines, "CIF file created by MIRVANTE", "Date of file creation:");
    k.shelxl = first_of(lines, "_shelx_SHELXL_version_number", "_chemical_name_systematic");
    return k;
}

struct Markers {
    std::string_view start, end, archive_end;
};

// The texts of the request for this kind of CIF; none (all empty) where the kind has none.
Markers markers_of(std::string_view request, const Kind& k) {
    if (request == "SID")
        return {"CIF file created", "DATA COLLECTION",
                "Please use the following crystallographer details for CIF file deposition"};
    if (request == "ACQ") return {"DATA COLLECTION", "DATA REDUCTION", "_diffrn_measurement_device_type"};
    if (request == "PELMOX")
        return {"DATA REDUCTION", kHashLine, ""};
    if (request == "CRYSTAL") return {"CRYSTAL INFORMATION", "ABSORPTION CORRECTION", ""};
    if (request == "CELL") {
        if (k.archive) return {"SPACE GROUP AND UNIT CELL INFORMATION", "CRYSTAL INFORMATION", "ORIENTATION MATRIX"};
        if (k.import) return {"SPACE GROUP AND UNIT CELL INFORMATION", "_cell_formula_units_Z", ""};
        return {"_space_group_crystal_system", "_cell_measurement_reflns_used", ""};
    }
    if (request == "DEVICE") {
        if (k.shelxl) return {"_diffrn_ambient_temperature", "_diffrn_reflns_number", ""};
        return {"DATA COLLECTION", "COMPUTER PROGRAMS USED", "_diffrn_source_current"};
    }
    if (request == "ATOMS") {
        if (k.archive) return {"ATOMIC TYPES, COORDINATES AND THERMAL PARAMETERS", "_atom_site_aniso_label", ""};
        return {"_atom_site_label", "loop_", ""};
    }
    if (request == "ADP") {
        if (k.archive) return {"_atom_site_aniso_label", "MOLECULAR GEOMETRY", ""};
        return {"_atom_site_aniso_label", "_geom_special_details", ""};
    }
    if (request == "CHEM") {
        if (k.shelxl) return {"_chemical_formula_sum", "_chemical_formula_weight", ""};
        return {"CHEMICAL INFORMATION", "SPACE GROUP AND UNIT CELL INFORMATION", ""};
    }
    if (request == "SG") {
        if (k.import) return {"_symmetry_space_group_name_H-M", "_cell_length_a", ""};
        if (k.shelxl) return {"_space_group_name_H-M_alt", "_shelx_space_group_comment", ""};
        if (k.archive) return {"_space_group_name_H-M_alt", "_space_group_IT_number", ""};
    }
    return {};
}

// The lines of the CIF, each cut to LINE_LEN characters; false when it cannot be opened.
bool read_lines(std::vector<std::string>& lines) {
    base::close_unit(CIF_UNIT);
    if (!MACROS_MODULE::open_input_file(CIF_UNIT, CIF_EXTRACT_TOOLS::input_cif())) return false;
    std::string_view record;
    while (base::read_line_view(CIF_UNIT, record) == 0) lines.emplace_back(record.substr(0, LINE_LEN));
    base::close_unit(CIF_UNIT);
    return true;
}

}  // namespace

void CIF_EXTRACT_FROM_CIF(std::string_view INPUT_STRING) {
    const std::string_view request = base::trim_view(INPUT_STRING);
    std::vector<std::string> lines;
    if (!read_lines(lines)) return;
    const Kind kind = kind_of(lines);
    // The markers are chosen afresh for each request: a request without texts for this kind
    // of CIF finds nothing.
    const Markers m = markers_of(request, kind);
    const bool archive_end = kind.archive && (request == "ACQ" || request == "CELL" || request == "DEVICE" ||
                                              request == "SID");

    int n = 0, n_datacol = 0, n_loop = 0;
    for (std::size_t i = 0; i < lines.size() && n == 0; ++i) {
        if (!holds(lines[i], m.start)) continue;
        if (request == "DEVICE") {
            ++n_datacol;
            if (!kind.archive && !kind.shelxl && n_datacol != 2) continue;
        }
        IO_MODULE::WRITE_INFO("");
        if (kind.archive || kind.import) IO_MODULE::WRITE_INFO(kSeparator);
        IO_MODULE::WRITE_INFO(base::strip(lines[i]));
        for (std::size_t j = i + 1;; ++j) {
            ++n;
            if (j >= lines.size()) break;
            const std::string& line = lines[j];
            if (request == "ATOMS" && holds(line, "loop_")) {
                ++n_loop;
                if (kind.archive && n_loop == 3) break;
            }
            if (archive_end && holds(line, m.archive_end)) break;
            if (holds(line, m.end)) break;
            IO_MODULE::WRITE_INFO(base::trim(line));
        }
    }
    if (n == 0) {
        const std::string_view start = m.start.empty() ? request : m.start;
        IO_MODULE::WRITE_INFO_FRAMED(" Requested string (" + std::string(start) +
                                     ") not present in the input CIF file !");
    }
}
