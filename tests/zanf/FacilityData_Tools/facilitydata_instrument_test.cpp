// The current instrument as a library user sees it: definition files read, written back in
// keyword form, updated in place, the built-in instruments and the instrument listing, on
// files in a private temporary folder.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/Text.h"
#include "base/Units.h"
#include "tests/zanf/FacilityData_Tools/numor_fixture.h"
#include "zanf/FacilityData_Tools.h"

namespace fd = FacilityData_Tools;

namespace {

// Each keyword is on its own line, and block keywords such as RANGE_TIME, UBMAT and DET_ALPHAS
// take the lines that follow. DIM_XY gives 4 horizontal and 3 vertical pixels, so DET_ALPHAS has 3
// rows of 4 numbers. The remark between the two motors' pairs checks that a comment inside a block
// is skipped. Other tests look up some of these lines by their exact text (a UB row, two
// efficiency rows, the DIM_XY prefix), so an edit here must be repeated there.
const std::vector<std::string> T4C{
    "! test instrument",
    "INFO  Test four-circle",
    "NAME  T4C",
    "GEOM  2 Eulerian_4C",
    "BLFR  z-up",
    "DET_TYPE Flat_rect ipsd 3",
    "DIST_DET 488.0",
    "WAVE 1.2",
    "DIM_XY 64.0 64.0 4 3",
    "GAPS_DET 2.0 1.5",
    "TILT_ANGLES 0 0.0002 0",
    "RESOL 0.5",
    "GAM+_LIMITS 0 140",
    "GAM-_LIMITS 0 0",
    "NU_LIMITS -15 15",
    "X_LIMITS 0 40",
    "Z_LIMITS 0 40",
    "NUM_ANG 2",
    "ANG_LIMITS  Name Min Max Offset Velocity",
    " Omega 1.0 49.0 0.5 2.0",
    " Chi 77.0 202.0 0.0 1.0",
    "NUM_DISP 2",
    "DISP_LIMITS",
    " X -10 10 0.1",
    " Z -5 5 0.2",
    "DET_OFF 0.1 0.2 0.3",
    "RANGE_TIME",
    " Omega 2",
    " 10.0 1.0",
    " 20.0 2.0",
    "! between motors",
    " Chi 1",
    " 5.0 0.5",
    "UBMAT",
    " -0.0989455 0.0045075 -0.1588914",
    " 0.0671905 -0.1487497 -0.0460609",
    " -0.1005396 -0.0642365 0.0607861",
    "SETTING 1 0 0 0 1 0 0 0 1",
    "DET_ALPHAS",
    "1.0 1.1 1.2 1.3",
    "0.9 0.8 0.7 0.6",
    "1.0 1.0 1.0 1.0",
};

// The same numbers as the UBMAT rows of T4C and the matrix of the built-in four-circle instrument.
// It is compared with exact equality, so the digits here and in T4C must stay identical.
constexpr fd::Mat3 DEFAULT_UB = {{{-0.0989455f, 0.0045075f, -0.1588914f},
                                  {0.0671905f, -0.1487497f, -0.0460609f},
                                  {-0.1005396f, -0.0642365f, 0.0607861f}}};

// Trailing blanks are kept, which the comparisons against lines padded to 120 characters depend
// on. A file that cannot be opened gives an empty list.
std::vector<std::string> read_lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// An existing file of that name is replaced, and the stream closes on return, so the library can
// open the finished file straight away.
void write_lines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path);
    for (const auto& l : lines) out << l << '\n';
}

// The library's message is a blank-padded text (150 characters where a test checks it raw), so it
// is trimmed before being compared.
std::string message() { return base::trim(fd::FacilityData_Error_Mess); }

// Each test starts from a fresh run's state, in a folder of its own as the current folder.
class Instrument : public ::testing::Test {
protected:
    // The instrument, the orientation and the error are globals of the library and would otherwise
    // carry over from one test to the next. The folder change lets a definition file name a side
    // file without a path, as the ALPHA_FILE cases do.
    void SetUp() override {
        before_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.path);
        fd::Current_Instrm = {};
        fd::Current_Orient = {};
        fd::Current_Instrm_Set = false;
        fd::Clear_FacilityData_Error();
    }
    // This runs before the member dir is destroyed, so the process is no longer inside the
    // temporary folder when its owner goes away.
    void TearDown() override { std::filesystem::current_path(before_); }

    // Loops call this again with the same name; each call replaces the previous contents.
    std::string file(const std::string& name, const std::vector<std::string>& lines) {
        const std::string p = dir.file(name);
        write_lines(p, lines);
        return p;
    }
    // The keyword form (or the listing) of the current instrument, as lines.
    static std::vector<std::string> written(bool keyword_form = true) {
        return numor_fixture::listing([&](int u) {
            if (keyword_form) fd::Write_Current_Instrm(u, fd::Keyword_Form);
            else fd::Write_Current_Instrm(u);
        });
    }
    // The unit is closed before the path is returned, so the text is complete when the caller
    // reads it back. Replace mode lets a test write the same name more than once. In a call like
    // Read_Current_Instrm(write_keyword_file(...)) the argument is evaluated first, so the current
    // instrument is written before the read changes it.
    std::string write_keyword_file(const std::string& name) {
        const std::string p = dir.file(name);
        base::open_unit(60, p, base::OpenMode::Replace);
        fd::Write_Current_Instrm(60, fd::Keyword_Form);
        base::close_unit(60);
        return p;
    }

    numor_fixture::Temp_Folder dir;

private:
    std::filesystem::path before_;
};

