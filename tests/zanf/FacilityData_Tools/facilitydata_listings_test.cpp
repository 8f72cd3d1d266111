// The numor information listing and the count rows of the powder listing, on records built
// by hand.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "tests/zanf/FacilityData_Tools/numor_fixture.h"
#include "zanf/FacilityData_Tools.h"

namespace fd = FacilityData_Tools;

namespace {

// Each name is padded to 40 characters and each sample value to 80. Num_Values is set by hand and
// must be changed together with the vectors beside it.
fd::Numor_Info_Record k65_info() {
    fd::Numor_Info_Record r;
    r.Numor = 1234;
    r.Instrument = "K65 ";
    r.Date = base::pad("01-Jan-26 00:00:00", 20);
    r.Experiment_Name = base::pad("exp", 10);
    r.Sample_Info.Num_Values = 2;
    // The second name is blank, yet its value is still listed, as ": orphan".
    r.Sample_Info.Names = {base::pad("Name", 40), std::string(40, ' ')};
    r.Sample_Info.Values = {base::pad("Ni", 80), base::pad("orphan", 80)};
    r.Mono_Motor_Params.Num_Values = 4;
    // Here a blank name drops its value: the listing goes from b straight to c, and 7.0 does not
    // appear.
    r.Mono_Motor_Params.Names = {base::pad("a", 40), base::pad("b", 40), std::string(40, ' '), base::pad("c", 40)};
    // The sizes select the number form: 1.5 prints in fixed notation, 1.0e9 and -2.5e-3 with an
    // exponent. The last shows as -0.24999999E-02 because the nearest float lies just short of
    // -0.0025.
    r.Mono_Motor_Params.Values = {1.5f, 1.0e9f, 7.0f, -2.5e-3f};
    // One name stands for 1600 values of 1, so the single line expected for this section shows
    // 1600.
    r.Counts_Info.Num_Values = 1600;
    r.Counts_Info.Names = {base::pad(" N. of Counts", 40)};
    r.Counts_Info.Values.assign(1600, 1);
    return r;
}

TEST(NumorInfoListing, K65Sections) {
    const auto out = numor_fixture::listing([](int u) { fd::Write_Numor_Info(k65_info(), u); });
    const std::vector<std::string> expected{
        "#### Numor Information ####",
        "Numor: 001234",
        base::pad("Instrument: K65", 49) + "Date: 01-Jan-26 00:00:00",
        "Experimental Name: exp",
        " ",
        "#---- Sample Information ----#",
        "Name: Ni",
        ": orphan",
        " ",
        "#---- Diffractometer Optics and Reactor Parameters ----#",
        " ",
        "#---- Monochromator Motor Parameters ----#",
        "a:   1.5000000    ",
        "b:  0.10000000E+10",
        "c: -0.24999999E-02",
        " ",
        "#---- Diffractometer Motor Parameters ----#",
        " ",
        "#---- Detector and DAS Parameters ----#",
        " ",
        "#---- Data Acquisition Parameters ----#",
        " ",
        "#---- Sample Status ----#",
        " ",
        "#---- Counts Information ----#",
        " N. of Counts:     1600",
        " "};
    EXPECT_EQ(out, expected);
}

TEST(NumorInfoListing, InstrumentChoosesTheSections) {
    fd::Numor_Info_Record r = k65_info();
    // K7Q adds the acquisition flags section and lists the counts one name to a line.
    r.Instrument = "K7Q";
    r.Acquisition_Flags.Num_Values = 1;
    r.Acquisition_Flags.Names = {base::pad("flag", 40)};
    r.Acquisition_Flags.Values = {3};
    r.Counts_Info.Num_Values = 3;
    r.Counts_Info.Names = {base::pad("monitor", 40), base::pad("time", 40), std::string(40, ' ')};
    // Each position has its own divisor: 10 stays 10.00, 600000 / 60000 gives 10.00 and 2500 /
    // 1000 gives 2.500. The blank third name still gets its line.
    r.Counts_Info.Values = {10, 600000, 2500};
    auto out = numor_fixture::listing([&](int u) { fd::Write_Numor_Info(r, u); });
    // Only the last ten lines are compared, so a change to the sections before them goes unnoticed
    // here.
    const std::vector<std::string> tail(out.end() - 10, out.end());
    const std::vector<std::string> expected{"#---- Data Acquisition Flags ----#",
                                            "flag:      3",
                                            " ",
                                            "#---- Data Acquisition Parameters ----#",
                                            " ",
                                            "#---- Counts Information ----#",
                                            "monitor:       10.00    ",
                                            "time:       10.00    ",
                                            ":       2.500    ",
                                            " "};
    EXPECT_EQ(tail, expected);
    // The name must match exactly: a leading blank, lower case or another instrument ends the
    // listing after the sample section, nine lines in all.
    for (const char* other : {" K65", "k65", "K5"}) {
        r.Instrument = other;
        out = numor_fixture::listing([&](int u) { fd::Write_Numor_Info(r, u); });
        EXPECT_EQ(out.size(), 9u) << other;
    }
    // The field is six digits wide, so a seven-digit numor prints as stars.
    r.Numor = 1234567;
    EXPECT_EQ(numor_fixture::listing([&](int u) { fd::Write_Numor_Info(r, u); })[1], "Numor: ******");
}

TEST(PowderNumorListing, CountRowsRoundHalvesAwayFromZero) {
    fd::Powder_Numor_Record r;
    fd::Init_Powder_Numor(r, 0, 5, 1);
    r.Numor = 1000000;
    const std::array<float, 5> counts{0.4f, 0.5f, 1.5f, -0.5f, 1.0e8f};
    // Counts is indexed from 1, pixel first and frame second, hence the shift against the array.
    for (int k = 1; k <= 5; ++k) r.Counts(k, 1) = counts[std::size_t(k - 1)];
    auto out = numor_fixture::listing([&](int u) { fd::Write_Powder_Numor_Info(r, u); });
    EXPECT_EQ(out[1], " ---  Information about the NUMOR: ****** of instrument ");
    EXPECT_EQ(out.back(), "       0       1       2      -1********");
    // With no frames the profile heading is the last line, even though the counts are still stored
    // in the record.
    r.N_Frames = 0;
    out = numor_fixture::listing([&](int u) { fd::Write_Powder_Numor_Info(r, u); });
    EXPECT_EQ(out.back(), "  Profile with all counts in detector: ");
}

}  // namespace
