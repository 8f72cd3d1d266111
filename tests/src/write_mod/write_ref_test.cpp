// WRITE_REF: the framed blocks on the console, and the CIF lines that some of them add to the
// output CIF, which must stay a file a CIF reader takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "tests/support/cif_syntax.h"
#include "src/keys_cif_check.h"
#include "src/mirvante_mod.h"
#include "src/write_mod.h"
#include "src/write_mod/references.h"

namespace {
using test_support::holds;
using test_support::in_order;
using test_support::info;

const std::string RULE = "#----------------------------------------------------------------------------#";

// A file that cannot be opened gives an empty string, not an error.
std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa". The piece must not be empty, as an empty one matches at every position.
int occurrences(const std::string& text, const std::string& piece) {
    int n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

class WriteRef : public test_support::AppTest {
protected:
    // Both values are module state that outlives a test. The first tells whether this run has
    // already started the output CIF, the second which blocks it holds; left over, they would make
    // a test append to a file or skip a block it never wrote.
    void SetUp() override {
        AppTest::SetUp();
        KEYS_CIF_CHECK::OUTPUT_CIF_CREATED = false;
        WRITE_REF_MODULE::CIF_BLOCKS_WRITTEN.clear();
    }
    // The output CIF as written so far (its unit closed first).
    std::string cif() {
        base::close_unit(CIF_MODULE::OUTPUT_CIF_UNIT);
        return read("mirvante.cif");
    }
};

struct Block {
    const char* name;
    // False only for KCCD, whose frame starts at once; the other blocks put an empty line before
    // it.
    bool empty_line_first;
    std::string title_line;  // the frame's middle line
    // Given without the console prefix, which info adds at the comparison.
    std::string sample;      // one line of the screen block
    std::optional<std::string> cif_line;  // a line of its CIF lines; none for a screen-only block

};

// Pads the name so that the value starts at a fixed column: "_diffrn_radiation_type" has 22
// characters, so a width of 35 adds 13 blanks. The width must exceed the length of the name,
// because resize would cut a longer one.
std::string item(const std::string& tag, std::size_t width, const std::string& value) {
    std::string line = tag;
    line.resize(width, ' ');
    return line + value;
}

// Builds a line of 78 characters with a # at both ends. For offset 19 and "DATA COLLECTION" the
// text ends at character 35, and 42 blanks fill up to 77 before the closing #.
std::string title(int offset, const std::string& text) {
    std::string line = "#" + std::string(offset, ' ') + text;
    line.resize(77, ' ');
    return line + "#";
}

// The screen and CIF lines are written out separately because their columns can differ: for EVAL
// the value follows the name after six blanks on screen and after five in the CIF. A new reference
// name needs a row here to be covered.
const std::vector<Block>& blocks() {
    static const std::vector<Block> table = {
        {"KCCD", false, title(19, "DATA COLLECTION"), "_diffrn_source                          'Enraf Nonius FR590'",
         "_diffrn_radiation_probe                x-ray"},
        {"APEX", true, title(19, "DATA COLLECTION"), "_diffrn_measurement_device_type   'APEXII Bruker-AXS'",
         "_diffrn_detector_area_resol_mean   8.33"},
        {"X2S", true, title(19, "DATA COLLECTION"), "_diffrn_radiation_source          'XOS X-beam microfocus source'",
         item("_diffrn_measurement_method", 35, "'omega scans'")},
        {"D8V", true, title(19, "DATA COLLECTION"), "_diffrn_measurement_method        'rotation images, thin slices'",
         item("_diffrn_radiation_source", 35, "'Incoatec microfocus sealed tube'")},
        {"D8V_CU", true, title(19, "DATA COLLECTION"), "_diffrn_radiation_type            CuK\\a",
         item("_diffrn_radiation_wavelength", 35, "1.54184")},
        {"D8V_MO", true, title(19, "DATA COLLECTION"), "_diffrn_measurement_method        'rotation images'",
         item("_diffrn_radiation_type", 35, "MoK\\a")},
        {"XCALIBUR", true, title(19, "DATA COLLECTION"), "_diffrn_measurement_method        'omega scan'",
         item("_diffrn_radiation_source", 34, "'sealed X-ray tube'")},
        {"SUPERNOVA", true, title(19, "DATA COLLECTION"), "_diffrn_radiation_type            ?",
         item("_diffrn_radiation_source", 34, "'X-ray microsource'")},
        {"EVAL", true, title(19, "COMPUTER PROGRAMS USED"), "_computing_data_collection      'Collect (Nonius BV, 1997-2000)'",
         "_computing_data_collection     'Collect (Nonius BV, 1997-2000)'"},
        {"DENZO", true, title(19, "COMPUTER PROGRAMS USED"), "_computing_data_collection      'Collect (Nonius BV, 1997-2000)'",
         "_computing_data_collection     'Collect (Nonius BV, 1997-2000)'"},
        {"SADABS", true, title(19, "ABSORPTION CORRECTION"), "SADABS", "_exptl_absorpt_process_details"},
        {"CRYSALIS", true, title(19, "ABSORPTION CORRECTION"), "  emplemented in SCALE3 ABSPACK scaling algorithm.",
         "  emplemented in SCALE3 ABSPACK scaling algorithm."},
        {"ABS_CRYSALIS", true, title(19, "ABSORPTION CORRECTION"), "  emplemented in SCALE3 ABSPACK scaling algorithm.",
         "  emplemented in SCALE3 ABSPACK scaling algorithm."},
        {"SHELX", true, title(27, "SHELX PROGRAMS"), "SHELXT", "#;"},
        {"SIR", true, title(24, "SIR TEAM PROGRAMS"), "SIR2014", std::nullopt},
        {"SPF", true, title(24, "SUPERFLIP PROGRAM"), "SUPERFLIP", std::nullopt},
        {"KESTRANE", true, title(24, "KESTRANE PROGRAM"), "KESTRANE", std::nullopt},
        {"QUENDRAL", true, title(24, "QUENDRAL PROGRAM"), "Quendral", std::nullopt},
        {"PLATON", true, title(26, "PLATON/CHECKCIF PROGRAM"), "PLATON", std::nullopt},
        {"SQUEEZE", true, title(24, "SQUEEZE/PLATON PROGRAM"), "SQUEEZE", std::nullopt},
    };
    return table;
}

TEST_F(WriteRef, EveryNameFramesItsBlockAndWritesItsCifLinesOnlyWhenAsked) {
    for (const Block& b : blocks()) {
        SCOPED_TRACE(b.name);
        // Screen only.
        GLOBAL_VARIABLES::WRITE_REF_CIF = false;
        // Either switch can ask for CIF output, so both are off for the screen-only pass.
        GLOBAL_VARIABLES::KEYWORD_ACTA = false;
        WRITE_REF(b.name);
        const std::string out = console();
        const std::string head = info(RULE) + info(b.title_line) + info(RULE) + info("");
        // The 4 is the length of info(""), three blanks and a line end, so the cut takes in the
        // leading empty line when there is one. Comparing from position 0 also shows that nothing
        // is printed before the frame.
        EXPECT_EQ(out.substr(0, head.size() + (b.empty_line_first ? 4 : 0)),
                  (b.empty_line_first ? info("") : "") + head);
        EXPECT_TRUE(holds(out, info(b.sample))) << out;
        EXPECT_FALSE(std::filesystem::exists("mirvante.cif"));

        // With CIF output asked for, in a new run each time.
        GLOBAL_VARIABLES::WRITE_REF_CIF = true;
        // Both are reset on every turn; otherwise the second name would be appended to the file of
        // the first instead of starting a new one with its own header.
        KEYS_CIF_CHECK::OUTPUT_CIF_CREATED = false;
        WRITE_REF_MODULE::CIF_BLOCKS_WRITTEN.clear();
        WRITE_REF(b.name);
        // Asking for CIF lines must not change the screen block, and a first writing gives no
        // notice.
        EXPECT_EQ(console(), out);
        if (!b.cif_line) {
            EXPECT_FALSE(std::filesystem::exists("mirvante.cif"));
            continue;
        }
        const std::string text = cif();
        EXPECT_TRUE(in_order(text, {"", "data_mirvante", "", *b.cif_line, ""})) << text;
        EXPECT_TRUE(IsValidCif("mirvante.cif"));
        // The next turn begins by checking that no file exists, so this one has to go.
        std::filesystem::remove("mirvante.cif");
    }
}

TEST_F(WriteRef, ItemListsFollowEachInstrument) {
    GLOBAL_VARIABLES::WRITE_REF_CIF = true;
    // KCCD: the CIF moves the probe before the radiation source, the screen keeps it after the
    // monochromator.
    WRITE_REF("KCCD");
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {"  _diffrn_radiation_monochromator         graphite",
                               "  _diffrn_radiation_probe                 x-ray"}));
    std::string text = cif();
    EXPECT_TRUE(holds(text, "DATA COLLECTION"));
    EXPECT_TRUE(in_order(text, {"_diffrn_radiation_type                 MoK\\a",
                                "_diffrn_radiation_probe                x-ray",
                                "_diffrn_radiation_source               'fine-focus sealed tube'"}))
        << text;

