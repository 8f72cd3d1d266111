// Bond-valence sums, user pairs, maps, cost functions and the point energy. The record's
// species, radii and pair tables and the coordination record are filled directly.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "tests/support/size_cap.h"
#include "zanf/BondValence_Tables.h"
#include "zanf/BondValence_Tools.h"
#include "zanf/BondValence_Tools/Internal.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/GridExport_Tools.h"

namespace {

using namespace BondValence_Tools;
using Atom_Tools::Atom_Set;
using Vec3 = Atom_Tools::Vec3;
namespace fs = std::filesystem;

// The one in-memory unit the tests share. report opens it and unit_lines closes it, so it is free
// again before the next report in the same test.
constexpr int UNIT = 71;

// One row of input for make_record. The species field is a 1-based index into the symbol and
// radius lists, and index 0 stands for no species, which MapRefusals uses. The product mult *
// occ_factor is the atom's share of the cell content.
struct Site {
    std::string label;
    float charge;
    int species;
    float occ_factor = 1.0f;
    int mult = 1;
    Vec3 x{};
};

// One entry of an atom's neighbour list. The atom field is the 1-based position of the neighbour
// in the site list, so in six_bond_fixture 2 means O1. d is in angstroms and sigma is its standard
// deviation.
struct Bond {
    int atom;
    float d;
    float sigma = 0.0f;
};

// Builds a record by hand and rebuilds the global pair tables for its species count. Species are
// ordered cations first, so with cations = 1 and two symbols species 2 is the anion. Because the
// tables are rebuilt here, pair values have to be set after this call, and a second record made in
// the same test rebuilds them again.
BV_Atoms_Record make_record(std::vector<std::string> symbols, std::vector<float> radii, int cations,
                            const std::vector<Site>& sites) {
    BV_Atoms_Record r;
    r.Species_Count = static_cast<int>(symbols.size());
    r.Cation_Count = cations;
    r.Anion_Count = r.Species_Count - cations;
    r.Species_Symbol = symbols;
    r.Species_Radius = radii;
    for (const Site& s : sites) {
        Atom_Record a;
        a.LABEL = s.label;
        // Two characters of the label serve as the scattering symbol: "Li1" gives "Li", while "O1"
        // keeps its digit and gives "O1", which is what the atom lists of the maps then print. The
        // min only keeps the count within a one-letter label.
        a.SCAT_SYMBOL = s.label.substr(0, std::min<std::size_t>(2, s.label.size()));
        a.CHARGE = s.charge;
        a.INDICES[0] = s.species;
        // The occupancy is stored in FREE_VAR[0] and again in OCC, so both places hold the same
        // value whichever one a calculation reads. FREE_VAR[1] is left for a test to fill with the
        // occupancy's sigma.
        a.FREE_VAR[0] = s.occ_factor;
        a.MULT = s.mult;
        a.X = s.x;
        a.OCC = s.occ_factor;
        r.ATOM.push_back(a);
        // This sum is the divisor of the normalized indices. For one Ca1 and an O1 of multiplicity
        // 6, both fully occupied, it is 1 + 6 = 7.
        r.N_Atoms_UCell += static_cast<float>(s.mult) * s.occ_factor;
    }
    r.Num_Atoms = static_cast<int>(sites.size());
    BondValence_Tables::rebuild_bv_pair_tables(r.Species_Count);
    return r;
}

// Writes both (i, j) and (j, i), so a lookup gives the same parameters whether the central atom or
// its neighbour comes first. The tables are global: a later call for the same pair overwrites what
// an earlier step, or Apply_User_BV_Pairs, left there.
void set_pair(int i, int j, float d0, float b0, int ref = 0) {
    Pair_D0.set(i, j, d0);
    Pair_D0.set(j, i, d0);
    Pair_B0.set(i, j, b0);
    Pair_B0.set(j, i, b0);
    Pair_Reference.set(i, j, ref);
    Pair_Reference.set(j, i, ref);
}

// Replaces the global coordination record, which the bond sums read in place of a distance
// calculation. The outer list runs parallel to the record's atoms, and an empty inner list is an
// atom without neighbours. Nothing is mirrored: a bond from atom 1 to atom 2 does not appear at
// atom 2 unless the test lists it there too.
void set_neighbours(const std::vector<std::vector<Bond>>& lists) {
    auto& c = Geometry_Tools::coordination;
    // Starting from a fresh record matters because the loop only appends; without it a second call
    // would add its atoms after those of the first.
    c = Geometry_Tools::Coordination_Record{};
    c.ATOM_COUNT = static_cast<int>(lists.size());
    c.MAX_COOR = 100;
    for (const auto& list : lists) {
        c.COORD_NUM.push_back(static_cast<int>(list.size()));
        std::vector<Geometry_Tools::Neighbour_Slot> slots;
        for (const Bond& b : list) {
            Geometry_Tools::Neighbour_Slot s;
            s.atom = b.atom;
            s.dist = b.d;
            s.sigma = b.sigma;
            slots.push_back(s);
        }
        c.slots.push_back(slots);
    }
}

// A file that cannot be opened gives an empty list and no failure, so a size check before indexing
// is what tells a missing file from a wrong line.
std::vector<std::string> file_lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Reads the unit from its start until read_line returns a nonzero status, then closes it. The text
// can therefore be fetched once per report.
std::vector<std::string> unit_lines(int unit) {
    base::rewind_unit(unit);
    std::vector<std::string> lines;
    std::string line;
    while (base::read_line(unit, line) == 0) lines.push_back(line);
    base::close_unit(unit);
    return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Returns the first line holding the text, or -1. Since the first match wins, the text must be
// specific: "atom: Ca1  occupancy" picks the heading of an atom's block, while "atom: Ca1" alone
// also occurs in its coordination line.
int find_line(const std::vector<std::string>& lines, const std::string& part) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(part) != std::string::npos) return static_cast<int>(i);
    return -1;
}

