// Formal charges on what the keyword loop leaves: CELL, SPGR and ATOM lines, then CONN, which
// rebuilds the library's space group, cell and atom list, and the formal charges of that
// list with the program's site multiplicities, as the formal-charge command runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Units.h"
#include "src/interactive.h"
#include "src/mirvante_mod.h"
#include "zanf/BondValence_Tools.h"
#include "zanf/Numeric_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

// The report is written to this memory unit and read back from it, so the open, the call, the
// rewind and the close must all use the same number.
constexpr int UNIT = 22;

class FormalChargesKeywords : public test_support::AppTest {
protected:
    // CONN has to follow the CELL, SPGR and ATOM lines because it builds the library's records
    // from what they have set.
    FormalChargesKeywords()
        : AppTest("CELL 5.64 5.64 5.64 90 90 90\nSPGR F m -3 m\nATOM NA1 NA 0 0 0\nATOM CL1 CL 0.5 0.5 0.5\n"
                  "CONN NA1\nEND\n") {}
};

TEST_F(FormalChargesKeywords, RockSaltEndToEnd) {
    // The keyword loop ends the program at END, so it runs inside a wrapper that lets the test go
    // on and read the globals it filled.
    test_support::ends_program([] { INTERACTIVE_MODE("keyboard"); });
    console();
    // These two checks are fatal because the loop below indexes ATOM up to N_ATOMS.
    ASSERT_EQ(Atm_list.N_ATOMS, 2);
    ASSERT_GE(Atm_list.ATOM.size(), 2u);
    // ATOM_MULT counts atoms from 1 and the vector from 0, hence i - 1. The multiplicities must be
    // in place before the charges are assigned.
    for (int i = 1; i <= Atm_list.N_ATOMS; ++i) Atm_list.ATOM[static_cast<std::size_t>(i - 1)].MULT = ATOM_MULT(i);
    // Kept to show that the call leaves the library's global tolerance as it found it.
    const float tolerance = Numeric_Tools::Get_Tolerance();
    ASSERT_EQ(base::open_memory_unit(UNIT), 0);
    BondValence_Tools::Assign_Formal_Charges(SPG, LIBRARY_CELL, Atm_list, 0.002f, UNIT);
    // Writing leaves the unit positioned after the report, so reading must go back to its start.
    base::rewind_unit(UNIT);
    std::vector<std::string> lines;
    std::string line;
    while (base::read_line(UNIT, line) == 0) lines.push_back(line);
    base::close_unit(UNIT);

    EXPECT_FALSE(BondValence_Tools::Charges_Error.Flag) << BondValence_Tools::Charges_Error.Message;
    EXPECT_EQ(Numeric_Tools::Get_Tolerance(), tolerance);
    const std::vector<std::string> expected = {"    Space Group Number: 225",
                                               " => Number of elements found:  2",
                                               "    NA1          YES",
                                               "    CL1          YES",
                                               "    NA1   CL1         2.820",
                                               "    NA1       CATION",
                                               "    CL1        ANION",
                                               "             1 solutions found",
                                               "             1 solutions with usual formal charges (penalty = 0)",
                                               "       Na       Cl  Energy (eV/atom) Penalty",
                                               "     1.00    -1.00           -4.462        0"};
    auto at = lines.begin();
    for (const std::string& e : expected) {
        // The search resumes after the previous match, so other lines may come between but the
        // order must hold. Lines are compared whole, leading blanks included.
        at = std::find(at, lines.end(), e);
        ASSERT_NE(at, lines.end()) << "missing or out of order: \"" << e << "\"";
        ++at;
    }
    // The charges are written back into the global atom list, not just printed.
    EXPECT_FLOAT_EQ(Atm_list.ATOM[0].CHARGE, 1.0f);
    EXPECT_FLOAT_EQ(Atm_list.ATOM[1].CHARGE, -1.0f);
}

}  // namespace
