// One frame of a single-crystal numor laid out as a detector array (by machine name, and over
// the current instrument's pixels), and the single-crystal numor listings.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "tests/zanf/FacilityData_Tools/numor_fixture.h"
#include "zanf/FacilityData_Tools.h"

namespace fd = FacilityData_Tools;

namespace {

// A numor of one frame holding the values given, with header digits at positions 22-23.
fd::SXTAL_Numor_Record numor(const std::vector<float>& f, const std::string& digits = "97") {
    // Sets up five rows of frame values, one pixel per value and one frame. Counts is indexed by
    // pixel and frame, both from 1, hence the k + 1.
    fd::SXTAL_Numor_Record n;
    fd::Init_SXTAL_Numor(n, 5, int(f.size()), 1);
    for (std::size_t k = 0; k < f.size(); ++k) n.Counts(int(k) + 1, 1) = f[k];
    // The 21 filler characters put the digits at positions 22 and 23. Digits given as "" leave
    // blanks there.
    n.Header = base::pad(std::string(21, 'h') + digits, 32);
    return n;
}

// Copies an array indexed from 1 into nested vectors indexed from 0. Going through double lets the
// real and the integer arrays be compared with the same expected rows.
template <class Array>
std::vector<std::vector<double>> rows_of(const Array& a) {
    std::vector<std::vector<double>> out(std::size_t(a.Rows));
    for (int i = 1; i <= a.Rows; ++i)
        for (int j = 1; j <= a.Cols; ++j) out[std::size_t(i - 1)].push_back(a(i, j));
    return out;
}

using Rows = std::vector<std::vector<double>>;
// For a 3 by 2 array, pixel i + 3(j - 1) goes to position (i, j): position (2, 2) holds 2 + 3 = 5.
const Rows FIRST_FASTEST{{1, 4}, {2, 5}, {3, 6}};
// Here pixel j + 2(i - 1) goes to position (i, j), so position (2, 2) holds 2 + 2 = 4.
const Rows SECOND_FASTEST{{1, 2}, {3, 4}, {5, 6}};

TEST(GetCounts, LayoutsByMachineAndHeaderYear) {
    const std::vector<float> f{1, 2, 3, 4, 5, 6};
    struct Case {
        const char* machine;
        const char* digits;
        const Rows& expected;
    };
    // For z8 and t6p the header digits choose the layout. The edges tried are 70 and 71, and 98
    // and 99: 71, 97 and 98 give the first index fastest, while 70, 99, 05 and digits that form no
    // two-digit number give the second. The other machines here keep the first index fastest, even
    // with 05. Capitals and trailing blanks in the machine name make no difference.
    const std::vector<Case> cases{
        {"z8", "97", FIRST_FASTEST},     {"Z8   ", "05", SECOND_FASTEST}, {"t6p", "  ", SECOND_FASTEST},
        {"t6p", "71", FIRST_FASTEST},    {"z8", "98", FIRST_FASTEST},     {"z8", "70", SECOND_FASTEST},
        {"z8", "99", SECOND_FASTEST},    {"z8", " 9", SECOND_FASTEST},    {"z8", "ab", SECOND_FASTEST},
        {"q2y_hb", "05", FIRST_FASTEST}, {"Q2Y", "05", FIRST_FASTEST},    {"zk47", "", FIRST_FASTEST},
        {"l4x", "", FIRST_FASTEST},      {"1", "05", FIRST_FASTEST},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.machine) + "/" + c.digits);
        const auto n = numor(f, c.digits);
        fd::Real_Array_2D real;
        // The caller sets the array's size, and Get_Counts fills it as it stands.
        real.allocate(3, 2);
        fd::Int_Array_2D ints;
        ints.allocate(3, 2);
        fd::Clear_FacilityData_Error();
        fd::Get_Counts(1, n, c.machine, real);
        fd::Get_Counts(1, n, c.machine, ints);
        EXPECT_FALSE(fd::FacilityData_Error);
        EXPECT_EQ(rows_of(real), c.expected);
        EXPECT_EQ(rows_of(ints), c.expected);
    }
}

