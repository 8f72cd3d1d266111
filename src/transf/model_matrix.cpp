// The current matrix on the model, the part every keyword road shares (see src/transf.h).
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/kept_model.h"
#include "src/math_mod.h"
#include "src/mirvante_mod.h"
#include "src/transf.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace MODEL_MATRIX {

// Written so that a determinant that is not a number fails the tests as well.
bool carries_coordinates() { return std::fabs(MAT_DET - 1.0f) < 0.001f; }
bool carries_group() { return std::fabs(std::fabs(MAT_DET) - 1.0f) < 0.001f; }

void transform_atoms(const CellMetrics_Tools::Cell_Type& cell_of_tensors) {
    if (NB_ATOM <= 0) return;
    if (!carries_coordinates()) {
        IO_MODULE::WRITE_INFO("   >>> Matrix determinant /= 1 : new atomic coordinates can not be calculated !");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    TRANSF_COORD();
    if (update_parameters) TRANSF_ADP(cell_of_tensors);
}

bool carry_group_to_new_volume() {
    if (!update_parameters || !KEYWORD_SPGR || carries_group()) return false;
    // No group goes to the axes of a singular matrix (its keyword refuses one) or of one that
    // is not a number.
    if (!(std::fabs(MAT_DET) >= 1.0e-4f)) return false;
    const std::array<float, 3> shift = {TRANSLATION_VECTOR(1), TRANSLATION_VECTOR(2), TRANSLATION_VECTOR(3)};
    SpaceGroup_Tools::SpaceGroup_Record carried;
    if (!CARRY_GROUP(MAT, shift, carried)) return false;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  > New Space group: " + base::trim(base::cut(carried.HM_SYMBOL, 20)));
    IO_MODULE::WRITE_INFO("");
    TAKE_CARRIED_GROUP(std::move(carried));
    CONTENT_OF_NEW_CELL();
    return true;
}

void refuse_parts_left_behind(bool cell_moved, bool group_carried) {
    if (!update_parameters) return;
    // A cell of another volume holds |det| times the content and formula units, whether or not
    // the atoms and the group can follow: the panels show the cell in use.
    if (cell_moved && !group_carried && !carries_group()) CONTENT_OF_NEW_CELL();
    const bool atoms_left = NB_ATOM > 0 && !carries_coordinates();
    const bool group_left = KEYWORD_SPGR && !carries_group() && !group_carried;
    const bool moved = cell_moved || (NB_ATOM > 0 && !atoms_left) || (KEYWORD_SPGR && !group_left);
    if (moved && (atoms_left || group_left)) {
        // The factor the content and Z took here, over those of the cell the atoms were left in.
        if (atoms_left) {
            const float times = group_carried || (cell_moved && !carries_group()) ? std::fabs(MAT_DET) : 1.0f;
            OLD_CELL_CONTENT_SCALE = (ATOMS_IN_THE_OLD_CELL() ? OLD_CELL_CONTENT_SCALE : 1.0f) * times;
        }
        structure_not_followed("MAT", atoms_left && group_left ? "The atoms and the space group"
                                      : atoms_left             ? "The atoms"
                                                               : "The space group");
        ATOMS_OF_THE_OLD_CELL = atoms_left;
        // The group stays with the fractions the cell changed under (a cell typed gives them one
        // again), unless an earlier setting left it on other axes.
        if (group_left && GROUP_OF_THE_OLD_CELL == OldCellGroup::none) GROUP_OF_THE_OLD_CELL = OldCellGroup::under_a_new_cell;
    }
    // The reflections are read on the new cell, and from the transformed file.
    if (group_left && (cell_moved || KEYWORD_FILE)) GROUP_OFF_THE_INDICES_AFTER("MAT");
}

struct KeptGroup::Parts {
    SpaceGroup_Tools::SpaceGroup_Record group = SPG;
    std::string symbol = SPACE_GROUP_SYMBOL;
    MATH_MODULE::OneBased<std::string, 200> texts = CAR_SYMOP;
    int count = NB_SYMM_OP;
    MATH_MODULE::OneBased<MATH_MODULE::Mat3, 200> rotations = SYMM_OP_ROT;
    MATH_MODULE::OneBased<MATH_MODULE::Vec3, 200> translations = SYMM_OP_TRANS;
    MATH_MODULE::OneBased<MATH_MODULE::OneBased<std::string, 3>, 200> components = SYMM_OP_STRING;
    // Taking the new group sets the system, the lattice and the sites' multiplicities too.
    std::string system = UNIT_CELL.SYSTEM_NAME;
    std::string lattice = UNIT_CELL.LATTICE;
    MATH_MODULE::OneBased<int, 2000> multiplicities = ATOM_MULT;
};

KeptGroup::KeptGroup() : parts_(std::make_unique<Parts>()) {}
KeptGroup::~KeptGroup() = default;

void KeptGroup::put_back() const {
    SPG = parts_->group;
    SPACE_GROUP_SYMBOL = parts_->symbol;
    CAR_SYMOP = parts_->texts;
    NB_SYMM_OP = parts_->count;
    SYMM_OP_ROT = parts_->rotations;
    SYMM_OP_TRANS = parts_->translations;
    SYMM_OP_STRING = parts_->components;
    UNIT_CELL.SYSTEM_NAME = parts_->system;
    UNIT_CELL.LATTICE = parts_->lattice;
    ATOM_MULT = parts_->multiplicities;
}

}  // namespace MODEL_MATRIX
