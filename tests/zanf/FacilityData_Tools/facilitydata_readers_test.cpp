// The K7Q, K8Q, K5 and K65 numor readers, the full K65 header reader and the dispatcher's
// routing, on small fixtures written into a temporary folder.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "tests/zanf/FacilityData_Tools/numor_fixture.h"
#include "zanf/FacilityData_Tools.h"

namespace fd = FacilityData_Tools;
using numor_fixture::Numor_Text;

namespace {

// Trailing blanks go because the module keeps its message at a fixed width of 150. Leading blanks
// survive, which is why several expected texts below begin with one.
std::string message() { return base::trim(fd::FacilityData_Error_Mess); }

// Gives first, first + 1 and so on, so element k is first + k - 1. A wrong offset or a swapped
// frame then shows in the value itself: sequence(128, 3) ends in 130.
std::vector<long long> sequence(int n, long long first = 1) {
    std::vector<long long> v;
    for (int i = 0; i < n; ++i) v.push_back(first + i);
    return v;
}

// R, the two A blocks and S of every powder numor.
Numor_Text opening(int numor, const std::string& a1, const std::string& a2) {
    // The order of the blocks matters, since the readers recognise a layout by it and the callers
    // append their own blocks after S. These blocks fill line indices 0 to 9, so the next marker
    // is at index 10, which the edits of single lines below count on.
    Numor_Text t;
    t.marker('R').header({numor, 0, 0});
    t.marker('A').header({80, 0}).text(a1);
    t.marker('A').header({80, 0}).text(a2);
    t.marker('S').header({1, 0, 0, 0, 0, 0});
    return t;
}

// An I header block of 31 integers with the values given at their positions.
std::vector<long long> header_ints(std::initializer_list<std::pair<int, long long>> at) {
    // Positions count from 1, as in the numor format, hence the k - 1. Positions not named stay
    // zero, so a test sees just the header fields it sets.
    std::vector<long long> h(31, 0);
    for (auto [k, v] : at) h[std::size_t(k - 1)] = v;
    return h;
}

// GoogleTest builds a new fixture object for each test, so folder and record start fresh there.
// Within one test the record is reused, so a failed read must clear what the read before it
// stored.
class Readers : public ::testing::Test {
protected:
    numor_fixture::Temp_Folder dir;
    fd::Powder_Numor_Record rec;
    // The default name makes successive fixtures of a test share one path. A fixture that is read
    // again later needs a name of its own.
    std::string put(const Numor_Text& t, const std::string& name = "numor") {
        t.write(dir.file(name));
        return dir.file(name);
    }
};

TEST_F(Readers, K7QLayouts) {
    // Layout 2: monitor, time and scan start lead the counts block.
    for (int numor : {102576, 102577}) {
        // The two neighbouring numors lie on either side of the change of scan step: 102576 gives
        // 0.2 and 102577 gives 0.1.
        Numor_Text t = opening(numor, "K7Q exp", "title");
        t.marker('F').header({50, 0}).reals(std::vector<float>(50, 0.0f));
        // An all-zero header block means that the 1600 pixels expected below cannot come from the
        // header.
        t.marker('I').header({31, 0}).ints(header_ints({}));
        // Time and scan start are stored in thousandths, so 300000 reads back as 300 and 8000 as
        // 8, while the monitor of 5000 is taken as it is.
        std::vector<long long> counts{5000, 300000, 8000};
        for (long long c : sequence(1600)) counts.push_back(c);
        t.marker('I').header({1603, 0}).ints(counts);
        fd::Read_Numor_K7Q(put(t), rec);
        ASSERT_FALSE(fd::FacilityData_Error) << message();
        EXPECT_FLOAT_EQ(rec.Scan_Values[1], numor == 102576 ? 0.2f : 0.1f);
        EXPECT_EQ(rec.N_Pixels, 1600);
        EXPECT_EQ(rec.Monitor, 5000.0f);
        EXPECT_FLOAT_EQ(rec.Count_Time, 300.0f);
        EXPECT_FLOAT_EQ(rec.Scan_Values[0], 8.0f);
        // Pixel 1600 holds 1600 only if the three leading values are skipped. Counting them as
        // pixels would put 1597 here.
        EXPECT_EQ(rec.Counts(1600, 1), 1600.0f);
        EXPECT_FALSE(rec.Frame_Values.Allocated);
    }
    // Layout 1 with one count missing from the counts block.
    Numor_Text t = opening(4321, "K7Q exp", "title");
    // The second F block is what sets this layout apart. Its first value is the time in
    // thousandths (10000 gives 10), the second the monitor, and the fourth and fifth are divided
    // by 1000 as well.
    t.marker('F').header({50, 0}).reals(std::vector<float>(50, 0.0f));
    t.marker('F').header({5, 0}).reals({10000, 500, 77, 12000, 3000});
    // Position 5 announces one angle and position 24 announces ten pixels, against which the nine
    // counts of the next block fall one short.
    t.marker('I').header({31, 0}).ints(header_ints({{5, 1}, {24, 10}}));
    t.marker('I').header({9, 0}).ints(sequence(9));
    fd::Read_Numor_K7Q(put(t), rec);
    EXPECT_TRUE(fd::FacilityData_Error);
    EXPECT_EQ(message(), "Problem reading Counts in Numor:004321");
    // The frame values are stored before the counts are checked, so they survive the error, while
    // the counts array exists but keeps its zeros.
    EXPECT_FLOAT_EQ(rec.Count_Time, 10.0f);
    EXPECT_EQ(rec.Frame_Values.Rows, 5);
    EXPECT_FLOAT_EQ(rec.Frame_Values(4, 1), 12.0f);
    EXPECT_FLOAT_EQ(rec.Frame_Values(5, 1), 3.0f);
    EXPECT_EQ(rec.Counts(1, 1), 0.0f);
    // Header only: layout 1 keeps both arrays, its frame column filled.
    fd::Read_Header_Only = true;
    // The fixture with the missing count now reads without error, because a header-only read does
    // not get as far as checking the counts.
    fd::Read_Numor_K7Q(put(t), rec);
    EXPECT_FALSE(fd::FacilityData_Error);
    EXPECT_EQ(rec.Counts.Rows, 10);
    EXPECT_FLOAT_EQ(rec.Monitor, 500.0f);
    // Layout 3: counts from F block 2, released when only the header is read.
    Numor_Text t3 = opening(4321, "K7Q exp", "title");
    t3.marker('F').header({50, 0}).reals(std::vector<float>(50, 0.0f));
    t3.marker('F').header({4, 0}).reals({1, 2, 3, 4});
    // The header announces no pixels, so the 4 expected below must come from the length of the
    // second F block.
    t3.marker('I').header({31, 0}).ints(header_ints({}));
    fd::Read_Numor_K7Q(put(t3), rec);
    EXPECT_EQ(rec.N_Pixels, 4);
    EXPECT_FALSE(rec.Counts.Allocated);
    // The switch is a global that the K7Q reader does not clear: the read of t3 above still
    // depended on it. It has to be cleared by hand before the counts can be read.
    fd::Read_Header_Only = false;
    fd::Read_Numor_K7Q(put(t3), rec);
    EXPECT_FALSE(fd::FacilityData_Error);
    EXPECT_EQ(rec.Counts(4, 1), 4.0f);

    // Matching no layout: the texts stay in their reset state.
    t.marker('V');
    // The extra V block breaks the sequence of block types. The record held a title from the
    // previous read, so an empty one shows that the reset comes before the layout is refused.
    fd::Read_Numor_K7Q(put(t), rec);
    EXPECT_EQ(message(), "This numor does not correspond with K7Q Format");
    EXPECT_EQ(rec.Title, "");
}

// A K8Q numor: header blocks, then per frame an F block (time, monitor, total, 2 angles) and an
// I block of 128 counts.
Numor_Text k8q(int announced_frames, int present_frames, int values_of_frame_2 = 5) {
    // Padding to 72 columns puts the scan type in columns 73 to 80 of the second text block, where
    // the reader expects it.
    Numor_Text t = opening(4321, "K8Q exp", base::pad("k8q title", 72) + "2theta");
    // Position 5 is the number of angles, 7 the number of frames and 24 the pixels per frame.
    // Announced and present frames are separate arguments so that a test can make them disagree.
    t.marker('I').header({31, 0}).ints(header_ints({{5, 2}, {7, announced_frames}, {24, 128}}));
    t.marker('F').header({50, 0}).reals(std::vector<float>(50, 0.0f));
    for (int f = 1; f <= present_frames; ++f) {
        // With two angles a frame needs 3 + 2 = 5 values. The sixth value added to frame 2 on
        // request is therefore enough to make that frame invalid.
        std::vector<float> v{10000.0f * f, 100.0f * f, 5, 1000, 2000};
        if (f == 2 && values_of_frame_2 == 6) v.push_back(3000);
        t.marker('F').header({(long long)v.size(), 0}).reals(v);
        t.marker('I').header({128, 0}).ints(sequence(128, f));
    }
    return t;
}

TEST_F(Readers, K8QFrames) {
    fd::Read_Numor_K8Q(put(k8q(3, 3)), rec);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(rec.Frame_Values.Rows, 5);
    EXPECT_EQ(rec.Counts.Rows, 128);
    EXPECT_EQ(rec.Counts.Cols, 3);
    // The time is summed over the frames, 10 + 20 + 30 = 60, but the monitor is averaged, (100 +
    // 200 + 300) / 3 = 200.
    EXPECT_FLOAT_EQ(rec.Count_Time, 60.0f);
    EXPECT_FLOAT_EQ(rec.Monitor, 200.0f);
    EXPECT_EQ(rec.Counts(128, 3), 130.0f);
    EXPECT_FLOAT_EQ(rec.Frame_Values(5, 2), 2.0f);
    EXPECT_EQ(rec.Scan_Type, "2theta  ");

    // The reader stops at the first bad frame, here the second, and keeps the frames already
    // stored. The next case stops at frame 4 in the same way, with frame 3 intact.
    fd::Read_Numor_K8Q(put(k8q(3, 3, 6)), rec);
    EXPECT_EQ(message(), "Problem reading Time, Monitor, Counts, Angles parameters in Frame: 2 Numor:004321");
    EXPECT_EQ(rec.Counts(1, 1), 1.0f);

    fd::Read_Numor_K8Q(put(k8q(5, 3)), rec);
    EXPECT_EQ(message(), "Problem reading Time, Monitor, Counts, Angles parameters in Frame: 4 Numor:004321");
    EXPECT_EQ(rec.Counts(1, 3), 3.0f);

    // Header only: frame 1's values, no counts read.
    fd::Read_Header_Only = true;
    fd::Read_Numor_K8Q(put(k8q(3, 3)), rec);
    fd::Read_Header_Only = false;
    EXPECT_FALSE(fd::FacilityData_Error);
    // Time and monitor are those of frame 1 alone, not the sum of 60 and the mean of 200 that a
    // full read gives.
    EXPECT_FLOAT_EQ(rec.Count_Time, 10.0f);
    EXPECT_FLOAT_EQ(rec.Monitor, 100.0f);
    EXPECT_EQ(rec.Counts(1, 1), 0.0f);
    EXPECT_EQ(rec.Frame_Values(2, 2), 0.0f);

    // Header counts beyond what the file holds: nothing allocated.
    Numor_Text huge = k8q(3, 3);
    huge.lines[14].replace(24, 8, "99999999");
    fd::Read_Numor_K8Q(put(huge), rec);
    EXPECT_EQ(message(), "Problem reading Counts in Frame: 1");
    EXPECT_EQ(rec.N_Pixels, 99999999);
    EXPECT_FALSE(rec.Counts.Allocated);

    // A header block shorter than its fixed positions: the fields beyond it keep their zeros.
    Numor_Text short_header = k8q(3, 3);
    short_header.lines[11] = base::fmt_I(5, 8) + base::fmt_I(0, 8);
    fd::Read_Numor_K8Q(put(short_header), rec);
    EXPECT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(rec.N_Angles, 2);
    EXPECT_EQ(rec.N_Frames, 0);
    EXPECT_EQ(rec.Monitor, 0.0f);
    EXPECT_EQ(rec.Counts.Data.size(), 0u);
}

TEST_F(Readers, K5Detectors) {
    // Passing 0 gives nine complete detectors of 64 counts. A number from 1 to 9 leaves that
    // detector one count short.
    auto k5 = [](int short_detector) {
        Numor_Text t = opening(77, "k5  exp", "Title: Ni powder 300K   Subtitle of the run");
        std::vector<float> f(39, 0.0f);
        f[0] = 900;
        f[1] = 60;
        f[30] = 31;
        t.marker('F').header({39, 0}).reals(f);
        t.marker('F').header({3, 0}).reals({1.5f, 2.5f, 3.5f});
        for (int d = 1; d <= 9; ++d) {
            const int n = d == short_detector ? 63 : 64;
            // Detector d starts at 100 d, so the last pixel of detector 9 is 900 + 63 = 963 and a
            // mix-up of columns would show at once.
            t.marker('I').header({n, 0}).ints(sequence(n, 100 * d));
        }
        return t;
    };
    fd::Read_Numor_K5(put(k5(0)), rec);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    // The title runs from just after the colon, leading blank included, to just before the word
    // Subtitle, and is padded to 32.
    EXPECT_EQ(rec.Title, base::pad(" Ni powder 300K", 32));
    EXPECT_EQ(rec.Scan_Type, "2Theta  ");
    EXPECT_EQ(rec.Instrument, base::pad("K5", 12));
    EXPECT_EQ(rec.Conditions[0], 3.5f);
    EXPECT_EQ(rec.Frame_Values(4, 1), 31.0f);
    EXPECT_EQ(rec.Counts(64, 9), 963.0f);

    // Detectors are stored one by one, so the three before the short one keep their counts and the
    // fourth stays zero.
    fd::Read_Numor_K5(put(k5(4)), rec);
    EXPECT_EQ(message(), "Problem reading Counts for Detector 4 for K5 Instrument");
    EXPECT_EQ(rec.Counts(1, 3), 300.0f);
    EXPECT_EQ(rec.Counts(1, 4), 0.0f);
}

// A K65 numor: six F blocks with names, a J block of counts.
Numor_Text k65(int counts, int j_blocks = 1, const std::string& a2 =
                   "Title :title Local contact SAMPLE             :sample Experimentalist x") {
    Numor_Text t;
    t.marker('R').header({6543, 0, 0});
    // The line is cut by column: 4 characters of instrument, 10 of experiment name, then the date.
    // This is why the name and the date touch.
    t.marker('A').header({80, 0}).text("K65 exp_k65_0101-Jan-26 00:00:00");
    t.marker('A').header({(long long)a2.size(), 0});
    for (std::size_t i = 0; i < a2.size(); i += 80) t.text(a2.substr(i, 80));
    t.marker('S').header({1, 0, 0, 0, 0, 0});
    for (int k = 1; k <= 6; ++k) {
        // The blocks differ in length, 7, 12 or 52 values, so that a block stored in the wrong
        // group of the info record shows by its size. The 51st value of block 5 reads back as the
        // monitor.
        std::vector<float> v(k == 5 ? 52 : k == 2 ? 7 : 12, 0.0f);
        v[3] = 2.52f;
        if (k == 5) v[50] = 600, v[51] = 30;
        // The second number announces the text lines ahead of the values: the unused one and the
        // two lines of names.
        t.marker('F').header({(long long)v.size(), 3});
        t.text("unused first text line");
        // Names in fields of 16 columns.
        for (int line = 0; line < 2; ++line) {
            std::string names;
            for (int m = 1; m <= 5; ++m) names += base::pad(" name " + std::to_string(5 * line + m), 16);
            t.text(names);
        }
        t.reals(v);
    }
    for (int j = 0; j < j_blocks; ++j) t.marker('J').header({counts, 0}).ints(sequence(counts), 8, 10);
    return t;
}

TEST_F(Readers, K65NumorAndItsFullHeader) {
    // The path is kept because the full header reader uses the same file further down, so the
    // fixtures in between are written under other names.
    const std::string path = put(k65(1600));
    fd::Read_Numor_K65(path, rec);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(rec.N_Pixels, 1600);
    EXPECT_EQ(rec.N_Frames, 1);
    EXPECT_FLOAT_EQ(rec.Scan_Values[1], 0.1f);
    // The text after SAMPLE comes first, joined by two hyphens to the text after Title.
    EXPECT_EQ(rec.Title, base::pad("sample--title", 32));
    EXPECT_EQ(rec.Header, base::pad("exp_k65_01   01-Jan-26 00:00:00", 32));
    EXPECT_EQ(rec.Monitor, 600.0f);
    EXPECT_EQ(rec.Counts.Rows, 1600);
    EXPECT_EQ(rec.Counts(1600, 1), 1600.0f);

    // A title split over two lines of the block: its line feed becomes a blank.
    fd::Read_Numor_K65(put(k65(4, 1, std::string(70, ' ') + "Title :abc" + "def Local"), "split"), rec);
    // The 70 blanks and the ten characters of "Title :abc" fill the first line exactly, so "def"
    // opens the second. With no SAMPLE entry, nothing is put in front of the title.
    EXPECT_EQ(rec.Title, base::pad("abc def", 32));

    // A second J block matches no K65 layout, and the texts of the previous read must be gone from
    // the record.
    fd::Read_Numor_K65(put(k65(16, 2), "two_j"), rec);
    EXPECT_EQ(message(), "This numor: " + dir.file("two_j") + " does not correspond with K65 Format");
    EXPECT_EQ(rec.Title, "");
    EXPECT_EQ(rec.Scan_Type, "");

    fd::Numor_Info_Record info;
    fd::Read_Numor_Info_K65(path, info);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(info.Numor, 6543);
    EXPECT_EQ(info.Instrument, "K65 ");
    EXPECT_EQ(info.Date, base::pad("01-Jan-26 00:00:00", 20));
    // 12 values: names 1 to 10 from text lines 2 and 3, 11 and 12 blank; 7 values keep 7.
    const auto& optics = info.Optics_Reactor_Params;
    ASSERT_EQ(optics.Num_Values, 12);
    EXPECT_EQ(optics.Names[0], base::pad(" name 1", 40));
    EXPECT_EQ(optics.Names[5], base::pad(" name 6", 40));
    EXPECT_EQ(optics.Names[9], base::pad(" name 10", 40));
    EXPECT_EQ(optics.Names[10], std::string(40, ' '));
    // The list of names follows the number of values, so three of the ten names in the text lines
    // are dropped here.
    ASSERT_EQ(info.Mono_Motor_Params.Names.size(), 7u);
    EXPECT_EQ(info.Mono_Motor_Params.Names[6], base::pad(" name 7", 40));
    EXPECT_FLOAT_EQ(optics.Values[3], 2.52f);
    EXPECT_EQ(info.Acquisition_Params.Num_Values, 52);
    EXPECT_EQ(info.Counts_Info.Num_Values, 1600);
    ASSERT_EQ(info.Counts_Info.Names.size(), 1u);
    EXPECT_EQ(base::trim(info.Counts_Info.Names[0]), " N. of Counts");
    // A sample block of at most 80 characters is the first value and the title.
    EXPECT_EQ(info.Sample_Info.Num_Values, 4);
    EXPECT_EQ(base::trim(info.Sample_Info.Names[1]), "Local Contact");
    EXPECT_EQ(base::trim(info.Sample_Info.Values[0]), base::trim(info.Title));

    // A longer one holds tab-separated entries, one per 80-character line; line feeds of
    // the joined text become blanks.
    std::string entries = "Name:Ni powder\tLocal Contact:Someone\t";
    // Padding to 160 characters takes the block past the limit of 80 and so selects the tabbed
    // form. The blank second line adds no entry, and the title stays empty in this form.
    fd::Read_Numor_Info_K65(put(k65(4, 1, base::pad(entries, 160)), "tabs"), info);
    ASSERT_EQ(info.Sample_Info.Num_Values, 2);
    EXPECT_EQ(base::trim(info.Sample_Info.Names[0]), "Name");
    EXPECT_EQ(base::trim(info.Sample_Info.Values[0]), "Ni powder");
    EXPECT_EQ(base::trim(info.Sample_Info.Names[1]), "Local Contact");
    EXPECT_EQ(base::trim(info.Sample_Info.Values[1]), "Someone");
    EXPECT_EQ(info.Title, "");
}

TEST_F(Readers, DispatcherRoutesByInstrumentAndPath) {
    // The folder name ends in .Z on purpose: only the file's own name may mark a numor as
    // compressed.
    std::filesystem::create_directories(dir.file("run.Z"));
    numor_fixture::k7p_004321().write(dir.file("run.Z/k7p_4321"));
    fd::Read_Powder_Numor(dir.file("run.Z/k7p_4321"), "K7P", rec);
    EXPECT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(rec.Numor, 4321);

    struct Case {
        std::string path, instrument, message;
    };
    // The instrument must match as a whole, so "K5 X" and "K7PQR" are refused although they begin
    // with known names. The last path names a file that was not created, so that refusal rests on
    // the name alone.
    const std::vector<Case> refused{
        {dir.file("run.Z/k7p_4321"), "K5 X", " Not Implemented for the Powder Instrument name: K5 X"},
        {dir.file("run.Z/k7p_4321"), " K7PQR  ", " Not Implemented for the Powder Instrument name:  K7PQR"},
        {dir.file("run/k7p_4321.Zx"), "K7P",
         " Numor file is compressed. Please uncompress the numor before to use this routine"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.instrument);
        // The header-only argument is set to check that the global switch is cleared on a refusal
        // too. The record still held numor 4321 before the first case, so the zero shows a reset.
        fd::Read_Powder_Numor(c.path, c.instrument, rec, true);
        EXPECT_TRUE(fd::FacilityData_Error);
        EXPECT_EQ(base::trim(fd::FacilityData_Error_Mess), c.message);
        EXPECT_FALSE(fd::Read_Header_Only);
        EXPECT_EQ(rec.Numor, 0);
    }
    // A blank path returns quietly, but it still clears the error left by the last refusal, and
    // the message goes back to 150 blanks.
    fd::Read_Powder_Numor("  ", "K7P", rec);
    EXPECT_FALSE(fd::FacilityData_Error);
    EXPECT_EQ(fd::FacilityData_Error_Mess, std::string(150, ' '));
}

}  // namespace
