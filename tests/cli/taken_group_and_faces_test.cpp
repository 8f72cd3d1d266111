// A group a search takes is the model's group whole, as the same group typed makes it: its
// operators listed and expanded; the crystal faces follow a change of axes as the atoms do; a
// refused P4P file names no product.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "session_compare.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::holds;
using test_support::PlacedFiles;
using test_support::RunFolderWithEmptySettings;
using test_support::RunResult;

std::string script_of(const std::vector<std::string>& lines) {
    std::string script;
    for (const std::string& l : lines) script += l + "\n";
    return script + "END\n";
}

RunResult run_in(const RunFolderWithEmptySettings& dir, const PlacedFiles& files, const std::vector<std::string>& lines) {
    for (const auto& [name, text] : files) dir.write(name, text);
    return dir.run({}, script_of(lines));
}

// The lines of WRITE_SYM_OP's listing: its heading and one line per operator.
std::vector<std::string> operator_listing(const std::string& out) {
    std::vector<std::string> lines;
    const std::size_t at = out.find("Input command: WRITE_SYM_OP");
    if (at == std::string::npos) return lines;
    const std::size_t end = out.find("Input command:", at + 1);
    for (const std::string& l : test_support::lines_of(out.substr(at, end - at)))
        if (holds(l, "SYMMETRY OPERATOR")) lines.push_back(l);
    return lines;
}

// The expansion's copies are residues of their own (RESI and its number), each with the labels
// of the atoms copied, which SHELXL reads; cctbx's builder refuses a RESI card without a class
// and two atoms of one label: the copy it reads has the residue's one-digit number after each label.
std::string one_label_per_atom(const std::string& ins) {
    std::string cards, residue;
    for (const std::string& l : test_support::lines_of(ins)) {
        std::istringstream words(l);
        std::string first, second;
        words >> first >> second;
        if (first == "RESI") {
            residue = second;
            continue;
        }
        const bool atom = !residue.empty() && !second.empty() &&
                          second.find_first_not_of("0123456789") == std::string::npos;
        cards += atom ? first + residue + l.substr(first.size()) + "\n" : l + "\n";
    }
    return cards;
}

const PlacedFiles& thpp_files() {
    static const PlacedFiles files = test_support::real_test_files({"shelx/thpp.ins", "shelx/thpp.hkl"});
    return files;
}

}  // namespace

