// Whole-program runs of the atom list, WRITE_ADP, CREATE_PDB, CREATE_XYZ and SUPERCELL on a
// small monoclinic structure and on models typed at the prompt; the written files are read
// back by their columns and, where installed, by independent readers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/fake_program.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_reader.h"

namespace {

using test_support::count_of;
using test_support::holds;
using test_support::in_order;
using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// Program messages start two columns in from the left margin, so the expected texts below are
// written without that margin and get it here. A text searched for without this call, such as the
// viewer's own output, has to match as it stands.
std::string line(const std::string& text) { return "  " + text; }

// The model tests several cases at once. Ni1 sits on the inversion centre, so its multiplicity is
// 2 of 4 and its site factor 0.5, while its occupancy stays 1. Its U_iso of 0.0100 differs on
// purpose from the U_eq of its tensor, 0.010156: the listing shows 8 pi^2 * 0.010156 = 0.80186,
// where 0.0100 would give 0.78957. H1 makes the two site counts differ, and the oblique beta makes
// x depend on z.
const char* const kNitest =
    "data_nitest\n"
    "_cell_length_a 5.4000(3)\n_cell_length_b 6.1000(4)\n_cell_length_c 11.5000(6)\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 95.500(2)\n_cell_angle_gamma 90\n"
    "_symmetry_space_group_name_H-M 'P 1 21/c 1'\n"
    "loop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n'-x, y+1/2, -z+1/2'\n'-x, -y, -z'\n'x, -y+1/2, z+1/2'\n"
    "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
    "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n_atom_site_adp_type\n_atom_site_occupancy\n"
    "Ni1 Ni 0 0 0 0.0100 Uani 1\nO1 O 0.1 0.2 0.25 0.0150 Uiso 1\nC1A C 0.9 0.8 0.75 0.0200 Uiso 1\n"
    "H1 H 0.3 0.4 0.5 0.0300 Uiso 1\nCl1 Cl 0.25 0.5 0.125 0.0250 Uiso 1\n"
    "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n_atom_site_aniso_U_33\n"
    "_atom_site_aniso_U_23\n_atom_site_aniso_U_13\n_atom_site_aniso_U_12\n"
    "Ni1 0.0120 0.0090 0.0095 0.0004 0.0012 -0.0003\n";

using structure_reader::Reading;
// Runs an outside reader on a written file and returns its exit status with the lines it printed.
// Callers look at the status before the lines: 77 stands for a reader whose library is not
// installed, 0 for a file that was read.
Reading read_back(const std::string& kind, const std::string& path) { return structure_reader::read(kind, path); }

// The words of a line.
std::vector<std::string> words(const std::string& text) {
    // Extraction with >> skips any run of blanks, so the width of the columns plays no part, and
    // an empty line gives an empty vector. Where a test indexes the words of a line it counts on
    // the reader having printed that many.
    std::istringstream in(text);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

TEST(AtomFiles, ListingAnalysisAndFilesOfACifStructure) {
    Folder dir;
    dir.write("nitest.cif", kNitest);
    const RunResult r = dir.run({}, "READ_CIF nitest.cif\nLST_ATOMS\nWRITE_ADP\nCREATE_PDB\nCREATE_XYZ\nxx\n");
    EXPECT_EQ(r.status, 0);
    // Biso is 8 pi^2 times the U the reader stored (for Ni1 the U_eq of its tensor).
    EXPECT_TRUE(in_order(
        r.out,
        {line("  > ATOMS LIST:"),
         line("         LABEL     NAME          x         y         z      Biso       Occ    Occ(%)   Mult"),
         line("     1   Ni1      Ni       0.00000   0.00000   0.00000   0.80186   0.50000    1.0000      2"),
         line("     2   O1       O        0.10000   0.20000   0.25000   1.18435   1.00000    1.0000      4"),
         line("   Total number of atomic sites              :      5"),
         line("   Number of atomic sites (H atoms excluded) :      4"),
         line("   NAME     LABEL    U_11      U_22      U_33      U_23      U_13      U_12       <U1>      <U2>      "
              "<U3>  <U1>/<U3>"),
         line("   Ni1      Ni       0.01200   0.00900   0.00950   0.00040   0.00120  -0.00030    0.0120    0.0097    "
              "0.0087     1.38"),
         line("   O1       O        Uiso =    0.01500"),
         // One ratio among four non-hydrogen sites: its own value, not a quarter of it.
         line("   Mean value for <U1>/<U3>           =   1.38"), line("   Mean value for <U3>/<U1>           =   0.72"),
         line("   > nitest_cif_A.PDB file has been created."), line("   > nitest_cif_A.XYZ file has been created.")}));

    // The records are checked by position: CRYST1 at 0, three more header records, Ni1 at 4 with
    // its ANISOU at 5, the four isotropic atoms at 6 to 9 and END at 10. That makes 11, and the
    // assertion on the count stops the test before an index can run past the end.
    const std::vector<std::string> pdb = lines_of(dir.text("nitest_cif_A.PDB"));
    ASSERT_EQ(pdb.size(), 11u);
    EXPECT_EQ(pdb[0], "CRYST1    5.400    6.100   11.500  90.00  95.50  90.00 P 1 21/c 1    4");
    // The occupancy of the site (1), not its site factor (0.5 on the inversion centre).
    EXPECT_EQ(pdb[4].substr(0, 60), "ATOM      1  Ni1         0       0.000   0.000   0.000 1.000");
    // The element stands right-aligned in columns 77 and 78, in upper case. The two checks on this
    // record leave out columns 61 to 66, which hold the temperature factor.
    EXPECT_EQ(pdb[4].substr(66), "          NI");
    // The tensor on the Cartesian axes of the coordinates: cctbx's adptbx.u_cif_as_u_cart of the
    // cell and U gives (0.011967, 0.009, 0.0095, -0.000340, 0.000291, 0.0004).
    EXPECT_EQ(pdb[5], "ANISOU    1  Ni1         0      120     90     95     -3      3      4      NI");
    // Atom 2 follows the ANISOU of atom 1 directly, and atom 3 will follow atom 2: a site with
    // Uiso alone gets no ANISOU record. Its temperature factor is the listed Biso cut to two
    // decimals, 1.18435 to 1.18.
    EXPECT_EQ(pdb[6], "ATOM      2   O1         0       0.264   1.220   2.862 1.000  1.18           O");
    // A two-letter element here keeps its mixed case in the label, Cl1, but is written as CL in
    // the element columns. The factor is 8 pi^2 * 0.025 = 1.974, printed as 1.97.
    EXPECT_EQ(pdb[9], "ATOM      5  Cl1         0       1.212   3.050   1.431 1.000  1.97          CL");
    EXPECT_EQ(pdb[10], "END");
    // The coordinates are Cartesian, with a along x and b along y. For O1, x = 5.4 * 0.1 + 11.5 *
    // 0.25 * cos(95.5) = 0.54 - 0.27556 = 0.26444, y = 6.1 * 0.2 = 1.22 and z = 11.5 * 0.25 *
    // sin(95.5) = 2.86176. The whole text is compared, so the blanks after the atom count matter
    // too.
    EXPECT_EQ(dir.text("nitest_cif_A.XYZ"),
              "5     \nnitest\n"
              "Ni      0.000000    0.000000    0.000000\nO       0.264443    1.220000    2.861764\n"
              "C       4.033330    4.880000    8.585292\nH       1.068887    2.440000    5.723528\n"
              "Cl      1.212222    3.050000    1.430882\n");

    const Reading g = read_back("pdb", dir.file("nitest_cif_A.PDB"));
    // A machine without the library still passes on the column checks above and prints a note. In
    // CI the same case counts as a failure, so that the independent reading cannot drop out there
    // unnoticed.
    if (g.status == 77) {
        if (test_support::in_ci()) ADD_FAILURE() << "the PDB reader is not installed in CI: apt-get install python3-gemmi";
        std::cout << "gemmi is not installed: the PDB is not read back by it\n";
    } else {
        ASSERT_EQ(g.status, 0);
        // Eight lines are the cell, Z, five atoms and one u22 line, which follows the one atom
        // with a tensor.
        ASSERT_EQ(g.lines.size(), 8u);
        EXPECT_EQ(g.lines[0], "cell 5.4000 6.1000 11.5000 90.0000 95.5000 90.0000");
        EXPECT_EQ(g.lines[1], "z 4");
        EXPECT_EQ(g.lines[2].substr(0, 20), "atom Ni1 Ni 1.000 0.");
        // The tensor was turned onto Cartesian axes for the file and back by the reader. The b
        // axis lies along y in this monoclinic cell, so U22 passes through unchanged: 0.0090 is
        // written as 90 and read as 0.0090.
        EXPECT_EQ(g.lines[3], "u22 Ni1 0.0090");
        const std::vector<std::vector<float>> x = {{0, 0, 0}, {0.1f, 0.2f, 0.25f}, {0.9f, 0.8f, 0.75f},
                                                   {0.3f, 0.4f, 0.5f}, {0.25f, 0.5f, 0.125f}};
        // Where the atom lines stand in the reader's output. Index 3 is left out because the u22
        // line of Ni1 comes between the first and the second atom.
        const std::size_t at[] = {2, 4, 5, 6, 7};
        for (std::size_t k = 0; k < 5; ++k) {
            const std::vector<std::string> w = words(g.lines[at[k]]);
            ASSERT_EQ(w.size(), 7u) << g.lines[at[k]];
            // Words 4 to 6 are the fractional coordinates the reader worked out from the Cartesian
            // ones. The file rounds to 0.001 A, so an error of up to 0.0005 A over the 5.4 A axis
            // gives about 0.0001 in the fraction; the tolerance of 0.0002 leaves room for that and
            // still notices a wrong axis convention.
            for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(std::stof(w[4 + c]), x[k][c], 2e-4) << g.lines[at[k]];
        }
    }
    const Reading p = read_back("xyz", dir.file("nitest_cif_A.XYZ"));
    if (p.status == 77) {
        if (test_support::in_ci()) ADD_FAILURE() << "the XYZ reader is not installed in CI: apt-get install python3-pymatgen";
        std::cout << "pymatgen is not installed: the XYZ file is not read back by it\n";
    } else {
        ASSERT_EQ(p.status, 0);
        ASSERT_EQ(p.lines.size(), 5u);
        EXPECT_EQ(p.lines[0], "atom Ni 0.00000 0.00000 0.00000");
        EXPECT_EQ(p.lines[4], "atom Cl 1.21222 3.05000 1.43088");
    }
}

// The structure read with ACTA on lists its atoms once already (the space-group report); the
// later listings add no second loop of the same data names.
// CRYST1 names the setting so that a PDB reader takes the same one: a symbol whole in its 11
// columns, in the table's spelling (both origin choices named, ":1" and ":2", without blanks
// where they would not fit), and every atom with its occupancy, not the site factor of a SHELX
// file.
TEST(AtomFiles, PdbSettingAndOccupancyReadBackAsWritten) {
    // The two P 42/n m c cases share this cell and the atom header below, so what tells them apart
    // is the symbol, the positions and the occupancies. The second one names no origin choice and
    // is expected as ":2".
    const std::string cell = "_cell_length_a 6.5020(4)\n_cell_length_b 6.5020(4)\n_cell_length_c 9.311(1)\n"
                             "_cell_angle_alpha 90.0\n_cell_angle_beta 90.0\n_cell_angle_gamma 90.0\n";
    const std::string atoms = "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                              "_atom_site_occupancy\n_atom_site_U_iso_or_equiv\n";
    // Each case gives the input file, the 11 columns expected in CRYST1, the symbol gemmi should
    // find and the occupancies in atom order. In ag.ins the site factor 10.25 is a fixed 0.25: AG1
    // lies on a site of multiplicity 1 among 4 operations, so its occupancy is 0.25 * 4 = 1.000.
    // S1 is in a general position, and its 10.5 stays 0.500.
    const struct {
        std::string name, text, cryst1, gemmi;
        std::vector<std::string> occupancies;
    } cases[] = {
        {"oc1.cif",
         "data_oc1\n" + cell + "_symmetry_space_group_name_H-M   'P 42/n m c :1'\n_symmetry_Int_Tables_number 137\n" +
             atoms + "Zr1 0 0 0 1.0 0.011\nO1 0.5 0 0.2 1.0 0.015\n",
         "P42/nmc:1  ", "P 42/n m c:1", {"1.000", "1.000"}},
        {"oc2.cif",
         "data_oc2\n" + cell + "_symmetry_space_group_name_H-M   'P 42/n m c'\n" + atoms +
             "Zr1 0.75 0.25 0.75 1.0 0.011\nO1 0.25 0.25 0.455 0.5 0.015\n",
         "P42/nmc:2  ", "P 42/n m c:2", {"1.000", "0.500"}},
        // An older spelling of the symbol, as a database entry gives it, in the table's spelling.
        {"ag.cif",
         "data_ag\n_cell_length_a 4.0862\n_cell_length_b 4.0862\n_cell_length_c 4.0862\n_cell_angle_alpha 90\n"
         "_cell_angle_beta 90\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'F m 3 m'\nloop_\n"
         "_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nAg 0.00000 0.00000 0.00000\n",
         "F m -3 m   ", "F m -3 m", {"1.000"}},
        {"si.cif",
         "data_si\n_cell_length_a 5.4307\n_cell_length_b 5.4307\n_cell_length_c 5.4307\n_cell_angle_alpha 90\n"
         "_cell_angle_beta 90\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'F d 3 m'\nloop_\n"
         "_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nSi 0.12500 0.12500 0.12500\n",
         "F d -3 m:2 ", "F d -3 m:2", {"1.000"}},
        {"ag.ins",
         "TITL ag in P-4\nCELL 0.71073 5.1 5.1 6.2 90 90 90\nZERR 2 0.001 0.001 0.001 0 0 0\nLATT -1\n"
         "SYMM -X, -Y, Z\nSYMM Y, -X, -Z\nSYMM -Y, X, -Z\nSFAC AG S\nUNIT 2 2\nFVAR 1.0\n"
         "AG1   1    0.00000    0.00000    0.00000    10.25000    0.01500\n"
         "AG2   1    0.50000    0.50000    0.50000    10.25000    0.01600\n"
         "S1    2    0.21000    0.33000    0.12000    10.50000    0.02000\nHKLF 4\nEND\n",
         "P -4       ", "P -4", {"1.000", "1.000", "0.500"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        dir.write(c.name, c.text);
        // The extension selects the reading keyword and also goes into the name of the output:
        // oc1.cif gives oc1_cif_A.PDB and ag.ins gives ag_ins_A.PDB. The names in the table must
        // therefore end in a dot and three letters.
        const bool cif = c.name.substr(c.name.size() - 3) == "cif";
        const RunResult r = dir.run({}, std::string(cif ? "READ_CIF " : "READ_INS ") + c.name + "\nCREATE_PDB\nxx\n");
        const std::string pdb_name = c.name.substr(0, c.name.size() - 4) + (cif ? "_cif_A.PDB" : "_ins_A.PDB");
        ASSERT_TRUE(dir.has(pdb_name)) << r.out;
        const std::vector<std::string> pdb = lines_of(dir.text(pdb_name));
        // The symbol fills columns 56 to 66, trailing blanks included, so a shorter record could
        // not be compared whole. "P 42/n m c:1" needs 12 columns and loses its blanks, while "F d
        // -3 m:2" needs 10 and keeps them.
        ASSERT_GE(pdb[0].size(), 66u);
        EXPECT_EQ(pdb[0].substr(55, 11), c.cryst1) << pdb[0];
        std::vector<std::string> occupancies;
        // The match on "ATOM" with two blanks takes the coordinate records alone and passes over
        // ANISOU and the header. Columns 55 to 60 hold the occupancy in six characters.
        for (const std::string& l : pdb)
            if (l.compare(0, 6, "ATOM  ") == 0) occupancies.push_back(l.substr(54, 6));
        std::vector<std::string> expected;
        // The table holds five characters, as gemmi's output is compared below; the field in the
        // file is six wide, hence the blank in front.
        for (const std::string& o : c.occupancies) expected.push_back(" " + o);
        EXPECT_EQ(occupancies, expected);

        const Reading g = read_back("pdb", dir.file(pdb_name));
        if (g.status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi is not installed";
        ASSERT_EQ(g.status, 0);
        // The space group comes from a second reading of the same file with another kind of
        // request, since the plain "pdb" output is used here for the atoms. The output must not be
        // empty before its first line is taken.
        const structure_reader::Reading group = structure_reader::read("pdb_group", dir.file(pdb_name));
        ASSERT_EQ(group.status, 0);
        ASSERT_FALSE(group.lines.empty());
        EXPECT_EQ(group.lines[0], "group " + c.gemmi);
        std::vector<std::string> read_occupancies;
        // The fourth word of an atom line is its occupancy. The cell, Z and u22 lines are passed
        // over by their first word.
        for (const std::string& l : g.lines)
            if (l.compare(0, 5, "atom ") == 0) read_occupancies.push_back(words(l)[3]);
        EXPECT_EQ(read_occupancies, c.occupancies);
    }
}

TEST(AtomFiles, OutputCifHoldsEachAtomLoopOnce) {
    Folder dir;
    dir.write("nitest.cif", kNitest);
    // Both listings are asked for twice after ACTA, so a loop written at each request would be
    // counted two or more times below. CIF allows a data name once in a data block, which is why
    // repeated loops would make the file invalid.
    const RunResult r = dir.run({}, "ACTA\nREAD_CIF nitest.cif\nLST_ATOMS\nWRITE_ADP\nLST_ATOMS\nWRITE_ADP\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string cif = dir.text("mirvante.cif");
    EXPECT_EQ(count_of(cif, "   _atom_site_label"), 1) << cif;
    EXPECT_EQ(count_of(cif, "     _atom_site_aniso_label"), 1) << cif;
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
    READ_WITH_INDEPENDENT_READER(reading, dir.file("mirvante.cif"));
    // The reader gives the values of a loop column as one list of quoted strings in file order, so
    // this checks the number and order of the atoms as well as the labels. A name that is absent
    // makes at() throw, which also fails the test.
    EXPECT_EQ(reading.values.at("_atom_site_label"), "[\"Ni1\", \"O1\", \"C1A\", \"H1\", \"Cl1\"]");
    EXPECT_EQ(reading.values.at("_atom_site_fract_z"), "[\"0.00000\", \"0.25000\", \"0.75000\", \"0.50000\", \"0.12500\"]");
    // The list has one entry because Ni1 alone has a tensor. The key is in lower case, as CIF data
    // names do not depend on case.
    EXPECT_EQ(reading.values.at("_atom_site_aniso_u_22"), "[\"0.00900\"]");
}

TEST(AtomFiles, TypedUpperCaseAndChargedTypesStayReadable) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nSPGR P 1\nATOM CL1 CL 0.1 0.2 0.3\nATOM FE1 FE3+ 0.5 0.5 0.5\n"
                                    "ATOM O1 O2- 0 0 0.5\nCREATE_XYZ\nCREATE_PDB OUT\nxx\n");
    EXPECT_EQ(r.status, 0);
    // No structure file: the shared stem.
    const std::vector<std::string> xyz = lines_of(dir.text("mirvante_XYZ_A.XYZ"));
    // Five lines are the atom count, the title and three atoms, so the first atom is at index 2.
    // The typed CL and FE3+ must come out as Cl and Fe, and O2- as O: an XYZ reader expects a bare
    // element symbol there.
    ASSERT_EQ(xyz.size(), 5u);
    EXPECT_EQ(xyz[2].substr(0, 4), "Cl  ");
    EXPECT_EQ(xyz[3].substr(0, 4), "Fe  ");
    EXPECT_EQ(xyz[4].substr(0, 4), "O   ");
    const std::vector<std::string> pdb = lines_of(dir.text("mirvante_XYZ_A.PDB"));
    // Eight records are the four of the header, three atoms and END. The atoms typed here have no
    // tensor, so no ANISOU shifts the indices. Taking the rest of the line from column 77 also
    // shows that no charge follows the element.
    ASSERT_EQ(pdb.size(), 8u);
    EXPECT_EQ(pdb[4].substr(76), "CL");
    EXPECT_EQ(pdb[5].substr(76), "FE");
    EXPECT_EQ(pdb[6].substr(76), " O");
    // The OUT echo: the records but no ANISOU, between the dotted lines.
    EXPECT_TRUE(in_order(r.out, {line("........."), line(pdb[0]), line(pdb[4]), line("END"), line(".........")}));
    const Reading g = read_back("pdb", dir.file("mirvante_XYZ_A.PDB"));
    if (g.status == 77 && test_support::in_ci()) ADD_FAILURE() << "the PDB reader is not installed in CI: apt-get install python3-gemmi";
    if (g.status != 77) {
        ASSERT_EQ(g.status, 0);
        // Cell, Z and three atoms, without a u22 line; Fe is the second atom and so at index 3.
        ASSERT_EQ(g.lines.size(), 5u);
        EXPECT_EQ(words(g.lines[3])[2], "Fe");
        EXPECT_EQ(words(g.lines[4])[2], "O");
    }
}

TEST(AtomFiles, MissingModelUnwritableFileGivenNameAndViewer) {
    Folder dir;
    const std::string bin = dir.file("bin");
    std::filesystem::create_directory(bin);
    test_support::write_program(bin + "/fakeview", "echo \"viewer got: $*\"\n");
    dir.write("mirvante.ini", "[EXTERNAL APPLICATIONS]\nXYZVIEWER = " + bin + "/fakeview\n");
    // The order of the script makes the cases. The first two requests come before any atom, and
    // the third CREATE_XYZ comes before CELL, so that Cartesian coordinates cannot be worked out
    // yet. After CELL one file goes to a folder that does not exist, one to a given name and one
    // to the default name with the viewer.
    const RunResult r =
        dir.run({}, "CREATE_XYZ\nCREATE_PDB\nATOM C1 C 0.1 0.2 0.3\nLST_ATOMS\nCREATE_XYZ\nCELL 5 6 7 90 90 90\n"
                    "CREATE_XYZ FILE=no_folder/x.xyz VIEW\nCREATE_PDB FILE=mine.pdb\nCREATE_XYZ VIEW\nxx\n");
    // Refused requests in a typed session leave the exit status at 0.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count_of(r.out, line("    !! No input atoms !!")), 2) << r.out;
    // Without a cell or a space group the listing is the plain one.
    EXPECT_TRUE(holds(r.out, line("   C1       C        0.10000   0.20000   0.30000   0.20000    1.0000"))) << r.out;
    EXPECT_EQ(count_of(r.out, line("    !! No input CELL !!")), 1);
    EXPECT_TRUE(in_order(r.out, {line("  !! Unable to write no_folder/x.xyz (No such file or directory) !!"), line("   > mine.pdb file has been created."),
                                 line("   > mirvante_XYZ_A.XYZ file has been created."),
                                 "viewer got: mirvante_XYZ_A.XYZ"}))
        << r.out;
    // VIEW was asked for twice, but the request whose file could not be written must not start the
    // viewer. The folder named in that request is not created either.
    EXPECT_EQ(count_of(r.out, "viewer got: mirvante_XYZ_A.XYZ"), 1);
    EXPECT_FALSE(dir.has("no_folder"));
    EXPECT_TRUE(dir.has("mine.pdb"));
}

TEST(AtomFiles, SupercellListsTheSameSupercellAgain) {
    Folder dir;
    // Doubling a turns x = 0.3 into 0.3 / 2 = 0.15 for the first copy and (0.3 + 1) / 2 = 0.65 for
    // the second. The request is then repeated in the same session with PCR, which adds the atom
    // lines in that format.
    const RunResult r = dir.run({}, "CELL 5.4 5.4 5.4 90 90 90\nSPGR P 1\nATOM O1 O 0.3 0.2 0.25\nSUPERCELL 2 1 1\n"
                                    "WRITE_SUPERCELL\nSUPERCELL 2 1 1 PCR\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("  > SUPERCELL:  2a *  1b *  1c"), line("           a =        10.80000 A"),
                                 line("        1  O1_1             O          0.15000   0.20000   0.25000"),
                                 line("        2  O1_2             O          0.65000   0.20000   0.25000"), "   ",
                                 line("           a =        10.80000 A"), line("           a =        10.80000 A"),
                                 line("O1_1             O          0.15000   0.20000   0.25000  0.25000   1.00000"),
                                 line("                           0.00      0.00      0.00     0.00      0.00")}));
    // A second request that started from the doubled cell would give 2 * 10.8 = 21.6 A. The
    // supercell is built from the cell of the model each time.
    EXPECT_FALSE(holds(r.out, "21.60000"));
}

}  // namespace
