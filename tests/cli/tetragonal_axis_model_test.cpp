// Whole-program runs of the tetragonal-axis search with a structure held: the search leaves the
// cell of its last setting, and the atoms, their tensors and the group go with it, so that the
// files written after it, the distances and the Rint are those of one crystal; a group it only
// proposed that the cell left cannot hold is left off the reflections and said. The fixtures and
// their reflections were made with cctbx (tests/tools/make_tetragonal_axis_data.py).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::answer_to;
using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string data(const std::string& path) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + path); }

// The structure in its own file, its reflections, and the space-group search told to test the
// primitive groups of a cell whose lattice no file gave.
std::string search_on(const std::string& cif, const std::string& hkl) {
    return "READ_CIF " + cif + "\nWAVE 0.71073\nFILE " + hkl + "\nSEARCH_SPGR ALL\nSEARCH_TETRA\n";
}

void expect_same_site_lists(const model_reader::Model& got, const model_reader::Model& want) {
    ASSERT_EQ(got.sites.size(), want.sites.size()) << got.text;
    for (std::size_t i = 0; i < want.sites.size(); ++i) {
        const model_reader::Site &g = got.sites[i], &w = want.sites[i];
        SCOPED_TRACE(w.label);
        EXPECT_EQ(g.label, w.label);
        EXPECT_EQ(g.multiplicity, w.multiplicity);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(g.xyz[k], w.xyz[k], 1e-5) << got.text;
        ASSERT_EQ(g.aniso, w.aniso) << got.text;
        for (std::size_t k = 0; k < (w.aniso ? 6u : 1u); ++k) EXPECT_NEAR(g.u[k], w.u[k], 1e-5) << k << "\n" << got.text;
    }
}

}  // namespace

// The search names the fourfold axis c and leaves the cell of its last setting, bca (10 10.25 10):
// the files written then hold the crystal on those axes as cctbx builds it from the same crystal
// carried there (tetragonal_axis_b.cif: the atoms at y, z, x, the U's permuted, the fourfold along
// b), the C1-C2 distance stays cctbx's 1.4320 A, and the listings of the group typed before the
// writers change no file.
TEST(TetragonalAxisModel, TheStructureHeldFollowsTheCellTheSearchLeaves) {
    struct Case {
        std::string listing;  // typed between the search and the writers
    };
    const std::string writers = "CREATE_INS\nCREATE_CIF out.cif\nDIST C1 C2\nCONN C1\nEND\n";
    std::vector<std::string> ins_texts, cif_texts;
    for (const Case& c : std::vector<Case>{{""}, {"WRITE_SG\nSG_INFO\nSITE_INFO\nWRITE_SYM_OP\n"}}) {
        SCOPED_TRACE(c.listing.empty() ? "no listing" : c.listing);
        Folder dir;
        dir.write("tet.cif", data("cif/tetragonal_axis_c.cif"));
        dir.write("tet.hkl", data("shelx/tetragonal_axis_c.hkl"));
        const RunResult r = dir.run({}, search_on("tet.cif", "tet.hkl") + c.listing + writers);
        EXPECT_EQ(r.status, 0);
        const std::string search = answer_to(r.out, "SEARCH_TETRA");
        EXPECT_TRUE(test_support::in_order(search, {"          abc setting : Rint =   0.00   [P 4/m m m]",
                                                    "       >> Probable tetragonal axis : c (setting = abc)",
                                                    "    > New Space group: P 4/m m m"}))
            << r.out;
        EXPECT_TRUE(holds(answer_to(r.out, "DIST C1 C2"), "  . d(C1 - C2) =    1.43200 A")) << r.out;
        EXPECT_TRUE(holds(answer_to(r.out, "CONN C1"), "( C1   )-( C2   ): 1.43200")) << r.out;
        EXPECT_FALSE(holds(r.out, "IBRAVL")) << r.out;
        ASSERT_TRUE(dir.has("out.cif") && dir.has("tet_CIF.INS")) << r.out;
        ins_texts.push_back(dir.text("tet_CIF.INS"));
        cif_texts.push_back(dir.text("out.cif"));

        const std::vector<model_reader::Model> m = model_reader::read(
            {"cif", dir.file("out.cif"), "ins", dir.file("tet_CIF.INS"), "cif", std::string(MIRVANTE_TEST_DATA) + "/cif/tetragonal_axis_b.cif"});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        const model_reader::Model& want = m[2];
        ASSERT_EQ(want.status, 0) << want.text;
        for (std::size_t i = 0; i < 2; ++i) {
            const model_reader::Model& written = m[i];
            ASSERT_EQ(written.status, 0) << written.text;
            for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(written.cell[k], want.cell[k], 1e-4) << written.text;
            EXPECT_EQ(written.ops, want.ops) << written.text;
            EXPECT_EQ(written.misfit, "") << written.text;
            expect_same_site_lists(written, want);
        }
    }
    ASSERT_EQ(ins_texts.size(), 2u);
    EXPECT_EQ(ins_texts[1], ins_texts[0]);
    EXPECT_EQ(cif_texts[1], cif_texts[0]);
}

