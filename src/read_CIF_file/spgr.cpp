// The space-group symbol quoting of a structure CIF: the old Hermann-Mauguin item gets its
// value quoted, blank lines go and an empty line comes before the block and section items.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/read_CIF_file.h"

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
        line = base::cut(line, 256);
        if (holds(line, "_space_group_name_H-M_alt")) {
            base::close_unit(kCifUnit);
            return;
        }
        if (holds(line, kOldItem)) break;
    }
    base::close_unit(kCifUnit);

    // The copy is a new file of its own in the CIF's folder, renamed over the CIF once whole:
    // no shell, and no other file of the user's is touched.
    const std::optional<std::string> copy = base::make_temp_file_in(base::folder_part(name), base::file_part(name) + ".");
    if (!copy) return;
    if (base::open_unit(kCifUnit, name, base::OpenMode::Old) != 0 ||
        base::open_unit(kCopyUnit, *copy, base::OpenMode::Replace) != 0) {
        base::close_unit(kCifUnit);
        base::close_unit(kCopyUnit);
        base::remove_file(*copy);
        return;
    }
    while (base::read_line(kCifUnit, line) == 0) {
        line = base::cut(line, 256);
        bool spaced = line.compare(0, 5, "data_") == 0;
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
                base::close_unit(kCopyUnit);
                base::remove_file(*copy);
                return;
            }
            STRINGS_MODULE::CHECK_QUOTES(symbol);
            line = std::string(kOldItem) + "   " + base::trim(symbol);
        }
        base::write_line(kCopyUnit, base::trim(line));
    }
    base::close_unit(kCifUnit);
    base::close_unit(kCopyUnit);
    // The rewritten CIF keeps the permissions of the one it replaces.
    std::error_code ec;
    const auto perms = std::filesystem::status(name, ec).permissions();
    if (!ec) std::filesystem::permissions(*copy, perms, ec);
    if (!base::rename_file(*copy, name)) base::remove_file(*copy);
    IO_MODULE::WRITE_INFO("  ... Input CIF file has been modified to add quotes to the space group symbol");
    IO_MODULE::WRITE_INFO("      (if necessary) and remove some empty lines.");
}
