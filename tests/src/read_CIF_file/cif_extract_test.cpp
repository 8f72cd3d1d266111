// CIF_EXTRACT's routing of one request word: the geometry extractors with their retry in the
// reverse atom order and the message of an empty result, the section printer, and a CIF that
// has gone since READ_CIF.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/src/read_CIF_file/cif_extract_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::angle_loop_head;
using test_support::bond_loop_head;
using test_support::join;
using test_support::loop;
using test_support::torsion_loop_head;

class CifExtractRoutingTest : public test_support::CifExtractTest {
protected:
    void SetUp() override {
        CifExtractTest::SetUp();
        cif(join({{"data_x"}, loop(bond_loop_head(), {"C1 O1 1.430(2) . ?"}),
                  loop(angle_loop_head(), {"C3 C2 C1 109.5(2) . . ?"}),
                  loop(torsion_loop_head(), {"D4 C3 B2 A1 60.1(3) . . . . ?"}),
                  {"_space_group_crystal_system monoclinic", "_cell_measurement_reflns_used 99"}}));
    }
};

TEST_F(CifExtractRoutingTest, TheRetryExchangesTheEndAtomsAndTheExchangeStays) {
    CIF_EXTRACT_ANG_ATOM = {{"C1", "C2", "C3"}};
    CIF_EXTRACT("ANG");
    EXPECT_EQ(console(), lines({"   C3 C2 C1 109.5(2) . . ?", "", "   Number of angles :   1"}));
    EXPECT_EQ(CIF_EXTRACT_ANG_ATOM(1), "C3");
    EXPECT_EQ(CIF_EXTRACT_ANG_ATOM(2), "C2");
    EXPECT_EQ(CIF_EXTRACT_ANG_ATOM(3), "C1");
    // A torsion retry reads the atoms in reverse: A B C D is the torsion listed as D C B A.
    CIF_EXTRACT_TORS_ATOM = {{"A1", "B2", "C3", "D4"}};
    CIF_EXTRACT("TORS");
    EXPECT_TRUE(test_support::holds(console(), "D4 C3 B2 A1 60.1(3)"));
}

TEST_F(CifExtractRoutingTest, AnEmptyResultNamesTheAtomsWhole) {
    const struct {
        const char* word;
        const char* message;
    } cases[] = {
        // The start-up atom texts match no label.
        {"DIST", "  No ? - ? bonds founded in the CIF file !!"},
        {"ANG", "  No ? - ? - ? angles founded in the CIF file !!"},
        {"TORS", "  No ? - ? - ? - ? torsion angles founded in the CIF file !!"},
    };
    for (const auto& c : cases) {
        CIF_EXTRACT(c.word);
        EXPECT_EQ(console(), test_support::framed(c.message)) << c.word;
    }
    CIF_EXTRACT_TORS_ATOM = {{"C10A", "C11A", "C12A", "C13A"}};
    CIF_EXTRACT("TORS");
    EXPECT_EQ(console(),
              test_support::framed("  No C13A - C12A - C11A - C10A torsion angles founded in the CIF file !!"));
    CIF_EXTRACT_DIST_ATOM = {{"C1", "C2"}};
    CIF_EXTRACT("DIST ");
    EXPECT_EQ(console(), test_support::framed("  No C2 - C1 bonds founded in the CIF file !!"));
}

TEST_F(CifExtractRoutingTest, SectionWordsGoToTheSectionPrinterOtherWordsDoNothing) {
    CIF_EXTRACT("CELL");
    EXPECT_EQ(console(), lines({"", "_space_group_crystal_system monoclinic"}));
    CIF_EXTRACT("cell");
    CIF_EXTRACT("BONDS");
    EXPECT_EQ(console(), "");
}

// A CIF removed since READ_CIF: its existence message once, no retry, nothing else.
TEST_F(CifExtractRoutingTest, AVanishedCifIsReportedOnce) {
    std::filesystem::remove("job.cif");
    for (const char* word : {"DIST", "TORS", "CELL"}) {
        CIF_EXTRACT(word);
        EXPECT_EQ(console(), test_support::framed("    >>> job.cif does not exist !")) << word;
    }
}

}  // namespace
