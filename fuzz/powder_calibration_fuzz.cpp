// The powder detector calibration readers: the input as a calibration file read for each
// instrument, each calibration then applied to a small numor made into a pattern.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support.h"
#include "zanf/FacilityData_Tools.h"

namespace {

namespace fd = FacilityData_Tools;

// A W6 numor of 9 banks of 64 cells and a one-frame numor of 64 pixels.
fd::Powder_Numor_Record numor(const char* instrument) {
    fd::Powder_Numor_Record n;
    fd::Init_Powder_Numor(n, 4, 64, 9);
    n.Instrument = instrument;
    n.Monitor = 1000.0f;
    n.Scan_Values = {10.0f, 0.125f, 0.0f};
    n.Frame_Values(4, 1) = 10.0f;
    for (std::size_t k = 0; k < n.Counts.Data.size(); ++k) n.Counts.Data[k] = float(100 + k % 64);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    fuzz_support::Run run;
    fuzz_support::write_file("calib.cal", text);
    const std::vector<fd::Powder_Numor_Record> w6{numor("W6")}, g9f{numor("G9F")};
    for (const char* instrument : {"K7P", "K8Q", "K5", "K65"}) {
        fd::Powder_Calibration_Record cal;
        fd::Read_Calibration_File("calib.cal", instrument, cal);
        Pattern_Tools::Pattern_Record pat;
        fd::W6_Numors_To_Pattern(w6, 1, {true}, pat, std::nullopt, std::nullopt, &cal);
        fd::PowderNumors_To_Pattern(g9f, 1, {true}, pat, 500.0f, std::nullopt, &cal, true);
        fd::PowderNumors_To_Pattern(g9f, 1, {true}, pat, std::nullopt, std::nullopt, &cal, false, true);
    }
    return 0;
}
