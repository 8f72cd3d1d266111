// Powder pattern files: the input loaded by Load_Pattern_File in every mode whose reader is
// built, as a plain name, an MDI file, a G(r) file, the four laboratory X-ray extensions and a
// set of time-of-flight banks; then the input as a background file, as a polynomial and as
// points, for the pattern read from it and for a fixed pattern of 100 points.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support.h"
#include "zanf/Pattern_Tools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    fuzz_support::Run run;
    fuzz_support::write_file("p.dat", text);
    fuzz_support::write_file("p.MDI", text);
    fuzz_support::write_file("p.gr", text);
    for (const char* name : {"p.csv", "p.udf", "p.jcp", "p.xrdml"}) fuzz_support::write_file(name, text);
    static const char* const kModes[] = {"CIF", "R7M", "NLS", "P8V", "R7K", "OLDR7K", "DMC", "SOCABIM", "XYSIGMA",
                                         "GSAS", "GSASTOF", "GSASTOF2", "TIMEVARIABLE", "ISIS"};
    Pattern_Tools::Pattern_Record p;
    Pattern_Tools::Load_Pattern_File("p.dat", p);
    Pattern_Tools::Load_Pattern_File("p.MDI", p);
    Pattern_Tools::Load_Pattern_File("p.gr", p, "XYSIGMA");
    for (const char* mode : kModes) {
        Pattern_Tools::Pattern_Record q;
        Pattern_Tools::Load_Pattern_File("p.dat", q, mode, nullptr, true);
    }
    for (const char* name : {"p.csv", "p.udf", "p.jcp", "p.xrdml"}) {
        Pattern_Tools::Pattern_Record q;
        Pattern_Tools::Load_Pattern_File(name, q, "PANALYTICAL");
    }
    std::vector<Pattern_Tools::Pattern_Record> set(3);
    int count = 3;
    Pattern_Tools::Load_Pattern_Set("p.dat", set, count, "ISIS");
    Pattern_Tools::Pattern_Record fixed;
    fixed.Npoints = 100;
    for (int i = 0; i < fixed.Npoints; ++i) {
        fixed.X.push_back(5.0f + 0.5f * static_cast<float>(i));
        fixed.Y.push_back(100.0f);
    }
    for (const char* mode : {"POL", "INT"}) {
        Pattern_Tools::Load_Background_Points("p.dat", mode, p);
        Pattern_Tools::Load_Background_Points("p.dat", mode, fixed);
    }
    return 0;
}
