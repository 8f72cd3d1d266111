// The SAINT integration listings of a data set: the per-run listings and the merged one.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/import_cif.h"
#include "src/read_CELL.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "tests/src/read_CELL/handed.h"

using namespace GLOBAL_VARIABLES;
using test_support::handed;

namespace {

const std::string DATA = std::string(MIRVANTE_TEST_DATA) + "/p4p/";

std::string lines(std::initializer_list<std::string> l) {
    std::string t;
    for (const std::string& s : l) t += s + "\n";
    return t;
}

std::string run_name(const std::string& base, int n) {
    return base + (n < 10 ? "_0" : "_") + std::to_string(n) + "._ls";
}

class LsFilesTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        FILENAME_IN.P4P = "sample_0m.p4p";
        CIF_PARAMETER_DEVICE.diffrn_radiation_type = "MoK\\a";
        CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength = "   0.71073";
        CIF_PARAMETER.sample_ID = "sample";
    }
    // Listings of the given runs, each holding its name in a comment line.
    static void listings(const std::string& base, const std::set<int>& runs) {
        for (int n : runs) test_support::write_file(run_name(base, n), "listing of run " + std::to_string(n) + "\n");
    }
    static std::string entry(const MATH_MODULE::OneBased<std::string, 150>& t, int run, int x) {
        return base::trim(t(3 * (run - 1) + x));
    }
};

}  // namespace

// The fixture folder: listings of runs 1 and 2; the scans counted are the two listings read.
TEST_F(LsFilesTest, FixtureListings) {
    for (const char* name : {"sample_01._ls", "sample_02._ls"}) std::filesystem::copy_file(DATA + name, name);
    READ_LS_FILES();
    EXPECT_EQ(handed(console()),
              "\n"
              "\n"
              "  . Incident X-ray radiation: MoK\\a (0.71073 A)\n"
              "\n"
              "  . Sample ID: sample\n"
              "\n"
              "  . Number of scans:  2 (Shutterless data)\n");
    EXPECT_EQ(NB_RUN, 3);
    EXPECT_EQ(NB_SCAN, 2);
    EXPECT_TRUE(EFF(1) && EFF(2));
    EXPECT_FALSE(EFF(3));
    EXPECT_EQ(SADABS.RUN_I(1), 1);
    EXPECT_EQ(SADABS.RUN_I(2), 2);
    EXPECT_TRUE(SHUTTERLESS_MODE);
    EXPECT_EQ(entry(SAINT.BOX_SIZE_INI, 1, 1), "0.800");
    EXPECT_EQ(entry(SAINT.BOX_SIZE_INI, 1, 3), "0.600");
    EXPECT_EQ(entry(SAINT.BOX_SIZE_END, 1, 2), "0.790");
    EXPECT_EQ(entry(SAINT.BOX_SIZE_CURRENT, 2, 1), "0.900");
    EXPECT_EQ(entry(SAINT.BOX_SIZE_CURRENT, 2, 3), "0.700");
    EXPECT_EQ(entry(SAINT.BOX_SIZE_INI, 2, 1), "?");
    EXPECT_FALSE(SAINT.SPOT_SIZE_EXTRACTED);
    EXPECT_EQ(LS_FILE, "sample_03._ls");  // the last name built

    // In expert mode each listing read reports its spot sizes; the heading comes with the first.
    console();
    EXPERT_MODE = true;
    READ_LS_FILES();
    EXPECT_EQ(handed(console()),
              "\n"
              "  . SAINT integration : XYZ spot size\n"
              "\n"
              "     . XYZ spot size for scan #:  1 (extracted from sample_01._ls)\n"
              "     . initial values:   0.800       0.800       0.600       \n"
              "     . refined values:   0.812       0.790       0.611       \n"
              "\n"
              "     . XYZ spot size for scan #:  2 (extracted from sample_02._ls)\n"
              "     . fixed values:   0.900       0.900       0.700       \n"
              "\n"
              "  . Incident X-ray radiation: MoK\\a (0.71073 A)\n"
              "\n"
              "  . Sample ID: sample\n"
              "\n"
              "  . Number of scans:  2 (Shutterless data)\n");
    EXPECT_TRUE(SAINT.SPOT_SIZE_EXTRACTED);
}

