// The detector calibration readers of the powder instruments and their dispatcher, used as an
// outside caller would: calibration files written into a temporary folder, then the record,
// the cell order and the error state checked.
#include <gtest/gtest.h>

#include <fstream>

#include "base/Text.h"
#include "base/Units.h"
#include "tests/zanf/FacilityData_Tools/numor_fixture.h"
#include "zanf/FacilityData_Tools.h"

namespace fd = FacilityData_Tools;

namespace {

// Trailing blanks go and the leading one stays, so expected messages begin with a blank.
std::string message() { return base::trim(fd::FacilityData_Error_Mess); }

// std::to_string writes six decimals, so a value from 0 up to below 10 takes nine characters with
// its blank. The K7P test counts on that width when it overwrites single values.
std::string numbers(int n, float first, float step) {
    std::string s;
    for (int i = 0; i < n; ++i) s += " " + std::to_string(first + step * float(i));
    return s;
}

class Calibration : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the folder and the record start fresh. The
    // flags, the message and K65_Cell_Order belong to fd and carry over from one read to the next.
    numor_fixture::Temp_Folder dir;
    fd::Powder_Calibration_Record cal;
    // Writing under the same name replaces the earlier file, which lets the loops reuse "calib".
    // An empty list makes a file without lines, and the stream is closed by the time the caller
    // gets the path.
    std::string put(const std::vector<std::string>& lines, const std::string& name = "calib") {
        std::ofstream out(dir.file(name));
        for (const auto& l : lines) out << l << '\n';
        return dir.file(name);
    }
    // This is the state after a read that fails before the record is sized: the name is truly
    // empty, not padded with blanks.
    void expect_empty() const {
        EXPECT_EQ(cal.Instrument, "");
        EXPECT_EQ(cal.N_Detectors, 0);
        EXPECT_TRUE(cal.Position.empty());
        EXPECT_FALSE(cal.Efficiency.Allocated);
        EXPECT_FALSE(cal.Active.Allocated);
    }
    // This is the state after a K8Q or K5 section is refused: the padded name and the sizes stay,
    // but the arrays are freed and the loaded flag is down. K7P differs, as it keeps its arrays.
    void expect_released(const char* name, int detectors, int cells) const {
        EXPECT_EQ(cal.Instrument, base::pad(name, 12));
        EXPECT_EQ(cal.N_Detectors, detectors);
        EXPECT_EQ(cal.N_Cells, cells);
        EXPECT_TRUE(cal.Position.empty());
        EXPECT_FALSE(cal.Efficiency.Allocated);
        EXPECT_FALSE(cal.Active.Allocated);
        EXPECT_FALSE(fd::Calibration_Loaded);
    }
};

TEST_F(Calibration, MissingOrEmptyLineFilesGiveTheFileMessageAndAnEmptyRecord) {
    const std::string empty = put({}, "empty");
    for (auto [read, name] : {std::pair{&fd::Read_Calibration_K7P, "K7P"}, std::pair{&fd::Read_Calibration_K8Q, "K8Q"},
                              std::pair{&fd::Read_Calibration_K5, "K5"}}) {
        for (const std::string& file : {dir.file("none"), empty}) {
            // The flag is raised by hand so that the check below proves the reader lowers it,
            // whatever the read before left.
            fd::Calibration_Loaded = true;
            read(file, cal);
            EXPECT_EQ(message(), std::string(" Problems reading Calibration File for ") + name + " Instrument");
            EXPECT_FALSE(fd::Calibration_Loaded);
            expect_empty();
        }
    }
}

