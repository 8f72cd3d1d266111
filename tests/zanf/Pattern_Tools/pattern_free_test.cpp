// Loading in the free format, and what Load_Pattern_File itself does around any reader.
#include <cmath>

#include "pattern_fixture.h"
#include "zanf/Text_Tools.h"

using namespace Pattern_Tools;

namespace {
// The header gives start, step and end: (15 - 10) / 0.5 + 1 = 11 points. Thirteen numbers follow,
// so the last two, 999 and 888, lie beyond the pattern and must be ignored.
const std::initializer_list<std::string_view> kFree = {
    "! a comment line", "# Title: Free test", "10.0 0.5 15.0 header text",
    " 100 110 120 130 140 150", "160 170 180 190 200 999 888"};
}  // namespace

using FreeFormat = PatternFolder;

TEST_F(FreeFormat, ReadsHeaderAndIntensitiesAndCompletesTheTexts) {
    write("free.dat", kFree);
    Pattern_Record p;
    Load_Pattern_File("free.dat", p);
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Npoints, 11);
    EXPECT_EQ(p.Xmin, 10.0f);
    EXPECT_EQ(p.Step, 0.5f);
    EXPECT_EQ(p.Xmax, 15.0f);
    EXPECT_EQ(p.X[10], 15.0f);
    EXPECT_EQ(p.Y[10], 200.0f);
    // The format carries no deviations, so the variance of a point is its count.
    EXPECT_EQ(p.Sigma, p.Y);
    EXPECT_EQ(p.Ymin, 100.0f);
    // 200 and not 999: the surplus numbers of the last line do not reach the limits either.
    EXPECT_EQ(p.Ymax, 200.0f);
    EXPECT_EQ(p.Title, "Free test");
    EXPECT_EQ(p.Instrument, "  0  - Free format");
    EXPECT_EQ(p.Probe_Kind, "unknown");
    EXPECT_EQ(p.Scattering_Variable, "2theta");
    EXPECT_EQ(p.Legend_X, "2theta(degrees)");
    EXPECT_EQ(p.Legend_Y, "Intensity (arb. units)");
    EXPECT_TRUE(p.Fixed_Step);
    EXPECT_TRUE(p.Sigma_Is_Variance);
    EXPECT_EQ(p.Data_File, "free.dat");
    // A name without a folder gets the current one, written with its slash.
    EXPECT_EQ(p.Data_Folder, "./");
}

TEST_F(FreeFormat, ToSigmaTakesSquareRootsAlsoOfNegativeVariances) {
    write("free.dat", {"10.0 0.5 15.0", "100 110 120 130 140 150 160 170 180 190 200"});
    write("neg.dat", {"10.0 0.5 15.0", "-4 110 120 130 140 150 160 170 180 190 200"});
    Pattern_Record p;
    // The last argument asks for standard deviations in place of variances; the record's flag must
    // then say so.
    Load_Pattern_File("free.dat", p, {}, nullptr, true);
    ASSERT_FALSE(Pattern_Error) << message();
    // The square root of the variance 200, which is the count of the last point.
    EXPECT_NEAR(p.Sigma[10], 14.142136f, 1e-5f);
    EXPECT_FALSE(p.Sigma_Is_Variance);
    Load_Pattern_File("neg.dat", p, {}, nullptr, true);
    ASSERT_FALSE(Pattern_Error) << message();
    // The variance is the count, -4, and its root is taken from the absolute value: 2. The record
    // came in already holding deviations from the first load, and the new ones are still
    // converted.
    EXPECT_EQ(p.Sigma[0], 2.0f);
}

TEST_F(FreeFormat, SplitsFolderAtSlashAndTakesTheExtensionOfTheNameOnly) {
    write("run.1/free", kFree);
    // The header declares 11 points from 10.0 to 10.2 in steps of 0.02, and 11 intensities follow.
    write("run.1/scan.MDI", {"Mdi title line", "10.0 0.02 CU 1.5406 x 10.2 11",
                             "1 2 3 4 5 6 7 8 9 10 11"});
    Pattern_Record p;
    Load_Pattern_File("run.1/free", p);
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Data_File, "free");
    EXPECT_EQ(p.Data_Folder, "run.1/");
    // The only dot is in the folder's name. A search for the last dot of the whole path would
    // return ".1/free" here.
    EXPECT_EQ(Text_Tools::Extension_Of_Path("run.1/free"), "");
    // The MDI variant is chosen by the name's own extension.
    Load_Pattern_File("run.1/scan.MDI", p);
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Title, "Mdi title line");
    EXPECT_EQ(p.Npoints, 11);
    EXPECT_FLOAT_EQ(p.Xmax, 10.2f);
    EXPECT_EQ(p.Data_Folder, "run.1/");
}

