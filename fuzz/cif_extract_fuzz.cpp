// The CIF that CIF_EXTRACT and the WRITE_BONDS family read: every request word on the input,
// the geometry values for atom texts that select every row and for named ones.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    fuzz_support::write_file("job.cif", fuzz_support::text_of(data, size));
    using namespace GLOBAL_VARIABLES;
    FILENAME_IN.CIF = "job.cif";
    KEYWORD_READ_CIF = true;
    fuzz_support::until_stop([] {
        for (const std::string atom : {"", "C"}) {
            CIF_EXTRACT_DIST_ATOM = {{atom, atom}};
            CIF_EXTRACT_ANG_ATOM = {{atom, atom, atom}};
            CIF_EXTRACT_TORS_ATOM = {{atom, atom, atom, atom}};
            for (const char* word : {"DIST", "ANG", "TORS"}) CIF_EXTRACT(word);
        }
        for (const char* word : {"SID", "ACQ", "PELMOX", "CELL", "CRYSTAL", "DEVICE", "ATOMS", "ADP", "CHEM", "SG"})
            CIF_EXTRACT(word);
        for (const char* kind : {"BONDS", "ANGLES", "TORSION", "HTAB"}) WRITE_CIF_OUTPUT(kind);
    });
    return 0;
}