// With a single column both layouts put the values in the same order, so a difference between the
// machines can come from the conversion alone. As integers, 2.5 becomes 2 for t6p but 3 for
// q2y_hb, and the negative value mirrors this; real arrays keep the fraction.
TEST(GetCounts, IntegerConversionsAndRefusals) {
    const auto n = numor({2.5f, -2.5f}, "05");
    fd::Int_Array_2D ints;
    ints.allocate(2, 1);
    fd::Real_Array_2D real;
    real.allocate(2, 1);
    fd::Get_Counts(1, n, "t6p", ints);
    EXPECT_EQ(ints.Data, (std::vector<int>{2, -2}));
    fd::Get_Counts(1, n, "q2y_hb", ints);
    EXPECT_EQ(ints.Data, (std::vector<int>{3, -3}));
    for (const char* m : {"t6p", "q2y_hb"}) {
        fd::Get_Counts(1, n, m, real);
        EXPECT_EQ(real.Data, (std::vector<float>{2.5f, -2.5f}));
    }

    const auto six = numor({1, 2, 3, 4, 5, 6});
    struct Refusal {
        int frame;
        const char* machine;
        int rows, cols;
        const char* message;
    };
    // A leading blank makes " z8" an unknown machine, although trailing blanks are accepted.
    // Frames count from 1, so 0 and 2 both lie outside a numor of one frame. A 7 by 1 array asks
    // for one pixel more than the six there are.
    const std::vector<Refusal> refusals{
        {1, "q2y_vb", 3, 2, "Can't read Q2Y Vertical Banana Detector data!"},
        {1, " z8", 3, 2, "Error in Get_Counts: Unknown machine!"},
        {2, "z8", 3, 2, "Error in Get_Counts: frame or array size outside the numor!"},
        {0, "q2y", 3, 2, "Error in Get_Counts: frame or array size outside the numor!"},
        {1, "q2y", 7, 1, "Error in Get_Counts: frame or array size outside the numor!"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.machine);
        fd::Int_Array_2D c;
        c.allocate(r.rows, r.cols);
        // Filled with 7 so that the zeros expected below prove that a refused call clears the
        // array.
        std::fill(c.Data.begin(), c.Data.end(), 7);
        fd::Clear_FacilityData_Error();
        fd::Get_Counts(r.frame, six, r.machine, c);
        EXPECT_TRUE(fd::FacilityData_Error);
        EXPECT_EQ(base::trim(fd::FacilityData_Error_Mess), r.message);
        EXPECT_EQ(c.Data, std::vector<int>(c.Data.size(), 0));
    }
    // A numor without counts is refused too.
    fd::SXTAL_Numor_Record empty;
    // The sizes claim one frame of six pixels, which would suit the 3 by 2 array, but Counts
    // itself was given no storage. Checking the sizes alone would let this through.
    empty.N_Frames = 1;
    empty.N_Pixels = 6;
    fd::Int_Array_2D c;
    c.allocate(3, 2);
    fd::Clear_FacilityData_Error();
    fd::Get_Counts(1, empty, "q2y", c);
    EXPECT_TRUE(fd::FacilityData_Error);
}

// Get_Frame_Image takes the detector's size from the global Current_Instrm, so SetUp describes a
// detector of 3 by 2 pixels and TearDown empties it again for the other tests.
class FrameImage : public ::testing::Test {
protected:
    void SetUp() override {
        fd::Current_Instrm = {};
        fd::Current_Instrm.HORIZ_PXEL = 3;
        fd::Current_Instrm.VERT_PXEL = 2;
        fd::Clear_FacilityData_Error();
    }
    void TearDown() override { fd::Current_Instrm = {}; }
    // The default fill of -1 is a value that none of the counts has, so positions that were not
    // written stand out.
    static fd::Real_Array_2D image(int rows = 3, int cols = 2, float fill = -1.0f) {
        fd::Real_Array_2D a;
        a.allocate(rows, cols);
        std::fill(a.Data.begin(), a.Data.end(), fill);
        return a;
    }
    const fd::SXTAL_Numor_Record six = numor({1, 2, 3, 4, 5, 6});
};