TEST_F(FreeFormat, BankLineIsAFixedColumnHeader) {
    std::string bank = "BANK" + std::string(37, ' ');
    // Ten characters replace ten, so the line keeps its 41 columns, with the count 101 ending in
    // column 14.
    bank.replace(4, 10, "   1   101");
    // Five blanks fill columns 42 to 46, which puts the start value in column 47; the number after
    // it is the step.
    bank += "     5.0 2.0";  // from column 47
    ASSERT_EQ(bank.find("5.0"), 46u);  // column 47
    std::string values;
    for (int i = 0; i < 101; ++i) values += "1 ";
    write_text("tof.dat", bank + "\n" + values + "\n");
    Pattern_Record p;
    Load_Pattern_File("tof.dat", p);
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Npoints, 101);
    EXPECT_EQ(p.Xmin, 5.0f);
    // The header has no end value, so it is derived from the count: 5 + 100 * 2 = 205.
    EXPECT_EQ(p.Xmax, 205.0f);
    EXPECT_EQ(p.Scattering_Variable, "TOF");
    EXPECT_EQ(p.Legend_X, "TOF(micro-seconds)");
}

TEST_F(FreeFormat, BadFilesFailWithTheirMessagesAndSetNoTexts) {
    const std::string ten = "100 110 120 130 140 150 160 170 180 190";
    struct Case { std::string text; const char* message; };
    // The first header asks for (14.5 - 10) / 0.5 + 1 = 10 points and ten values follow, yet it is
    // refused, while 11 points are accepted in the tests above. The next three leave the reader
    // with fewer than 11 readable values. 1E6 / 1E-5 is 1E11 steps, beyond a 32-bit count; 1E4 /
    // 0.0001 is 1E8, which fits one but exceeds the limit of 10000000.
    const Case cases[] = {
        {"10.0 0.5 14.5\n" + ten + "\n", " Error in Intensity file, Problems reading 2Theta_ini, Step, 2Theta_end !"},
        {"10.0 0.5 15.0\n100 110 120 130 140\n150 160 170 180\n", " Error in Intensity file, Number of intensities values is wrong!!"},
        {"10.0 0.5 15.0\n100 110 x20 130 140 150 160 170 180 190 200\n", " Error in Intensity file, Number of intensities values is wrong!!"},
        {"10.0 0.5 15.0\n", " Error in Intensity file, Number of intensities values is wrong!!"},
        {"", " End of file *.dat"},
        {"10.0 0 15.0\n", " Error in Intensity file, Step value was zero!"},
        {"a\nb\nc\nd\ne\nf\ng\nh\n", " Error on Intensity file, Number of Comment lines was exceeded ( > 7) !"},
        // A count beyond the 32-bit range cannot be formed and fails as a bad header.
        {"0 1E-5 1E6\n", " Error in Intensity file, Problems reading 2Theta_ini, Step, 2Theta_end !"},
        // A count within range but beyond what a pattern may hold is refused before allocating.
        {"0 0.0001 1E4\n", " Attempt to allocate Diffraction_Pattern with more than 10000000 points"},
        {"BANK 1 x\n", " Error in Intensity file, Problems reading 2Theta_ini, Step, 2Theta_end !"},
    };
    for (const Case& c : cases) {
        write_text("bad.dat", c.text);
        Pattern_Record p;
        Load_Pattern_File("bad.dat", p);
        EXPECT_TRUE(Pattern_Error) << c.text;
        EXPECT_EQ(message(), c.message) << c.text;
        // In the free format a failure leaves the instrument text empty; the named modes tested
        // below set theirs even then.
        EXPECT_EQ(p.Instrument, "") << c.text;
        // Holds for the oversized header too: its 1E8 points must not have been allocated before
        // the refusal.
        EXPECT_LE(p.Y.size(), 11u);
    }
}

TEST_F(FreeFormat, MissingFileLeavesTheRecordAndNoUnitOpen) {
    write("free.dat", kFree);
    Pattern_Record p;
    Load_Pattern_File("free.dat", p);
    // The next free unit is noted before the failing load. The same number afterwards shows that
    // the load left none occupied.
    const int unit = Text_Tools::Free_Logical_Unit();
    Load_Pattern_File("gone.dat", p);
    EXPECT_TRUE(Pattern_Error);
    EXPECT_EQ(message(), " The file gone.dat doesn't exist");
    // The name is not replaced before the file is known to exist, so the record still describes
    // the earlier load as a whole.
    EXPECT_EQ(p.Data_File, "free.dat");
    EXPECT_EQ(p.Npoints, 11);
    EXPECT_EQ(Text_Tools::Free_Logical_Unit(), unit);
}

