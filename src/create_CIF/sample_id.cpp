// The sample identifier of a CIF: the name of its first data block.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

void GET_SAMPLE_ID(int unit) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "get_sample_ID");
    base::rewind_unit(unit);
    std::string_view line;
    while ((IER = base::read_line_view(unit, line)) == 0) {
        if (line.size() > 256) line = line.substr(0, 256);
        if (line.find("data_") == std::string_view::npos) continue;
        // From column 6, wherever "data_" stands: the block name of a line that begins with it.
        CIF_PARAMETER.sample_ID = base::trim(base::substr_from(line, 6));
        return;
    }
}