// Single floats are compared within a few units in the last place, but arrays and tables must
// match exactly. A value used in a round trip therefore has to survive its printed decimals: a
// tilt of 0.0002 does with five decimals. The orientation lives in Current_Orient and the
// resolution surface is not compared, so a test that needs them checks them itself.
void expect_same_instrument(const fd::Instrument_Record& a, const fd::Instrument_Record& b) {
    EXPECT_EQ(a.INFO, b.INFO);
    EXPECT_EQ(a.NAME, b.NAME);
    EXPECT_EQ(a.GEOM, b.GEOM);
    EXPECT_EQ(a.IGEOM, b.IGEOM);
    EXPECT_EQ(a.BL_FRAME, b.BL_FRAME);
    EXPECT_EQ(a.DIST_UNITS, b.DIST_UNITS);
    EXPECT_EQ(a.ROT_ORDER, b.ROT_ORDER);
    EXPECT_EQ(a.ANGL_UNITS, b.ANGL_UNITS);
    EXPECT_EQ(a.DET_TYPE, b.DET_TYPE);
    EXPECT_EQ(a.IPSD, b.IPSD);
    EXPECT_FLOAT_EQ(a.DIST_DET, b.DIST_DET);
    EXPECT_FLOAT_EQ(a.WAVE, b.WAVE);
    EXPECT_FLOAT_EQ(a.LAMBDA_MIN, b.LAMBDA_MIN);
    EXPECT_FLOAT_EQ(a.LAMBDA_MAX, b.LAMBDA_MAX);
    EXPECT_FLOAT_EQ(a.HORIZ_SIZE, b.HORIZ_SIZE);
    EXPECT_FLOAT_EQ(a.VERT_SIZE, b.VERT_SIZE);
    EXPECT_FLOAT_EQ(a.ANODE_GAP, b.ANODE_GAP);
    EXPECT_FLOAT_EQ(a.CATHODE_GAP, b.CATHODE_GAP);
    EXPECT_EQ(a.HORIZ_PXEL, b.HORIZ_PXEL);
    EXPECT_EQ(a.VERT_PXEL, b.VERT_PXEL);
    EXPECT_EQ(a.TILTED, b.TILTED);
    EXPECT_EQ(a.GN_CENTRE, b.GN_CENTRE);
    EXPECT_EQ(a.TILT_ANGLES, b.TILT_ANGLES);
    EXPECT_EQ(a.SETTING, b.SETTING);
    EXPECT_EQ(a.LIMITS_SET, b.LIMITS_SET);
    EXPECT_EQ(a.GAM_POS_LIMITS, b.GAM_POS_LIMITS);
    EXPECT_EQ(a.GAM_NEG_LIMITS, b.GAM_NEG_LIMITS);
    EXPECT_EQ(a.NU_LIMITS, b.NU_LIMITS);
    EXPECT_EQ(a.X_LIMITS, b.X_LIMITS);
    EXPECT_EQ(a.Z_LIMITS, b.Z_LIMITS);
    EXPECT_FLOAT_EQ(a.RESOL, b.RESOL);
    EXPECT_EQ(a.NUM_ANG, b.NUM_ANG);
    EXPECT_EQ(a.ANG_NAMES, b.ANG_NAMES);
    EXPECT_EQ(a.ANG_LIMITS, b.ANG_LIMITS);
    EXPECT_EQ(a.ANG_OFFSETS, b.ANG_OFFSETS);
    EXPECT_EQ(a.ANG_VELOCITY, b.ANG_VELOCITY);
    EXPECT_EQ(a.NUM_DISP, b.NUM_DISP);
    EXPECT_EQ(a.DISP_NAMES, b.DISP_NAMES);
    EXPECT_EQ(a.DISP_LIMITS, b.DISP_LIMITS);
    EXPECT_EQ(a.DISP_OFFSETS, b.DISP_OFFSETS);
    EXPECT_EQ(a.DET_OFFSET, b.DET_OFFSET);
    EXPECT_EQ(a.RANGE_TIME_SET, b.RANGE_TIME_SET);
    EXPECT_EQ(a.RANGE_TIME.Data, b.RANGE_TIME.Data);
    EXPECT_EQ(a.ALPHAS_SET, b.ALPHAS_SET);
    EXPECT_EQ(a.DET_ALPHAS.Rows, b.DET_ALPHAS.Rows);
    EXPECT_EQ(a.DET_ALPHAS.Cols, b.DET_ALPHAS.Cols);
    EXPECT_EQ(a.DET_ALPHAS.Data, b.DET_ALPHAS.Data);
}

