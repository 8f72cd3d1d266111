// Whole-program runs of a matrix on the current model followed by the structure writers: the
// files hold the model in the new setting (cell, group, atoms and displacement tensors) or, where
// a part of it cannot follow the matrix, nothing, with the console saying why.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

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

// The displacement tensors go with the atoms to the new axes, each U taken out of the
// reciprocal lengths of the old cell and into those of the new one; the isotropic ones stay. The
// reference values are cctbx's, for the same change of basis of thpp.cif:
//   xs = iotbx.cif.reader(file_path="thpp.cif").build_crystal_structures()["thpp"]
//   n = xs.change_basis(sgtbx.change_of_basis_op("c,a,b"))   (and "a+c,b,c")
//   adptbx.u_star_as_u_cif(n.unit_cell(), s.u_star) for each scatterer s, s.u_iso for N3
// (U11 U22 U33 U12 U13 U23). The written CIF and instruction file are read back by cctbx.
TEST(ModelTransformations, AMatrixCarriesTheDisplacementTensorsToTheNewAxes) {
    using Site = std::array<double, 6>;
    struct Case {
        std::string matrix, group;
        std::array<double, 6> cell;
        Site f2, c7b;
    };
    const std::vector<Case> cases = {
        {"MAT 0 0 1 1 0 0 0 1 0",
         "P 1 1 21/n",
         {9.725, 6.92, 14.575, 90, 90, 90.637},
         {0.033303, 0.041246, 0.018714, -0.004641, -0.002446, -0.002959},
         {0.033869, 0.033276, 0.021097, -0.006571, -0.006092, 0.008300}},
        // Not a permutation: the new a* differs from every old reciprocal length.
        {"MAT 1 0 1 0 1 0 0 0 1",
         "P 1 21/a 1",
         {11.8729, 14.575, 9.725, 90, 35.648, 90},
         {0.041246, 0.018714, 0.043417, -0.002959, -0.036489, 0.000998},
         {0.033276, 0.021097, 0.040105, 0.008300, -0.031086, -0.010349}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matrix);
        Folder dir;
        dir.write("thpp.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/thpp.cif"));
        const RunResult r = dir.run({}, "READ_CIF thpp.cif\n" + c.matrix + "\nCREATE_CIF out.cif\nCREATE_INS\nEND\n");
        EXPECT_EQ(r.status, 0);
        ASSERT_TRUE(dir.has("out.cif")) << r.out;
        ASSERT_TRUE(dir.has("thpp_CIF.INS")) << r.out;
        const std::vector<model_reader::Model> m =
            model_reader::read({"cif", dir.file("out.cif"), "ins", dir.file("thpp_CIF.INS")});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        for (const model_reader::Model& written : m) {
            ASSERT_EQ(written.status, 0) << written.text;
            for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(written.cell[k], c.cell[k], 6e-4) << k << "\n" << written.text;
            int seen = 0;
            for (const model_reader::Site& s : written.sites) {
                const Site* want = s.label == "F2" ? &c.f2 : s.label == "C7B" ? &c.c7b : nullptr;
                if (s.label == "N3") {
                    ++seen;
                    EXPECT_FALSE(s.aniso);
                    EXPECT_NEAR(s.u[0], 0.020782, 6e-6) << written.text;
                }
                if (want == nullptr) continue;
                ++seen;
                ASSERT_TRUE(s.aniso) << s.label;
                for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(s.u[k], (*want)[k], 6e-6) << s.label << " " << k;
            }
            EXPECT_EQ(seen, 3) << written.text;
        }
        EXPECT_TRUE(test_support::holds(dir.text("out.cif"), "'" + c.group + "'")) << dir.text("out.cif");
    }
}

