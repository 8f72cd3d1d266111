// Whole-program runs of the PDB reader (and of the PCR and PowderCell readers for a cell no
// crystal can have) on defective copies of thpp.pdb, a PDB file made from a real structure
// (tests/data/pdb): the message names the record, the model read before stays, the structure
// writers write nothing over it; a sound file leaves its group's operators, and the records
// that are not read are said for what they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/Text.h"

#include "cli_run.h"
#include "session_compare.h"
#include "tests/base/output_lines.h"
#include "tests/support/structure_fixtures.h"
#include "tests/support/structure_reader.h"

namespace {

using test_support::kStructCif;
using test_support::kThppCel;
using test_support::RunResult;

const std::string kData = MIRVANTE_TEST_DATA;

std::string line(const std::string& text) { return "  " + text; }

std::string changed(const std::string& text, const std::string& from, const std::string& to) {
    EXPECT_NE(text.find(from), std::string::npos) << from;
    return test_support::changed_text(text, from, to);
}

const std::string& thpp_pdb() {
    static const std::string text = test_support::read_file(kData + "/pdb/thpp.pdb");
    return text;
}

// The fourth operator of thpp's P 1 21/n 1.
const std::string kGlide =
    "   . SYMMETRY OPERATOR #  4:    x+1/2       -y+1/2      z+1/2              ==> Glide plane (second species operator)";
const std::string kNoOperators = "!! Number of symmetry operators = 0: Check current space group !!";

// The third word of a line of a reader's output (the element of "atom <name> <element> ...",
// the species of "site <label> <type> ...").
std::string third_word(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    for (int i = 0; i < 3; ++i) in >> word;
    return word;
}

// The PDB text with the element columns (77-78) of its ATOM and ANISOU records blank, as older
// files leave them.
std::string without_elements(const std::string& pdb) {
    std::string out;
    for (std::string l : test_support::lines_of(pdb)) {
        if ((l.rfind("ATOM", 0) == 0 || l.rfind("ANISOU", 0) == 0) && l.size() >= 78) l.replace(76, 2, "  ");
        out += l + "\n";
    }
    return out;
}

// A protein's residues in the old layout: element columns blank, each element in columns 13-14
// of its name (a four-character hydrogen name from column 13), the selenium of a
// selenomethionine and an iron of a cluster among them.
const std::string kOldProtein =
    "CRYST1   20.000   21.000   22.000  90.00  90.00  90.00 P 21 21 21    4\n"
    "ATOM      1  N   MET A   1       1.000   2.000   3.000  1.00 10.00\n"
    "ATOM      2  CA  MET A   1       2.000   2.500   3.000  1.00 10.00\n"
    "ATOM      3  C   MET A   1       3.000   3.000   3.500  1.00 10.00\n"
    "ATOM      4  O   MET A   1       4.000   3.500   3.000  1.00 10.00\n"
    "ATOM      5  SD  MET A   1       5.000   4.000   4.000  1.00 10.00\n"
    "ATOM      6 1HB  MET A   1       6.000   4.500   3.000  1.00 10.00\n"
    "ATOM      7  N   THR A   2       7.000   5.000   4.500  1.00 10.00\n"
    "ATOM      8  CA  THR A   2       8.000   5.500   3.000  1.00 10.00\n"
    "ATOM      9  OG1 THR A   2       9.000   6.000   5.000  1.00 10.00\n"
    "ATOM     10 HG21 THR A   2      10.000   6.500   3.000  1.00 10.00\n"
    "ATOM     11 SE   MSE A   3      11.000   7.000   5.500  1.00 10.00\n"
    "ATOM     12 FE1  FES A   4      12.000   7.500   3.000  1.00 10.00\n"
    "END\n";

}  // namespace

