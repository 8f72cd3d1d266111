// The output CIF keeps each data name once in its block, whatever the sections written into it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "base/Units.h"
#include "src/cif_writing.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::holds;

class OutputCifTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(base::open_unit(CIF_MODULE::OUTPUT_CIF_UNIT, "mirvante.cif", base::OpenMode::Replace), 0);
        base::write_line(CIF_MODULE::OUTPUT_CIF_UNIT, "data_mirvante");
    }
    void TearDown() override {
        base::close_unit(CIF_MODULE::OUTPUT_CIF_UNIT);
        AppTest::TearDown();
    }
    // The file as it stands, after the block's head line.
    std::string block() {
        base::flush_unit(CIF_MODULE::OUTPUT_CIF_UNIT);
        const std::string text = test_support::read_file("mirvante.cif");
        return text.substr(text.find('\n') + 1);
    }
};

}  // namespace

// A later value takes the place of the earlier one (a text field too); a missing one keeps
// the value given; a section that brings nothing new writes nothing, its comments included.
TEST_F(OutputCifTest, ItemsKeepTheirPlaceAndTakeTheLaterValue) {
    CIF_OUTPUT::write_section("_cell_length_a   5.0\n_exptl_crystal_F_000   464.0\n_x_details\n;\n  one\n;\n");
    CIF_OUTPUT::write_section("_cell_measurement_temperature 293\n");
    CIF_OUTPUT::write_section("# again\n_cell_length_a   5.1\n_exptl_crystal_F_000   ?\n_x_details\n;\n  two\n;\n");
    CIF_OUTPUT::write_section("\n# nothing new\n_cell_length_a   5.1\n");
    EXPECT_EQ(block(),
              "_cell_length_a   5.1\n_exptl_crystal_F_000   464.0\n_x_details\n;\n  two\n;\n"
              "_cell_measurement_temperature 293\n");
    EXPECT_TRUE(IsValidCif("mirvante.cif"));
    EXPECT_EQ(console(), "");
}

// A loop of the model written again replaces the earlier one, at the end of the block where
// the rows that follow its header go.
TEST_F(OutputCifTest, AModelLoopIsReplacedAndItsRowsFollowIt) {
    CIF_OUTPUT::write_section("loop_\n_atom_site_label\n_atom_site_fract_x\nC1 0.1\n");
    CIF_OUTPUT::write_section("_cell_length_a 5.0\n");
    CIF_OUTPUT::write_section("loop_\n_atom_site_label\n_atom_site_fract_x\n");
    CIF_OUTPUT::write_rows("_atom_site_label", "N1 0.3");
    CIF_OUTPUT::write_section("N2 0.4\n", "_atom_site_label");
    EXPECT_EQ(block(), "_cell_length_a 5.0\nloop_\n_atom_site_label\n_atom_site_fract_x\nN1 0.3\nN2 0.4\n");
    EXPECT_TRUE(IsValidCif("mirvante.cif"));
}

// Bond rows add to their loop, which moves to the end of the block when other items followed
// it; a bond given again is not repeated, and a second header adds no loop.
TEST_F(OutputCifTest, BondRowsAddToTheirLoopOnce) {
    const std::string header = "\nloop_\n_geom_bond_atom_site_label_1\n_geom_bond_atom_site_label_2\n";
    CIF_OUTPUT::write_section(header);
    CIF_OUTPUT::write_rows("_geom_bond_atom_site_label_1", "FE1 O1");
    CIF_OUTPUT::write_section("_cell_length_a 5.0\n");
    CIF_OUTPUT::write_section(header);
    CIF_OUTPUT::write_rows("_geom_bond_atom_site_label_1", "FE1 O1");
    CIF_OUTPUT::write_rows("_geom_bond_atom_site_label_1", "O1 FE1");
    const std::string text = block();
    EXPECT_EQ(text.substr(text.find("_cell_length_a")),
              "_cell_length_a 5.0\n\nloop_\n_geom_bond_atom_site_label_1\n_geom_bond_atom_site_label_2\nFE1 O1\n"
              "O1 FE1\n");
    EXPECT_TRUE(IsValidCif("mirvante.cif"));
}