TEST_F(Calibration, K7PLines) {
    const std::string positions = numbers(25, 10.0f, 5.0f);
    std::string effic = numbers(25, 1.0f, 0.0f);
    // Value n starts at character 9 * (n - 1), so detector 3 is at 18 and detector 4 at 27. The
    // new texts are nine characters long too, which keeps the later values in place.
    effic.replace(18, 9, " -0.50000");  // detector 3
    effic.replace(27, 9, " 0.000000");  // detector 4
    // The fourth line is no part of the K7P layout and must not disturb the read.
    fd::Read_Calibration_K7P(put({"K7P calibration", positions, effic, "anything 1 2 3"}), cal);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_TRUE(fd::Calibration_Loaded);
    EXPECT_EQ(cal.Instrument, base::pad("K7P", 12));
    EXPECT_EQ(cal.N_Cells, 1);
    EXPECT_EQ(cal.Position[24], 130.0f);
    EXPECT_EQ(cal.Efficiency(1, 3), -0.5f);
    // A negative efficiency is stored as it stands and switches the detector off, while 0 leaves
    // it on. K65 treats 0 differently.
    EXPECT_FALSE(cal.Active(1, 3));
    EXPECT_EQ(cal.Efficiency(1, 4), 0.0f);
    EXPECT_TRUE(cal.Active(1, 4));
    EXPECT_TRUE(cal.Active(1, 25));

    const std::string pos_message = " Problems reading Positions of Detectors for K7P Instrument";
    const std::string eff_message = " Problems reading Efficiency values for Detectors of K7P Instrument";
    struct Case {
        std::vector<std::string> lines;
        std::string message;
        float position_1;
    };
    // Exactly 25 numbers are wanted, so 24 and 26 both fail. "12,5" with 24 more would give 25 if
    // the comma were a decimal sign, and "12\t5" with 23 more would give 25 if a tab separated
    // numbers; neither is accepted.
    const std::vector<Case> cases{
        {{"t", numbers(24, 10.0f, 5.0f), effic}, pos_message, 0.0f},
        {{"t", numbers(26, 10.0f, 5.0f), effic}, pos_message, 0.0f},
        {{"t", "12,5" + numbers(24, 10.0f, 5.0f), effic}, pos_message, 0.0f},
        {{"t", "12\t5" + numbers(23, 10.0f, 5.0f), effic}, pos_message, 0.0f},
        {{"t"}, pos_message, 0.0f},
        {{"t", positions, numbers(24, 1.0f, 0.0f)}, eff_message, 10.0f},
        {{"t", positions}, eff_message, 10.0f},
    };
    for (const Case& c : cases) {
        fd::Read_Calibration_K7P(put(c.lines), cal);
        EXPECT_EQ(message(), c.message) << c.lines.size();
        EXPECT_FALSE(fd::Calibration_Loaded);
        // Past their creation the arrays stay with what was read.
        EXPECT_EQ(cal.N_Detectors, 25);
        ASSERT_EQ(cal.Position.size(), 25u);
        // The first position tells how far the read came: 0 when the positions were refused, 10
        // when they were stored and the efficiencies failed.
        EXPECT_EQ(cal.Position[0], c.position_1);
        // In the first four cases the file has -0.5 for detector 3, so 1.0 shows that the
        // efficiencies are not taken once the positions have failed.
        EXPECT_EQ(cal.Efficiency(1, 3), 1.0f);
        EXPECT_TRUE(cal.Active(1, 3));
    }
}

// A K8Q file: angles in lines of six, one zones line per pair, one efficiency block per
// detector; zones and blocks beyond those given are left out.
std::vector<std::string> k8q_file(const std::vector<std::string>& zones, int blocks,
                                  float (*value)(int detector, int slot)) {
    std::vector<std::string> f{"K8Q calibration", "angles"};
    for (int i = 0; i < 128; i += 6) f.push_back(numbers(std::min(6, 128 - i), float(i), 1.0f));
    f.push_back("efficiencies of the cells");
    for (int d = 1; d <= blocks; ++d)
        for (int s = 1; s <= 128; s += 6) {
            std::string l;
            // The bound 129 stops the last line at slot 128: it starts at 127 and holds two
            // values.
            for (int k = s; k < std::min(s + 6, 129); ++k) l += " " + std::to_string(value(d, k));
            f.push_back(l);
        }
    f.push_back("zones");
    for (const auto& z : zones) f.push_back(z);
    return f;
}

float ones(int, int) { return 1.0f; }
// The value equals its slot, which makes the cell that a slot ends up in visible.
float slots(int, int s) { return float(s); }

