// The experiment file: any text read by READ_EXP as the file it names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    fuzz_support::Run run;
    fuzz_support::write_file("sample.exp", text);
    fuzz_support::until_stop([] {
        GLOBAL_VARIABLES::FILENAME_IN.EXP = "sample.exp";
        READ_EXP_FILE();
    });
    return 0;
}
