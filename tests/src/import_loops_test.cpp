// The reflection loops of "import.cif" from a SHELX reflection file and from a SAINT raw
// file, and the raw file turned into a SHELX-format reflection file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "base/FileSys.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "src/read_SHELX_HKL.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::in_order;
using test_support::lines_of;

// The fields sit in fixed columns: three indices of 4, two values of 8, a group number of 4 and
// six cosines of 8, 80 characters together. A negative cosine such as -0.23456 fills its 8 columns
// and touches the number before it, so a reader that splits at blanks would fail on this row.
const std::string kRawLine1 = "   1   2   3  1234.5    12.3   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67891";
// Sigma is typed 0.40 here but comes back as 0.4 from the raw reader, so this row can't be
// compared with the output unchanged as the first one can.
const std::string kRawLine2 = "  -4   0   5    0.85    0.40   2 0.10000 0.20000 0.30000 0.40000 0.50000 0.60000";
// 1 + 76 + 1 = 78 characters, the width of the SAINT title that the raw reader writes. The closing
// lines of the same block use the 80-character frame below.
const std::string kFrame78 = "#" + std::string(76, '-') + "#";
const std::string kFrame80 = "#" + std::string(78, '-') + "#";
// 1 + 31 + 15 + 32 + 1 = 80 characters, to line up with kFrame80.
const std::string kEnd = "#" + std::string(31, ' ') + "END OF CIF FILE" + std::string(32, ' ') + "#";

// Gives the tests small reflection arrays and two helpers. The readers work on globals
// (FILENAME_IN, HKL_MODULE, HKL_FORMAT), so a test sets these first, calls the reader, and then
// looks at the files, the globals and the console text.
class ImportLoopsTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Must come before the allocation, which takes its size from this limit. Ten is ample for
        // the short files written here; the test of the overflow lowers it and allocates again.
        Max_ref = 10;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    }
    void TearDown() override {
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
        // The count is a global that outlives the arrays; left at 2, say, it would describe
        // reflections that are gone.
        HKL_MODULE::N_REF = 0;
        AppTest::TearDown();
    }
    // Runs the body; true when it ended the program.
    template <class F>
    static bool stops(F body) {
        // Just ProgramStop is caught. Another exception leaves the helper and fails the test
        // instead of passing for a regular stop.
        try {
            body();
        } catch (const base::ProgramStop&) {
            // A stop can leave the reader's files open, and their unit numbers would then be taken
            // when the next reader call in the same test wants them.
            base::close_all_units();
            return true;
        }
        return false;
    }
    static std::vector<std::string> file_lines(const std::string& name) {
        return lines_of(test_support::read_file(name));
    }
};

// Mode "1" writes the SHELX-format file. The first row must come back character for character, and
// the second with sigma 0.4 right-aligned in its 8 columns. The output name is built from the
// input: sample.raw gives sample_raw.HKL.
TEST_F(ImportLoopsTest, RawFileBecomesAShelxFileWithTheDecimalsOfEachLine) {
    test_support::write_file("sample.raw", kRawLine1 + "\n" + kRawLine2 + "\n");
    FILENAME_IN.RAW = "sample.raw";
    EXPECT_FALSE(stops([] { READ_RAW_FILE("1"); }));
    EXPECT_EQ(HKL_MODULE::N_REF, 2);
    EXPECT_EQ(IMPORT_HKL_FILE, "sample_raw.HKL");
    EXPECT_EQ(file_lines("sample_raw.HKL"),
              (std::vector<std::string>{kRawLine1,
                                        "  -4   0   5    0.85     0.4   2 0.10000 0.20000 0.30000 0.40000 0.50000 0.60000"}));
    EXPECT_TRUE(in_order(console(), {"   ", "   >> sample_raw.HKL file (SHELX format) has been created.", "   "}));
}