// NO_UPDATE reports the group of the new axes and leaves the model as it was, its group too, so
// that a later matrix that updates starts from the model's own group.
TEST(ModelTransformations, AMatrixWithoutUpdateLeavesTheWholeModel) {
    Folder dir;
    const RunResult r = dir.run({}, kTypedModel +
                                        "MAT 0 0 1 1 0 0 0 1 0 NO_UPDATE\nCREATE_CIF kept.cif\n"
                                        "MAT 0 0 1 1 0 0 0 1 0 UPDATE\nCREATE_CIF moved.cif\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::size_t at = r.out.find("Input command: MAT 0 0 1 1 0 0 0 1 0 NO_UPDATE");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_TRUE(in_order(r.out.substr(at), {l("  > New Space group: P 1 1 21/a"), l("    >> Input command: CREATE_CIF KEPT.CIF")})) << r.out;
    ASSERT_TRUE(dir.has("kept.cif") && dir.has("moved.cif")) << r.out;
    EXPECT_TRUE(in_order(dir.text("kept.cif"), {"_space_group_name_H-M_alt                'P 1 21/c 1'", "_cell_length_a                         5.00000",
                                                "_cell_angle_beta                     100.00000",
                                                "C1   C      0.10000  0.20000  0.30000  0.00253 Uiso  1.00000"}))
        << dir.text("kept.cif");
    EXPECT_TRUE(in_order(dir.text("moved.cif"), {"_space_group_name_H-M_alt                'P 1 1 21/a'", "_cell_length_a                         7.00000",
                                                 "_cell_angle_gamma                    100.00000",
                                                 "C1   C      0.30000  0.10000  0.20000  0.00253 Uiso  1.00000"}))
        << dir.text("moved.cif");
}

// A command file chosen at the start menu runs its keywords in a fixed order, and leaves the model
// as the same keywords typed at the prompt do: the writers typed after it write the same files,
// or refuse the same ones.
TEST(ModelTransformations, AMatrixInACommandFileOfTheStartMenuLeavesTheModelOfThePrompt) {
    struct Case {
        std::string lines;
        bool refused;
        std::string ins;  // the instruction file written when the model is whole
        std::vector<std::string> cif, ins_lines;
    };
    const std::vector<Case> cases = {
        // Determinant 2: neither the atoms nor the group follow, so nothing is written.
        {kTypedModel + "MAT 1 -1 0 1 1 0 0 0 1\n", true, "", {}, {}},
        // The model as it was, its group too; the group of the new axes is only reported.
        {kTypedModel + "MAT 0 0 1 1 0 0 0 1 0 NO_UPDATE\n",
         false,
         "mirvante.ins",
         {"_space_group_name_H-M_alt                'P 1 21/c 1'", "_cell_length_a                         5.00000",
          "_cell_angle_beta                     100.00000", "C1   C      0.10000  0.20000  0.30000  0.00253 Uiso  1.00000"},
         {"CELL  0.71073   5.0000   6.0000   7.0000   90.000  100.000   90.000", "C1    1    0.100000    0.200000    0.300000   11.000000    0.002533"}},
        // The tensors go to the new axes with the atoms: U'11 is U33, U'22 is U11, U'33 is U22.
        {"READ_CIF thpp.cif\nMAT 0 0 1 1 0 0 0 1 0\n",
         false,
         "thpp_CIF.INS",
         {"_space_group_name_H-M_alt                'P 1 1 21/n'",
          "F2     0.03330   0.04125   0.01871  -0.00296  -0.00245  -0.00464"},
         {"F2    1   -0.012822    0.131029    0.314999   11.000000    0.03330    0.04125 =",
          "         0.01871   -0.00296   -0.00245   -0.00464"}},
    };
    const std::string writers = "CREATE_CIF out.cif\nCREATE_INS\nEND\n";
    const std::string thpp = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/thpp.cif");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        Folder typed;
        Folder menu;
        for (const Folder* dir : {&typed, &menu}) dir->write("thpp.cif", thpp);
        const RunResult at_prompt = typed.run({}, c.lines + writers);
        menu.write("job.cfl", c.lines);
        const RunResult from_menu = menu.run({"MENU"}, "2\njob\n" + writers);
        EXPECT_EQ(at_prompt.status, 0);
        EXPECT_EQ(from_menu.status, 0);
        ASSERT_TRUE(test_support::holds(from_menu.out, "Input MIRVANTE file: job.cfl")) << from_menu.out;
        std::set<std::string> written = menu.left();
        written.erase("job.cfl");
        EXPECT_EQ(written, typed.left()) << from_menu.out;
        if (c.refused) {
            for (const std::string keyword : {"CREATE_CIF", "CREATE_INS"})
                EXPECT_TRUE(test_support::holds(from_menu.out,
                                                l("  No whole structure after MAT : " + keyword + " can not be performed !")))
                    << from_menu.out;
            EXPECT_FALSE(test_support::holds(from_menu.out, "has been created")) << from_menu.out;
            EXPECT_FALSE(menu.has("out.cif"));
            continue;
        }
        ASSERT_TRUE(menu.has("out.cif") && menu.has(c.ins)) << from_menu.out;
        EXPECT_TRUE(in_order(menu.text("out.cif"), c.cif)) << menu.text("out.cif");
        EXPECT_TRUE(in_order(menu.text(c.ins), c.ins_lines)) << menu.text(c.ins);
        EXPECT_EQ(menu.text("out.cif"), typed.text("out.cif"));
        // The content (UNIT) of a typed atom list is counted by the ATOM keyword at the prompt
        // alone, so only the instruction file of a structure read is compared whole.
        if (c.ins != "mirvante.ins") {
            EXPECT_EQ(menu.text(c.ins), typed.text(c.ins));
        }
    }
}

