// The experiment report page "nreport.html" of the diffractometer software, printed as text by
// READ_NREPORT (no browser is configured).
#include <cstddef>
#include <cstdint>

#include "fuzz/support.h"
#include "src/read_nreport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    fuzz_support::write_file("nreport.html", fuzz_support::text_of(data, size));
    fuzz_support::until_stop([] { READ_NREPORT_HTML(); });
    return 0;
}