// A bond seen from its other atom is the bond already in the loop, whatever the last digit of
// the distance that atom's listing measured; a bond the loop lacks is written.
TEST_F(OutputCifTest, ABondSeenFromItsOtherAtomIsWrittenOnce) {
    CIF_OUTPUT::write_section("loop_\n_geom_bond_atom_site_label_1\n_geom_bond_atom_site_label_2\n"
                              "_geom_bond_distance\n_geom_bond_site_symmetry_2\n_geom_bond_publ_flag\n"
                              "C1 O1 1.23450 2_655 ?\n");
    const std::string back[] = {"C1 O1 1.23451 2_655 ?"};
    CIF_OUTPUT::write_rows("_geom_bond_atom_site_label_1", "O1 C1 1.23451 2_455 ?", back);
    const std::string other[] = {"C1 O1 1.23451 3_555 ?"};
    CIF_OUTPUT::write_rows("_geom_bond_atom_site_label_1", "O1 C1 1.23451 3_555 ?", other);
    const std::string text = block();
    EXPECT_EQ(text.substr(text.find("C1 O1")), "C1 O1 1.23450 2_655 ?\nO1 C1 1.23451 3_555 ?\n");
    EXPECT_TRUE(IsValidCif("mirvante.cif"));
}

// A data name that stands in the block in another form keeps its place: the section, and rows
// that do not fit a loop of the block, write nothing and say that they are in the listing only.
TEST_F(OutputCifTest, ANameInAnotherFormLeavesTheValuesInTheListing) {
    CIF_OUTPUT::write_section("loop_\n_atom_site_label\n_atom_site_fract_x\nC1 0.1\n");
    const std::string before = block();
    console();
    CIF_OUTPUT::write_section("_z 1\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_occupancy\n",
                              "_atom_site_label");
    CIF_OUTPUT::write_rows("_atom_site_label", "C1_2 0.2 1");
    // Said once: the rows of the refused loop say nothing more.
    const std::string refused = console();
    EXPECT_TRUE(holds(refused, "\n     >> mirvante.cif already holds _atom_site_label in another form: these values are "
                               "in the listing only.\n")) << refused;
    EXPECT_EQ(refused.find(">>"), refused.rfind(">>")) << refused;
    CIF_OUTPUT::write_section("_atom_site_fract_x 0.5\n");
    CIF_OUTPUT::write_rows("_geom_angle_atom_site_label_1", "C1 C1 C1 90");
    const std::string out = console();
    EXPECT_TRUE(holds(out, "already holds _atom_site_fract_x in another form")) << out;
    EXPECT_TRUE(holds(out, "holds no _geom_angle_atom_site_label_1 loop of these columns: these rows are in the listing "
                           "only.")) << out;
    EXPECT_EQ(block(), before);
}

// Another target (a driver's own CIF) gets the text as it is.
TEST_F(OutputCifTest, AnotherTargetGetsTheTextAsItIs) {
    ASSERT_EQ(CIF_MODULE::OPEN_CIF_TARGET(44, "own.cif"), 0);
    CIF_OUTPUT::write_section("_a 1\n");
    CIF_OUTPUT::write_section("_a 1\n");
    CIF_OUTPUT::write_rows("_b", "x y");
    CIF_MODULE::CLOSE_CIF_TARGET();
    EXPECT_EQ(test_support::read_file("own.cif"), "_a 1\n_a 1\nx y\n");
}

// A refused step gives the file back as the step found it, and the file takes the later items.
TEST_F(OutputCifTest, ARefusedStepGivesTheFileBackAndTheLaterItemsFollow) {
    CIF_OUTPUT::write_section("_cell_length_a 5.0\n");
    const std::string before = block();
    const CIF_OUTPUT::KeptFile kept;
    CIF_OUTPUT::write_section("_refused_item 1\n_cell_length_a 6.0\n");
    kept.put_back();
    EXPECT_EQ(block(), before);
    CIF_OUTPUT::write_section("_later_item 2\n");
    EXPECT_EQ(block(), before + "_later_item 2\n");
    EXPECT_EQ(console(), "");
}