// Blank element columns: each element comes from the atom's name, as gemmi reads the same file,
// so that the instruction file written holds every atom with its species, as cctbx reads it.
// In thpp.pdb (its ANISOU records blank too), and in a protein's residues; a record cut before
// its z is read with its name's element and adds no species of its own.
TEST(PdbDefects, BlankElementColumnsGiveEveryAtomItsSpecies) {
    std::string cut = without_elements(thpp_pdb());
    const std::string n3 = "ATOM      4  N3  THP A   1       1.524   6.272";
    cut = changed(cut, n3 + "   1.262  0.50  1.64", n3);
    struct Case {
        std::string file, content, sfac, said;
    };
    const std::vector<Case> cases = {
        {"t.pdb", without_elements(thpp_pdb()), "sfac F N C", ""},
        {"cut.pdb", cut, "sfac F N C",
         "  !! cut.pdb: ATOM records that end before their B field (column 66), the fields they lack read as 0: N3 "
         "(line 8) !!"},
        {"old.pdb", kOldProtein, "sfac N C O S H Se Fe", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test_support::RunFolderWithEmptySettings dir;
        dir.write(c.file, c.content);
        const RunResult r = dir.run({}, "READ_PDB " + c.file + "\nCREATE_INS\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(test_support::holds(r.out, "their elements are taken from their names (columns 13-14) !!")) << r.out;
        if (!c.said.empty()) EXPECT_TRUE(test_support::holds(r.out, c.said)) << r.out;
        EXPECT_TRUE(test_support::holds(r.out, ">> mirvante.ins file has been created.")) << r.out;
        ASSERT_TRUE(dir.has("mirvante.ins"));
        const std::string ins = structure_reader::ins_text(dir.file("mirvante.ins"));
        if (ins.empty()) continue;
        const std::vector<std::string> lines = test_support::lines_of(ins);
        EXPECT_TRUE(test_support::holds(ins, c.sfac + "\n")) << ins;
        // As many UNIT numbers as species.
        for (const std::string& l : lines)
            if (l.rfind("unit ", 0) == 0)
                EXPECT_EQ(std::count(l.begin(), l.end(), ' '), std::count(c.sfac.begin(), c.sfac.end(), ' ')) << ins;
        // The element gemmi reads for each atom of the file is the species of its site in the
        // instruction file, atom by atom.
        std::vector<std::string> elements, species;
        const structure_reader::Reading pdb = structure_reader::read("pdb", dir.file(c.file));
        ASSERT_EQ(pdb.status, 0);
        for (const std::string& l : pdb.lines)
            if (l.rfind("atom ", 0) == 0) elements.push_back(base::to_upper(third_word(l)));
        for (const std::string& l : lines)
            if (l.rfind("site ", 0) == 0) species.push_back(base::to_upper(third_word(l)));
        EXPECT_EQ(species, elements) << ins;
    }
}

// A name that gives no element leaves its atom without a species, named; every structure
// writer that writes the atoms' species (the instruction files in their SFAC and UNIT cards)
// then refuses by name and writes nothing. (The STRUCTURE TIDY input writes labels alone, and
// the viewer's FST file draws such an atom in the colour of no element.)
TEST(PdbDefects, AnAtomWithoutSpeciesIsRefusedByName) {
    const std::string pdb = changed(kOldProtein, "ATOM      9  OG1 THR", "ATOM      9  XG1 THR");
    test_support::RunFolderWithEmptySettings dir;
    dir.write("old.pdb", pdb);
    const std::vector<std::string> writers = {"CREATE_INS", "CREATE_CIF", "CREATE_PCR", "CREATE_CFL", "CREATE_XYZ",
                                              "CREATE_PDB", "CREATE_FHZ"};
    std::string script = "READ_PDB old.pdb\n";
    for (const std::string& w : writers) script += w + "\n";
    const RunResult r = dir.run({}, script + "CHEM C5 H2 N2 O2 S Se Fe\nCREATE_SOLVE\nEND\n");
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> said = {line(
        "  !! old.pdb: blank element columns and no element in the name of XG1 (line 10): no species for this atom !!")};
    for (const std::string& w : writers) said.push_back(line("  Atom XG1 has no species : " + w + " can not be performed !"));
    said.push_back(line("  Atom XG1 has no species : CREATE_SOLVE can not be performed !"));
    EXPECT_TRUE(test_support::in_order(r.out, said)) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "has been created")) << r.out;
    // The journal of the session is all the run leaves beside the file read.
    EXPECT_EQ(dir.left(), (std::set<std::string>{"mirvante.cfl", "mirvante.ini", "mirvante.log", "old.pdb"}));
}