// Each test runs in its own empty folder, with the module error states cleared.
class BondValence : public ::testing::Test {
protected:
    // The code under test writes files such as summary.bvs with relative names, so the test moves
    // into its own folder. The process id and test name in the path keep tests run in parallel
    // apart, and remove_all drops anything left under the same name. The error states are global
    // and would otherwise carry over from the previous test.
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               (std::string("bvtools_").append(std::to_string(::getpid())).append("_").append(
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        Clear_Error();
        GridExport_Tools::Clear_Error();
    }
    void TearDown() override {
        // The folder is left before it is deleted, so the process does not stand in a directory
        // that no longer exists. The expansion hook is put back last because the map fixtures
        // point it at p1_expand and it is shared by the whole program.
        fs::current_path(old_);
        fs::remove_all(dir_);
        detail::expand_to_cell = &Atom_Tools::Expand_Atom_Set_To_Cell;
    }
    // Runs Calc_BVS into the memory unit and returns the text. The call also writes a summary file
    // into the current folder, which several tests read afterwards. count and lines are passed on
    // separately, so a test can give a pair count without the pair lines.
    std::vector<std::string> report(BV_Atoms_Record& r, std::optional<int> count = std::nullopt,
                                    std::optional<std::span<const std::string>> lines = std::nullopt,
                                    std::optional<std::string_view> name = std::nullopt, std::string* info = nullptr) {
        base::open_memory_unit(UNIT);
        Calc_BVS(r, UNIT, count, lines, name, info);
        return unit_lines(UNIT);
    }
    fs::path old_, dir_;
};

// Ca1 (+2) with six O1 neighbours at d = d0 = 1.5.
BV_Atoms_Record six_bond_fixture() {
    // With d = d0 each bond has valence exp(0) = 1, so Ca1 sums to 6 against a charge of 2. The
    // radii add up to 1.25, and with a bond factor of 1.2 the limit is 1.5, so the bonds sit right
    // on it. O1 gets an empty list although Ca1 names it as neighbour.
    BV_Atoms_Record r = make_record({"CA+2", "O-2 "}, {1.0f, 0.25f}, 1,
                                    {{"Ca1", 2.0f, 1, 1.0f, 1}, {"O1", -2.0f, 2, 1.0f, 6}});
    set_pair(1, 2, 1.5f, 0.37f, 1);
    std::vector<Bond> six(6, Bond{2, 1.5f, 0.0f});
    set_neighbours({six, {}});
    return r;
}

// The expected reference text is taken from the table itself, so the tests check which code is
// printed and do not depend on its wording.
std::string ref_text(int code) { return std::string(base::trim_view(BondValence_Tables::bv_reference(code))); }

// Expected numbers: the bond valence needed is 2/6 = 0.333, and the predicted distance is 1.5 -
// 0.37 ln(0.333) = 1.9065. The sum is 6, so r1 = 6 - 2 = 4 and the deviation is 100 * 4/2 = 200 %.
// Six equal bonds give zero distortion and zero r2.
TEST_F(BondValence, SixBondReportLinesSummaryAndInfo) {
    BV_Atoms_Record r = six_bond_fixture();
    std::string info;
    const auto lines = report(r, std::nullopt, std::nullopt, std::nullopt, &info);
    const std::vector<std::string> head = {
        "",
        "  ------------------------------------------------",
        "  {--- BOND-VALENCE AND POLYHEDRA DISTORTIONS ---}",
        "  ------------------------------------------------",
        "",
        " Bond-Valence parameters (d0,B0) for Zachariasen formula:  s= exp{(d0-d)/B0}",
        "   (data read from internal table)",
        "",
        "   Type  1: CA+2 with type  2: O-2  d0= 1.500    B0= 0.370   => Reference: " + ref_text(1),
        "   Cation (Eff. radius): CA+2( 1.000)      Anion  (Eff. radius): O-2 ( 0.250)",
        "",
        "",
        "",
        "    -------------------------------------------------------------------",
        " => Bond-valence and coordination of atom: Ca1  occupancy:  1.000(  0)",
        "    -------------------------------------------------------------------",
        ""};
    // The 16 are the six bond lines and the ten lines of the tail; the check protects the indexing
    // below.
    ASSERT_GE(lines.size(), head.size() + 16);
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << i;
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(lines[head.size() + i], " (Ca1 )-(O1  ) :  1.5000(   0)   1.000(  0)");
    const std::vector<std::string> tail = {
        "",
        " Coordination number:     6      Eff.Coor. number:  6.00  for atom: Ca1 ",
        " Average distance  :  1.5000(   0)  Distortion:     0.000 xE-04",
        " Predicted distance:  1.9065        Single bond-valence S= 0.333",
        std::string(38, ' ') + "Valence:    2.000",
        std::string(41, ' ') + "Sums:    6.000(  0)",
        " Deviation from the Valence Sum Rule (r1,%dev):   4.000 200.000",
        " {r1=Sumj(sij)-Vi, %dev=100abs(r1)/Vi} ",
        " Deviation from the Equal Valence Rule    (r2):   0.000",
        " {r2=<sij-<sij>>rms}"};
    for (std::size_t i = 0; i < tail.size(); ++i) EXPECT_EQ(lines[head.size() + 6 + i], tail[i]) << i;
    // The anion O1 has no neighbours listed: warned, then the notes and indices.
    EXPECT_TRUE(contains(lines, "  => Warning!! atom: O1                   is non-coordinated"));
    EXPECT_TRUE(contains(lines, "    having N coordination-atoms of the same chemical species. "));
    // old GII: r1 = 4 over two atoms; GII(a) 100*4*1/7; GII(b) 200/7; GII(c) 100 sqrt(16/7).
    const std::vector<std::string> indices = {
        " =>  Old Global Instability Index (  GII=SQRT{SUM{|BVS-abs(q)|^2}/Num_Atoms} ) = 282.84 /100",
        " =>  Normalized   GII(a)=       SUM {|BVS-abs(q)|  *mult}       /N_Atoms_UCell =  57.14 /100",
        " =>  Normalized   GII(b)=       SUM {|BVS-abs(q)|  *mult/abs(q)}/N_Atoms_UCell =  28.57 %",
        " =>  Normalized   GII(c)= SQRT{ SUM {|BVS-abs(q)|^2*mult}       /N_Atoms_UCell}= 151.19 /100"};
    // O1 counts in both divisors but adds no deviation of its own. The old index is sqrt(16/2) =
    // 2.8284, printed as 282.84 per 100, while GII(c) divides by the 7 atoms of the cell:
    // sqrt(16/7) = 1.5119.
    ASSERT_GE(lines.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[lines.size() - 4 + i], indices[i]);
    EXPECT_EQ(info, " Normalized   GII(c):  151.19");

    // Eight lines are three of heading, one for Ca1 and the four index lines repeated from the
    // report. The non-coordinated O1 gets no row.
    const auto sum = file_lines("summary.bvs");
    ASSERT_EQ(sum.size(), 8u);
    EXPECT_EQ(sum[0], "  Subroutine Calc_BVS (ZANF library, version: March-2005)");
    EXPECT_EQ(sum[1], "  Title: Summary of Bond-Valence calculations ");
    EXPECT_EQ(sum[2], "   Atom      Coord  D_aver Sigm   Distort(x10-4)    Valence    BVSum(Sigma)");
    EXPECT_EQ(sum[3], "    Ca1       6.00  1.5000(   0)         0.000       2.000       6.000(  0)");
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(sum[4 + i], indices[i]);
    EXPECT_FALSE(Module_Error_State.Flag);
}

// The second report has one bond where the first had six. A file still of eight lines with a
// coordination of 1.00 shows that it was replaced and not appended to.
TEST_F(BondValence, SummaryFileReplacedAndNamedAfterTheFile) {
    BV_Atoms_Record r = six_bond_fixture();
    report(r);
    std::vector<Bond> one = {{2, 1.5f}};
    set_neighbours({one, {}});
    report(r);
    auto sum = file_lines("summary.bvs");
    ASSERT_EQ(sum.size(), 8u);
    EXPECT_EQ(sum[3].substr(0, 14), "    Ca1       ");
    EXPECT_EQ(sum[3].substr(14, 4), "1.00");

    // A given name changes two things: the file becomes hem_sum.bvs in place of summary.bvs, and
    // the title names hem.cfl.
    report(r, std::nullopt, std::nullopt, "hem");
    sum = file_lines("hem_sum.bvs");
    ASSERT_GE(sum.size(), 2u);
    EXPECT_EQ(sum[1], "  Title: Summary of Bond-Valence calculations for file: hem.cfl");
}

// A summary file that cannot be created: the report is complete, the error state names it.
TEST_F(BondValence, UnwritableSummaryFileSetsErrorAndKeepsReport) {
    BV_Atoms_Record r = six_bond_fixture();
    const auto lines = report(r, std::nullopt, std::nullopt, "no_such_dir/x");
    EXPECT_TRUE(Module_Error_State.Flag);
    EXPECT_EQ(base::trim(Module_Error_State.Message),
              " Error opening the summary file: no_such_dir/x_sum.bvs (No such file or directory)");
    // The last index line is there, so the failed summary did not cut the report short.
    EXPECT_EQ(lines.back().substr(0, 25), " =>  Normalized   GII(c)=");
    EXPECT_FALSE(fs::exists("no_such_dir"));
}

// Num_Atoms or N_Atoms_UCell of 0 leaves nothing to average: the indices are 0.00, not NaN.
TEST_F(BondValence, ZeroDivisorsGiveZeroIndices) {
    BV_Atoms_Record r = six_bond_fixture();
    // Only the three normalized indices, the last three lines, divide by N_Atoms_UCell. The old
    // index, fourth from the end, divides by Num_Atoms and is tested separately below.
    r.N_Atoms_UCell = 0.0f;
    auto lines = report(r);
    EXPECT_NE(lines[lines.size() - 3].find("=   0.00 /100"), std::string::npos) << lines[lines.size() - 3];
    EXPECT_NE(lines[lines.size() - 2].find("=   0.00 %"), std::string::npos);
    EXPECT_NE(lines[lines.size() - 1].find("=   0.00 /100"), std::string::npos);
    // ATOM still holds two entries here. The report goes by Num_Atoms, so no atom block is printed
    // at all.
    r.Num_Atoms = 0;
    lines = report(r);
    EXPECT_NE(lines[lines.size() - 4].find(") =   0.00 /100"), std::string::npos) << lines[lines.size() - 4];
    EXPECT_EQ(find_line(lines, "=> Bond-valence and coordination of atom:"), -1);
}

// The bond test: the tolerance factor, the distance limit, the charge signs.
TEST_F(BondValence, BondRules) {
    // The tolerance is a percentage and the factor multiplies the sum of the two radii. 20 gives
    // 1.2 and 30 gives 1.3, while 0.1 and 0 do not give nearly bare radii but the same 1.2 as 20.
    struct Case {
        float tolerance;
        float factor;
    };
    for (const Case& c : {Case{20.0f, 1.2f}, Case{30.0f, 1.3f}, Case{0.1f, 1.2f}, Case{0.0f, 1.2f}}) {
        BV_Atoms_Record r = make_record({"CA+2", "O-2 "}, {1.0f, 0.25f}, 1,
                                        {{"Ca1", 2.0f, 1}, {"O1", -2.0f, 2}});
        r.Tolerance = c.tolerance;
        set_pair(1, 2, 1.5f, 0.37f);
        // The limit is 1.25 * 1.2 = 1.5 for a tolerance of 20 and 1.25 * 1.3 = 1.625 for 30. It is
        // computed in single precision through bond_factor itself, so that the first bond below
        // lies exactly on it.
        const float limit = 1.25f * detail::bond_factor(c.tolerance);
        EXPECT_FLOAT_EQ(detail::bond_factor(c.tolerance), c.factor) << c.tolerance;
        // Two neighbours one float step apart: the first is at the limit, the second just beyond
        // it. A coordination number of 1 shows that the limit itself still counts.
        set_neighbours({{{2, limit}, {2, std::nextafter(limit, 10.0f)}}, {}});
        const auto lines = report(r);
        EXPECT_TRUE(contains(lines, " Coordination number:     1      Eff.Coor. number:  1.00  for atom: Ca1 "))
            << c.tolerance;
    }
    // Signs: a cation with a cation and an anion neighbour; a neutral atom with a cation, an
    // anion and a neutral neighbour; an anion with an anion neighbour only.
    BV_Atoms_Record r = make_record({"CA+2", "X+0 ", "O-2 "}, {1.0f, 1.0f, 1.0f}, 2,
                                    {{"Ca1", 2.0f, 1}, {"Ca2", 2.0f, 1}, {"X1", 0.0f, 2}, {"O1", -2.0f, 3},
                                     {"O2", -2.0f, 3}});
    set_pair(1, 3, 1.5f, 0.37f);
    set_pair(2, 3, 1.5f, 0.37f);
    // All radii are 1.0 here, so the limit is at least 2.4 and every distance of 1.5 is well
    // inside it; what drops a neighbour is its charge alone. Of the lists for Ca1 (Ca2, O1) and X1
    // (Ca1, O1, X1) only O1 remains, and O1 itself, with just O2 beside it, ends up
    // non-coordinated.
    set_neighbours({{{2, 1.5f}, {4, 1.5f}}, {}, {{1, 1.5f}, {4, 1.5f}, {3, 1.5f}}, {{5, 1.5f}}, {}});
    const auto lines = report(r);
    // The bonds of a block start three lines below its heading, after a rule and a blank line. The
    // blank line checked directly after the first bond proves that there was only one.
    const int ca1 = find_line(lines, "atom: Ca1  occupancy");
    const int x1 = find_line(lines, "atom: X1   occupancy");
    ASSERT_GE(ca1, 0);
    ASSERT_GE(x1, 0);
    EXPECT_EQ(lines[ca1 + 3], " (Ca1 )-(O1  ) :  1.5000(   0)   1.000(  0)");
    EXPECT_EQ(lines[ca1 + 4], "");
    EXPECT_EQ(lines[x1 + 3], " (X1  )-(O1  ) :  1.5000(   0)   1.000(  0)");
    EXPECT_EQ(lines[x1 + 4], "");
    EXPECT_TRUE(contains(lines, "  => Warning!! atom: O1                   is non-coordinated"));
}

// An atom without bonds: warning with the full label, no summary line, still in old GII.
TEST_F(BondValence, NonCoordinatedAtomAndLongLabels) {
    BV_Atoms_Record r = make_record({"CA+2", "O-2 "}, {1.0f, 0.25f}, 1,
                                    {{"Calcium1", 2.0f, 1}, {"Oxygen_long", -2.0f, 2}});
    set_pair(1, 2, 1.5f, 0.37f);
    // The two ends of the bond carry different distances on purpose. Calcium1 sees its neighbour
    // at 1.5, on the limit, but Oxygen_long sees its own at 5.0, far outside, so only the first
    // atom is bonded.
    set_neighbours({{{2, 1.5f}}, {{1, 5.0f}}});
    const auto lines = report(r);
    // Labels are cut to four characters in the report and the summary, while the warning prints
    // the full one.
    EXPECT_TRUE(contains(lines, " => Bond-valence and coordination of atom: Calc occupancy:  1.000(  0)"));
    EXPECT_TRUE(contains(lines, " (Calc)-(Oxyg) :  1.5000(   0)   1.000(  0)"));
    EXPECT_TRUE(contains(lines, " Coordination number:     1      Eff.Coor. number:  1.00  for atom: Calc"));
    const int w = find_line(lines, "Warning!!");
    ASSERT_GE(w, 0);
    EXPECT_EQ(lines[w], "  => Warning!! atom: Oxygen_long          is non-coordinated");
    EXPECT_EQ(lines[w + 1], "     Increase the tolerance factor for ionic radii");
    // r1 = -1 for Calcium1 only; old GII = 100 sqrt(1 / 2).
    EXPECT_NE(lines[lines.size() - 4].find(") =  70.71 /100"), std::string::npos) << lines[lines.size() - 4];
    const auto sum = file_lines("summary.bvs");
    ASSERT_EQ(sum.size(), 8u);
    EXPECT_EQ(sum[3].substr(0, 8), "    Calc");
}

// Hematite, R -3 c, a = 5.0356, c = 13.7489, Fe 0 0 0.3553 (12c), O 0.3059 0 0.25 (18e).
// Distances from gemmi (NeighborSearch(st, 3.0).find_site_neighbors(site, 0.1, 2.3) with
// cell.find_nearest_pbc_image(...).dist(): 1.9443009816 and 2.1139555553), at 4 decimals.
TEST_F(BondValence, HematiteReference) {
    // The multiplicities 12 and 18 give 30 atoms in the cell. Each Fe has three short and three
    // long bonds, each O two of each.
    BV_Atoms_Record r = make_record({"FE+3", "O-2 "}, {0.645f, 1.40f}, 1,
                                    {{"Fe1", 3.0f, 1, 1.0f, 12}, {"O1", -2.0f, 2, 1.0f, 18}});
    set_pair(1, 2, 1.759f, 0.37f, 1);
    const float a = 1.9443f, b = 2.1140f;
    set_neighbours({{{2, a}, {2, a}, {2, a}, {2, b}, {2, b}, {2, b}}, {{1, a}, {1, a}, {1, b}, {1, b}}});
    // The bond valences are exp((1.759 - 1.9443)/0.37) = 0.606 and exp((1.759 - 2.1140)/0.37) =
    // 0.383. Fe then sums to 3 * 0.989 = 2.967 and O to 2 * 0.989 = 1.978, short of their charges
    // by about 0.033 and 0.022.
    const auto lines = report(r);
    const int fe = find_line(lines, "atom: Fe1  occupancy");
    ASSERT_GE(fe, 0);
    EXPECT_EQ(lines[fe + 3], " (Fe1 )-(O1  ) :  1.9443(   0)   0.606(  0)");
    EXPECT_EQ(lines[fe + 6], " (Fe1 )-(O1  ) :  2.1140(   0)   0.383(  0)");
    EXPECT_EQ(lines[fe + 11].substr(0, 42), " Average distance  :  2.0292(   0)  Distor");
    // 17.485 in double precision; the single-precision difference of two nearly equal
    // ratios resolves it to about 0.001.
    EXPECT_NEAR(std::stof(lines[fe + 11].substr(49, 8)), 17.485f, 0.003f) << lines[fe + 11];
    EXPECT_EQ(lines[fe + 14], std::string(41, ' ') + "Sums:    2.967(  0)");
    // The O block has four bonds where Fe has six, so its sum stands two lines nearer to its
    // heading, at 12 and not 14.
    const int o = find_line(lines, "atom: O1   occupancy");
    ASSERT_GE(o, 0);
    EXPECT_EQ(lines[o + 12], std::string(41, ' ') + "Sums:    1.978(  0)");
    // The four indices follow from those shortfalls. GII(a) is (12 * 0.0327 + 18 * 0.0218)/30 =
    // 0.0261, and GII(b) first divides each shortfall by the charge, which gives 0.0109, printed
    // as 1.09 %.
    const std::size_t n = lines.size();
    EXPECT_NE(lines[n - 4].find("=   2.77 /100"), std::string::npos) << lines[n - 4];
    EXPECT_NE(lines[n - 3].find("=   2.61 /100"), std::string::npos) << lines[n - 3];
    EXPECT_NE(lines[n - 2].find("=   1.09 %"), std::string::npos) << lines[n - 2];
    EXPECT_NE(lines[n - 1].find("=   2.66 /100"), std::string::npos) << lines[n - 1];
}

TEST_F(BondValence, SigmasInUnitsOfTheLastDecimal) {
    BV_Atoms_Record r = six_bond_fixture();
    // FREE_VAR[1] is the sigma of the occupancy. It is printed to three decimals, so 0.0125 is
    // 12.5 units of the last one and appears as 13. The distance has four decimals, and its sigma
    // of 0.00125 is again 12.5 units.
    r.ATOM[0].FREE_VAR[1] = 0.0125f;
    set_neighbours({{{2, 1.5f, 0.00125f}}, {}});
    const auto lines = report(r);
    EXPECT_TRUE(contains(lines, " => Bond-valence and coordination of atom: Ca1  occupancy:  1.000( 13)"));
    // sigma_v = 1.0 * 0.00125 / 0.37 = 0.003378 -> 3.
    EXPECT_TRUE(contains(lines, " (Ca1 )-(O1  ) :  1.5000(  13)   1.000(  3)"));
}

TEST_F(BondValence, UserPairs) {
    // A case is the user's lines, the message expected and the pair values that must stand
    // afterwards, whether the call succeeded or not.
    struct Case {
        std::vector<std::string> lines;
        std::string error;  // "" for none
        float d0, b0;       // Pair_D0(1,2), Pair_B0(1,2) afterwards
    };
    // The two ions may come in either order, in any letter case, and an empty line is passed over.
    // With d0 alone, B0 stands at 0.37. Reading stops at the first bad line: in the fifth case the
    // pair from line one stays in place and line three is not applied. "O-2 F-1" names two known
    // species, neither of them a cation, whereas Mn+2 is not in the list at all, hence the
    // different messages.
    const std::vector<Case> cases = {
        {{"Fe+3 O-2 1.76 0.37"}, "", 1.76f, 0.37f},
        {{"O-2 Fe+3 1.80 0.40"}, "", 1.80f, 0.40f},
        {{"Fe+3 O-2 1.76"}, "", 1.76f, 0.37f},
        {{"", "Fe+3 O-2 1.70 0.35"}, "", 1.70f, 0.35f},
        {{"Fe+3 O-2 1.70 0.35", "Fe+3 O-2", "Fe+3 O-2 1.9 0.5"}, "Cation-Anion D0,b parameters must be provided",
         1.70f, 0.35f},
        {{"Fe+3 O-2 abc 0.35"}, "Cation-Anion D0,b parameters must be provided", 0.0f, 0.37f},
        {{"Fe+3 O-2 1.7 x"}, "Cation-Anion D0,b parameters must be provided", 0.0f, 0.37f},
        {{"O-2 F-1 1.70 0.35"}, "One of the given cations is not found in the atom list", 0.0f, 0.37f},
        {{"Mn+2 O-2 1.70 0.35"}, "The given Cation or Anion cannot be found in the atom list", 0.0f, 0.37f},
    };
    for (const Case& c : cases) {
        // The record has no atoms, since only the species list is searched. A third species, F-1,
        // is there so that a pair of two known anions can be tried.
        BV_Atoms_Record r = make_record({"FE+3", "O-2 ", "F-1 "}, {0.6f, 1.4f, 1.3f}, 1, {});
        set_pair(1, 2, 0.0f, 0.37f, 5);
        // The error state keeps its last value until cleared, so without this a failed case would
        // mark the next one as failed too.
        Clear_Error();
        Apply_User_BV_Pairs(r, static_cast<int>(c.lines.size()), c.lines);
        const std::string what = c.lines.back();
        EXPECT_EQ(Module_Error_State.Flag, !c.error.empty()) << what;
        EXPECT_EQ(base::trim(Module_Error_State.Message), c.error) << what;
        EXPECT_FLOAT_EQ(Pair_D0.get(1, 2), c.d0) << what;
        EXPECT_FLOAT_EQ(Pair_D0.get(2, 1), c.d0) << what;
        EXPECT_FLOAT_EQ(Pair_B0.get(1, 2), c.b0) << what;
        EXPECT_FLOAT_EQ(Pair_B0.get(2, 1), c.b0) << what;
        // A pair the user supplies gets reference code 0. The 5 set above survives only where no
        // line was applied, which the expected d0 of 0.0 tells apart from the case that failed
        // after a good first line.
        EXPECT_EQ(Pair_Reference.get(2, 1), c.error.empty() || c.d0 != 0.0f ? 0 : 5) << what;
    }
    // Through Calc_BVS: the source line and the pair line of the user's pair.
    BV_Atoms_Record r = make_record({"FE+3", "O-2 "}, {0.6f, 1.4f}, 1, {});
    set_pair(1, 2, 0.0f, 0.37f, 3);
    set_neighbours({});
    // The user's pair replaces the d0 of 0.0 before the pair list is printed, and its code 0 is
    // shown as provided by the user.
    const std::vector<std::string> user = {"Fe+3 O-2 1.76 0.37"};
    const auto lines = report(r, 1, std::span<const std::string>(user));
    EXPECT_EQ(lines[6], "   (read from external conditions)");
    EXPECT_EQ(lines[8],
              "   Type  1: FE+3 with type  2: O-2  d0= 1.760    B0= 0.370   => Reference: Unknown  (provided by the user)");
    // Without the lines, the source line still follows pair_count.
    set_pair(1, 2, 0.0f, 0.37f, 3);
    // The pair was set back just above, because the tables still held the user's 1.76. With a
    // count but no lines nothing is applied, so the report prints that d0 of 0.000.
    const auto lines2 = report(r, 1);
    EXPECT_EQ(lines2[6], "   (read from external conditions)");
    EXPECT_NE(lines2[8].find(" d0= 0.000"), std::string::npos);
}

TEST_F(BondValence, MakeAndFreeRecord) {
    BV_Atoms_Record r;
    r.Species_Symbol = {"LI+1"};
    r.Tolerance = 5.0f;
    r.Cation_Count = 3;
    // The call resets the counts and puts the tolerance back to 20, but leaves the species symbols
    // the record already had.
    Make_BV_Atoms(3, r);
    EXPECT_EQ(r.Num_Atoms, 3);
    EXPECT_EQ(r.ATOM.size(), 3u);
    EXPECT_EQ(r.Cation_Count, 0);
    EXPECT_EQ(r.Tolerance, 20.0f);
    EXPECT_EQ(r.Species_Symbol.size(), 1u);
    // A filled ATOM keeps its size, whatever n.
    Make_BV_Atoms(5, r);
    EXPECT_EQ(r.Num_Atoms, 5);
    EXPECT_EQ(r.ATOM.size(), 3u);
    r.N_Atoms_UCell = 4.0f;
    // Freeing empties the atom list and its count only. The cell content and the species symbols
    // stay, so a record used again still carries them.
    Free_BV_Atoms(r);
    EXPECT_TRUE(r.ATOM.empty());
    EXPECT_EQ(r.Num_Atoms, 0);
    EXPECT_EQ(r.N_Atoms_UCell, 4.0f);
    EXPECT_EQ(r.Species_Symbol.size(), 1u);
    float s = 0, ss = 0;
    // At d = d0 the valence is 1, and its sigma is s * sigma_d / B0 = 1 * 0.0037/0.37 = 0.01.
    Bond_Valence(1.5f, 0.37f, 1.5f, 0.0037f, s, ss);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(ss, 0.01f);
}

// ---------------------------------------------------------------------------------------
// Cost functions.

TEST_F(BondValence, CostFunctions) {
    // Ca1 (+2, mult 2) with two bonds of valence 1 each and one like-charged neighbour at
    // the radius sum; O1 (-2, mult 3) with one bond.
    BV_Atoms_Record r = make_record({"CA+2", "O-2 "}, {1.0f, 0.5f}, 1,
                                    {{"Ca1", 2.0f, 1, 1.0f, 2}, {"O1", -2.0f, 2, 0.5f, 3}, {"Ca2", 2.0f, 1, 1.0f, 1}});
    set_pair(1, 2, 1.5f, 0.37f);
    set_neighbours({{{2, 1.5f}, {2, 1.5f}, {3, 2.0f}}, {{1, 1.5f}}, {}});
    // V(Ca1) = 0.5 + 0.5 = 1 -> r = -1, w = 2; V(O1) = 1 -> r = -1, w = 1.5; Ca2: r = -2, w = 1.
    // N_Atoms_UCell = 2 + 1.5 + 1 = 4.5.
    float gii = 0, rep = 0;
    // The deviations enter with weight multiplicity times occupancy: (2 * 1 + 1.5 * 1 + 1 * 2)/4.5
    // = 1.2222, or 122.22 after the factor 100. Ca2 has no neighbours and still counts with its
    // full charge of 2. The repulsion comes from Ca1 and Ca2 alone, at 2.0, which equals their
    // radius sum; such a ratio of 1 gives 0.8 to the power 18, about 0.018.
    BV_Instability_Cost(r, gii, &rep);
    EXPECT_FLOAT_EQ(gii, 100.0f * (2.0f + 1.5f + 2.0f) / 4.5f);
    EXPECT_FLOAT_EQ(rep, std::pow(0.8f, 18));
    // The cost function writes the calculated valence sum of each atom back into its third free
    // variable.
    EXPECT_FLOAT_EQ(r.ATOM[0].FREE_VAR[2], 1.0f);
    EXPECT_FLOAT_EQ(r.ATOM[1].FREE_VAR[2], 1.0f);
    // The last argument selects the root mean square form, sqrt((2 * 1 + 1.5 * 1 + 1 * 4)/4.5),
    // and the repulsion may be left out with a null pointer.
    BV_Instability_Cost(r, gii, nullptr, true);
    EXPECT_FLOAT_EQ(gii, 100.0f * std::sqrt((2.0f + 1.5f + 4.0f) / 4.5f));

    // Exclusion: Ca1 leaves BV_Instability_Cost only, and keeps its third free variable.
    r.ATOM[0].FREE_VAR[4] = 1.0f;
    // A valence sum cannot be negative, so -7 still being there afterwards shows that the excluded
    // atom was not written to.
    r.ATOM[0].FREE_VAR[2] = -7.0f;
    BV_Instability_Cost(r, gii, &rep);
    // The divisor stays at 4.5: leaving out Ca1 removes its deviation but not its share of the
    // cell content. The repulsion drops to zero because the like-charged neighbour stands in Ca1's
    // list only.
    EXPECT_FLOAT_EQ(gii, 100.0f * (1.5f + 2.0f) / 4.5f);
    EXPECT_EQ(rep, 0.0f);
    EXPECT_EQ(r.ATOM[0].FREE_VAR[2], -7.0f);

    float coulomb = 0;
    // This function does not look at the exclusion flag, which is still set. Ca1 is back in the
    // sum, giving 5.5/4.5 again, and its third free variable is overwritten. The like-charged pair
    // adds 2 * 2/2 = 2 to the Coulomb term, the product of the charges over the distance.
    BV_Instability_Coulomb_Cost(r, gii, coulomb);
    EXPECT_FLOAT_EQ(gii, 100.0f * (2.0f + 1.5f + 2.0f) / 4.5f);
    EXPECT_FLOAT_EQ(coulomb, 1.0f + 2.0f * 2.0f / 2.0f);
    EXPECT_FLOAT_EQ(r.ATOM[0].FREE_VAR[2], 1.0f);

    // With no cell content there is nothing to divide by, and both functions return an index of 0.
    r.N_Atoms_UCell = 0.0f;
    BV_Instability_Cost(r, gii);
    EXPECT_EQ(gii, 0.0f);
    BV_Instability_Coulomb_Cost(r, gii, coulomb);
    EXPECT_EQ(gii, 0.0f);
}

TEST_F(BondValence, SpeciesRadius) {
    // The species table has to be filled before any radius is looked up in it.
    BondValence_Tables::Fill_Species_Table();
    float r = 0;
    Lookup_Species_Radius("O-2", r);
    EXPECT_FLOAT_EQ(r, 1.33f);
    // Where the table gives no radius, the covalent radius of the element is expected. The test
    // reads that value directly first and compares, so it does not fix the number itself.
    float cov = 0;
    ElementData_Tables::Lookup_Covalent_Radius("LI", cov);
    Lookup_Species_Radius("LI+1", r);  // a row without radius
    EXPECT_FLOAT_EQ(r, cov);
    ElementData_Tables::Lookup_Covalent_Radius("ZN", cov);
    Lookup_Species_Radius("ZN+9", r);  // no row
    EXPECT_FLOAT_EQ(r, cov);
}

// The results fit a reach of 5.0 * 0.1 = 0.5 about the coordinate. 0.3 - 0.5 falls below 0, so the
// window starts at -1; 0.7 + 0.5 passes 1, so it ends at 1. A coordinate of exactly 0 takes in the
// translation -1 even with no reach.
TEST(BondValenceWindows, TranslationWindow) {
    EXPECT_EQ(detail::translation_window(0.3f, 5.0f, 0.1f), std::make_pair(-1, 0));
    EXPECT_EQ(detail::translation_window(0.7f, 5.0f, 0.1f), std::make_pair(0, 1));
    EXPECT_EQ(detail::translation_window(0.0f, 0.0f, 0.1f), std::make_pair(-1, 0));
}

// The field is 14 wide with five significant digits. Sizes from 0.1 up to below 100000 are written
// in fixed form with four blanks behind, as is 0; others get an exponent. So 12345.6 becomes
// 12346. but 123456 becomes 0.12346E+06. The constant width lets density_values cut the rows by
// position.
TEST(BondValenceMapValue, FourteenColumns) {
    struct Case {
        float v;
        const char* text;
    };
    for (const Case& c : {Case{0.0f, "    0.0000    "}, Case{1.5f, "    1.5000    "}, Case{12345.6f, "    12346.    "},
                          Case{0.01234f, "   0.12340E-01"}, Case{-2.25f, "   -2.2500    "},
                          Case{123456.0f, "   0.12346E+06"}, Case{0.1f, "   0.10000    "}})
        EXPECT_EQ(detail::map_value_field(c.v), c.text) << c.v;
}

// ---------------------------------------------------------------------------------------
// Maps and the point energy. The atoms are expanded by a P1 stand-in (every active atom
// once), so the fixtures list the cell's atoms themselves.

void p1_expand(const SpaceGroup_Record&, const Atom_Set& atoms, Atom_Set& cell_atoms, bool) {
    // The output is cleared first, so nothing from an earlier expansion remains. The space group
    // is ignored, and inactive atoms are left out.
    cell_atoms = Atom_Set{};
    for (const Atom_Record& a : atoms.ATOM)
        if (a.ACTIVE) cell_atoms.ATOM.push_back(a);
    cell_atoms.N_ATOMS = static_cast<int>(cell_atoms.ATOM.size());
}

Cell_Type make_cell(Vec3 abc, Vec3 ang) {
    Cell_Type c;
    CellMetrics_Tools::SET_CRYSTAL_CELL(abc, ang, c);
    return c;
}

// Only the symbol is filled in. It is printed in the map heading, and p1_expand uses nothing of
// the record.
SpaceGroup_Record p1() {
    SpaceGroup_Record g;
    g.HM_SYMBOL = "P 1";
    return g;
}

// Li at the origin and at the centre, O at (0.5, 0, 0) and (0, 0.5, 0.5) of a 4 A cube.
BV_Atoms_Record li_o_fixture() {
    BV_Atoms_Record r = make_record({"LI+1", "O-2 "}, {0.76f, 1.40f}, 1,
                                    {{"Li1", 1.0f, 1, 1.0f, 1, {0, 0, 0}},
                                     {"Li2", 1.0f, 1, 1.0f, 1, {0.5f, 0.5f, 0.5f}},
                                     {"O1", -2.0f, 2, 1.0f, 1, {0.5f, 0, 0}},
                                     {"O2", -2.0f, 2, 0.5f, 1, {0, 0.5f, 0.5f}}});
    set_pair(1, 2, 1.466f, 0.37f, 1);
    // The energy tables are separate from the d0 and B0 tables and need their own rebuild before
    // values are put in. The reference codes are written once more after it, so both kinds of map
    // print reference 1 whatever the rebuild does to them.
    BondValence_Tables::rebuild_bvel_pair_tables(2);
    auto set2 = [](auto& t, float v) {
        t.set(1, 2, v);
        t.set(2, 1, v);
    };
    set2(Pair_BVEL_D0, 0.98f);
    set2(Pair_BVEL_Rmin, 1.94f);
    set2(Pair_BVEL_Alpha, 2.0f);
    set2(Pair_BVEL_Av_Coord, 4.5f);
    set2(Pair_BVEL_R0, 1.17f);
    set2(Pair_BVEL_R_Cutoff, 5.0f);
    Pair_Reference.set(1, 2, 1);
    Pair_Reference.set(2, 1, 1);
    // Replaces a program-wide hook. Only TearDown of the test class puts it back, so this fixture
    // belongs in tests of that class.
    detail::expand_to_cell = &p1_expand;
    return r;
}

// Cuts the rows after the DENSITY_MAP line into fields of 14 characters, at most ten to a row.
// Splitting by position works even where no blank separates two values. Without the marker the
// result is empty, which the size checks of the callers catch.
std::vector<float> density_values(const std::vector<std::string>& lines) {
    std::vector<float> v;
    const int start = find_line(lines, "DENSITY_MAP");
    if (start < 0) return v;
    for (std::size_t i = static_cast<std::size_t>(start) + 1; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 140u);
        for (std::size_t p = 0; p + 14 <= lines[i].size(); p += 14) v.push_back(std::stof(lines[i].substr(p, 14)));
    }
    return v;
}