// import.cif is written on a unit of its own: the output CIF open beside it keeps receiving
// the sections written after it.
TEST_F(ImportLoopsTest, OutputCifStaysTheTargetAroundImportCif) {
    ASSERT_EQ(base::open_unit(CIF_MODULE::OUTPUT_CIF_UNIT, "mirvante.cif", base::OpenMode::Replace), 0);
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "data_mirvante");
    test_support::write_file("import.cif", "data_import\n");
    test_support::write_file("sample.raw", kRawLine1 + "\n");
    FILENAME_IN.RAW = "sample.raw";
    EXPECT_FALSE(stops([] { READ_RAW_FILE("2"); }));
    // The reader has to put the unit back when it is done; otherwise the next WRITE_CIF on
    // CIF_UNIT would miss mirvante.cif.
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "_after_import");
    // Closed before the file is read back, so that buffered lines are on disk.
    base::close_unit(CIF_MODULE::OUTPUT_CIF_UNIT);
    EXPECT_EQ(file_lines("mirvante.cif"), (std::vector<std::string>{"data_mirvante", "_after_import"}));
    EXPECT_EQ(file_lines("import.cif").front(), "data_import");
    EXPECT_EQ(file_lines("import.cif").back(), kFrame80);
}

// Mode "2" adds the loop to import.cif and keeps what the file already held, here the line
// data_import.
TEST_F(ImportLoopsTest, RawFileLoopIsAppendedToImportCif) {
    test_support::write_file("import.cif", "data_import\n");
    test_support::write_file("sample.raw", kRawLine1 + "\n" + kRawLine2 + "\n");
    FILENAME_IN.RAW = "sample.raw";
    EXPECT_FALSE(stops([] { READ_RAW_FILE("2"); }));
    const std::vector<std::string> got = file_lines("import.cif");
    // One line was there before. The 22 fixed lines are 5 of title and blanks, loop_, 12 item
    // names and 4 closing lines; two reflections add two lines each, which makes 27.
    ASSERT_EQ(got.size(), 1u + 22u + 2u * 2u);
    const std::vector<std::string> head = {"data_import",
                                           "",
                                           kFrame78,
                                           "#                   HKL DATA from SAINT                                      #",
                                           kFrame78,
                                           "",
                                           "loop_",
                                           "_refln_index_h",
                                           "_refln_index_k",
                                           "_refln_index_l",
                                           "_refln_F_squared_meas",
                                           "_refln_F_squared_sigma",
                                           "_refln_scale_group_code",
                                           "_refln_nonius_incident_cos_astar",
                                           "_refln_nonius_incident_cos_bstar",
                                           "_refln_nonius_incident_cos_cstar",
                                           "_refln_nonius_diffracted_cos_astar",
                                           "_refln_nonius_diffracted_cos_bstar",
                                           "_refln_nonius_diffracted_cos_cstar",
                                           // The columns of the rows FILE reads, (i4,2i5,2F9.2,I5).
                                           "   1    2    3   1234.5     12.3    1",
                                           " 0.12345 -0.23456  0.34567 -0.45678  0.56789 -0.67891",
                                           "  -4    0    5     0.85      0.4    2",
                                           " 0.10000  0.20000  0.30000  0.40000  0.50000  0.60000",
                                           "",
                                           kFrame80,
                                           kEnd,
                                           kFrame80};
    EXPECT_EQ(got, head);
    // These two check the expected text itself: a title or end line typed with a wrong number of
    // blanks shows up here as a width error.
    EXPECT_EQ(head[3].size(), 78u);
    EXPECT_EQ(kEnd.size(), 80u);
}

// Only measured reflections reach the outputs: blank lines and 0 0 0 lines are passed over and
// counted; a field a line does not reach is 0, not the previous value. A line that does not
// decode refuses the file by its line, with nothing written.
TEST_F(ImportLoopsTest, RawLinesThatAreNoReflectionsArePassedOverAndAnUnreadableOneRefuses) {
    const std::string kept = kRawLine1 + "\n\n   0   0   0    5.00    1.00   1\n   2   0   0    7.00    1.00\n";
    test_support::write_file("s.raw", kept);
    FILENAME_IN.RAW = "s.raw";
    EXPECT_FALSE(stops([] { READ_RAW_FILE("1"); }));
    EXPECT_EQ(HKL_MODULE::N_REF, 2);
    EXPECT_EQ(file_lines("s_raw.HKL"),
              (std::vector<std::string>{kRawLine1,
                                        "   2   0   0      7.      1.   0 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000"}));
    EXPECT_TRUE(in_order(console(), {"    . 2 lines of s.raw that hold no reflection (blank, or 0 0 0) have been passed over",
                                     "   >> s_raw.HKL file (SHELX format) has been created."}));

    test_support::write_file("t.raw", kept + "   1   x   3    5.00    1.00\n");
    FILENAME_IN.RAW = "t.raw";
    EXPECT_TRUE(stops([] { READ_RAW_FILE("1"); }));
    EXPECT_FALSE(base::file_exists("t_raw.HKL"));
    EXPECT_TRUE(in_order(console(), {"    !! Line 5 of t.raw is no raw reflection row: nothing is written !!"}));
}

