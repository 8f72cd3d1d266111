// The obverse/reverse twin test on small reflection lists, and the cell line of CELL_ESD and
// the cell-to-cell matrix.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/transf.h"

namespace {

using test_support::framed;
using test_support::info;

// One measured reflection: its indices, its intensity and the standard uncertainty of that
// intensity, in the order the lists below give them.
struct Ref {
    int h, k, l;
    float f2, sig;
};

// Puts a reflection list straight into the global arrays, so no reflection file has to be read.
// The console text is taken up by each read, so a test may run the command several times and see
// the output of the last run alone.
class ObverseReverseTest : public test_support::AppTest {
protected:
    // May be called more than once in a test: the arrays are allocated again and the new list
    // replaces the old one.
    void load(const std::vector<Ref>& refs, const std::string& name = "data.hkl") {
        using namespace HKL_MODULE;
        // Set before the arrays are allocated. The longest list loaded here has 8 reflections,
        // well within this limit.
        GLOBAL_VARIABLES::Max_ref = 16;
        ALLOCATE_HKL_ARRAYS();
        N_REF = static_cast<int>(refs.size());
        for (int i = 1; i <= N_REF; ++i) {
            // The global arrays count from 1 and the vector from 0, hence the shift by one.
            const Ref& r = refs[static_cast<std::size_t>(i - 1)];
            H(i) = r.h;
            K(i) = r.k;
            L(i) = r.l;
            F2(i) = r.f2;
            SIG_F2(i) = r.sig;
            // The direction cosines are copied to the twin file, where these zeros show as the six
            // 0.00000 columns.
            for (std::size_t c = 1; c <= 6; ++c) COS_DIR(i, c) = 0.0f;
        }
        // Without this flag the command asks for a file and stops, as the first test shows. The
        // name need not exist on disk; it serves to derive the name of the twin file.
        GLOBAL_VARIABLES::KEYWORD_FILE = true;
        GLOBAL_VARIABLES::HKL_FILE = name;
    }
    // The arrays and the count are cleared together, so no later test meets a count without its
    // reflections; the base class then undoes its own set-up.
    void TearDown() override {
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
        HKL_MODULE::N_REF = 0;
        AppTest::TearDown();
    }
    // Returns the whole file as one string, so line ends are compared too. A file that cannot be
    // opened gives an empty string.
    static std::string file_text(const std::string& name) {
        std::ifstream in(name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The three numbers come in as text, already padded as the report prints them, so a comparison
    // also checks the column widths. Two empty lines belong to the block and separate it from the
    // one before.
    static std::string class_block(const std::string& heading, const std::string& n, const std::string& i,
                                   const std::string& i_sig) {
        return info("") + info("") + info(heading) + info("       . number of reflections :        " + n) +
               info("       . mean intensity        : " + i) + info("       . mean intensity/sigma  : " + i_sig);
    }
};

TEST_F(ObverseReverseTest, WithoutAReflectionFileNothingIsDone) {
    TWIN_OBVERSE_REVERSE();
    EXPECT_EQ(console(), framed(" Please input hkl file !"));
    // The test runs in a directory of its own, so an empty one proves that no twin file was
    // started before the refusal.
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()));
}

TEST_F(ObverseReverseTest, ThreeReflectionsGiveTheReportAndTheTwinFile) {
    // For 1 0 1, -h+k+l is 0 and h-k+l is 2: obverse only. For 1 0 2 the sums are 1 and 3: reverse
    // only. For 1 0 0 they are -1 and 1: neither. The reverse share is then 50/(100+50) = 0.333
    // from the intensities and 5/(20+5) = 0.200 from the intensity/sigma values.
    load({{1, 0, 1, 100.0f, 5.0f}, {1, 0, 2, 50.0f, 10.0f}, {1, 0, 0, 4.0f, 2.0f}});
    TWIN_OBVERSE_REVERSE();
    const std::string expected =
        framed(" Criteria: zero intensity criteria applied on reflections.") + info("") +
        info("   ANALYSIS OF THE        3 reflections:") +
        class_block("   >> Obverse only reflections (-h +k +l = 3n) :  ", "1", "  100.00", "   20.00") +
        class_block("   >> Reverse only reflections (+h -k +l = 3n) :  ", "1", "   50.00", "    5.00") +
        class_block("   >> Obverse and reverse reflections :  ", "0", "    0.00", "    0.00") +
        class_block("   >> Neither obverse nor reverse reflections :  ", "1", "    4.00", "    2.00") + info("") +
        info("") + info("   >> Estimated fractionnal contribution of reverse component: ") +
        info("       . from mean intensities:             0.333") +
        info("       . from mean intensity/sigma values:  0.200") + info("") + info("") +
        info("   >>>>> data_hklf5.hkl file has been created (HKLF5 format)");
    EXPECT_EQ(console(), expected);
    // The last integer is the twin component, 1 for obverse and 2 for reverse. The reflection that
    // belongs to neither lattice is left out of the file.
    EXPECT_EQ(file_text("data_hklf5.hkl"),
              "   1   0   1  100.00    5.00   1 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000\n"
              "   1   0   2   50.00   10.00   2 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000\n");

    // A neither mean of a tenth of the smaller class mean is no twin.
    load({{1, 0, 1, 100.0f, 5.0f}, {1, 0, 2, 50.0f, 10.0f}, {1, 0, 0, 5.0f, 2.0f}});
    TWIN_OBVERSE_REVERSE();
    const std::string out = console();
    EXPECT_TRUE(test_support::holds(out, class_block("   >> Neither obverse nor reverse reflections :  ", "1",
                                                     "    5.00", "    2.50") +
                                             framed("   >> No obverse/reverse twinning detected.")));
    EXPECT_FALSE(test_support::holds(out, "Estimated"));
}

// The reflections both lattices share hold both components at any fraction: they move neither
// the decision nor the fraction. A one-component class within its noise of the neither class is
// no twin, whether the crystal is obverse or reverse.
TEST_F(ObverseReverseTest, TheDecisionAndTheFractionComeFromTheOneComponentClasses) {
    struct Case {
        const char* what;
        std::vector<Ref> refs;
        const char* fraction;  // nullptr: no twin said
    };
    // In the first case the neither mean is half the reverse mean, 0.1 against 0.2, and the shared
    // 1000 must not hide that. In the second the quotient -0.2/0.5 is below a tenth, yet 0.5 with
    // a sigma of 1 is noise. The third is the same with the lattices exchanged, and the fourth has
    // no reverse class to compare. The last gives 30/(70+30) = 0.300, untouched by the shared
    // 1000.
    const std::vector<Case> cases = {
        {"untwinned obverse, strong shared reflections",
         {{1, 0, 1, 100, 5}, {1, 0, 2, 0.2f, 1}, {3, 0, 0, 1000, 20}, {1, 0, 0, 0.1f, 1}}, nullptr},
        {"absent class a little above a negative neither mean",
         {{1, 0, 1, 100, 5}, {1, 0, 2, 0.5f, 1}, {1, 0, 0, -0.2f, 1}}, nullptr},
        {"untwinned reverse", {{1, 0, 1, 0.3f, 1}, {1, 0, 2, 100, 5}, {1, 0, 0, 0.0f, 1}}, nullptr},
        {"no reverse-only reflection", {{1, 0, 1, 100, 5}, {3, 0, 0, 1000, 20}}, nullptr},
        {"twin of 0.3", {{1, 0, 1, 70, 2}, {1, 0, 2, 30, 2}, {3, 0, 0, 1000, 20}, {1, 0, 0, 0.1f, 1}}, " 0.300"},
    };
    for (const Case& c : cases) {
        load(c.refs);
        TWIN_OBVERSE_REVERSE();
        const std::string out = console();
        if (c.fraction == nullptr) {
            EXPECT_TRUE(test_support::holds(out, framed("   >> No obverse/reverse twinning detected."))) << c.what;
            // Without a twin the heading of the fraction must be missing too, not just its value.
            EXPECT_FALSE(test_support::holds(out, "Estimated")) << c.what;
        } else {
            EXPECT_TRUE(test_support::holds(out, info(std::string("       . from mean intensities:            ") +
                                                      c.fraction)))
                << c.what << "\n" << out;
        }
    }
}

// Class of each reflection as the file shows it; each reflection is in one class.
TEST_F(ObverseReverseTest, ClassesAndTwinIndices) {
    // 1 0 1 and -1 0 -1 are obverse, 1 0 2 is reverse and 1 0 0 is neither. The other four fulfil
    // both conditions: 1 1 0 has the sums 0 and 0, and 0 0 -3 has -3 and -3, so a negative sum
    // counts as a multiple of three as well. The zero reflection is sorted like any other.
    load({{1, 0, 1, 1, 1}, {-1, 0, -1, 1, 1}, {1, 0, 2, 1, 1}, {1, 0, 0, 1, 1}, {1, 1, 0, 1, 1}, {3, 0, 0, 1, 1},
          {0, 0, -3, 1, 1}, {0, 0, 0, 1, 1}});
    TWIN_OBVERSE_REVERSE();
    const std::string out = console();
    EXPECT_TRUE(test_support::holds(out, "(-h +k +l = 3n) :  \n  "
                                         "       . number of reflections :        2"));
    EXPECT_TRUE(test_support::holds(out, "(+h -k +l = 3n) :  \n  "
                                         "       . number of reflections :        1"));
    EXPECT_TRUE(test_support::holds(out, "Obverse and reverse reflections :  \n  "
                                         "       . number of reflections :        4"));
    EXPECT_TRUE(test_support::holds(out, "nor reverse reflections :  \n  "
                                         "       . number of reflections :        1"));
    const std::string zeros = " 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000\n";
    const std::string unit = "    1.00    1.00";
    // A shared reflection takes two lines: first the indices in the second lattice with component
    // -2, then its own with component 1. The minus sign is the HKLF5 mark for an overlap that goes
    // on in the next line. The twin indices here are -h -k l, so 1 1 0 is preceded by -1 -1 0,
    // while 0 0 -3 maps onto itself. Three single lines and four pairs make 11.
    EXPECT_EQ(file_text("data_hklf5.hkl"),
              "   1   0   1" + unit + "   1" + zeros + "  -1   0  -1" + unit + "   1" + zeros + "   1   0   2" + unit +
                  "   2" + zeros + "  -1  -1   0" + unit + "  -2" + zeros + "   1   1   0" + unit + "   1" + zeros +
                  "  -3   0   0" + unit + "  -2" + zeros + "   3   0   0" + unit + "   1" + zeros + "   0   0  -3" + unit +
                  "  -2" + zeros + "   0   0  -3" + unit + "   1" + zeros + "   0   0   0" + unit + "  -2" + zeros +
                  "   0   0   0" + unit + "   1" + zeros);

    load({{3, 0, 0, 1, 1}});
    // Chooses the other twin matrix: 3 0 0 is now paired with 0 -3 0, where the run above paired
    // it with -3 0 0.
    GLOBAL_VARIABLES::OBV_REV_MATRIX = 2;
    TWIN_OBVERSE_REVERSE();
    EXPECT_EQ(file_text("data_hklf5.hkl"), "   0  -3   0" + unit + "  -2" + zeros + "   3   0   0" + unit + "   1" + zeros);
}

TEST_F(ObverseReverseTest, AnEmptyListAndDegenerateMeans) {
    load({});
    TWIN_OBVERSE_REVERSE();
    std::string out = console();
    EXPECT_TRUE(test_support::holds(out, info("   ANALYSIS OF THE        0 reflections:")));
    // All four classes are empty, and an empty class reports a mean of 0.00 instead of the result
    // of a division by zero.
    EXPECT_EQ(test_support::count_of(out, "         . mean intensity        :     0.00"), 4);
    EXPECT_TRUE(test_support::holds(out, framed("   >> No obverse/reverse twinning detected.")));
    EXPECT_TRUE(test_support::holds(out, "   >>>>> data_hklf5.hkl file has been created (HKLF5 format)"));
    // The twin file is created even when there is nothing to put in it.
    EXPECT_EQ(file_text("data_hklf5.hkl"), "");

    // Only the neither class, with a negative mean: no positive class mean to compare with,
    // so no twin is claimed (the quotient would be minus infinity).
    load({{1, 0, 0, -4.0f, 2.0f}});
    TWIN_OBVERSE_REVERSE();
    out = console();
    EXPECT_TRUE(test_support::holds(out, framed("   >> No obverse/reverse twinning detected.")));
    EXPECT_FALSE(test_support::holds(out, "Estimated"));

    // A zero sigma gives an infinite I/sigma, written as the field formatter spells it.
    load({{1, 0, 1, 10.0f, 0.0f}});
    TWIN_OBVERSE_REVERSE();
    EXPECT_TRUE(test_support::holds(console(), "         . mean intensity/sigma  : Infinity"));
}

TEST_F(ObverseReverseTest, TheTwinFileLiesBesideTheReflectionFile) {
    // The stem ends at the first dot of the file name, so run.2.hkl becomes run. Without a dot, or
    // with a dot in front, the stem is empty and the suffix stands alone. Dots in a directory name
    // do not count, the directory is kept, and the new extension is in small letters whatever the
    // old one was. These are strings; no such files are made.
    for (const auto& [in, out] : std::vector<std::pair<std::string, std::string>>{{"data.hkl", "data_hklf5.hkl"},
                                                                                 {"run.2.hkl", "run_hklf5.hkl"},
                                                                                 {"noext", "_hklf5.hkl"},
                                                                                 {".hidden", "_hklf5.hkl"},
                                                                                 {"run.v2/data.hkl", "run.v2/data_hklf5.hkl"},
                                                                                 {"/d/x.y/My.HKL", "/d/x.y/My_hklf5.hkl"}}) {
        EXPECT_EQ(OBV_REV_FILE_NAME(in), out) << in;
    }
}

TEST_F(ObverseReverseTest, AFileThatCannotBeWrittenIsToldAndNotClaimed) {
    // A directory that already has the name of the twin file makes opening it for writing fail,
    // whatever rights the test runs with.
    std::filesystem::create_directory("data_hklf5.hkl");
    load({{1, 0, 1, 100.0f, 5.0f}});
    TWIN_OBVERSE_REVERSE();
    const std::string out = console();
    // The analysis does not depend on the file, so it is still reported in full before the error.
    EXPECT_TRUE(test_support::holds(out, info("   ANALYSIS OF THE        1 reflections:")));
    EXPECT_TRUE(test_support::holds(out, framed("  !! Unable to create the file data_hklf5.hkl !!")));
    EXPECT_FALSE(test_support::holds(out, "has been created"));
    // The failed attempt must leave what stood under that name in place.
    EXPECT_TRUE(std::filesystem::is_directory("data_hklf5.hkl"));
}

// The cell line: counts, implied values, the uncertainties cut out, refusals.
class CellLineTest : public test_support::AppTest {};

TEST_F(CellLineTest, Values) {
    struct Case {
        const char* line;
        const char* kind;
        bool ok;
        std::array<float, 6> want;  // when refused: the values before the call
    };
    // No accepted line below yields a 7, so an entry the call should have set but did not would
    // stand out.
    const std::array<float, 6> before{7, 7, 7, 7, 7, 7};
    // One number stands for a, b and c; two stand for a = b and c; three are the axes. Missing
    // angles become 90 for a cell and 0 for uncertainties. Six numbers are taken as they are, and
    // 0, 4, 5 or 7 are refused. A comma does not separate values: "4.1,6.3" counts as 4.1 alone.
    // An open "(2" swallows the text up to the next ")", here the 6.3. The kind is compared with
    // its case, so "cell" gets angles of 0.
    const Case cases[] = {
        {"10.25(4) 10.25(4) 12.3(1)", "CELL", true, {10.25f, 10.25f, 12.3f, 90, 90, 90}},
        {"5.4", "CELL", true, {5.4f, 5.4f, 5.4f, 90, 90, 90}},
        {"4.1 6.3", "CELL", true, {4.1f, 4.1f, 6.3f, 90, 90, 90}},
        {"0.002", "ESD_", true, {0.002f, 0.002f, 0.002f, 0, 0, 0}},
        {"1 2 3 4 5 6", "ESD_", true, {1, 2, 3, 4, 5, 6}},
        {"4.1,6.3", "CELL", true, {4.1f, 4.1f, 4.1f, 90, 90, 90}},
        {"4.1(2) 4.1(2 6.3(1)", "CELL", true, {4.1f, 4.1f, 4.1f, 90, 90, 90}},
        {"5.4", "cell", true, {5.4f, 5.4f, 5.4f, 0, 0, 0}},
        {"4.1) 5.2(3)", "CELL", true, {4.1f, 4.1f, 5.2f, 90, 90, 90}},
        {"1 2 3 4", "CELL", false, before},
        {"1 2 3 4 5", "ESD_", false, before},
        {"1 2 3 4 5 6 7", "CELL", false, before},
        {"", "CELL", false, before},
        {"abc", "ESD_", false, before},
        {"4.1(2)4.1(2)", "CELL", false, before},
        {"4.1 (2", "CELL", false, before},
    };
    for (const Case& c : cases) {
        std::array<float, 6> v = before;
        // Starts as the opposite of the expected answer, so a call that never sets it fails.
        bool ok = !c.ok;
        const std::string line = c.line;
        GET_CELL_PARAM_FROM_LINE(line, c.kind, v, ok);
        EXPECT_EQ(ok, c.ok) << c.line;
        // Exact comparison is possible because the numbers are read and not computed: text and
        // literal round to the same float.
        EXPECT_EQ(v, c.want) << c.line;
        // The uncertainties are cut out of a copy; the caller's line must come back with its
        // brackets.
        EXPECT_EQ(line, c.line);
        const std::string out = console();
        if (c.ok) {
            EXPECT_EQ(out, "") << c.line;
            EXPECT_EQ(GLOBAL_VARIABLES::IER, 0) << c.line;
        } else {
            // A refusal prints a message for its own kind of line, followed by an empty line.
            const bool cell = std::string(c.kind) == "CELL";
            EXPECT_EQ(out, info(cell ? "  !! Wrong input cell parameters !!" : "  !! Wrong input ESD cell parameters !!") +
                               info(""))
                << c.line;
        }
    }
}

}  // namespace
