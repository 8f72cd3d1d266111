// Whole-program runs of READ_CIF on copies of real CIFs, each with one defect that users meet (a
// hand edit, a cut download, another program's dialect), then LST_ATOMS, WRITE_CELL, WRITE_SYM_OP
// and CREATE_CIF. Each copy is either refused, with a message that names its loop, operator or
// item, the model read before left whole and no structure file written of it, or read with a
// message that names every value it could not take. What the peers read from the same copy
// (gemmi, PyCifRW, cctbx) is said beside each row.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::RunResult;

const std::string kReal = std::string(MIRVANTE_TEST_DATA) + "/real/cif/";

std::string line(const std::string& text) { return "  " + text; }

// The real file with one text replaced by another; "" when the file does not hold the text.
std::string changed(const std::string& file, const std::string& from, const std::string& to) {
    return test_support::changed_text(test_support::read_file(kReal + file), from, to);
}

// The part of a run's output from the echo of a keyword to the next prompt.
std::string answer_to(const std::string& out, const std::string& echo) {
    const std::size_t from = out.find("Input command: " + echo);
    return from == std::string::npos ? std::string() : out.substr(from, out.find("Enter keyword", from) - from);
}

// The labels of the atom listing of LST_ATOMS: rows "  n   label   name   x y z ...".
std::vector<std::string> listed_atoms(const std::string& out) {
    std::vector<std::string> labels;
    for (const std::string& l : test_support::lines_of(answer_to(out, "LST_ATOMS"))) {
        std::istringstream words(l);
        std::string number, label, name;
        if (!(words >> number >> label >> name) || number.find_first_not_of("0123456789") != std::string::npos) continue;
        labels.push_back(label);
    }
    return labels;
}

// The labels of the atom-site loop of a CIF the program wrote: the rows after its header.
std::vector<std::string> written_atoms(const std::string& cif) {
    std::vector<std::string> labels;
    bool header = false, rows = false;
    for (const std::string& l : test_support::lines_of(cif)) {
        std::istringstream words(l);
        std::string first;
        words >> first;
        if (first == "_atom_site_label") {
            header = true;
            continue;
        }
        if (header && first.rfind("_atom_site_", 0) == 0) continue;
        if (header && !first.empty() && first[0] != '_' && first != "loop_") {
            rows = true;
            header = false;
        }
        if (!rows) continue;
        if (first.empty() || first[0] == '_' || first == "loop_") break;
        labels.push_back(first);
    }
    return labels;
}

// The atoms of thpp.cif, in its order, without those named.
std::vector<std::string> thpp_atoms_but(const std::vector<std::string>& left_out) {
    std::vector<std::string> labels;
    for (const char* l : {"F1", "F2", "N8", "N3", "C9", "C4", "N5", "C2", "C10", "C1", "C11", "C13", "C6", "N12", "C7A",
                          "C14", "C7B", "C3"})
        if (std::find(left_out.begin(), left_out.end(), l) == left_out.end()) labels.push_back(l);
    return labels;
}

const std::string kC1 = "  C1   C  0.205814  0.457299  -0.109221  0.021820  Uani  1.000000\n";
const std::string kF1 = "  F1   F  0.167193  0.426069  -0.237575  0.029513  Uani  1.000000\n";
const std::string kB = "_cell_length_b                    14.575";
const std::string kOp = "1/2+x,1/2+y,1/2+z\n";

// The keywords run on each copy, after the rutile model it must leave whole when it is refused.
const std::string kScript = "READ_CIF TiO2_rutile.cif\nREAD_CIF d.cif\nLST_ATOMS\nWRITE_CELL\nWRITE_SYM_OP\nCREATE_CIF out.cif\nEND\n";

struct Defect {
    std::string what, file, from, to;
    std::vector<std::string> said;  // in order, after the echo of READ_CIF d.cif
    bool refused;
    std::vector<std::string> kept;  // the atoms of a copy that is read
};

}  // namespace