TEST_F(BondValence, BvsMapFileAndValues) {
    BV_Atoms_Record r = li_o_fixture();
    const Cell_Type cell = make_cell({4, 4, 4}, {90, 90, 90});
    // The species is given as "Li+1" while the record holds "LI+1"; the heading shows that it is
    // matched and printed in upper case.
    Compute_BVS_Map(r, p1(), cell, "lio", 4, 4, 4, "Li+1", 3.0f);
    EXPECT_FALSE(Module_Error_State.Flag) << Module_Error_State.Message;
    // The grid file follows the map file: 152 header bytes and the 64 values.
    EXPECT_FALSE(GridExport_Tools::Module_Error_State.Flag) << GridExport_Tools::Module_Error_State.Message;
    EXPECT_EQ(fs::file_size("lio_bvs.pgrid"), 152u + 4u * 64u);
    const auto lines = file_lines("lio.map");
    ASSERT_GT(lines.size(), 20u);
    const std::vector<std::string> head = {
        "BVS Map Calculations using Tarvelon Program",
        "BVS Map for species LI+1",
        "CELL       4.0000      4.0000      4.0000     90.000  90.000  90.000",
        "SPGR  P 1",
        " => Global distance cutoff:    3.0000 angstroms",
        "",
        " Bond-Valence parameters (d0,B0) for Zachariasen formula:  s= exp{(d0-d)/B0}",
        "   (data read from internal table or provided by the user)",
        "",
        "   Type  1: LI+1 with type  2: O-2  d0= 1.466    B0= 0.370   => Reference: " + ref_text(1),
        "   Cation (Eff. radius): LI+1( 0.760)      Anion  (Eff. radius): O-2 ( 1.400)",
        "",
        "! List ot atoms  ",
        "Atom Li1  Li            0.00000     0.00000     0.00000     0.00000     1.00000",
    };
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << i;
    // Entries 13 to 16 are the four atoms, Li1 being the last line of the list above, so this
    // heading is at 17 and the favourable positions begin at 18.
    EXPECT_EQ(lines[17], "! List ot favourable positions for inserting the species LI+1");
    const int g = find_line(lines, "! Grid values:");
    ASSERT_GT(g, 0);
    EXPECT_EQ(lines[g], "! Grid values: ndimx,ndimy,ndimz [0,ndimx-1] [0,ndimy-1] [0,ndimz-1]  ");
    EXPECT_EQ(lines[g + 1], "GRID      4     4     4     0     3     0     3     0     3");
    // The favourable list holds at most ndimx = 4 entries.
    EXPECT_LE(g - 18, 4);
    // The first coordinate runs fastest, so values[2] is the point (2/4, 0, 0).
    const auto values = density_values(lines);
    ASSERT_EQ(values.size(), 64u);
    // Point (0,0,0): O1 at 2 A (and its image at -2 A), O2 (factor 0.5) at 2.828 A (two
    // images within 3 A: (0, +-0.5, 0.5) -> four at 2.828).
    const float s2 = 2.0f * std::exp((1.466f - 2.0f) / 0.37f);
    const float s28 = 4.0f * 0.5f * std::exp((1.466f - 2.828427f) / 0.37f);
    // The two parts are 2 * 0.236 = 0.472 from O1 and 2 * 0.025 = 0.050 from the half-occupied O2.
    // Li1 lies exactly on this point and adds nothing.
    EXPECT_NEAR(values[0], s2 + s28, 2e-4f);
    // Point (0.5, 0, 0) lies on O1, which counts at 0.0001 A; nothing else is within 3 A.
    EXPECT_NEAR(values[2], std::exp((1.466f - 0.0001f) / 0.37f), 0.01f);
}

