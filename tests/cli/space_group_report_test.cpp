// Whole-program runs of the space-group report (SPGR, SG_INFO, SG_SUB) and the site report
// (SITE_INFO) typed at the prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string line(const std::string& text) { return "  " + text; }

const std::vector<std::string> kSummaryP21c = {
    line("          > HM symbol : P 21/c"),
    line("                 IT # :  14"),
    line("              centric : yes (-1 at origin)"),
    line("       crystal system : Monoclinic"),
    line("          point group : 2/m"),
    line(" general multiplicity :   4"),
    line("    Enter SG_INFO [ALL] keyword for more details about selected space group."),
};

TEST(SpaceGroupReport, SpgrPrintsTheShortSummaryAndLeavesNoScratchFile) {
    Folder dir;
    const RunResult r = dir.run({}, "SPGR P 21/c\nSPGR P 21 21 21\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, kSummaryP21c));
    EXPECT_TRUE(in_order(r.out, {line("                 IT # :  19"), line("              centric : no"),
                                 line("               chiral : yes"), line("       crystal system : Orthorhombic")}));
    // A centrosymmetric group has no chiral line.
    EXPECT_EQ(count_of(r.out, line("               chiral : yes")), 1);
    EXPECT_EQ(count_of(r.out, line("               chiral : no")), 0);
    EXPECT_FALSE(dir.has("sg.out"));
}

TEST(SpaceGroupReport, TheLibraryReportNeverTouchesAUsersFileNamedSgOut) {
    Folder dir;
    dir.write("sg.out", "my own notes\n");
    const RunResult r = dir.run({}, "SPGR P 21/c\nSG_INFO\nSG_ALL\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, line("        Information on Space Group:\n")));
    EXPECT_EQ(dir.text("sg.out"), "my own notes\n");
}

TEST(SpaceGroupReport, SgInfoShowsTheLibraryReportAndTheReducedOperators) {
    Folder dir;
    const RunResult r = dir.run({}, "SPGR P 21/c\nSG_INFO\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("        Information on Space Group:"), line("  -> Reduced set of symmetry operators:"),
                                 line("  No.  IT   Symmetry symbol    Rotation part     Associated Translation"),
                                 line("   2: ( 3)   2 ( 0, y, 0) -->     (-x, y,-z) + {  0.0000  0.5000  0.5000}")}));
    // A centrosymmetric group: no chirality block.
    EXPECT_FALSE(holds(r.out, "Chiral (Sohncke)"));
}

TEST(SpaceGroupReport, SgExtiPrintsTheReflectionConditions) {
    Folder dir;
    const RunResult r = dir.run({}, "SPGR C m m m\nSG_EXTI\nSPGR P 1\nSG_EXTI\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("  >>> Integral reflections conditions for centred lattices:"),
                                 line("     # 1: (h k l)    h+k=2n : xy0 centred face (C)"),
                                 line("     # 7: (  0  k  l)     k=2n : (100) glide plane with b/2 translation (b)"),
                                 line("     #11: (  h  0  l)     h=2n : (010) glide plane with a/2 translation (a)"),
                                 line("     #17: (  h  k  0)   h+k=2n : (001) glide plane with a/2 + b/2 translations (n)"),
                                 line("     #40: (h 0 0)      h=2n : screw axis // [100] with  a/2 translation (21)"),
                                 line("     #44: (0 k 0)      k=2n : screw axis // [010] with  b/2 translation (21)"),
                                 line("      =====>>> no general reflection condition"),
                                 line("      =====>>> no zonal reflection condition"),
                                 line("      =====>>> no serial reflection condition")}));
    // Nothing else: six condition lines in all.
    int conditions = 0;
    for (std::size_t p = r.out.find("\n       #"); p != std::string::npos; p = r.out.find("\n       #", p + 1)) ++conditions;
    EXPECT_EQ(conditions, 6);
    EXPECT_FALSE(dir.has("sg.out"));
    EXPECT_FALSE(dir.has("search_extin_xyx.tmp"));
}

TEST(SpaceGroupReport, ANewSymbolAfterSgInfoGivesTheShortSummaryAgain) {
    Folder dir;
    const RunResult r = dir.run({}, "SPGR P 21/c\nSG_INFO\nSPGR P 21 21 21\nxx\n");
    EXPECT_EQ(count_of(r.out, line("        Information on Space Group:")), 1);
    EXPECT_EQ(count_of(r.out, line("    Enter SG_INFO [ALL] keyword for more details about selected space group.")), 2);
    EXPECT_TRUE(in_order(r.out, {line("        Information on Space Group:"), line("                 IT # :  19")}));
}

