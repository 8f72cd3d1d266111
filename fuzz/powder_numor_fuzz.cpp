// The powder numor readers: the input as a numor file read for each powder instrument (and
// for the full K65 header), each record then listed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Units.h"
#include "fuzz/support.h"
#include "zanf/FacilityData_Tools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    fuzz_support::Run run;
    fuzz_support::write_file("numor_000001", text);
    namespace fd = FacilityData_Tools;
    constexpr int unit = 40;
    base::open_memory_unit(unit);
    for (const char* instrument : {"K7P", "K7Q", "K8Q", "K5", "K65"}) {
        fd::Powder_Numor_Record rec;
        fd::Read_Powder_Numor("numor_000001", instrument, rec);
        fd::Write_Powder_Numor_Header(rec, unit);
        fd::Write_Powder_Numor_Info(rec, unit);
    }
    fd::Numor_Info_Record info;
    fd::Read_Numor_Info_K65("numor_000001", info);
    fd::Write_Numor_Info(info, unit);
    base::close_unit(unit);
    return 0;
}