TEST_F(FreeFormat, ModeTableSendsEachWordToItsReaderAndTexts) {
    write("data.txt", kFree);
    // Each mode reaches its reader: a free-format file fails with that reader's message.
    struct Case { const char* mode; const char* instrument; std::string message; };
    const std::string gsas = " => Error in the input GSAS-file: BANK not found!";
    // GSASTOF3 and TimeVariableX carry extra characters and still reach their readers, so these
    // words match by their beginning. The instrument text repeats the mode as typed, and it is set
    // although the read fails.
    const Case cases[] = {
        {"gsas", " 12  - gsas", gsas},
        {"GSASTOF3", " 12  - GSASTOF3", gsas},
        {"TimeVariableX", " 11  - TimeVariableX", " Error in  Intensity file, check your instr parameter!"},
        {"isis", " 14  - isis", " Error reading an ISIS profile DATA file"},
    };
    for (const Case& c : cases) {
        Pattern_Record p;
        Load_Pattern_File("data.txt", p, c.mode);
        EXPECT_EQ(message(), c.message) << c.mode;
        EXPECT_EQ(p.Instrument, c.instrument) << c.mode;
        EXPECT_EQ(p.Data_File, "data.txt") << c.mode;
    }
    // Whole-word matching: these select the free format.
    for (const char* mode : {" CIF", "GSAS TOF", "PANALYTICALX", "", "   ", "default", "whatever"}) {
        // The file is valid in the free format, so a load without error shows where these modes
        // went. A leading blank, an inner blank or an extra letter is enough to miss the word.
        Pattern_Record p;
        Load_Pattern_File("data.txt", p, mode);
        EXPECT_FALSE(Pattern_Error) << mode << message();
        EXPECT_EQ(p.Instrument, "  0  - Free format") << mode;
    }
}

TEST_F(FreeFormat, EveryModeWordInEitherCaseReachesItsRow) {
    // A file no reader accepts: each row's texts are set all the same.
    write("junk.txt", {"junk"});
    struct Row { const char* word; const char* code; const char* probe; };
    // Some words begin with others and must still get their own row: R7KOLD has code 1 and R7K
    // code 6, while GSASTOF and GSAS share a code but differ in probe.
    const Row rows[] = {
        {"CIF", "  XY  - ", ""}, {"R7M", "  3  - ", "neutrons_cw"}, {"R9T", "  3  - ", "neutrons_cw"},
        {"NLS", "  4  - ", "xrays_cw"}, {"P8V", "  5  - ", "neutrons_cw"}, {"R7K", "  6  - ", "neutrons_cw"},
        {"R5K", "  6  - ", "neutrons_cw"}, {"W6H", "  6  - ", "neutrons_cw"}, {"P8W", "  6  - ", "neutrons_cw"},
        {"R7KOLD", "  1  - ", "neutrons_cw"}, {"R5KOLD", "  1  - ", "neutrons_cw"},
        {"OLDR7K", "  1  - ", "neutrons_cw"}, {"OLDR5K", "  1  - ", "neutrons_cw"},
        {"DMC", "  8  - ", "neutrons_cw"}, {"HRPT", "  8  - ", "neutrons_cw"}, {"SOCABIM", "  9  - ", "xrays_cw"},
        {"XYSIGMA", " 10  - ", "unknown"}, {"GSAS", " 12  - ", "constant_wavelength"},
        {"ISIS", " 14  - ", "neutrons_tof"}, {"GSASTOF", " 12  - ", "neutrons_tof"},
        {"PANALYTICAL", " 13  - ", "xrays_cw"}, {"TIMEVARIABLE", " 11  - ", "xrays_cw"},
    };
    for (const Row& r : rows) {
        // Upper and lower case must select the same row, while the instrument text keeps the
        // spelling given.
        for (const std::string& mode : {std::string(r.word), base::to_lower(r.word)}) {
            Pattern_Record p;
            Load_Pattern_File("junk.txt", p, mode);
            EXPECT_TRUE(Pattern_Error) << mode;
            EXPECT_EQ(p.Instrument, std::string(r.code) + mode) << mode;
            EXPECT_EQ(p.Probe_Kind, r.probe) << mode;
            // XYSIGMA is left out of this check; the other rows share one intensity legend.
            if (std::string(r.word) != "XYSIGMA") {
                EXPECT_EQ(p.Legend_Y, "Intensity (arb. units)") << mode;
            }
        }
    }
}

TEST_F(FreeFormat, PanalyticalNeedsAKnownExtension) {
    // The same content under two names, so the extension alone decides how far each load gets.
    write("scan.txt", kFree);
    write("scan.xrdml", kFree);
    Pattern_Record p;
    const int unit = Text_Tools::Free_Logical_Unit();
    Load_Pattern_File("scan.txt", p, "PANALYTICAL");
    EXPECT_EQ(Text_Tools::Free_Logical_Unit(), unit);
    EXPECT_TRUE(Pattern_Error);
    // The extension appears in capitals in the message although the file's name is in lower case.
    EXPECT_EQ(message(), " Unknown extension for a PANALYTICAL file: .TXT");
    EXPECT_EQ(p.Instrument, " 13  - PANALYTICAL");
    EXPECT_EQ(p.Probe_Kind, "xrays_cw");
    Load_Pattern_File("scan.xrdml", p, "panalytical");
    // The known extension leads to the XRDML reader, which runs to the end of the file without
    // finding a wavelength. That failure comes after the file was opened, so the unit check that
    // follows shows it was closed again.
    EXPECT_EQ(message(), " Error reading a profile XRDML-DATA file: end of file while trying to read Wavelength");
    EXPECT_EQ(Text_Tools::Free_Logical_Unit(), unit);
}
