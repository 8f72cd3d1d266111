// The final.y road of the reflection-file reader, taken by setting its format flag: header
// into the model, reflections stored and written to final_y.HKL or final_y_mod.HKL.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "base/Stop.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "src/sort.h"

namespace {

using test_support::framed;
using test_support::in_order;
using test_support::lines_of;

// The text stops before the closing CELL tag, so each test adds its own modulation vectors and end
// of header, or leaves the end out.
const char* const HEADER =
    "<?xml version=\"1.0\"?>\n"
    "  <SOURCE TYPE=\"XRAY\" TARGET=\"MO\" />\n"
    "<CELL>\n"
    "<DIMENSIONS TYPE=\"standard\" A=\"5.4321\" B=\"6.1234\" C=\"7.3456\" ALPHA=\"90\" BETA=\"95.12\" GAMMA=\"90\"/>\n";

// Each test starts with room for 20 reflections and drives the reader through read(); the results
// are then looked up in the global model, in the written file and on the console.
class FinalYRoadTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        GLOBAL_VARIABLES::Max_ref = 20;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        GLOBAL_VARIABLES::HKL_FILE_SIZE = {1000, 100};
    }
    void TearDown() override {
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
        // The count is a global that outlives the fixture, so it goes back to 0 together with the
        // arrays it counts.
        HKL_MODULE::N_REF = 0;
        AppTest::TearDown();
    }
    // Returns the reader's own success flag. A stop inside the reader passes through as an
    // exception, which the test without a SOURCE line relies on.
    static bool read(const std::string& text) {
        using namespace GLOBAL_VARIABLES;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before unit 12 opens the file.
        std::ofstream("final.y") << text;
        HKL_FILE = "final.y";
        FORMAT_FINAL_Y = true;
        base::open_unit(12, "final.y", base::OpenMode::Old);
        // Starts as false, so a reader that returns without setting it counts as failed.
        bool ok = false;
        READ_DATA_FILE(ok, "out");
        return ok;
    }
    // A missing file is not reported here: it reads as empty text, and the comparison with the
    // expected lines then fails.
    static std::vector<std::string> file_lines(const std::string& name) {
        std::ifstream in(name);
        return lines_of(std::string(std::istreambuf_iterator<char>(in), {}));
    }
};

TEST_F(FinalYRoadTest, ModulatedFileGivesTheModelAndTheSatelliteFile) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    // Cleared first, so that finding both set afterwards shows that the header set them.
    KEYWORD_WAVE = KEYWORD_CELL = false;
    ASSERT_TRUE(read(std::string(HEADER) +
                     "<QVEC TYPE=\"MODULATED\" DH=\"0.5\" DK=\"0\" DL=\"0\"/>\n"
                     "<QVEC TYPE=\"MODULATED\" DH=\"0\" DK=\"0\" DL=\"0.25\"/>\n"
                     "</CELL>\n<REFLECTIONS>\n"
                     "<REFLECTION>\n<INDEX H=\"1\" K=\"2\" L=\"3\" M1=\"1\" M2=\"-1\"/>\n"
                     "<INTENSITY I=\"123.4\" SIGMA=\"5.6\"/>\n</REFLECTION>\n"
                     // A modulated file does not stop at 0 0 0.
                     "<REFLECTION>\n<INDEX H=\"0\" K=\"0\" L=\"0\" M1=\"0\" M2=\"1\"/>\n"
                     "<INTENSITY I=\"10\" SIGMA=\"1\"/>\n</REFLECTION>\n</REFLECTIONS>\n"));
    EXPECT_FLOAT_EQ(WAVELENGTH, 0.70932f);
    EXPECT_TRUE(KEYWORD_WAVE);
    EXPECT_TRUE(KEYWORD_CELL);
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{5.4321f, 6.1234f, 7.3456f, 90.0f, 95.12f, 90.0f}));
    // 5.4321 x 6.1234 x 7.3456 x sin(95.12) is about 243.36, so the bound holds only once the
    // volume has been worked out from this cell.
    EXPECT_GT(UNIT_CELL.VOLUME, 243.0f);
    ASSERT_EQ(N_REF, 2);
    EXPECT_EQ((std::array<int, 3>{HKL_MODULE::H(1), HKL_MODULE::K(1), HKL_MODULE::L(1)}), (std::array<int, 3>{1, 2, 3}));
    EXPECT_FLOAT_EQ(F2(1), 123.4f);
    EXPECT_FLOAT_EQ(SIG_F2(1), 5.6f);
    EXPECT_EQ(HKL_OUT_FILE, "final_y_mod.HKL");
    // The two satellite indices become one signed number in the fourth column: M1=1, M2=-1 gives
    // -2 and M1=0, M2=1 gives 2. Intensity and sigma follow with two decimals.
    EXPECT_EQ(file_lines("final_y_mod.HKL"),
              (std::vector<std::string>{"   1   2   3  -2  123.40    5.60", "   0   0   0   2   10.00    1.00"}));
    EXPECT_FALSE(std::filesystem::exists("final_y.HKL"));
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {"   ", "   . Modulation vector #1   :   0.5000  0.0000  0.0000",
                               "   . Modulation vector #2   :   0.0000  0.0000  0.2500", "   ",
                               "      ==> final_y_mod.HKL file has been created (SHELX format)."}));
}

