// The structure CIF reader: the input as a CIF read in full and in the cell-only mode, and
// as the file the space-group quoting rewrites.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/read_CIF_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    for (const char* mode : {"?", "CELL", "NO_OUT"}) {
        fuzz_support::Run run;
        fuzz_support::write_file("s.cif", text);
        fuzz_support::until_stop([mode] { READ_CIF_INPUT_FILE("s.cif", mode); });
    }
    {
        fuzz_support::Run run;
        fuzz_support::write_file("s.cif", text);
        fuzz_support::until_stop([] {
            READ_CIF_SPGR("s.cif");
            READ_CIF_INPUT_FILE("s.cif", "?");
        });
    }
    return 0;
}
