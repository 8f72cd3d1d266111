// The SHELXL listing road: every section of READ_LST, with and without the OMIT form and a
// low MDR limit, the waits answered by the end of input, and the split-atom file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/interactive/groups.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    for (const bool omit : {false, true}) {
        fuzz_support::Run run;
        fuzz_support::write_file("job.lst", text);
        fuzz_support::write_file("job.res", text);
        using namespace GLOBAL_VARIABLES;
        FILENAME_IN.LST = "job.lst";
        LST_NB_ITEMS = 2;
        LST_MDR_OMIT = omit;
        LST_MDR_CRIT = omit ? 3.0f : 0.5f;
        fuzz_support::until_stop([] {
            if (base::open_unit(INTERACTIVE_GROUPS::LST_FILE_UNIT, "job.lst", base::OpenMode::Old) != 0) return;
            READ_LST_FILE();
            base::close_unit(INTERACTIVE_GROUPS::LST_FILE_UNIT);
        });
    }
    return 0;
}