TEST(CifDefects, EachDefectOfARealFileIsRefusedOrNamed) {
    const std::string no_model = "   !! No structure read from d.cif: the model is left as it was !!";
    const std::vector<Defect> defects = {
        // gemmi, PyCifRW and cctbx read 18 sites: a row may run over two lines.
        {"thpp, C1's row over two lines", "thpp.cif", kC1, "  C1   C  0.205814  0.457299\n  -0.109221  0.021820  Uani  1.000000\n",
         {}, false, thpp_atoms_but({})},
        {"thpp, C1's displacement row over two lines", "thpp.cif",
         "  C1   0.023227  0.022677  0.019544   0.002471  -0.000297  -0.003927\n",
         "  C1   0.023227  0.022677  0.019544\n   0.002471  -0.000297  -0.003927\n", {}, false, thpp_atoms_but({})},
        // Every peer refuses these.
        {"thpp, C1's row one value short", "thpp.cif", kC1, "  C1   C  0.205814  0.457299  -0.109221  0.021820  Uani\n",
         {" Error reading d.cif: the loop of _atom_site_label at line 24 ends 1 value short of its last row of 8.", no_model},
         true, {}},
        {"thpp, C1's displacement row one value short", "thpp.cif",
         "  C1   0.023227  0.022677  0.019544   0.002471  -0.000297  -0.003927\n",
         "  C1   0.023227  0.022677  0.019544   0.002471  -0.000297\n",
         {" Error reading d.cif: the loop of _atom_site_aniso_label at line 52 ends 1 value short of its last row of 7.",
          no_model},
         true, {}},
        {"thpp, an operator row without its id", "thpp.cif", "  2  -x+1/2,y+1/2,-z+1/2\n", "  -x+1/2,y+1/2,-z+1/2\n",
         {" Error reading d.cif: the loop of _space_group_symop_id at line 2 ends 1 value short of its last row of 2.", no_model},
         true, {}},
        {"thpp, a quote never closed", "thpp.cif", kC1, "  C1   'C  0.205814  0.457299  -0.109221  0.021820  Uani  1.000000\n",
         {" Error reading d.cif: the loop of _atom_site_label at line 24 holds a quoted value that is never closed (line 42).",
          no_model},
         true, {}},
        // gemmi reads NaN, cctbx refuses: an atom without its position is left out, and said.
        {"thpp, C1's x unknown", "thpp.cif", kC1, "  C1   C  ?  0.457299  -0.109221  0.021820  Uani  1.000000\n",
         {"! atom C1: _atom_site_fract_x '?' is no number; the atom is left out"}, false, thpp_atoms_but({"C1"})},
        // "." (does not apply) is the 0 a database's export writes for an atom on a special
        // position: read as 0, said (gemmi reads NaN there and cctbx refuses the file).
        {"thpp, C1's x inapplicable", "thpp.cif", kC1, "  C1   C  .  0.457299  -0.109221  0.021820  Uani  1.000000\n",
         {"! atom C1: _atom_site_fract_x '.' is no number; read as 0"}, false, thpp_atoms_but({})},
        {"NaCl, Na at the origin and Cl's zeros written '.'", "NaCl.cif", "NA1  .0  .0  .0  1.0  Uiso  0  4\nCL2  .0  .5  .0",
         "NA1  .  .  .  1.0  Uiso  0  4\nCL2  .  .5  .",
         {"! atom NA1: _atom_site_fract_x '.', _atom_site_fract_y '.', _atom_site_fract_z '.' are no numbers; read as 0",
          "! atom CL2: _atom_site_fract_x '.', _atom_site_fract_z '.' are no numbers; read as 0"},
         false, {"NA1", "CL2"}},
        {"thpp, a typo in F1's y", "thpp.cif", kF1, "  F1   F  0.167193  0.42a069  -0.237575  0.029513  Uani  1.000000\n",
         {"! atom F1: _atom_site_fract_y '0.42a069' is no number; the atom is left out"}, false, thpp_atoms_but({"F1"})},
        // gemmi and cctbx keep a site labelled "?": no other atom of the model could name it.
        {"thpp, C1's label unknown", "thpp.cif", kC1, "  ?   C  0.205814  0.457299  -0.109221  0.021820  Uani  1.000000\n",
         {"! atom row 10: _atom_site_label '?' is no label; the atom is left out", "! aniso C1: no atom of that label; skipped"},
         false, thpp_atoms_but({"C1"})},
        // gemmi reads 1.
        {"thpp, C1's occupancy unknown", "thpp.cif", kC1, "  C1   C  0.205814  0.457299  -0.109221  0.021820  Uani  ?\n",
         {"! atom C1: _atom_site_occupancy '?' is no number; read as 1"}, false, thpp_atoms_but({})},
        {"thpp, a typo in C1's occupancy", "thpp.cif", kC1,
         "  C1   C  0.205814  0.457299  -0.109221  0.021820  Uani  1.0o0000\n",
         {"! atom C1: _atom_site_occupancy '1.0o0000' is no number; read as 1"}, false, thpp_atoms_but({})},
        // cctbx refuses: "Unit cell parameter is zero or negative".
        {"thpp, b of 0", "thpp.cif", kB, "_cell_length_b                    0",
         {" Error reading d.cif: _cell_length_b, b = 0: a length must be above 0.", no_model}, true, {}},
        {"thpp, b of -14.575", "thpp.cif", kB, "_cell_length_b                    -14.575",
         {" Error reading d.cif: _cell_length_b, b = -14.575: a length must be above 0.", no_model}, true, {}},
        // CELL refuses a length below 0.1 A; a structure file's cell is held to the same test.
        {"thpp, b of 0.05", "thpp.cif", kB, "_cell_length_b                    0.05",
         {" Error reading d.cif: _cell_length_b, b = 0.05: a length must be 0.1 A at least.", no_model}, true, {}},
        {"thpp, the angles of no cell", "thpp.cif", "_cell_angle_alpha                 90.000",
         "_cell_angle_alpha                 0.5",
         {" Error reading d.cif: the cell angles, alpha, beta, gamma = 0.5 90.637 90: the angles leave no volume.", no_model},
         true, {}},
        // cctbx refuses both; the symbol is not read in the origin its operators do not give.
        {"anatase, an operator with zz", "TiO2_anatase.cif", kOp, "1/2+x,1/2+y,1/2+zz\n",
         {" Error reading d.cif: the operator '1/2+x,1/2+y,1/2+zz' of _symmetry_equiv_pos_as_xyz at line 39 can not be "
          "read: its third part '1/2+zz' is no sum of x, y, z and numbers.",
          no_model},
         true, {}},
        {"anatase, an operator without z", "TiO2_anatase.cif", kOp, "x,y\n",
         {" Error reading d.cif: the operator 'x,y' of _symmetry_equiv_pos_as_xyz at line 39 can not be read: it has 2 "
          "parts, not 3.",
          no_model},
         true, {}},
        // cctbx reads I 41/a m d :1, as from the file itself.
        {"anatase, a decimal translation", "TiO2_anatase.cif", kOp, "0.5+x,0.5+y,0.5+z\n",
         {"     >> symbol I 41/a m d read with the file's operators: origin choice 1", "  . SPACE GROUP: I 41/a m d:1"},
         false, {"Ti", "O"}},
    };
    for (const Defect& d : defects) {
        SCOPED_TRACE(d.what);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("TiO2_rutile.cif", test_support::read_file(kReal + "TiO2_rutile.cif"));
        const std::string copy = changed(d.file, d.from, d.to);
        ASSERT_FALSE(copy.empty());
        dir.write("d.cif", copy);
        const RunResult r = dir.run({}, kScript);
        EXPECT_EQ(r.status, 0);
        const std::size_t at = r.out.find("Input command: READ_CIF D.CIF");
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string read = answer_to(r.out, "READ_CIF D.CIF");
        std::vector<std::string> said;
        for (const std::string& s : d.said) said.push_back(line(s));
        EXPECT_TRUE(in_order(read, said)) << read;
        if (d.refused) {
            // The rutile model stands whole, and the writers write it as they did before the copy.
            EXPECT_EQ(listed_atoms(r.out), (std::vector<std::string>{"Ti", "O"})) << r.out;
            EXPECT_TRUE(holds(answer_to(r.out, "WRITE_CELL"), "a =        4.5930 A")) << r.out;
            EXPECT_TRUE(holds(answer_to(r.out, "WRITE_SYM_OP"), "SYMMETRY OPERATORS FOR:  P 42/m n m")) << r.out;
            ASSERT_TRUE(dir.has("out.cif")) << r.out;
            EXPECT_EQ(written_atoms(dir.text("out.cif")), (std::vector<std::string>{"Ti", "O"})) << dir.text("out.cif");
            EXPECT_FALSE(holds(read, "SPACE GROUP")) << read;  // nothing of the copy is reported as read
        } else {
            EXPECT_FALSE(holds(read, "Error reading")) << read;
            EXPECT_EQ(listed_atoms(r.out), d.kept) << r.out;
            EXPECT_FALSE(holds(answer_to(r.out, "WRITE_CELL"), "a =        4.5930 A")) << r.out;
            ASSERT_TRUE(dir.has("out.cif")) << r.out;
            EXPECT_EQ(written_atoms(dir.text("out.cif")), d.kept) << dir.text("out.cif");
        }
    }
}

