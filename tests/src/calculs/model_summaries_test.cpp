// The model summaries: the Ueq range of the carbon atoms, and the sites, species and reduced
// formula of the atom list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/calculs.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;
using test_support::holds;

namespace {

// Builds small atom lists in the global model data, runs the Ueq or species summary on them and
// compares the printed text. Each test passes a list of sites to model(), which replaces the one
// before, then calls the routine and takes its output through console(). A test that runs several
// models reads the console after each run, so that the exact comparisons see one run alone.
// formula() does the run and the reading in one step and cuts out the formula.
struct Site {
    const char* label;
    const char* symbol;
    float ueq = 0.0f;
    int mult = 4;
    float occ = 1.0f;
};

class ModelSummariesTest : public test_support::AppTest {
protected:
    // The label is written both to the record, counted from 0, and through ATOM_LABEL, counted
    // from 1, hence i + 1. The count goes to N_ATOMS and NB_ATOM alike. Fresh records keep values
    // of an earlier model out.
    void model(const std::vector<Site>& sites) {
        ATM_LIST.ATOM.assign(sites.size(), Atom_Tools::Atom_Record{});
        ATM_LIST.N_ATOMS = static_cast<int>(sites.size());
        NB_ATOM = ATM_LIST.N_ATOMS;
        for (std::size_t i = 0; i < sites.size(); ++i) {
            ATM_LIST.ATOM[i].LABEL = sites[i].label;
            ATM_LIST.ATOM[i].CHEM_SYMBOL = sites[i].symbol;
            ATM_LIST.ATOM[i].UEQ = sites[i].ueq;
            ATOM_LABEL(static_cast<int>(i + 1)) = sites[i].label;
            ATOM_MULT(static_cast<int>(i + 1)) = sites[i].mult;
            ATOM_OCC_PERC(static_cast<int>(i + 1)) = sites[i].occ;
        }
    }
    std::string formula() {
        GET_DIFFERENT_SPECIES();
        const std::string out = console();
        const std::string head = "Reduced chemical formula (deduced from structural model): ";
        const std::size_t at = out.find(head);
        if (at == std::string::npos) return "<none>";
        return out.substr(at + head.size(), out.find('\n', at) - at - head.size());
    }
};

}  // namespace