// With the fourfold along b the search names b and leaves the cell 10.25 10 10: the group goes
// with the atoms to those axes (the fourfold along a), not the search's P 4/m m m with its
// fourfold along c, which that cell cannot hold. cctbx reads the files in a group that fits their
// cell, every site with the neighbours it has in the file read, and the reflections of the last
// setting merge to 0 in the group left. The same job from a command file leaves the same model.
TEST(TetragonalAxisModel, TheGroupLeftIsTheStructuresOnTheAxesTheSearchLeaves) {
    const std::string job = search_on("t.cif", "t.hkl");
    const std::string after = "CREATE_INS\nCREATE_CIF out.cif\nRINT\nEND\n";
    Folder typed, menu;
    for (const Folder* dir : {&typed, &menu}) {
        dir->write("t.cif", data("cif/tetragonal_axis_b.cif"));
        dir->write("t.hkl", data("shelx/tetragonal_axis_b.hkl"));
    }
    menu.write("job.cfl", job);
    const RunResult at_prompt = typed.run({}, job + after);
    const RunResult from_menu = menu.run({"MENU"}, "2\njob\n" + after);
    EXPECT_EQ(at_prompt.status, 0);
    EXPECT_EQ(from_menu.status, 0);
    ASSERT_TRUE(holds(from_menu.out, "Input MIRVANTE file: job.cfl")) << from_menu.out;
    EXPECT_TRUE(test_support::in_order(answer_to(at_prompt.out, "SEARCH_TETRA"),
                                       {"          cab setting : Rint =   0.00   [P 4/m m m]",
                                        "       >> Probable tetragonal axis : b (setting = cab)"}))
        << at_prompt.out;
    for (const RunResult* r : {&at_prompt, &from_menu}) {
        EXPECT_FALSE(holds(r->out, "can not hold the space group")) << r->out;
        EXPECT_TRUE(holds(answer_to(r->out, "RINT"), "    . R_int (%)                      =     0.00")) << r->out;
    }
    ASSERT_TRUE(typed.has("out.cif") && typed.has("t_CIF.INS")) << at_prompt.out;
    ASSERT_TRUE(menu.has("out.cif") && menu.has("t_CIF.INS")) << from_menu.out;
    EXPECT_EQ(menu.text("out.cif"), typed.text("out.cif"));
    EXPECT_EQ(menu.text("t_CIF.INS"), typed.text("t_CIF.INS"));

    const std::vector<model_reader::Model> m = model_reader::read_near(
        {"cif", typed.file("t.cif"), "cif", typed.file("out.cif"), "ins", typed.file("t_CIF.INS")}, 3.0);
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    const model_reader::Model& input = m[0];
    ASSERT_EQ(input.status, 0) << input.text;
    for (std::size_t i = 1; i < 3; ++i) {
        const model_reader::Model& written = m[i];
        ASSERT_EQ(written.status, 0) << written.text;
        EXPECT_EQ(written.misfit, "") << written.text;
        const std::vector<double> cell = {10.25, 10, 10, 90, 90, 90};
        for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(written.cell[k], cell[k], 1e-4) << written.text;
        ASSERT_EQ(written.sites.size(), input.sites.size()) << written.text;
        for (std::size_t s = 0; s < input.sites.size(); ++s) {
            SCOPED_TRACE(input.sites[s].label);
            const auto &got = written.sites[s].near, &want = input.sites[s].near;
            ASSERT_EQ(got.size(), want.size()) << written.text;
            for (std::size_t n = 0; n < want.size(); ++n) {
                EXPECT_NEAR(got[n].distance, want[n].distance, 1e-4) << written.text;
                EXPECT_NEAR(got[n].u_along, want[n].u_along, 1e-5) << written.text;
            }
        }
    }
}

// A group left that does not fit the reflections the search leaves is said, and the reflection
// keywords that use it refuse by name until SPGR gives one: without a group given, the group the
// last setting proposed, whose fourfold along c the cell that setting leaves (10.25 10 10) cannot
// hold; without the cell update, the structure's group, on other axes than the reflections read
// in the last setting, while the structure stays whole on its own cell.
TEST(TetragonalAxisModel, AGroupLeftOffTheReflectionsIsSaidAndRefusedByName) {
    struct Case {
        std::string settings, script, said;
        std::vector<std::string> ins;  // lines of the instruction file written after the search
    };
    const std::vector<Case> cases = {
        {"", "CELL 10 10.25 10\nWAVE 0.71073\nFILE t.hkl\nSEARCH_SPGR ALL\nSEARCH_TETRA\n",
         "     !! The metric of the new cell can not hold the space group P 4/m m m:", {}},
        {"[OPTIONS]\nUpdateParameters = no\n", search_on("tet.cif", "tet.hkl") + "CREATE_INS\n",
         "     !! The space group does not fit the indices of the reflections: the reflection keywords that use it wait for SPGR !!",
         {"CELL  0.70932  10.0000  10.0000  10.2500   90.000   90.000   90.000",
          "C1    1    0.100000    0.300000    0.150000   11.000000    0.012000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Folder dir;
        dir.write("mirvante.ini", c.settings);
        dir.write("t.hkl", data("shelx/tetragonal_axis_b.hkl"));
        dir.write("tet.cif", data("cif/tetragonal_axis_c.cif"));
        dir.write("tet.hkl", data("shelx/tetragonal_axis_c.hkl"));
        const RunResult r = dir.run({}, c.script + "RINT\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(holds(answer_to(r.out, "SEARCH_TETRA"), c.said + "\n")) << r.out;
        const std::string rint = answer_to(r.out, "RINT");
        EXPECT_TRUE(holds(rint, test_support::framed("  The space group P 4/m m m does not fit the indices after SEARCH_TETRA : "
                                                     "RINT can not be performed until SPGR !")))
            << r.out;
        EXPECT_FALSE(holds(rint, "R_int (%)")) << r.out;
        if (!c.ins.empty()) {
            ASSERT_TRUE(dir.has("tet_CIF.INS")) << r.out;
            EXPECT_TRUE(test_support::in_order(dir.text("tet_CIF.INS"), c.ins)) << dir.text("tet_CIF.INS");
        }
    }
}
