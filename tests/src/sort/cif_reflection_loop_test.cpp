// The reflection loop of an import CIF and its SHELX-format copy, read from a file standing on
// its first data line; and the anode of a wavelength.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/sort/read_cif.h"
#include "src/sort/read_shared.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;
using test_support::holds;

namespace {

// Binary mode keeps the line ends as they are, so copies are compared byte for byte. A missing
// file gives an empty text.
std::string text_of(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The unnamed stream is closed at the end of the statement, so the file is complete before the
// reader opens it. An existing file is replaced.
void write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

// The data lines of a loop in the fixed layout "(i4,2i5,2F9.2,I5)".
const char* const kFixed =
    "   1    1    1   123.45     1.25    1\n"
    "   2    0    0    50.25     2.25    1\n"
    "   2    2    0   987.65    10.25    2\n";
// Their second lines in "(F8.5,5F9.5)".
const std::vector<std::string> kCosineLines = {" 0.12345 -0.23456  0.34567 -0.45678  0.56789 -0.67890",
                                               " 0.11111  0.22222  0.33333  0.44444  0.55555  0.66666",
                                               "-0.10000  0.20000 -0.30000  0.40000 -0.50000  0.60000"};
// The copy is narrower than the input: four columns for each index and the code, eight for the
// intensity and its sigma.
const char* const kCopy =
    "   1   1   1  123.45    1.25   1\n"
    "   2   0   0   50.25    2.25   1\n"
    "   2   2   0  987.65   10.25   2\n";
// Each cosine takes eight columns, so a negative one touches the value before it, as in
// 0.12345-0.23456. Such a row can be read only by its columns, not by splitting at blanks.
const char* const kCopyCosines =
    "   1   1   1  123.45    1.25   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890\n"
    "   2   0   0   50.25    2.25   1 0.11111 0.22222 0.33333 0.44444 0.55555 0.66666\n"
    "   2   2   0  987.65   10.25   2-0.10000 0.20000-0.30000 0.40000-0.50000 0.60000\n";

// Each test hands data lines to read(), which puts them on unit 12 and calls the loop reader. The
// outcome is then checked in the HKL_MODULE arrays, in the written copy and on the console. The
// reader works on globals, so SetUp and TearDown put the counts back, and a test that reads more
// than once resets N_REF itself.
class CifLoopTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The limit comes before the allocation; a test that changes it later has to allocate
        // again, as the one for a full table does.
        Max_ref = 20;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        HKL_MODULE::N_REF = 0;
        for (int& n : HKL_MODULE::N_REF_CODE) n = 0;
        HKL_FILE_SIZE = {1000, 100};
        NEG_F2_AS_IS = true;
        // A twinned file raises this number, so it goes back to 1 both here and in TearDown, where
        // it would otherwise reach later tests in the same program.
        REFLECTION_READER::N_DOMAINS = 1;
    }
    void TearDown() override {
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
        HKL_MODULE::N_REF = 0;
        REFLECTION_READER::N_DOMAINS = 1;
        AppTest::TearDown();
    }
    // Reads the data lines as the loop of a CIF; the branch's result.
    bool read(const std::string& data, bool& copy_written) {
        write("data.cif", data);
        base::open_unit(12, "data.cif", base::OpenMode::Old);
        // Starting from false shows that a true value afterwards was set by the reader.
        OK = false;
        const bool result = REFLECTION_READER::READ_CIF_REFLECTION_LOOP(OK, copy_written);
        // The unit is freed so that the next call can open data.cif again. A stop inside the
        // reader skips this line, and the test then has to close the unit.
        base::close_unit(12);
        return result;
    }
    bool read(const std::string& data) {
        bool copy_written = false;
        return read(data, copy_written);
    }
    // The names left in the folder besides the input.
    std::vector<std::string> others() {
        // Used to show that no half-written or temporary file is left beside the finished copy.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator("."))
            if (e.path().filename() != "data.cif") names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(CifLoopTest, TheFixedLayoutIsReadAndCopiedLineByLine) {
    bool copy_written = false;
    // A blank line after the data reads as 0 0 0: the items after it are not reflections.
    ASSERT_TRUE(read(std::string(kFixed) + "\n_diffrn_reflns_limit_h_min -5\n", copy_written));
    EXPECT_TRUE(OK);
    EXPECT_TRUE(HKL_DATA_READ);
    EXPECT_TRUE(copy_written);
    EXPECT_EQ(HKL_MODULE::N_REF, 3);
    EXPECT_EQ(HKL_MODULE::F2(3), 987.65f);
    EXPECT_EQ(HKL_MODULE::SIG_F2(3), 10.25f);
    // The arrays count from 1, so index 3 is the last of the three data lines, the one with code
    // 2.
    EXPECT_EQ(HKL_MODULE::CODE(3), 2);
    EXPECT_EQ(HKL_FORMAT, "(i4,2i5,2F9.2,I5)");
    EXPECT_EQ(HKL_OUT_FILE, "import.hkl");
    EXPECT_EQ(text_of("import.hkl"), kCopy);
    const std::string out = console();
    EXPECT_TRUE(holds(out, "\n    ... read and process the data  [Reading format: (i4,2i5,2F9.2,I5)]\n")) << out;
    EXPECT_TRUE(holds(out, "    ... and write hkl file")) << out;
    // Only the finished copy may remain in the folder.
    EXPECT_EQ(others(), std::vector<std::string>{"import.hkl"});
}

TEST_F(CifLoopTest, FieldsWithoutPointAndTheOptionsOfTheCopy) {
    // 12345 in the F9.2 columns is 123.45; the EXCLUDE_NEG reflection is copied as read but
    // not stored; MULT= scales the copy only; a code beyond the count table is stored.
    EXCLUDE_NEG_F2 = true;
    MULT_F2 = true;
    MULT_F2_FACTOR = 10.0f;
    // The first intensity, 123.45, times 10 is copied as 1234.5. In the third row the code fills
    // its five columns right after 1.00, and 99999 does not fit the copy's four columns, hence the
    // asterisks. The copy also drops trailing zeros, so 10.00 times 10 appears as "100.".
    ASSERT_TRUE(read("   1    2    3    12345      123    1\n"
                     "   2    0    0   -50.25     2.25    1\n"
                     "   3    0    0    10.00     1.0099999\n"));
    EXPECT_EQ(HKL_MODULE::N_REF, 2);
    EXPECT_EQ(HKL_MODULE::H(1), 1);
    EXPECT_EQ(HKL_MODULE::K(1), 2);
    EXPECT_EQ(HKL_MODULE::L(1), 3);
    EXPECT_EQ(HKL_MODULE::F2(1), 123.45f);
    EXPECT_EQ(HKL_MODULE::SIG_F2(1), 1.23f);
    // This is the third data line: the negative second one was left out, so the next reflection
    // moved up to index 2.
    EXPECT_EQ(HKL_MODULE::CODE(2), 99999);
    // Two input rows have code 1, but the excluded one is not counted.
    EXPECT_EQ(HKL_MODULE::N_REF_CODE(1), 1);
    EXPECT_EQ(text_of("import.hkl"),
              "   1   2   3  1234.5    12.3   1\n"
              "   2   0   0  -502.5    22.5   1\n"
              "   3   0   0    100.     10.****\n");
}

TEST_F(CifLoopTest, ABatchCodeBeyondTheCountTableIsStoredUncounted) {
    // Seven digits do not fit the five code columns of the fixed layout, so the entry is given in
    // free format.
    FREE_FORMAT = true;
    ASSERT_TRUE(read("1 1 1 123.45 1.25 2000000\n2 0 0 50.25 2.25 1\n"));
    EXPECT_EQ(HKL_MODULE::N_REF, 2);
    EXPECT_EQ(HKL_MODULE::CODE(1), 2000000);
    // The sum over the whole table is 1, from the second reflection, so the large code has not
    // been counted in another place either.
    int counted = 0;
    for (const int n : HKL_MODULE::N_REF_CODE) counted += n;
    EXPECT_EQ(counted, 1);
}

TEST_F(CifLoopTest, AllFourLayoutsGiveTheSameCopy) {
    std::string fixed_cos;
    // Each reflection line is followed by its cosine line, the order in which the fixed layout
    // expects them.
    for (std::size_t i = 0; i < 3; ++i) fixed_cos += test_support::lines_of(kFixed)[i] + "\n" + kCosineLines[i] + "\n";
    // Free entries may run over lines, with blanks or commas between the values.
    const std::string free_plain = "1 1 1 123.45 1.25 1\n 2  0  0\n50.25, 2.25, 1\n2 2 0 987.65 10.25 2\n";
    const std::string free_cos = "1 1 1 123.45 1.25 1\n" + kCosineLines[0] + "\n2 0 0 50.25 2.25 1 " + kCosineLines[1] +
                                 "\n2 2 0 987.65 10.25 2\n" + kCosineLines[2] + "\n";
    struct Case {
        bool free, semifree, cosines;
        std::string data;
        const char* name;
        const char* copy;
    };
    // Each of the three reading modes appears with and without cosines. Some free texts end in a
    // CIF word such as loop_, which must end the data without being taken for an entry.
    for (const Case& c : {Case{false, false, false, kFixed, "import.hkl", kCopy},
                          Case{false, false, true, fixed_cos, "import_cos.hkl", kCopyCosines},
                          Case{true, false, false, free_plain + "\nloop_\n", "import.hkl", kCopy},
                          Case{false, true, false, free_plain, "import.hkl", kCopy},
                          Case{true, false, true, free_cos, "import_cos.hkl", kCopyCosines},
                          Case{false, true, true, free_cos + "_refln_other 1\n", "import_cos.hkl", kCopyCosines}}) {
        FREE_FORMAT = c.free;
        SEMIFREE_FORMAT = c.semifree;
        COS_DIR_PRESENT = c.cosines;
        bool copy_written = false;
        ASSERT_TRUE(read(c.data, copy_written)) << c.data;
        EXPECT_TRUE(copy_written);
        EXPECT_EQ(HKL_MODULE::N_REF, 3) << c.data;
        EXPECT_EQ(HKL_OUT_FILE, c.name);
        EXPECT_EQ(text_of(c.name), c.copy) << c.data;
        // The last cosine of the last reflection is checked: 0.6 when cosines are read, and 0 when
        // the file has none.
        EXPECT_EQ(HKL_MODULE::COS_DIR(3, 6), c.cosines ? 0.6f : 0.0f);
        const std::string out = console();
        const char* layout = c.free || c.semifree ? "[Reading format: free format]" : "[Reading format: (i4,2i5,2F9.2,I5)]";
        EXPECT_TRUE(holds(out, layout)) << out;
        const char* under = c.free || c.semifree ? "[free format for cos. dir.]" : "[(F8.5,5F9.5) for cos. dir.]";
        // The two sides are compared as truth values, so the second layout line must appear with
        // cosines and must be absent without them.
        EXPECT_EQ(holds(out, "  " + std::string(33, ' ') + under), c.cosines) << out;
        HKL_MODULE::N_REF = 0;
        // Several cases share a file name, so the copy is removed to keep a later case from
        // passing on an earlier one's file.
        std::remove(c.name);
    }
}

TEST_F(CifLoopTest, TheEndOfTheDataInEachLayout) {
    struct Case {
        bool free, cosines;
        std::string data;
        int stored;
    };
    for (const Case& c : {
             // 0 0 0 ends the data, except in the free layout with cosines, where it is passed over.
             Case{false, false, "   1    1    1   123.45     1.25    1\n   0    0    0     0.00     0.00    0\n"
                                "   2    0    0    50.25     2.25    1\n", 1},
             Case{true, false, "1 1 1 123.45 1.25 1\n0 0 0 0 0 0\n2 0 0 50.25 2.25 1\n", 1},
             Case{true, true,
                  "1 1 1 123.45 1.25 1 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0 0\n2 0 0 50.25 2.25 1 0 0 0 0 0 0\n", 2},
             // An entry that does not decode ends the data, nothing of it taken.
             Case{true, false, "1 1 1 123.45 1.25 1\n2 0 0 abc 2.25 1\n3 0 0 50.25 2.25 1\n", 1},
             Case{true, false, "1 1 1 123.45 1.25 1\n2 0 0 50.25\n", 1},
             Case{false, true, "   1    1    1   123.45     1.25    1\n" + kCosineLines[0] + "\n_refln_x\n", 1},
         }) {
        FREE_FORMAT = c.free;
        COS_DIR_PRESENT = c.cosines;
        // Each of these endings counts as a normal end of the data, so the result is true even
        // where rows after it were not reached.
        EXPECT_TRUE(read(c.data)) << c.data;
        EXPECT_EQ(HKL_MODULE::N_REF, c.stored) << c.data;
        HKL_MODULE::N_REF = 0;
    }
    // A cosine line that does not decode ends nothing: it is said, and the file refused.
    FREE_FORMAT = false;
    COS_DIR_PRESENT = true;
    // The second reflection line is good, but 0.1234x in its cosine line is no number. With the
    // reflection already begun this is an error, unlike a line that fails where a new reflection
    // should start.
    EXPECT_FALSE(read("   1    1    1   123.45     1.25    1\n" + kCosineLines[0] +
                      "\n   2    0    0    50.25     2.25    1\n 0.1234x  0.20000  0.30000  0.40000  0.50000  0.60000\n"));
    const std::string out = console();
    EXPECT_TRUE(holds(out, "no number in the columns of (F8.5,5F9.5)")) << out;
    HKL_MODULE::N_REF = 0;
}

// Entries with cosines do not end at 0 0 0: such an entry is passed over and counted, neither
// stored nor copied (a 0 0 0 row would end the copy for every other reader).
TEST_F(CifLoopTest, AZeroEntryAmongEntriesWithCosinesIsNeitherStoredNorCopied) {
    FREE_FORMAT = true;
    COS_DIR_PRESENT = true;
    // The counter is not cleared between tests, so only its increase is compared.
    const long long passed = REFLECTION_READER::ORIGIN_ENTRIES_PASSED;
    // The first entry has zero indices but an intensity of 5.5, and it is passed over like the
    // all-zero one: the indices alone decide.
    ASSERT_TRUE(read("0 0 0 5.5 0.5 1 0.1 0.2 0.3 0.4 0.5 0.6\n1 1 1 123.45 1.25 1 0.1 0.2 0.3 0.4 0.5 0.6\n"
                     "0 0 0 0 0 0 0 0 0 0 0 0\n2 0 0 50.25 2.25 1 0.1 0.2 0.3 0.4 0.5 0.6\n"));
    ASSERT_EQ(HKL_MODULE::N_REF, 2);
    EXPECT_EQ(REFLECTION_READER::ORIGIN_ENTRIES_PASSED, passed + 2);
    EXPECT_EQ(HKL_MODULE::H(1), 1);
    EXPECT_EQ(HKL_MODULE::H(2), 2);
    const std::vector<std::string> copy = test_support::lines_of(text_of(base::trim(HKL_OUT_FILE)));
    ASSERT_EQ(copy.size(), 2u) << HKL_OUT_FILE;
    // The first twelve columns hold the three indices, four columns each.
    EXPECT_EQ(copy[0].substr(0, 12), "   1   1   1");
    EXPECT_EQ(copy[1].substr(0, 12), "   2   0   0");
}

TEST_F(CifLoopTest, AnUndecodableLineKeepsTheEarlierCopy) {
    write("import.hkl", "earlier copy\n");
    // Set to true beforehand so that the check below proves the reader itself sets it to false.
    bool copy_written = true;
    // The first line is good and the second is not, so the failure comes after a reflection has
    // been accepted. The old copy must survive that too, and no partial file may remain.
    EXPECT_FALSE(read("   1    1    1   123.45     1.25    1\n   1    1    1   abc.de     1.25    1\n", copy_written));
    EXPECT_FALSE(OK);
    EXPECT_FALSE(copy_written);
    EXPECT_TRUE(test_support::in_order(
        console(), {"   ", "   !! Problem reading h,k,l,F2,sig from .CIF file. Is format correct ?", "   "}));
    EXPECT_EQ(text_of("import.hkl"), "earlier copy\n");
    EXPECT_EQ(others(), std::vector<std::string>{"import.hkl"});
}

TEST_F(CifLoopTest, AStopOnTheWayKeepsTheEarlierCopy) {
    write("import.hkl", "earlier copy\n");
    // With room for two reflections, the third line of kFixed ends the program part way through
    // the data.
    Max_ref = 2;
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    EXPECT_TRUE(test_support::ends_program([&] { read(kFixed); }));
    // The stop left read() before its own close, so the unit is closed here.
    base::close_unit(12);
    EXPECT_EQ(text_of("import.hkl"), "earlier copy\n");
    EXPECT_EQ(others(), std::vector<std::string>{"import.hkl"});
}

TEST_F(CifLoopTest, TwinnedDataCountTheirDomainsAndEndWithTheTerminator) {
    // The codes run from -3 to 3, and the largest without its sign gives three domains. Negative
    // codes bring the closing 0 0 0 row; kFixed has a code 2 but no negative one, and its copy has
    // no such row.
    ASSERT_TRUE(read("   1    1    1   123.45     1.25   -1\n   2    0    0    50.25     2.25    1\n"
                     "   2    2    0   987.65    10.25   -3\n   3    1    1    10.00     1.00    3\n"));
    EXPECT_EQ(REFLECTION_READER::N_DOMAINS, 3);
    EXPECT_EQ(text_of("import.hkl"),
              "   1   1   1  123.45    1.25  -1\n   2   0   0   50.25    2.25   1\n"
              "   2   2   0  987.65   10.25  -3\n   3   1   1     10.      1.   3\n"
              "   0   0   0    0.00    0.00   0\n");
}

TEST_F(CifLoopTest, NormScalesTheStoredReflections) {
    NORM_F2 = true;
    struct Case {
        bool cosines;
        std::string data;
        const char* copy;
        float factor;
    };
    for (const Case& c : {
             // The largest intensity, 20000, becomes 9999.99, a factor of 0.4999995. The sigma 40
             // and the intensity 5000 take the same factor and round to 20.00 and 2500.00.
             Case{false, "   1    1    1 20000.00    40.00    1\n   2    0    0  5000.00    10.00    1\n",
                  "   1   1   1 9999.99   20.00   1\n   2   0   0 2500.00    5.00   1\n", 9999.99f / 20000.0f},
             // No positive intensity: the values as stored.
             Case{false, "   1    1    1    -2.50     1.25    1\n   2    0    0     0.00     2.25    1\n",
                  "   1   1   1   -2.50    1.25   1\n   2   0   0    0.00    2.25   1\n", 1.0f},
             // The cosines stay in the copy of a file read with them.
             Case{true, "   1    1    1 20000.00    40.00    1\n" + kCosineLines[0] + "\n",
                  "   1   1   1 9999.99   20.00   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890\n",
                  9999.99f / 20000.0f},
         }) {
        COS_DIR_PRESENT = c.cosines;
        ASSERT_TRUE(read(c.data)) << c.data;
        EXPECT_EQ(text_of(c.cosines ? "import_cos.hkl" : "import.hkl"), c.copy);
        EXPECT_FLOAT_EQ(MULT_F2_FACTOR, c.factor);
        // The arrays hold the values as read.
        EXPECT_EQ(HKL_MODULE::F2(1), c.cosines || c.factor != 1.0f ? 20000.0f : -2.5f);
        HKL_MODULE::N_REF = 0;
    }
    // Nothing stored: nothing written, and an earlier copy stays.
    COS_DIR_PRESENT = false;
    write("import.hkl", "earlier copy\n");
    bool copy_written = true;
    // An empty loop is no failure: the result is true, but copy_written is turned to false. The
    // factor goes back to 1 instead of keeping the value of the case before.
    ASSERT_TRUE(read("", copy_written));
    EXPECT_FALSE(copy_written);
    EXPECT_EQ(MULT_F2_FACTOR, 1.0f);
    EXPECT_EQ(text_of("import.hkl"), "earlier copy\n");
}

TEST_F(CifLoopTest, TheSampleNameOfACopyStaysInTheCurrentFolder) {
    P4P_CREATE = true;
    // A slash in the sample name becomes an underscore, so ../x/y gives .._x_y_import.hkl in this
    // folder instead of a path leading out of it. The dots stay.
    for (const auto& [sample, name] : std::vector<std::pair<std::string, std::string>>{
             {"Cucomplex2", "Cucomplex2_import.hkl"}, {"../x/y", ".._x_y_import.hkl"}, {"/tmp/z", "_tmp_z_import.hkl"}}) {
        SAMPLE_JOB = sample;
        ASSERT_TRUE(read(kFixed));
        EXPECT_EQ(HKL_OUT_FILE, name);
        EXPECT_EQ(text_of(name), kCopy) << name;
        std::remove(name.c_str());
        HKL_MODULE::N_REF = 0;
    }
    // Each copy was removed under its expected name, so a file written under some other name would
    // still be listed here.
    EXPECT_TRUE(others().empty());
}

TEST(GetTarget, TheAnodeOfAWavelength) {
    struct Case {
        float wavelength;
        const char* before;
        const char* after;
    };
    // Nearby values share an anode: 1.5418 and 1.54056 both give Cu. A wavelength that matches
    // none, such as 1.56 or 0, leaves the text as it was. In the last case "Molybdenum tube " is
    // exactly 16 characters and becomes Mo with 14 blanks, while Kalpha1 after it stays.
    for (const Case& c : {Case{0.71073f, "?", "Mo"}, Case{1.5418f, "?", "Cu"}, Case{1.54056f, "?", "Cu"},
                          Case{0.56087f, "?", "Ag"}, Case{2.2909f, "?", "Cr"}, Case{1.9373f, "?", "Fe"},
                          Case{1.79f, "Co tube", "Co tube"}, Case{0.0f, "?", "?"}, Case{1.56f, "?", "?"},
                          // Only the first 16 characters change.
                          Case{0.71f, "Molybdenum tube Kalpha1", "Mo              Kalpha1"}}) {
        std::string source = c.before;
        // The text is changed in place, so every case starts from a fresh copy.
        GET_TARGET(c.wavelength, source);
        EXPECT_EQ(source, c.after) << c.wavelength;
    }
}

}  // namespace
