// The scan of the input CIFs: which inputs are read, where a file's scan ends, and which
// lines start a loop handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/mirvante_mod.h"
#include "tests/src/create_archive_CIF/scan_fixture.h"

using namespace scan_test;
using Lines = std::vector<std::string>;

namespace {

// A KESTRANE neutron atom-type loop whose one row names where it came from: the handler
// copies such rows unchanged, so each loop written shows its input.
std::string type_loop(const std::string& tag) {
    return "loop_\n _atom_type_symbol\n _atom_type_scat_length_neutron\n _atom_type_scat_source\n " + tag +
           " 0.5803 Sears\n\n";
}

// The rows of the atom-type loops written, in order.
Lines type_rows(const Lines& body) {
    Lines rows;
    for (const std::string& line : body)
        if (line.find(" 0.5803 Sears") != std::string::npos) rows.push_back(line.substr(1, line.find(' ', 1) - 1));
    return rows;
}

class ScanInputsTest : public ScanTest {
protected:
    void SetUp() override {
        ScanTest::SetUp();
        set_flavour(kestrane);
    }
};

// The refinement CIF is scanned, and the distance CIF of a powder run after it; import.cif,
// the profile CIF and any other input are passed over.
TEST_F(ScanInputsTest, OnlyTheFirstInputAndTheDistanceCifAreScanned) {
    write_file("main.cif", "data_main\n" + type_loop("main"));
    write_file("import.cif", "data_import\n" + type_loop("import"));
    write_file("x_prof.cif", "data_prof\n" + type_loop("prof"));
    write_file("x_dis.cif", "data_dis\n" + type_loop("dis"));
    EXPECT_EQ(type_rows(scan({"main.cif", "import.cif"})), (Lines{"main"}));
    ARCHIVE_BUILDER::I_KS_CIF_DIS = 3;
    EXPECT_EQ(type_rows(scan({"main.cif", "x_prof.cif", "x_dis.cif", "import.cif"})), (Lines{"main", "dis"}));
    // No input: the banner alone.
    EXPECT_EQ(scan({}), Lines{});
}

// The scan covers a global block and the first block after it; the next block ends the file.
// A head met again writes its loop again; one inside a text field is text.
TEST_F(ScanInputsTest, ScanEndsAtTheSecondPhaseAndRepeatsEveryHead) {
    write_file("phases.cif", "data_global\n" + type_loop("global") + "data_phase1\n" + type_loop("one") +
                                 "_publ_section_comment\n;\n" + type_loop("text") + ";\n" + "  data_phase2\n" +
                                 type_loop("two"));
    // The loop written inside the text field is the comment's text, not a loop of the block.
    EXPECT_EQ(type_rows(scan({"phases.cif"})), (Lines{"global", "one"}));
    // "data_" alone is no block.
    write_file("short.cif", "data_p1\n" + type_loop("one") + "data_\n" + type_loop("two"));
    EXPECT_EQ(type_rows(scan({"short.cif"})), (Lines{"one", "two"}));
}

// The end of phase A: the two detail messages, then the atom-types banner, before any loop.
TEST_F(ScanInputsTest, DetailsAndBannerOpenTheScan) {
    GLOBAL_VARIABLES::ARCHIVE_ON_SCREEN = true;
    GLOBAL_VARIABLES::MOLECULE.FORMULA = "C7 H6 O2";
    GLOBAL_VARIABLES::SPACE_GROUP_SYMBOL = "P 21/c";
    write_file("main.cif", "data_main\n" + type_loop("main"));
    const Lines body = scan({"main.cif", "import.cif"});
    EXPECT_EQ(body.front(), "loop_");
    const std::string out = console();
    const std::string formula = "  > _chemical_formula_sum                           extracted from ";
    const std::string group = "  > _space group                           features extracted from ";
    ASSERT_EQ(formula.size(), 67u);
    ASSERT_EQ(group.size(), 67u);
    const std::size_t first = out.find(formula + "main.cif [C7 H6 O2]\n");
    const std::size_t second = out.find(group + "main.cif [P 21/c]\n");
    ASSERT_NE(first, std::string::npos) << out;
    ASSERT_NE(second, std::string::npos) << out;
    EXPECT_LT(first, second);
    EXPECT_LT(second, out.find("_atom_type_ "));
    const Lines all = split_lines(archive_text_);
    ASSERT_GE(all.size(), 5u);
    EXPECT_NE(all[2].find("ATOMIC TYPES, COORDINATES AND THERMAL PARAMETERS"), std::string::npos);
}

// Every loop of a whole SHELXL CIF reaches the archive, which stays a readable CIF.
TEST_F(ScanInputsTest, EveryLoopOfAShelxlCifReachesTheArchive) {
    set_flavour(shelxl);
    copy_fixture("scan_shelxl15.cif");
    const Lines body = scan({"scan_shelxl15.cif", "import.cif"});
    EXPECT_TRUE(archive_is_valid_cif());
    // Atom types, sites, aniso, bonds and hydrogen bonds.
    EXPECT_EQ(std::count(body.begin(), body.end(), "loop_"), 5);
    EXPECT_EQ(console().find("not available"), std::string::npos);
}

// A row longer than the 256 characters of a read line is copied whole.
TEST_F(ScanInputsTest, LongRowsAreCopiedWhole) {
    const std::string row = " o  0.5803 " + std::string(300, 'x');
    write_file("long.cif", "data_l\nloop_\n _atom_type_symbol\n _atom_type_scat_length_neutron\n"
                           " _atom_type_scat_source\n" + row + "\n\n");
    const Lines body = scan({"long.cif"});
    ASSERT_GE(body.size(), 5u);
    EXPECT_EQ(body[4], row);
}

}  // namespace
