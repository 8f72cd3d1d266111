// The sample identifier of a CIF: the name of its first data block.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

// The block name of a data block line ("data_" in any case as its first non-blank
// characters), up to the first blank after it; false for any other line, such as a comment
// or an item whose name merely holds "data_".
bool block_name(std::string_view line, std::string& name) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line.size() - start < 5) return false;
    if (base::to_lower(line.substr(start, 5)) != "data_") return false;
    const std::string_view rest = line.substr(start + 5);
    name = std::string(rest.substr(0, rest.find_first_of(" \t")));
    return true;
}

}  // namespace

void GET_SAMPLE_ID(int unit) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "get_sample_ID");
    base::rewind_unit(unit);
    std::string_view line;
    std::string name;
    while ((IER = base::read_line_view(unit, line)) == 0) {
        if (line.size() > Text_Tools::Cif_Line_Length) line = line.substr(0, Text_Tools::Cif_Line_Length);
        if (!block_name(line, name)) continue;
        CIF_PARAMETER.sample_ID = name;
        return;
    }
}
