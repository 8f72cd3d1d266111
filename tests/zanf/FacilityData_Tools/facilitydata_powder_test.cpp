// The powder numor readers and their dispatcher, used as an outside caller would: fixture
// files written into a temporary folder, then the record and the error state checked.
#include <gtest/gtest.h>

#include <functional>

#include "base/Text.h"
#include "tests/zanf/FacilityData_Tools/numor_fixture.h"
#include "zanf/FacilityData_Tools.h"

namespace fd = FacilityData_Tools;
using numor_fixture::Numor_Text;

namespace {

// Trailing blanks are cut off and leading ones kept, so most expected texts begin with a blank.
std::string message() { return base::trim(fd::FacilityData_Error_Mess); }

// Each test gets its own folder and a fresh record, so nothing carries over from one test to the
// next; within a test the record is reused from read to read.
class PowderNumor : public ::testing::Test {
protected:
    numor_fixture::Temp_Folder dir;
    fd::Powder_Numor_Record rec;
    // Writes the fixture and returns its path. Calls without a name use the same file again, so
    // each damaged copy replaces the one before.
    std::string put(const Numor_Text& t, const std::string& name = "numor") {
        const std::string p = dir.file(name);
        t.write(p);
        return p;
    }
};

TEST_F(PowderNumor, K7PNumorReadThroughTheDispatcherAndListed) {
    const std::string path = put(numor_fixture::k7p_004321(), "k7p_004321");
    // Leading blanks and lower case in the instrument name are accepted; the record holds it in
    // capitals, padded to 12.
    fd::Read_Powder_Numor(dir.path + "/k7p_004321", "  k7p", rec);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(rec.Numor, 4321);
    EXPECT_EQ(rec.Instrument, base::pad("K7P", 12));
    EXPECT_EQ(rec.Header, base::pad("exp_k7p_01   12-Mar-26 10:11:12", 32));
    EXPECT_EQ(rec.Title, base::pad("Ni powder 300K", 32));
    EXPECT_EQ(rec.Scan_Type, "2theta  ");
    EXPECT_EQ(rec.Principal_Angle, 1);
    EXPECT_EQ(rec.N_Angles, 2);
    EXPECT_EQ(rec.N_Frames, 3);
    EXPECT_EQ(rec.N_Pixels, 25);
    EXPECT_FLOAT_EQ(rec.Wavelength, 1.2255f);
    // In listing order these are the set, regulation and sample temperatures, the voltmeter and
    // the magnetic field.
    EXPECT_EQ(rec.Conditions, (std::array<float, 5>{1.5f, 1.6f, 1.7f, 0.25f, 0.5f}));
    ASSERT_EQ(rec.Frame_Values.Rows, 4);
    ASSERT_EQ(rec.Frame_Values.Cols, 3);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_FLOAT_EQ(rec.Frame_Values(1, s), 60.0f);
        EXPECT_FLOAT_EQ(rec.Frame_Values(2, s), 1000.0f);
        // Row 3 is the scanned angle, rising by 0.1 from step to step; row 1 is the time and row 2
        // the monitor.
        EXPECT_FLOAT_EQ(rec.Frame_Values(3, s), 12.345f + 0.1f * float(s - 1));
        EXPECT_EQ(rec.Frame_Values(4, s), 0.0f);
        // Each step adds 100, so pixel 25 of step 3 holds 225, the last number of the listing
        // below.
        for (int k = 1; k <= 25; ++k) EXPECT_EQ(rec.Counts(k, s), float(k + 100 * (s - 1)));
    }
    // The time is summed over the steps, 3 * 60, while the monitor stays that of a single step.
    EXPECT_FLOAT_EQ(rec.Count_Time, 180.0f);
    EXPECT_FLOAT_EQ(rec.Monitor, 1000.0f);
    // This instrument does not fill the control and scan values, so they must stay zero.
    EXPECT_EQ(rec.Control_Values, (std::array<int, 11>{}));
    EXPECT_EQ(rec.Scan_Values, (std::array<float, 3>{}));

    const auto head = numor_fixture::listing([&](int u) { fd::Write_Powder_Numor_Header(rec, u); });
    const std::vector<std::string> expected_head{
        " " + std::string(75, '-'),
        " ---  Header Information about the NUMOR:   4321 of instrument K7P",
        " " + std::string(75, '-'),
        " ",
        "         HEADER: exp_k7p_01   12-Mar-26 10:11:12",
        "          TITLE: Ni powder 300K",
        "      INTRUMENT: K7P",
        "      SCAN_TYPE: 2theta",
        "     SCAN_START:          0.000",
        "     SCAN_STEP :          0.000",
        "      MONITOR:       1000.000",
        "    TIME(seg):        180.000",
        "    Temp-SETPNT:          1.500 Kelvin",
        "    Temp-REGUL.:          1.600 Kelvin",
        "    Temp-SAMPLE:          1.700 Kelvin",
        " Magnetic Field:          0.500",
        " "};
    EXPECT_EQ(head, expected_head);