TEST_F(FrameImage, OrientationCodes) {
    // Codes 1 and 2 both run down the first index. Code 3 runs along the second index with the
    // rows in reverse order, so pixel 1 lands at (3, 1). Code 4 is code 1 turned by 180 degrees:
    // pixel 6 comes first and pixel 1 lands at (3, 2). An unknown code such as 5 leaves the image
    // as it was and reports nothing.
    const std::vector<std::pair<int, Rows>> cases{
        {1, {{1, 4}, {2, 5}, {3, 6}}},
        {2, {{1, 4}, {2, 5}, {3, 6}}},
        {3, {{5, 6}, {3, 4}, {1, 2}}},
        {4, {{6, 3}, {5, 2}, {4, 1}}},
        {5, {{-1, -1}, {-1, -1}, {-1, -1}}},
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        auto a = image();
        fd::Get_Frame_Image(1, code, six, a);
        EXPECT_EQ(rows_of(a), expected);
    }
    EXPECT_FALSE(fd::FacilityData_Error);

    // No instrument loaded: nothing is copied and nothing reported.
    fd::Current_Instrm = {};
    auto a = image();
    fd::Get_Frame_Image(1, 1, six, a);
    EXPECT_EQ(a.Data, std::vector<float>(6, -1.0f));
    EXPECT_FALSE(fd::FacilityData_Error);
}

TEST_F(FrameImage, EfficienciesAndBounds) {
    // The table is indexed the other way round from the image, vertical pixel first, so image
    // position (i, j) is multiplied by alphas(j, i).
    fd::Real_Array_2D& alphas = fd::Current_Instrm.DET_ALPHAS;
    alphas.allocate(2, 3);
    for (int j = 1; j <= 3; ++j) {
        alphas(1, j) = float(j);
        alphas(2, j) = float(j + 3);
    }
    // Efficiencies not read: no product.
    auto a = image();
    // The table is already filled, but ALPHAS_SET is still false, and that flag decides.
    fd::Get_Frame_Image(1, 1, six, a, true);
    EXPECT_EQ(rows_of(a), (Rows{{1, 4}, {2, 5}, {3, 6}}));

    fd::Current_Instrm.ALPHAS_SET = true;
    // A larger image keeps its extra positions; those outside the table are not multiplied.
    a = image(4, 3, 2.0f);
    fd::Get_Frame_Image(1, 1, six, a, true);
    // The values were chosen so that each efficiency equals the count it meets, and the products
    // are squares: position (1, 2) holds count 4 times alphas(2, 1) = 4, giving 16. Row 4 and
    // column 3 lie outside the detector and keep their 2.
    EXPECT_EQ(rows_of(a), (Rows{{1, 16, 2}, {4, 25, 2}, {9, 36, 2}, {2, 2, 2}}));
    a = image();
    fd::Get_Frame_Image(1, 5, six, a, false);
    EXPECT_EQ(a.Data, std::vector<float>(6, -1.0f));

    const std::string refused = "Error in Get_Frame_Image: frame or detector size outside the numor!";
    // The numor's single frame has number 1, so these are the nearest numbers on either side. The
    // error stays set until cleared, hence the call at the start of each round.
    for (int frame : {0, 2}) {
        fd::Clear_FacilityData_Error();
        a = image();
        fd::Get_Frame_Image(frame, 1, six, a);
        EXPECT_EQ(base::trim(fd::FacilityData_Error_Mess), refused);
        // Unlike Get_Counts, which zeroes the array when it refuses, Get_Frame_Image leaves the
        // caller's image untouched.
        EXPECT_EQ(a.Data, std::vector<float>(6, -1.0f));
    }
    fd::Clear_FacilityData_Error();
    fd::Current_Instrm.VERT_PXEL = 3;  // 9 pixels from a frame of 6
    a = image(3, 3);
    fd::Get_Frame_Image(1, 3, six, a);
    EXPECT_EQ(base::trim(fd::FacilityData_Error_Mess), refused);
    EXPECT_EQ(a.Data, std::vector<float>(9, -1.0f));
}

// ---- Listings --------------------------------------------------------------------------

