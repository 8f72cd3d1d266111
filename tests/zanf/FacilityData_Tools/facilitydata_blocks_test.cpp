// Blocks of a numor file held in memory: markers, positions and the block readers.
#include <gtest/gtest.h>

#include <functional>

#include "base/Text.h"
#include "zanf/FacilityData_Tools.h"

namespace fd = FacilityData_Tools;

namespace {

using Lines = std::vector<std::string>;

// Counting runs before locating, and both leave their results in the shared state of fd that
// Block_Counts and Block_Line look at. A test must call this before it asks for positions, or it
// sees those of the lines handled last.
void locate(const Lines& l) {
    fd::Count_Block_Markers(l, int(l.size()));
    fd::Locate_Blocks(l, int(l.size()));
}

// The trim takes off trailing blanks but keeps the leading one, which is why the expected texts
// start with a blank.
std::string message() { return base::trim(fd::FacilityData_Error_Mess); }

// Block_Real counts from 1 to N_Block_Reals, so a block that was refused gives an empty vector.
std::vector<float> reals() {
    std::vector<float> v;
    for (int k = 1; k <= fd::N_Block_Reals; ++k) v.push_back(fd::Block_Real(k));
    return v;
}

TEST(NumorBlocks, EdgeCasesOfTheBlockLayout) {
    struct Case {
        const char* what;
        Lines lines;
        std::function<void(const Lines&)> check;
    };
    const std::string f12 = "      12       0";
    const std::string five = "  1.00000000E+00  2.00000000E+00  3.00000000E+00  4.00000000E+00  5.00000000E+00";
    const std::string two = "  6.00000000E+00  7.00000000E+00";
    const std::vector<Case> cases{
        {"three-line R file",
         {"RRRRRRRRRR", "    1234       0       1", "one more line"},
         [](const Lines& l) {
             EXPECT_EQ(fd::Block_Counts, (std::array<int, 7>{1, 0, 0, 0, 0, 0, 0}));
             // The arguments of Block_Line are the block type, the occurrence of that type and 1
             // for the first or 2 for the last line. Types and lines count from 1.
             EXPECT_EQ(fd::Block_Line(1, 1, 1), 1);
             EXPECT_EQ(fd::Block_Line(1, 1, 2), 3);
             int numor = 0, third = 0;
             fd::Read_Block_R(l, 1, 3, numor, third);
             EXPECT_FALSE(fd::FacilityData_Error);
             EXPECT_EQ(numor, 1234);
             EXPECT_EQ(third, 1);
             EXPECT_TRUE(fd::Block_Texts.empty());
         }},
        {"consecutive markers",
         {"AAAAAAAAAA", "IIIIIIIIII", "IIIIIIIIII extra text", "       1       0", "       7"},
         [](const Lines& l) {
             EXPECT_EQ(fd::Block_Line(2, 1, 2), 1);
             EXPECT_EQ(fd::Block_Line(5, 1, 1), 2);
             EXPECT_EQ(fd::Block_Line(5, 1, 2), 2);
             EXPECT_EQ(fd::Block_Line(5, 2, 1), 3);
             EXPECT_EQ(fd::Block_Line(5, 2, 2), 5);
             fd::Read_Block_I(l, 3, 5);
             EXPECT_EQ(fd::Block_Int(1), 7);
             // A block the file lacks is read with first line 0.
             EXPECT_EQ(fd::Block_Line(5, 3, 1), 0);
             EXPECT_EQ(fd::Block_Line(4, 1, 1), 0);
             fd::Read_Block_F(l, fd::Block_Line(4, 1, 1), fd::Block_Line(4, 1, 2));
             EXPECT_TRUE(fd::FacilityData_Error);
             EXPECT_EQ(message(), " A bad Block F-Type has been found");
             EXPECT_EQ(fd::N_Block_Reals, 0);
         }},
        {"F block of 12 in three lines",
         {"FFFFFFFFFF", f12, five, five, two},
         [](const Lines& l) {
             fd::Read_Block_F(l, 1, 5);
             EXPECT_FALSE(fd::FacilityData_Error);
             // Values stand five to a line, so 12 of them take 5 + 5 + 2.
             EXPECT_EQ(reals(), (std::vector<float>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 6, 7}));
         }},
        {"F block of 12 in two lines",
         {"FFFFFFFFFF", f12, five, five},
         [](const Lines& l) {
             fd::Read_Block_F(l, 1, 4);
             // The last line given is read as the short one: 12 values leave 12 - 2 * 5 = 2 for
             // it, so 1 and 2 are taken from the second line and places 8 to 12 stay 0.
             EXPECT_EQ(reals(), (std::vector<float>{1, 2, 3, 4, 5, 1, 2, 0, 0, 0, 0, 0}));
             EXPECT_TRUE(fd::FacilityData_Error);
             EXPECT_EQ(message(), " The Block F-Type has fewer values than announced");
         }},
        {"J block of 16",
         {"JJJJJJJJJJ", "      16       1", "a text line", std::string(7 * 10, ' ') + "       -99",
          "         1         2         3         4         5         6         7         8"},
         [](const Lines& l) {
             // The header announces 16 integers and one text line, which comes before the numbers.
             // Integers are 10 columns wide, eight to a line, so -99 in columns 71 to 80 is number
             // 8. The blank fields before it raise no error.
             fd::Read_Block_J(l, 1, 5);
             EXPECT_FALSE(fd::FacilityData_Error);
             EXPECT_EQ(fd::N_Block_Texts, 1);
             EXPECT_EQ(fd::Block_Texts[0], base::pad("a text line", 80));
             EXPECT_EQ(fd::Block_Int(8), -99);
             EXPECT_EQ(fd::Block_Int(16), 8);
         }},
        {"V block on lines 10 to 14",
         {"RRRRRRRRRR", "       5       7", "", "", "", "", "", "", "", "VVVVVVVVVV", "v1", "v2", "v3", "v4"},
         [](const Lines& l) {
             EXPECT_EQ(fd::Block_Line(7, 1, 1), 10);
             EXPECT_EQ(fd::Block_Line(7, 1, 2), 14);
             // A V block has no header line: the four lines after its marker, 11 to 14, are all
             // texts.
             fd::Read_Block_V(l, 10, 14);
             EXPECT_EQ(fd::N_Block_Texts, 4);
             EXPECT_EQ(fd::Block_Texts[3], base::pad("v4", 80));
         }},
        {"A block of 100 characters",
         {"AAAAAAAAAA", "     100       0", std::string(80, 'x'), "tail of twenty chars"},
         [](const Lines& l) {
             int n = 0;
             std::string text;
             fd::Read_Block_A(l, 1, 4, n, text, 1024);
             EXPECT_EQ(n, 100);
             // The 100 characters are taken as lines padded to 80, with a newline after each. The
             // blanks inside the second line survive the trim because a newline follows them.
             EXPECT_EQ(base::trim(text), std::string(80, 'x') + "\n" + base::pad("tail of twenty chars", 80) + "\n");
             // With room for 80 characters the text is cut just before the first newline, while
             // the block itself is the same.
             fd::Read_Block_A(l, 1, 4, n, text, 80);
             EXPECT_EQ(text, std::string(80, 'x'));
         }},
        {"no markers",
         {"no marker here", " RRRRRRRRRR indented"},
         [](const Lines&) {
             // A marker has to start in the first column. The table of the case before must be
             // gone too, and Block_Line has to answer 0 without one.
             EXPECT_EQ(fd::Block_Counts, (std::array<int, 7>{}));
             EXPECT_FALSE(fd::Block_Positions.Allocated);
             EXPECT_EQ(fd::Block_Line(1, 1, 1), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        locate(c.lines);
        c.check(c.lines);
    }
}

TEST(NumorBlocks, FieldsAreReadByColumns) {
    const Lines l{"FFFFFFFFFF", "       4       0",
                  "        12345678  1.50000000E+02                           1.5E2"};
    fd::Read_Block_F(l, 1, 3);
    EXPECT_FALSE(fd::FacilityData_Error);
    // Fields are 16 columns wide. Digits without a point get eight decimals, so 12345678 becomes
    // 0.12345678; the blank third field reads 0 without an error.
    EXPECT_EQ(reals(), (std::vector<float>{0.12345678f, 150.0f, 0.0f, 150.0f}));

    // A field that is no number reads 0 and names its line, in a header too.
    const Lines bad{"IIIIIIIIII", "       3      x0", "       1      2x       3"};
    fd::Read_Block_I(bad, 1, 3);
    EXPECT_TRUE(fd::FacilityData_Error);
    EXPECT_EQ(message(), " A bad number has been found in Block I-Type, line 3");
    EXPECT_EQ(fd::N_Block_Ints, 3);
    EXPECT_EQ(fd::Block_Int(1), 1);
    EXPECT_EQ(fd::Block_Int(2), 0);
    EXPECT_EQ(fd::Block_Int(3), 3);
    const Lines bad_header{"IIIIIIIIII", "       1     x 0", "       5"};
    fd::Read_Block_I(bad_header, 1, 3);
    EXPECT_EQ(message(), " A bad number has been found in Block I-Type, line 2");
    EXPECT_EQ(fd::Block_Int(1), 5);
}

TEST(NumorRecords, InitialisersAndAllocators) {
    fd::Powder_Numor_Record p;
    // Old contents are put in first, to show that the initialiser replaces them.
    p.Counts.allocate(2, 2);
    p.Numor = 5;
    // The sizes are angles, pixels and frames. With 0 angles Frame_Values stays unallocated, while
    // Counts goes from 2 x 2 to 5 x 3.
    fd::Init_Powder_Numor(p, 0, 5, 3);
    EXPECT_EQ(p.Numor, 0);
    EXPECT_EQ(p.Header, std::string(32, ' '));
    EXPECT_EQ(p.Scan_Type, std::string(8, ' '));
    EXPECT_FALSE(p.Frame_Values.Allocated);
    ASSERT_TRUE(p.Counts.Allocated);
    EXPECT_EQ(p.Counts.Rows, 5);
    EXPECT_EQ(p.Counts.Cols, 3);
    fd::Init_Powder_Numor(p, std::nullopt, 5);
    EXPECT_EQ(p.N_Pixels, 5);
    EXPECT_FALSE(p.Counts.Allocated);
    // Negative sizes are stored as given but allocate nothing.
    fd::Init_Powder_Numor(p, -2, -1, -3);
    EXPECT_EQ(p.N_Angles, -2);
    EXPECT_FALSE(p.Counts.Allocated);

    fd::SXtal_Numor_Record s;
    s.Selected_Frames = {1, 2};
    fd::Init_SXtal_Numor(s, 7, 0, 2);
    EXPECT_EQ(s.File_Name, std::string(512, ' '));
    EXPECT_EQ(s.Title, std::string(60, ' '));
    EXPECT_TRUE(s.Selected_Frames.empty());
    EXPECT_EQ(s.Frame_Values.Rows, 7);
    EXPECT_FALSE(s.Counts.Allocated);

    std::vector<fd::Powder_Numor_Record> many;
    // The allocator takes pixels before angles, the reverse of the initialiser: here 0 pixels
    // leave Counts out and 4 angles give Frame_Values four rows. Allocate_SXtal_Numors below has
    // the same order.
    fd::Allocate_Powder_Numors(2, 0, 4, 3, many);
    ASSERT_EQ(many.size(), 2u);
    EXPECT_EQ(many[1].Frame_Values.Rows, 4);
    EXPECT_FALSE(many[1].Counts.Allocated);
    fd::Allocate_Powder_Numors(0, 1, 1, 1, many);
    EXPECT_TRUE(many.empty());
    std::vector<fd::SXtal_Numor_Record> sx;
    fd::Allocate_SXtal_Numors(1, 6, 0, 2, sx);
    EXPECT_EQ(sx[0].Counts.Rows, 6);
    EXPECT_FALSE(sx[0].Frame_Values.Allocated);
}

}  // namespace