TEST_F(Calibration, K8QZonesAndBlocks) {
    struct Case {
        std::string zone;
        std::vector<int> active_1, inactive_1, active_2, inactive_2;
    };
    // The first two numbers bound the cells of the odd detector, the last two those of the even
    // one, counted on from 128. So 139 to 246 means cells 11 to 118 of detector 2. In the second
    // case the end, 128, lies before the start, 129: that is accepted as an empty zone and
    // detector 2 stays off.
    const std::vector<Case> cases{
        {"1 128 129 256", {1, 128}, {}, {1, 128}, {}},
        {"1 128 129 128", {1, 128}, {}, {}, {1, 64, 128}},
        {"11 118 139 246", {11, 118}, {10, 119}, {11, 118}, {10, 119}},
    };
    for (const Case& c : cases) {
        // The second zone line serves detectors 3 and 4. Fewer lines than the 64 pairs are
        // allowed.
        fd::Read_Calibration_K8Q(put(k8q_file({c.zone, "1 128 129 256"}, 128, ones)), cal);
        ASSERT_FALSE(fd::FacilityData_Error) << message();
        EXPECT_TRUE(fd::Calibration_Loaded);
        for (int cell : c.active_1) EXPECT_TRUE(cal.Active(cell, 1)) << c.zone << " " << cell;
        for (int cell : c.inactive_1) EXPECT_FALSE(cal.Active(cell, 1)) << c.zone << " " << cell;
        for (int cell : c.active_2) EXPECT_TRUE(cal.Active(cell, 2)) << c.zone << " " << cell;
        for (int cell : c.inactive_2) EXPECT_FALSE(cal.Active(cell, 2)) << c.zone << " " << cell;
        EXPECT_TRUE(cal.Active(1, 4));
        // Detectors of pairs that no zone line serves stay off.
        EXPECT_FALSE(cal.Active(64, 5));
    }
    EXPECT_EQ(cal.Position[127], 127.0f);

    // The first range must stay within 1 to 128 and the second within 129 to 256, and a line must
    // hold exactly four numbers. Each text breaks one of these rules by the smallest step.
    for (const char* zone : {"0 128 129 256", "1 129 129 256", "1 128 128 256", "1 128 129 257", "1 128 129",
                             "1 128 129 256 1"}) {
        fd::Read_Calibration_K8Q(put(k8q_file({zone}, 128, ones)), cal);
        EXPECT_EQ(message(), " Problems reading active zones for Detectors in K8Q Instrument") << zone;
        expect_released("K8Q", 128, 128);
    }

    // Even detectors take their block from cell 128 down; a negative value switches its cell
    // off inside a zone.
    fd::Read_Calibration_K8Q(put(k8q_file({"1 128 129 256"}, 128, [](int d, int s) {
                                 return d == 1 && s == 7 ? -2.0f : float(s);
                             })),
                             cal);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(cal.Efficiency(1, 1), 1.0f);
    EXPECT_EQ(cal.Efficiency(128, 1), 128.0f);
    // Slot s of an even detector goes to cell 129 - s, so slot 128 lands in cell 1 and slot 1 in
    // cell 128.
    EXPECT_EQ(cal.Efficiency(1, 2), 128.0f);
    EXPECT_EQ(cal.Efficiency(128, 2), 1.0f);
    EXPECT_EQ(cal.Efficiency(7, 1), -2.0f);
    EXPECT_FALSE(cal.Active(7, 1));
    EXPECT_TRUE(cal.Active(8, 1));

    // A file that ends inside a block keeps 1.0 from there on, without a message.
    std::vector<std::string> cut{"zones"};
    // The zones come first here, which shows that the sections need not follow the order of
    // k8q_file. One line for each of the 64 pairs switches on detectors up to 128.
    for (int pair = 1; pair <= 64; ++pair) cut.push_back("1 128 129 256");
    std::vector<std::string> rest = k8q_file({}, 3, slots);
    // This drops the "zones" line and the last 10 lines of block 3, which leaves 12 of its 22
    // lines.
    rest.resize(rest.size() - 1 - 10);
    cut.insert(cut.end(), rest.begin(), rest.end());
    fd::Read_Calibration_K8Q(put(cut), cal);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_TRUE(fd::Calibration_Loaded);
    EXPECT_TRUE(cal.Active(128, 128));
    EXPECT_EQ(cal.Efficiency(1, 2), 128.0f);
    // Slot 6 of block 3 is in the file with the value 6, yet the cell keeps 1.0: a block counts
    // only when it is complete.
    EXPECT_EQ(cal.Efficiency(6, 3), 1.0f);
    EXPECT_EQ(cal.Efficiency(1, 4), 1.0f);
}

