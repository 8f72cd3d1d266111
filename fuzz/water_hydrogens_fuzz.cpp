// The water hydrogens of "hatoms.out" read by WATER.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/read_INS/services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    fuzz_support::write_file("hatoms.out", fuzz_support::text_of(data, size));
    fuzz_support::until_stop([] { READ_H_ATOMS_CALDRIX(); });
    return 0;
}
