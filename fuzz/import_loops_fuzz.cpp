// The reflection files of the import road: the input as the SHELX reflection file of a data
// collection (READ_SHELX_HKL "cos", then "data") and as a SAINT raw file (READ_RAW_FILE "1"
// and "2"), as the program shell calls them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/read_SHELX_HKL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    {
        fuzz_support::Run run;
        fuzz_support::write_file("crystal.hkl", text);
        GLOBAL_VARIABLES::FILENAME_IN.HKL = "crystal.hkl";
        fuzz_support::until_stop([] { READ_SHELX_HKL("cos"); });
        fuzz_support::until_stop([] { READ_SHELX_HKL("data"); });
    }
    for (const char* mode : {"1", "2"}) {
        fuzz_support::Run run;
        fuzz_support::write_file("frames.raw", text);
        GLOBAL_VARIABLES::FILENAME_IN.RAW = "frames.raw";
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        fuzz_support::until_stop([mode] { READ_RAW_FILE(mode); });
    }
    return 0;
}
