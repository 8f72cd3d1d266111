// What the reflection-reading benchmarks share: the start-up state with a full-size list, a
// cell and a wavelength, the file named and its format flag set by the caller.
#pragma once

#include <cstdint>
#include <string>

#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"

namespace bench_support {

inline void prepare_reflection_read(int n, const std::string& file, std::int64_t size, std::int64_t step) {
    using namespace GLOBAL_VARIABLES;
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    Max_ref = n;
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    HKL_FILE = file;
    KEYWORD_FILE = true;
    NEG_F2_AS_IS = true;
    KEYWORD_CELL = true;
    UNIT_CELL.PARAM = {10.2f, 11.3f, 12.4f, 90.0f, 101.5f, 90.0f};
    KEYWORD_WAVE = true;
    WAVELENGTH = 0.71073f;
    HKL_FILE_SIZE = {size, step};
}

}  // namespace bench_support
