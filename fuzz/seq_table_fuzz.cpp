// The .SEQ reader of the sequential-refinement table: the whole routine on the text as its
// input file, the table written beside it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_seq_to_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    fuzz_support::Run run;
    fuzz_support::until_stop([&] {
        fuzz_support::write_file("run.SEQ", text);
        GLOBAL_VARIABLES::FILENAME_IN.SEQ = "run.SEQ";
        GLOBAL_VARIABLES::FILENAME_OUT.SEQ_TABLE = "run_table.seq";
        SEQ_TABLES();
    });
    return 0;
}
