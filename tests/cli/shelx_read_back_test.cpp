// Whole-program runs of the instruction files the program writes, read back: a group whose
// operators stand on axes no table row holds (after MAT c,a,b) comes back as the group it is,
// with the structure factors of the structure it was written from; a file without its HKLF or
// END card is read to its last line, which is said; and the cards of a SHELX file that an
// instruction file written from it does not carry are said in the file and on the console, the
// OMIT indices going to the new axes with the model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "sf_listing.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_reader.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kData = MIRVANTE_TEST_DATA;
const std::string kExchange = "MAT 0 0 1 1 0 0 0 1 0\n";

// A console line as the program writes it.
std::string line(const std::string& text) { return "  " + text; }

using test_support::words_of;

using test_support::listed_f;

// The indices on the axes of MAT c,a,b: (h k l) becomes (l h k).
std::string exchanged(const std::string& hkl) {
    const std::vector<std::string> h = words_of(hkl);
    return h[2] + " " + h[0] + " " + h[1];
}

// The fixture with the displacement the instruction file would otherwise give its atoms by
// default: the structure factors of the file read back are then the CIF's own.
std::string with_u(const std::string& cif, const std::string& rows, const std::string& rows_with_u) {
    return test_support::changed_text(test_support::changed_text(cif, "_atom_site_fract_z\n", "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"),
                                      rows, rows_with_u);
}

}  // namespace