// Opened in binary mode so that the comparison is of the stored bytes, without any translation of
// line ends.
std::string file_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The summary and the map written again under a file-size cap too small for them, in a child:
// each earlier file stays byte for byte, no temporary is left, the message names the cause.
TEST_F(BondValence, AFailedWriteKeepsTheEarlierSummaryAndMap) {
    // The write function is run twice: first without a cap, to create the earlier file, then
    // inside the capped child, where it has to fail with this message.
    struct Case {
        std::string file, message;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"summary.bvs", " Error writing the summary file: summary.bvs (File too large)",
         [this] {
             BV_Atoms_Record r = six_bond_fixture();
             report(r);
         }},
        {"lio.map", " Error writing the map file: lio.map (File too large)",
         [] {
             BV_Atoms_Record r = li_o_fixture();
             Compute_BVS_Map(r, p1(), make_cell({4, 4, 4}, {90, 90, 90}), "lio", 4, 4, 4, "Li+1", 3.0f);
         }},
    };
    for (const Case& c : cases) {
        c.write();
        ASSERT_FALSE(Module_Error_State.Flag) << c.file << Module_Error_State.Message;
        const std::string earlier = file_bytes(c.file);
        // The file must be longer than the cap of 256 bytes, otherwise the second write would
        // succeed and the case would prove nothing.
        ASSERT_GT(earlier.size(), 256u) << c.file;
        EXPECT_EQ(test_support::run_under_size_cap(256,
                                                   [&] {
                                                       // The error state set here belongs to the child
                                                       // process, so the message is handed back as the
                                                       // result of the function and compared in the parent.
                                                       Clear_Error();
                                                       c.write();
                                                       return base::trim(Module_Error_State.Message);
                                                   }),
                  c.message);
        EXPECT_EQ(file_bytes(c.file), earlier) << c.file;
        // A temporary file would show up under a name that begins with a dot.
        for (const auto& e : fs::directory_iterator(".")) EXPECT_NE(e.path().filename().string()[0], '.') << c.file;
    }
}