fd::SXTAL_Numor_Record listed(bool with_counts) {
    fd::SXTAL_Numor_Record n;
    // Without counts the pixel number is an empty optional rather than 0, and the listing then has
    // no column for the sum of counts.
    fd::Init_SXTAL_Numor(n, 5, with_counts ? 2 : std::optional<int>(), 1);
    n.Numor = 123;
    n.Header = base::pad("hdr", 32);
    n.Instrument = base::pad("S49", 12);
    n.Title = base::pad("title", 60);
    n.Scan_Type = base::pad("q-scan", 8);
    n.Scan_Values = {-1.25f, 0.1f, 2.0f};
    n.HKL_Min = {1.0f, -2.0f, 0.5f};
    n.UB = {{{1.0f, 0.0f, -0.5f}, {0, 1, 0}, {0, 0, 1}}};
    n.Frame_Values(1, 1) = 1.5f;
    n.Frame_Values(2, 1) = 100.0f;
    // A half here and a sum of 99.5 in the counts below make the rounding visible in the integer
    // columns.
    n.Frame_Values(3, 1) = 234.5f;
    n.Frame_Values(4, 1) = 12.25f;
    n.Frame_Values(5, 1) = -3.5f;
    if (with_counts) {
        n.Counts(1, 1) = 99.0f;
        n.Counts(2, 1) = 0.5f;
    }
    return n;
}

TEST(SXtalListings, FullAndHeaderListings) {
    fd::Current_Instrm = {};
    const auto full = numor_fixture::listing([](int u) { fd::Write_SXTAL_Numor_Info(listed(true), u); });
    // An assertion that stops the test, since the fixed indices below would run past the end of a
    // shorter listing.
    ASSERT_EQ(full.size(), 42u);
    EXPECT_EQ(full[1], " ---  Information about the NUMOR:    123 of instrument S49");
    // The full listing writes text fields at full length, trailing blanks included: a label of 17
    // characters and a header of 32 make 49. The header listing further down cuts these blanks
    // off.
    EXPECT_EQ(full[4], base::pad("         HEADER: hdr", 49));
    EXPECT_EQ(full[6], base::pad("      INTRUMENT: S49", 29));
    EXPECT_EQ(full[7], base::pad("      SCAN_TYPE: q-scan", 25));
    EXPECT_EQ(full[9], "      HKL(Min.):    1.000  -2.000   0.500");
    EXPECT_EQ(full[12], "      ANGLE_PHI:          0.000 deg ");
    EXPECT_EQ(full[17], "     SCAN_START: " + std::string("        -1.250") + " deg ");
    EXPECT_EQ(full[30], "     1.0000000   0.0000000  -0.5000000");
    EXPECT_EQ(full[40], "  Profile with all counts in detector: ");
    // The columns are rows 1, 2, 4 and 5 of the frame values, then row 3 as an integer, where
    // 234.5 becomes 235. The last one is the sum of the counts, 99 + 0.5 = 99.5, shown as 100.
    EXPECT_EQ(full[41], "        1.50      100.00       12.25       -3.50     235     100");

    const auto no_counts = numor_fixture::listing([](int u) { fd::Write_SXTAL_Numor_Info(listed(false), u); });
    EXPECT_EQ(no_counts.back(), "        1.50      100.00       12.25       -3.50     235");

    fd::SXTAL_Numor_Record phi = listed(true);
    phi.Scan_Type = base::pad("phi", 8);
    // Seven digits don't fit the field of six, so stars are printed instead of a shortened number.
    phi.Numor = 1234567;
    const auto header = numor_fixture::listing([&](int u) { fd::Write_SXTAL_Numor_Header(phi, u); });
    ASSERT_EQ(header.size(), 26u);
    EXPECT_EQ(header[1], " ---  Information about the NUMOR: ****** of instrument S49");
    EXPECT_EQ(header[4], "         HEADER: hdr");
    EXPECT_EQ(header[6], "      INTRUMENT: S49");
    EXPECT_EQ(header[7], "      SCAN_TYPE: phi");
    EXPECT_EQ(header[10], "     SCAN_START:         -1.250 r.l.u.");
    EXPECT_EQ(header.back(), " ");

    // Frames the record holds no values of get no line; rows it lacks print as 0.
    fd::SXTAL_Numor_Record short_rows;
    fd::Init_SXTAL_Numor(short_rows, 3, std::nullopt, 1);
    // Claims four frames while values are held for one, and three rows where the listing prints
    // five.
    short_rows.N_Frames = 4;
    short_rows.Frame_Values(1, 1) = 2.0f;
    const auto lines = numor_fixture::listing([&](int u) { fd::Write_SXTAL_Numor_Info(short_rows, u); });
    // That this is the last line shows that frames 2 to 4 were skipped. Rows 4 and 5, which the
    // record lacks, fill the third and fourth columns with 0.00.
    EXPECT_EQ(lines.back(), "        2.00        0.00        0.00        0.00       0");
}

}  // namespace