TEST_F(ImportLoopsTest, RawFileBeyondTheArraysIsRefusedWithNothingWritten) {
    Max_ref = 1;
    // SetUp allocated for 10; this call brings the arrays down to the new limit of 1.
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    test_support::write_file("big.raw", kRawLine1 + "\n" + kRawLine2 + "\n" + kRawLine2 + "\n");
    FILENAME_IN.RAW = "big.raw";
    EXPECT_TRUE(stops([] { READ_RAW_FILE("1"); }));
    EXPECT_FALSE(base::file_exists("big_raw.HKL"));
    // The message gives 3, the full number in the file, so counting goes on after the arrays are
    // full while storing does not.
    EXPECT_TRUE(in_order(console(), {"    !! big.raw holds 3 reflections, more than the 1 of the reflection arrays "
                                     "(settings: [ARRAYS DIMENSIONS]) !!"}));
}

// The folder run.1 has a dot of its own. Cutting the path at its first dot would give run_raw.HKL,
// which the last check rules out. A name without a dot, plain, just gets the ending.
TEST_F(ImportLoopsTest, OutputNameIsCutInTheFileNameOnly) {
    std::filesystem::create_directory("run.1");
    test_support::write_file("run.1/s1.raw", kRawLine1 + "\n");
    test_support::write_file("plain", kRawLine1 + "\n");
    for (const auto& [raw, out] : {std::pair{"run.1/s1.raw", "run.1/s1_raw.HKL"}, std::pair{"plain", "plain_raw.HKL"}}) {
        FILENAME_IN.RAW = raw;
        EXPECT_FALSE(stops([] { READ_RAW_FILE("1"); }));
        EXPECT_TRUE(base::file_exists(out)) << out;
    }
    EXPECT_FALSE(base::file_exists("run_raw.HKL"));
}

TEST_F(ImportLoopsTest, ShelxFileLoopWithIndexLimits) {
    // In a SHELX file the 0 0 0 row ends the list, unlike in a raw file, where it is passed over.
    // The 5 5 5 row after it must therefore stay out of both the loop and the limits: h runs from
    // -2 to 1, k from 0 to 1, l from 0 to 3.
    test_support::write_file("x.hkl", "   1   0   0  154.32    3.21   1\n  -2   1   3    0.45    0.12   1\n"
                                      "   0   0   0    0.00    0.00   0\n   5   5   5    1.00    1.00   1\n");
    FILENAME_IN.HKL = "x.hkl";
    EXPECT_FALSE(stops([] { READ_SHELX_HKL("data"); }));
    // The second call must append an identical block, so neither the reflections nor the index
    // limits may carry over from the first.
    EXPECT_FALSE(stops([] { READ_SHELX_HKL("data"); }));
    const std::vector<std::string> block = {"",
                                            kFrame80,
                                            "#                             HKL DATA from SADABS                             #",
                                            kFrame80,
                                            "loop_",
                                            "_refln_index_h",
                                            "_refln_index_k",
                                            "_refln_index_l",
                                            "_refln_F_squared_meas",
                                            "_refln_F_squared_sigma",
                                            "_refln_scale_group_code",
                                            "   1    0    0   154.32     3.21    1",
                                            "  -2    1    3     0.45     0.12    1",
                                            "",
                                            "_diffrn_reflns_limit_h_min             -2",
                                            "_diffrn_reflns_limit_h_max              1",
                                            "_diffrn_reflns_limit_k_min              0",
                                            "_diffrn_reflns_limit_k_max              1",
                                            "_diffrn_reflns_limit_l_min              0",
                                            "_diffrn_reflns_limit_l_max              3",
                                            "",
                                            kFrame80,
                                            kEnd,
                                            kFrame80};
    std::vector<std::string> twice = block;
    twice.insert(twice.end(), block.begin(), block.end());
    EXPECT_EQ(file_lines("import.cif"), twice);
    EXPECT_EQ(IMPORT_HKL_FILE, "x.hkl");
}

