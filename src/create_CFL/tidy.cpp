// The input file of the structure-tidying program (CREATE_TIDY_FILE).
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_CFL.h"
#include "src/create_CFL/file_lines.h"
#include "src/create_CIF/export_names.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/space_group.h"
#include "src/transf.h"
#include "src/write_debug.h"

using namespace GLOBAL_VARIABLES;
using namespace CREATE_CFL_MODULE;

void CREATE_TIDY_FILE(std::string_view file_name, std::string_view extension) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_TIDY_file");
    // The "." is looked for in the last path component only; the folder part is kept.
    const std::string input = base::trim(file_name);
    // The name given with FILE= on the keyword's line is the file asked for.
    const std::string name = !EXPORT_NAMES::TIDY.empty() ? std::exchange(EXPORT_NAMES::TIDY, std::string())
                             : base::file_part(input).find('.') == std::string::npos
                                 ? std::string("mirvante_tidy.dat")
                                 : output_name_from_input(input, extension, "_tidy.dat");
    if (NOTHING_TO_WRITE("CREATE_TIDY", {.species = false}) || SYMBOL_ALONE_MISSES_THE_GROUP("CREATE_TIDY")) return;
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) return;
    FILENAME_OUT.TIDY = name;

    FileLines out(ECHO_CREATED_FILE);
    out.reserve(256 + static_cast<std::size_t>(std::max(NB_ATOM, 0)) * 48);
    out.show(".........");
    out.add(" " + base::to_upper(base::trim(base::cut(SPG.HM_SYMBOL, 20))));
    std::string line;
    for (const float v : UNIT_CELL.PARAM) base::append_F(line, v, 10, 4);
    out.add(line);
    out.add("");
    // The file carries the symbol alone.
    const TableOriginAtoms atoms;
    for (int i = 1; i <= NB_ATOM; ++i) {
        // A work copy: the model keeps its coordinates.
        std::array<float, 3> xyz = atoms.coord(i);
        INSIDE_COORD(xyz);
        line = base::pad(base::cut(ATOM_LABEL(i), 4), 4);
        for (const float x : xyz) base::append_F(line, x, 10, 5);
        base::append_F(line, ATOM_OCC(i), 10, 5);
        out.add(line);
    }
    out.add("END");

    if (!write_whole_file(name, out.text())) return;
    atoms.report_created("   >> " + name + " file has been created.");
    out.show("........");
}