TEST_F(FinalYRoadTest, PlainFileStopsAtZeroIndicesAndWritesTheShelxLayout) {
    using namespace HKL_MODULE;
    // The reflection 4 4 4 stands after 0 0 0 to tell stopping from skipping: a reader that only
    // passed over the zero line would count three.
    ASSERT_TRUE(read(std::string(HEADER) +
                     "</CELL>\n"
                     "<INDEX H=\"1\" K=\"0\" L=\"-2\"/>\n<INTENSITY I=\"123.4\" SIGMA=\"5.6\"/>\n"
                     "<INDEX H=\"-3\" K=\"1\" L=\"1\"/>\n<INTENSITY I=\"2000.25\" SIGMA=\"12.5\"/>\n"
                     "<INDEX H=\"0\" K=\"0\" L=\"0\"/>\n<INTENSITY I=\"5\" SIGMA=\"5\"/>\n"
                     "<INDEX H=\"4\" K=\"4\" L=\"4\"/>\n<INTENSITY I=\"9\" SIGMA=\"1\"/>\n"));
    ASSERT_EQ(N_REF, 2);
    EXPECT_EQ(HKL_MODULE::H(2), -3);
    EXPECT_EQ(GLOBAL_VARIABLES::HKL_OUT_FILE, "final_y.HKL");
    // Unlike the modulated layout there is no fourth index, and the numbers keep only the decimals
    // they need in eight columns: 123.4 and 2000.25.
    EXPECT_EQ(file_lines("final_y.HKL"),
              (std::vector<std::string>{"   1   0  -2   123.4     5.6", "  -3   1   1 2000.25    12.5"}));
    EXPECT_FALSE(std::filesystem::exists("final_y_mod.HKL"));
    // No vector: the listing is two empty lines.
    EXPECT_TRUE(in_order(console(), {"   ", "   ", "      ==> final_y.HKL file has been created (SHELX format)."}));
}

TEST_F(FinalYRoadTest, HeaderWithoutItsEndReadsNoReflection) {
    // The closing CELL tag never comes, so the file ends while the header is still being read.
    ASSERT_FALSE(read(std::string(HEADER) + "<QVEC TYPE=\"MODULATED\" DH=\"0.5\" DK=\"0\" DL=\"0\"/>\n"));
    EXPECT_EQ(HKL_MODULE::N_REF, 0);
    // A file that gives no reflection gives back the cell its header gave.
    EXPECT_FALSE(GLOBAL_VARIABLES::KEYWORD_CELL);
}

TEST_F(FinalYRoadTest, FileWithoutSourceStopsBeforeAnythingIsWritten) {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_WAVE = false;
    // A value other than the 0.70932 of a MO target, so that any change made before the stop would
    // show.
    WAVELENGTH = 1.5418f;
    console();
    EXPECT_THROW(read("<CELL>\n<DIMENSIONS TYPE=\"standard\" A=\"5\"/>\n</CELL>\n"), base::ProgramStop);
    EXPECT_TRUE(test_support::holds(console(), framed(" ... No wavelength  in the final.y file !!")));
    EXPECT_FALSE(KEYWORD_WAVE);
    EXPECT_FLOAT_EQ(WAVELENGTH, 1.5418f);
    EXPECT_FALSE(std::filesystem::exists("final_y.HKL"));
}

TEST_F(FinalYRoadTest, OnlyTheFlagLeadsThereAndTheFileKeywordClearsIt) {
    using namespace GLOBAL_VARIABLES;
    // The file exists, so the refusal below is due to its name and not to a missing file.
    std::ofstream("final.y") << HEADER;
    FORMAT_FINAL_Y = true;
    console();
    // No reader takes the name: the line is refused at once, with the reader's message.
    std::string line = "FILE final.y";
    IDENTIFICATION_KEYWORDS(line);
    EXPECT_TRUE(test_support::holds(console(), "  >>>> Unknown extension for data file <<<<"));
    EXPECT_FALSE(KEYWORD_FILE);
    // A name that a reader takes clears the flag.
    std::ofstream("final.hkl") << "   1   0   0   12.00    1.00\n";
    line = "FILE final.hkl";
    IDENTIFICATION_KEYWORDS(line);
    EXPECT_TRUE(KEYWORD_FILE);
    // The flag was still set from the start of the test, so this shows that accepting the second
    // name cleared it.
    EXPECT_FALSE(FORMAT_FINAL_Y);
}

}  // namespace