// The CRYST1 record one column to the right (a hand edit that moved every field), a length of 0
// in it, and the same length in the cell of a PCR and a PowderCell file.
TEST(PdbDefects, AnImpossibleCellLeavesTheModelBefore) {
    struct Case {
        std::string file, content, keyword, message;
    };
    const std::string cryst1 = "CRYST1    6.920   14.575    9.725";
    const std::string corundum = test_support::read_file(kData + "/pcr/corundum.pcr");
    const std::vector<Case> cases = {
        {"shifted.pdb", changed(thpp_pdb(), "CRYST1 ", "CRYST1  "), "READ_PDB",
         " Error reading shifted.pdb: the CRYST1 record, b = \"0   14.57\" in columns 16-24: blanks inside a number, "
         "the fields stand off their columns."},
        {"zero.pdb", changed(thpp_pdb(), cryst1, "CRYST1    6.920    0.000    9.725"), "READ_PDB",
         " Error reading zero.pdb: the CRYST1 record, b = 0: a length must be above 0."},
        {"zero.pcr", changed(corundum, "   4.759300   4.759300  12.99", "   4.759300   0.000000  12.99"), "READ_PCR",
         " Error reading zero.pcr: the cell parameters at line 16, b = 0: a length must be above 0."},
        {"zero.cel", changed(kThppCel, "CELL 6.920 14.575", "CELL 6.920 0"), "READ_CEL",
         " Error reading zero.cel: the CELL line, b = 0: a length must be above 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("struct.cif", kStructCif);
        dir.write(c.file, c.content);
        const RunResult r = dir.run({}, "READ_CIF struct.cif\n" + c.keyword + " " + c.file +
                                            "\nLST_ATOMS\nWRITE_CELL\nWRITE_SYM_OP\nCREATE_CIF out.cif\nEND\n");
        EXPECT_EQ(r.status, 0);
        const std::size_t at = r.out.find("Input command: " + c.keyword);
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string after = r.out.substr(at);
        EXPECT_TRUE(test_support::in_order(
            after,
            {line(c.message), line("   !! No structure read from " + c.file + ": the model is left as it was !!"),
             line("     1   C1       C        0.10000   0.20000   0.30000   1.57914   1.00000    1.0000      4"),
             line("     2   O1       O        0.30000   0.20000   0.30000   1.97392   1.00000    1.0000      4"),
             line("                 .      b =        6.0000 A"), line("  >>> SYMMETRY OPERATORS FOR:  P 1 21/c 1 <<<"),
             line("   . SYMMETRY OPERATOR #  2:    -x          y+1/2       -z+1/2             ==> Screw axis (first "
                  "species operator)")}))
            << r.out;
        // Nothing of the file was listed; the CIF written is the model before, as without the read.
        EXPECT_FALSE(test_support::holds(after, "> ATOM:")) << r.out;
        const test_support::PlacedFiles placed = {{"struct.cif", kStructCif}, {c.file, c.content}};
        const std::vector<std::string> tail = {"CREATE_CIF out.cif"};
        const test_support::SessionOutcome with =
            test_support::run_session(placed, {"READ_CIF struct.cif", c.keyword + " " + c.file}, tail);
        const test_support::SessionOutcome without = test_support::run_session(placed, {"READ_CIF struct.cif"}, tail);
        EXPECT_EQ(test_support::session_differences(with, without), "") << with.out;
        EXPECT_EQ(with.files.count("out.cif"), 1u) << with.out;
    }
}

// The group of CRYST1 gives the model its operators: WRITE_SYM_OP lists those of P 1 21 1 (the
// group put in thpp.pdb's record) and of thpp's own P 1 21/n 1, as it does after a PowderCell file,
// and the CIF written carries them.
TEST(PdbDefects, TheGroupOfTheFileGivesTheOperators) {
    struct Case {
        std::string file, content, keyword, group, listed;  // listed: the group as WRITE_SYM_OP names it
        std::vector<std::string> operators, cif_operators;
    };
    const std::vector<Case> cases = {
        {"p21.pdb", changed(thpp_pdb(), "P 1 21/n 1 ", "P 1 21 1   "), "READ_PDB", "P 1 21 1", "P 1 21 1",
         {"   . SYMMETRY OPERATOR #  2:    -x          y+1/2       -z                 ==> Screw axis (first species "
          "operator)"},
         {"'x,y,z'\n'-x,y+1/2,-z'\n"}},
        {"thpp.pdb", thpp_pdb(), "READ_PDB", "P 1 21/n 1", "P 1 21/N 1",
         {"   . SYMMETRY OPERATOR #  2:    -x+1/2      y+1/2       -z+1/2             ==> Screw axis (first species "
          "operator)",
          kGlide},
         {"'x,y,z'\n'-x+1/2,y+1/2,-z+1/2'\n'-x,-y,-z'\n'x+1/2,-y+1/2,z+1/2'\n"}},
        {"thpp.cel", kThppCel, "READ_CEL", "P 1 21/c 1", "14",
         {"   . SYMMETRY OPERATOR #  2:    -x          y+1/2       -z+1/2             ==> Screw axis (first species "
          "operator)",
          "   . SYMMETRY OPERATOR #  4:    x           -y+1/2      z+1/2              ==> Glide plane (second species "
          "operator)"},
         {"'x,y,z'\n'-x,y+1/2,-z+1/2'\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test_support::RunFolderWithEmptySettings dir;
        dir.write(c.file, c.content);
        const RunResult r = dir.run({}, c.keyword + " " + c.file + "\nWRITE_SG\nWRITE_SYM_OP\nCREATE_CIF out.cif\nEND\n");
        EXPECT_EQ(r.status, 0);
        std::vector<std::string> expected = {line("   . Hermann-Mauguin symbol: " + c.group),
                                             line("  >>> SYMMETRY OPERATORS FOR:  " + c.listed + " <<<")};
        for (const std::string& op : c.operators) expected.push_back(line(op));
        expected.push_back(line("   >> out.cif file has been created."));
        EXPECT_TRUE(test_support::in_order(r.out, expected)) << r.out;
        EXPECT_FALSE(test_support::holds(r.out, kNoOperators)) << r.out;
        ASSERT_TRUE(dir.has("out.cif"));
        for (const std::string& ops : c.cif_operators)
            EXPECT_TRUE(test_support::holds(dir.text("out.cif"), ops)) << dir.text("out.cif");
    }
}

// F1 and F2 of thpp.pdb as HETATM records, their ANISOU records after them, and an ANISOU record
// of no atom: the console names each kind, the other 16 atoms are read and written.
TEST(PdbDefects, TheSkippedRecordsAreSaidForWhatTheyAre) {
    std::string pdb = changed(thpp_pdb(), "ATOM      1", "HETATM    1");
    pdb = changed(pdb, "ATOM      2", "HETATM    2");
    pdb = changed(pdb, "ANISOU    3", "ANISOU   97");
    test_support::RunFolderWithEmptySettings dir;
    dir.write("het.pdb", pdb);
    const RunResult r = dir.run({}, "READ_PDB het.pdb\nLST_ATOMS\nWRITE_CELL\nWRITE_SYM_OP\nCREATE_CIF out.cif\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out, {line("  !! het.pdb: 2 HETATM records, which are not read, were skipped !!"),
                line("  !! het.pdb: 2 ANISOU records of HETATM atoms, which are not read, were skipped !!"),
                line("     Number of atoms:   16"),
                line("  !! het.pdb: 1 ATOM/ANISOU records could not be read and were skipped !!"),
                line("     1   N8       N        0.36204   0.66930   0.07641   1.74000   1.00000    1.0000      4"),
                line("    16   C3       C        0.22212   0.43033   0.12978   1.65000   0.50000    0.5000      4"),
                line("                 .     b =     14.57500 A"), line(kGlide),
                line("   >> out.cif file has been created.")}))
        << r.out;
    ASSERT_TRUE(dir.has("out.cif"));
    const std::string cif = dir.text("out.cif");
    EXPECT_TRUE(test_support::holds(cif, "\nN8 ")) << cif;
    EXPECT_TRUE(test_support::holds(cif, "\nC3 ")) << cif;
    EXPECT_FALSE(test_support::holds(cif, "\nF1 ")) << cif;
}