// Exact binary Ueq values put the ratios on the band limits; in single precision 0.15/0.01
// is a little above 15.
TEST_F(ModelSummariesTest, UeqRatioMarks) {
    // A ratio equal to a limit keeps the lower mark: 0.625 / 0.0625 is exactly 10 and gets "!!".
    // The fourth case also prints 15.00 but lies just above it, so it gets the next mark.
    const struct {
        float max, min;
        const char* line;
    } cases[] = {
        {0.3125f, 0.0625f, "     Ueq_max / Ueq_min =  5.00   "},
        {0.625f, 0.0625f, "     Ueq_max / Ueq_min = 10.00   !!"},
        {0.9375f, 0.0625f, "     Ueq_max / Ueq_min = 15.00   !!!!"},
        {0.15f, 0.01f, "     Ueq_max / Ueq_min = 15.00   !!!!!!"},
        {0.05f, 0.05f, "     Ueq_max / Ueq_min =  1.00   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Chlorine and hydrogen lie outside the carbon range on either side, so counting one of
        // them would change the ratio.
        model({{"C1", "C", c.min}, {"CL1", "Cl", 9.0f}, {"C2", "C", c.max}, {"H1", "H", 0.001f}});
        GET_UEQ_C_MIN_MAX();
        const std::string out = console();
        EXPECT_EQ(test_support::count_of(out, c.line), 1) << out;
        EXPECT_TRUE(holds(out, "  for atom C1\n")) << out;
    }
    model({{"C1", "C", 0.01f}, {"C2", "C", 1.2f}});
    GET_UEQ_C_MIN_MAX();
    std::string out = console();
    EXPECT_TRUE(holds(out, "     !! Strange value for Ueq_max or Ueq_min !!")) << out;
    EXPECT_FALSE(holds(out, "Ueq_max / Ueq_min")) << out;

    // No carbon here, though the symbol Cu begins with C: just the blank line comes out.
    model({{"O1", "O", 0.02f}, {"CU1", "Cu", 0.03f}});
    GET_UEQ_C_MIN_MAX();
    EXPECT_EQ(console(), "   \n");
    // The label has 20 characters; its first 16 are printed.
    model({{"ABCDEFGHIJKLMNOPQRST", "C", 0.05f}});
    DETAILS_ON_SCREEN = true;
    GET_UEQ_C_MIN_MAX();
    out = console();
    EXPECT_TRUE(holds(out, "   Ueq_max =  0.05000  for atom ABCDEFGHIJKLMNOP\n")) << out;
    DETAILS_ON_SCREEN = false;
    GET_UEQ_C_MIN_MAX();
    EXPECT_EQ(console(), "   \n");
}

TEST_F(ModelSummariesTest, ReducedFormula) {
    KEYWORD_SPGR = true;
    // Totals are multiplicity times occupancy: O 4 and H 4 + 4 = 8, divided by the smallest, 4.
    model({{"O1", "O", 0, 4, 1}, {"H1", "H", 0, 4, 1}, {"H2", "H", 0, 4, 1}});
    EXPECT_EQ(formula(), "H2 O1");
    model({{"O1", "O"}, {"N1", "N"}, {"CU1", "Cu"}, {"CL1", "Cl"}, {"BR1", "Br"}});
    EXPECT_EQ(formula(), "Br1 Cl1 Cu1 N1 O1");
    // Relative counts 1.5, 2.996 and 12.25 against the smallest total.
    model({{"N1", "N", 0, 4, 1.0f}, {"O1", "O", 0, 6, 1.0f}, {"S1", "S", 0, 4, 2.996f}, {"P1", "P", 0, 4, 12.25f}});
    // The totals are 4, 6, 11.984 and 49, divided by 4. 2.996 is written as a plain 3, without
    // decimals.
    EXPECT_EQ(formula(), "N1 O1.50 P12.25 S3");
    // Carbon and hydrogen first even when their symbols sort later; a symbol in another case
    // is the same element.
    model({{"ZN1", "Zn"}, {"H1", "H"}, {"C1", "C"}, {"CL1", "Cl"}, {"CL2", "CL"}});
    EXPECT_EQ(formula(), "C1 H1 Cl2 Zn1");
}

TEST_F(ModelSummariesTest, SitesAndContent) {
    KEYWORD_SPGR = true;
    model({{"FE1", "Fe", 0, 2, 1}});
    GET_DIFFERENT_SPECIES();
    std::string out = console();
    EXPECT_TRUE(test_support::in_order(
        out, {"   >> Number of different atomic sites in the compound:       1",
              "   >> Number of different chemical species in the compound:   1", "     Cell content:",
              "       .   1 site  occuped by Iron         atom    [sto =     2.00 /     1.00]",
              "     Reduced chemical formula (deduced from structural model): Fe1"}))
        << out;
    // Half occupied twice on multiplicity 4 is one full site; without a group no counts.
    KEYWORD_SPGR = false;
    model({{"O1", "O", 0, 4, 0.5f}, {"O2", "O", 0, 4, 0.5f}});
    out = (GET_DIFFERENT_SPECIES(), console());
    EXPECT_TRUE(holds(out, "       .   2 sites occuped by Oxygen       atom\n")) << out;
    EXPECT_TRUE(holds(out, "model): O1\n")) << out;
    // 1000 sites do not fit their field.
    std::vector<Site> many(1000, Site{"C1", "C"});
    model(many);
    out = (GET_DIFFERENT_SPECIES(), console());
    EXPECT_TRUE(holds(out, "in the compound:     ***\n")) << out;
    // Sites without multiplicity give no relative counts.
    KEYWORD_SPGR = true;
    // Both totals are 0, and 0 / 0 would print as NaN; the formula has to be "?".
    model({{"C1", "C", 0, 0, 1}, {"O1", "O", 0, 0, 1}});
    out = (GET_DIFFERENT_SPECIES(), console());
    EXPECT_TRUE(holds(out, "       .   1 site  occuped by Carbon       atom\n")) << out;
    EXPECT_TRUE(holds(out, "model): ?\n")) << out;
    EXPECT_FALSE(holds(out, "NaN")) << out;
    // The records are still there; the count alone decides that nothing is printed.
    NB_ATOM = 0;
    GET_DIFFERENT_SPECIES();
    EXPECT_EQ(console(), "");
}
