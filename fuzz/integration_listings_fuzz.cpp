// The SAINT integration listings of a data set: any text as the listing of runs 1 and 4 and
// as the merged listing, read in expert mode, plain and as TWINABS data.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    for (const bool twin : {false, true}) {
        fuzz_support::Run run;
        for (const char* name : {"data_01._ls", "data_04._ls", "data_0m._ls"}) fuzz_support::write_file(name, text);
        fuzz_support::until_stop([twin] {
            GLOBAL_VARIABLES::FILENAME_IN.P4P = "data_0m.p4p";
            GLOBAL_VARIABLES::EXPERT_MODE = true;
            GLOBAL_VARIABLES::SADABS.TWINABS_OUTPUT = twin;
            GLOBAL_VARIABLES::SCAN_EFF(4) = true;
            READ_LS_FILES();
            READ_0M_LS_FILE();
        });
    }
    return 0;
}