// A file that can no longer be written (made read-only while the run held it open) cannot be
// given back: the refused step's lines stay in it, said, and nothing more is lost: the items
// of the later steps are still written.
TEST_F(OutputCifTest, AFileThatCannotBeGivenBackCostsTheRefusedLinesAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    CIF_OUTPUT::write_section("_cell_length_a 5.0\n");
    const CIF_OUTPUT::KeptFile kept;
    CIF_OUTPUT::write_section("_refused_item 1\n");
    ::chmod("mirvante.cif", 0444);
    console();
    kept.put_back();
    const std::string said = console();
    EXPECT_TRUE(holds(said, "!! mirvante.cif cannot be rewritten (Permission denied): the lines of the refused step stay "
                            "in it !!")) << said;
    EXPECT_FALSE(holds(said, "cannot be opened again")) << said;
    CIF_OUTPUT::write_section("_later_item 2\n");
    EXPECT_EQ(block(), "_cell_length_a 5.0\n_refused_item 1\n_later_item 2\n");
    ::chmod("mirvante.cif", 0644);
}

namespace {

const std::string kBondHeader = "\nloop_\n_geom_bond_atom_site_label_1\n_geom_bond_atom_site_label_2\n"
                                "_geom_bond_distance\n";
const std::string kAngleHeader = "\nloop_\n_geom_angle_atom_site_label_1\n_geom_angle_atom_site_label_2\n"
                                 "_geom_angle_atom_site_label_3\n_geom_angle\n";
constexpr const char* kBonds = "_geom_bond_atom_site_label_1";
constexpr const char* kAngles = "_geom_angle_atom_site_label_1";

// A request for two atoms as CONN writes it: the bonds and angles of each atom in turn, a bond
// seen again from its other atom (same_as), a row given twice and a row of another width.
void two_atoms_of_a_request() {
    const std::string c1_from_o1[] = {"C1 O1 1.2345"};
    CIF_OUTPUT::write_rows(kBonds, "C1 O1 1.2345\nC1 N1 1.4000");
    CIF_OUTPUT::write_rows(kAngles, "O1 C1 N1 120.0");
    CIF_OUTPUT::write_rows(kBonds, "O1 C1 1.2346", c1_from_o1);
    CIF_OUTPUT::write_rows(kBonds, "O1 H1 0.9800\nO1 H1 0.9800");
    CIF_OUTPUT::write_rows(kAngles, "C1 O1 H1 109.5\nO1 C1 N1 120.0");
    CIF_OUTPUT::write_rows(kAngles, "C1 O1 109.5");
}

// The file without its empty lines: loops moved to the end of the block row by row leave one
// where they stood, which no reader of the file sees.
std::string without_empty_lines(const std::string& text) {
    std::string out;
    for (const std::string& line : test_support::lines_of(text))
        if (!line.empty()) out += line + '\n';
    return out;
}

}  // namespace