    // D8V: the Cu instrument without wavelength and type; no detector resolution in the CIF.
    std::filesystem::remove("mirvante.cif");
    // Only the file state is reset. The list of written blocks can stay, since each name in this
    // test is used once.
    KEYS_CIF_CHECK::OUTPUT_CIF_CREATED = false;
    WRITE_REF("D8V");
    const std::string d8v = console();
    EXPECT_FALSE(holds(d8v, "_diffrn_radiation_wavelength"));
    EXPECT_FALSE(holds(d8v, "_diffrn_radiation_type"));
    EXPECT_TRUE(holds(d8v, "  _diffrn_detector_area_resol_mean  7.39\n"));
    text = cif();
    EXPECT_FALSE(holds(text, "_diffrn_detector_area_resol_mean"));
    EXPECT_FALSE(holds(text, "_diffrn_radiation_wavelength"));

    // SUPERNOVA: the empty wavelength is the name alone on screen and "?" in the CIF; the
    // texts of two words are quoted there; the type "?" stays on screen only.
    std::filesystem::remove("mirvante.cif");
    KEYS_CIF_CHECK::OUTPUT_CIF_CREATED = false;
    WRITE_REF("SUPERNOVA");
    const std::string nova = console();
    EXPECT_TRUE(holds(nova, "  _diffrn_radiation_wavelength\n"));
    EXPECT_TRUE(holds(nova, "  _diffrn_radiation_source          X-ray microsource\n"));
    text = cif();
    // The leading line end ties the name to the start of a line. A CIF data name must have a
    // value, so "?", the mark for unknown, stands in for the empty text.
    EXPECT_TRUE(holds(text, "\n_diffrn_radiation_wavelength      ?\n"));
    // A CIF value with a blank in it has to be quoted, or its second word would be read as a
    // separate item.
    EXPECT_TRUE(holds(text, "\n_diffrn_radiation_monochromator   'multiplayer optics'\n"));
    EXPECT_FALSE(holds(text, "_diffrn_radiation_type"));
    EXPECT_TRUE(IsValidCif("mirvante.cif"));
}

