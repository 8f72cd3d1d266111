// The frame-file header: the READ_SFRM listing, full and condensed, of the input as a frame.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    fuzz_support::Run run;
    fuzz_support::write_file("frame_01_0001.sfrm", text);
    fuzz_support::until_stop([] {
        GLOBAL_VARIABLES::FILENAME_IN.SFRM = "frame_01_0001.sfrm";
        GLOBAL_VARIABLES::SFRM_FULL_HEADER = true;
        READ_SFRM_HEADER();
        GLOBAL_VARIABLES::SFRM_FULL_HEADER = false;
        READ_SFRM_HEADER();
    });
    return 0;
}