TEST_F(BondValence, BvsMapWithDeltaAndVolume) {
    BV_Atoms_Record r = li_o_fixture();
    const Cell_Type cell = make_cell({4, 4, 4}, {90, 90, 90});
    // The full map first, to know which points pass.
    Compute_BVS_Map(r, p1(), cell, "full", 4, 4, 4, "LI+1", 3.0f);
    const auto full = density_values(file_lines("full.map"));
    ASSERT_EQ(full.size(), 64u);
    // Starts at a value no volume can have, so an output that was not written would be noticed.
    float volume = -1.0f;
    Compute_BVS_Map(r, p1(), cell, "d", 4, 4, 4, "LI+1", 3.0f, 0.5f, &volume);
    const auto lines = file_lines("d.map");
    const auto with = density_values(lines);
    ASSERT_EQ(with.size(), 64u);
    // With a delta of 0.5 a point keeps its sum only if it lies within 0.5 of 1, the charge of the
    // test ion; the others are written as 0. The loop takes any nonzero value as an accepted
    // point.
    int accepted = 0;
    for (std::size_t i = 0; i < 64; ++i) {
        if (with[i] != 0.0f) {
            ++accepted;
            EXPECT_NEAR(with[i], full[i], 1e-4f);
            EXPECT_LE(std::fabs(with[i] - 1.0f), 0.5f);
        }
    }
    // The cell has 64 cubic angstroms and 64 points, so each accepted point stands for exactly 1.
    EXPECT_FLOAT_EQ(volume, static_cast<float>(accepted) * 1.0f);
    EXPECT_TRUE(contains(lines, "Value of delta for volumen calculation:    0.5000 eV"));
    EXPECT_EQ(find_line(lines, "favourable"), -1);
}

