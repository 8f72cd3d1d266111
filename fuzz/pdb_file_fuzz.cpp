// A PDB file read by READ_PDB_INPUT_FILE, on the unit its keyword opens it on.
#include <cstddef>
#include <cstdint>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/read_PCR.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kPdbUnit = 68;
    fuzz_support::Run run;
    fuzz_support::write_file("s.pdb", fuzz_support::text_of(data, size));
    fuzz_support::until_stop([] {
        if (base::open_unit(kPdbUnit, "s.pdb", base::OpenMode::Old) != 0) return;
        READ_PDB_INPUT_FILE("s.pdb");
        base::close_unit(kPdbUnit);
    });
    return 0;
}