// While the atoms cannot follow a matrix (a supercell, det 2; the primitive cell of an F
// lattice, det 1/4), their fractions are those of the old cell: every keyword that computes from
// the atoms with the cell or the group says so, as the writers do, and computes nothing (thpp
// in the doubled cell would give |Fc| 36.16 for 2 0 4, which is 0 there, and an F1-C9 distance
// of 3.99 A for 3.66). The next structure read computes again, from its own cell.
TEST(ModelTransformations, AMatrixTheAtomsCannotFollowLeavesNothingToComputeFrom) {
    struct Case {
        std::string input, matrix;
        std::vector<std::string> keywords;
        std::string after_read, result;  // a keyword after the structure is read again, and its line
    };
    const std::vector<Case> cases = {
        {"real/cif/thpp.cif",
         "MAT 2 0 0 0 1 0 0 0 1",
         {"SF_HKL 2 0 4", "DIST F1 C9", "CONN F1", "ANG F1 C9 C10", "WAVE 0.71073", "LIST_HKL_FC_MAX 10",
          "GEN_HKL THETA_MIN=0. THETA_MAX=10.", "SITE_INFO", "APPLY_OP -x,-y,-z", "INSIDE", "TRANSLATION 0.5 0 0"},
         "DIST F1 C9",
         "              . d(F1 - C9) =    3.66166 A"},
        {"real/cif/CaF2_fluorite.cif",
         "MAT 0 0.5 0.5 0.5 0 0.5 0.5 0.5 0",
         {"SF_HKL 1 1 1", "DIST Ca1 Ca1", "CONN Ca1"},
         "SF_HKL 1 1 1",
         "    1      1   1   1    8"},
        {"cif/calcite_hexagonal.cif", "MAT 2 0 0 0 1 0 0 0 1", {"SF_HKL 2 0 4", "CONN C1"}, "SF_HKL 1 0 4", "    1      1   0   4    6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input + " / " + c.matrix);
        Folder dir;
        const std::string name = c.input.substr(c.input.rfind('/') + 1);
        dir.write(name, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + c.input));
        std::string script = "READ_CIF " + name + "\n" + c.matrix + "\n";
        for (const std::string& k : c.keywords) script += k + "\n";
        const RunResult r = dir.run({}, script + "READ_CIF " + name + "\n" + c.after_read + "\nEND\n");
        EXPECT_EQ(r.status, 0);
        const std::size_t at = r.out.find("Input command: " + c.matrix);
        const std::size_t again = r.out.rfind("Input command: READ_CIF");
        ASSERT_TRUE(at != std::string::npos && again > at) << r.out;
        const std::string refused = r.out.substr(at, again - at);
        for (const std::string& k : c.keywords) {
            const std::string word = k.substr(0, k.find(' '));
            if (word == "WAVE") continue;
            EXPECT_EQ(test_support::count_of(refused, l("  No whole structure after MAT : " + word + " can not be performed !")), 1)
                << k << "\n" << refused;
        }
        // Nothing computed: no structure factor, distance or bond line.
        for (const char* result : {"|Fc|", " . d(", "Distance  ", "Mean distance", "most intensive"})
            EXPECT_FALSE(test_support::holds(refused, result)) << result << "\n" << refused;
        EXPECT_TRUE(test_support::holds(r.out.substr(again), c.result)) << r.out.substr(again);
    }
}

