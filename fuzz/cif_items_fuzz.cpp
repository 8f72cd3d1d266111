// The experiment and refinement items of a structure CIF: the input read by
// READ_CIF_INPUT_FILE_VQ as a plain READ_CIF does and as the archive builder does (all 89
// fetches, the hydrogen treatment, the absolute-structure text field), with the echo lines
// and the crystal panel on; then a few items fetched by each getter from the same unit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    for (const bool archive : {false, true}) {
        fuzz_support::Run run;
        fuzz_support::write_file("input.cif", text);
        GLOBAL_VARIABLES::KEYWORD_CREATE_ARCHIVE = archive;
        GLOBAL_VARIABLES::EXTRACTED_CIF_ON_SCREEN = archive;
        GLOBAL_VARIABLES::READ_CIF_CRYSTAL = archive;
        fuzz_support::until_stop([] {
            base::open_unit(61, "input.cif", base::OpenMode::Old);
            READ_CIF_INPUT_FILE_VQ(61, "input.cif");
            std::string value;
            bool found = false;
            GET_CHAMP_VALUE(61, "_symmetry_space_group_name_H-M", value, found);
            MATH_MODULE::OneBased<std::string, 10> lines;
            int count = 0;
            GET_CHAMP_CIF_VALUE(61, "_computing_data_collection", lines, count, "input.cif");
            GET_CHAMP_CIF_VALUE(61, "_publ_section_comment", lines, count, "input.cif");
            base::close_unit(61);
        });
    }
    return 0;
}
