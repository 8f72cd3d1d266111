// One reflection-file format: the input becomes the file REFLECTION_FILE in the current
// folder and the keyword lines REFLECTION_KEYWORDS read it at the prompt, after a cell and a
// wavelength, as a user would type them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/interactive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run("CELL 5.64 5.64 5.64 90 90 90\nWAVE 0.71073\n" REFLECTION_KEYWORDS "\n");
    fuzz_support::write_file(REFLECTION_FILE, fuzz_support::text_of(data, size));
    fuzz_support::until_stop([] { INTERACTIVE_MODE("keyboard"); });
    return 0;
}