// Three stages build on each other: T4C is loaded, its keyword form is written and read back, and
// that copy is then updated in place. Each stage starts from the globals the previous one left, so
// their order matters.
TEST_F(Instrument, DefinitionFileLoadsWritesBackAndUpdates) {
    const std::string def = file("t4c.def", T4C);
    fd::Read_Current_Instrm(def);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    const fd::Instrument_Record& r = fd::Current_Instrm;
    EXPECT_EQ(base::trim(r.NAME), "T4C");
    EXPECT_EQ(r.IGEOM, 2);
    EXPECT_EQ(base::trim(r.GEOM), "Eulerian_4C");
    EXPECT_EQ(r.IPSD, 3);
    EXPECT_FLOAT_EQ(r.WAVE, 1.2f);
    // A single wavelength closes the band on itself: WAVE 1.2 sets both ends to 1.2.
    EXPECT_FLOAT_EQ(r.LAMBDA_MIN, 1.2f);
    EXPECT_FLOAT_EQ(r.LAMBDA_MAX, 1.2f);
    EXPECT_EQ(r.HORIZ_PXEL, 4);
    EXPECT_EQ(r.VERT_PXEL, 3);
    // GAPS_DET gives the cathode gap first and the anode gap second, so 2.0 1.5 must not end up
    // swapped.
    EXPECT_FLOAT_EQ(r.CATHODE_GAP, 2.0f);
    EXPECT_FLOAT_EQ(r.ANODE_GAP, 1.5f);
    // The only tilt in T4C is 0.0002, which is enough to count; ReaderRules checks that 0.00005 is
    // not.
    EXPECT_TRUE(r.TILTED);
    EXPECT_TRUE(r.LIMITS_SET);
    EXPECT_FLOAT_EQ(r.ANG_OFFSETS[0], 0.5f);
    EXPECT_FLOAT_EQ(r.ANG_OFFSETS[1], 0.0f);
    EXPECT_FLOAT_EQ(r.ANG_VELOCITY[0], 2.0f);
    EXPECT_FLOAT_EQ(r.ANG_VELOCITY[1], 1.0f);
    EXPECT_FLOAT_EQ(r.DISP_OFFSETS[0], 0.1f);
    EXPECT_FLOAT_EQ(r.DISP_OFFSETS[1], 0.2f);
    // Indices start at 1 and run motor, pair, then 1 for the range or 2 for the time. (1, 2, 1) is
    // the range in Omega's second pair, 20.0, and (2, 1, 2) is the time in Chi's first pair, 0.5.
    EXPECT_FLOAT_EQ(r.RANGE_TIME(1, 2, 1), 20.0f);
    EXPECT_FLOAT_EQ(r.RANGE_TIME(2, 1, 2), 0.5f);
    ASSERT_EQ(r.DET_ALPHAS.Rows, 3);
    ASSERT_EQ(r.DET_ALPHAS.Cols, 4);
    // Row first, then column, both from 1: the fourth number of the second row, 0.9 0.8 0.7 0.6.
    EXPECT_FLOAT_EQ(r.DET_ALPHAS(2, 4), 0.6f);
    EXPECT_TRUE(fd::Current_Orient.ORIENT_SET);
    EXPECT_FLOAT_EQ(fd::Current_Orient.WAVE, 1.2f);
    EXPECT_EQ(fd::Current_Orient.Setting_Matrix, Vector3D_Tools::IDENTITY_3);
    EXPECT_EQ(fd::Current_Orient.UB, DEFAULT_UB);
    EXPECT_TRUE(fd::Current_Instrm_Set);

    // The keyword form reads back to the same values.
    const fd::Instrument_Record loaded = fd::Current_Instrm;
    // The record was copied by value just above, because r refers to the global that the next read
    // overwrites.
    const std::string copy = write_keyword_file("copy.def");
    fd::Read_Current_Instrm(copy);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    expect_same_instrument(fd::Current_Instrm, loaded);
    EXPECT_EQ(fd::Current_Orient.UB, DEFAULT_UB);

    // The update rewrites the WAVE value and the three UB rows, nothing else.
    const std::vector<std::string> before = read_lines(copy);
    const fd::Mat3 ub2 = {{{0.1f, 0.0f, 0.0f}, {0.0f, 0.2f, 0.0f}, {0.0f, 0.0f, -0.3f}}};
    fd::Update_Instrm_File(copy, ub2, 1.5f);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    const std::vector<std::string> bak = read_lines(copy + ".bak"), after = read_lines(copy);
    ASSERT_EQ(bak.size(), before.size());
    ASSERT_EQ(after.size(), before.size());
    // Position of the line that is exactly UBMAT; the three matrix rows are the lines ub_at + 1 to
    // ub_at + 3, which the loop exempts from the unchanged check.
    const std::size_t ub_at = std::size_t(std::find(before.begin(), before.end(), "UBMAT") - before.begin());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // The backup holds the old text, with each of these short lines filled with blanks to 120
        // characters. The updated file has the same padding, so unchanged lines can be compared
        // directly with the backup.
        EXPECT_EQ(bak[i], base::pad(before[i], 120));
        // The blank after the keyword keeps a WAVE_LIMITS line from being taken for the
        // wavelength.
        const bool wave = base::starts_with(before[i], "WAVE ");
        const bool row = i > ub_at && i <= ub_at + 3;
        if (wave) {
            EXPECT_EQ(after[i], base::pad("WAVE    1.50000", 120));
        } else if (!row) {
            EXPECT_EQ(after[i], bak[i]) << i;
        }
    }
    const auto ubmat = std::find(after.begin(), after.end(), base::pad("UBMAT", 120));
    ASSERT_NE(ubmat, after.end());
    // Nine decimals show the stored float rather than the typed number: 0.1f prints as 0.100000001
    // and -0.3f as -0.300000012. They are enough to read back the identical float, which the exact
    // comparison with ub2 after the next read relies on.
    EXPECT_EQ(ubmat[1], base::pad("     0.100000001     0.000000000     0.000000000", 120));
    EXPECT_EQ(ubmat[3], base::pad("     0.000000000     0.000000000    -0.300000012", 120));
    // The update also changes the orientation in memory, before the file is read again.
    EXPECT_EQ(fd::Current_Orient.UB, ub2);
    EXPECT_FLOAT_EQ(fd::Current_Orient.WAVE, 1.5f);
    fd::Read_Current_Instrm(copy);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(fd::Current_Orient.UB, ub2);
    EXPECT_FLOAT_EQ(fd::Current_Orient.WAVE, 1.5f);
    EXPECT_FLOAT_EQ(fd::Current_Instrm.WAVE, 1.5f);

    // The orientation stored is the instrument's SETTING times the new matrix.
    fd::Current_Instrm.SETTING = {{{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    fd::Update_Instrm_File(copy, ub2, 1.5f);
    // This SETTING exchanges the first two rows: row 1 of the product is row 2 of ub2, (0, 0.2,
    // 0), and row 2 is row 1 of ub2, (0.1, 0, 0). The third row stays. Multiplying in the other
    // order would exchange columns instead and fail here.
    const fd::Mat3 swapped = {{{0.0f, 0.2f, 0.0f}, {0.1f, 0.0f, 0.0f}, {0.0f, 0.0f, -0.3f}}};
    EXPECT_EQ(fd::Current_Orient.UB, swapped);
    EXPECT_EQ(fd::Current_Orient.Setting_Matrix, fd::Current_Instrm.SETTING);
}

// Each case is a small definition file and a check that looks at the globals after a successful
// read. The checks capture nothing, so a new case needs only its label, its lines and its
// expectations.
TEST_F(Instrument, ReaderRules) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::function<void()> check;
    };
    const std::vector<Case> cases{
        {"comments only: defaults, orientation untouched",
         {"! a", "", "   # b"},
         [] {
             // A file with nothing but remarks and blank lines is a valid one: the read succeeds
             // and the default values stand. The orientation still has the 9.0 set before the
             // read, since no matrix was given.
             EXPECT_EQ(base::trim(fd::Current_Instrm.INFO), "Current_Instrument");
             EXPECT_EQ(base::trim(fd::Current_Instrm.GEOM), "Eulerian_4C");
             EXPECT_FLOAT_EQ(fd::Current_Instrm.WAVE, 0.5f);
             EXPECT_FLOAT_EQ(fd::Current_Instrm.ANG_VELOCITY[14], 1.0f);
             EXPECT_FLOAT_EQ(fd::Current_Orient.WAVE, 9.0f);
         }},
        {"lower-case keyword",
         {"wave 1.2"},
         [] {
             EXPECT_FLOAT_EQ(fd::Current_Instrm.WAVE, 1.2f);
             EXPECT_FLOAT_EQ(fd::Current_Instrm.LAMBDA_MAX, 1.2f);
         }},
        {"band gives half its width to the UB matrix",
         {"WAVE_LIMITS 1.0 3.0", "UBMAT", "1 0 0", "0 1 0", "0 0 1"},
         [] {
             EXPECT_FLOAT_EQ(fd::Current_Instrm.LAMBDA_MIN, 1.0f);
             EXPECT_FLOAT_EQ(fd::Current_Instrm.LAMBDA_MAX, 3.0f);
             EXPECT_FLOAT_EQ(fd::Current_Instrm.WAVE, 0.5f);
             EXPECT_FLOAT_EQ(fd::Current_Orient.WAVE, 1.0f);
         }},
        {"no wavelength: the load's own, rows continued across lines, setting applied",
         {"UBMAT", "1 0", "0", "0 1 0 77", "0 0 1", "SETTING 0 1 0 1 0 0 0 0 1"},
         [] {
             EXPECT_FLOAT_EQ(fd::Current_Orient.WAVE, 0.5f);
             // The first row is collected from two lines, and the surplus 77 on the second row's
             // line is dropped instead of starting the third row. SETTING comes after UBMAT in the
             // file and still takes part in the product. As the matrix read is the identity, the
             // product equals the setting itself.
             const fd::Mat3 s = {{{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
             EXPECT_EQ(fd::Current_Orient.UB, s);
             EXPECT_EQ(fd::Current_Orient.Setting_Matrix, s);
         }},
        {"singular UB",
         {"UBMAT", "1 1 0", "1 1 0", "0 0 1"},
         [] {
             // The first two rows are equal, so no inverse exists. This is not a read error: the
             // matrix is stored and its inverse is left all zeros.
             EXPECT_TRUE(fd::Current_Orient.ORIENT_SET);
             EXPECT_EQ(fd::Current_Orient.UBINV, fd::Mat3{});
         }},
        {"geometry code and name", {"GEOM 3 Laue"}, [] {
             EXPECT_EQ(fd::Current_Instrm.IGEOM, 3);
             EXPECT_EQ(fd::Current_Instrm.GEOM, base::pad("Laue", 15));
         }},
        {"geometry without a code", {"GEOM Kappa cradle of sixteen"}, [] {
             // Without a leading number the code is 0 and the whole text is the name, cut to 15
             // characters: "Kappa cradle of sixteen" loses its last word.
             EXPECT_EQ(fd::Current_Instrm.IGEOM, 0);
             EXPECT_EQ(fd::Current_Instrm.GEOM, "Kappa cradle of");
         }},
        {"detector type without ipsd, small tilt", {"DET_TYPE Flat", "TILT_ANGLES 0 0.00005 0"}, [] {
             EXPECT_EQ(fd::Current_Instrm.IPSD, 2);
             EXPECT_FALSE(fd::Current_Instrm.TILTED);
         }},
        {"limits without Z", {"GAM-_LIMITS 0 10", "NU_LIMITS -1 1", "X_LIMITS 0 1"}, [] {
             // GAM+_LIMITS and Z_LIMITS are both absent here and the flag stays false; T4C gives
             // all five ranges and gets it set.
             EXPECT_FALSE(fd::Current_Instrm.LIMITS_SET);
         }},
        {"efficiencies from a side file, rows continued across lines",
         {"DIM_XY 1 1 3 2", "ALPHA_FILE eff side.dat"},
         [] {
             // DIM_XY gives 3 columns and 2 rows. The side file's first row is gathered from "1 2"
             // and "3", the second is 4 5 6, and the surplus 99 is dropped. Data is stored column
             // by column, so the rows 1 2 3 and 4 5 6 appear as 1, 4, 2, 5, 3, 6. The blank in the
             // file's name belongs to the name.
             const auto& a = fd::Current_Instrm.DET_ALPHAS;
             ASSERT_EQ(a.Rows, 2);
             ASSERT_EQ(a.Cols, 3);
             EXPECT_EQ(a.Data, (std::vector<float>{1, 4, 2, 5, 3, 6}));
             EXPECT_TRUE(fd::Current_Instrm.ALPHAS_SET);
             EXPECT_EQ(base::trim(fd::Current_Instrm.ALPHA_FILE), "eff side.dat");
         }},
        {"second resolution surface replaces the first",
         {"RESOLUTION_SURFACE 1 1", "7", "RESOLUTION_SURFACE 2 1", "8", "9"},
         [] {
             EXPECT_TRUE(fd::Current_Instrm.RESOL_SURF_SET);
             // The new size and values take over completely: 8 and 9 in two rows, with nothing
             // left of the earlier 7.
             EXPECT_EQ(fd::Current_Instrm.RS_NROW, 2);
             EXPECT_EQ(fd::Current_Instrm.RESOLUTION_SURFACE.Data, (std::vector<float>{8, 9}));
         }},
    };
    // The side file must exist before the loop reaches the case that names it; it is found because
    // SetUp made this folder the current one.
    write_lines(dir.file("eff side.dat"), {"1 2", "3", "4 5 6 99"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fd::Current_Instrm = {};
        // The wavelength 9.0 with the identity is a marker: no case file contains 9.0, so finding
        // it after the read shows that the orientation was not stored again.
        fd::Set_Current_UB(9.0f, Vector3D_Tools::IDENTITY_3);
        fd::Clear_FacilityData_Error();
        fd::Read_Current_Instrm(file("case.def", c.lines));
        ASSERT_FALSE(fd::FacilityData_Error) << message();
        c.check();
    }
}

// Every damaged file is read twice, once with Current_Instrm_Set false and once with it true,
// because a failed read must leave the flag as it found it. The instrument record itself may be
// partly filled by then; what must survive is the orientation.
TEST_F(Instrument, DamagedFilesFailAndKeepTheOrientation) {
    // Returns T4C up to and including the given line, which cuts a block in the middle: after the
    // second UB row the third is missing, after the second efficiency row likewise. The text must
    // match a T4C line exactly, or the whole valid file comes back and the case no longer fails.
    auto t4c_until = [](const std::string& last) {
        std::vector<std::string> l;
        for (const auto& line : T4C) {
            l.push_back(line);
            if (line == last) break;
        }
        return l;
    };
    // The loop writes every case under the name t4c.def, so one prefix serves all messages that
    // quote the definition file.
    const std::string e = "Error in file: " + dir.file("t4c.def");
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    };
    // Several keywords depend on a count given earlier in the file. ANG_LIMITS followed by NUM_ANG
    // fails although the count is there, because the reader takes the lines in order.
    const std::vector<Case> cases{
        {{"WAVE"}, e + ", reading the wavelength"},
        {{"ANG_LIMITS", "NUM_ANG 2"}, e + ", Number of angular motors missing!"},
        {t4c_until(" 0.0671905 -0.1487497 -0.0460609"), e + ", reading the UB-matrix"},
        {t4c_until("0.9 0.8 0.7 0.6"), e + ", reading the efficiency of 2D-detector"},
        {{"DET_TYPE Flat ipsd"}, e + ", reading the type of detector (ipsd)"},
        {{"ALPHA_FILE eff.dat"}, "Error the alpha file: eff.dat, does not exist!"},
        {{"NUM_ANG 16", "ANG_LIMITS"}, e + ", reading the angular names, limits, offsets and velocities"},
        {{"NUM_DISP 11", "DISP_LIMITS"}, e + ", reading the displacement limits"},
        {{"NUM_DISP 0", "DISP_LIMITS"}, e + ", Number of displacement motors missing!"},
        {{"RANGE_TIME"}, e + ", the number of angular motors is needed before giving range_time values"},
        {{"NUM_ANG 1", "RANGE_TIME", "Omega 11", "1 1", "2 2"}, e + ", reading pairs range - time for motor: Omega 11"},
        {{"NUM_ANG 1", "RANGE_TIME", "Omega"}, e + ", reading name of motor and number of pairs range - time"},
        {{"DIM_XY 1 1 100000 100000", "DET_ALPHAS"}, e + ", reading the efficiency of 2D-detector"},
        {{"RESOLUTION_SURFACE 100000 100000"}, e + ", reading the resolution surface of 2D-detector"},
        // Sizes within the largest table, but far beyond what the few bytes left of the file
        // can hold: refused before the arrays are made.
        {{"DIM_XY 1 1 4000 4000", "DET_ALPHAS", "1 2 3"}, e + ", reading the efficiency of 2D-detector"},
        {{"RESOLUTION_SURFACE 4000 4000", "1 2 3"}, e + ", reading the resolution surface of 2D-detector"},
        {{"NUM_ANG 3000000", "RANGE_TIME", "Omega 1", "1 1"}, e + ", reading section of pairs range - time"},
    };
    for (bool set_before : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.message);
            fd::Current_Instrm = {};
            fd::Current_Instrm_Set = set_before;
            fd::Set_Current_UB(9.0f, Vector3D_Tools::IDENTITY_3);
            fd::Clear_FacilityData_Error();
            fd::Read_Current_Instrm(file("t4c.def", c.lines));
            EXPECT_TRUE(fd::FacilityData_Error);
            EXPECT_EQ(message(), c.message);
            EXPECT_EQ(fd::Current_Instrm_Set, set_before);
            EXPECT_FLOAT_EQ(fd::Current_Orient.WAVE, 9.0f);
            EXPECT_EQ(fd::Current_Orient.UB, Vector3D_Tools::IDENTITY_3);
            // A refused size must not leave a large table behind. 4000 x 4000 would be 16 million
            // numbers, for a file that holds three.
            EXPECT_FALSE(fd::Current_Instrm.DET_ALPHAS.Allocated && fd::Current_Instrm.DET_ALPHAS.Rows > 1000);
            EXPECT_FALSE(fd::Current_Instrm.RESOLUTION_SURFACE.Rows > 1000);
            EXPECT_LT(fd::Current_Instrm.RANGE_TIME.Data.size(), std::size_t(1000));
        }
    }
    fd::Current_Instrm_Set = false;
    fd::Clear_FacilityData_Error();
    fd::Read_Current_Instrm(dir.file("none.def") + "   ");
    EXPECT_EQ(message(), "Error opening the file: " + dir.file("none.def"));
    EXPECT_FALSE(fd::Current_Instrm_Set);
    // Every unit the reader opened is closed again.
    EXPECT_FALSE(base::file_is_open(dir.file("t4c.def")));
}

// A reader that took a read error for the end of the file would see no lines and succeed with the
// defaults, just as the file with only comments does. The failure must therefore be reported with
// the line it happened on.
TEST_F(Instrument, UnreadableLineIsAFailureNotTheEnd) {
    // Reading this file from its start is refused by the system with an input error.
    std::ifstream probe("/proc/self/mem");
    // The file exists on Linux only, so elsewhere the test is skipped rather than failed.
    if (!probe) GTEST_SKIP() << "no /proc/self/mem";
    fd::Read_Current_Instrm("/proc/self/mem");
    EXPECT_TRUE(fd::FacilityData_Error);
    EXPECT_EQ(message(), "Error in file: /proc/self/mem, reading line 1");
    EXPECT_FALSE(fd::Current_Instrm_Set);
}

TEST_F(Instrument, KeywordFormOfAwkwardValuesReadsBack) {
    fd::Set_Default_Instrm();
    fd::Instrument_Record& r = fd::Current_Instrm;
    r.GN_CENTRE = {120.0f, -1.5f};
    r.TILT_ANGLES = {0.0f, -1.0f, -0.12345f};
    r.DIST_DET = 1234.5f;
    r.CATHODE_GAP = 150.0f;
    // The type text already contains "ipsd 4". The written line must show it once, whereas for the
    // built-in instrument, whose line is checked further down, the form ends in "ipsd   2".
    r.DET_TYPE = base::pad("Flat_rect ipsd 4", 30);
    r.IPSD = 4;
    r.ANG_LIMITS[0] = {-12345.67f, 99999.0f};
    std::vector<std::string> lines = written();
    // Gives the first line starting with the key, or an empty string if there is none, so a
    // missing line shows up as a failed comparison.
    auto line_of = [&](const std::string& key) {
        for (const auto& l : lines)
            if (base::starts_with(l, key)) return l;
        return std::string();
    };
    EXPECT_EQ(line_of("GN_CENTRE"), "GN_CENTRE    120.0000 -1.50000");
    EXPECT_EQ(line_of("TILT_ANGLES"), "TILT_ANGLES  0.00000 -1.00000 -0.12345");
    EXPECT_EQ(line_of("DIST_DET"), "DIST_DET  1234.500");
    EXPECT_EQ(line_of("GAPS_CA_AN"), "GAPS_CA_AN   150.0000  2.0000");
    EXPECT_EQ(line_of("DET_TYPE"), "DET_TYPE Flat_rect ipsd 4");
    EXPECT_EQ(line_of("      2Theta"), "      2Theta       -12345.7 99999.00    0.0000    1.0000");
    // A copy is needed here because r is a reference to the global and changes with every read.
    const fd::Instrument_Record before = r;

    // The second cycle writes what the first one read, so a text that grew or shifted with each
    // round trip would be caught.
    for (int cycle = 0; cycle < 2; ++cycle) {
        fd::Read_Current_Instrm(write_keyword_file("awkward.def"));
        ASSERT_FALSE(fd::FacilityData_Error) << message();
    }
    // The name begins with a digit, yet the 4 must stay part of the name and the code must still
    // be the 2 written before it.
    EXPECT_EQ(fd::Current_Instrm.GEOM, "4C-Diff High-Ch");
    EXPECT_EQ(fd::Current_Instrm.IGEOM, 2);
    EXPECT_EQ(fd::Current_Instrm.DET_TYPE, before.DET_TYPE);
    EXPECT_EQ(fd::Current_Instrm.IPSD, 4);
    EXPECT_EQ(fd::Current_Instrm.GN_CENTRE, before.GN_CENTRE);
    EXPECT_EQ(fd::Current_Instrm.TILT_ANGLES, before.TILT_ANGLES);
    EXPECT_FLOAT_EQ(fd::Current_Instrm.DIST_DET, 1234.5f);
    EXPECT_FLOAT_EQ(fd::Current_Instrm.CATHODE_GAP, 150.0f);
    // The tolerance allows for the decimal lost in writing: -12345.67 went into the file as
    // -12345.7.
    EXPECT_NEAR(fd::Current_Instrm.ANG_LIMITS[0][0], -12345.7f, 0.01f);

    // A Laue instrument keeps its wavelength band.
    fd::Set_Default_Instrm(fd::Laue, std::array<float, 2>{0.8f, 3.2f});
    fd::Current_Instrm.VERT_PXEL = fd::Current_Instrm.HORIZ_PXEL = 2;
    fd::Read_Current_Instrm(write_keyword_file("laue.def"));
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_FLOAT_EQ(fd::Current_Instrm.LAMBDA_MIN, 0.8f);
    EXPECT_FLOAT_EQ(fd::Current_Instrm.LAMBDA_MAX, 3.2f);
    EXPECT_FLOAT_EQ(fd::Current_Instrm.WAVE, 2.0f);
}

TEST_F(Instrument, BuiltInFourCircle) {
    fd::Set_Default_Instrm();
    EXPECT_TRUE(fd::Current_Instrm_Set);
    EXPECT_FLOAT_EQ(fd::Current_Orient.WAVE, 0.71f);
    EXPECT_EQ(fd::Current_Orient.UB, DEFAULT_UB);
    const std::vector<std::string> k = written();
    // The whole layout is pinned: 17 lines up to the first UB row, the 2 other UB rows, 12 lines
    // from SETTING to DET_ALPHAS and 32 efficiency rows make 63. A line added to the writer shifts
    // the fixed positions used below.
    ASSERT_EQ(k.size(), 63u);
    const std::vector<std::string> head{
        base::pad("INFO Default 4-cercles diffractrometer", 85),
        "NAME 4C-Diff     ",
        "GEOM   2  4C-Diff High-Ch",
        "BLFR z-up  ",
        "ROT_ORDER xyz",
        "DIST_UNITS mm  ",
        "ANGL_UNITS deg ",
        "DET_TYPE Flat_rect ipsd   2",
        "DIST_DET  488.000",
        "DIM_XZP       64.000  64.000   32   32",
        "GAPS_CA_AN    2.0000  2.0000",
        "WAVE         0.71000",
        "GN_CENTRE    0.00000 0.00000",
        "TILT_ANGLES  0.00000 0.00000 0.00000",
        "RESOL        0.50000",
        "UBMAT",
        "  -0.098945498   0.004507500  -0.158891395",
    };
    EXPECT_EQ(std::vector<std::string>(k.begin(), k.begin() + 17), head);
    const std::vector<std::string> middle{
        "SETTING     1.0   0.0   0.0   0.0   1.0   0.0   0.0   0.0   1.0",
        "NUM_ANG     4",
        "NUM_DISP    0",
        "ANG_LIMITS         Min      Max    Offset  Velocity(deg/s)",
        "      2Theta          2.00  130.00    0.0000    1.0000",
        "      Omega           1.00   49.00    0.0000    1.0000",
        "      Chi            77.00  202.00    0.0000    1.0000",
        "      Phi          -180.00  180.00    0.0000    1.0000",
        "",
        " => No resolution surface has been provided",
        "DET_OFF     0.0000    0.0000    0.0000",
        "DET_ALPHAS",
    };
    EXPECT_EQ(std::vector<std::string>(k.begin() + 19, k.begin() + 31), middle);
    std::string ones;
    for (int i = 0; i < 32; ++i) ones += "  1.0000";
    for (std::size_t i = 31; i < 63; ++i) EXPECT_EQ(k[i], ones);

    const std::vector<std::string> l = written(false);
    ASSERT_GE(l.size(), 3u);
    // UB against its inverse (numpy.linalg.inv of the default matrix: -2.822418, 2.336033,
    // -5.607502 in its first row).
    const auto wave = std::find(l.begin(), l.end(), "  WAVELENGTH:  0.7100 angstroms");
    ASSERT_NE(wave, l.end());
    // The first matrix row stands four lines above the wavelength, with the UB values on the left
    // and the first row of the inverse on the right.
    EXPECT_EQ(wave[-4], "    -0.098945   0.004508  -0.158891           -2.82242    2.33603   -5.60750");
    EXPECT_EQ(l.back(), " => No resolution surface has been provided");
}

TEST_F(Instrument, ListingOfALoadedInstrument) {
    fd::Read_Current_Instrm(file("t4c.def", T4C));
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    const std::vector<std::string> l = written(false);
    // Returns up to n lines beginning with the first exact match, or nothing if the line is
    // absent. Comparing the block as a whole also checks that its lines directly follow one
    // another.
    auto after = [&](const std::string& line, std::size_t n) {
        const auto at = std::find(l.begin(), l.end(), line);
        return at == l.end() ? std::vector<std::string>{} : std::vector<std::string>(at, std::min(l.end(), at + long(n)));
    };
    EXPECT_EQ(after("  DIST_SDETR:  488.000 mm  ", 1).size(), 1u);
    EXPECT_EQ(after("  NUMBER_ANG:     2", 3),
              (std::vector<std::string>{"  NUMBER_ANG:     2",
                                        "  Names of Angular Motors, Limits (Min-Max), Offsets and velocities (deg/s):   ",
                                        "         Omega           1.000   49.000    0.500    2.000"}));
    EXPECT_EQ(after("  NUMBER_DISP:     2", 4),
              (std::vector<std::string>{"  NUMBER_DISP:     2",
                                        "  Names of Displacement Motors, Limits (Min-Max) and Offsets:   ",
                                        "         X             -10.000   10.000    0.100",
                                        "         Z              -5.000    5.000    0.200"}));
    EXPECT_EQ(after("RANGE_TIME:", 6),
              (std::vector<std::string>{"RANGE_TIME:", "            Omega          2", "               10.0000    1.0000",
                                        "               20.0000    2.0000", "            Chi            1",
                                        "                5.0000    0.5000"}));
    EXPECT_EQ(std::vector<std::string>(l.end() - 2, l.end()),
              (std::vector<std::string>{"", " => No resolution surface has been provided"}));
}

TEST_F(Instrument, BuiltInLaueAndTheNeutralInstrument) {
    fd::Set_Default_Instrm(fd::Laue);
    const fd::Instrument_Record& r = fd::Current_Instrm;
    EXPECT_FLOAT_EQ(r.LAMBDA_MIN, 0.7f);
    EXPECT_FLOAT_EQ(r.LAMBDA_MAX, 5.5f);
    EXPECT_EQ(r.DET_ALPHAS.Rows, 1980);
    EXPECT_EQ(r.DET_ALPHAS.Cols, 2560);
    // The last element of a table indexed from 1; reading it checks that the efficiencies of 1
    // reach the far corner.
    EXPECT_FLOAT_EQ(r.DET_ALPHAS(1980, 2560), 1.0f);
    EXPECT_FLOAT_EQ(fd::Current_Orient.WAVE, 2.0f);
    const std::vector<std::string> k = written();
    auto has = [](const std::vector<std::string>& lines, const std::string& start) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return base::starts_with(l, start); });
    };
    // The keyword form of a Laue instrument leaves out the matrix and the 1980 x 2560
    // efficiencies, although both are held in memory. The listing below does show the matrix.
    EXPECT_FALSE(has(k, "UBMAT"));
    EXPECT_FALSE(has(k, "DET_ALPHAS"));
    EXPECT_TRUE(has(k, "WAVE_LIMITS    0.700   5.500"));
    const std::vector<std::string> l = written(false);
    EXPECT_TRUE(has(l, "  LAMBDA_MIN:    0.700 Angstroms"));
    EXPECT_TRUE(has(l, "  LAMBDA_MAX:    5.500 Angstroms"));
    EXPECT_FALSE(has(l, "  WAVELENGTH:"));
    EXPECT_TRUE(has(l, "       ORIENTATION MATRIX  UB"));

    // A fresh run's neutral instrument is not a set one: the update refuses it.
    fd::Current_Instrm_Set = false;
    // Resets the record to its defaults but does not mark an instrument as set, which is why the
    // following update is refused.
    fd::Init_Current_Instrm();
    EXPECT_EQ(base::trim(fd::Current_Instrm.GEOM), "Eulerian_4C");
    EXPECT_EQ(fd::Current_Instrm.DET_ALPHAS.Rows, 1980);  // the tables stay
    const std::string def = file("t4c.def", T4C);
    fd::Update_Instrm_File(def, DEFAULT_UB, 1.0f);
    EXPECT_EQ(fd::FacilityData_Error_Mess, base::pad(" Current Instrument not set! (call subroutine: Read_Current_Instrm) ", 150));
    // The refusal comes before any file is touched, so no backup has been made.
    EXPECT_FALSE(std::filesystem::exists(def + ".bak"));
}

