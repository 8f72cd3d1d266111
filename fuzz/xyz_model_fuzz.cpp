// The XYZ models of READ_XYZ: the input read as both models of a comparison.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run("b.xyz\n");
    fuzz_support::write_file("a.xyz", fuzz_support::text_of(data, size));
    fuzz_support::write_file("b.xyz", fuzz_support::text_of(data, size));
    using namespace GLOBAL_VARIABLES;
    FILENAME_IN.XYZ = "a.xyz";
    XYZ_COMPARE = true;
    XYZ_SORT = true;
    fuzz_support::until_stop([] { READ_XYZ_INPUT_FILE(); });
    return 0;
}
