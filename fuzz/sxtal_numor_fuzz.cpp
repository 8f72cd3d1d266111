// The single-crystal numor readers: the input as a numor file read for each single-crystal
// instrument, S49 also with a frame selection in reverse order and again on the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Units.h"
#include "fuzz/support.h"
#include "zanf/FacilityData_Tools/SXtal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    fuzz_support::Run run;
    fuzz_support::write_file("numor_000001", text);
    namespace fd = FacilityData_Tools;
    for (const char* instrument : {"S3", "S43", "S46"}) {
        fd::SXTAL_Numor_Record rec;
        fd::Read_SXTAL_Numor("numor_000001", instrument, rec);
    }
    fd::SXTAL_Numor_Record rec;
    fd::Read_Numor_S49("numor_000001", rec);
    const std::vector<int> pick{3, 1, 2, 2, 0, 9};
    fd::Read_Numor_S49("numor_000001", rec, pick);
    int header = 0, frame = 0;
    fd::Count_Header_Frame_Lines("numor_000001", header, frame);
    base::close_all_units();
    return 0;
}
