// The cell files of data-reduction programs, the twin-domain cell file and the SAINT cell
// table: every reader on the same text, as CELL hands each its file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    fuzz_support::Run run;
    using Reader = void (*)(std::string_view, bool&);
    const struct {
        const char* name;
        Reader read;
    } readers[] = {{"data.m50", READ_M50_FILE},          {"data.red", READ_RED_INPUT_FILE},
                   {"data_red.SUM", READ_SUM_INPUT_FILE}, {"data.sca", READ_SCA_INPUT_FILE},
                   {"data.x", READ_X_INPUT_FILE},         {"data.rmat", READ_RMAT_INPUT_FILE}};
    fuzz_support::until_stop([&] {
        for (const auto& r : readers) {
            fuzz_support::write_file(r.name, text);
            bool ok = false;
            r.read(r.name, ok);
        }
        fuzz_support::write_file("data._cn", text);
        GLOBAL_VARIABLES::FILENAME_IN.CN = "data._cn";
        READ_CN_FILE("CELL");
        READ_CN_FILE("TWIN");
        fuzz_support::write_file("data._ls", text);
        GLOBAL_VARIABLES::FILENAME_IN.LS = "data._ls";
        READ_LS_FILE();
    });
    return 0;
}
