// The CONN action run in-process: the species and charge of atom types, labels resolved as
// text, the reading of hand-made bond reports (block choice, distance and species filters,
// the statistics, the angle blocks with tau, the summary by species, the capacity of the
// tables), and the driver's selection, space-group refusal and scratch files.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/calculs.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_dist/conn_internal.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"

namespace {

using namespace GLOBAL_VARIABLES;
using CONN_DETAIL::Road;
using test_support::count_of;
using test_support::holds;
using test_support::in_order;

// Expected form of a console line: the text after two blanks. A text that has its own indent keeps
// it, so the blanks inside the quotes of the expectations below are part of what is checked.
std::string line(const std::string& text) { return "  " + text; }
// An empty console line is three blanks, not an empty string, so the exact comparisons below need
// this constant.
const std::string kBlank = "   ";

// ---- Species and charge of an atom type ----------------------------------------------------

struct TypeCase {
    // The type is written either with the sign before the digits (FE+3) or with the sign last
    // (Fe3+). Both spellings must give the same species and charge, and the species keeps the case
    // of the type.
    const char* type;
    const char* species;
    int charge;
};

TEST(ConnSpecies, SpeciesAndChargeOfTypes) {
    const TypeCase cases[] = {
        {"FE+3", "FE", 3}, {"Fe3+", "Fe", 3}, {"O-2", "O", -2},  {"O2-", "O", -2}, {"Cl-1", "Cl", -1},
        {"Cl1-", "Cl", -1}, {"S6+", "S", 6},  {"C", "C", 0},     {"K+1", "K", 1},   {"NA", "NA", 0},
        // A sign that ends the type follows the charge digits, none meaning 1.
        {"K+", "K", 1},     {"Na+", "Na", 1}, {"Cl-", "Cl", -1}, {"NA+", "NA", 1},  {"Fe12+", "Fe", 12},
    };
    // The charge starts from 0 for each case because the routine changes its argument in place and
    // can leave it untouched, as the next test shows. A value carried over from the previous case
    // could hide that.
    for (const TypeCase& c : cases) {
        EXPECT_EQ(GET_SPECIE_FROM_TYPE(c.type), c.species) << c.type;
        int charge = 0;
        GET_CHARGE_FROM_SPECIE(c.type, charge);
        EXPECT_EQ(charge, c.charge) << c.type;
    }
    // Cut to the caller's length.
    EXPECT_EQ(GET_SPECIE_FROM_TYPE("CL-1", 2), "CL");
    // No sign and no digit here: all five letters count as the species, and the length argument
    // alone cuts it to four.
    EXPECT_EQ(GET_SPECIE_FROM_TYPE("ABCDE", 4), "ABCD");
}

TEST(ConnSpecies, SignLateInTheTypeLeavesOrNegatesTheCharge) {
    // A sign in fifth place that does not end the type: the text before it is the species,
    // the charge is left as it was ("+") or negated ("-").
    EXPECT_EQ(GET_SPECIE_FROM_TYPE("ABCD+2"), "ABCD");
    // A start value other than zero tells "left alone" from "set to 0": 7 stays 7 after ABCD+2,
    // then turns to -7 after ABCD-2. The 2 in the type is read in neither case.
    int charge = 7;
    GET_CHARGE_FROM_SPECIE("ABCD+2", charge);
    EXPECT_EQ(charge, 7);
    GET_CHARGE_FROM_SPECIE("ABCD-2", charge);
    EXPECT_EQ(charge, -7);
    // A sign first: no charge.
    charge = 5;
    GET_CHARGE_FROM_SPECIE("-2", charge);
    // The 5 set before the call must be gone: a leading sign writes 0 instead of keeping the old
    // value or reading the 2.
    EXPECT_EQ(charge, 0);
    // The status of the last digit read: 1 for a letter where the digit stands.
    GET_CHARGE_FROM_SPECIE("K+A", charge);
    EXPECT_EQ(charge, 0);
    // IER is shared global state. The failed digit read shows there, while the charge itself comes
    // back as 0, so the charge alone cannot tell a bad type from a neutral one.
    EXPECT_NE(IER, 0);
}

// ---- Labels given as text ------------------------------------------------------------------

class ConnLabelTest : public test_support::AppTest {};

// The model has 2000 atoms with labels C1 to C2000 and x = 0.001 times the atom number, so a
// coordinate shows which atom was found. C1999, for example, must give x = 1.999.
TEST_F(ConnLabelTest, EveryAtomCanBeNamedAndNoRequestIsTouched) {
    NB_ATOM = 2000;
    for (int i = 1; i <= NB_ATOM; ++i) {
        ATOM_LABEL(i) = std::to_string(i);
        ATOM_LABEL(i).insert(ATOM_LABEL(i).begin(), 'C');
        ATOM_COORD(i) = {0.001f * static_cast<float>(i), 0.0f, 0.0f};
    }
    // Atoms 1500 and 1800 now differ in case only. A search that ignores case and lets the last
    // match win returns 1800 for "fe1"; one that stopped at the first match would return 1500.
    ATOM_LABEL(1500) = "Fe1";
    ATOM_LABEL(1800) = "FE1";
    // Marker values in the first distance request. Looking up a label must not write to these
    // lists, which is checked after both successful searches.
    ATOM1_DIST(1) = "N1";
    ATOM2_DIST(1) = "N2";
    int n = 0;
    bool ok = false;
    GET_LABEL_ATOM_COORD_TEXT("C1999", n, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(n, 1999);
    EXPECT_FLOAT_EQ(LABEL_ATOM_COORD[0], 1.999f);
    // The last atom of the label, case ignored.
    ok = false;
    GET_LABEL_ATOM_COORD_TEXT("fe1", n, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(n, 1800);
    EXPECT_EQ(ATOM1_DIST(1), "N1");
    EXPECT_EQ(ATOM2_DIST(1), "N2");
    // Reading the console also empties it. Dropping the output of the two successful searches here
    // lets the next comparison be exact.
    console();

    // The flag still holds true from the last search, so it is cleared before a label that is not
    // found. The check then shows that the call does not set it.
    ok = false;
    GET_LABEL_ATOM_COORD_TEXT("XX9", n, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(console(), kBlank + "\n" + line("   ... XX9 atom not available ...") + "\n" + kBlank + "\n");
    // A label of the wrong form gives a different message from a well-formed label that is missing
    // from the model, and this message has no blank line after it.
    GET_LABEL_ATOM_COORD_TEXT("C1_$*", n, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(console(), kBlank + "\n" + line(" ... Wrong input label ...") + "\n");
}

// ---- Hand-made bond reports ----------------------------------------------------------------

// The report's label field: one character after two blanks, two to five after one, six
// alone.
std::string field(const std::string& label) {
    // Cutting comes before padding, so the result is six characters whatever the length of the
    // label: "O" gives two blanks, O and three blanks, "FE1" gives one blank, FE1 and two blanks,
    // and CU12345 becomes CU1234, the same text as for the label CU1234.
    const std::string six = base::pad(base::cut(label, 6), 6);
    const int n = base::len_trim(six);
    // An empty label stays six blanks and a full one has no room to move. Lengths 1 to 5 fit after
    // the shift: five characters from offset 1 end exactly at the sixth column.
    if (n < 1 || n > 5) return six;
    std::string moved(6, ' ');
    moved.replace(n == 1 ? 2 : 1, static_cast<std::size_t>(n), six, 0, static_cast<std::size_t>(n));
    return moved;
}

const std::string kRule = "    " + std::string(67, '-');

// Lines in the layout of the library's distance and angle report.
struct Report {
    // Lines in report order. The methods append to it, and tests also push lines directly or pick
    // one by its index, so the number of lines a method adds matters.
    std::vector<std::string> lines;
    // Adds four lines: rule, heading, rule, column titles. The first neighbour of the first block
    // is therefore lines[4]. The default dmax equals the CONN_DIST_MAX that the fixture sets.
    void block(const std::string& label, float dmax = 3.0f) {
        lines.push_back(kRule);
        lines.push_back("    Distances less than" + base::fmt_F(dmax, 8, 4) + "  to atom: " + field(label) +
                        "  0.0000  0.0000  0.0000");
        lines.push_back(kRule);
        lines.push_back(" Orig. extr. p.equiv.           Distance            x_ext   y_ext   z_ext  (tx,ty,tz)     Sym. op.");
    }
    // i and k are the 1-based numbers of the central and the neighbour atom. The distance is
    // passed as text with its leading blank, so that an uncertainty such as "2.0110(10)" can be
    // given and the digits reach the reader unrounded.
    void neighbour(int i, int k, const std::string& a, const std::string& b, const std::string& distance,
                   const std::string& translation = "(0,0,0)", const std::string& op = "x,y,z") {
        std::string out = " " + base::fmt_I(i, 4) + base::fmt_I(k, 4) + base::fmt_I(1, 4) + "  (" + field(a) + ")-(" +
                          field(b) + "):" + base::pad(distance, 18) + "  0.5000  0.5000  0.5000  " + translation;
        // The symmetry operator starts after 90 characters whatever the translation text. With
        // "(0,0,0)" the part before it is 84 characters long, so six blanks are filled in.
        lines.push_back(base::pad(out, 90) + op);
    }
    // Opens the angle part of a block with its three heading lines. It belongs after the
    // neighbours of the same atom, and the triangles follow it.
    void angles(const std::string& label) {
        lines.push_back("   " + std::string(55, '-'));
        lines.push_back("   -  Angles around atom: " + field(label) + "  0.0000  0.0000  0.0000");
        lines.push_back("   " + std::string(55, '-'));
    }
    // One triangle: the angle at the centre O between A and B, and the two others.
    void triangle(const std::string& O, const std::string& A, const std::string& B, const std::string& angle,
                  const std::string& d12 = " 2.0000") {
        // The order of the lines matters: blank, header with the three sides, the angle at O, the
        // two other angles, the coordinates. The angle at O is the first of the three and has O in
        // the middle. The fixed 35.0000 on the other two lets tests tell whether those were
        // listed, and the d12 text can be set to put a triangle below the minimum distance.
        lines.push_back("");
        lines.push_back("     Atm-1   Atm-2   Atm-3            d12 =" + base::pad(d12, 15) + "  d23 = 2.0000" +
                        "   d13 = 3.0000");
        lines.push_back("    (" + field(A) + ")-(" + field(O) + ")-(" + field(B) + "):" + angle);
        lines.push_back("    (" + field(O) + ")-(" + field(B) + ")-(" + field(A) + "):  35.0000");
        lines.push_back("    (" + field(O) + ")-(" + field(A) + ")-(" + field(B) + "):  35.0000");
        lines.push_back("         (" + field(A) + ") :  0.10000  0.10000  0.10000  (" + field(B) +
                        ") :  0.20000  0.20000  0.20000");
    }
    // Each line gets its own line end, the last one included, so an empty entry in lines becomes
    // an empty line of the file.
    std::string text() const {
        std::string t;
        for (const std::string& l : lines) t += l + "\n";
        return t;
    }
};

// Feeds hand-made reports straight to the block reader, without the driver. A test sets the model
// and the CONN_ request variables itself, since nothing else prepares them here.
class ConnReaderTest : public test_support::AppTest {
protected:
    // The base class is set up first, and the distance range is written after it. The tests lean
    // on this range: 0.5 is the limit that drops 0.4999 and the triangle with d12 = 0.4000.
    void SetUp() override {
        AppTest::SetUp();
        CONN_DIST_MIN = 0.5f;
        CONN_DIST_MAX = 3.0f;
    }
    // Fills the atom list from 1 in the order given; calling it again starts over. Labels are all
    // it sets: types, charges and coordinates stay as the fixture left them.
    void model(std::initializer_list<const char*> labels) {
        NB_ATOM = 0;
        for (const char* l : labels) ATOM_LABEL(++NB_ATOM) = l;
    }
    // Reads the report as the action reads its own; the console it gave.
    std::string read(const Report& report, Road expected = Road::go_on) {
        {
            // Mode "w" empties the file, so a test can call read several times and see the last
            // report alone.
            std::FILE* f = std::fopen("report.txt", "w");
            std::fputs(report.text().c_str(), f);
            std::fclose(f);
        }
        // The reader takes its lines from an already open unit, so the unit must be opened before
        // the call and closed after it; the next read opens the same unit number again.
        EXPECT_EQ(base::open_unit(CONN_DETAIL::REPORT_UNIT, "report.txt", base::OpenMode::Old), 0);
        // Drops what an earlier step printed, so the text returned below belongs to this read
        // alone.
        console();
        EXPECT_EQ(CONN_DETAIL::read_distance_blocks(), expected);
        base::close_unit(CONN_DETAIL::REPORT_UNIT);
        return console();
    }
};

// CU12345 is cut to CU1234 in the report, so the heading text cannot tell the two blocks apart.
// The place of the block does: the second block belongs to atom 2, whose whole label is the one
// requested. The distances 2.1 and 2.2 show which block was listed.
TEST_F(ConnReaderTest, BlocksAreChosenByAtomOrderAndWholeLabel) {
    // Two atoms whose report labels are the same six characters: the request names the one
    // whose whole label it gives, wherever it stands in the model.
    model({"CU1234", "CU12345"});
    CONN_ATOM_LABEL = "CU12345";
    Report r;
    r.block("CU1234");
    r.neighbour(1, 2, "CU1234", "CU1234", " 2.10000");
    r.block("CU1234");
    r.neighbour(2, 1, "CU1234", "CU1234", " 2.20000");
    const std::string out = read(r);
    EXPECT_FALSE(holds(out, "2.10000")) << out;
    EXPECT_TRUE(holds(out, "(CU1234)-(CU1234): 2.20000")) << out;
    // Case is ignored.
    CONN_ATOM_LABEL = "cu1234";
    const std::string first = read(r);
    EXPECT_TRUE(holds(first, "2.10000")) << first;
    EXPECT_FALSE(holds(first, "2.20000")) << first;
}

TEST_F(ConnReaderTest, MinimumDistanceAndStatisticsWithoutUncertainties) {
    model({"FE1", "O1", "O2", "O3"});
    CONN_ATOM_LABEL = "FE1";
    Report r;
    r.block("FE1");
    // The mean of the two kept distances is (0.5 + 2.2) / 2 = 1.35. The RMS is the root of the
    // mean square, sqrt((0.25 + 4.84) / 2) = 1.5953, not the spread around the mean. Had 0.4999
    // been kept, the number of ligands would be 3.
    r.neighbour(1, 2, "FE1", "O1", " 0.5000");  // exactly the minimum: kept
    r.neighbour(1, 3, "FE1", "O2", " 0.4999");  // below: dropped
    r.neighbour(1, 4, "FE1", "O3", " 2.2000");
    // A heading with no neighbours after it: the block of FE1 ends here, and its statistics must
    // still be printed.
    r.block("O1");
    const std::string out = read(r);
    EXPECT_FALSE(holds(out, "0.4999")) << out;
    EXPECT_TRUE(in_order(out, {line("    Distances less than  3.0000  to atom:  FE1    0.0000  0.0000  0.0000"),
                               line("    " + std::string(67, '-') + "---"),
                               line("                                 Distance            x_ext   y_ext   z_ext  (tx,ty,tz)     Sym. op."),
                               line("     ( FE1  )-( O1   ): 0.5000             0.5000  0.5000  0.5000  (0,0,0)      x,y,z"
                                    "                   (x,y,z)"),
                               line("     ( FE1  )-( O3   ): 2.2000             0.5000  0.5000  0.5000  (0,0,0)      x,y,z"
                                    "                   (x,y,z)"),
                               kBlank,
                               kBlank, line("    Mean distance         =    1.3500 A"),
                               line("    Min. distance         =    0.5000 A"), line("    Max. distance         =    2.2000 A"),
                               line("    Number of ligands     =    2"), kBlank,
                               line("    RMS                   =    1.5953 A"), kBlank,
                               line(" * distortion = Sum[(di - <d>)/<d>]**2 / nl"), kBlank}))
        << out;
    // The block of O1 is not listed.
    EXPECT_FALSE(holds(out, "to atom:  O1")) << out;
}

TEST_F(ConnReaderTest, StatisticsWithUncertaintiesAndTheDistortionLabels) {
    model({"FE1", "O1"});
    CONN_ATOM_LABEL = "FE1";
    Report r;
    r.block("FE1");
    // The figures in brackets count in the last decimals: 0.0010 and 0.0014. The mean is 2.0123,
    // and sqrt((0.0010² + 0.0014²) / 2) = 0.00122 is written as (12) behind four decimals. The
    // minimum and maximum keep their own uncertainties.
    r.neighbour(1, 2, "FE1", "O1", " 2.0110(10)");
    r.neighbour(1, 2, "FE1", "O1", " 2.0136(14)");
    const std::string out = read(r);
    // The mean's uncertainty is the RMS of the two, 0.00122: four decimals and 12.
    EXPECT_TRUE(in_order(out, {line("    Mean distance         =    2.0123(12) A"),
                               line("    Min. distance         =    2.0110(10) A"),
                               line("    Max. distance         =    2.0136(14) A"), line("    Number of ligands     =    2"),
                               kBlank, line("    RMS                   =    2.0123 A")}))
        << out;

    // Four, five, six and eight ligands name their shapes.
    const std::pair<int, std::string> shapes[] = {{4, "   *Tetraedron distortion =    0.0E+00"},
                                                  {5, "   *Square-based pyramidal distortion =    0.0E+00"},
                                                  {6, "   *Octaedron distortion  =    2.1E-03"},
                                                  {8, "   *Polyedron distortion  =    1.8E-03"}};
    for (const auto& [n, label] : shapes) {
        Report s;
        s.block("FE1");
        // Four and five ligands are all at 2.0, so the distortion is 0. From six on, the last two
        // are at 2.2. For six the mean is 2.0667 and the terms are 4 × 0.00104 + 2 × 0.00416 =
        // 0.0125, which divided by 6 gives 2.1E-03. For eight the mean is 2.05 and the result is
        // 1.8E-03.
        for (int k = 1; k <= n; ++k) s.neighbour(1, 2, "FE1", "O1", n >= 6 && k > n - 2 ? " 2.2000" : " 2.0000");
        EXPECT_TRUE(holds(read(s), line(label) + "\n")) << n;
    }
    // One kept distance: no statistics.
    Report one;
    one.block("FE1");
    one.neighbour(1, 2, "FE1", "O1", " 2.0000");
    EXPECT_FALSE(holds(read(one), "Mean distance"));
}

// The species of a neighbour is all the letters before the first digit of its label. Excluding H
// must drop H1, H12A and h2 but keep HG1, whose letters are HG; a test on the first character
// would lose it.
TEST_F(ConnReaderTest, SpeciesFiltersCompareTheWholeLeadingLetters) {
    model({"C1", "H1", "H12A", "HG1", "h2"});
    CONN_ATOM_LABEL = "C1";
    CONN_NO_X = true;
    CONN_NO_SPECIES = "H";
    Report r;
    r.block("C1");
    r.neighbour(1, 2, "C1", "H1", " 1.0900");
    r.neighbour(1, 3, "C1", "H12A", " 1.0910");
    r.neighbour(1, 4, "C1", "HG1", " 2.1000");
    r.neighbour(1, 5, "C1", "h2", " 1.0920");
    std::string out = read(r);
    EXPECT_TRUE(holds(out, "( C1   )-( HG1  ): 2.1000")) << out;
    // This prefix is shared by the three hydrogen distances 1.0900, 1.0910 and 1.0920, so one
    // search covers them all.
    EXPECT_FALSE(holds(out, "1.09")) << out;

    // A ligand species: only its neighbours, and the summary of them.
    CONN_NO_X = false;
    // CONN_NO_SPECIES still holds H, but its flag is now off, so the ligand filter alone decides.
    // CONN_SPECIES_X supplies the first name in the title of the summary.
    CONN_WITH_LIGAND = true;
    CONN_LIGAND_L = "HG";
    CONN_SPECIES_X = "C";
    out = read(r);
    EXPECT_TRUE(holds(out, "( C1   )-( HG1  ): 2.1000")) << out;
    EXPECT_TRUE(in_order(out, {line("    Summary of interatomic C-Hg distances :"),
                               line("     Number of different distances values:     1"),
                               line("       1    C1 - HG1 = 2.1000 A")}))
        << out;
    // The reader rewrites the request variable itself: HG is stored back as Hg, the form printed
    // in the title.
    EXPECT_EQ(CONN_LIGAND_L, "Hg");
}

TEST_F(ConnReaderTest, SelfListsIdenticalLabelsAndCountsEveryKeptLine) {
    model({"SI1", "O1"});
    CONN_ATOM_LABEL = "SI1";
    CONN_SELF = true;
    Report r;
    r.block("SI1");
    r.neighbour(1, 2, "SI1", "O1", " 1.6000");
    // The same atom one cell further along the first axis. Its distance equals the upper limit of
    // 3.0 and is still listed.
    r.neighbour(1, 1, "SI1", "SI1", " 3.0000", "(1,0,0)");
    const std::string out = read(r);
    EXPECT_FALSE(holds(out, "1.6000")) << out;
    // Numbered by the kept count: the Si line is the second kept distance.
    EXPECT_TRUE(holds(out, line("       2.     1   1   1  ( SI1  )-( SI1  ): 3.0000"))) << out;
    // Two distances were counted as kept, yet this form prints no statistics.
    EXPECT_FALSE(holds(out, "Mean distance")) << out;
}

TEST_F(ConnReaderTest, OnlyFormListsTheBlocksOfItsSpeciesWithoutStatistics) {
    model({"O1", "FE1", "O2"});
    // With no atom label, the species O picks the blocks and also limits the neighbours: the FE1
    // block is skipped, and so is the FE1 neighbour inside the block of O1. What remains is O1 -
    // O2 at 2.8, seen once from each side.
    CONN_ONLY_X = true;
    CONN_SPECIES_X = "O";
    CONN_ATOM_LABEL.clear();
    Report r;
    r.block("O1");
    r.neighbour(1, 3, "O1", "O2", " 2.8000");
    r.neighbour(1, 2, "O1", "FE1", " 2.0000");
    r.block("FE1");
    r.neighbour(2, 1, "FE1", "O1", " 2.0000");
    r.block("O2");
    r.neighbour(3, 1, "O2", "O1", " 2.8000");
    const std::string out = read(r);
    EXPECT_FALSE(holds(out, "to atom:  FE1")) << out;
    EXPECT_FALSE(holds(out, "2.0000")) << out;
    // The run of blanks before the equals sign is that of the statistics of a block. The summary
    // writes its mean with fewer blanks, so the search must keep them to tell the two apart.
    EXPECT_FALSE(holds(out, "Mean distance         =")) << out;
    // The pair seen from both of its atoms with one distance text counts once.
    EXPECT_TRUE(in_order(out, {line("    Summary of interatomic O-O distances :"),
                               line("     Number of different distances values:     1"),
                               line("       1    O1 - O2 = 2.8000 A")}))
        << out;
}

TEST_F(ConnReaderTest, AllSpeciesSummaryListsAndNamesTheExtremes) {
    model({"NA1", "CL1", "NA2"});
    CONN_ALL_X = true;
    CONN_SPECIES_X = "NA";
    // -1 marks an atom whose block is wanted. The driver sets these marks from the atom types; the
    // reader is called directly here, so the test sets them for both sodium atoms.
    CONN_OUT(1) = CONN_OUT(3) = -1;
    Report r;
    r.block("NA1");
    r.neighbour(1, 2, "NA1", "CL1", " 2.8200");
    r.neighbour(1, 2, "NA1", "CL1", " 2.9000");
    r.block("CL1");
    r.neighbour(2, 1, "CL1", "NA1", " 2.8200");
    r.block("NA2");
    r.neighbour(3, 2, "NA2", "CL1", " 2.7000");
    // The same line twice, in the same direction. Both entries stay in the list and in the mean:
    // (2.82 + 2.90 + 2.70 + 2.70) / 4 = 2.78. The 2.82 seen from CL1 does not add a fifth, as that
    // block is not marked.
    r.neighbour(3, 2, "NA2", "CL1", " 2.7000");
    const std::string out = read(r);
    EXPECT_FALSE(holds(out, "to atom:  CL1")) << out;
    EXPECT_TRUE(in_order(out, {line("    Summary of interatomic Na-X distances :"),
                               line("    --------------------------------------"), kBlank,
                               line("     Number of different distances values:     4"), kBlank,
                               line("     1:     NA1  - CL1  = 2.8200 A"), line("     2:     NA1  - CL1  = 2.9000 A"),
                               line("     3:     NA2  - CL1  = 2.7000 A"), line("     4:     NA2  - CL1  = 2.7000 A"),
                               kBlank, line("      Mean distance   =    2.7800 A"),
                               line("      Min. distance   =    2.7000 A (NA2  - CL1)"),
                               line("      Max. distance   =    2.9000 A (NA1  - CL1)")}))
        << out;
    // As with the ligand species, the request variable comes back in the form used for the title,
    // NA as Na.
    EXPECT_EQ(CONN_SPECIES_X, "Na");
}

TEST_F(ConnReaderTest, NothingKeptEndsTheAction) {
    model({"NA1", "CL1"});
    CONN_ATOM_LABEL = "NA1";
    // The single neighbour is chlorine and the ligand asked for is K, so the filter leaves nothing
    // although the distance lies in the range. The reader must then return end_action, which tells
    // its caller to stop.
    CONN_WITH_LIGAND = true;
    CONN_LIGAND_L = "K";
    Report r;
    r.block("NA1");
    r.neighbour(1, 2, "NA1", "CL1", " 2.8200");
    const std::string out = read(r, Road::end_action);
    EXPECT_TRUE(in_order(out, {line("  >> No interatomic distance has been founded in the current distance range."),
                               line("     Please check min. and max. for distances calculation."), kBlank}))
        << out;
    EXPECT_FALSE(holds(out, "ligand present")) << out;
}

TEST_F(ConnReaderTest, MoreThan5000KeptDistancesEndTheAction) {
    model({"C1", "C2"});
    CONN_ATOM_LABEL = "C1";
    CONN_CONDENSED = true;
    Report r;
    r.block("C1");
    // One more than the tables hold. The running number has three columns, so 999 is the last one
    // shown in digits and 1000 onwards prints as ***. The lines are printed while reading, so they
    // come before the message, and the statistics are not reached.
    for (int k = 0; k < 5001; ++k) r.neighbour(1, 2, "C1", "C2", " 2.0000");
    const std::string out = read(r, Road::end_action);
    EXPECT_TRUE(in_order(out, {line("     999. ( C1   )-( C2   ): 2.0000                (x,y,z)"),
                               line("     ***. ( C1   )-( C2   ): 2.0000                (x,y,z)"), kBlank,
                               line(" !! Number of calculated distances too large (max=5000)."),
                               line("    Try remove H atoms in the distances calculation (\"no_H\" argument) ?"), kBlank}))
        << out;
    EXPECT_FALSE(holds(out, "Mean distance")) << out;
}

// A central atom with four neighbours and its angle block.
Report four_ligands(const std::vector<std::string>& angles) {
    // The four distances are all 2.3426 and within the range. Each angle text adds one triangle S1
    // - ZN1 - S1, so the caller chooses how many angles there are; six would cover all pairs of
    // four ligands.
    Report r;
    r.block("ZN1");
    for (int k = 1; k <= 4; ++k) r.neighbour(1, 2, "ZN1", "S1", " 2.3426");
    r.angles("ZN1");
    for (const std::string& a : angles) r.triangle("ZN1", "S1", "S1", a);
    return r;
}

TEST_F(ConnReaderTest, AllAtomsFullFormEchoesTheWholeReport) {
    model({"NA1", "CL1"});
    CONN_ALL = true;
    CONN_DIST_MIN = 2.9f;  // the listing holds the distances of its range only
    Report r;
    r.block("NA1");
    r.neighbour(1, 2, "NA1", "CL1", " 2.8200");
    r.neighbour(1, 2, "NA1", "CL1", " 2.9500");
    r.lines.push_back("");
    r.lines.push_back("  ---------------------------------------------");
    r.lines.push_back("  {--- BONDS DISTRIBUTIONS (UP TO  3.000 ) ---}");
    r.lines.push_back("  ---------------------------------------------");
    r.lines.push_back("");
    r.lines.push_back(" Bond type: NA - CL      Num:    6");
    const std::string out = read(r);
    // The whole console is compared, so each blank line counts. lines[5] is the second neighbour:
    // the block heading takes entries 0 to 3 and the dropped 2.8200 is entry 4. The bond
    // distribution lines at the end are echoed too.
    EXPECT_EQ(out, kBlank + "\n" + line(kRule) + "\n" +
                       line("    Distances less than  3.0000  to atom:  NA1    0.0000  0.0000  0.0000") + "\n" +
                       line(kRule) + "\n" + kBlank + "\n" + kBlank + "\n" +
                       line(base::blanks(33) + "Distance            x_ext   y_ext   z_ext  (tx,ty,tz)     Sym. op.") + "\n" +
                       kBlank + "\n" + line(base::trim(r.lines[5])) + "\n" + kBlank + "\n" +
                       line("  ---------------------------------------------") + "\n" +
                       line("  {--- BONDS DISTRIBUTIONS (UP TO  3.000 ) ---}") + "\n" +
                       line("  ---------------------------------------------") + "\n" + kBlank + "\n" + kBlank +
                       "\n" + line(" Bond type: NA - CL      Num:    6") + "\n");
}

TEST_F(ConnReaderTest, AllAtomsCondensedListsDistancesThenFirstAngles) {
    model({"ZN1", "S1"});
    CONN_ALL = CONN_CONDENSED = true;
    CONN_NO_X = true;
    CONN_NO_SPECIES = "H";
    Report r = four_ligands({" 109.4712", " 109.4700"});
    // Placed after the angle block, and at 1.0 it lies inside the distance range, so it is the
    // species filter that has to drop it.
    r.neighbour(1, 2, "ZN1", "H1", " 1.0000");
    r.lines.push_back("  {--- BONDS DISTRIBUTIONS (UP TO  3.000 ) ---}");
    const std::string out = read(r);
    EXPECT_TRUE(in_order(out, {kBlank, line("    ..... Interatomic distances ....."), kBlank, kBlank,
                               line("    ( ZN1  )-( S1   ): 2.3426"), kBlank, line("    ( ZN1  )-( S1   ): 2.3426"),
                               kBlank, line("    ..... Interatomic angles ....."), kBlank,
                               line("    ( S1   )-( ZN1  )-( S1   ): 109.4712"),
                               line("    ( S1   )-( ZN1  )-( S1   ): 109.4700")}))
        << out;
    EXPECT_EQ(count_of(out, line("    ( ZN1  )-( S1   ): 2.3426")), 4) << out;
    EXPECT_FALSE(holds(out, "H1")) << out;
    // Of the three angles of a triangle this form lists the first, the one at the centre. The
    // 35.0000 of the other two must not appear.
    EXPECT_FALSE(holds(out, "35.0000")) << out;
    EXPECT_FALSE(holds(out, "Mean distance")) << out;
}

TEST_F(ConnReaderTest, AnglesAndTheTauIndices) {
    model({"ZN1", "S1"});
    CONN_ATOM_LABEL = "ZN1";
    CONN_ANG = true;
    // Six equal angles, one for each pair of four ligands: the two largest are both 109.4712, so
    // tau 4 is (360 - 218.9424) / 141 = 1.0004, printed as 1.000.
    const std::vector<std::string> tetrahedron(6, " 109.4712");
    std::string out = read(four_ligands(tetrahedron));
    EXPECT_TRUE(in_order(out, {line("   -  Angles around atom:  ZN1    0.0000  0.0000  0.0000"), line("   " + std::string(55, '-')),
                               line("    ( S1   )-( ZN1  )-( S1   ): 109.4712"), line("    ( ZN1  )-( S1   )-( S1   ):  35.0000"),
                               line("   Angle max #1:  109.471 deg."), line("   Angle max #2:  109.471 deg."),
                               line("   Tau 4 index :    1.000"), kBlank,
                               line("   [tau 4 = (360. - (angle_max_1 + angle_max_2))/141.]"),
                               line("   [tau 4 = 0 : planar geometry]"), line("   [tau 4 = 1 : ideal tetraedron]")}))
        << out;
    // Full form: no triangle header, no coordinate line.
    EXPECT_FALSE(holds(out, "Atm-1")) << out;
    EXPECT_FALSE(holds(out, ") :  0.10000")) << out;
    EXPECT_EQ(count_of(out, line("    ( S1   )-( ZN1  )-( S1   ): 109.4712")), 6);

    // Square planar: two angles of 180.
    out = read(four_ligands({" 90.0000", " 90.0000", " 180.0000", " 90.0000", " 180.0000", " 90.0000"}));
    EXPECT_TRUE(holds(out, line("   Tau 4 index :    0.000") + "\n")) << out;

    // Condensed: the angle at the centre only, numbered.
    CONN_CONDENSED = true;
    out = read(four_ligands({" 100.0000", " 110.0000", " 120.0000"}));
    // The angles arrive in rising order, so each new maximum has to push the old one down to
    // second place: 120 first, then 110.
    EXPECT_TRUE(in_order(out, {line("       1. ( S1   )-( ZN1  )-( S1   ): 100.0000"),
                               line("       2. ( S1   )-( ZN1  )-( S1   ): 110.0000"),
                               line("       3. ( S1   )-( ZN1  )-( S1   ): 120.0000"), kBlank,
                               line("   Angle max #1:  120.000 deg."), line("   Angle max #2:  110.000 deg.")}))
        << out;
    EXPECT_FALSE(holds(out, "35.0000")) << out;
}

TEST_F(ConnReaderTest, ExcludedSpeciesDropWholeTriangles) {
    model({"ZN1", "S1", "H1"});
    CONN_ATOM_LABEL = "ZN1";
    CONN_ANG = true;
    CONN_NO_X = true;
    CONN_NO_SPECIES = "H";
    Report r = four_ligands({" 109.4712"});
    // One hydrogen at an outer corner is enough to drop the triangle with all its lines, the
    // header and the two angles of 35 included.
    r.triangle("ZN1", "S1", "H1", " 99.0000");
    const std::string out = read(r);
    // The kept triangle shows its header with its first angle; the other two follow.
    EXPECT_TRUE(in_order(out, {line("     Atm-1   Atm-2   Atm-3            d12 = 2.0000          d23 = 2.0000   d13 = 3.0000"),
                               line("    ( S1   )-( ZN1  )-( S1   ): 109.4712"),
                               line("    ( ZN1  )-( S1   )-( S1   ):  35.0000")}))
        << out;
    EXPECT_FALSE(holds(out, "H1")) << out;
    EXPECT_FALSE(holds(out, "99.0000")) << out;
    // The second maximum stays at its start value of -1, because one angle was collected. This
    // shows that the 99.0000 was left out of the search as well as of the listing.
    EXPECT_TRUE(holds(out, line("   Angle max #2:   -1.000 deg."))) << out;
}

TEST_F(ConnReaderTest, FiveLigandsGiveTau5AndShortTrianglesLoseTheirAngle) {
    model({"CU1", "O1"});
    CONN_ATOM_LABEL = "CU1";
    CONN_ANG = true;
    Report r;
    r.block("CU1");
    // Five kept distances select tau 5 in place of tau 4. It is (180 - 120) / 60 = 1.00, from the
    // two largest angles collected.
    for (int k = 1; k <= 5; ++k) r.neighbour(1, 2, "CU1", "O1", " 2.0000");
    r.angles("CU1");
    r.triangle("CU1", "O1", "O1", " 180.0000");
    r.triangle("CU1", "O1", "O1", " 120.0000");
    // d12 below the minimum: the angle is echoed but not collected.
    r.triangle("CU1", "O1", "O1", " 179.0000", " 0.4000");
    std::string out = read(r);
    EXPECT_TRUE(in_order(out, {line("    ( O1   )-( CU1  )-( O1   ): 179.0000"), line("   Angle max #1:  180.000 deg."),
                               line("   Angle max #2:  120.000 deg."),
                               line("   Tau 5 index (degree of trigonality)  :     1.00"), kBlank,
                               line("   [ref: J. Chem. Soc., Dalton Trans., 1984, 1349-1356]")}))
        << out;
}

TEST_F(ConnReaderTest, OnlyFormShowsTheAnglesOfItsOwnBlocks) {
    // The label of an earlier request is not the one whose angles are shown.
    model({"ZN1", "S1"});
    CONN_ONLY_X = true;
    CONN_SPECIES_X = "S";
    CONN_ATOM_LABEL.clear();
    CONN_ANG = true;
    // The ZN1 block comes first and has angles of its own. It is not of species S, so its angle
    // heading must be skipped along with its distances, and the heading of S1 must be shown.
    Report r = four_ligands({" 109.4712"});
    r.block("S1");
    r.neighbour(2, 1, "S1", "S1", " 2.9000");
    r.angles("S1");
    r.triangle("S1", "S1", "S1", " 60.0000");
    const std::string out = read(r);
    EXPECT_FALSE(holds(out, "Angles around atom:  ZN1")) << out;
    EXPECT_TRUE(holds(out, line("   -  Angles around atom:  S1     0.0000  0.0000  0.0000"))) << out;
}

// ---- The driver --------------------------------------------------------------------------------

class ConnActionTest : public test_support::AppTest {
protected:
    // Rock salt with a = 5.64: each atom has six neighbours of the other kind at a / 2 = 2.82,
    // while like atoms are 3.99 apart and fall outside a 3.0 range. Multiplicities are not set,
    // and the types carry the charges that the library records need.
    void SetUp() override {
        AppTest::SetUp();
        UNIT_CELL.PARAM = {5.64f, 5.64f, 5.64f, 90.0f, 90.0f, 90.0f};
        KEYWORD_CELL = KEYWORD_SPGR = true;
        SPACE_GROUP_SYMBOL = "F m -3 m";
        NB_ATOM = 2;
        ATOM_LABEL(1) = "NA1";
        ATOM_TYP(1) = "NA+1";
        ATOM_LABEL(2) = "CL1";
        ATOM_TYP(2) = "CL-1";
        ATOM_COORD(1) = {0, 0, 0};
        ATOM_COORD(2) = {0.5f, 0.5f, 0.5f};
        KEYWORD_CONN = true;
    }
};

TEST_F(ConnActionTest, LibraryRecordsFromTheModel) {
    CONN_ATOM_LABEL = "NA1";
    CALCUL_CONNECTIVITY_ATOM();
    const std::string out = console();
    EXPECT_TRUE(holds(out, line("    Number of ligands     =    6"))) << out;
    // Missing multiplicities come from the group and stay in the model.
    EXPECT_EQ(ATOM_MULT(1), 4);
    EXPECT_EQ(ATOM_MULT(2), 4);
    // ASSERT stops the test here if the list has another size, since the checks below index its
    // entries. The library list counts from 0, the model from 1: ATOM[0] is atom 1.
    ASSERT_EQ(Atm_list.N_ATOMS, 2);
    EXPECT_EQ(Atm_list.ATOM[0].CHEM_SYMBOL, "NA");
    EXPECT_FLOAT_EQ(Atm_list.ATOM[0].CHARGE, 1.0f);
    EXPECT_FLOAT_EQ(Atm_list.ATOM[1].CHARGE, -1.0f);
    // The occupancy is the multiplicity of the site over that of the general position, which is
    // 192 in F m -3 m: 4 / 192 = 0.0208.
    EXPECT_FLOAT_EQ(Atm_list.ATOM[0].OCC, 4.0f / 192.0f);
    EXPECT_EQ(ATOM_CONN_SPECIES, "NA");
    // Nothing of the request stays in the folder.
    EXPECT_TRUE(base::list_folder(".", "*").empty());
    // Besides deleting its scratch files, the action clears the stored name of the report, so no
    // later step finds a name without a file.
    EXPECT_TRUE(CONN_REPORT_FILE.empty());
}

TEST_F(ConnActionTest, RefusedSpaceGroupEndsBeforeAnyFile) {
    // Not a symbol of any space group. The library leaves its reason in Err_SpaceGroup_Mess; the
    // action prints that text and returns before distances are worked out or files written.
    SPACE_GROUP_SYMBOL = "Q 9 9";
    CONN_ATOM_LABEL = "NA1";
    CALCUL_CONNECTIVITY_ATOM();
    const std::string out = console();
    EXPECT_FALSE(holds(out, "Min. distance")) << out;
    EXPECT_FALSE(holds(out, "Distances less than")) << out;
    EXPECT_FALSE(base::is_blank(SpaceGroup_Tools::Err_SpaceGroup_Mess));
    EXPECT_TRUE(holds(out, line(base::trim(SpaceGroup_Tools::Err_SpaceGroup_Mess)))) << out;
    EXPECT_TRUE(base::list_folder(".", "*").empty());
}

TEST_F(ConnActionTest, WrongAtomAndAllSpeciesMarks) {
    CONN_ATOM_LABEL = "XX1";
    CALCUL_CONNECTIVITY_ATOM();
    EXPECT_EQ(console(), kBlank + "\n" + line(" Wrong atom for connectivity calculations !") + "\n" + kBlank + "\n");

    // The ALL_ form compares the whole type, upper-cased.
    ATOM_TYP(2) = "Cl";
    CONN_ALL_X = true;
    CONN_SPECIES_X = "CL";
    CALCUL_CONNECTIVITY_ATOM();
    const std::string out = console();
    // The driver writes the marks that the block reader uses: 0 for the sodium atom, -1 for the
    // chlorine atom.
    EXPECT_EQ(CONN_OUT(1), 0);
    EXPECT_EQ(CONN_OUT(2), -1);
    // The wrong label XX1 from the first call is replaced by the label of the atom that matches,
    // and the species keeps the case of the type, Cl, not that of the request, CL.
    EXPECT_EQ(CONN_ATOM_LABEL, "CL1");
    EXPECT_EQ(ATOM_CONN_SPECIES, "Cl");
    EXPECT_TRUE(holds(out, line("    !! Only distances between Chlorine atoms and ligands are output !!"))) << out;
    EXPECT_TRUE(holds(out, "to atom:  CL1")) << out;
    EXPECT_FALSE(holds(out, "to atom:  NA1")) << out;
}

TEST_F(ConnActionTest, KeptReportIsCopiedIntoTheFolder) {
    KEEP_TARVELON_OUT = true;
    CONN_ATOM_LABEL = "NA1";
    CALCUL_CONNECTIVITY_ATOM();
    console();
    // ASSERT rather than EXPECT: without the file, fopen would return null and the reading loop
    // below would use it.
    ASSERT_TRUE(base::file_exists("tarvelon.out"));
    std::FILE* f = std::fopen("tarvelon.out", "r");
    char buffer[512];
    std::string text;
    while (std::fgets(buffer, sizeof buffer, f) != nullptr) text += buffer;
    std::fclose(f);
    EXPECT_TRUE(holds(text, "Distances less than  3.0000  to atom:  NA1")) << text;
    EXPECT_TRUE(holds(text, "{--- BONDS DISTRIBUTIONS")) << text;
    // Keeping the report does not keep the other output: summary.bvs must not be left in the
    // folder.
    EXPECT_FALSE(base::file_exists("summary.bvs"));
}

}  // namespace