// A group typed after a matrix the atoms could not follow gives them no cell of theirs: the
// refusal stays (thpp's F1-C9 would be 3.99 A in the doubled cell). Atoms typed then are the
// structure: the ones left in the old cell are dropped, said once, and the distance is that of
// the typed fractions in the doubled cell.
TEST(ModelTransformations, AGroupAloneLeavesTheAtomsOfTheOldCellRefusedAndTypedAtomsStartAnew) {
    Folder dir;
    dir.write("thpp.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/thpp.cif"));
    const RunResult r = dir.run({}, "READ_CIF thpp.cif\nMAT 2 0 0 0 1 0 0 0 1\nSPGR P 1 21/n 1\nDIST F1 C9\n"
                                    "CREATE_INS\nATOM F1 F 0.1 0.2 0.3\nATOM C9 C 0.2 0.2 0.3\nDIST F1 C9\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::size_t spgr = r.out.find("Input command: SPGR");
    const std::size_t atom = r.out.find("Input command: ATOM F1");
    ASSERT_TRUE(spgr != std::string::npos && atom > spgr) << r.out;
    const std::string refused = r.out.substr(spgr, atom - spgr);
    for (const char* word : {"DIST", "CREATE_INS"})
        EXPECT_EQ(test_support::count_of(refused, l("  No whole structure after MAT : " + std::string(word) +
                                                    " can not be performed !")), 1)
            << word << "\n" << refused;
    EXPECT_FALSE(test_support::holds(refused, " . d(")) << refused;
    const std::string after = r.out.substr(atom);
    const std::string dropped = "!! The 18 atoms left in the cell before MAT are dropped: the atoms typed from here make the structure !!";
    EXPECT_TRUE(test_support::holds(after, dropped)) << after;
    EXPECT_EQ(after.find(dropped), after.rfind(dropped)) << after;
    // 0.1 of the doubled a axis: 2 x 6.920 A in thpp.cif.
    EXPECT_TRUE(test_support::holds(after, "              . d(F1 - C9) =    1.38400 A")) << after;
}

// The coordinates' uncertainties go with them to the new axes. BaTiO3's O1 has its su on z
// alone; after c,a,b it stands on x, and Ba1-O1 keeps its 2.827(3). cctbx gives 0.0033 on both
// axes, from the file's su as an uncorrelated covariance taken to Cartesian coordinates with the
// cell's su:
//   d = cctbx.geometry.distance((uc.orthogonalize(ba1), uc.orthogonalize(o1)))
//   d.variance(A C A^T (packed, both sites), diag(cell su**2) (packed), uc, sgtbx.rt_mx()) ** 0.5
//   = 0.0032938 (3.9905(13) 3.9905(13) 4.0412(14), O1 z 0.043(13)), and the same on c,a,b.
// A matrix that mixes the axes gives each new coordinate the su of its sum: after a+c,b,c the
// new z is z - x, so paracetamol's C1 (x 0.5762(5), z 0.15652(13)) has sqrt(0.0005**2 +
// 0.00013**2) = 0.00052 on it, and the MAT says the correlations are not kept.
TEST(ModelTransformations, AMatrixCarriesTheCoordinateUncertaintiesToTheNewAxes) {
    {
        Folder dir;
        dir.write("BaTiO3.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/BaTiO3.cif"));
        const RunResult r = dir.run({}, "READ_CIF BaTiO3.cif\nCONN Ba1\nMAT 0 0 1 1 0 0 0 1 0\nCONN Ba1\nEND\n");
        EXPECT_EQ(r.status, 0);
        const std::size_t at = r.out.find("Input command: MAT");
        ASSERT_NE(at, std::string::npos) << r.out;
        const auto lines_holding = [](const std::string& part, const std::string& text) {
            int n = 0;
            for (const std::string& line : test_support::lines_of(part)) n += line.find(text) != std::string::npos;
            return n;
        };
        for (const std::string& part : {r.out.substr(0, at), r.out.substr(at)}) {
            EXPECT_EQ(lines_holding(part, "( Ba1  )-( O1   ): 2.827(3) "), 4) << part;
            EXPECT_EQ(lines_holding(part, "( Ba1  )-( O2   ): 2.75(4) "), 4) << part;
        }
        EXPECT_FALSE(test_support::holds(r.out, "approximate")) << r.out;
    }
    Folder dir;
    dir.write("p.cif",
              test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/paracetamol_monomethanolate.cif"));
    const RunResult r = dir.run({}, "READ_CIF p.cif\nPLANE C1 C2 C3\nMAT 1 0 1 0 1 0 0 0 1\nPLANE C1 C2 C3\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::size_t at = r.out.find("Input command: MAT");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_TRUE(in_order(r.out.substr(0, at), {l("          C1:    0.57620   0.66870   0.15652"),
                                               l("                 0.00050   0.00020   0.00013")}))
        << r.out;
    EXPECT_TRUE(in_order(r.out.substr(at),
                         {l("   >>> Each new coordinate takes its own uncertainty, not their correlations through the matrix:"),
                          l("          C1:    0.57620   0.66870  -0.41968"), l("                 0.00050   0.00020   0.00052")}))
        << r.out;
}

