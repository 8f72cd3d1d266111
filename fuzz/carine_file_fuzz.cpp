// A CaRIne file read by READ_ACE_INPUT_FILE.
#include <cstddef>
#include <cstdint>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/interactive/groups.h"
#include "src/read_PCR.h"

// Stores the input as s.ace, then opens it on ACE_FILE_UNIT before the reader runs, since the
// reader is handed only the name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    fuzz_support::write_file("s.ace", fuzz_support::text_of(data, size));
    fuzz_support::until_stop([] {
        // A failed open leaves just this lambda, skipping both read and close.
        if (base::open_unit(INTERACTIVE_GROUPS::ACE_FILE_UNIT, "s.ace", base::OpenMode::Old) != 0) return;
        READ_ACE_INPUT_FILE("s.ace");
        base::close_unit(INTERACTIVE_GROUPS::ACE_FILE_UNIT);
    });
    return 0;
}
