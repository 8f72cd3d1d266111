// The sample identifier of a CIF: the name of its structure's data block, else of its first.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_lines.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools/CifScan.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

// The block name of a data block line; false for any other line, such as a comment or an
// item whose name merely holds "data_".
bool block_name(std::string_view line, std::string& name) {
    std::string_view block;
    if (!Text_Tools::Cif_Line_Opens_Block(line, &block)) return false;
    name = std::string(block);
    return true;
}

}  // namespace

void GET_SAMPLE_ID(int unit) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "get_sample_ID");
    // The block that holds the structure names the sample (Cif_Scan::structure_block, as the
    // getters read it): a publication or cell block before it names none.
    const std::size_t b = CIF_LINES::block_of(unit);
    const Text_Tools::Cif_Scan& scan = CIF_LINES::scan_of(unit);
    if (b != Text_Tools::Cif_Scan::none && scan.blocks()[b].opened && scan.holds_structure(b)) {
        std::string name;
        if (block_name(scan.lines()[scan.blocks()[b].line], name)) CIF_PARAMETER.sample_ID = name;
        IER = 0;
        base::rewind_unit(unit);
        return;
    }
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
