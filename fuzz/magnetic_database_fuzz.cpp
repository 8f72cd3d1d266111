// The magnetic space-group database text file, read as KESTRANE/Databases/magnetic_data.txt,
// then every group the read reached listed in its three forms.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "base/Env.h"
#include "base/Units.h"
#include "fuzz/support.h"
#include "zanf/MagGroupDB_Tools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace MagGroupDB_Tools;
    fuzz_support::Run run;
    std::filesystem::create_directories("Databases");
    fuzz_support::write_file("Databases/magnetic_data.txt", fuzz_support::text_of(data, size));
    base::set_env_override("KESTRANE", std::filesystem::current_path().string());
    Read_Mag_Database();
    if (!magdb_error) {
        base::open_unit(30, "entry.txt", base::OpenMode::Replace);
        for (int g = 1; g <= Num_Groups; g += 97) {
            write_magnetic_data(g, 30);
            Write_Mag_Group_Entry(g, 30);
            Write_Mag_Group_Entry_Binary(g, 30);
        }
        base::close_unit(30);
    }
    Free_Mag_Database();
    base::clear_env_overrides();
    return 0;
}
