// The tidying program's output read by READ_TIDY_OUT.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/interactive/groups.h"
#include "src/read_INS/services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    fuzz_support::write_file("stidy.out", fuzz_support::text_of(data, size));
    fuzz_support::until_stop([] {
        // READ_TIDY_OUT_INPUT_FILE is given no file name, so "stidy.out" has to be open on
        // TIDY_FILE_UNIT before the call; a nonzero result from open_unit leaves the body without
        // calling the reader.
        if (base::open_unit(INTERACTIVE_GROUPS::TIDY_FILE_UNIT, "stidy.out", base::OpenMode::Old) != 0) return;
        READ_TIDY_OUT_INPUT_FILE();
        base::close_unit(INTERACTIVE_GROUPS::TIDY_FILE_UNIT);
    });
    return 0;
}