TEST_F(Calibration, K8QSectionsRefused) {
    const std::string angles = " Problems reading Angles positions for Detectors in K8Q Instrument";
    const std::string effic = " Problems reading Efficiencies values for Detectors in K8Q Instrument";
    // The list is passed by value, so a case changes its own copy and good stays whole for the
    // next one.
    auto with = [](std::vector<std::string> f, std::size_t line, const std::string& text) {
        f[line] = text;
        return f;
    };
    const auto good = k8q_file({"1 128 129 256"}, 128, ones);
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    };
    const std::vector<Case> cases{
        {with(good, 1, "Angles"), angles},
        {with(good, 2, numbers(7, 0.0f, 1.0f)), angles},
        {with(good, 3, "positions follow"), angles},
        // The angles would run past the 128th.
        {with(good, 23, numbers(3, 0.0f, 1.0f)), angles},
        {with(good, good.size() - 2, "no zone keyword"), " Problems reading Zones values for Detectors in K8Q Instrument"},
        {with(good, 24, "effic"), effic},
        {with(good, 25, numbers(5, 1.0f, 0.0f)), effic},
        {with(good, 25, numbers(7, 1.0f, 0.0f)), effic},
        // A 22nd line of six in one block.
        {with(good, 46, numbers(6, 1.0f, 0.0f)), effic},
        {with(good, 30, ""), effic},
    };
    for (const Case& c : cases) {
        fd::Read_Calibration_K8Q(put(c.lines), cal);
        EXPECT_EQ(message(), c.message);
        expect_released("K8Q", 128, 128);
    }
}

TEST_F(Calibration, K5Sections) {
    // The angle of detector d is 15 * (d - 1), so detector 9 is at 120. The keyword may be
    // indented, and the line starting with # is skipped.
    auto file = [](const std::vector<std::string>& effic) {
        std::vector<std::string> f{"K5 calibration", "  angles of the detectors", "   # detector, angle"};
        for (int d = 1; d <= 9; ++d) f.push_back(std::to_string(d) + " " + std::to_string(15.0 * (d - 1)));
        f.push_back("efficiencies");
        f.insert(f.end(), effic.begin(), effic.end());
        return f;
    };
    for (const std::string& l : std::vector<std::string>{"3 17 0.95", "3.7 17.2 0.95", "   3 17 0.95", "3 17" + std::string(71, ' ') + "0.95"}) {
        fd::Read_Calibration_K5(put(file({"", "  # cells", l})), cal);
        ASSERT_FALSE(fd::FacilityData_Error) << message() << " " << l;
        EXPECT_TRUE(fd::Calibration_Loaded);
        EXPECT_FLOAT_EQ(cal.Efficiency(17, 3), 0.95f) << l;
        EXPECT_EQ(cal.Efficiency(16, 3), 1.0f);
        EXPECT_EQ(cal.Position[8], 120.0f);
    }
    // The negative value is stored and turns off its own cell, not its neighbour. The second entry
    // uses the highest detector and the highest cell.
    fd::Read_Calibration_K5(put(file({"3 17 -1", "9 64 2"})), cal);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(cal.Efficiency(17, 3), -1.0f);
    EXPECT_FALSE(cal.Active(17, 3));
    EXPECT_TRUE(cal.Active(18, 3));
    EXPECT_EQ(cal.Efficiency(64, 9), 2.0f);
    // A number across the 80th character is read from its first part.
    fd::Read_Calibration_K5(put(file({"3 17" + std::string(71, ' ') + "0.95123"})), cal);
    EXPECT_FLOAT_EQ(cal.Efficiency(17, 3), 0.951f);

    const std::string angles = " Problems reading Angles positions for Detectors in K5 Instrument";
    const std::string effic = " Problems reading Efficiencies values for Detectors in K5 Instrument";
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    };
    // Detectors run from 1 to 9 and cells from 1 to 64, and an entry has exactly three numbers.
    // The file with one angle and no efficiency section fails for the efficiencies, so a short
    // list of angles is no error in itself.
    const std::vector<Case> cases{
        // The number starts past the 80th character after the leading blanks.
        {file({"   3 17" + std::string(76, ' ') + "0.95"}), effic},
        {file({"3 17 0.95 1"}), effic},
        {file({"cells of detector 3"}), effic},
        {file({"10 17 0.95"}), effic},
        {file({"3 65 0.95"}), effic},
        {file({"0 17 0.95"}), effic},
        {{"angles", "1 0.0"}, effic},
        {{"Angles", "1 0.0", "effic"}, angles},
        {{"angles", "1 0.0 3", "effic"}, angles},
        {{"angles", "first detector", "effic"}, angles},
    };
    for (const Case& c : cases) {
        fd::Read_Calibration_K5(put(c.lines), cal);
        EXPECT_EQ(message(), c.message) << c.lines.back();
        expect_released("K5", 9, 64);
    }
}

