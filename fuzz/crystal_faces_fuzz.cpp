// The crystal-faces file read by READ_FACES.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/interactive/groups.h"
#include "src/read_INS/services.h"

// Turns the input into absorb.ins and has READ_FACES_FILE parse it, with SHELX_FILE_UNIT opened
// beforehand and closed afterwards by the lambda.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    fuzz_support::write_file("absorb.ins", fuzz_support::text_of(data, size));
    fuzz_support::until_stop([] {
        // A nonzero result means the unit did not open, so neither the read nor the close is
        // tried.
        if (base::open_unit(INTERACTIVE_GROUPS::SHELX_FILE_UNIT, "absorb.ins", base::OpenMode::Old) != 0) return;
        READ_FACES_FILE("absorb.ins");
        base::close_unit(INTERACTIVE_GROUPS::SHELX_FILE_UNIT);
    });
    return 0;
}
