// Whole-program runs of the SHELX cards as SHELX reads them, against cctbx: a long-form SFAC
// card's species scatters with the card's own Gaussians and dispersion and is written back with
// them; a typed ion's long card carries the dispersion and mu of the CELL card's wavelength; an
// ion the tables have no form factor of is written as the element it is computed as; a card's
// continuation lines keep their leading blank in every instruction file written, every line
// within 80 columns; a SYMM card continued with "=" gives its whole operator, and a typed
// operator is read with its parts whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "sf_listing.h"
#include "shelx_layout.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_reader.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kData = MIRVANTE_TEST_DATA;

using test_support::words_of;

using test_support::listed_f;

// The |F| of each line of cctbx's "ins_f" reading, in order.
std::vector<double> f_values(const structure_reader::Reading& r) {
    EXPECT_EQ(r.status, 0);
    std::vector<double> f;
    for (const std::string& l : r.lines) f.push_back(std::atof(words_of(l).back().c_str()));
    return f;
}

using test_support::layout_fault;

// The F card of thpp in SHELX's long form: the Gaussians of F- in the International Tables
// (cctbx: xray_scattering.it1992("F1-")), f', f'' about those of F at the Mo line, mu, r and the
// weight; the EXYZ card continued as SHELX writes a long card.
const std::string kLongF =
    "SFAC C H\n"
    "SFAC F 3.6322 5.27756 3.51057 14.7353 1.26064 0.442258 0.940706 47.3437 =\n"
    "   0.653396 0.0171 0.0103 1.2 0.64 18.998\n"
    "SFAC N\n";

std::string thpp_with(const std::string& sfac) {
    const std::string thpp = test_support::read_file(kData + "/shelx/thpp.ins");
    return test_support::changed_text(test_support::changed_text(thpp, "SFAC C H F N\n", sfac), "EXYZ N3 C3\n",
                                      "EXYZ N3 =\n   C3\n");
}

}  // namespace