struct ChiralityCase {
    const char* symbol;
    std::vector<std::string> lines;
};

TEST(SpaceGroupReport, ChiralityPolarityAndTheInversionCard) {
    const std::vector<ChiralityCase> cases = {
        {"P 21 21 21",
         {line(" => Chiral (Sohncke) space group: yes"), line(" => Polar space group:            no"),
          line(" => Enantiomorphic space group:   no"),
          line(" => Inverse structure in SHELXL:  MOVE     1.00  1.00  1.00  -1")}},
        {"F d d 2",
         {line(" => Chiral (Sohncke) space group: no"), line(" => Polar space group:            yes"),
          line(" => Enantiomorphic space group:   no"),
          line(" => Inverse structure in SHELXL:  MOVE     0.25  0.25  1.00  -1")}},
        {"P 41",
         {line(" => Chiral (Sohncke) space group: yes"), line(" => Polar space group:            yes"),
          line(" => Enantiomorphic space group:   yes"),
          line(" => Inverse structure in SHELXL: MOVE 1 1 1 -1 and invert translation parts of the s.o.")}},
    };
    for (const ChiralityCase& c : cases) {
        Folder dir;
        const RunResult r = dir.run({}, "SPGR " + std::string(c.symbol) + "\nSG_INFO\nxx\n");
        EXPECT_TRUE(in_order(r.out, c.lines)) << c.symbol;
    }
}

TEST(SpaceGroupReport, UnknownSymbolsAndWholeWords) {
    Folder dir;
    // A one-word symbol longer than eight characters is read whole.
    const RunResult r = dir.run({}, "SPGR X 99/q\nSPGR 000000227:1\nxx\n");
    EXPECT_TRUE(in_order(r.out, {"   ", line(" >>> Erroneous space group !!!"), "   "}));
    EXPECT_FALSE(holds(r.out, line("          > HM symbol : X")));
    EXPECT_TRUE(in_order(r.out, {line("                 IT # : 227"), line(" general multiplicity : 192")}));
}

TEST(SpaceGroupReport, ARefusedSymbolKeepsTheGroupInUse) {
    // A symbol that builds no group (a setting suffix that names none, a letter of no lattice)
    // is refused and named, as a refused cell is: the group in use stays, and the actions that
    // need a group run on it. With no group in use, none is known.
    for (const std::string symbol : {"P 2 2 2:X", "X 99/Q"}) {
        Folder dir;
        const RunResult r = dir.run({}, "CELL 5 5 5 90 90 90\nWAVE 1.5406\nSPGR P m -3 m\nSPGR " + symbol +
                                            "\nGEN_HKL 2THETA_MAX=40 OUT\nxx\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(in_order(r.out, {line("  > SPACE GROUP : " + symbol),
                                     line("   >> SPGR: the space group " + symbol +
                                          " is refused; the space group in use stays P m -3 m"),
                                     line("          > HM symbol : P m -3 m"), line("     Space group: P m -3 m"),
                                     line("     Total number of reflections in the    0.00 -   40.00 2Theta (deg.) range:      4")}))
            << symbol << "\n" << r.out;
        EXPECT_FALSE(holds(r.out, "Erroneous space group")) << symbol;

        Folder none;
        const RunResult alone = none.run({}, "CELL 5 5 5 90 90 90\nWAVE 1.5406\nSPGR " + symbol +
                                                 "\nGEN_HKL 2THETA_MAX=40 OUT\nxx\n");
        EXPECT_TRUE(in_order(alone.out, {line("   >> SPGR: the space group " + symbol + " is refused; no space group is in use"),
                                         line(" >>> Erroneous space group !!!"),
                                         line(" SPGR parameter (space group) is a mandatory parameter for this calculation !")}))
            << symbol << "\n" << alone.out;
    }
}

TEST(SpaceGroupReport, SubgroupsAfterTheSummary) {
    Folder dir;
    const RunResult r = dir.run({}, "SPGR P 21/c\nSG_SUB\nxx\n");
    EXPECT_TRUE(in_order(r.out, {line("    Enter SG_INFO [ALL] keyword for more details about selected space group."),
                                 line("   => LIST of Translationengleische Subgroups:")}));
    EXPECT_TRUE(holds(r.out, " Index: [ 4]   ->  { x,y,z }    Acentric"));
    EXPECT_TRUE(holds(r.out, " Index: [ 2]   ->  { x,y,z : -x,y+1/2,-z+1/2 }    Acentric"));
}