std::vector<std::string> k65_file(const std::string& first, int n) {
    std::vector<std::string> f{first};
    std::string l;
    // Positions fall by one from 99, so cell i is at 100 - i and cell 400 at -300.
    for (int i = 1; i <= n; ++i) l += " " + std::to_string(100 - i);
    f.push_back(l);
    f.push_back(numbers(n, 1.0f, 0.0f));
    return f;
}

TEST_F(Calibration, K65CountsPositionsAndEfficiencies) {
    // The count is the first number between the parentheses, wherever they stand in the line:
    // "(400,12)" gives 400.
    for (const char* first : {"K65 detector (400) cells", "( 400 cells) of K65", "(400,12)"}) {
        fd::Read_Calibration_K65(put(k65_file(first, 400)), cal);
        ASSERT_FALSE(fd::FacilityData_Error) << message() << " " << first;
        EXPECT_EQ(cal.N_Detectors, 400);
        EXPECT_EQ(cal.N_Cells, 1);
        EXPECT_EQ(cal.Position[399], -300.0f);
        // Positions fall with the cell number: the order runs backwards.
        EXPECT_EQ(fd::K65_Cell_Order.front(), 400);
        EXPECT_EQ(fd::K65_Cell_Order.back(), 1);
    }

    // Positions are read across lines until there are three, with commas or blanks between them,
    // and the 99 left over is dropped.
    const std::string path = put({"K65 (3)", "10.0, 5.0", "7.5 99", "2.0 0.0 -1.0"});
    // The second run must give the same values, so nothing of the first may leak into it, and the
    // file has to be closed after each.
    for (int run = 0; run < 2; ++run) {
        fd::Read_Calibration_K65(path, cal);
        ASSERT_FALSE(fd::FacilityData_Error) << message();
        EXPECT_TRUE(fd::Calibration_Loaded);
        EXPECT_EQ(cal.Instrument, base::pad("K65", 12));
        EXPECT_EQ(cal.Position, (std::vector<float>{10.0f, 5.0f, 7.5f}));
        // The order lists the cells by rising position: 5.0 is cell 2, 7.5 is cell 3 and 10.0 is
        // cell 1.
        EXPECT_EQ(fd::K65_Cell_Order, (std::vector<int>{2, 3, 1}));
        // The record holds the reciprocal of the number in the file, so 2.0 becomes 0.5. A 0 is
        // kept as 0 and, unlike in K7P, switches the cell off.
        EXPECT_EQ(cal.Efficiency(1, 1), 0.5f);
        EXPECT_TRUE(cal.Active(1, 1));
        EXPECT_EQ(cal.Efficiency(1, 2), 0.0f);
        EXPECT_FALSE(cal.Active(1, 2));
        EXPECT_EQ(cal.Efficiency(1, 3), -1.0f);
        EXPECT_FALSE(cal.Active(1, 3));
        EXPECT_FALSE(base::file_is_open(path));
    }

    // The efficiencies begin on the line after the last position.
    fd::Read_Calibration_K65(put({"(2)", "1.0 2.0 8.0 8.0", "4.0 4.0"}), cal);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(cal.Efficiency(1, 2), 0.25f);

    // A negative count is no error: it is stored as read, the arrays stay empty and no further
    // lines are needed.
    fd::Read_Calibration_K65(put({"(-3)"}), cal);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(cal.N_Detectors, -3);
    EXPECT_TRUE(cal.Position.empty());
    EXPECT_TRUE(fd::K65_Cell_Order.empty());
}