TEST_F(WriteRef, ARepeatedNameWritesItsCifBlockOnce) {
    // The other switch for CIF output; WRITE_REF_CIF is not touched here.
    GLOBAL_VARIABLES::KEYWORD_ACTA = true;
    WRITE_REF("SADABS");
    const std::string first = console();
    WRITE_REF("SADABS");
    WRITE_REF("CRYSALIS");
    // A second name for the CRYSALIS request: the notice expected below speaks of CRYSALIS, so
    // both names share one entry.
    WRITE_REF("ABS_CRYSALIS");
    const std::string again = console();
    // The repeated call prints its screen block in full again, and the notice comes after it.
    EXPECT_TRUE(holds(again, first + info("   >> SADABS items are already in mirvante.cif.")));
    EXPECT_TRUE(holds(again, info("   >> CRYSALIS items are already in mirvante.cif.")));
    const std::string text = cif();
    // SADABS and CrysAlis are the user's two requests, of the same data names: the block holds
    // each name once, with the later request's values.
    EXPECT_EQ(occurrences(text, "_exptl_absorpt_correction_type"), 1) << text;
    EXPECT_EQ(occurrences(text, "_exptl_absorpt_process_details"), 1) << text;
    EXPECT_EQ(occurrences(text, "SADABS Bruker AXS"), 0);
    EXPECT_EQ(occurrences(text, "CrysAlisPro, Agilent Technologies"), 1);
    EXPECT_TRUE(IsValidCif("mirvante.cif"));
}

