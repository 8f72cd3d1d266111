// The space-group symbol quoting of a structure CIF: the old Hermann-Mauguin item gets its
// value quoted, blank lines go and an empty line comes before the block and section items.
#include <array>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/read_CIF_file.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

constexpr int kCifUnit = 61;
constexpr int kCopyUnit = 22;
constexpr std::string_view kOldItem = "_symmetry_space_group_name_H-M";

constexpr std::array<std::string_view, 13> kSpacedItems = {
    "_audit_creation_method",    "loop_",
    "_space_group_crystal_system", "_shelx_space_group_comment",
    "_symmetry_cell_setting",    "_cell_length_a",
    "_exptl_crystal_description", "_geom_special_details",
    "_refine_special_details",   "_reflns_special_details",
    "_reflns_Friedel_fraction",  "_computing_data_collection",
    "_diffrn_measured_fraction_theta_max"};

bool holds(std::string_view line, std::string_view item) { return line.find(item) != std::string_view::npos; }

}  // namespace

void READ_CIF_SPGR(std::string_view file_name) {
    const std::string name = base::trim(file_name);
    base::close_unit(kCifUnit);
    if (base::open_unit(kCifUnit, name, base::OpenMode::Old) != 0) return;
    std::string line;
    while (base::read_line(kCifUnit, line) == 0) {
        line = base::cut(line, Text_Tools::Cif_Line_Length);
        if (holds(line, "_space_group_name_H-M_alt")) {
            base::close_unit(kCifUnit);
            return;
        }
        if (holds(line, kOldItem)) break;
    }
    base::close_unit(kCifUnit);

    // The rewritten CIF is written whole beside it and takes its name (and mode) only once
    // complete: a failed write or a stop on the way leaves the CIF as it was.
    if (base::open_unit(kCifUnit, name, base::OpenMode::Old) != 0) return;
    if (const int status = base::open_unit(kCopyUnit, name, base::OpenMode::Whole); status != 0) {
        base::close_unit(kCifUnit);
        IO_MODULE::WRITE_FILE_ERROR(name, status);
        return;
    }
    int read_status = 0;
    while ((read_status = base::read_line(kCifUnit, line)) == 0) {
        line = base::cut(line, Text_Tools::Cif_Line_Length);
        bool spaced = Text_Tools::Cif_Line_Opens_Block(line);
        for (const std::string_view item : kSpacedItems) spaced = spaced || holds(line, item);
        if (spaced) base::write_line(kCopyUnit, "");
        if (base::is_blank(line)) continue;
        if (const std::size_t at = line.find(kOldItem); at != std::string::npos) {
            std::string symbol = base::strip(std::string_view(line).substr(at + kOldItem.size()));
            bool inner_blank = false;
            STRINGS_MODULE::TEST_CARACTERE(symbol, " ", inner_blank);
            if (!inner_blank) {
                IO_MODULE::WRITE_INFO("  ... Space group incorrect : please verify the syntax (no space characters ?)");
                IO_MODULE::WRITE_INFO("");
                base::close_unit(kCifUnit);
                base::discard_unit(kCopyUnit);
                return;
            }
            STRINGS_MODULE::CHECK_QUOTES(symbol);
            line = std::string(kOldItem) + "   " + base::trim(symbol);
        }
        base::write_line(kCopyUnit, base::trim(line));
    }
    base::close_unit(kCifUnit);
    // A CIF that could not be read to its end is not replaced by a part of it.
    if (read_status > 0) {
        base::discard_unit(kCopyUnit);
        IO_MODULE::REFUSE_FRAMED("  !! " + name + " could not be read (" + base::status_text(read_status) +
                                     "): it has not been modified !!");
        return;
    }
    if (!IO_MODULE::CLOSE_OUTPUT_FILE(kCopyUnit, name)) return;
    IO_MODULE::WRITE_INFO("  ... Input CIF file has been modified to add quotes to the space group symbol");
    IO_MODULE::WRITE_INFO("      (if necessary) and remove some empty lines.");
}
