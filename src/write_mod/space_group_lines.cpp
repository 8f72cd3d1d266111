// The panel of the current space group and its CIF block.
#include <fstream>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "src/space_group.h"
#include "src/write_debug.h"
#include "src/write_mod.h"
#include "src/write_mod/panels.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

// True when the current CIF target already holds a space-group block (the SPGR keyword writes
// one when CIF output is on): a data block may not repeat its data names.
bool cif_holds_space_group() {
    const int unit = CIF_MODULE::CIF_UNIT;
    if (!base::unit_is_open(unit)) return false;
    base::flush_unit(unit);
    std::ifstream in(base::unit_written_path(unit));
    for (std::string line; std::getline(in, line);)
        if (base::strip(line).rfind("_space_group_IT_number", 0) == 0) return true;
    return false;
}

}  // namespace

void WRITE_CURRENT_SPACE_GROUP(std::string_view symbol) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_current_space_group");
    if (SPG.SG_NUMBER == 0) {
        IO_MODULE::REFUSE("  !! Unknown space group !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    SET_SPG_FROM_MODEL_SYMBOL(symbol);
    const auto A = [](const std::string& text, std::size_t w) { return base::pad(base::cut(text, w), w); };
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  > Space group:");
    IO_MODULE::WRITE_INFO("");
    WRITE_MOD::write_message("   .  Number of space group: " + base::fmt_I(SPG.SG_NUMBER, 3));
    if (SYMBOL_NAMES_THE_SETTING()) {
        WRITE_MOD::write_message("   . Hermann-Mauguin symbol: " + A(SPG.HM_SYMBOL, 20));
    } else {
        // The symbol names the group on other axes: the operators alone give it here.
        WRITE_MOD::write_message("   . Hermann-Mauguin symbol: ?");
        WRITE_MOD::write_message("   .                Setting: the model's operators, in a setting no table row holds");
    }
    WRITE_MOD::write_message("   .       Crystal symmetry: " + A(SPG.CRYS_SYSTEM, 12));
    WRITE_MOD::write_message("   .             Laue class: " + A(SPG.LAUE_SYMBOL, 5));
    WRITE_MOD::write_message("   .           Lattice type: " + A(SPG.CENTRING_TEXT, 51));
    WRITE_MOD::write_message("   .   General multiplicity: " + base::fmt_I(SPG.GENERAL_MULTIPLICITY, 3));
    WRITE_MOD::write_message("   .         Centrosymmetry: " + A(SPG.CENTROSYMMETRY, 80));
    if (KEYWORD_ACTA && !cif_holds_space_group()) WRITE_CIF_FILE("SPACE_GROUP");
}
