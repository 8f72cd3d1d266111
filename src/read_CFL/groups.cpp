// The table of the data-keyword groups and the groups themselves.
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"

namespace READ_CFL {
namespace {

struct Group {
    std::array<std::string_view, 8> names;  // unused entries are empty
    GroupAction action;
};

// In the order the groups are tested; a line runs at most one group.
constexpr std::array<Group, 19> GROUPS = {{
    {{"TITL", "TITLE"}, group_TITL},
    {{"CELL", "CELL_PARAMETERS", "READ_CELL"}, group_CELL},
    {{"SIZE", "CRYSTAL_SIZE"}, group_SIZE},
    {{"WAVE", "WAVELENGTH", "WL", "LAMBDA"}, group_WAVE},
    {{"BEAM", "JOBTYPE", "JOBTYP"}, group_BEAM},
    {{"SPGR", "SG", "SPACE_GROUP"}, group_SPGR},
    {{"Z", "ZUNIT", "Z_UNIT"}, group_Z},
    {{"SFAC"}, group_SFAC},
    {{"CONT"}, group_CONT},
    {{"CHEM", "CHEM_FORM", "CHEMICAL_FORMULA"}, group_CHEM},
    {{"MU", "CALC_MU", "MU_CALC", "ABSORPTION", "ABSORPTION_CALC", "CALC_ABSORPTION"}, group_MU},
    {{"ATOM", "ATM"}, group_ATOM},
    {{"HKL", "HKL_CALC", "CALC_HKL"}, group_HKL},
    {{"SF_HKL", "SFAC_HKL"}, group_SF_HKL},
    {{"QVEC", "Q_VEC", "Q_VECTOR", "KVEC", "K_VEC", "K_VECTOR", "MOD_VEC", "MODULATION_VECTOR"}, group_QVEC},
    {{"STAR_K"}, group_STAR_K},
    {{"SUPERCELL"}, group_SUPERCELL},
    {{"SYMM", "SYM", "SYMM_OP", "SYM_OP", "SYMMETRY_OPERATOR"}, group_SYMM},
    {{"SO_XXX"}, group_SO_XXX},
}};

}  // namespace

GroupAction find_group(std::string_view keyword) {
    const std::string_view kw = base::trim_view(keyword);
    if (kw.empty()) return nullptr;
    for (const Group& group : GROUPS) {
        for (std::string_view name : group.names) {
            if (!name.empty() && name == kw) return group.action;
        }
    }
    return nullptr;
}

// TITL, CELL, SPGR and Z: read_CFL/model.cpp; SIZE, WAVE and BEAM: read_CFL/beam.cpp; SFAC, CONT,
// CHEM and MU: read_CFL/content.cpp; ATOM: read_CFL/atom.cpp; HKL, SF_HKL, QVEC, STAR_K and
// SUPERCELL: read_CFL/hkl.cpp; SYMM and SO_XXX: read_CFL/symm.cpp.


}  // namespace READ_CFL
