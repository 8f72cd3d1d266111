// The single-crystal numor readers and their dispatcher, used as an outside caller would:
// fixture files written into a temporary folder, then the record and the error state checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "base/Console.h"
#include "base/Text.h"
#include "base/Units.h"
#include "tests/zanf/FacilityData_Tools/numor_fixture.h"
#include "zanf/FacilityData_Tools/SXtal.h"

namespace fd = FacilityData_Tools;
using numor_fixture::Numor_Text;

namespace {

// Only trailing blanks are dropped, so messages that begin with a blank are compared with it.
std::string message() { return base::trim(fd::FacilityData_Error_Mess); }

// The instrument text must be four characters long, since the experiment name follows it directly
// by column. The second header integer tells the detector type: with 1 the S43 reader refuses the
// numor as made with a point detector.
struct Header_Options {
    std::string instrument = "S3  ";
    long long i2 = 2;
};

// The header of numor n: R, two A, one I (31 values) and one F block (50 values); 26 lines.
Numor_Text sxtal_header(long long numor, const Header_Options& o = {}) {
    Numor_Text t;
    t.marker('R').header({numor, 0, 0});
    t.marker('A').header({80, 0}).text(base::pad(o.instrument + "exp_sx_00105-Mar-26 09:07:03", 80));
    t.marker('A').header({80, 0}).text(base::pad(std::string(60, 'T'), 72) + "omega   ");
    // Index k holds header position k + 1. Read back below are the principal angle (h[3]), the
    // angles (h[4]), the frames (h[6]), the angle calculation type (h[8]) and the pixels (h[23]).
    // The last seven become the first seven control values.
    std::vector<long long> h(31, 0);
    h[1] = o.i2;
    h[3] = 3;
    h[4] = 2;
    h[6] = 2;
    h[8] = 1;
    h[23] = 6;
    for (int k = 0; k < 7; ++k) h[std::size_t(24 + k)] = k + 1;
    t.marker('I').header({31, 0}).ints(h);
    std::vector<float> f(50, 0.0f);
    // These are the lowest hkl, five angles, the nine elements of the UB matrix and the
    // wavelength. The matrix has values only on its diagonal, at indices 8, 12 and 16.
    const float head[] = {1, -2, 0.5f, 10, 20, 30, 40, 50, 0.1f, 0, 0, 0, 0.2f, 0, 0, 0, 0.3f, 0.8f};
    for (int k = 0; k < 18; ++k) f[std::size_t(k)] = head[k];
    f[21] = 2, f[22] = -1, f[23] = 1;
    f[24] = 0.1f, f[25] = 0.1f, f[26] = 0.05f;
    f[29] = 7.7f;
    f[35] = -1.25f, f[36] = 0.05f, f[37] = 2.5f, f[38] = 1000;
    f[42] = 0.5f;
    f[45] = 10, f[46] = 11, f[47] = 12, f[48] = 0.3f, f[49] = 0.4f;
    t.marker('F').header({50, 0}).reals(f);
    return t;
}

// Time, monitor, total counts and two angles. The total of 234.5 differs from the sum of the six
// counts, which is 100, so a reader that added up the counts itself would be noticed.
const std::vector<float> frame_reals{1500, 100, 234.5f, 12250, -3500};
const std::vector<long long> frame_counts{10, 20, 30, 15, 15, 10};

// s3_000555: the header and two frames of an F and an I block each.
Numor_Text s3_000555(const Header_Options& o = {}) {
    // Two frames and six counts per frame agree with the header's positions 7 and 24, so this is
    // the complete numor from which the damaged ones are derived.
    Numor_Text t = sxtal_header(555, o);
    for (int j = 1; j <= 2; ++j) t.marker('F').header({5, 0}).reals(frame_reals).marker('I').header({6, 0}).ints(frame_counts);
    return t;
}

// s49_000777: the header and `sections` sections of 8 lines; frame t counts 100 t in total.
Numor_Text s49_000777(int sections = 5, long long n_frames = 5) {
    // The number of sections written and the number of frames announced are independent, which
    // lets a test announce frames that do not follow.
    Numor_Text t = sxtal_header(777, {"S49 ", 2});
    // I(7), the frame count, sits on the I block's first data line (line 11).
    t.lines[10] = t.lines[10].substr(0, 48) + base::fmt_I(n_frames, 8) + t.lines[10].substr(56);
    for (int s = 1; s <= sections; ++s) {
        t.marker('S').header({s, 0, 0, 0, 0, 0});
        t.marker('F').header({5, 0}).reals({1000, 50, float(100 * s), 1000.0f * s, 0});
        // The first count is the section number, and so is the total divided by 100. Either one
        // tells which frame ended up in a column.
        t.marker('I').header({6, 0}).ints({s, 2, 3, 4, 5, 6});
    }
    return t;
}

class SXtalNumor : public ::testing::Test {
protected:
    numor_fixture::Temp_Folder dir;
    fd::SXTAL_Numor_Record rec;
    // The name is always given, because the S49 reader remembers which file a record belongs to
    // and the path decides whether the header is read again.
    std::string put(const Numor_Text& t, const std::string& name) {
        const std::string p = dir.file(name);
        t.write(p);
        return p;
    }
};

TEST_F(SXtalNumor, S3NumorReadThroughTheDispatcher) {
    const std::string path = put(s3_000555(), "s3_000555");
    // The instrument name is accepted in lower case and with a leading blank.
    fd::Read_SXTAL_Numor(path, " s3", rec);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(rec.Numor, 555);
    EXPECT_EQ(rec.Instrument, base::pad("S3", 12));
    EXPECT_EQ(rec.Header, base::pad("exp_sx_001   05-Mar-26 09:07:03", 32));
    EXPECT_EQ(rec.Title, std::string(60, 'T'));
    EXPECT_EQ(rec.Scan_Type, "omega   ");
    EXPECT_EQ(rec.Principal_Angle, 3);
    EXPECT_EQ(rec.N_Angles, 2);
    EXPECT_EQ(rec.Angle_Calc_Type, 1);
    EXPECT_EQ(rec.HKL_Min, (std::array<float, 3>{1, -2, 0.5f}));
    EXPECT_EQ(rec.Angles, (std::array<float, 5>{10, 20, 30, 40, 50}));
    EXPECT_FLOAT_EQ(rec.UB[0][0], 0.1f);
    EXPECT_FLOAT_EQ(rec.UB[1][1], 0.2f);
    EXPECT_FLOAT_EQ(rec.UB[2][2], 0.3f);
    EXPECT_EQ(rec.UB[0][1], 0.0f);
    EXPECT_FLOAT_EQ(rec.Wavelength, 0.8f);
    EXPECT_EQ(rec.HKL_Max, (std::array<float, 3>{2, -1, 1}));
    EXPECT_FLOAT_EQ(rec.Delta_HKL[2], 0.05f);
    EXPECT_FLOAT_EQ(rec.Aux_Value, 7.7f);
    EXPECT_EQ(rec.Scan_Values, (std::array<float, 3>{-1.25f, 0.05f, 2.5f}));
    EXPECT_EQ(rec.Preset, 1000.0f);
    EXPECT_FLOAT_EQ(rec.Coupling_Factor, 0.5f);
    EXPECT_EQ(rec.Conditions, (std::array<float, 5>{10, 11, 12, 0.3f, 0.4f}));
    EXPECT_EQ(rec.Control_Values, (std::array<int, 11>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(rec.N_Frames, 2);
    EXPECT_EQ(rec.N_Pixels, 6);
    ASSERT_EQ(rec.Frame_Values.Rows, 5);
    ASSERT_EQ(rec.Frame_Values.Cols, 2);
    ASSERT_EQ(rec.Counts.Rows, 6);
    ASSERT_EQ(rec.Counts.Cols, 2);
    // Time and angles are divided by 1000 (12250 gives 12.25), while monitor and total counts are
    // stored unchanged.
    const float column[] = {1.5f, 100, 234.5f, 12.25f, -3.5f};
    for (int j = 1; j <= 2; ++j) {
        for (int k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(rec.Frame_Values(k, j), column[k - 1]);
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(rec.Counts(k, j), float(frame_counts[std::size_t(k - 1)]));
    }
}

TEST_F(SXtalNumor, HeaderOnlyReadsNoFramesAndResetsTheSwitch) {
    const std::string path = put(s3_000555(), "s3");
    // The number of frames still comes from the header although no frame array is allocated. The
    // dispatcher sets the global switch for this call and must clear it again, or the next read
    // would skip its frames too.
    fd::Read_SXTAL_Numor(path, "S3", rec, true);
    EXPECT_FALSE(fd::FacilityData_Error);
    EXPECT_EQ(rec.N_Frames, 2);
    EXPECT_FALSE(rec.Frame_Values.Allocated);
    EXPECT_FALSE(fd::Read_Header_Only);
    fd::Read_SXTAL_Numor(path, "S7", rec, true);
    EXPECT_FALSE(fd::Read_Header_Only);
}

TEST_F(SXtalNumor, InstrumentChecksAndFrameBlockCounts) {
    // Frame 1's F block holds 6 values: a q-scan, and the sixth is not stored past the 5 rows
    // of its column (it would land in frame 2's, which stays empty: its F block has none).
    Numor_Text wide = sxtal_header(555);
    wide.marker('F').header({6, 0}).reals({1500, 100, 234.5f, 12250, -3500, 99000}).marker('I').header({6, 0}).ints(frame_counts);
    wide.marker('F').header({0, 0}).marker('I').header({6, 0}).ints(frame_counts);
    Numor_Text s46 = sxtal_header(555, {"S46 ", 2});
    // Two announced angles call for 3 + 2 = 5 values, so a block of 4 is refused at the first
    // frame.
    s46.marker('F').header({4, 0}).reals({1500, 100, 234.5f, 12250}).marker('I').header({6, 0}).ints(frame_counts);
    struct Case {
        const char* name;
        Numor_Text text;
        const char* instrument;
        std::string expected;
    } cases[] = {
        {"s3 as s43", s3_000555(), "S43", "This numor does not correspond with S43 Format"},
        {"point detector", s3_000555({"S43 ", 1}), "S43", "This numor was made using Point detector in the S43 Instrument"},
        {"s46 frame of 4", s46, "S46", "Problem reading Time, Monitor, Counts, Angles parameters in the Frame: 1, Numor:000555"},
        {"six values", wide, "S3", ""},
    };
    // The order of the cases matters: the checks after the loop look at the record left by the
    // last one, the frame with six values.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fd::Read_SXTAL_Numor(put(c.text, "n"), c.instrument, rec);
        EXPECT_EQ(message(), c.expected);
        // An empty expected text means success, so the flag and the message are checked to agree
        // in each case.
        EXPECT_EQ(fd::FacilityData_Error, !c.expected.empty());
    }
    // The header says omega. More values in the frame than 3 plus the number of angles, here 6
    // against 5, turn the scan type into a q-scan.
    EXPECT_EQ(rec.Scan_Type, "q-scan  ");
    EXPECT_EQ(rec.Frame_Values.Rows, 5);
    EXPECT_FLOAT_EQ(rec.Frame_Values(5, 1), -3.5f);
    EXPECT_EQ(rec.Frame_Values(1, 2), 0.0f);
    // The empty F block of frame 2 is no error, and the counts after it are still read into the
    // right column.
    EXPECT_EQ(rec.Counts(3, 2), 30.0f);
}

TEST_F(SXtalNumor, DispatcherRefusalsLeaveTheRecordUntouched) {
    // The value 42 stands in no fixture, so it can only survive if none of the three calls resets
    // the record. The powder dispatcher differs here: it resets its record on a refusal.
    rec.Numor = 42;
    fd::Read_SXTAL_Numor(dir.file("x"), "S4", rec);
    EXPECT_EQ(message(), " Not Implemented for the SXTAL Instrument name: S4");
    fd::Read_SXTAL_Numor("run/x.Z1", "S3", rec);
    EXPECT_EQ(message(), " Numor file is compressed. Please uncompress the numor before to use this routine");
    fd::Read_SXTAL_Numor("   ", "S3", rec);
    EXPECT_FALSE(fd::FacilityData_Error);
    EXPECT_EQ(rec.Numor, 42);
}

TEST_F(SXtalNumor, DamagedAndTruncatedFiles) {
    fd::Read_SXTAL_Numor(dir.file("none"), "S3", rec);
    // The whole message is compared, without trimming, to check that it keeps its fixed width of
    // 150.
    EXPECT_EQ(fd::FacilityData_Error_Mess, base::pad(" Problems trying to read the Numor for S3 Instrument in file " + dir.file("none"), 150));

    Numor_Text short_counts = sxtal_header(555);
    short_counts.marker('F').header({5, 0}).reals(frame_reals).marker('I').header({6, 0}).ints(frame_counts);
    short_counts.marker('F').header({5, 0}).reals(frame_reals).marker('I').header({5, 0}).ints({1, 2, 3, 4, 5});
    fd::Read_SXTAL_Numor(put(short_counts, "a"), "S3", rec);
    EXPECT_EQ(message(), "Problem reading Counts in the Frame: 2");
    // The values of frame 2 are stored before its counts are checked, so they remain although the
    // read fails.
    EXPECT_FLOAT_EQ(rec.Frame_Values(3, 2), 234.5f);

    Numor_Text whole = s3_000555();
    Numor_Text cut_before(whole), cut_inside(whole);
    cut_before.lines.resize(whole.lines.size() - 3);  // frame 2's I block gone
    cut_inside.lines.resize(whole.lines.size() - 1);  // its only data line gone
    fd::Read_SXTAL_Numor(put(cut_before, "b"), "S3", rec);
    EXPECT_EQ(message(), "Problem reading Counts in the Frame: 2");
    fd::Read_SXTAL_Numor(put(cut_inside, "c"), "S3", rec);
    EXPECT_TRUE(fd::FacilityData_Error);
    EXPECT_EQ(message(), " The Block I-Type has fewer values than announced");
}

TEST_F(SXtalNumor, S49SelectionsAndReuseOfTheHeader) {
    const std::string path = put(s49_000777(), "s49_000777");
    fd::Read_SXTAL_Numor(path, "S49", rec);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(rec.Header_Lines, 26);
    EXPECT_EQ(rec.Frame_Lines, 8);
    EXPECT_EQ(rec.Numor, 777);
    EXPECT_EQ(rec.Selected_Frames, (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(rec.Frame_Values.Cols, 5);
    for (int t = 1; t <= 5; ++t) EXPECT_EQ(rec.Frame_Values(3, t), 100.0f * t);

    // Numbers outside 1 to 5 are dropped without an error and the rest keep the order asked for.
    // Frame 3 thus lands in column 1 and frame 1 in column 2.
    const std::vector<int> pick{3, 0, 7, 1};
    fd::Read_Numor_S49(path, rec, pick);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(rec.Selected_Frames, (std::vector<int>{3, 1}));
    EXPECT_EQ(rec.Frame_Values(3, 1), 300.0f);
    EXPECT_EQ(rec.Frame_Values(3, 2), 100.0f);
    EXPECT_EQ(rec.Counts(1, 1), 3.0f);
    // A frame named twice is read twice; duplicates are not merged.
    const std::vector<int> twice{2, 2};
    fd::Read_Numor_S49(path, rec, twice);
    EXPECT_EQ(rec.Frame_Values.Cols, 2);
    EXPECT_EQ(rec.Frame_Values(3, 2), 200.0f);

    // A selection with nothing usable in it is an error, and so is an empty one. That differs from
    // passing no selection at all, which reads every frame.
    for (const std::vector<int>& bad : {std::vector<int>{9}, std::vector<int>{}}) {
        fd::Read_Numor_S49(path, rec, bad);
        EXPECT_EQ(message(), " Invalid frames selection.");
        EXPECT_TRUE(rec.Selected_Frames.empty());
    }

    // The header on disk changes, but the same record and file keep the header read first.
    Numor_Text edited = s49_000777();
    // Only the numor in the R block changes, from 777 to 999, and the line count stays the same.
    // Reading 777 afterwards shows that the header was not read again, while the frame values
    // still come from the file.
    edited.lines[1] = base::fmt_I(999, 8) + base::fmt_I(0, 8) + base::fmt_I(0, 8);
    edited.write(path);
    const std::vector<int> last{5};
    fd::Read_Numor_S49(path, rec, last);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(rec.Numor, 777);
    EXPECT_EQ(rec.Frame_Values(3, 1), 500.0f);
    // The file stays connected to a unit between calls; a unit of 0 means that it is not
    // connected.
    EXPECT_GT(base::unit_of_file(path), 0);

    // Switching the record to another file lets go of the first one.
    const std::string other = put(s49_000777(), "s49_other");
    fd::Read_Numor_S49(other, rec);
    // The record follows one file at a time, so the first unit must be released or units would
    // pile up as numors are read in turn.
    EXPECT_EQ(base::unit_of_file(path), 0);
    EXPECT_GT(base::unit_of_file(other), 0);
}

TEST_F(SXtalNumor, S49FailuresAndTheConsoleLine) {
    std::ostringstream out;
    // The console output is global. It is set back right after the call, because the stream is
    // local and must not be written to once the test has ended.
    base::console::set_output(&out);
    // The header announces five frames but three are present. Reading stops at frame 4 and keeps
    // the first three.
    fd::Read_SXTAL_Numor(put(s49_000777(3, 5), "three"), "S49_HB", rec);
    base::console::set_output(nullptr);
    EXPECT_EQ(out.str(), " => Reading ASCII files\n");
    EXPECT_EQ(message(), "Problem reading Time, Monitor, Counts, Angles parameters in the Frame: 4, Numor:000777");
    EXPECT_EQ(rec.Frame_Values(3, 3), 300.0f);

    // The copy is made after no_frame has its header, so twin starts with the same 26 lines. A
    // marker on the very first line leaves no room for a header, and two markers in a row enclose
    // no frame data.
    Numor_Text no_header, no_frame = sxtal_header(777, {"S49 ", 2}), twin = no_frame;
    no_header.marker('S').text("x");
    twin.marker('S').marker('S').text("x");
    struct Case {
        const char* name;
        Numor_Text text;
        const char* what;
    } cases[] = {{"marker first", no_header, "has no header."},
                 {"no marker", no_frame, "has no frame."},
                 {"two markers", twin, "has no frame."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = put(c.text, c.name);
        fd::Read_Numor_S49(p, rec);
        EXPECT_EQ(message(), " " + p + " " + c.what);
    }
    fd::Read_Numor_S49(dir.file("none"), rec);
    EXPECT_EQ(message(), " The file " + dir.file("none") + " does not exist.");
    // Units are global and outlive the record, so they are closed here, before the temporary
    // folder goes.
    base::close_all_units();
}

// A header that announces more frames, angles or pixels than the file can hold is refused
// with the reader's message before anything is allocated (the whole-file readers already do
// so): a fuzzed 1 KB numor once asked for 2 GB of counts.
TEST_F(SXtalNumor, S49CountsBeyondTheFileAreRefusedBeforeAllocation) {
    // Position 24, for example, is on the line at index 10 + 23 / 10 = 12, at column 3 * 8 = 24.
    // The value is written eight characters wide, so the neighbouring fields do not move.
    const auto with_header_int = [](int position, long long value) {
        // Two frames are both announced and present, so the changed integer is the only thing
        // wrong with the file.
        Numor_Text t = s49_000777(2, 2);
        // The I block's data lines hold ten values of eight characters each from line 11.
        std::string& line = t.lines[std::size_t(10 + (position - 1) / 10)];
        const std::size_t at = std::size_t((position - 1) % 10) * 8;
        line = line.substr(0, at) + base::fmt_I(value, 8) + line.substr(at + 8);
        return t;
    };
    struct Case {
        const char* name;
        Numor_Text text;
        const char* what;
    } cases[] = {
        {"frames", with_header_int(7, 9999999), "Problem reading Time, Monitor, Counts, Angles parameters in the Frame: "},
        {"angles", with_header_int(5, 9999999), "Problem reading Time, Monitor, Counts, Angles parameters in the Frame: 1"},
        {"pixels", with_header_int(24, 9999999), "Problem reading Counts in the Frame: 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case ensures that empty arrays come from the refusal and not
        // from an earlier read.
        fd::SXTAL_Numor_Record fresh;
        fd::Read_Numor_S49(put(c.text, c.name), fresh);
        EXPECT_TRUE(fd::FacilityData_Error);
        EXPECT_TRUE(message().starts_with(c.what)) << message();
        EXPECT_TRUE(fresh.Counts.Data.empty());
        EXPECT_TRUE(fresh.Frame_Values.Data.empty());
        EXPECT_TRUE(fresh.Selected_Frames.empty());
    }
    // A selection that names a frame past the end of the file is refused the same way.
    const std::vector<int> far{1, 90000};
    fd::SXTAL_Numor_Record fresh;
    fd::Read_Numor_S49(put(with_header_int(7, 9999999), "far"), fresh, far);
    EXPECT_EQ(message(), "Problem reading Time, Monitor, Counts, Angles parameters in the Frame: 90000, Numor:000777");
    EXPECT_TRUE(fresh.Counts.Data.empty());

    // The fuzzed numor itself.
    const std::string fuzzed = std::string(MIRVANTE_TEST_DATA) + "/../../fuzz/corpus/sxtal_numor/s49_counts_beyond_the_file";
    ASSERT_TRUE(std::filesystem::exists(fuzzed));
    const std::string copy = dir.file("fuzzed");
    // The read works on a copy, so the corpus file itself is never connected to a unit.
    std::filesystem::copy_file(fuzzed, copy);
    fd::SXTAL_Numor_Record found;
    fd::Read_Numor_S49(copy, found);
    EXPECT_TRUE(fd::FacilityData_Error);
    // The limit of 65536 elements over both arrays leaves the exact outcome open and only rules
    // out an allocation of the size that the header asks for.
    EXPECT_LT(found.Counts.Data.size() + found.Frame_Values.Data.size(), std::size_t(1) << 16);
    base::close_all_units();
}

}  // namespace
