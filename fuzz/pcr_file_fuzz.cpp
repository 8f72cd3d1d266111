// The Rietveld PCR file: the whole structure as READ_PCR reads it, then its cell as the CELL
// keyword reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/read_PCR.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    fuzz_support::write_file("t.pcr", fuzz_support::text_of(data, size));
    constexpr int unit = 67;
    fuzz_support::until_stop([] {
        for (const char* mode : {"ALL", "CELL"}) {
            if (base::open_unit(unit, "t.pcr", base::OpenMode::Old) != 0) return;
            READ_PCR_INPUT_FILE(unit, mode);
            base::close_unit(unit);
        }
    });
    return 0;
}
