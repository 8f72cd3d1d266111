// The atoms of a file that names the group by its symbol alone, in the origin of the symbol's
// table row.
#include <array>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/space_group.h"

bool SYMBOL_ALONE_MISSES_THE_GROUP(std::string_view keyword) {
    using GLOBAL_VARIABLES::SPG;
    if (!NAMED_GROUP_OF_FILE_OPERATORS(SPG) || TABLE_ORIGIN_OF_FILE_GROUP(SPG)) return false;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   !! " + base::trim(keyword) +
                          ": the space group stands on axes its symbol alone does not give: no file is written !!");
    IO_MODULE::WRITE_INFO("");
    return true;
}

TableOriginAtoms::TableOriginAtoms(bool in_force) {
    using namespace GLOBAL_VARIABLES;
    if (!in_force) return;
    const auto origin = TABLE_ORIGIN_OF_FILE_GROUP(SPG);
    if (!origin) return;
    moved_ = true;
    for (std::size_t k = 0; k < 3; ++k) shift_[k] = static_cast<float>((*origin)[k]) / 24.0f;
    line_ = "   >> the atoms are written in the table's origin of " + base::strip(SPG.HM_SYMBOL) + ", at " +
            ORIGIN_TEXT(*origin) + " in the file's coordinates";
}

std::array<float, 3> TableOriginAtoms::coord(int i) const {
    std::array<float, 3> x = GLOBAL_VARIABLES::ATOM_COORD(i);
    if (moved_)
        for (std::size_t k = 0; k < 3; ++k) x[k] -= shift_[k];
    return x;
}

void TableOriginAtoms::report_created(std::string_view created) const {
    IO_MODULE::WRITE_INFO("");
    if (moved_) IO_MODULE::WRITE_INFO(line_);
    IO_MODULE::WRITE_INFO(created);
    IO_MODULE::WRITE_INFO("");
}
