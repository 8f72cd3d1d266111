// The P4P file: the reader as the CELL keyword calls it and the chooser with the file named.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    fuzz_support::Run run;
    fuzz_support::write_file("data_0m.p4p", text);
    fuzz_support::until_stop([] {
        GLOBAL_VARIABLES::FILENAME_IN.P4P = "data_0m.p4p";
        READ_P4P_FILE();
        READ_P4P();
    });
    return 0;
}
