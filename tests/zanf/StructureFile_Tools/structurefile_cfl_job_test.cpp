// The job description block of a CFL file (StructureFile_Tools::Read_Cfl_Job).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "zanf/StructureFile_Tools.h"

namespace SF = StructureFile_Tools;
using Lines = std::vector<std::string>;

namespace {

// Lines are counted from 1 and the last one is included, so a one-line block is read as 1 to 1.
// Each call starts from a fresh record, so nothing carries over between cases.
SF::Job_Record job_of(const Lines& lines) {
    SF::Job_Record job;
    SF::Read_Cfl_Job(lines, 1, static_cast<int>(lines.size()), job);
    return job;
}

}  // namespace

TEST(CflJob, NoKeywordGivesTheDefaultJob) {
    const SF::Job_Record job = job_of({"CELL 5 5 5 90 90 90", "SPGR P 1"});
    EXPECT_EQ(job.Title, " General Job: ZANFLIB");
    EXPECT_EQ(job.Num_Phases, 1);
    // The size is asserted because the next check indexes element 0; a failure here stops the test
    // before that access.
    ASSERT_EQ(job.Phase_Name.size(), 1u);
    EXPECT_EQ(job.Phase_Name[0], job.Title);
    ASSERT_EQ(job.Num_Patterns, 1);
    EXPECT_EQ(job.Pat_Type[0], "XRAY_2THE");
    EXPECT_FLOAT_EQ(job.Lambda[0][1], 1.5405f);
    EXPECT_FLOAT_EQ(job.Range_2Theta[0][1], 120.0f);
    // The limit is sin(theta)/lambda, so the 120 degrees of 2theta enter as 60: 0.8660 / 1.5405 is
    // about 0.562.
    EXPECT_FLOAT_EQ(job.Range_Stl[0][1], std::sin(60.0f * 3.14159265f / 180.0f) / 1.5405f);
    // The upper d comes from the lower angle through d = 0.5 / (sin(theta)/lambda); a lower limit
    // of 0 makes it infinite.
    EXPECT_TRUE(std::isinf(job.Range_D[0][1]));
    EXPECT_EQ(job.Num_Cmd, 0);
    EXPECT_TRUE(job.Cmd_Line.empty());
    EXPECT_FLOAT_EQ(job.Profile_Uvwxy[0], 0.0f);
    EXPECT_FLOAT_EQ(job.Step, 0.0f);
}

TEST(CflJob, KeywordsByTheirColumns) {
    const SF::Job_Record job = job_of({"Title My compound", "NPATT 3", "PATT_1 XRAY_2THE 0 0 0 10 5",
                                       "PATT_2 NEUT_2THE 1.5 1.6 0.3 5 150", "UVWXY 0.1 0.2 0.3", "STEPS 0.02",
                                       "BACKGD x", "PHASE_1 Olivine", "CMDL_1 refine all", "cmdl_2 plot"});
    EXPECT_EQ(job.Title, "MY COMPOUND");
    EXPECT_EQ(job.Num_Patterns, 2);  // the pattern lines count, not NPATT
    // Wavelengths given as 0 are replaced by the default.
    EXPECT_FLOAT_EQ(job.Lambda[0][0], 1.5405f);
    EXPECT_FLOAT_EQ(job.Lambda[0][1], 1.5405f);
    EXPECT_FLOAT_EQ(job.Ratio[0], 0.0f);
    EXPECT_FLOAT_EQ(job.Range_2Theta[0][0], 10.0f);
    // The line asks for 10 to 5; an upper limit below the lower one gives way to 120.
    EXPECT_FLOAT_EQ(job.Range_2Theta[0][1], 120.0f);
    EXPECT_EQ(job.Pat_Type[1], "NEUT_2THE");
    EXPECT_FLOAT_EQ(job.Ratio[1], 0.3f);
    // UVWXY carries three numbers where five are needed, so none of them is kept and the whole set
    // falls back to these values. Without the keyword the set stays at 0.
    const std::array<float, 5> defaults{0.02f, -0.02f, 0.12f, 0.0015f, 0.0465f};
    EXPECT_EQ(job.Profile_Uvwxy, defaults);
    EXPECT_FLOAT_EQ(job.Step, 0.05f);  // STEPS matches STEP; "S 0.02" is no number
    EXPECT_FLOAT_EQ(job.Background, 20.0f);
    ASSERT_EQ(job.Num_Phases, 1);
    // The name starts right after the seven characters of PHASE_1, so the separating blank stays
    // and the case is kept, unlike the title.
    EXPECT_EQ(job.Phase_Name[0], " Olivine");
    ASSERT_EQ(job.Num_Cmd, 2);
    EXPECT_EQ(job.Cmd_Line[0], "refine all");
    EXPECT_EQ(job.Cmd_Line[1], "plot");
}

