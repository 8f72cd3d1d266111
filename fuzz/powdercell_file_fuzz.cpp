// A PowderCell file read by READ_CEL_INPUT_FILE.
#include <cstddef>
#include <cstdint>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/interactive/groups.h"
#include "src/read_PCR.h"

// Stores the input as s.cel and opens it on CEL_FILE_UNIT before calling the reader, which is
// passed only the name; if the open fails, the reader is skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    fuzz_support::write_file("s.cel", fuzz_support::text_of(data, size));
    fuzz_support::until_stop([] {
        if (base::open_unit(INTERACTIVE_GROUPS::CEL_FILE_UNIT, "s.cel", base::OpenMode::Old) != 0) return;
        READ_CEL_INPUT_FILE("s.cel");
        base::close_unit(INTERACTIVE_GROUPS::CEL_FILE_UNIT);
    });
    return 0;
}