TEST_F(BondValence, BvsFavourableListKeepsSmallerDeviation) {
    // A single O at the origin of a 10 A cube, a grid of 0.025 A steps along a: the
    // candidates (sum within 0.15 of 1, d in [1.414, 1.526]) lie close together on each side
    // of the O; the list keeps one per 0.8 A neighbourhood, the one of smallest deviation.
    BV_Atoms_Record r = make_record({"LI+1", "O-2 "}, {0.76f, 1.40f}, 1,
                                    {{"Li1", 1.0f, 1, 1.0f, 1, {0.5f, 0.5f, 0.5f}},
                                     {"O1", -2.0f, 2, 1.0f, 1, {0, 0, 0}}});
    set_pair(1, 2, 1.466f, 0.37f);
    detail::expand_to_cell = &p1_expand;
    const Cell_Type cell = make_cell({10, 10, 10}, {90, 90, 90});
    // Steps of 10/400 = 0.025 A put five points on each side of the O within the allowed
    // deviation, at 1.425 to 1.525 A, so the list has to choose among close neighbours.
    const int n = 400;
    Compute_BVS_Map(r, p1(), cell, "fav", n, 1, 1, "LI+1", 3.0f);
    const auto lines = file_lines("fav.map");
    const int start = find_line(lines, "! List ot favourable positions");
    ASSERT_GE(start, 0);
    std::vector<float> xs, sums;
    // Entries begin with '#', and the test for an empty line comes first because the character at
    // position 0 is read next. The first coordinate is in columns 18 to 27 and the sum starts at
    // 60.
    for (int i = start + 1; !lines[static_cast<std::size_t>(i)].empty() && lines[static_cast<std::size_t>(i)][0] == '#'; ++i) {
        xs.push_back(std::stof(lines[static_cast<std::size_t>(i)].substr(18, 10)));
        sums.push_back(std::stof(lines[static_cast<std::size_t>(i)].substr(60)));
    }
    // One entry is kept on each side. The two are 2.95 A apart through the cell face, well over
    // 0.8 A, so neither displaces the other.
    ASSERT_EQ(xs.size(), 2u);
    // The best point on each side: d = 1.475 A (x = 0.1475 and 0.8525), s = 0.9760.
    float best = 10.0f;
    // The best deviation is found again by trying every step on one side. At 1.475 A the sum is
    // 0.976, off by 0.024, while the next point inward, 1.450 A, gives 1.044 and is off by 0.044.
    for (int i = 0; i < n / 2; ++i) best = std::min(best, std::fabs(std::exp((1.466f - 10.0f * i / n) / 0.37f) - 1.0f));
    for (float s : sums) EXPECT_NEAR(std::fabs(s - 1.0f), best, 1e-3f);
    EXPECT_NEAR(std::min(xs[0], xs[1]), 0.1475f, 1e-5f);
    EXPECT_NEAR(std::max(xs[0], xs[1]), 0.8525f, 1e-5f);
}