// Which runs are probed and read: runs 1 to 3 may be missing, the first missing one from 4 on
// ends the search, and run 50 is the last one the tables hold.
TEST_F(LsFilesTest, Discovery) {
    struct Case {
        std::set<int> present;
        int nb_run;
    };
    std::set<int> all;
    for (int n = 1; n <= 51; ++n) all.insert(n);
    const std::vector<Case> cases = {
        {{2, 3, 4, 5}, 5}, {{1, 2}, 3}, {{1, 2, 3, 4, 5, 7}, 5}, {{}, 3}, {all, 50},
    };
    for (const Case& c : cases) {
        for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e.path());
        MIRVANTE_INIT();
        FILENAME_IN.P4P = "sample_0m.p4p";
        listings("sample", c.present);
        READ_LS_FILES();
        std::string tag;
        for (int n : c.present) tag += std::to_string(n) + " ";
        EXPECT_EQ(NB_RUN, c.nb_run) << tag;
        // The listings found are those of the runs examined, all read, in order in RUN_I.
        int k = 0;
        for (int n : c.present) {
            if (n > c.nb_run) continue;
            EXPECT_EQ(SADABS.RUN_I(++k), n) << tag;
        }
        EXPECT_EQ(NB_SCAN, k) << tag;
        for (int n = 1; n <= 50; ++n) EXPECT_EQ(EFF(n), c.present.count(n) == 1 && n <= c.nb_run) << tag << n;
        const std::string out = handed(console());
        EXPECT_EQ(out.find("    !! No sample_*._ls file in the current folder : Scan features will not be extracted !!") !=
                      std::string::npos,
                  c.present.empty())
            << out;
    }
}

// The listings' names follow the P4P name with or without its "_0m"; a name with neither
// ending gives no listing name and nothing is printed.
TEST_F(LsFilesTest, NamesFromTheP4PFile) {
    listings("xyz", {1});
    for (const char* p4p : {"xyz_0M.P4P", "xyz.P4P", "xyz.p4p"}) {
        MIRVANTE_INIT();
        FILENAME_IN.P4P = p4p;
        READ_LS_FILES();
        EXPECT_TRUE(EFF(1)) << p4p;
        EXPECT_EQ(NB_SCAN, 1) << p4p;
    }
    console();
    MIRVANTE_INIT();
    FILENAME_IN.P4P = "xyz.cif";
    EFF(1) = true;
    READ_LS_FILES();
    EXPECT_EQ(console(), "");
    EXPECT_TRUE(EFF(1));
    EXPECT_EQ(NB_RUN, 0);
}

// The spot-size lines of a listing, by version: 8.38A takes the "Old" and "New" sizes only,
// other versions the spreads; the first initial line and the last refined line count, and
// current sizes only while no initial size is known.
TEST_F(LsFilesTest, SpotSizeLines) {
    struct Case {
        std::string text;
        std::string ini, end, current;
    };
    const std::vector<Case> cases = {
        {lines({"SAINT V8.38A  integration", "Input X,Y,Z spot spread (deg):  9 9 9", "Old XYZ spot size:  1 2 3",
                "Old XYZ spot size:  4 5 6", "New (refined) XYZ spot spread: 8 8 8", "New XYZ spot size: 7 8 9",
                "New XYZ spot size: 10 11 12", "Current XYZ spot size: 5 5 5"}),
         "1 2 3", "10 11 12", "? ? ?"},
        {lines({"SAINT V8.40A  integration", "Old XYZ spot size:  1 2 3", "   Input X,Y,Z spot spread (deg): 0.5,0.6 0.7",
                "New XYZ spot size: 7 8 9", "New (refined) XYZ spot spread: 0.55 0.65 0.75"}),
         "0.5 0.6 0.7", "0.55 0.65 0.75", "? ? ?"},
        {lines({"Current XYZ spot size: 1 1 1", "Current XYZ spot size: 2 2 2", "Input X,Y,Z spot spread (deg): 3 3 3",
                "Current XYZ spot size: 4 4 4"}),
         "3 3 3", "? ? ?", "2 2 2"},
        {lines({"Input X,Y,Z spot spread (deg): 1.0 averyveryverylongword"}), "1.0 averyveryver ?", "? ? ?", "? ? ?"},
    };
    for (const Case& c : cases) {
        MIRVANTE_INIT();
        FILENAME_IN.P4P = "sample_0m.p4p";
        test_support::write_file("sample_01._ls", c.text);
        READ_LS_FILES();
        const auto three = [&](const MATH_MODULE::OneBased<std::string, 150>& t) {
            return entry(t, 1, 1) + " " + entry(t, 1, 2) + " " + entry(t, 1, 3);
        };
        EXPECT_EQ(three(SAINT.BOX_SIZE_INI), c.ini) << c.text;
        EXPECT_EQ(three(SAINT.BOX_SIZE_END), c.end) << c.text;
        EXPECT_EQ(three(SAINT.BOX_SIZE_CURRENT), c.current) << c.text;
        EXPECT_FALSE(SHUTTERLESS_MODE);
    }
}

