// The experiment-file reader: wavelength, scan count and scan table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "src/mirvante_mod.h"
#include "src/read_CELL.h"
#include "tests/src/app_fixture.h"
#include "tests/src/read_CELL/handed.h"

using namespace GLOBAL_VARIABLES;
using test_support::handed;

namespace {

// The heading as handed() returns it, without the two blanks the console puts in front. It is
// expected once above the rows, and not at all when no scan is counted, even if a wavelength was
// read.
constexpr const char* HEADER =
    "               dx(mm)    2theta       phi       chi     omega     start       end     width    frames"
    " frametime    Scan    Fast    Mode";

// Two scans as the data-collection software writes them.
const std::string SCAN_1 =
    "{'phi': 0.0, 'chi': 0.9553166, 'omega': -0.5235988}, 'dx': 40.0, 'theta': -0.2617994, 'attenuation': 0, "
    "'sensitivity': 2, 'step': 0.0087266, 'angle': 'omega', 'start': -1.0471976}, 'end': 0.5235988, 'frameangle': "
    "('replace', 0.0087266), 'frametime': ('replace', 10.0), 'fastscan': False, 'invertscan': False}";
// There is no 'frameangle' here, unlike in SCAN_1, so the width in ROW_2 has to come from 'step':
// 0.0174532 rad is 1.000 degree.
const std::string SCAN_2 =
    "{'phi': 1.5707963, 'chi': 0.0, 'omega': 0.0}, 'dx': 40.0, 'theta': 0.2617994, 'attenuation': 3, "
    "'sensitivity': 1, 'step': 0.0174532, 'angle': 'phi', 'start': 1.5707963}, 'end': 0.5235988, 'frametime': "
    "('replace', 5.0), 'fastscan': True, 'invertscan': False}";
const std::string SAMPLE = "{'scanset': [" + SCAN_1 + ", " + SCAN_2 + "], 'wavelength': 0.71073}";

// Worked out from SCAN_1: theta is -15 degrees and is doubled to -30.000; omega -30 is shown as
// 330.000 and the start -60 as 300.000. The end, 30 degrees, lies below the start and is raised by
// 360 to 390.000, which gives (390 - 300) / 0.5 = 180 frames.
const std::string ROW_1 =
    "        1      40.000   -30.000     0.000    54.736   330.000   300.000   390.000     0.500       180     "
    "10.00    omega   False   Sensitive";
// An attenuation of 3 brings the @ mark; 0 and 1 do not, as ROW_1 and the second row of
// EntriesTheScansLack show. 'fastscan': True is printed as Y, while a False is printed as it
// stands. Frames: (390 - 90) / 1.0 = 300.
const std::string ROW_2 =
    "  @     2      40.000    30.000    90.000     0.000     0.000    90.000   390.000     1.000       300      "
    "5.00    phi     Y       Default";

// An empty text becomes an empty line, the same form in which handed() gives back an empty console
// text, so the results of both can be compared directly.
std::string lines(const std::vector<std::string>& l) {
    std::string t;
    for (const std::string& s : l) t += s + "\n";
    return t;
}

const std::string NOTHING_READ = lines({" . Wavelength: unknown", "", " . Number of scans:   0", ""});

class ExpFileTest : public test_support::AppTest {
protected:
    // Tests that call this several times still compare with a complete output, so console() must
    // return just what was printed since it was last asked, and sample.exp must be replaced as a
    // whole.
    std::string read(const std::string& content) {
        test_support::write_file("sample.exp", content);
        FILENAME_IN.EXP = "sample.exp";
        READ_EXP_FILE();
        return handed(console());
    }
};

}  // namespace

TEST_F(ExpFileTest, WavelengthAndScanTable) {
    // An assertion, not an expectation: if the sample text changes its length, the test stops here
    // and the table is not compared.
    ASSERT_EQ(SAMPLE.size(), 605u);
    EXPECT_EQ(read(SAMPLE + "\n"), lines({" . Wavelength:    0.71073 A", "", " . Number of scans:   2", "", HEADER, "",
                                          ROW_1, ROW_2, "", "  @: attenuated beam", ""}));
}

TEST_F(ExpFileTest, TheLastRecordIsRead) {
    struct Case {
        const char* what;
        std::string content;
        std::string console;
    };
    // One newline after SAMPLE starts no new record, but a second one adds a blank record, which
    // is then the last, and the scans before it are not reported. In the third case 1.5 replaces
    // 0.71073 and the count drops to 0. The last case holds 'phi' values only inside an 'active'
    // and a 'moveto' entry, which count as no scan, and its wavelength of -1 is shown as unknown.
    const std::vector<Case> cases = {
        {"an empty file", "", NOTHING_READ},
        {"a blank last line", SAMPLE + "\n\n", NOTHING_READ},
        {"several lines", SAMPLE + "\n{'wavelength': 1.5}\n",
         lines({" . Wavelength:    1.50000 A", "", " . Number of scans:   0", ""})},
        {"goniometer moves and inactive entries only",
         "{'active': 1, 'at': {'phi': 2.0}, 'x': 1}, 'moveto': {'phi': 1.0}, 'y': 2, 'wavelength': -1}\n",
         NOTHING_READ},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.content), c.console) << c.what;
}

// A directory exists under the name but cannot be read as a file. The fixture's read() is not
// used, since it would write a regular file first. No wavelength or count may follow the message.
TEST_F(ExpFileTest, AFileThatCannotBeRead) {
    std::filesystem::create_directory("folder.exp");
    FILENAME_IN.EXP = "folder.exp";
    READ_EXP_FILE();
    EXPECT_EQ(handed(console()), lines({"", "  !! folder.exp cannot be read !!", ""}));
}