// A time of flight t is Dtt1 d + Dtt2 d^2: d is t / Dtt1 without Dtt2, else the positive root.
TEST(CflJob, TimeOfFlightRangesInD) {
    // The expected d limits follow from the times: with Dtt1 1000 and Dtt2 5, t = 2000 gives
    // (-1000 + sqrt(1040000)) / 10 = 1.98039. A Dtt1 of 0 acts as 1000, so 3000 gives d = 3.
    struct Case {
        std::string line;
        float tof_hi, d_lo, d_hi;
    };
    // A line may stop before its fifth number: the numbers left out read as 0.
    for (const Case& c : std::vector<Case>{{"PATT_1 NEUT_TOF 1000 0 2000 1000 0", 4000.0f, 2.0f, 4.0f},
                                           {"PATT_1 NEUT_TOF 1000 0 2000 1000", 4000.0f, 2.0f, 4.0f},
                                           {"PATT_1 NEUT_TOF 1000 0 2000", 4000.0f, 2.0f, 4.0f},
                                           {"PATT_1 NEUT_TOF 1000 5 2000 3000 0", 3000.0f, 1.98039f, 2.95630f},
                                           {"PATT_1 NEUT_TOF 0 0 1000 3000 0", 3000.0f, 1.0f, 3.0f}}) {
        const SF::Job_Record job = job_of({c.line});
        EXPECT_EQ(job.Pat_Type[0], "NEUT_TOF") << c.line;
        EXPECT_FLOAT_EQ(job.Range_Tof[0][1], c.tof_hi) << c.line;
        EXPECT_NEAR(job.Range_D[0][0], c.d_lo, 1e-4) << c.line;
        EXPECT_NEAR(job.Range_D[0][1], c.d_hi, 1e-4) << c.line;
        // Limits swap ends, since sin(theta)/lambda is 0.5 / d: the largest d gives the lowest
        // value, and the smallest d the highest Q.
        EXPECT_NEAR(job.Range_Stl[0][0], 0.5f / c.d_hi, 1e-5) << c.line;
        EXPECT_NEAR(job.Range_Q[0][1], 4.0f * 3.14159265f * 0.5f / c.d_lo, 1e-4) << c.line;
    }
}

TEST(CflJob, EnergyAndUnknownPatterns) {
    SF::Job_Record job = job_of({"PATT_1 XRAY_ENER 0 0 10 40 0", "PATT_2 ELEC_DIFF 1 2 3 4 5"});
    EXPECT_FLOAT_EQ(job.Dtt1[0], 12.4f);
    EXPECT_FLOAT_EQ(job.Range_Energy[0][1], 40.0f);
    // Energy and d are inverse, d = 12.4 / E, so the upper energy 40 sets the lower d, 0.31.
    EXPECT_FLOAT_EQ(job.Range_D[0][0], 12.4f / 40.0f);
    EXPECT_FLOAT_EQ(job.Range_D[0][1], 12.4f / 10.0f);
    EXPECT_EQ(job.Pat_Type[1], "ELEC_DIFF");
    // An unknown type keeps its name and its place in the list, but its numbers fill no d range.
    EXPECT_FLOAT_EQ(job.Range_D[1][1], 0.0f);
    // Four numbers: the missing fifth is 0 and the pattern is filled all the same.
    job = job_of({"PATT_1 XRAY_ENER 0 0 10 60"});
    EXPECT_FLOAT_EQ(job.Dtt1[0], 12.4f);
    EXPECT_FLOAT_EQ(job.Range_Energy[0][0], 10.0f);
    EXPECT_FLOAT_EQ(job.Range_Energy[0][1], 60.0f);
    EXPECT_NEAR(job.Range_D[0][0], 0.20667f, 1e-5);
    EXPECT_NEAR(job.Range_D[0][1], 1.24f, 1e-5);
    EXPECT_NEAR(job.Range_Stl[0][0], 0.40323f, 1e-5);
    EXPECT_NEAR(job.Range_Stl[0][1], 2.41935f, 1e-5);
    // A pattern line FindFMT cannot describe ends the reading: no phase names.
    job = job_of({"PHASE_1 A", "PATT_1 XRAY_2THE 1.5 x"});
    // PHASE_1 stands before the bad line and its name is still empty: patterns are read before
    // phases, whatever the order of the lines.
    EXPECT_EQ(job.Phase_Name[0], "");
}
