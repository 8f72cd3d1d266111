// The powder CIF of a Rietveld refinement and the SQUEEZE results file: the input read by
// READ_CIF_POWDER_INPUT_FILE with the echo lines on, its loops copied by CIF_POWDER_PROFILE
// in both flavours into an output CIF, and the same input taken as "platon.sqf".
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    fuzz_support::Run run;
    fuzz_support::write_file("job_prof.cif", text);
    fuzz_support::write_file("platon.sqf", text);
    GLOBAL_VARIABLES::EXTRACTED_CIF_ON_SCREEN = true;
    fuzz_support::until_stop([] {
        READ_CIF_POWDER_INPUT_FILE(61, "job_prof.cif");
        base::open_unit(CIF_MODULE::CIF_UNIT, "out.cif", base::OpenMode::Replace);
        CIF_POWDER_PROFILE(61, "job_prof.cif", "KS");
        CIF_POWDER_PROFILE(61, "job_prof.cif", "JANA");
        READ_SQUEEZE_FILE("");
        base::close_unit(CIF_MODULE::CIF_UNIT);
    });
    return 0;
}