// Calcite (R -3 c), anatase (I 41/a m d) and wurtzite (P 63 m c) after MAT c,a,b: the
// instruction file holds their operators with the three-fold or four-fold axis along a, which no
// table row holds. READ_INS of it in a new run takes the whole list as the group it is, named,
// and SF_HKL gives each reflection at its new indices the |F| of the original at its own, and
// cctbx's |F| of the file.
TEST(ShelxReadBack, GroupOnAxesNoTableRowHoldsIsReadAsTheWholeList) {
    const struct {
        std::string name, cif, symbol;
        std::vector<std::string> reflections;
    } cases[] = {
        {"calcite_hexagonal", test_support::read_file(kData + "/cif/calcite_hexagonal.cif"), "R -3 c",
         {"1 0 4", "1 1 3", "2 0 2"}},
        {"TiO2_anatase",
         with_u(test_support::read_file(kData + "/real/cif/TiO2_anatase.cif"), "Ti 0.00000 0.00000 0.00000\nO 0.00000 0.00000 0.20660\n",
                "Ti 0.00000 0.00000 0.00000 0.0062\nO 0.00000 0.00000 0.20660 0.0085\n"),
         "I 41/a m d", {"1 0 1", "1 0 3", "2 1 1"}},
        {"ZnS_wurtzite",
         with_u(test_support::read_file(kData + "/real/cif/ZnS_wurtzite.cif"), "Zn 0.33333 0.66667 0.00000\nS 0.33333 0.66667 0.38500\n",
                "Zn 0.33333 0.66667 0.00000 0.0110\nS 0.33333 0.66667 0.38500 0.0095\n"),
         "P 63 m c", {"1 0 0", "0 0 2", "1 0 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.cif.empty());
        Folder dir;
        dir.write(c.name + ".cif", c.cif);
        std::string script = "READ_CIF " + c.name + ".cif\nWAVE 0.70932\n";
        for (const std::string& h : c.reflections) script += "SF_HKL " + h + "\n";
        const RunResult original = dir.run({}, script + kExchange + "CREATE_INS\nEND\n");
        const std::string ins = c.name + "_CIF.INS";
        ASSERT_TRUE(dir.has(ins)) << original.out;

        script = "READ_INS " + ins + "\n";
        for (const std::string& h : c.reflections) script += "SF_HKL " + exchanged(h) + "\n";
        const RunResult back = dir.run({}, script + "END\n");
        EXPECT_EQ(back.status, 0);
        EXPECT_FALSE(holds(back.out, "Unknown space group")) << back.out;
        EXPECT_TRUE(test_support::in_order(
            back.out, {line("     >> symbol " + c.symbol + " read with the file's operators, in another setting than the table's"),
                       line("     >> SPACE GROUP : " + c.symbol)}))
            << back.out;

        std::vector<std::string> indices;
        for (const std::string& h : c.reflections) {
            const std::vector<std::string> n = words_of(exchanged(h));
            indices.push_back(n[0] + "," + n[1] + "," + n[2]);
        }
        const structure_reader::Reading cctbx = structure_reader::read("ins_f", dir.file(ins), indices);
        if (cctbx.status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(cctbx.status, 0);
        for (std::size_t k = 0; k < c.reflections.size(); ++k) {
            const std::string& h = c.reflections[k];
            const double before = listed_f(original.out, h), after = listed_f(back.out, exchanged(h));
            ASSERT_GT(before, 0.0) << h << "\n" << original.out;
            EXPECT_NEAR(after, before, 0.01) << h << "\n" << back.out;
            const std::string expected = "f " + exchanged(h) + " ";
            double by_cctbx = -1.0;
            for (const std::string& l : cctbx.lines)
                if (l.rfind(expected, 0) == 0) by_cctbx = std::atof(l.substr(expected.size()).c_str());
            EXPECT_NEAR(after, by_cctbx, 0.01 * std::max(1.0, by_cctbx / 100.0)) << h;
        }
    }
}

// The same group written as a SHELX user writes it, by the lattice code (LATT 2: the inversion
// at the origin and the I centring implied) and the reduced operators, the four-fold axis along
// a: the list the code completes is the group, named, and SF_HKL gives cctbx's |F| of the file.
TEST(ShelxReadBack, LatticeCodeCompletesAListOnOtherAxes) {
    Folder dir;
    dir.write("anatase.ins",
              "TITL anatase, the four-fold axis along a\n"
              "CELL  0.70932   9.5140   3.7850   3.7850   90.000   90.000   90.000\n"
              "ZERR     4.00   0.0000   0.0000   0.0000    0.000    0.000    0.000\n"
              "LATT 2\n"
              "SYMM x+1/4,-z+3/4,y+3/4\nSYMM x+1/4,z+3/4,-y+1/4\nSYMM x,-y+1/2,-z\nSYMM -x,y+1/2,-z\n"
              "SYMM -x,-y,z\nSYMM -x+1/4,z+3/4,y+1/4\nSYMM -x+1/4,-z+3/4,-y+3/4\n"
              "SFAC  Ti     O\nUNIT 4 8\nL.S. 4\nFVAR 0.1\n"
              "Ti    1    0.000000    0.000000    0.000000   10.125000    0.006200\n"
              "O     2   -0.168400   -0.250000    0.000000   10.250000    0.008500\n"
              "HKLF  4\nEND\n");
    const RunResult r = dir.run({}, "READ_INS anatase.ins\nSF_HKL 1 1 0\nSF_HKL 4 0 0\nSF_HKL 3 2 1\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(holds(r.out, "Unknown space group")) << r.out;
    EXPECT_TRUE(holds(r.out, line("     >> SPACE GROUP : I 41/a m d\n"))) << r.out;
    const structure_reader::Reading cctbx = structure_reader::read("ins_f", dir.file("anatase.ins"), {"1,1,0", "4,0,0", "3,2,1"});
    if (cctbx.status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(cctbx.status, 0);
    ASSERT_EQ(cctbx.lines.size(), 3u);
    for (const std::string& l : cctbx.lines) {
        const std::vector<std::string> w = words_of(l);
        ASSERT_EQ(w.size(), 5u) << l;
        const double by_cctbx = std::atof(w[4].c_str());
        EXPECT_NEAR(listed_f(r.out, w[1] + " " + w[2] + " " + w[3]), by_cctbx, 0.01 * std::max(1.0, by_cctbx / 100.0)) << l;
    }
}

// A SHELX job of a disordered molecule in P -1 that ends after its last atom card, H133, as a
// real file seen by a user does: it is read to its last line, all 15 sites with the occupancies
// of its free variable, and the missing card is said; cctbx reads the same sites.
TEST(ShelxReadBack, FileWithoutHklfOrEndIsReadToItsLastLine) {
    Folder dir;
    dir.write("disordered.ins", test_support::read_file(kData + "/shelx/disordered_p-1.ins"));
    const RunResult r = dir.run({}, "READ_INS disordered.ins\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out, {line("     >> disordered.ins: the file ends at line 37, in the card H133, without an HKLF or END card: it is read"
                     " to its last line"),
                line("   10 C7A  C      0.55230   0.22140   0.04330   0.62410   0.04512     2   0.62410   0.00000   0.00000"
                     "   0.00000   0.00000   0.00000   0.00000"),
                line("   11 C7B  C      0.52110   0.25430  -0.06120   0.37590   0.04833     2   0.37590   0.00000   0.00000"
                     "   0.00000   0.00000   0.00000   0.00000"),
                line("   15 H133 H     -0.26120   0.90670   0.69980   1.00000   0.06626     2   1.00000   0.00000   0.00000"
                     "   0.00000   0.00000   0.00000   0.00000"),
                line(" >> Number of different atomic sites in the compound:      15")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "No structure read")) << r.out;
    EXPECT_FALSE(holds(r.out, "it is cut")) << r.out;

    const std::string cctbx = structure_reader::ins_text(dir.file("disordered.ins"));
    if (cctbx.empty()) return;
    EXPECT_TRUE(holds(cctbx, "site C7A C 0.624 2 0.55230 0.22140 0.04330 iso 0.0451\n")) << cctbx;
    EXPECT_TRUE(holds(cctbx, "site H133 H 1.000 2 -0.26120 0.90670 0.69980 iso 0.0663\n")) << cctbx;
}

// CREATE_INS from a result file with AFIX, SAME and PART cards among its atoms, free-variable
// occupancies (21, -21) and riding U (-1.2, -1.5): the file written says in one REM line which
// kinds of card it does not carry and that those values are written fixed, the console says it in
// one line, and cctbx reads the written file as the same sites as the file read. After MAT c,a,b
// the OMIT h k l cards name the same reflections on the new axes (the OMIT card of a 2-theta
// limit stays), in the instruction file and in the file of the new setting; a matrix that gives a
// reflection no whole indices leaves its card out, said.
TEST(ShelxReadBack, CardsNotCarriedAreSaidAndOmitIndicesGoToTheNewAxes) {
    Folder dir;
    std::string res = test_support::changed_text(test_support::read_file(kData + "/shelx/disordered_p-1.ins"), "L.S. 10\n",
                                                 "L.S. 10\nOMIT 2 3 4\nOMIT -1 -3 2\nOMIT -3 50\n");
    ASSERT_FALSE(res.empty());
    dir.write("job.res", res + "HKLF 4\nEND\n");
    const std::string not_carried = "AFIX, SAME, PART cards; free-variable occupancies and riding U written as fixed values";
    // The file says it on REM cards within SHELX's 80 columns.
    const std::string remarks =
        "REM Not carried: AFIX, SAME, PART cards; free-variable occupancies and riding U\nREM written as fixed values\n";

    RunResult r = dir.run({}, "READ_INS job.res\nCREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0);
    std::string written = test_support::created_file(r.out, ".ins");
    ASSERT_FALSE(written.empty()) << r.out;
    EXPECT_EQ(test_support::count_of(r.out, line("        . not carried from job.res: " + not_carried)), 1) << r.out;
    std::string text = dir.text(written);
    EXPECT_TRUE(holds(text, remarks)) << text;
    for (const std::string& l : test_support::lines_of(text))
        for (const char* card : {"AFIX", "PART", "SAME"}) EXPECT_NE(l.rfind(card, 0), 0u) << l;
    const std::string read = structure_reader::ins_text(dir.file("job.res"));
    if (!read.empty()) {
        const auto sites = [](const std::string& reading) {
            std::string s;
            for (const std::string& l : test_support::lines_of(reading))
                if (l.rfind("site ", 0) == 0 || l.rfind("uij ", 0) == 0) s += l + "\n";
            return s;
        };
        EXPECT_EQ(sites(structure_reader::ins_text(dir.file(written))), sites(read));
    }

    r = dir.run({}, "READ_INS job.res\n" + kExchange + "CREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0);
    written = test_support::created_file(r.out, ".ins");
    ASSERT_FALSE(written.empty()) << r.out;
    for (const std::string& name : {written, std::string("job_trans.ins")}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(dir.has(name)) << r.out;
        text = dir.text(name);
        EXPECT_TRUE(test_support::in_order(text, {"OMIT    4    2    3", "OMIT    2   -1   -3", "OMIT -3 50"})) << text;
        EXPECT_FALSE(holds(text, "OMIT 2 3 4") || holds(text, "OMIT -1 -3 2")) << text;
        EXPECT_TRUE(holds(text, remarks)) << text;
    }

    r = dir.run({}, "READ_INS job.res\nMAT 0.5 0 0 0 1 0 0 0 1\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, line(" > OMIT -1 -3 2: the reflection has no whole indices on the new axes; the card is left out\n")))
        << r.out;
    EXPECT_FALSE(holds(r.out, "OMIT 2 3 4:")) << r.out;
}

// The |F| cctbx gives of the reflections ("h k l") from an instruction file, by reflection; the
// test is skipped without cctbx.
std::map<std::string, double> cctbx_f(const std::string& path, const std::vector<std::string>& reflections) {
    std::vector<std::string> indices;
    for (const std::string& h : reflections) {
        const std::vector<std::string> n = words_of(h);
        indices.push_back(n[0] + "," + n[1] + "," + n[2]);
    }
    const structure_reader::Reading cctbx = structure_reader::read("ins_f", path, indices);
    std::map<std::string, double> f;
    EXPECT_EQ(cctbx.status, 0);
    for (const std::string& l : cctbx.lines) {
        const std::vector<std::string> w = words_of(l);
        if (w.size() == 5 && w[0] == "f") f[w[1] + " " + w[2] + " " + w[3]] = std::atof(w[4].c_str());
    }
    return f;
}

// A typed ion scatters in the instruction file as in the model: its species has an SFAC card of
// the long form with the form factor and dispersion the structure factors take, beside the card
// of the neutral atoms, so cctbx's |F| of the file (the card's coefficients applied, its reader
// taking no card of that form) and the program's own reading of it give the model's |F|.
TEST(ShelxReadBack, ATypedIonHasItsOwnScatteringFactorCard) {
    Folder dir;
    const std::vector<std::string> reflections = {"1 1 0", "0 0 1", "1 2 3"};
    std::string script = "CELL 5 6 7 90 90 90\nSPGR P 1\nWAVE 0.70932\nATOM O1 O 0.1 0.1 0.1 0.5\n"
                         "ATOM X1 O2- 0.3 0.4 0.2 0.5\nATOM Ti1 Ti 0.6 0.7 0.8 0.5\n";
    for (const std::string& h : reflections) script += "SF_HKL " + h + "\n";
    const RunResult model = dir.run({}, script + "CREATE_INS\nEND\n");
    const std::string ins = test_support::created_file(model.out, ".ins");
    ASSERT_NE(ins, "") << model.out;
    // The program's own coefficients of O2- (zanf/ElementData_Tables/data.cpp, "o-2"), oxygen's
    // f' and f'' at Mo K-alpha, its cross-section there, covalent radius and weight.
    EXPECT_TRUE(holds(dir.text(ins), "\nSFAC  O\nSFAC O2- 4.75800 7.83100 3.63700 30.05000 0.00000 0.00000 =\n"
                                     "     0.00000 0.00000 1.59400 0.008 0.006 32.500 0.680 15.999\nSFAC  TI\nUNIT 1 1 1\n"))
        << dir.text(ins);
    std::string again = "READ_INS " + ins + "\n";
    for (const std::string& h : reflections) again += "SF_HKL " + h + "\n";
    const RunResult back = dir.run({}, again + "END\n");
    EXPECT_EQ(back.status, 0);
    const structure_reader::Reading probe = structure_reader::read("ins", dir.file(ins));
    if (probe.status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    const std::map<std::string, double> by_cctbx = cctbx_f(dir.file(ins), reflections);
    for (const std::string& h : reflections) {
        SCOPED_TRACE(h);
        const double f = listed_f(model.out, h);
        ASSERT_GT(f, 0.0) << model.out;
        EXPECT_NEAR(listed_f(back.out, h), f, 0.01) << back.out;
        ASSERT_EQ(by_cctbx.count(h), 1u);
        EXPECT_NEAR(by_cctbx.at(h), f, 0.01);
    }
}

// The long-form card of the ions of the largest coefficients keeps every line within SHELX's 80
// columns, so that no reader loses the "=" that continues it.
TEST(ShelxReadBack, ALongFormSfacCardKeepsItsLinesWithin80Columns) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nSPGR P 1\nWAVE 0.70932\nATOM X1 Sr2+ 0.1 0.1 0.1\n"
                                    "ATOM X2 Zr4+ 0.3 0.4 0.2\nATOM O1 O 0.6 0.7 0.8\nCREATE_INS\nEND\n");
    const std::string ins = test_support::created_file(r.out, ".ins");
    ASSERT_NE(ins, "") << r.out;
    const std::string text = dir.text(ins);
    EXPECT_TRUE(holds(text, "SFAC SR2+ ") || holds(text, "SFAC Sr2+ ")) << text;
    for (const std::string& l : test_support::lines_of(text)) EXPECT_LE(l.size(), 80u) << l;
}

// An ion typed into a real structure that holds its element as the neutral atom: its atoms come
// onto a card of their own, their count off the element's (the element's atoms in the cell stay
// the model's: CaTiO3's 12 O and the 8 of X1), as cctbx reads the file; the program reads the
// file back as the model, |F| for |F|.
TEST(ShelxReadBack, AnIonTypedIntoARealStructureKeepsItsCardApartFromItsElement) {
    const struct {
        std::string file, read, data, ion, sfac, unit;
        std::vector<std::string> reflections;
    } cases[] = {
        {"BaTiO3.cif", "READ_CIF", "/real/cif/BaTiO3.cif", "O2-", "sfac Ba O Ti O2-", "unit 1.00 3.00 1.00 8.00",
         {"1 1 0", "0 0 1", "1 0 2"}},
        {"CaTiO3.cif", "READ_CIF", "/real/cif/CaTiO3.cif", "O2-", "sfac Ca O Ti O2-", "unit 4.00 12.00 4.00 8.00",
         {"1 1 1", "1 2 1", "2 1 3"}},
        {"ilmenite.cif", "READ_CIF", "/cif/ilmenite_rhombohedral.cif", "Fe3+", "sfac Fe O Ti FE3+",
         "unit 2.00 6.00 2.00 6.00", {"1 1 0", "0 1 2", "1 0 4"}},
        {"sucrose_p1.res", "READ_INS", "/real/shelx/sucrose_p1.res", "O2-", "sfac C H O O2-", "unit 24.00 43.00 22.00 1.00",
         {"1 1 0", "0 0 1", "1 0 2"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string>& reflections = c.reflections;
        SCOPED_TRACE(c.file);
        Folder dir;
        dir.write(c.file, test_support::read_file(kData + c.data));
        std::string script = c.read + " " + c.file + "\nWAVE 0.70932\nATOM X1 " + c.ion + " 0.12 0.23 0.34 0.5\n";
        for (const std::string& h : reflections) script += "SF_HKL " + h + "\n";
        const RunResult model = dir.run({}, script + "CREATE_INS\nEND\n");
        const std::string ins = test_support::created_file(model.out, ".ins");
        ASSERT_NE(ins, "") << model.out;
        std::string again = "READ_INS " + ins + "\n";
        for (const std::string& h : reflections) again += "SF_HKL " + h + "\n";
        const RunResult back = dir.run({}, again + "END\n");
        EXPECT_EQ(back.status, 0);
        for (const std::string& h : reflections) {
            const double f = listed_f(model.out, h);
            ASSERT_GT(f, 0.0) << h << "\n" << model.out;
            EXPECT_NEAR(listed_f(back.out, h), f, 0.01) << h << "\n" << back.out;
        }
        const std::string read = structure_reader::ins_text(dir.file(ins));
        if (read.empty()) continue;
        EXPECT_TRUE(holds(read, c.sfac + "\n" + c.unit + "\n")) << read;
        EXPECT_TRUE(holds(read, "site X1 " + c.ion + " ")) << read;
    }
}