// While the group cannot follow the cell and atoms (P 31 2 1 with its three-fold along a), the
// atom list gives the labels, coordinates and displacements, which went to the new axes, and
// says that it gives no multiplicity, formula or charge of the group: the old group's on the new
// coordinates would make O2 (3 sites) a general position and B2O3 "B1 O2". Atoms left in the
// cell before a matrix of determinant 2 are listed as they are, and WRITE_ADP, which analyses
// their tensors with the cell held, refuses as the keywords that compute from them.
TEST(ModelTransformations, TheAtomListWhileAPartIsLeftBehindGivesNothingOfTheGroup) {
    Folder dir;
    dir.write("B2O3_P3121.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/B2O3_P3121.cif"));
    dir.write("BaTiO3.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/BaTiO3.cif"));
    const RunResult r = dir.run({}, "READ_CIF B2O3_P3121.cif\nLST_ATOMS\nMAT 0 0 1 1 0 0 0 1 0\nLST_ATOMS IN_A\nWRITE_ADP\n"
                                    "READ_CIF BaTiO3.cif\nMAT 2 0 0 0 1 0 0 0 1\nLST_ATOMS\nWRITE_ADP\nEND\n");
    EXPECT_EQ(r.status, 0);
    const auto answer = [&](const std::string& command, std::size_t from) {
        const std::size_t at = r.out.find("Input command: " + command, from);
        return at == std::string::npos ? std::string() : r.out.substr(at, r.out.find("> Enter keyword:", at) - at);
    };
    const std::string before = answer("LST_ATOMS", 0);
    EXPECT_TRUE(in_order(before, {l("     3   O2       O        0.45800   0.00000   0.33330   0.78957   0.50000    1.0000      3"),
                                  l("   Reduced chemical formula (deduced from structural model): B1 O1.50")}))
        << before;
    const std::size_t mat = r.out.find("Input command: MAT");
    ASSERT_NE(mat, std::string::npos) << r.out;
    const std::string note = l("  No whole structure after MAT : no site multiplicity, formula or charge of the model is listed !");
    const std::string listed = answer("LST_ATOMS IN_A", mat);
    EXPECT_TRUE(in_order(listed,
                         {note,
                          l("   LABEL     NAME          x         y         z       Beq       Occ         x(A)      y(A)      z(A)"),
                          l("   O2       O        0.33330   0.45800   0.00000   0.78957    1.0000      2.77972   1.98589   0.00000"),
                          l("     .   2 sites occuped by Oxygen       atom"),
                          l("   Reduced chemical formula (deduced from structural model): ?")}))
        << listed;
    const std::string adp = answer("WRITE_ADP", mat);
    EXPECT_TRUE(in_order(adp, {note, l("   O2       O        0.01000"),
                               l("   Reduced chemical formula (deduced from structural model): ?")}))
        << adp;
    for (const std::string& panel : {listed, adp}) {
        EXPECT_FALSE(test_support::holds(panel, "Mult")) << panel;
        EXPECT_FALSE(test_support::holds(panel, "sto =")) << panel;
        EXPECT_FALSE(test_support::holds(panel, "B1 O")) << panel;
    }

    const std::size_t doubled = r.out.find("Input command: MAT 2 0 0");
    ASSERT_NE(doubled, std::string::npos) << r.out;
    const std::string old_cell = answer("LST_ATOMS", doubled);
    EXPECT_TRUE(in_order(old_cell, {l("  No whole structure after MAT : the atoms are listed in the cell before it, with no"
                                      " site multiplicity, formula or charge of the model !"),
                                    l("   O1       O        0.50000   0.50000   0.04300   0.39478    1.0000"),
                                    l("   Reduced chemical formula (deduced from structural model): ?")}))
        << old_cell;
    EXPECT_TRUE(test_support::holds(answer("WRITE_ADP", doubled),
                                    l("  No whole structure after MAT : WRITE_ADP can not be performed !")))
        << r.out.substr(doubled);
    EXPECT_FALSE(test_support::holds(answer("WRITE_ADP", doubled), "ATOMS LIST")) << r.out.substr(doubled);
}