TEST_F(WriteRef, TheOutputCifOfThisRunIsAppendedToNotReplaced) {
    // A file left by an earlier run is replaced at the first opening ...
    std::ofstream("mirvante.cif") << "old run\n";
    GLOBAL_VARIABLES::WRITE_REF_CIF = true;
    WRITE_REF("EVAL");
    std::string text = cif();
    EXPECT_FALSE(holds(text, "old run"));
    // ... and once this run has written and closed it, later blocks are added after it.
    WRITE_REF("APEX");
    text = cif();
    // This one stops the test, because the substr below would throw if the text were not found.
    ASSERT_TRUE(holds(text, "'Dirax/lsq")) << text;
    // Only the part after the EVAL text is searched, which proves that APEX was added behind it.
    EXPECT_TRUE(holds(text.substr(text.find("'Dirax/lsq")), "'APEXII Bruker-AXS'")) << text;
    EXPECT_EQ(occurrences(text, "data_mirvante"), 1);
    console();
}

TEST_F(WriteRef, AnOutputCifThatCannotBeOpenedLeavesTheScreenBlock) {
    // A directory of that name makes opening the file fail without any change of access rights.
    std::filesystem::create_directory("mirvante.cif");
    GLOBAL_VARIABLES::WRITE_REF_CIF = true;
    WRITE_REF("APEX");
    const std::string out = console();
    EXPECT_TRUE(holds(out, "  _diffrn_measurement_device_type   'APEXII Bruker-AXS'\n"));
    EXPECT_TRUE(holds(out, info("  !! Unable to open mirvante.cif: the CIF items are not written !!")));
}

TEST_F(WriteRef, ShelxChoicesAreCommentsInTheCif) {
    GLOBAL_VARIABLES::WRITE_REF_CIF = true;
    WRITE_REF("SHELX");
    const std::string out = console();
    const std::string text = cif();
    // A data name may occur only once in a CIF data block. The two choices for solution and the
    // two for refinement are therefore written behind a #, and the file stays valid until the user
    // picks one.
    EXPECT_EQ(occurrences(text, "\n#_computing_structure_solution"), 2) << text;
    EXPECT_EQ(occurrences(text, "\n#_computing_structure_refinement"), 2);
    EXPECT_EQ(occurrences(out, "  _computing_structure_solution"), 2);
    EXPECT_TRUE(IsValidCif("mirvante.cif"));
}

TEST_F(WriteRef, NamesAreMatchedWholeAndWithTheirCase) {
    WRITE_REF("");
    EXPECT_EQ(console(), info("") + info("   >> Reference not implemented.") + info(""));
    // Nothing at all is printed for an unknown name, unlike the empty one. The list covers wrong
    // case, a leading blank, a shortened name, and a program whose block goes by another name,
    // SPF.
    for (const char* name : {"shelx", " SHELX", "SHEL", "UNKNOWN", "SUPERFLIP"}) {
        WRITE_REF(name);
        EXPECT_EQ(console(), "") << name;
    }
    // Trailing blanks are ignored, whereas the leading blank above was not.
    WRITE_REF("SHELX   ");
    EXPECT_TRUE(holds(console(), "SHELX PROGRAMS"));
}

TEST_F(WriteRef, ShortFormsWithoutDetails) {
    GLOBAL_VARIABLES::DETAILS_ON_SCREEN = false;
    WRITE_REF("SIR");
    const auto lines = test_support::lines_of(console());
    // Five lines for the empty line and the frame, seven for the text from ; to ;, one empty line
    // and five program names: 18 in all. It stops the test on a mismatch, since the fixed
    // positions below rely on that length.
    ASSERT_EQ(lines.size(), 5u + 7u + 1u + 5u);
    EXPECT_EQ(lines[5], "  ;");
    EXPECT_EQ(lines[11], "  ;");
    EXPECT_EQ(lines[12], "   ");
    const std::vector<std::string> names(lines.begin() + 13, lines.end());
    EXPECT_EQ(names, (std::vector<std::string>{"  SIR92", "  SIR97", "  SIR2004", "  SIR2011", "  SIR2014"}));

    WRITE_REF("SHELX");
    // The five opening lines are the same for the other blocks, so six lines are left for SHELX
    // and a single one for PLATON.
    EXPECT_EQ(test_support::lines_of(console()).size(), 5u + 6u);
    WRITE_REF("PLATON");
    const auto platon = test_support::lines_of(console());
    ASSERT_EQ(platon.size(), 6u);
    EXPECT_EQ(platon.back(), "  PLATON");
}

}  // namespace
