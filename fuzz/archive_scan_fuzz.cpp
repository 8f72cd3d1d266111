// The scan of the refinement CIF while the archive is built: the input as job.cif, its
// atom-site columns looked up as the driver does, then scanned into an archive for each
// flavour of refinement CIF, the rows laid out for two of them and copied for the others.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    for (int flavour = 0; flavour < 4; ++flavour) {
        fuzz_support::Run run;
        fuzz_support::write_file("job.cif", text);
        using namespace GLOBAL_VARIABLES;
        ARCHIVE_BUILDER::SHELXL_CIF = flavour == 0;
        ARCHIVE_BUILDER::OLEX2_CIF = flavour == 1;
        ARCHIVE_BUILDER::KS_CIF = flavour == 2;
        ARCHIVE_BUILDER::JANA_CIF = flavour == 3;
        ARCHIVE_BUILDER::I_KS_CIF_DIS = 0;
        CIF_format80 = flavour % 2 == 0;
        ARCHIVE_ON_SCREEN = flavour >= 2;
        INPUT_CIF_FILE(1) = "job.cif";
        INPUT_CIF_FILE(2) = "import.cif";
        NB_INPUT_CIF_FILE = 2;
        fuzz_support::until_stop([] {
            if (base::open_unit(ARCHIVE_BUILDER::INPUT_UNIT, "job.cif", base::OpenMode::Old) == 0) {
                int loop_line = 0;
                GET_CIF_CHAMP_NB(ARCHIVE_BUILDER::INPUT_UNIT, "_atom_site_label", ATOM_SITE_NB_ITEM, loop_line);
                GET_CIF_NUMORS(ARCHIVE_BUILDER::INPUT_UNIT);
            }
            if (CIF_MODULE::OPEN_CIF_TARGET(ARCHIVE_BUILDER::ARCHIVE_UNIT, "archive.cif") != 0) return;
            ARCHIVE_BUILDER::SCAN_INPUT_CIFS();
            CIF_MODULE::CLOSE_CIF_TARGET();
        });
    }
    return 0;
}