// Defaults of absent keys, a frame width from the angle margin, the removed goniometer moves
// and inactive entries, wrapped end angles and the sign rules.
TEST_F(ExpFileTest, EntriesTheScansLack) {
    const std::string no_width =
        "{'phi': 0.0, 'chi': 0.0, 'omega': 0.0}, 'dx': 50.0, 'theta': 0.0, 'attenuation': 0, 'sensitivity': 5, "
        "'step': 0.0, 'angle': 'omega', 'start': 0.0}, 'end': 0.5, 'frameangle': ('replace', 0.0), 'frametime': "
        "('replace', 1.5), 'fastscan': True, 'invertscan': False}";
    // 'frameangle' holds no number, so the width is the margin of 1.000 degree, not the step of
    // 0.5, and 90 / 1.0 gives 90 frames. Phi is wrapped from -90 to 270.000, but chi keeps its
    // sign as -28.648. Were 'moveto' left in, its angles could be taken for those of the scan.
    const std::string margin =
        "{'phi': -1.5707963, 'chi': -0.5, 'omega': 0.0}, 'moveto': {'phi': 0.1, 'chi': 0.2, 'omega': 0.3}, 'dx': "
        "60.0, 'theta': 0.5235988, 'attenuation': 1, 'sensitivity': 3, 'step': 0.0087266, 'angle': 'chi', 'start': "
        "0.0}, 'end': 1.5707963, 'frameangle': None, 'anglemargin': 0.0174532, 'frametime': None, 'fastscan': Maybe, "
        "'invertscan': True}";
    // The only 'step' stands in the inactive entry; with that removed the width stays at -1.000
    // instead of becoming 28.648. The end of 28.648 degrees is below the start of 57.296 and
    // becomes 388.648.
    const std::string no_end =
        "{'phi': 0.2617994, 'chi': 0.0, 'omega': 3.1415927}, 'theta': -0.1, 'attenuation': 3, 'sensitivity': 2, "
        "{'active': False, 'step': 0.5}, 'start': 1.0}, 'end': 0.5, 'x': 1";
    const std::string text =
        "{'scanset': [" + no_width + ", " + margin + ", " + no_end + "], 'wavelength': 1.54184, 'pad': 00}";
    EXPECT_EQ(read(text),
              lines({" . Wavelength:    1.54184 A", "", " . Number of scans:   3", "", HEADER, "",
                     "        1      50.000     0.000     0.000     0.000     0.000     0.000    28.648     0.000      "
                     "   0      1.50    omega   Y",
                     "        2      60.000    60.000   270.000   -28.648     0.000     0.000    90.000     1.000      "
                     "  90     -1.00    chi     Maybe   Dynamic",
                     "  @     3     -10.000   -11.459    15.000     0.000   180.000    57.296   388.648    -1.000      "
                     "   0      0.00    ?       N       Sensitive",
                     "", "  @: attenuated beam", ""}));
}

// A frame width of 0 or none at all gives no frames, not a division by it.
TEST_F(ExpFileTest, NoFramesWithoutAPositiveWidth) {
    // Neither scan has a 'frametime', yet the rows differ: -1.00 for this one and 0.00 for the
    // next, which lacks 'invertscan' as well.
    const std::string zero = "{'phi': 0.0}, 'start': 0.0}, 'end': 0.5, 'frameangle': ('replace', 0.0), 'invertscan': 0}";
    const std::string none = "{'phi': 0.0}, 'start': 1.0}, 'end': 0.5,";
    const std::string out = read("{'scanset': [" + zero + ", " + none + "]}");
    EXPECT_NE(out.find("        1     -10.000     0.000     0.000     0.000     0.000     0.000    28.648     0.000"
                       "         0     -1.00    ?       N"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("        2     -10.000     0.000     0.000     0.000     0.000    57.296   388.648    -1.000"
                       "         0      0.00    ?       N"),
              std::string::npos)
        << out;
}

TEST_F(ExpFileTest, MoreThanAHundredScans) {
    std::string text = "{'scanset': [";
    for (int i = 0; i < 120; ++i) text += SCAN_2 + ", ";
    const std::string out = read(text + "], 'wavelength': 0.71073}");
    EXPECT_NE(out.find(" . Number of scans: 120\n"), std::string::npos);
    const std::size_t last = out.find("  @   100      40.000");
    // Without this stop a missing row would mislead: find() from npos gives npos again, adding 1
    // wraps to 0, and the whole output would be compared below.
    ASSERT_NE(last, std::string::npos) << out;
    EXPECT_EQ(out.find("  @   101"), std::string::npos);
    const std::size_t end_of_row = out.find('\n', last) + 1;
    // Comparing everything after row 100 proves that the notice follows it directly and that the
    // legend still closes the table. The count above remains 120, the number found, not the number
    // listed.
    EXPECT_EQ(out.substr(end_of_row),
              lines({"  !! sample.exp: more than 100 scans, the first 100 are listed !!", "", "  @: attenuated beam", ""}));
}

// A record longer than the 65,536 characters of the working line is read whole.
TEST_F(ExpFileTest, ScansBeyondALongComment) {
    const std::string text = "{'scanset': [" + SCAN_1 + ", {'comment': '" + std::string(70000, 'x') + "'}, " +
                             SCAN_2 + "], 'wavelength': 0.71073}";
    const std::string out = read(text);
    EXPECT_NE(out.find(" . Number of scans:   2\n"), std::string::npos);
    // The rows must be adjacent, so the comment entry between the scans adds no row of its own. A
    // failure prints only the first 2000 characters.
    EXPECT_NE(out.find(ROW_1 + "\n" + ROW_2 + "\n"), std::string::npos) << out.substr(0, 2000);
}
