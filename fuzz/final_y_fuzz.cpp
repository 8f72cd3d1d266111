// The final.y reflection file: the input becomes final.y and is read on the road of its
// format flag (which no keyword sets), as the reflection-file keyword would read it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    fuzz_support::write_file("final.y", fuzz_support::text_of(data, size));
    fuzz_support::until_stop([size] {
        using namespace GLOBAL_VARIABLES;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        HKL_FILE = "final.y";
        HKL_FILE_SIZE = {static_cast<std::int64_t>(size), 1};
        KEYWORD_FILE = true;
        FORMAT_FINAL_Y = true;
        READ_AND_SORT_HKL("sort", "out");
    });
    return 0;
}
