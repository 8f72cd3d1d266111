// The solution file of a structure-solving program made into a refinement input by
// SOLVE_TO_INS: the input as "import.res", then as two candidates "import_a.res" and
// "import_b.res" of the solution menu (the first chosen), each beside the same small
// "struct.cif" and a reflection file to copy.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/SIR_to_INS.h"
#include "src/mirvante_mod.h"

namespace {

const char* const kCif =
    "data_s\n_cell_length_a 10.0012(10)\n_cell_length_b 11.0011(11)\n_cell_length_c 12.0010(12)\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 100.012(10)\n_cell_angle_gamma 90\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    {
        fuzz_support::Run run;
        fuzz_support::write_file("struct.cif", kCif);
        fuzz_support::write_file("import.res", text);
        fuzz_support::write_file("import.hkl", "   1   0   0  100.00    1.00\n");
        GLOBAL_VARIABLES::INS_TEMPERATURE = 20.0f;
        fuzz_support::until_stop([] { CREATE_INS_FROM_SOLVE(); });
    }
    {
        fuzz_support::Run run("1\n");
        fuzz_support::write_file("struct.cif", kCif);
        fuzz_support::write_file("import_a.res", text);
        fuzz_support::write_file("import_b.res", text);
        fuzz_support::until_stop([] { CREATE_INS_FROM_SOLVE(); });
    }
    return 0;
}