// thpp with its F card in the long form: SF_HKL gives the |F| cctbx computes with the card's own
// Gaussians (with the table's F cctbx gives 5 to 12 % otherwise), and after MAT b,c,a the
// instruction file and the file in the new space group write the card back with the values read,
// and the EXYZ card with its continuation line; cctbx's |F| of the instruction file at the new
// indices is the program's at the old ones, and every line is as SHELX reads it.
TEST(ShelxCardsAsRead, LongSfacCardScattersAndIsWrittenBackWithItsValues) {
    Folder dir;
    dir.write("thpp.ins", thpp_with(kLongF));
    const RunResult r = dir.run({}, "READ_INS thpp.ins\nSF_HKL 1 1 1\nSF_HKL 0 2 1\nSF_HKL 1 3 1\n"
                                    "MAT 0 1 0 0 0 1 1 0 0\nCREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(holds(r.out, "No structure read")) << r.out;
    ASSERT_TRUE(dir.has("mirvante.ins")) << r.out;
    ASSERT_TRUE(dir.has("thpp_trans.ins")) << r.out;
    const std::string card =
        "SFAC F 3.63220 5.27756 3.51057 14.73530 1.26064 0.442258 =\n"
        "     0.940706 47.34370 0.653396 0.0171 0.0103 1.200 0.640 18.998\n";
    for (const std::string name : {"mirvante.ins", "thpp_trans.ins"}) {
        SCOPED_TRACE(name);
        const std::string text = dir.text(name);
        EXPECT_TRUE(holds(text, card)) << text;
        EXPECT_TRUE(holds(text, "\nEXYZ N3 =\n   C3\n")) << text;
        EXPECT_EQ(layout_fault(text), "");
    }

    const std::vector<std::string> old_axes = {"1 1 1", "0 2 1", "1 3 1"};
    const structure_reader::Reading by_read = structure_reader::read("ins_f", dir.file("thpp.ins"), {"1,1,1", "0,2,1", "1,3,1"});
    if (by_read.status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    const std::vector<double> read = f_values(by_read);
    // (h k l) on the axes b, c, a is (k l h).
    const std::vector<double> written =
        f_values(structure_reader::read("ins_f", dir.file("mirvante.ins"), {"1,1,1", "2,1,0", "3,1,1"}));
    ASSERT_EQ(read.size(), 3u);
    ASSERT_EQ(written.size(), 3u);
    for (std::size_t k = 0; k < old_axes.size(); ++k) {
        const double f = listed_f(r.out, old_axes[k]);
        ASSERT_GT(f, 0.0) << old_axes[k] << "\n" << r.out;
        EXPECT_NEAR(f, read[k], 0.01 * read[k]) << old_axes[k];
        EXPECT_NEAR(written[k], read[k], 0.001 * read[k]) << old_axes[k];
    }
}

// A long card that does not give its 14 numbers is refused by name, and nothing of the file is
// taken.
TEST(ShelxCardsAsRead, LongSfacCardWithoutItsValuesIsRefusedByName) {
    Folder dir;
    dir.write("thpp.ins", thpp_with("SFAC C H\nSFAC F 3.5392 10.2825 2.6412 4.2944 1.5170 0.2615 1.0243 26.1476 =\n"
                                    "   0.2776\nSFAC N\n"));
    const RunResult r = dir.run({}, "READ_INS thpp.ins\nCREATE_INS\nEND\n");
    EXPECT_TRUE(holds(r.out, "Error reading thpp.ins: the SFAC card of F gives 9 numbers, not the 14 of its long form: "
                             "a1 b1 a2 b2 a3 b3 a4 b4 c f' f'' mu r wt."))
        << r.out;
    EXPECT_TRUE(holds(r.out, "No structure read from thpp.ins")) << r.out;
    EXPECT_FALSE(dir.has("mirvante.ins"));
}

// CaTiO3 read from a CIF with an Fe3+ atom (an ion of a form factor of its own) and an Fe4+
// atom (none: computed as Fe), CREATE_INS without a wavelength: the CELL card says 0.71073, and
// the Fe3+ long card gives f', f'' and mu there (cctbx's Sasaki table: f' 0.301, f'' 0.848;
// xraylib: 3488.6 barns, from
//   /usr/bin/python3 -c "from cctbx.eltbx import sasaki; t = sasaki.table('Fe').at_angstrom(0.71073);
//   print(t.fp(), t.fdp()); import xraylib; print(xraylib.CS_Total(26, 12.3984198/0.71073)
//   * xraylib.AtomicWeight(26) / 0.602214076)"),
// not zeros; the Fe4+ atom is on the short card as Fe, as cctbx reads it, and cctbx's |F| of the
// file is the program's at that wavelength (with no dispersion on the card it was 2 % lower at
// 1 1 1).
TEST(ShelxCardsAsRead, TypedIonsAreWrittenAsTheyScatterAtTheCellCardsWavelength) {
    Folder dir;
    dir.write("CaTiO3.cif", test_support::read_file(kData + "/cif/CaTiO3.cif"));
    const std::string atoms = "READ_CIF CaTiO3.cif\nATOM X1 Fe3+ 0.12 0.23 0.34 0.5 0.5\nATOM X2 Fe4+ 0.32 0.13 0.24 0.5 0.5\n";
    const RunResult r = dir.run({}, atoms + "CREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(dir.has("CaTiO3_CIF.INS")) << r.out;
    const std::string text = dir.text("CaTiO3_CIF.INS");
    EXPECT_EQ(layout_fault(text), "");
    EXPECT_TRUE(holds(text, "CELL  0.71073 ")) << text;
    EXPECT_TRUE(holds(text, "\nSFAC  Fe\n")) << text;
    EXPECT_FALSE(holds(text, "FE4+")) << text;
    const std::vector<std::string> lines = test_support::lines_of(text);
    std::vector<std::string> second;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
        if (lines[k].rfind("SFAC FE3+ ", 0) == 0) second = words_of(lines[k + 1]);
    ASSERT_EQ(second.size(), 8u) << text;
    EXPECT_NEAR(std::atof(second[3].c_str()), 0.301, 0.01) << text;
    EXPECT_NEAR(std::atof(second[4].c_str()), 0.848, 0.01) << text;
    EXPECT_NEAR(std::atof(second[5].c_str()), 3488.6, 0.02 * 3488.6) << text;

    const std::string cctbx = structure_reader::ins_text(dir.file("CaTiO3_CIF.INS"));
    if (cctbx.empty()) return;
    EXPECT_TRUE(holds(cctbx, "sfac Ca O Ti FE3+ Fe\n")) << cctbx;
    EXPECT_TRUE(holds(cctbx, "site X2 Fe ")) << cctbx;
    const RunResult at_mo = dir.run({}, atoms + "WAVE 0.71073\nSF_HKL 1 1 1\nSF_HKL 1 2 1\nEND\n");
    const std::vector<double> f = f_values(structure_reader::read("ins_f", dir.file("CaTiO3_CIF.INS"), {"1,1,1", "1,2,1"}));
    ASSERT_EQ(f.size(), 2u);
    EXPECT_NEAR(listed_f(at_mo.out, "1 1 1"), f[0], 0.005 * f[0]) << at_mo.out;
    EXPECT_NEAR(listed_f(at_mo.out, "1 2 1"), f[1], 0.005 * f[1]) << at_mo.out;
}

// SOLVE_TO_INS of a solution whose SYMM, SFAC and EXYZ cards go on after "=": job.ins keeps
// every continuation line with its leading blank, SHELX's layout whole, and cctbx reads it as the
// group and species of the solution.
TEST(ShelxCardsAsRead, SolutionCardsKeepTheirContinuationLines) {
    test_support::RunFolder dir;
    dir.write("mirvante.ini", "[CREATE INS]\ntemperature = 100K\n");
    dir.write("struct.cif", "data_s\n_cell_length_a 10.0012(10)\n_cell_length_b 11.0011(11)\n_cell_length_c 12.0010(12)\n"
                            "_cell_angle_alpha 90\n_cell_angle_beta 100.012(10)\n_cell_angle_gamma 90\n");
    dir.write("import.res",
              "TITL P21/c\nCELL 0.71073 10.00 11.00 12.00 90.00 100.00 90.00\nZERR 4.00 0.00 0.00 0.00 0.00 0.00 0.00\n"
              "LATT 1\nSYMM -X, 1/2+Y, =\n   1/2-Z\nSFAC C H =\n   N O\nUNIT 24 16 4 8\nEXYZ N1 =\n   C1\nL.S. 4\nPLAN 20\n"
              "FVAR 1.0000\nC1    1    0.10000    0.20000    0.30000    11.00000    0.05000\n"
              "N1    3    0.30000    0.40000    0.50000    11.00000    0.04000\nHKLF 4\nEND\n");
    dir.write("import.hkl", "any text\n");
    const RunResult r = dir.run({"SOLVE_TO_INS"}, "");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(dir.has("job.ins")) << r.out;
    const std::string job = dir.text("job.ins");
    EXPECT_TRUE(holds(job, "\nSYMM -X, 1/2+Y, =\n   1/2-Z\nSFAC C H =\n   N O\n")) << job;
    EXPECT_TRUE(holds(job, "\nEXYZ N1 =\n   C1\n")) << job;
    // The H of the continued SFAC card asks for the hydrogen cards.
    EXPECT_TRUE(holds(job, "\nBOND $H\n")) << job;
    EXPECT_EQ(layout_fault(job), "");
    const std::string cctbx = structure_reader::ins_text(dir.file("job.ins"));
    if (cctbx.empty()) return;
    EXPECT_TRUE(holds(cctbx, "group P 1 21/c 1\n")) << cctbx;
    EXPECT_TRUE(holds(cctbx, "sfac C H N O\n")) << cctbx;
}

// A SYMM card continued with "=" is read whole, as cctbx reads it joined: closed by its "="
// before an empty line, or going on on the next line. (The build before refused both, or read
// only the first.)
TEST(ShelxCardsAsRead, SymmCardContinuedIsReadWhole) {
    const std::string head = "TITL t\nCELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\nZERR 4 0.0001 0.0002 0.0001 0 0.001 0\n"
                             "LATT 1\n";
    const std::string tail = "SFAC C H\nUNIT 4 4\nFVAR 1.0\nC1 1 0.1 0.2 0.3 11.0 0.02\nHKLF 4\nEND\n";
    for (const std::string symm : {"SYMM 0.5-X,0.5+Y,0.5-Z =\n\n", "SYMM 0.5-X, 0.5+Y, =\n   0.5-Z\n"}) {
        SCOPED_TRACE(symm);
        Folder dir;
        dir.write("c.ins", head + symm + tail);
        const RunResult r = dir.run({}, "READ_INS c.ins\nEND\n");
        EXPECT_FALSE(holds(r.out, "No structure read")) << r.out;
        const std::string cctbx = structure_reader::ins_text(dir.file("c.ins"));
        if (cctbx.empty()) continue;
        EXPECT_TRUE(holds(cctbx, "group P 1 21/n 1\n")) << cctbx;
        EXPECT_TRUE(holds(r.out, "  >> SPACE GROUP : P 1 21/n 1\n")) << r.out;
    }
}

// A typed operator whose parts are longer than 12 characters is read whole: APPLY_OP puts C1
// where cctbx's operator does,
//   /usr/bin/python3 -c "from cctbx import sgtbx;
//   print(sgtbx.rt_mx('0.66666667-x+y,0.33333333-x,0.33333333+z') * (0.1, 0.2, 0.3))"
// gives (0.76667, 0.23333, 0.63333) (cut to 12 characters the first part read 0.56667).
TEST(ShelxCardsAsRead, TypedOperatorIsReadWithItsPartsWhole) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 6 7 90 100 90\nATOM C1 C 0.1 0.2 0.3\nAPPLY_OP\n"
                                    "SYMM 0.66666667-x+y,0.33333333-x,0.33333333+z\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, ". SYMMETRY OPERATOR #  1:    0.66666667-x+y,0.33333333-x,0.33333333+z\n")) << r.out;
    EXPECT_TRUE(holds(r.out, "ATOM:     C1_1     C  0.76667  0.23333  0.63333\n")) << r.out;
}

// Thirteen species and a title longer than a card: CREATE_INS writes the title cut to 80 columns
// and the SFAC card continued after "=", which cctbx reads as all thirteen species.
TEST(ShelxCardsAsRead, ManySpeciesAndALongTitleStayWithinTheColumns) {
    Folder dir;
    std::string script = "TITL thirteen species in P 1, a title long enough to pass the eighty columns of a SHELX card\n"
                         "CELL 0.71073 9 9 9 90 90 90\nSPGR P 1\n";
    int i = 0;
    for (const std::string e : {"Na", "Mg", "Al", "Si", "P", "S", "Cl", "K", "Ca", "Ti", "Fe", "Cu", "Zn"})
        script += "ATOM " + e + "1 " + e + " 0.0" + std::to_string(++i) + " 0.1 0.2 0.02\n";
    const RunResult r = dir.run({}, script + "CREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(dir.has("mirvante.ins")) << r.out;
    const std::string text = dir.text("mirvante.ins");
    EXPECT_EQ(layout_fault(text), "") << text;
    EXPECT_TRUE(holds(text, "SFAC  NA     MG     AL     SI     P      S      CL     K      CA     TI     FE =\n"
                            "    CU     ZN\n"))
        << text;
    const std::string cctbx = structure_reader::ins_text(dir.file("mirvante.ins"));
    if (cctbx.empty()) return;
    EXPECT_TRUE(holds(cctbx, "sfac NA MG AL SI P S CL K CA TI FE CU ZN\n")) << cctbx;
    EXPECT_TRUE(holds(cctbx, "site ZN1 Zn ")) << cctbx;
}

// SOLVE's SHELXS/T input of a content with ions (Fe3+, Fe2+) and ten species: the solution
// program reads elements, so both irons are one Fe species of their summed count, and the SFAC
// and UNIT cards stay within 80 columns, UNIT continued after "=".
TEST(ShelxCardsAsRead, SolutionInputWritesElementsWithinTheColumns) {
    test_support::RunFolder dir;
    dir.write("mirvante.ini", "[OPTIONS]\nlock_wave_value = 0\n");
    dir.write("data.hkl", "   1   1   1  100.00    2.00   1\n   2   0   0  250.50    5.00   1\n   0   0   0    0.00    0.00   0\n");
    const RunResult r = dir.run({}, "\nTITL ions\nCELL 5.6 7.2 9.1 90 101.5 90\nWAVE 0.71073\nSPGR P 21/c\n"
                                    "SFAC Fe3+ Fe2+ O Na Mg Al Si K Ca Ti\n4 4 12 1 1 1 1 1 1 1\nFILE data.hkl\nSOLVE SXT\nEND\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(dir.has("mirvante_SHELXT.ins")) << r.out;
    const std::string text = dir.text("mirvante_SHELXT.ins");
    EXPECT_EQ(layout_fault(text), "") << text;
    EXPECT_TRUE(holds(text, "\nSFAC  Fe       O        NA       MG       AL       SI       K        CA       TI\n"
                            "UNIT       8.0     12.0      1.0      1.0      1.0      1.0      1.0      1.0 =\n"
                            "         1.0\n"))
        << text;
}