// With TWINABS data only the runs of the data reduction are counted and read; without
// shutterless data the count of the data reduction is printed.
TEST_F(LsFilesTest, TwinabsRunsOfTheDataReduction) {
    test_support::write_file("sample_01._ls", "Input X,Y,Z spot spread (deg): 1 1 1\n");
    test_support::write_file("sample_02._ls", "Input X,Y,Z spot spread (deg): 2 2 2\n");
    SADABS.TWINABS_OUTPUT = true;
    SCAN_EFF(2) = true;
    SAINT.NB_SCAN_REDUCTION = 1;
    EXPERT_MODE = true;
    READ_LS_FILES();
    EXPECT_EQ(NB_SCAN, 1);
    EXPECT_TRUE(EFF(1) && EFF(2));
    EXPECT_EQ(entry(SAINT.BOX_SIZE_INI, 1, 1), "?");
    EXPECT_EQ(entry(SAINT.BOX_SIZE_INI, 2, 1), "2");
    // The spot-size heading comes with the first listing read, here that of run 2.
    const std::string out = handed(console());
    EXPECT_NE(out.find("\n  . SAINT integration : XYZ spot size\n\n     . XYZ spot size for scan #:  2 "), std::string::npos)
        << out;
    EXPECT_EQ(out.find("scan #:  1"), std::string::npos) << out;
    EXPECT_NE(out.find("\n  . Number of scans in data reduction:  1\n"), std::string::npos);
}

class MergedListingTest : public LsFilesTest {};

// The statistics and filtering lines are echoed, an excluded line noted; a twin law read whole
// becomes matrix 1.
TEST_F(MergedListingTest, StatisticsAndTwinLaw) {
    test_support::write_file("sample_0m._ls", lines({"  header",
                                                     "   Total spots predicted:   1200",
                                                     "Spots outside resolution limit:   12 *",
                                                     "% which spanned more than 1 frame:  40.2",
                                                     "Global Sums for Filtering Based on Spot Shape",
                                                     "Number of spots read:  1100  Number written: 1000",
                                                     "Twin Law, transforms domain 1 to 2",
                                                     "  (row by row)",
                                                     "   -1.000  0.000  0.000",
                                                     "    0.000 -1.000  0.000  7",
                                                     "    0.500  0.000  1.000   "}));
    test_support::write_file("sample_01._ls", "Total spots predicted: 1\n");
    READ_0M_LS_FILE();
    EXPECT_EQ(handed(console()),
              "\n"
              "  . Global Integration Statistics for all runs (extracted from sample_0m._ls)\n"
              "\n"
              "     . Total spots predicted:   1200\n"
              "     . Spots outside resolution limit:   12 *\n"
              "     . % which spanned more than 1 frame:  40.2\n"
              "\n"
              "\n"
              "     . Global Sums for Filtering Based on Spot Shape\n"
              "     . Number of spots read:  1100  Number written: 1000\n"
              "\n"
              "     . Twin Law, transforms domain 1 to 2\n"
              "              -1.000  0.000  0.000\n"
              "               0.000 -1.000  0.000  7\n"
              "               0.500  0.000  1.000\n"
              "\n"
              "       * : excluded from output\n"
              "\n");
    EXPECT_TRUE(TWIN_MODULE::TWIN_LAW_READ);
    EXPECT_EQ(TWIN_MODULE::MAT(1), (MATH_MODULE::Mat3{{{-1, 0, 0}, {0, -1, 0}, {0.5f, 0, 1}}}));
}

