// The loaded reflections carried to new axes (see src/carried_reflections.h).
#include "src/carried_reflections.h"

#include <string>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/matrix_mod.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/transf.h"

namespace CARRIED_REFLECTIONS {

using namespace GLOBAL_VARIABLES;

bool transform_reflection_file() {
    const std::string earlier = HKL_FILE_TRANS;
    HKL_FILE_TRANS.clear();
    TRANSF_HKL_FILE();
    if (base::is_blank(HKL_FILE_TRANS)) {
        HKL_FILE_TRANS = earlier;
        return false;
    }
    if (!update_parameters) {
        IO_MODULE::REMARK("   > NO_UPDATE: the reflections of " + base::trim(HKL_FILE) +
                              " stay the current ones; " + base::trim(HKL_FILE_TRANS) + " is not read");
        IO_MODULE::WRITE_INFO("");
        return false;
    }
    HKL_FILE = HKL_FILE_TRANS;
    for (bool* kind : {&HKL_TYPE_CIF, &HKL_TYPE_HKL, &HKL_TYPE_KS, &HKL_TYPE_SCA, &HKL_TYPE_RAW, &HKL_TYPE_MUL,
                       &HKL_TYPE_M91, &HKL_TYPE_M95, &HKL_TYPE_INT, &HKL_TYPE_COL, &HKL_TYPE_FINAL_Y})
        *kind = false;
    HKL_TYPE_HKL = true;
    HKL_FILE_LOADED = false;
    HKL_THETA_SORTED = false;
    THETA_HKL_DONE = false;
    return true;
}

void read_transformed_file() { READ_AND_SORT_HKL("sort", "out"); }

void carry_loaded_reflections() {
    if (!KEYWORD_FILE) return;
    CHECK_MATRICE(MAT);
    if (transform_reflection_file()) read_transformed_file();
}

}  // namespace CARRIED_REFLECTIONS
