// The instrument-definition reader: the input read as a definition file, then what was loaded
// listed, written back in keyword form and read again, and a new orientation stored in it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Units.h"
#include "fuzz/support.h"
#include "zanf/FacilityData_Tools.h"

namespace fd = FacilityData_Tools;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    fuzz_support::Run run;
    fuzz_support::write_file("instr.def", text);
    fd::Clear_FacilityData_Error();
    fd::Init_Current_Instrm();
    fd::Read_Current_Instrm("instr.def");
    if (fd::FacilityData_Error) return 0;
    if (base::open_memory_unit(40) == 0) {
        fd::Write_Current_Instrm(40);
        base::close_unit(40);
    }
    if (base::open_unit(41, "copy.def", base::OpenMode::Replace) == 0) {
        fd::Write_Current_Instrm(41, fd::Keyword_Form);
        base::close_unit(41);
        fd::Read_Current_Instrm("copy.def");
    }
    const fd::Mat3 ub = {{{0.1f, 0.0f, 0.0f}, {0.0f, 0.1f, 0.0f}, {0.0f, 0.0f, 0.1f}}};
    fd::Update_Instrm_File("instr.def", ub, 1.5f);
    return 0;
}
