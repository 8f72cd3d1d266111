// The SHELX line store and the SFAC number of a species.
#include <gtest/gtest.h>

#include <string>

#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;
using namespace SHELX_MODULE;

namespace {

class ShelxLineStoreTest : public test_support::AppTest {
protected:
    void fill(const std::string& text) {
        test_support::write_file("s.ins", text);
        ASSERT_EQ(base::open_unit(INS_UNIT, "s.ins", base::OpenMode::Old), 0);
        READ_INS_SHELX_LINES();
        base::close_unit(INS_UNIT);
    }
};

}  // namespace

TEST_F(ShelxLineStoreTest, KeepsTheLinesTheWritersDoNotRebuild) {
    fill("TITL x\ncell 0.7 1 1 1 90 90 90\nZERR 1 0 0 0 0 0 0\nLATT 1\nSYMM -X,Y,Z\n SFAC C\nSFAC C\nUNIT 1\n"
         "TITLE x\nrem lower\nFVAR 1.0\n\nC1 1 0.1 0.2 0.3 11 =\n 0.05\nFVAR 2.0\n" +
         std::string(120, 'A') + "\nEND\n");
    ASSERT_EQ(SHELX_LINE_COUNT, 9);
    EXPECT_EQ(SHELX_LINE[0], " SFAC C");
    EXPECT_EQ(SHELX_LINE[1], "REM LOWER");
    EXPECT_EQ(SHELX_LINE[3], "");
    EXPECT_EQ(SHELX_LINE[5], " 0.05");
    EXPECT_EQ(SHELX_LINE[7], std::string(80, 'A'));
    // The head ends at the FVAR card before the first atom: the one after it stands among the
    // atoms.
    EXPECT_EQ(SHELX_FVAR_INDEX, 3);
    EXPECT_EQ(STORED_SHELX_LINE(9), "END");
    EXPECT_EQ(STORED_SHELX_LINE(10), "");

    // A result file: its header cards dropped, the rest from L.S. to END kept.
    fill("TITL job\nCELL 0.7 10 11 12 90 100 90\nZERR 4 0 0 0 0 0 0\nLATT 1\nSYMM -X, 1/2+Y, 1/2-Z\nSFAC C H N O\n"
         "UNIT 24 16 4 8\nL.S. 4\nPLAN 20\nWGHT 0.1\nFVAR 1.00000 0.70000\nC1 1 0.1 0.2 0.3 11 0.05\n"
         "C2 1 0.2 0.3 0.4 11 0.03 0.04 =\n 0.035 0.001 0.002 0.003\nN1 3 0.3 0.4 0.5 21 0.04\n"
         "O1 4 0 0 0 10.5 0.06\nH1 2 0.15 0.25 0.35 11 -1.2\nHKLF 4\nEND\n");
    EXPECT_EQ(SHELX_LINE_COUNT, 12);
    EXPECT_EQ(SHELX_FVAR_INDEX, 4);

    fill("TITL x\nCELL 1 1 1 1 90 90 90\n");
    EXPECT_EQ(SHELX_LINE_COUNT, 0);
    EXPECT_EQ(SHELX_FVAR_INDEX, 0);
}

// A large instruction file is kept whole: the store does not stop the program.
TEST_F(ShelxLineStoreTest, HoldsMoreThan2000Lines) {
    std::string text;
    for (int i = 0; i < 2500; ++i) text.append("REM C").append(std::to_string(i)).append(" 1 0.1 0.2 0.3 11 0.05\n");
    fill(text + "FVAR 1\nC1 1 0.1 0.2 0.3 11 0.05\n");
    EXPECT_EQ(SHELX_LINE_COUNT, 2502);
    EXPECT_EQ(SHELX_FVAR_INDEX, 2501);
}

TEST_F(ShelxLineStoreTest, AtomOrderBySpecies) {
    NB_ATOMS_TYPE = 4;
    const char* sfac[] = {"C", "H", "N", "CL"};
    for (int i = 1; i <= 4; ++i) ELEM_ATM(i) = SFAC.TYPE(i) = sfac[i - 1];
    const struct {
        const char* species;
        int order;
    } cases[] = {{"N", 3}, {"N ", 3}, {"Cl", 4}, {"cl", 4}, {"Xx", 0}};
    for (const auto& c : cases) {
        int order = 0;
        GET_ATOM_ORDER(c.species, order);
        EXPECT_EQ(order, c.order) << c.species;
    }
    // With 16 species the 16th is found through the cell content alone.
    NB_ATOMS_TYPE = 16;
    SFAC.TYPE(16) = "Fe";
    int order = 0;
    GET_ATOM_ORDER("Fe", order);
    EXPECT_EQ(order, 16);
    NB_ATOMS_TYPE = 0;
    order = 7;
    GET_ATOM_ORDER("C", order);
    EXPECT_EQ(order, 7);
}
