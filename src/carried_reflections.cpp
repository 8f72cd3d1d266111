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
    // A name still blank after the call is the only sign used here that nothing was written, so an
    // earlier name left in place would pass for success.
    HKL_FILE_TRANS.clear();
    TRANSF_HKL_FILE();
    if (base::is_blank(HKL_FILE_TRANS)) {
        HKL_FILE_TRANS = earlier;
        return false;
    }
    // On this path HKL_FILE_TRANS keeps the new name, although the result is false.
    if (!update_parameters) {
        IO_MODULE::REMARK("   > NO_UPDATE: the reflections of " + base::trim(HKL_FILE) +
                              " stay the current ones; " + base::trim(HKL_FILE_TRANS) + " is not read");
        IO_MODULE::WRITE_INFO("");
        return false;
    }
    TAKE_TRANSFORMED_HKL_FILE();
    return true;
}

void read_transformed_file() { READ_AND_SORT_HKL("sort", "out"); }

void carry_loaded_reflections() {
    if (!KEYWORD_FILE) return;
    CHECK_MATRICE(MAT);
    // False covers both a transformation that wrote nothing and NO_UPDATE, so neither leads to a
    // new reading.
    if (transform_reflection_file()) read_transformed_file();
}

}  // namespace CARRIED_REFLECTIONS