// A group read on a cell of another volume than its table cell (F d -3 m on its primitive cell,
// P n -3 m on a doubled one) is labelled with the lattice of the group, as cctbx gives it
// (sgtbx.bravais_types.bravais_lattice(number=227) is cF, number=224 cP), not with the letter of
// its centring on the file's axes, which stays the Bravais letter (the centring of those axes,
// that the LATT card and the reflection conditions use). A file on the table's cell keeps its own.
// An R group is hR on rhombohedral axes as on hexagonal ones, its Bravais letter P on the first:
// str(sgtbx.bravais_types.bravais_lattice(number=sgtbx.space_group_info(s).type().number())) is
// hR for s = 'R -3 m:R', 'R -3 m:H', 'R -3:R' (bravais_lattice(group=...) of the group on
// rhombohedral axes gives hP, the letter of those axes); P -3 m 1 is hP.
TEST(SpaceGroupReport, AGroupOnAPrimitiveCellIsLabelledWithItsLattice) {
    const std::string data = std::string(MIRVANTE_TEST_DATA) + "/cif/";
    const struct {
        std::string file, session, letter, lattice;
    } cases[] = {
        {"Ge_primitive_cell.cif", "", "P", "cF"},
        {"Cu2O_doubled_cell.cif", "", "I", "cP"},
        {"NaCl.cif", "", "F", "cF"},
        {"", "SPGR R -3 m:R", "P", "hR"},
        {"", "SPGR R -3 m:H", "R", "hR"},
        {"", "SPGR P -3 m 1", "P", "hP"},
        // 'R -3 m :R' on its rhombohedral cell, and 'R -3' read on the rhombohedral cell of the file.
        {"As_rhombohedral.cif", "", "P", "hR"},
        {"ilmenite_rhombohedral.cif", "", "P", "hR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + c.session);
        Folder dir;
        if (!c.file.empty()) dir.write("s.cif", test_support::read_file(data + c.file));
        const RunResult r = dir.run({}, (c.file.empty() ? c.session : "READ_CIF s.cif") + "\nSG_INFO\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(in_order(r.out, {line(" =>         Bravais Lattice: " + c.letter), line(" =>          Lattice Symbol: " + c.lattice)}))
            << r.out;
    }
}

TEST(SpaceGroupReport, SiteInfoReportsEachAtomAndItsOrbit) {
    Folder dir;
    const std::string model = "CELL 5 6 7 90 100 90\nSPGR P 21/c\nATOM O1 O 0.1 0.2 0.3\nATOM Fe1 Fe 0 0 0\n";
    const RunResult r = dir.run({}, model + "SITE_INFO\nSITE_INFO O9\nSITE_INFO O1 PCR\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("     ATOM #:    1    O1"), line("     . site multiplicity:     4"),
                                 line("     . site occupancy   :   4 /   4 =   1.00000000"),
                                 line("     ATOM #:    2   FE1"),
                                 line("     . site multiplicity:     2"),
                                 line("     . site occupancy   :   2 /   4 =   0.50000000"),
                                 line("        Operator   1: x,y,z                                   1"),
                                 line("        Operator   2: -x,-y,-z                                -1 0,0,0"),
                                 line("             FE1_1:     0.00000  0.00000  0.00000    x,y,z"),
                                 line("             FE1_2:     0.00000  0.50000  0.50000    -x,y+1/2,-z+1/2")}));
    // The inversion puts no constraint on the displacement coefficients.
    EXPECT_GE(count_of(r.out, line("           11.00   21.00   31.00   41.00   51.00   61.00")), 2);
    EXPECT_FALSE(holds(r.out, "FE1_3"));
    EXPECT_TRUE(holds(r.out, line("        >> Wrong O9 atom !!")));
    EXPECT_TRUE(in_order(r.out, {line("        >> Wrong PCR atom !!"),
                                 line("!Atom Typ       X        Y        Z     Biso       Occ     In Fin N_t Spc /Codes"),
                                 line("    O1_1   O  0.10000  0.20000  0.30000      0.300    1.000   0   0   0")}));
}

TEST(SpaceGroupReport, SiteInfoFindsLabelsLongerThanSixCharacters) {
    Folder dir;
    const RunResult r = dir.run({}, "SPGR P 21/c\nATOM O1A1 O 0.1 0.2 0.3\nATOM O1A12 O 0 0 0\nSITE_INFO O1A12\nxx\n");
    EXPECT_FALSE(holds(r.out, "Wrong"));
    EXPECT_TRUE(in_order(r.out, {line("     ATOM #:    2 O1A12"), line("     . site multiplicity:     2"),
                                 line("           O1A12_1:     0.00000  0.00000  0.00000    x,y,z")}));
    EXPECT_FALSE(holds(r.out, "ATOM #:    1"));
}

}  // namespace