TEST_F(BondValence, BvelMapTableStatisticsAndEnergyMap) {
    BV_Atoms_Record r = li_o_fixture();
    const Cell_Type cell = make_cell({4, 4, 4}, {90, 90, 90});
    float volume = 0, emin = 0;
    // Starts at -1 so that a count which was not written differs from a count of zero.
    int npix = -1;
    std::optional<Density_Grid> energy;
    // With a delta of 0 only points whose energy equals the minimum are counted. The false selects
    // the table of energies with contribution counts, and the last argument receives the same
    // energies as a grid.
    Compute_BVEL_Map(r, p1(), cell, "el", 4, 4, 4, "LI+1", 3.0f, 0.0f, &volume, &emin, &npix, false, &energy);
    EXPECT_FALSE(Module_Error_State.Flag) << Module_Error_State.Message;
    ASSERT_TRUE(energy.has_value());
    ASSERT_EQ(energy->values.size(), 64u);
    int at_min = 0;
    for (float v : energy->values) at_min += v == emin;
    EXPECT_GE(npix, 1);
    EXPECT_EQ(npix, at_min);
    // Each point stands for 64/64 = 1 cubic angstrom, so volume and pixel count agree.
    EXPECT_FLOAT_EQ(volume, static_cast<float>(npix));
    const auto lines = file_lines("el.map");
    EXPECT_EQ(lines[0], "BVEL Map Calculations using Tarvelon Program");
    EXPECT_EQ(lines[5],
              " Bond-Valence Energy parameters (D0,Rmin,alpha) for Morse Potential:  D0*[{exp(alpha(dmin-d))-1}^2-1]");
    EXPECT_EQ(lines[8], "   Type  1: LI+1 with type  2: O-2 ");
    EXPECT_EQ(lines[9], "    D0  =  0.98000       Rmin =  1.94000  Alpha =  2.00000");
    EXPECT_EQ(lines[10], "  Av. Coord.=  4.50000    R0  =  1.17000   R-cutoff =  5.00000   => Reference: " + ref_text(1));
    EXPECT_TRUE(contains(lines, "   Principal Quantum Number (test ion):   2 for species: LI+1"));
    EXPECT_TRUE(contains(lines, "   Principal Quantum Number:   2 for species: O-2 "));
    // The test ion's atoms are left out of both lists; the values start from column 20 and
    // 23 (over the last column of the species field).
    const std::string values = "     0.50000     0.00000     0.00000     0.00000     1.00000     1.00000";
    EXPECT_EQ(find_line(lines, "Atom    Li1"), -1);
    EXPECT_TRUE(contains(lines, "Atom     O1    O1  " + values));
    EXPECT_TRUE(contains(lines, "    1 Atom     O1    O" + values));
    const int m = find_line(lines, "Minum Energy (in eV):");
    ASSERT_GE(m, 0);
    EXPECT_NE(lines[m].find("  Number of pixels with Emin < Energy < Emin+Delta: "), std::string::npos);
    const int t = find_line(lines, "    X         Y         Z        Energy(eV)   #Contr.Terms");
    ASSERT_GE(t, 0);
    // The column heading is followed by one row for each of the 64 points and nothing else.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(t) + 65);
    // Point 0: O1 at +-2 A along a, O2 at four images 2.828 A away: 6 contributions.
    EXPECT_EQ(lines[t + 1].substr(0, 30), "   0.00000   0.00000   0.00000");
    EXPECT_EQ(lines[t + 1].substr(44), "           6");
    // The grid value goes through the same 14-column, 6-decimal format before the comparison, so
    // both sides are rounded alike.
    EXPECT_EQ(std::stof(lines[t + 1].substr(30, 14)), std::stof(base::fmt_F(energy->values[0], 14, 6)));
    EXPECT_FALSE(GridExport_Tools::Module_Error_State.Flag) << GridExport_Tools::Module_Error_State.Message;
    EXPECT_EQ(fs::file_size("el_bvel.pgrid"), 152u + 4u * 64u);

    // The point energy agrees with the map at a grid point.
    float e = 99.0f;
    // The grid accessor counts from 1: the point (0.25, 0.5, 0) is 1/4, 2/4 and 0/4, hence at(2,
    // 3, 1).
    Point_BVEL_Energy(r, p1(), cell, 0.25f, 0.5f, 0.0f, "LI+1", 3.0f, e);
    EXPECT_NEAR(e, energy->at(2, 3, 1), 1e-5f * std::max(1.0f, std::fabs(e)));
}

TEST_F(BondValence, BvelMapDensityFormAndNoFile) {
    BV_Atoms_Record r = li_o_fixture();
    const Cell_Type cell = make_cell({4, 4, 4}, {90, 90, 90});
    // The form flag has three states. True writes the layout with DENSITY_MAP and no minimum line,
    // false writes the table used in the test above, and leaving it out writes no map file.
    Compute_BVEL_Map(r, p1(), cell, "dens", 4, 4, 4, "LI+1", 3.0f, std::nullopt, nullptr, nullptr, nullptr, true);
    const auto lines = file_lines("dens.map");
    EXPECT_EQ(density_values(lines).size(), 64u);
    EXPECT_EQ(find_line(lines, "Minum Energy"), -1);
    // density_form absent: no map file, but the grid writer is still reached.
    GridExport_Tools::Clear_Error();
    float volume = 0, emin = 0;
    int npix = 0;
    // The statistics are still computed when there is no map file, so npix has to be filled in.
    Compute_BVEL_Map(r, p1(), cell, "none", 4, 4, 4, "LI+1", 3.0f, 0.1f, &volume, &emin, &npix);
    EXPECT_FALSE(fs::exists("none.map"));
    EXPECT_FALSE(GridExport_Tools::Module_Error_State.Flag);
    EXPECT_TRUE(fs::exists("none_bvel.pgrid"));
    EXPECT_GE(npix, 1);
}

TEST_F(BondValence, MapRefusals) {
    BV_Atoms_Record r = li_o_fixture();
    const Cell_Type cell = make_cell({4, 4, 4}, {90, 90, 90});
    struct Case {
        std::string name;
        std::function<void()> run;
        std::string error;
    };
    // Each of these records breaks one requirement: no atoms, a species without quantum number, a
    // symbol without a valence digit, and an atom (O1, the third) that points to no species.
    BV_Atoms_Record empty = r;
    empty.Num_Atoms = 0;
    BV_Atoms_Record no_quantum = make_record({"XX+1", "O-2 "}, {0.76f, 1.40f}, 1,
                                             {{"X1", 1.0f, 1, 1.0f, 1, {0, 0, 0}}, {"O1", -2.0f, 2, 1.0f, 1, {0.5f, 0, 0}}});
    BV_Atoms_Record no_valence = make_record({"LI+ ", "O-2 "}, {0.76f, 1.40f}, 1,
                                             {{"L1", 1.0f, 1, 1.0f, 1, {0, 0, 0}}, {"O1", -2.0f, 2, 1.0f, 1, {0.5f, 0, 0}}});
    BV_Atoms_Record no_species = r;
    no_species.ATOM[2].INDICES[0] = 0;
    // The messages repeat the species as the caller wrote it, including its letter case and the
    // trailing blank of "NA+1 ". An empty record and a grid dimension of 0 are different: the call
    // returns without any file and without an error.
    const std::vector<Case> cases = {
        {"absent", [&] { Compute_BVS_Map(r, p1(), cell, "m", 4, 4, 4, "Na+1", 3.0f); },
         "The point atom Na+1 is not in the Species Table"},
        {"absent_bvel", [&] { Compute_BVEL_Map(r, p1(), cell, "m", 4, 4, 4, "NA+1 ", 3.0f, {}, nullptr, nullptr, nullptr, true); },
         "The point atom NA+1  is not in the Species Table"},
        {"empty", [&] { Compute_BVS_Map(empty, p1(), cell, "m", 4, 4, 4, "LI+1", 3.0f); }, ""},
        {"dimension", [&] { Compute_BVEL_Map(r, p1(), cell, "m", 4, 0, 4, "LI+1", 3.0f, {}, nullptr, nullptr, nullptr, true); }, ""},
        {"quantum", [&] { Compute_BVEL_Map(no_quantum, p1(), cell, "m", 4, 4, 4, "XX+1", 3.0f, {}, nullptr, nullptr, nullptr, true); },
         "The species XX+1 has no principal quantum number in the Species Table"},
        {"valence", [&] { Compute_BVS_Map(no_valence, p1(), cell, "m", 4, 4, 4, "LI+", 3.0f); },
         "The point atom LI+ has no valence in its symbol"},
        {"species", [&] { Compute_BVS_Map(no_species, p1(), cell, "m", 4, 4, 4, "LI+1", 3.0f); },
         "The atom O1 is not in the Species Table"},
        {"map_file", [&] { Compute_BVS_Map(r, p1(), cell, "nodir/m", 4, 4, 4, "LI+1", 3.0f); },
         " Error opening the map file: nodir/m.map (No such file or directory)"},
    };
    for (const Case& c : cases) {
        Clear_Error();
        GridExport_Tools::Clear_Error();
        c.run();
        EXPECT_EQ(Module_Error_State.Flag, !c.error.empty()) << c.name;
        EXPECT_EQ(base::trim(Module_Error_State.Message), c.error) << c.name;
        EXPECT_FALSE(fs::exists("m.map")) << c.name;
        // In the case of the missing folder the grid writer would have failed there as well, so
        // its clear flag shows that it was not called after the map file could not be opened.
        EXPECT_FALSE(GridExport_Tools::Module_Error_State.Flag) << c.name;  // no grid either
    }
    // The point energy refuses the same way and leaves energy alone.
    float e = 42.0f;
    // The value 42 must come through both refused calls unchanged.
    Clear_Error();
    Point_BVEL_Energy(no_quantum, p1(), cell, 0.1f, 0.1f, 0.1f, "XX+1", 3.0f, e);
    EXPECT_EQ(e, 42.0f);
    EXPECT_EQ(base::trim(Module_Error_State.Message),
              "The species XX+1 has no principal quantum number in the Species Table");
    Clear_Error();
    Point_BVEL_Energy(r, p1(), cell, 0.1f, 0.1f, 0.1f, "K+1", 3.0f, e);
    EXPECT_EQ(e, 42.0f);
    EXPECT_EQ(base::trim(Module_Error_State.Message), "The point atom K+1 is not in the Species Table");
}