// The displacement values of a database's export: a "." is its 0, so F1's tensor whose U12, U13
// and U23 are written "." is kept whole, said; a "?" (or a "?" beside a ".") leaves F1
// isotropic, said; a U_iso "." or "?" of an isotropic atom reads as 0, said; a U_iso "?" of an
// atom whose tensor is whole takes nothing, and nothing is said. The CIF written from each is
// read by cctbx as the model the program said it kept.
TEST(CifDefects, ADisplacementValueThatIsNoNumberIsNamedWithWhatIsKept) {
    const std::string f1_aniso = "  F1   0.036554  0.030705  0.021215  -0.000878  -0.002582  -0.007459\n";
    const std::string n3 = "  N3   N  0.222210  0.430302   0.129777  0.020782  Uiso  0.500016\n";
    struct Case {
        std::string what, from, to, said;  // said: "" for no line
        std::string label;
        bool aniso;
        std::array<double, 6> u;  // U_iso first, or U11 U22 U33 U12 U13 U23
    };
    const std::vector<Case> cases = {
        {"F1's U12 U13 U23 '.'", f1_aniso, "  F1   0.036554  0.030705  0.021215  .  .  .\n",
         "! aniso F1: _atom_site_aniso_U_12 '.', _atom_site_aniso_U_13 '.', _atom_site_aniso_U_23 '.' are no numbers; "
         "read as 0",
         "F1", true, {0.03655, 0.03070, 0.02121, 0, 0, 0}},
        {"F1's U12 '?'", f1_aniso, "  F1   0.036554  0.030705  0.021215  ?  -0.002582  -0.007459\n",
         "! aniso F1: _atom_site_aniso_U_12 '?' is no number; the atom stays isotropic", "F1", false, {0.02951}},
        {"F1's U12 '?' and U13 '.'", f1_aniso, "  F1   0.036554  0.030705  0.021215  ?  .  -0.007459\n",
         "! aniso F1: _atom_site_aniso_U_12 '?', _atom_site_aniso_U_13 '.' are no numbers; the atom stays isotropic",
         "F1", false, {0.02951}},
        {"F1's U_iso '?' beside its whole tensor", kF1, "  F1   F  0.167193  0.426069  -0.237575  ?  Uani  1.000000\n", "",
         "F1", true, {0.03655, 0.03070, 0.02121, -0.00088, -0.00258, -0.00746}},
        {"N3's U_iso '.'", n3, "  N3   N  0.222210  0.430302   0.129777  .  Uiso  0.500016\n",
         "! atom N3: _atom_site_U_iso_or_equiv '.' is no number; read as 0", "N3", false, {0}},
        {"N3's U_iso '?'", n3, "  N3   N  0.222210  0.430302   0.129777  ?  Uiso  0.500016\n",
         "! atom N3: _atom_site_U_iso_or_equiv '?' is no number; read as 0", "N3", false, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::RunFolderWithEmptySettings dir;
        const std::string copy = changed("thpp.cif", c.from, c.to);
        ASSERT_FALSE(copy.empty());
        dir.write("d.cif", copy);
        const RunResult r = dir.run({}, "READ_CIF d.cif\nLST_ATOMS\nCREATE_CIF out.cif\nEND\n");
        EXPECT_EQ(r.status, 0);
        const std::string read = answer_to(r.out, "READ_CIF D.CIF");
        std::vector<std::string> said;
        for (const std::string& l : test_support::lines_of(read))
            if (l.rfind("  ! ", 0) == 0) said.push_back(l);
        EXPECT_EQ(said, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{line(c.said)}) << read;
        EXPECT_EQ(listed_atoms(r.out), thpp_atoms_but({})) << r.out;
        // The listing of the read shows the six U of an anisotropic atom only.
        std::string listed;
        for (const std::string& l : test_support::lines_of(read))
            if (l.rfind("     " + c.label + " ", 0) == 0) listed = l;
        std::istringstream words(listed);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        EXPECT_EQ(w.size(), c.aniso ? 14u : 8u) << listed;

        ASSERT_TRUE(dir.has("out.cif")) << r.out;
        const std::vector<model_reader::Model> m = model_reader::read({"cif", dir.file("out.cif")});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        const auto site = std::find_if(m[0].sites.begin(), m[0].sites.end(),
                                       [&](const model_reader::Site& s) { return s.label == c.label; });
        ASSERT_NE(site, m[0].sites.end()) << m[0].text;
        EXPECT_EQ(site->aniso, c.aniso) << m[0].text;
        for (std::size_t k = 0; k < (c.aniso ? 6u : 1u); ++k) EXPECT_NEAR(site->u[k], c.u[k], 1e-5) << k;
    }
}

// A row over two lines is the same row: the model and the CIF written from it are those of the
// file as it was written.
TEST(CifDefects, ARowOverTwoLinesGivesTheModelOfTheFile) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("thpp.cif", test_support::read_file(kReal + "thpp.cif"));
    std::string split = changed("thpp.cif", kC1, "  C1   C  0.205814  0.457299\n  -0.109221  0.021820  Uani  1.000000\n");
    const std::string aniso = "  C1   0.023227  0.022677  0.019544   0.002471  -0.000297  -0.003927\n";
    split.replace(split.find(aniso), aniso.size(), "  C1   0.023227  0.022677  0.019544\n   0.002471  -0.000297  -0.003927\n");
    dir.write("split.cif", split);
    const RunResult whole = dir.run({}, "READ_CIF thpp.cif\nLST_ATOMS\nCREATE_CIF whole.cif\nEND\n");
    const RunResult parts = dir.run({}, "READ_CIF split.cif\nLST_ATOMS\nCREATE_CIF parts.cif\nEND\n");
    ASSERT_TRUE(dir.has("whole.cif") && dir.has("parts.cif")) << parts.out;
    EXPECT_EQ(listed_atoms(parts.out), thpp_atoms_but({}));
    EXPECT_EQ(answer_to(parts.out, "LST_ATOMS"), answer_to(whole.out, "LST_ATOMS"));
    // The written files differ only where they name their source.
    std::string a = dir.text("whole.cif"), b = dir.text("parts.cif");
    for (std::string* t : {&a, &b})
        for (const char* name : {"thpp", "split", "whole", "parts"})
            for (std::size_t p; (p = t->find(name)) != std::string::npos;) t->replace(p, std::string(name).size(), "X");
    EXPECT_EQ(a, b);
}

// The cell keyword on a CIF whose cell no crystal can have: said, the cell known before stays,
// and the program goes on.
TEST(CifDefects, TheCellKeywordRefusesACellNoCrystalCanHave) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("thpp.cif", test_support::read_file(kReal + "thpp.cif"));
    dir.write("b0.cif", changed("thpp.cif", kB, "_cell_length_b                    0"));
    const RunResult r = dir.run({}, "CELL thpp.cif\nCELL b0.cif CREATE_P4P\nWRITE_CELL\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("    >> Input command: CELL B0.CIF CREATE_P4P"),
                                 line(" Error reading b0.cif: _cell_length_b, b = 0: a length must be above 0."),
                                 line("    >> Input command: WRITE_CELL"), line("                 .      b =       14.5750 A")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "No structure read from")) << r.out;
    EXPECT_FALSE(holds(r.out, "has been created")) << r.out;
}
