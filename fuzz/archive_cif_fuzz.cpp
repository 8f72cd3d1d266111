// The archive completion: the input as the ARCHIVE.CIF road reads it, completed into
// archive_mirvante.cif with the hydrogen routines of the report run on it too, once with the
// aligned rows held to 80 columns and once without.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/create_archive_CIF.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    for (const bool format80 : {false, true}) {
        fuzz_support::Run run;
        fuzz_support::write_file("ARCHIVE.CIF", text);
        GLOBAL_VARIABLES::ARCHIVE_CIF = "ARCHIVE.CIF";
        GLOBAL_VARIABLES::CIF_format80 = format80;
        fuzz_support::until_stop([] {
            READ_AND_MODIF_ARCHIVE(11);
            base::open_unit(61, "ARCHIVE.CIF", base::OpenMode::Old);
            DETERMINE_H_FREE_ALL(61);
            base::close_unit(61);
        });
    }
    return 0;
}