TEST_F(Instrument, UpdateAppendsWhatTheFileLacks) {
    // The update refuses to work without a set instrument, so one is installed first.
    fd::Set_Default_Instrm();
    const fd::Mat3 ub = Vector3D_Tools::IDENTITY_3;
    const std::string row1 = base::pad("     1.000000000     0.000000000     0.000000000", 120);
    const std::string row3 = base::pad("     0.000000000     0.000000000     1.000000000", 120);
    struct Case {
        std::vector<std::string> lines;
        // An empty string marks a line that is counted but not compared, here the middle matrix
        // row. The other lines are compared after padding to 120 characters.
        std::vector<std::string> expected;
    };
    // A commented-out WAVE and a WAVE_LIMITS line do not count as the wavelength entry, so the
    // first case gains five lines. In the last case the single matrix row is replaced and two are
    // added, taking the file from 3 lines to 6.
    const std::vector<Case> cases{
        // Neither entry: WAVE, then the matrix.
        {{"NAME x", "! WAVE 3.0", "WAVE_LIMITS 1 2"},
         {"NAME x", "! WAVE 3.0", "WAVE_LIMITS 1 2", "WAVE    2.00000", "UBMAT", row1, "", row3}},
        // An indented lower-case WAVE keeps its indentation and keyword.
        {{"  wave 0.7", "UBMAT", "1 2 3", "4 5 6", "7 8 9", "NAME y"},
         {"  wave    2.00000", "UBMAT", row1, "", row3, "NAME y"}},
        // A matrix at the end: its missing rows are added, then the WAVE line.
        {{"NAME z", "UBMAT", "1 2 3"}, {"NAME z", "UBMAT", row1, "", row3, "WAVE    2.00000"}},
    };
    for (const auto& c : cases) {
        const std::string p = file("upd.def", c.lines);
        fd::Clear_FacilityData_Error();
        fd::Update_Instrm_File(p, ub, 2.0f);
        ASSERT_FALSE(fd::FacilityData_Error) << message();
        const std::vector<std::string> got = read_lines(p);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            if (!c.expected[i].empty()) {
                EXPECT_EQ(got[i], base::pad(c.expected[i], 120)) << i;
            }
    }
    // The rewritten file keeps its permissions.
    const std::string p = file("mode.def", {"WAVE 1"});
    ::chmod(p.c_str(), 0640);
    fd::Update_Instrm_File(p, ub, 2.0f);
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    // The mask leaves only the permission bits. With the common umask of 022 a newly made file
    // would be 0644, so a rewrite that forgot the old mode would show.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    fd::Update_Instrm_File(dir.file("missing.def"), ub, 2.0f);
    EXPECT_EQ(message(), "Error opening the file: " + dir.file("missing.def") + " => ZERO lines found!");
}

