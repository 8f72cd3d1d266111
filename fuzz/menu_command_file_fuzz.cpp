// A command file chosen at the start menu (choice 2, its name typed at the file prompt): the
// recording pass up to its first reading, then the fixed-order runner, which reads the rest of
// the list, runs its rows and then the keywords of no row.
#include <cstddef>
#include <cstdint>

#include "fuzz/support.h"
#include "src/fixed_order_runner.h"
#include "src/interactive.h"
#include "src/keyword_file.h"
#include "src/mirvante_mod.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run("job.cfl\n");
    fuzz_support::write_file("job.cfl", fuzz_support::text_of(data, size));
    fuzz_support::until_stop([] {
        GLOBAL_VARIABLES::KEYBOARD_SESSION = false;
        RESET();
        READ_KEYWORDS_FROM_FILE("");
        RUN_KEYWORDS();
    });
    return 0;
}
