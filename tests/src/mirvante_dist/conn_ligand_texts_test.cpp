// The ligand operator texts read again and again, as the bond report gives them: each
// operator is read once and each of its components kept by lattice translation, so the same
// text and status must come back whatever was read before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_mod.h"

namespace {

using namespace GLOBAL_VARIABLES;

class ConnLigandTextsTest : public test_support::AppTest {};

TEST_F(ConnLigandTextsTest, SameTextWhateverWasReadBefore) {
    struct Case {
        const char* input;
        const char* text;
        int status;
    };
    const std::vector<Case> cases = {
        {"(1,0,0)   x+1/6,y,z", "(7/6+x,y,z)", 0},
        {"(2,0,0)   -x,y,z", "(2-x,y,z)", 0},
        {"(1,1,1)   x+1/3,y+2/3,z+1/6", "(4/3+x,1.67+y,7/6+z)", 0},
        {"(0,0,0)   x+1/3,y+2/3,z+2/3", "(1/3+x,2/3+y,2/3+z)", 0},
        {"(-1,0,0)   x+1/2,y,z", "(-1/2+x,y,z)", 0},
        {"(1,0,0)   x+1/4,-y+3/4,z", "(5/4+x,3/4-y,z)", 0},
        {"(0,2,0)   x,y+5/6,z", "(x,2.83+y,z)", 0},
        {"(3,0,0)   x,y,z", "(3.00+x,y,z)", 0},
        {"(0,0,0)   x,y", "(x,y,)", -1},
        {"(1,0)   x,y,z", "(1+x,y,z)", -1},
        {"( 0, 0, 0)      -x+y,-x,z", "(-x+y,-x,z)", 0},
    };
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t n = 0; n < cases.size(); ++n) {
            const Case& c = cases[pass == 1 ? cases.size() - 1 - n : n];
            std::string text = "stale";
            IER = 9;
            GET_SYM_OP_LIGAND(c.input, text);
            EXPECT_EQ(text, c.text) << c.input << " pass " << pass;
            EXPECT_EQ(IER != 0, c.status != 0) << c.input << " pass " << pass;
        }
}

}  // namespace