TEST_F(Calibration, K65Refused) {
    fd::Read_Calibration_K65(put({"(3)", "10 5 7.5", "1 1 1"}), cal);
    ASSERT_FALSE(fd::FacilityData_Error);
    // The order of this good read, 2 3 1, is kept to show that a refused count leaves the shared
    // order untouched.
    const std::vector<int> order = fd::K65_Cell_Order;

    const std::string missing = dir.file("missing.cal");
    // Trailing blanks of the path do not appear in the message.
    fd::Read_Calibration_K65(missing + "   ", cal);
    EXPECT_EQ(message(), " Problems reading Calibration File: " + missing + ", for K65 Instrument");
    expect_empty();

    const std::string count = " Problem reading the number of points of the K65 detector in calibration file: ";
    // The count needs an opening parenthesis before a closing one and a whole number between them.
    // "(3.5)" is refused here, whereas K5 cuts the fractions of its detector and cell numbers.
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{}, {"K65 (400 cells"}, {"K65 ) 3 ("}, {"K65 ( )"}, {"(3.5)", "1 2 3", "1 1 1"},
          // A count the file cannot hold is not allowed to size anything.
          {"(1000000000)", "1 2 3", "1 1 1"}}) {
        const std::string path = put(lines);
        fd::Read_Calibration_K65(path, cal);
        EXPECT_EQ(message(), count + path) << (lines.empty() ? "" : lines[0]);
        expect_empty();
        EXPECT_EQ(fd::K65_Cell_Order, order);
        EXPECT_FALSE(base::file_is_open(path));
    }

    // The third position is looked for on the next line, where "x" ends the read.
    const std::string positions = put({"(3)", "10 5", "x"});
    fd::Read_Calibration_K65(positions, cal);
    EXPECT_EQ(message(), " Problem reading cell positions of K65 detector in calibration file: " + positions);

    const std::string cut = put({"(3)", "10 5 7.5", "2.0 2.0"});
    fd::Read_Calibration_K65(cut, cal);
    EXPECT_EQ(message(), " Problem reading efficiencies of K65 detector in calibration file: " + cut);
    EXPECT_FALSE(fd::Calibration_Loaded);
    // Positions read before the failure stay in the record, and the efficiency that was not
    // reached keeps its 1.0.
    EXPECT_EQ(cal.Position, (std::vector<float>{10.0f, 5.0f, 7.5f}));
    EXPECT_EQ(cal.Efficiency(1, 3), 1.0f);
    // The order is already sized for three cells but still holds zeros, so it must not be used as
    // cell numbers after a failed read.
    EXPECT_EQ(fd::K65_Cell_Order, (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(base::file_is_open(cut));
}

TEST_F(Calibration, DispatchByWholeName) {
    const std::string k65 = put({"(3)", "10 5 7.5", "1 1 1"}, "k65.cal");
    // The name is matched without regard to case.
    fd::Read_Calibration_File(k65, "k65", cal);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(cal.N_Detectors, 3);
    ASSERT_TRUE(fd::Calibration_Loaded);

    // A leading blank, a missing or extra character and a blank inside the name each prevent a
    // match.
    for (const char* name : {" K65", "K6", "K650", "K 65", "XYZ  ", ""}) {
        fd::Read_Calibration_File(k65, name, cal);
        EXPECT_EQ(message(), " Problems reading Calibration File for " + base::trim(name) + " Instrument");
        expect_empty();
        // An unknown name empties the record but leaves the flag as the good K65 read set it, so
        // the flag alone does not tell that the record is filled.
        EXPECT_TRUE(fd::Calibration_Loaded) << name;
    }
    // The last name tried was empty, which leaves two blanks in a row.
    EXPECT_EQ(message(), " Problems reading Calibration File for  Instrument");

    // A failed second read leaves nothing of the first.
    fd::Read_Calibration_File(k65, "K65", cal);
    // This failure comes from a reader and not from the name, yet the three detectors of the K65
    // read must be gone as well.
    fd::Read_Calibration_File(dir.file("none"), "K7P", cal);
    EXPECT_EQ(message(), " Problems reading Calibration File for K7P Instrument");
    expect_empty();
}

}  // namespace