TEST_F(ImportLoopsTest, ShelxFileWithCosinesTakesTwoLinesPerReflection) {
    test_support::write_file("c.hkl",
                             "   1   0   0  154.32    3.21   1-0.50000-0.50000-0.50000-0.50000-0.50000-0.50000\n");
    FILENAME_IN.HKL = "c.hkl";
    // The "cos" call looks for cosines and sets HKL_COSINES; the "data" call after it then writes
    // the SAINT title, the six extra item names and a second line per reflection.
    EXPECT_FALSE(stops([] { READ_SHELX_HKL("cos"); }));
    EXPECT_TRUE(HKL_COSINES);  // negative cosines count
    EXPECT_NE(console().find("    . HKL file: c.hkl"), std::string::npos);
    EXPECT_FALSE(stops([] { READ_SHELX_HKL("data"); }));
    const std::vector<std::string> got = file_lines("import.cif");
    // Guards the indexing below. Blank, frame, title, frame and loop_ take 0 to 4, the 12 names 5
    // to 16, and the reflection 17 and 18.
    ASSERT_GE(got.size(), 20u);
    EXPECT_EQ(got[2], "#                             HKL DATA from SAINT                              #");
    EXPECT_EQ(got[16], "_refln_nonius_diffracted_cos_cstar");
    EXPECT_EQ(got[17], "   1    0    0   154.32     3.21    1");
    EXPECT_EQ(got[18], "-0.50000 -0.50000 -0.50000 -0.50000 -0.50000 -0.50000");
}

TEST_F(ImportLoopsTest, CosineModeSetsTheFormatAndTheFlag) {
    test_support::write_file("n.hkl", "   1   0   0  154.32    3.21   1\n");
    FILENAME_IN.HKL = "n.hkl";
    struct Case {
        const char* format;
        const char* after;
    };
    // A format without a group number is extended to take one and six cosines; a format that
    // already has I4 is kept. The flag starts as true, so the check shows that the reader clears
    // it for a row without cosines.
    for (const Case& c : {Case{"(3I4,2F8.2)", "(3I4,2F8.2,I4,6F8.5)"}, Case{"(3I4,2F8.2,I4)", "(3I4,2F8.2,I4)"}}) {
        HKL_FORMAT = c.format;
        HKL_COSINES = true;
        EXPECT_FALSE(stops([] { READ_SHELX_HKL("cos"); })) << c.format;
        EXPECT_EQ(HKL_FORMAT, c.after);
        EXPECT_FALSE(HKL_COSINES) << c.format;  // blank cosines
    }
    test_support::write_file("bad.hkl", "   1   x   0  154.32    3.21   1\n");
    FILENAME_IN.HKL = "bad.hkl";
    // Empties the captured console, so the check below sees the failing read alone. The format in
    // its message is the one the second case left in HKL_FORMAT, so the order of the cases
    // matters.
    console();
    EXPECT_TRUE(stops([] { READ_SHELX_HKL("cos"); }));
    EXPECT_TRUE(in_order(console(), {"   ", "    ! Error reading .hkl file. Wrong format (3I4,2F8.2,I4) ?", "   "}));
}

TEST_F(ImportLoopsTest, AnImportCifThatCannotBeOpenedStops) {
    // A folder of that name makes the open fail, while the input files are valid, so the stop can
    // come from import.cif alone.
    std::filesystem::create_directory("import.cif");
    test_support::write_file("x.hkl", "   1   0   0  154.32    3.21   1\n");
    FILENAME_IN.HKL = "x.hkl";
    EXPECT_TRUE(stops([] { READ_SHELX_HKL("data"); }));
    EXPECT_TRUE(in_order(console(), {"   ", "    !! Unable to open import.cif !!", "   "}));
    test_support::write_file("sample.raw", kRawLine1 + "\n");
    FILENAME_IN.RAW = "sample.raw";
    EXPECT_TRUE(stops([] { READ_RAW_FILE("2"); }));
    // The earlier console() call already took the first message, so this one must come from the
    // raw reader.
    EXPECT_TRUE(in_order(console(), {"    !! Unable to open import.cif !!"}));
}

}  // namespace
