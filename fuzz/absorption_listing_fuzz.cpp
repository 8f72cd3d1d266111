// The SADABS or TWINABS listing of a data set, in both HKLF modes, with its summary.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    for (const bool hklf4 : {false, true}) {
        fuzz_support::Run run;
        fuzz_support::write_file("data.abs", text);
        fuzz_support::until_stop([hklf4] {
            GLOBAL_VARIABLES::FILENAME_IN.P4P = "data_0m.p4p";
            GLOBAL_VARIABLES::FILENAME_IN.ABS = "data.abs";
            GLOBAL_VARIABLES::SADABS.HKLF4_OUTPUT = hklf4;
            READ_SADABS_FILE();
        });
    }
    return 0;
}
