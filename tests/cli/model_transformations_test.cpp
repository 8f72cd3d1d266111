// Whole-program runs of a matrix on the current model followed by the structure writers: the
// files hold the model in the new setting (cell, group, atoms and displacement tensors) or, where
// a part of it cannot follow the matrix, nothing, with the console saying why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// A console line: the text after the two blanks the console adds.
std::string l(const std::string& text) { return "  " + text; }

// A monoclinic model typed at the prompt.
const std::string kTypedModel = "CELL 5 6 7 90 100 90\nSPGR P 1 21/c 1\nATOM C1 C 0.1 0.2 0.3\n";

}  // namespace

TEST(ModelTransformations, AMatrixThePartsOfTheModelCannotFollowLeavesNoStructureToWrite) {
    struct Case {
        std::string model, matrix, parts, a;
    };
    const std::vector<Case> cases = {
        // Determinant 2: neither the atoms nor the group can be taken to the new cell.
        {kTypedModel, "MAT 1 -1 0 1 1 0 0 0 1", "The atoms and the space group", "7.81025"},
        // Determinant -1: the group goes to the new axes, the coordinates do not.
        {kTypedModel, "MAT 0 1 0 1 0 0 0 0 1", "The atoms", "6.00000"},
        // No atoms: the group alone stays behind.
        {"CELL 5 6 7 90 100 90\nSPGR P 1 21/c 1\n", "MAT 1 -1 0 1 1 0 0 0 1", "The space group", "7.81025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matrix + " / " + c.parts);
        Folder dir;
        const RunResult r =
            dir.run({}, c.model + c.matrix + "\nWRITE_CELL\nCREATE_CIF out.cif\nCREATE_INS\nCREATE_CFL\nEND\n");
        EXPECT_EQ(r.status, 0);
        const std::size_t at = r.out.find("Input command: " + c.matrix);
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string after = r.out.substr(at);
        const auto refusal = [](const std::string& keyword) {
            return l("  No whole structure after MAT : " + keyword + " can not be performed !");
        };
        EXPECT_TRUE(in_order(after, {l("   !! " + c.parts +
                                       " can not follow the transformation: no structure is written until the next one !!"),
                                     // The cell itself has gone to the new setting, for the reflection work.
                                     l("                 .     a =      " + c.a + " A"), refusal("CREATE_CIF"),
                                     refusal("CREATE_INS"), refusal("CREATE_CFL")}))
            << r.out;
        EXPECT_FALSE(test_support::holds(after, "has been created")) << r.out;
        for (const std::string& name : dir.left())
            EXPECT_TRUE(name == "mirvante.ini" || name == "mirvante.cfl" || name == "mirvante.log") << name;
    }
}

// A cell typed again makes the model one structure: the one it was before the matrix.
TEST(ModelTransformations, TheNextStructureEndsTheRefusalOfAMatrix) {
    Folder dir;
    const RunResult r =
        dir.run({}, kTypedModel + "MAT 1 -1 0 1 1 0 0 0 1\nCELL 5 6 7 90 100 90\nCREATE_CIF out.cif\nEND\n");
    ASSERT_TRUE(dir.has("out.cif")) << r.out;
    EXPECT_TRUE(in_order(dir.text("out.cif"), {"_space_group_name_H-M_alt                'P 1 21/c 1'", "_cell_length_a                         5.00000",
                                               "C1   C      0.10000  0.20000  0.30000  0.00253 Uiso  1.00000"}))
        << dir.text("out.cif");
}