    const auto info = numor_fixture::listing([&](int u) { fd::Write_Powder_Numor_Info(rec, u); });
    // 31 fixed lines, then for each of the 3 frames 25 counts at ten to a line, which makes 3
    // lines each.
    ASSERT_EQ(info.size(), 31u + 9u);
    EXPECT_EQ(info[1], " ---  Information about the NUMOR:   4321 of instrument K7P");
    EXPECT_EQ(info[4], "         HEADER: exp_k7p_01   12-Mar-26 10:11:12 ");
    EXPECT_EQ(info[6], "      INTRUMENT: K7P         ");
    EXPECT_EQ(info[17], "    TIME(min):        180.000");
    EXPECT_EQ(info[21], "      VOLTMETER:          0.250");
    EXPECT_EQ(info[26], "  Number of frames:      3");
    EXPECT_EQ(info[30], "  Profile with all counts in detector: ");
    EXPECT_EQ(info[31], "       1       2       3       4       5       6       7       8       9      10");
    EXPECT_EQ(info[33], "      21      22      23      24      25");
    EXPECT_EQ(info.back(), "     221     222     223     224     225");

    fd::Powder_Numor_Record header_only;
    fd::Read_Powder_Numor(path, "K7P", header_only, true);
    EXPECT_FALSE(fd::FacilityData_Error);
    // The switch is shared by the whole module and must be off again after the call, or the next
    // read would skip its counts as well.
    EXPECT_FALSE(fd::Read_Header_Only);
    EXPECT_FALSE(header_only.Counts.Allocated);
    EXPECT_FALSE(header_only.Frame_Values.Allocated);
    EXPECT_EQ(numor_fixture::listing([&](int u) { fd::Write_Powder_Numor_Header(header_only, u); })[4], head[4]);
    // The sizes are known from the header although no counts were stored.
    EXPECT_EQ(header_only.N_Pixels, 25);
    EXPECT_EQ(header_only.Conditions, rec.Conditions);
}

// Damaged and truncated copies of the K7P numor: each reports its own failure, and the record
// holds what the reader had read.
TEST_F(PowderNumor, DamagedK7PNumorsReportTheirFailure) {
    // The flag header_read tells whether the damage lies behind the header, in which case the
    // numor must already be in the record.
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> damage;
        std::string message;
        bool header_read;
    };
    const std::vector<Case> cases{
        {"nine I's in a marker", [](auto& l) { l[22] = "IIIIIIIII"; }, "This numor does not correspond with K7P Format",
         false},
        {"another instrument", [](auto& l) { l[4].replace(0, 3, "K7Q"); },
         "This numor does not correspond with K7P Format", true},
        // Only the first of the ten lines of 50 reals.
        {"F block of 5 values", [](auto& l) { l.erase(l.begin() + 13, l.begin() + 22); },
         " The Block F-Type has fewer values than announced", true},
        {"last counts line cut off", [](auto& l) { l.pop_back(); }, " The Block I-Type has fewer values than announced",
         true},
        {"last counts line short", [](auto& l) { l.back().resize(40); },
         " The Block I-Type has fewer values than announced", true},
        {"a bad number", [](auto& l) { l[30].replace(3, 5, "12a45"); },
         " A bad number has been found in Block I-Type, line 31", true},
        {"one count too few", [](auto& l) { l[29] = base::fmt_I(86, 8) + base::fmt_I(0, 8); },
         "Counts problems in Numor format for K7P Instrument", true},
        // The largest I8 fields: a product of header counts far beyond 32 bits.
        {"huge step and pixel counts",
         [](auto& l) {
             // Both fields are eight characters wide, so the text keeps its columns. Their product
             // is near 1e16, while a 32-bit integer ends near 2.1e9.
             l[24].replace(48, 8, "99999999");
             l[26].replace(24, 8, "99999999");
         },
         "Counts problems in Numor format for K7P Instrument", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so the damage does not add up.
        Numor_Text t = numor_fixture::k7p_004321();
        c.damage(t.lines);
        fd::Read_Numor_K7P(put(t), rec);
        EXPECT_TRUE(fd::FacilityData_Error);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(rec.Numor, c.header_read ? 4321 : 0);
        if (!c.header_read) {
            EXPECT_EQ(rec.Instrument, "");
        }
    }
    // The header kept as read, nothing allocated for the damaged counts.
    EXPECT_EQ(rec.N_Pixels, 99999999);
    EXPECT_EQ(rec.N_Frames, 99999999);
    EXPECT_FALSE(rec.Counts.Allocated);
    EXPECT_FALSE(rec.Frame_Values.Allocated);

    for (const std::string& name : {std::string("missing"), std::string("empty")}) {
        // The missing file is never written and the empty one has no lines; both give the same
        // message.
        if (name == "empty") Numor_Text{}.write(dir.file(name));
        fd::Read_Numor_K7P(dir.file(name), rec);
        EXPECT_TRUE(fd::FacilityData_Error);
        EXPECT_EQ(message(), " Problems trying to read the Numor for K7P Instrument in file " + dir.file(name));
        // The record still held the header of the damaged numor, so an empty title shows that it
        // was cleared.
        EXPECT_EQ(rec.Title, "");
    }
}

}  // namespace
