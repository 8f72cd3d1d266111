// The CIF tools on an outside CIF: ADD_HKL with the input as the archive and as the SHELXL
// CIF, EXTRACT_CIF splitting it, and READ_CIF's CLEAR copy of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

namespace {

const char* kArchive = "data_a\n_cell_length_a 5.4(1)\n# .HKL SHELXL file: job.hkl\n_x 1\n";
const char* kJob = "data_j\n_shelx_hkl_file\n;\n   1   0   0   12.00    1.00\n;\n_shelx_hkl_checksum 1\n";

void add_hkl(const std::string& archive, const std::string& job) {
    fuzz_support::Run run;
    fuzz_support::write_file("archive.cif", archive);
    fuzz_support::write_file("job.cif", job);
    GLOBAL_VARIABLES::ARCHIVE_CIF = "archive";
    GLOBAL_VARIABLES::HKL_CIF_FILE = "job";
    fuzz_support::until_stop([] { ADD_HKL_INTO_CIF(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    add_hkl(text, kJob);
    add_hkl(kArchive, text);
    {
        fuzz_support::Run run;
        fuzz_support::write_file("global.cif", text);
        GLOBAL_VARIABLES::MULTI_CIF_FILE = "global.cif";
        fuzz_support::until_stop([] { EXTRACT_CIFS_FROM_CIF(); });
    }
    {
        fuzz_support::Run run;
        fuzz_support::write_file("in.cif", text);
        std::string name = "in.cif";
        fuzz_support::until_stop([&name] { CLEAR_FILE(name); });
    }
    return 0;
}
