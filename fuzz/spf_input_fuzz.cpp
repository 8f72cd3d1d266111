// The charge-flipping input file read by READ_SPF.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/interactive/groups.h"
#include "src/read_INS/services.h"

// READ_SPF_INPUT_FILE is given no file name, so "sf.inflip" has to be open on SPF_FILE_UNIT before
// the call; a nonzero result from open_unit leaves the body without calling the reader.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    fuzz_support::write_file("sf.inflip", fuzz_support::text_of(data, size));
    fuzz_support::until_stop([] {
        if (base::open_unit(INTERACTIVE_GROUPS::SPF_FILE_UNIT, "sf.inflip", base::OpenMode::Old) != 0) return;
        READ_SPF_INPUT_FILE();
        base::close_unit(INTERACTIVE_GROUPS::SPF_FILE_UNIT);
    });
    return 0;
}