// A twin law with a short row is echoed but not kept; a listing without statistics lines is
// reported; the run-1 listing serves when the merged one is missing.
TEST_F(MergedListingTest, ShortTwinLawAndNoStatistics) {
    test_support::write_file("sample_01._ls", lines({"SAINT V8.40A  integration listing", "Twin Law", "skip",
                                                     "  1 0 0", "  0 1", "  0 0 1"}));
    TWIN_MODULE::MAT(1)(1, 1) = 5.0f;
    READ_0M_LS_FILE();
    EXPECT_EQ(handed(console()),
              "\n"
              "  . Global Integration Statistics for all runs (extracted from sample_01._ls)\n"
              "\n"
              "\n"
              "     . Twin Law\n"
              "             1 0 0\n"
              "             0 1\n"
              "             0 0 1\n"
              "\n"
              "  >> No Global Integration Statistics for all runs in sample_01._ls file !!\n"
              "  >> Something wrong in the integration processus !!\n"
              "\n"
              "\n");
    EXPECT_FALSE(TWIN_MODULE::TWIN_LAW_READ);
    EXPECT_EQ(TWIN_MODULE::MAT(1)(1, 1), 5.0f);

    // The end of the file inside the block ends the reading.
    test_support::write_file("sample_01._ls", lines({"Twin Law", "skip", " 1 0 0"}));
    READ_0M_LS_FILE();
    EXPECT_NE(handed(console()).find("     . Twin Law\n" + std::string(12, ' ') + "1 0 0\n\n  >> No Global"),
              std::string::npos);
}

// The merged listing's name comes from the base name of the per-run listings: a P4P name
// without "_0m" names its own data set, and a name with neither ending names none.
TEST_F(MergedListingTest, NameFromTheP4PFile) {
    test_support::write_file("xyz_0m._ls", "Average I/sigma:  12.5\n");
    test_support::write_file("_0m._ls", "Average I/sigma:  99.9\n");
    test_support::write_file("_01._ls", "Average I/sigma:  99.9\n");
    FILENAME_IN.P4P = "xyz.p4p";
    READ_0M_LS_FILE();
    const std::string out = handed(console());
    EXPECT_NE(out.find("(extracted from xyz_0m._ls)"), std::string::npos) << out;
    EXPECT_NE(out.find("     . Average I/sigma:  12.5\n"), std::string::npos) << out;
    for (const char* p4p : {"xyz.cif", "other.p4p"}) {
        FILENAME_IN.P4P = p4p;
        READ_0M_LS_FILE();
        EXPECT_EQ(console(), "") << p4p;
    }
}

// The whole import of the fixture folder: the absorption listing's runs and the integration
// listings' runs side by side, as the import CIF reads them.
TEST_F(LsFilesTest, ImportRoadOfTheFixtureFolder) {
    for (const char* name : {"sample_0m.p4p", "sample.abs", "sample_0m.hkl", "sample_01._ls", "sample_02._ls"})
        std::filesystem::copy_file(DATA + name, name);
    MIRVANTE_INIT();
    Max_ref = 10;
    FILENAME_IN.P4P = "sample_0m.p4p";
    std::string out;
    EXPECT_TRUE(test_support::ends_program([] { import_p4p_collection(); }, out));
    EXPECT_EQ(SADABS.MU, " 0.123 ");
    EXPECT_NEAR(HIGHEST_RESOLUTION, 0.7696f, 5e-5f);
    EXPECT_EQ(BRAVAIS_SYSTEM, "monoclinic");
    EXPECT_EQ(BRAVAIS_SPG, "P 2/m");
    EXPECT_EQ(SAINT.NB_SCAN_REDUCTION, 2);
    EXPECT_TRUE(SAINT.FAST_SCAN(2));
    EXPECT_FALSE(SAINT.FAST_SCAN(1));
    EXPECT_FLOAT_EQ(TWOTHETA(2), -25.0f);
    EXPECT_EQ(SADABS.NTOT(2), 640);
    EXPECT_EQ(SADABS.NTOT_2(2), 590);
    EXPECT_EQ(SADABS.RUN_I(1), 1);
    EXPECT_EQ(SADABS.RUN_I(2), 2);
    EXPECT_TRUE(SCAN_EFF(1) && SCAN_EFF(2) && EFF(1) && EFF(2));
    EXPECT_FALSE(EFF(3));
    EXPECT_EQ(NB_RUN, 3);
    EXPECT_EQ(NB_SCAN, 2);
    EXPECT_EQ(entry(SAINT.BOX_SIZE_INI, 1, 2), "0.800");
    EXPECT_EQ(entry(SAINT.BOX_SIZE_CURRENT, 2, 3), "0.700");
    EXPECT_TRUE(test_support::in_order(out, {"    . Incident X-ray radiation: MoK\\a (0.71073 A)", "    . Sample ID: sample",
                                             "    . Number of scans:  2 (Shutterless data)"}))
        << out;
}
