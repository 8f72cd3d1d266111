// The SIR97 job file "mirvante_SIR97.in".
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_CFL.h"
#include "src/create_CFL/solve_inputs.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

// The reflection file's name before the first "." of its last component, its folder kept;
// empty when that part is empty (no "." at all, or a name beginning with ".").
std::string reflection_base() {
    const std::string whole = base::trim(HKL_FILE);
    const std::string file = base::file_part(whole);
    const std::size_t dot = file.find('.');
    if (dot == std::string::npos || dot == 0) return {};
    const std::string folder = base::folder_part(whole);
    return folder.empty() ? file.substr(0, dot) : base::join_path(folder, file.substr(0, dot));
}

}  // namespace

void CREATE_SIR_FILE() {
    using CREATE_CFL_MODULE::SirPiece;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_SIR_file");
    if (!CREATE_CFL_MODULE::solve_inputs_allowed("SIR97")) return;
    const std::string base_name = reflection_base();
    const std::string group = base::trim(SPG.HM_SYMBOL);
    std::vector<std::string> lines;
    for (const auto& row : CREATE_CFL_MODULE::SIR_ROWS) {
        std::string line = row.text;
        switch (row.kind) {
            case SirPiece::Text: break;
            case SirPiece::Base: line += base_name; break;
            case SirPiece::Job: line += base_name + "   in " + group; break;
            case SirPiece::Cell:
                for (const float p : UNIT_CELL.PARAM) line += base::fmt_F(p, 12, 5);
                break;
            case SirPiece::Space: line += group; break;
            // The content keeps its whole field, trailing blanks included.
            case SirPiece::Content: lines.push_back(line + base::pad(MOLECULE.CONTENT, 256)); continue;
            case SirPiece::Reflections: line += base::trim(HKL_FILE_SHELX); break;
            case SirPiece::Shelx: line += base_name + ".res"; break;
        }
        lines.push_back(base::trim(line));
    }
    const std::string name = "mirvante_SIR97.in";
    if (!CREATE_CFL_MODULE::write_solution_file(name, lines)) return;
    IO_MODULE::WRITE_INFO_FRAMED("   >> " + name + " input file for SIR97 has been created.");
}
