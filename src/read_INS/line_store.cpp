// The SHELX line store and the SFAC number of a species.
#include <array>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "src/write_debug.h"

namespace {

// The cards that the instruction-file writers build again from the model.
constexpr std::array<std::string_view, 7> kRebuiltCards = {"TITL", "CELL", "ZERR", "LATT", "SYMM", "SFAC", "UNIT"};

}  // namespace

void READ_INS_SHELX_LINES() {
    using namespace GLOBAL_VARIABLES;
    using namespace SHELX_MODULE;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "read_INS_SHELX_lines");
    SHELX_LINE.clear();
    SHELX_LINE_COUNT = 0;
    SHELX_FVAR_INDEX = 0;
    base::rewind_unit(INS_UNIT);
    std::string_view view;
    // The store grows with the file: a long instruction file is kept whole, not refused.
    while ((IER = base::read_line_view(INS_UNIT, view)) == 0) {
        const std::string line = base::to_upper(view.substr(0, std::min<std::size_t>(view.size(), 256)));
        const std::string_view head = std::string_view(line).substr(0, std::min<std::size_t>(line.size(), 4));
        bool rebuilt = false;
        for (const std::string_view card : kRebuiltCards) rebuilt = rebuilt || head == card;
        if (rebuilt) continue;
        SHELX_LINE.push_back(base::trim(base::cut(line, 80)));
        SHELX_LINE_COUNT = static_cast<int>(SHELX_LINE.size());
        if (head == "FVAR") SHELX_FVAR_INDEX = SHELX_LINE_COUNT;
    }
}

void GET_ATOM_ORDER(std::string_view ATOM_STRING, int& ATOM_ORDER) {
    using namespace GLOBAL_VARIABLES;
    using namespace SHELX_MODULE;
    // Letter case is ignored: the atom symbols of a file are written "Cl" while its SFAC card
    // may say "CL", and an atom line numbered 0 is refused by every refinement program.
    for (int j = 1; j <= NB_ATOMS_TYPE; ++j) {
        const bool by_sfac = j <= MAX_SFAC && base::iequal_trim(ATOM_STRING, ELEM_ATM(j));
        if (by_sfac || (j <= 2000 && base::iequal_trim(ATOM_STRING, SFAC.TYPE(j)))) {
            ATOM_ORDER = j;
            return;
        }
    }
}