// Lines longer than the 120 characters used for padding must pass through the update uncut, or the
// efficiency table could no longer be read back.
TEST_F(Instrument, UpdateKeepsLongEfficiencyRowsWhole) {
    // A 32 x 32 detector: its keyword form holds efficiency rows of 32 x 8 = 256 characters.
    std::vector<std::string> lines;
    for (const std::string& l : T4C) {
        // Copying stops at T4C's first efficiency row, which leaves DET_ALPHAS as the last line so
        // that the 32 generated rows can follow it.
        if (l == "1.0 1.1 1.2 1.3") break;
        lines.push_back(base::starts_with(l, "DIM_XY") ? "DIM_XY 64.0 64.0 32 32" : l);
    }
    for (int j = 0; j < 32; ++j) {
        std::string row;
        for (int i = 0; i < 32; ++i) {
            row += ' ';
            // Every pixel gets its own value, from 1.000 to 2.023 in steps of 0.001, so a lost or
            // shifted number cannot go unnoticed. Three decimals also survive the four that the
            // keyword form writes, which makes the exact comparison at the end possible.
            row += std::to_string(1.0 + 0.001 * (32 * j + i));
        }
        lines.push_back(row);
    }
    fd::Read_Current_Instrm(file("t4c.def", lines));
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    const fd::Instrument_Record loaded = fd::Current_Instrm;
    ASSERT_EQ(loaded.DET_ALPHAS.Data.size(), 1024u);
    const std::string p = write_keyword_file("upd.def");
    const std::vector<std::string> before = read_lines(p);
    // Makes sure that the file really contains rows over the padding width; without them the
    // checks below would prove nothing.
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](const std::string& l) { return l.size() == 256; }));

    const fd::Mat3 ub2 = {{{0.1f, 0.0f, 0.0f}, {0.0f, 0.2f, 0.0f}, {0.0f, 0.0f, -0.3f}}};
    fd::Update_Instrm_File(p, ub2, 1.5f);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    const std::vector<std::string> bak = read_lines(p + ".bak"), after = read_lines(p);
    ASSERT_EQ(bak.size(), before.size());
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Trimmed on both sides, because short lines gain padding in the backup while long ones
        // keep their length.
        EXPECT_EQ(base::trim(bak[i]), base::trim(before[i])) << i;
        // The rewritten WAVE line and UB rows are shorter than this, so the long lines must come
        // through character for character.
        if (before[i].size() > 120) {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    }
    fd::Read_Current_Instrm(p);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(fd::Current_Instrm.DET_ALPHAS.Data, loaded.DET_ALPHAS.Data);
    EXPECT_EQ(fd::Current_Orient.UB, ub2);
    EXPECT_FLOAT_EQ(fd::Current_Instrm.WAVE, 1.5f);
}