// An oblique cell: a = b = c = 5, beta = 120, cut-off 9.5, point at the origin, an anion at
// (0.05, 0, 0.025). Its image (2, 0, 1) lies 8.877 A away, beyond the reach cut-off / a
// along a; every image within the cut-off counts.
TEST_F(BondValence, ObliqueCellCountsEveryImageWithinTheCutoff) {
    BV_Atoms_Record r = make_record({"LI+1", "O-2 "}, {0.76f, 1.40f}, 1,
                                    {{"Li1", 1.0f, 1, 1.0f, 1, {0.5f, 0.5f, 0.5f}},
                                     {"O1", -2.0f, 2, 1.0f, 1, {0.05f, 0.0f, 0.025f}}});
    // The first half only counts images, so no pair values are needed yet; they are set before the
    // energy is compared.
    BondValence_Tables::rebuild_bvel_pair_tables(2);
    detail::expand_to_cell = &p1_expand;
    const Cell_Type cell = make_cell({5, 5, 5}, {90, 120, 90});
    const Vec3 img = {2.05f, 0.0f, 1.025f};
    // The ratio 9.5/5 = 1.9 is less than the 2.05 cells this image lies along a, yet at 120
    // degrees its distance is only 8.877 A. A search range taken from the ratio alone would miss
    // it.
    ASSERT_NEAR(Geometry_Tools::Distance_Fractional(Vec3{0, 0, 0}, img, cell), 8.877f, 1e-3f);
    // The expected count is a plain scan of translations from -5 to 5. The range is ample: along
    // a, where the slant matters most, the cut-off spans 9.5/(5 sin 120) = 2.19 cells.
    int expected = 0;
    for (int k = -5; k <= 5; ++k)
        for (int j = -5; j <= 5; ++j)
            for (int i = -5; i <= 5; ++i) {
                const Vec3 x = {0.05f + i, 0.0f + j, 0.025f + k};
                if (std::max(Geometry_Tools::Distance_Fractional(Vec3{0, 0, 0}, x, cell), 1e-4f) <= 9.5f) ++expected;
            }
    // A 1 x 1 x 1 grid has the origin as its only point, so the last line of the file is its row,
    // and the count stands from column 44.
    Compute_BVEL_Map(r, p1(), cell, "obl", 1, 1, 1, "LI+1", 9.5f, std::nullopt, nullptr, nullptr, nullptr, false);
    const auto lines = file_lines("obl.map");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::stoi(lines.back().substr(44)), expected);

    // The point energy sums the same images: Morse terms with D0 1, Rmin 2, alpha 1 (the
    // image at 8.877 A adds about -0.002 eV).
    Pair_BVEL_D0.set(1, 2, 1.0f);
    Pair_BVEL_Rmin.set(1, 2, 2.0f);
    Pair_BVEL_Alpha.set(1, 2, 1.0f);
    // The reference sum is kept in double precision. Each term is the Morse form (exp(2 - d) -
    // 1)^2 - 1, which is the printed formula with D0 and alpha equal to 1.
    double sum = 0.0;
    for (int k = -5; k <= 5; ++k)
        for (int j = -5; j <= 5; ++j)
            for (int i = -5; i <= 5; ++i) {
                const Vec3 x = {0.05f + i, 0.0f + j, 0.025f + k};
                const double d = std::max(Geometry_Tools::Distance_Fractional(Vec3{0, 0, 0}, x, cell), 1e-4f);
                if (d <= 9.5) sum += std::pow(std::exp(2.0 - d) - 1.0, 2) - 1.0;
            }
    float e = 0.0f;
    Point_BVEL_Energy(r, p1(), cell, 0.0f, 0.0f, 0.0f, "LI+1", 9.5f, e);
    EXPECT_FALSE(Module_Error_State.Flag);
    // The tolerance is ten times smaller than the 0.002 eV of the far image, so leaving that image
    // out would fail the test.
    EXPECT_NEAR(e, sum, 2e-4);
}

}  // namespace

namespace {

// The blocked grid traversal sees exactly the images a scan of all translations within the
// cut-off sees: the contribution counts of a random oblique structure, point by point.
TEST_F(BondValence, GridTraversalMatchesFullScan) {
    // The test ion comes first; the loop that counts images later starts from index 1 to leave it
    // out.
    std::vector<Site> sites = {{"Li1", 1.0f, 1, 1.0f, 1, {0.1f, 0.2f, 0.3f}}};
    unsigned seed = 12345;
    // A small generator with a fixed seed: every run gets the same structure, so a failure can be
    // repeated. Bits 8 to 23 divided by 65536 give coordinates from 0 up to but not including 1.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) & 0xFFFF) / 65536.0f;
    };
    // Even n gives a +3 cation of species 2 and odd n a -2 anion of species 3. Both kinds count as
    // contributions, not just the anions.
    for (int n = 0; n < 12; ++n)
        sites.push_back({std::string(1, 'A').append(std::to_string(n)), n % 2 ? -2.0f : 3.0f, n % 2 ? 3 : 2, 1.0f, 1, {next(), next(), next()}});
    BV_Atoms_Record r = make_record({"LI+1", "FE+3", "O-2 "}, {0.76f, 0.645f, 1.40f}, 2, sites);
    BondValence_Tables::rebuild_bvel_pair_tables(3);
    detail::expand_to_cell = &p1_expand;
    const Cell_Type cell = make_cell({4.1f, 5.3f, 6.2f}, {78, 111, 97});
    // The three dimensions differ, so an exchange of two axes would give wrong counts instead of
    // passing unseen.
    const int nx = 7, ny = 6, nz = 9;
    // The cut-off is longer than the first two cell edges, so an atom can contribute through
    // several of its images.
    const float cutoff = 5.5f;
    Compute_BVEL_Map(r, p1(), cell, "scan", nx, ny, nz, "LI+1", cutoff, std::nullopt, nullptr, nullptr, nullptr, false);
    const auto lines = file_lines("scan.map");
    const int t = find_line(lines, "#Contr.Terms");
    ASSERT_GE(t, 0);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(t + 1 + nx * ny * nz));
    int line = t + 1;
    // The rows run with i fastest and k slowest, and line advances together with i; a different
    // loop order would compare the wrong points.
    for (int k = 1; k <= nz; ++k)
        for (int j = 1; j <= ny; ++j)
            for (int i = 1; i <= nx; ++i, ++line) {
                const Vec3 p = {float(i - 1) / nx, float(j - 1) / ny, float(k - 1) / nz};
                int expected = 0;
                for (std::size_t a = 1; a < sites.size(); ++a)
                    for (int t3 = -4; t3 <= 4; ++t3)
                        for (int t2 = -4; t2 <= 4; ++t2)
                            for (int t1 = -4; t1 <= 4; ++t1) {
                                const Vec3& x = sites[a].x;
                                const Vec3 xi = {x[0] + float(t1), x[1] + float(t2), x[2] + float(t3)};
                                // The floor of 0.0001 A mirrors the one used for a point lying on
                                // an atom. It is far below the cut-off, so it does not change
                                // which images are counted.
                                if (std::max(Geometry_Tools::Distance_Fractional(p, xi, cell), 1e-4f) <= cutoff)
                                    ++expected;
                            }
                ASSERT_EQ(std::stoi(lines[static_cast<std::size_t>(line)].substr(44)), expected) << i << j << k;
            }
}

}  // namespace
