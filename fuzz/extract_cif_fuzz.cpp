// The extraction of files embedded in a CIF: the input read by EXTRACT_FROM_CIF (items, block
// names, the creator line and, through it, the Olex2 and Jana reading), then by
// EXTRACT_FROM_CIF_OLEX directly, as a laboratory user in expert mode so that the copies run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    for (const bool olex : {false, true}) {
        fuzz_support::Run run;
        fuzz_support::write_file("input.cif", text);
        GLOBAL_VARIABLES::LAB_USER = true;
        GLOBAL_VARIABLES::EXPERT_MODE = true;
        GLOBAL_VARIABLES::ARCHIVE_CIF = "input.cif";
        fuzz_support::until_stop([olex] {
            if (olex) {
                EXTRACT_FROM_CIF_OLEX();
            } else {
                EXTRACT_FROM_CIF();
            }
        });
    }
    return 0;
}
