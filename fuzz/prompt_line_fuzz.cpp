// Lines typed at the keyword prompt: the keyword loop with the data- and command-keyword
// interpreters and the dispatcher, the keyboard ending after the input's lines.
#include <cstddef>
#include <cstdint>

#include "fuzz/support.h"
#include "src/interactive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run(fuzz_support::text_of(data, size));
    fuzz_support::until_stop([] { INTERACTIVE_MODE("keyboard"); });
    return 0;
}