TEST_F(Instrument, FailedRewriteLeavesTheFileWhole) {
    struct Case {
        rlim_t cap;
        std::string message;  // after the file's name
        // True when the failure comes while the backup is being written, so that the older backup
        // must remain. It also selects which of the two messages is expected.
        bool backup_kept;
    };
    // 500 bytes: the backup (3 lines of 120) fits, the new file (8 lines) does not. 200
    // bytes: not even the backup, and the earlier backup stays.
    const Case cases[] = {{500, " (File too large)", false}, {200, ".bak (File too large)", true}};
    for (const Case& c : cases) {
        fd::Set_Default_Instrm();
        // A folder of its own for each case lets the last check count the entries and notice a
        // leftover temporary file.
        const std::string sub = dir.file("upd" + std::to_string(c.cap));
        std::filesystem::create_directory(sub);
        const std::string p = sub + "/short.def";
        const std::vector<std::string> lines{"NAME a", "NAME b", "NAME c"};
        write_lines(p, lines);
        write_lines(p + ".bak", {"earlier backup"});
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        // Only the soft limit is lowered. The hard limit stays, so the process can raise the soft
        // one again without privileges.
        small.rlim_cur = c.cap;
        // By default the signal for exceeding the file size ends the process. Ignored, it lets the
        // write fail with an ordinary error, which is where "File too large" in the message comes
        // from.
        auto* const handler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        fd::Update_Instrm_File(p, Vector3D_Tools::IDENTITY_3, 2.0f);
        ::setrlimit(RLIMIT_FSIZE, &old);
        // The limit and the handler apply to the whole process, so both are put back before the
        // checks, which may write output of their own.
        std::signal(SIGXFSZ, handler);
        EXPECT_TRUE(fd::FacilityData_Error);
        EXPECT_EQ(message(), (c.backup_kept ? "Error writing the backup file: " : "Error updating the file: ") + p +
                                 c.message);
        EXPECT_EQ(read_lines(p), lines);
        if (c.backup_kept) {
            EXPECT_EQ(read_lines(p + ".bak"), std::vector<std::string>{"earlier backup"});
        } else {
            // With its newline each padded line takes 121 bytes: the three-line backup needs 363
            // and fits into 500, while the new file of eight lines would need 968.
            EXPECT_EQ(read_lines(p + ".bak").size(), 3u);
            EXPECT_FLOAT_EQ(fd::Current_Orient.WAVE, 2.0f);  // set before the rewrite, as designed
        }
        // Nothing is left beside the file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sub), std::filesystem::directory_iterator()), 2);
    }
}

}  // namespace