// The search on thpp's reflections names P 1 21/n 1 from P 1 and takes it: WRITE_SYM_OP lists
// its four operators as after the same group typed, the instruction file holds them (cctbx
// reads the group of thpp.ins), and the P 1 expansion holds the 72 atoms of cctbx's:
//   xs = iotbx.shelx._cctbx_xray_structure_from(file=open("thpp.ins"))
//   xs.scatterers().size(), xs.expand_to_p1().scatterers().size() -> 18, 72
TEST(TakenGroup, ASearchedGroupComesWithItsOperators) {
    const std::vector<std::string> start = {"READ_INS thpp.ins", "FILE thpp.hkl", "SPGR P 1"};
    struct Road {
        const char* name;
        std::vector<std::string> lines;
    };
    const Road roads[] = {{"searched", {"SEARCH_SPGR MONO GET"}}, {"typed", {"SPGR P 1 21/n 1"}}};
    std::vector<std::string> listings[2];
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(roads[k].name);
        std::vector<std::string> lines = start;
        lines.insert(lines.end(), roads[k].lines.begin(), roads[k].lines.end());

        RunFolderWithEmptySettings expanded;
        std::vector<std::string> with_p1 = lines;
        with_p1.insert(with_p1.end(), {"WRITE_SYM_OP", "CREATE_INS P1"});
        const RunResult r = run_in(expanded, thpp_files(), with_p1);
        ASSERT_EQ(r.status, 0) << r.out;
        if (k == 0) EXPECT_TRUE(holds(r.out, "MOST PROBABLE SPACE GROUP (deduced from extinctions analysis): P 1 21/n 1"))
            << r.out;
        listings[k] = operator_listing(r.out);
        ASSERT_EQ(listings[k].size(), 5u) << r.out;
        // Named as it was given: the typed line is read in capitals.
        EXPECT_TRUE(holds(listings[k][0], "SYMMETRY OPERATORS FOR:")) << listings[k][0];
        EXPECT_TRUE(holds(listings[k][0], k == 0 ? "P 1 21/n 1" : "P 1 21/N 1")) << listings[k][0];
        listings[k].erase(listings[k].begin());
        ASSERT_TRUE(expanded.has("mirvante.ins")) << r.out;
        expanded.write("p1_cards.ins", one_label_per_atom(expanded.text("mirvante.ins")));
        const std::vector<model_reader::Model> p1 = model_reader::read({"ins", expanded.file("p1_cards.ins")});
        if (p1[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(p1[0].status, 0) << p1[0].text;
        EXPECT_EQ(p1[0].group, "P 1");
        EXPECT_EQ(p1[0].sites.size(), 72u) << p1[0].text;

        RunFolderWithEmptySettings written;
        std::vector<std::string> with_ins = lines;
        with_ins.push_back("CREATE_INS");
        ASSERT_EQ(run_in(written, thpp_files(), with_ins).status, 0);
        const std::vector<model_reader::Model> m =
            model_reader::read({"ins", written.file("mirvante.ins"), "ins", written.file("thpp.ins")});
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        ASSERT_EQ(m[1].status, 0) << m[1].text;
        EXPECT_EQ(m[0].group, "P 1 21/n 1");
        EXPECT_EQ(m[0].ops, m[1].ops);
        EXPECT_EQ(m[0].sites.size(), 18u);
    }
    EXPECT_EQ(listings[0], listings[1]);
}

// A reflection CIF's group (P 63/m m c) after a group typed comes with its operators: WRITE_SYM_OP
// lists the 24 the same group typed gives (sgtbx.space_group_info("P 63/m m c").group().order_z()).
TEST(TakenGroup, AReflectionFilesGroupComesWithItsOperators) {
    PlacedFiles files;
    files["hex.cif"] = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/hexagonal_reflections.cif");
    std::vector<std::string> listings[2];
    const std::vector<std::string> roads[2] = {{"SPGR P 1", "FILE hex.cif"}, {"FILE hex.cif", "SPGR P 63/m m c"}};
    for (int k = 0; k < 2; ++k) {
        RunFolderWithEmptySettings dir;
        std::vector<std::string> lines = roads[k];
        lines.push_back("WRITE_SYM_OP");
        const RunResult r = run_in(dir, files, lines);
        ASSERT_EQ(r.status, 0) << r.out;
        listings[k] = operator_listing(r.out);
        ASSERT_EQ(listings[k].size(), 25u) << r.out;
        listings[k].erase(listings[k].begin());
    }
    EXPECT_EQ(listings[0], listings[1]);
}

// thpp's faces after the axes c, a, b: the session CIF holds the new cell with the faces on its
// axes, as cctbx turns them and as the faces file of the new setting gives them, the size given
// before the matrix or after it:
//   cb = sgtbx.change_of_basis_op("c,a,b")
//   cb.apply(flex.miller_index([(1,0,0),(-1,0,0),(0,1,0),(0,-1,0),(0,0,1),(0,0,-1)]))
//     -> (0,1,0) (0,-1,0) (0,0,1) (0,0,-1) (1,0,0) (-1,0,0)
//   crystal.symmetry(thpp's cell, "P 1 21/n 1").change_basis(cb).unit_cell()
//     -> (9.7248, 6.9196, 14.5749, 90, 90, 90.637)
// Without the update (NO_UPDATE) the model stays on its axes, the faces too. Axes on which no
// whole indices name a face (a = 0.07 a) leave no faces in the CIF, said.
TEST(FacesFollowTheAxes, TheSessionCifHoldsTheFacesOfItsCell) {
    PlacedFiles files = thpp_files();
    files["thpp_faces.ins"] = "TITL faces\nCELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\n"
                              "FACE 1 0 0 0.10\nFACE -1 0 0 0.10\nFACE 0 1 0 0.05\nFACE 0 -1 0 0.05\n"
                              "FACE 0 0 1 0.20\nFACE 0 0 -1 0.20\n";
    const std::vector<std::string> names = {"_exptl_crystal_face_index_h", "_exptl_crystal_face_index_k",
                                            "_exptl_crystal_face_index_l", "_exptl_crystal_face_perp_dist"};
    const std::vector<std::vector<std::string>> carried = {{"0", "1", "0", "0.100"},  {"0", "-1", "0", "0.100"},
                                                           {"0", "0", "1", "0.050"},  {"0", "0", "-1", "0.050"},
                                                           {"1", "0", "0", "0.200"},  {"-1", "0", "0", "0.200"}};
    const std::vector<std::vector<std::string>> read = {{"1", "0", "0", "0.100"},  {"-1", "0", "0", "0.100"},
                                                        {"0", "1", "0", "0.050"},  {"0", "-1", "0", "0.050"},
                                                        {"0", "0", "1", "0.200"},  {"0", "0", "-1", "0.200"}};
    struct Case {
        std::vector<std::string> lines;
        const char* cell_a;
        std::vector<std::vector<std::string>> rows;
        const char* said;
    };
    const Case cases[] = {
        {{"MAT 0 0 1 1 0 0 0 1 0", "SIZE 0.2 0.1 0.4"}, "9.7248(1)", carried, ""},
        {{"SIZE 0.2 0.1 0.4", "MAT 0 0 1 1 0 0 0 1 0"}, "9.7248(1)", carried, ""},
        {{"SIZE 0.2 0.1 0.4", "MAT 0 0 1 1 0 0 0 1 0 NO_UPDATE"}, "6.9196(1)", read, ""},
        {{"SIZE 0.2 0.1 0.4", "MAT 0.07 0 0 0 1 0 0 0 1"}, "0.4844", {},
         "The crystal faces can not follow the new axes (FACE #1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[0] + " / " + c.lines[1]);
        RunFolderWithEmptySettings dir;
        std::vector<std::string> lines = {"ACTA", "READ_INS thpp.ins", "READ_FACES thpp_faces.ins"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        const RunResult r = run_in(dir, files, lines);
        ASSERT_EQ(r.status, 0) << r.out;
        READ_WITH_INDEPENDENT_READER(cif, dir.file("mirvante.cif"));
        ASSERT_EQ(cif_reader::texts(cif, "_cell_length_a").size(), 1u) << cif.out;
        EXPECT_TRUE(cif_reader::texts(cif, "_cell_length_a")[0].starts_with(c.cell_a)) << cif.out;
        EXPECT_EQ(cif_reader::rows(cif, names), c.rows) << cif.out;
        if (*c.said != 0) {
            EXPECT_TRUE(holds(r.out, c.said)) << r.out;
            EXPECT_TRUE(holds(r.out, ">> mirvante.cif holds no crystal faces.")) << r.out;
            continue;
        }
        // The faces file of the new setting gives the rows of the moved model.
        ASSERT_TRUE(dir.has("thpp_faces_new.ins")) << r.out;
        EXPECT_TRUE(holds(dir.text("thpp_faces_new.ins"), "FACE      0     1     0    0.1000"))
            << dir.text("thpp_faces_new.ins");
    }
}

// The tetragonal-axis search leaves the cell of its last setting, b c a, with the atoms on its
// axes: the faces go with them, as cctbx turns them:
//   sgtbx.change_of_basis_op("b,c,a").apply(flex.miller_index([(1,0,0),(0,1,0),(0,0,1)]))
//     -> (0,0,1) (1,0,0) (0,1,0)
TEST(FacesFollowTheAxes, TheTetragonalSearchTakesTheFacesToItsAxes) {
    PlacedFiles files;
    files["tet.cif"] = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/tetragonal_axis_c.cif");
    files["tet.hkl"] = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/shelx/tetragonal_axis_c.hkl");
    files["faces.ins"] = "TITL faces\nCELL 0.71073 10 10 10.25 90 90 90\nFACE 1 0 0 0.10\nFACE 0 1 0 0.05\n"
                         "FACE 0 0 1 0.20\n";
    RunFolderWithEmptySettings dir;
    const RunResult r = run_in(dir, files,
                               {"ACTA", "READ_CIF tet.cif", "READ_FACES faces.ins", "SIZE 0.2 0.1 0.4", "WAVE 0.71073",
                                "FILE tet.hkl", "SEARCH_SPGR ALL", "SEARCH_TETRA"});
    ASSERT_EQ(r.status, 0) << r.out;
    READ_WITH_INDEPENDENT_READER(cif, dir.file("mirvante.cif"));
    EXPECT_EQ(cif_reader::texts(cif, "_cell_length_b"), std::vector<std::string>{"10.2500"}) << cif.out;
    const std::vector<std::vector<std::string>> rows = {
        {"0", "0", "1", "0.100"}, {"1", "0", "0", "0.050"}, {"0", "1", "0", "0.200"}};
    EXPECT_EQ(cif_reader::rows(cif, {"_exptl_crystal_face_index_h", "_exptl_crystal_face_index_k",
                                     "_exptl_crystal_face_index_l", "_exptl_crystal_face_perp_dist"}),
              rows)
        << cif.out;
}

// A P4P file refused after one read whole leaves the name the faces file of a change of axes
// takes: the faces of the file read are written under its name, none under the refused one's.
TEST(FacesFollowTheAxes, ARefusedP4PNamesNoProduct) {
    PlacedFiles files;
    // A consistent P4P file of the diffractometer with two faces among its crystal lines.
    files["good.p4p"] =
        test_support::changed_text(test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/monoclinic_542.p4p"),
                                   "BRAVAIS", "FACE   1  0  0  0.060\nFACE  -1  0  0  0.060\nBRAVAIS");
    files["text.cif"] = "data_text\n_cell_length_a 5.0\n_cell_length_b 5.0\n_cell_length_c 5.0\n";
    RunFolderWithEmptySettings dir;
    const RunResult r = run_in(dir, files, {"READ_P4P good.p4p", "READ_P4P text.cif", "MAT 0 0 1 1 0 0 0 1 0"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(holds(r.out, "Problem reading .P4P file")) << r.out;
    EXPECT_FALSE(dir.has("text_new.cif")) << r.out;
    ASSERT_TRUE(dir.has("good_new.p4p")) << r.out;
    const std::string faces = dir.text("good_new.p4p");
    EXPECT_TRUE(holds(faces, "FACE      0     1     0    0.0600")) << faces;
    EXPECT_TRUE(holds(faces, "FACE      0    -1     0    0.0600")) << faces;
}