// Rows held while a request for many atoms writes them go into the file once, at the end of
// the request, and make the file that writing them row by row made; they are not in the file
// until then.
TEST_F(OutputCifTest, HeldRowsMakeTheFileThatRowByRowMade) {
    const auto session = [&](bool held) {
        base::close_unit(CIF_MODULE::OUTPUT_CIF_UNIT);
        EXPECT_EQ(base::open_unit(CIF_MODULE::OUTPUT_CIF_UNIT, "mirvante.cif", base::OpenMode::Replace), 0);
        base::write_line(CIF_MODULE::OUTPUT_CIF_UNIT, "data_mirvante");
        CIF_OUTPUT::write_section(kBondHeader + "N1 C1 1.4001\n");
        CIF_OUTPUT::write_section(kAngleHeader + "C1 N1 H2 118.0\n");
        CIF_OUTPUT::write_section("_cell_length_a 5.0\n");
        {
            std::optional<CIF_OUTPUT::HeldRows> rows;
            if (held) rows.emplace();
            const std::string before = block();
            two_atoms_of_a_request();
            if (held) {
                EXPECT_EQ(block(), before);
            }
        }
        return block();
    };
    const std::string row_by_row = session(false);
    const std::string held = session(true);
    EXPECT_EQ(without_empty_lines(held), without_empty_lines(row_by_row));
    EXPECT_EQ(without_empty_lines(held),
              "_cell_length_a 5.0\nloop_\n_geom_bond_atom_site_label_1\n_geom_bond_atom_site_label_2\n"
              "_geom_bond_distance\nN1 C1 1.4001\nC1 O1 1.2345\nC1 N1 1.4000\nO1 H1 0.9800\n"
              "loop_\n_geom_angle_atom_site_label_1\n_geom_angle_atom_site_label_2\n_geom_angle_atom_site_label_3\n"
              "_geom_angle\nC1 N1 H2 118.0\nO1 C1 N1 120.0\nC1 O1 H1 109.5\n");
    EXPECT_TRUE(IsValidCif("mirvante.cif"));
}

// Whatever else goes into the file while rows are held follows them: a section, a frame, a
// line another writer put on the unit; the model's follower and a kept file read the file with
// them.
TEST_F(OutputCifTest, WhatFollowsHeldRowsIsWrittenAfterThem) {
    CIF_OUTPUT::write_section(kBondHeader);
    const CIF_OUTPUT::HeldRows rows;
    CIF_OUTPUT::write_rows(kBonds, "C1 O1 1.2345");
    CIF_OUTPUT::write_section("_cell_length_a 5.0\n");
    CIF_OUTPUT::write_rows(kBonds, "C1 N1 1.4000");
    base::write_line(CIF_MODULE::OUTPUT_CIF_UNIT, "_from_elsewhere 1");
    CIF_OUTPUT::write_rows(kBonds, "C1 H1 0.9800");
    const std::optional<std::string> content = CIF_OUTPUT::file_content();
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(without_empty_lines(content->substr(content->find('\n') + 1)),
              "_cell_length_a 5.0\n_from_elsewhere 1\nloop_\n_geom_bond_atom_site_label_1\n"
              "_geom_bond_atom_site_label_2\n_geom_bond_distance\nC1 O1 1.2345\nC1 N1 1.4000\nC1 H1 0.9800\n");
    EXPECT_TRUE(IsValidCif("mirvante.cif"));
}

// The rows held go with a step given back, with a step ended by an exception and with the file
// the unit lets go of; the rows of the steps before stay.
TEST_F(OutputCifTest, HeldRowsGoWithTheStepThatIsGivenBack) {
    CIF_OUTPUT::write_section(kBondHeader + kAngleHeader);
    {
        const CIF_OUTPUT::HeldRows rows;
        CIF_OUTPUT::write_rows(kBonds, "C1 O1 1.2345");
        const CIF_OUTPUT::KeptFile kept;
        CIF_OUTPUT::write_rows(kAngles, "O1 C1 N1 120.0");
        CIF_OUTPUT::write_rows(kBonds, "C1 N1 1.4000");
        kept.put_back();
    }
    const std::string kept = block();
    EXPECT_TRUE(holds(kept, "C1 O1 1.2345")) << kept;
    EXPECT_FALSE(holds(kept, "120.0") || holds(kept, "C1 N1")) << kept;
    try {
        const CIF_OUTPUT::HeldRows rows;
        CIF_OUTPUT::write_rows(kBonds, "C1 N1 1.4000");
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(block(), kept);
    {
        const CIF_OUTPUT::HeldRows rows;
        CIF_OUTPUT::write_rows(kBonds, "C1 N1 1.4000");
        base::close_unit(CIF_MODULE::OUTPUT_CIF_UNIT);
        ASSERT_EQ(base::open_unit(CIF_MODULE::OUTPUT_CIF_UNIT, "mirvante.cif", base::OpenMode::Append), 0);
    }
    EXPECT_EQ(block(), kept);
    EXPECT_EQ(console(), "");
}
