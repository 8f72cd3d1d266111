// The SHELX instruction and result file road: the SFAC/UNIT check, the reader with "ALL",
// "NO_OUT" and "CELL" (and with the Q peaks after END), and the line store.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    for (const char* option : {"ALL", "NO_OUT", "CELL"}) {
        for (const bool peaks : {false, true}) {
            fuzz_support::Run run;
            fuzz_support::write_file("job.res", text);
            GLOBAL_VARIABLES::KEYWORD_Q_PEAKS = peaks;
            fuzz_support::until_stop([option] {
                VERIF_SFAC_UNIT("job.res");
                READ_INS_INPUT_FILE("job.res", option);
                base::close_unit(INS_UNIT);
                if (base::open_unit(INS_UNIT, "job.res", base::OpenMode::Old) != 0) return;
                READ_INS_SHELX_LINES();
                base::close_unit(INS_UNIT);
            });
        }
    }
    return 0;
}
