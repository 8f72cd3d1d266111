// The distance and angle report with standard deviations: its record, its lines, the
// restraints file and the CIF geometry loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Geometry_Tools.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/size_cap.h"

namespace {

using namespace Geometry_Tools;
using Atom_Tools::Atom_Record;

// Runs Distance_Angle_Report on small hand-built models and checks the three things it leaves
// behind: the global coordination record, the text lines on a unit, and the restraints file and
// CIF rows. Helpers build a cell, a space group and an atom list. The report then runs, and
// unit_lines or file_lines reads the output back for comparison by line and column. The record and
// the error flag are shared global state, so a test must read them before the next report call.
// Memory units must be opened before the report writes to them, whereas the restraints unit is
// opened and closed by the report itself.
constexpr int REPORT = 72, RESTRAINTS = 73, CIF = 74;

// Lengths get zero deviations here and only the angles can carry some, so a sigma in a test using
// this cell comes from the angles or from the atoms. The frame text selects the Cartesian axes of
// the cell.
Cell_Type make_cell(Vec3 abc, Vec3 angles, const char* frame = "AC", Vec3 ang_std = {0, 0, 0}) {
    Cell_Type cell;
    const Vec3 no_std = {0, 0, 0};
    CellMetrics_Tools::SET_CRYSTAL_CELL(abc, angles, cell, frame, &no_std, &ang_std);
    return cell;
}

// The check is a non-fatal EXPECT because gtest's ASSERT macros cannot be used in a function that
// returns a value. A bad symbol therefore marks the test as failed but still hands the record
// back.
SpaceGroup_Record group(const char* symbol) {
    SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup(symbol, g);
    EXPECT_GT(g.GENERAL_MULTIPLICITY, 0) << symbol;
    return g;
}

struct Site {
    std::string label;
    // The deviations default to zero, so a site written with only a label and a position adds
    // nothing to a sigma.
    Vec3 x, s{};
};

Atom_Set atoms_of(const std::vector<Site>& sites) {
    Atom_Set set;
    for (const Site& site : sites) {
        Atom_Record a;
        a.LABEL = site.label;
        a.X = site.x;
        a.X_STD = site.s;
        set.ATOM.push_back(a);
    }
    // The count has to match the vector's size; both are part of the atom list handed to the
    // report.
    set.N_ATOMS = static_cast<int>(set.ATOM.size());
    return set;
}

// Rewinds first, because the unit stands at its end after writing, then reads until the status is
// nonzero. Closing it at the end lets the next test open the same unit number again.
std::vector<std::string> unit_lines(int unit) {
    base::rewind_unit(unit);
    std::vector<std::string> lines;
    std::string line;
    while (base::read_line(unit, line) == 0) lines.push_back(line);
    base::close_unit(unit);
    return lines;
}

// A file that cannot be opened gives an empty list rather than an error, so callers check the size
// or compare the contents before indexing.
std::vector<std::string> file_lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Splits on blanks, for rows where the values matter and the column widths do not.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Opens the memory unit, runs the report and returns its lines with the unit closed again. The
// coordination record of this run stays in place, so a test can check both from one call.
std::vector<std::string> report_of(float dmax, float dangl, const Cell_Type& cell, const SpaceGroup_Record& g,
                                   const Atom_Set& atoms) {
    EXPECT_EQ(base::open_memory_unit(REPORT), 0);
    Distance_Angle_Report(dmax, dangl, cell, g, atoms, REPORT);
    return unit_lines(REPORT);
}

// Atom numbers count from 1 while the slots vector counts from 0, hence the shift. The operator is
// not compared, so the first slot with this atom and translation wins. The pointer leads into the
// global record and must not be kept across another report.
const Neighbour_Slot* find_slot(int atom, int neighbour, Vec3 T) {
    for (const Neighbour_Slot& s : coordination.slots[atom - 1])
        if (s.atom == neighbour && s.transl == T) return &s;
    return nullptr;
}

// With an edge of 5 and a limit of 5.1, the six images along the axes at 5.0 are in and the face
// diagonals at 7.07 are out.
TEST(DistanceReport, OneAtomInACubicCell) {
    const Cell_Type cell = make_cell({5, 5, 5}, {90, 90, 90});
    const SpaceGroup_Record p1 = group("P 1");
    const Atom_Set si = atoms_of({{"Si1", {0, 0, 0}}});
    const auto lines = report_of(5.1f, 0.0f, cell, p1, si);
    // The order follows from a translation loop with the first index outermost and each index
    // rising: -1 on the first axis comes first and +1 on the first axis comes last.
    const std::vector<Vec3> order = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    // The lambda reads the global record, so it can be repeated after each way of calling the
    // report. An ASSERT that fails inside it leaves only the lambda, not the test. The accessors
    // take the neighbour first and the atom second, the reverse of the slots indexing.
    auto check_record = [&] {
        ASSERT_FALSE(Geom_Error_Flag);
        ASSERT_EQ(coordination.COORD_NUM[0], 6);
        for (int n = 1; n <= 6; ++n) {
            EXPECT_EQ(coordination.slots[0][n - 1].transl, order[n - 1]) << n;
            EXPECT_EQ(coordination.N_SYMOP(n, 1), 1);
            EXPECT_EQ(coordination.N_COOATM(n, 1), 1);
            EXPECT_NEAR(coordination.DIST(n, 1), 5.0f, 1e-5f);
        }
    };
    check_record();
    // Twelve heading lines, 0 to 11, and then one line for each of the six neighbours.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[2], "    -------------------------------------------------------------------");
    EXPECT_EQ(lines[3], "    Distances less than  5.1000  to atom:  Si1    0.0000  0.0000  0.0000");
    EXPECT_EQ(lines[4], lines[2]);
    EXPECT_EQ(lines[9], " Orig. extr. p.equiv.           Distance            x_ext   y_ext   z_ext  (tx,ty,tz)     Sym. op.");
    const std::string& first = lines[12];
    // Only trailing blanks are dropped by the trim; the leading ones are part of the expected
    // columns. The full length, with its blank tail, is checked separately below.
    EXPECT_EQ(base::trim(first),
              "    1   1   1  ( Si1  )-( Si1  ): 5.00000           -1.0000  0.0000  0.0000  (-1,0,0)     x,y,z");
    // base::substr takes the first and last column, both counted from 1 and both included: 17 to
    // 22 is the first label field and 32 to 33 closes the second.
    EXPECT_EQ(base::substr(first, 32, 33), "):");
    EXPECT_EQ(base::substr(first, 17, 22), " Si1  ");
    // The value in 18 columns, the operator text 73 columns past its start.
    EXPECT_EQ(base::substr(first, 91, 95), "x,y,z");
    // The operator text is written over the blank tail of the 40-character translation field.
    EXPECT_EQ(first.size(), 117u);

    // Without a report the record is the same.
    Distance_Angle_Report(5.1f, 0.0f, cell, p1, si);
    check_record();
    // Unit 0 must act like no unit at all as far as the record is concerned.
    Distance_Angle_Report(5.1f, 0.0f, cell, p1, si, 0);
    check_record();
}

TEST(DistanceReport, NoNeighboursBelowAThousandthAndShortLabels) {
    const Cell_Type cell = make_cell({5, 5, 5}, {90, 90, 90});
    const Atom_Set atoms = atoms_of({{"O", {0, 0, 0}}, {"Fe12", {0.5f, 0.5f, 0.5f}}});
    // The limit of 0.0005 lies under the smallest distance that counts as a neighbour, 0.001, so
    // both atoms end with none although angles are asked for as well.
    auto lines = report_of(0.0005f, 1.0f, cell, group("P 1"), atoms);
    EXPECT_EQ(coordination.COORD_NUM, (std::vector<int>{0, 0}));
    // The column heading is written once per atom, even where no neighbour follows.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         " Orig. extr. p.equiv.           Distance            x_ext   y_ext   z_ext  (tx,ty,tz)     Sym. op."),
              2);
    // Fe12 sits at the body centre, 2.5 times the root of 3 = 4.33 from O, and so within 5.0.
    lines = report_of(5.0f, 0.0f, cell, group("P 1"), atoms);
    // "O" shows in column 19, "Fe12" after one blank.
    const auto it = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return base::substr(l, 26, 31) == " Fe12 "; });
    // Blocks come in atom order, so the first line with Fe12 as the second label belongs to the
    // block of O, and its first label field can be checked on the same line.
    ASSERT_NE(it, lines.end());
    EXPECT_EQ(base::substr(*it, 17, 22), "  O   ");
    EXPECT_EQ(base::substr(*it, 19, 19), "O");
}

// Same six neighbours as in the cubic distance test, now with an angle limit, so each pair of
// neighbours gives a block of its own.
TEST(DistanceReport, AngleBlock) {
    const Cell_Type cell = make_cell({5, 5, 5}, {90, 90, 90});
    const auto lines = report_of(5.1f, 5.1f, cell, group("P 1"), atoms_of({{"Si1", {0, 0, 0}}}));
    const auto it = std::find(lines.begin(), lines.end(), "   -  Angles around atom:  Si1    0.0000  0.0000  0.0000");
    ASSERT_NE(it, lines.end());
    EXPECT_EQ(*(it - 1), "   -------------------------------------------------------");
    EXPECT_EQ(*(it + 1), *(it - 1));
    EXPECT_EQ(*(it - 2), "");
    // Slots 1 (-1,0,0) and 2 (0,-1,0).
    EXPECT_EQ(*(it + 4), "     Atm-1   Atm-2   Atm-3            d12 = 5.00000         d23 = 5.00000         d13 = 7.07107     ");
    EXPECT_EQ(*(it + 5), "    ( Si1  )-( Si1  )-( Si1  ): 90.0000    ");
    EXPECT_EQ(*(it + 6), "    ( Si1  )-( Si1  )-( Si1  ): 45.0000    ");
    EXPECT_EQ(*(it + 7), "    ( Si1  )-( Si1  )-( Si1  ): 45.0000    ");
    EXPECT_EQ(*(it + 8), "         ( Si1  ) : -1.00000  0.00000  0.00000  ( Si1  ) :  0.00000 -1.00000  0.00000");
    // Six neighbours give 15 pairs, but the opposite ones (180 degrees) are pairs too.
    EXPECT_EQ(std::count_if(it, lines.end(), [](const std::string& l) { return base::starts_with(l, "     Atm-1"); }), 15);
}

TEST(DistanceReport, CellDeviationsInTheCellsOwnFrame) {
    // beta = 120(0.5): sigma(d) = 0.0428 in every Cartesian frame of the cell.
    const Atom_Set atoms = atoms_of({{"A", {0, 0, 0}}, {"B", {0.5f, 0, 0.5f}}});
    // The distance and its sigma cannot depend on the choice of axes. With x = 5 along a and 7.5
    // along c, d squared is 25 + 56.25 - 37.5 = 43.75, so d = 6.6144. The sigma is 5 * 7.5 *
    // sin(120) / 6.6144 times 0.5 degrees in radians (0.008727), which is 0.0428. Derivatives
    // taken in another frame than the cell's would miss this value.
    for (const char* frame : {"AC", "CA", "BC"}) {
        const Cell_Type cell = make_cell({10, 12, 15}, {90, 120, 90}, frame, {0, 0.5f, 0});
        Distance_Angle_Report(6.7f, 0.0f, cell, group("P 1"), atoms);
        const Neighbour_Slot* s = find_slot(1, 2, {0, 0, 0});
        ASSERT_NE(s, nullptr) << frame;
        EXPECT_NEAR(s->dist, 6.6144f, 1e-4f) << frame;
        EXPECT_NEAR(s->sigma, 0.0428f, 1e-4f) << frame;
    }
}

TEST(DistanceReport, NeighbourDeviationsTurnWithTheOperator) {
    // The image of (0.1, 0.2, 0.3) by -y,x,z has the deviations (0.003, 0.001, 0.002):
    // 2.648(16), where the atom's own deviations would give 2.648(15).
    const Cell_Type cell = make_cell({5, 5, 8}, {90, 90, 90});
    const SpaceGroup_Record p4 = group("P 4");
    // The operator is looked up by its text, so the test does not rely on its place in the list.
    // Stored operator numbers count from 1, hence the + 1 below.
    const auto op = std::find_if(p4.SYMOPSYMB.begin(), p4.SYMOPSYMB.end(),
                                 [](const std::string& t) { return base::trim(t) == "-y,x,z"; });
    ASSERT_NE(op, p4.SYMOPSYMB.end());
    const int j = static_cast<int>(op - p4.SYMOPSYMB.begin()) + 1;
    const Atom_Set atoms = atoms_of({{"M", {0, 0, 0}}, {"X", {0.1f, 0.2f, 0.3f}, {0.001f, 0.003f, 0.002f}}});
    Distance_Angle_Report(2.7f, 0.0f, cell, p4, atoms);
    bool found = false;
    // All four images of X about the axis are at the same distance with zero translation, so the
    // operator number must be compared too; find_slot would stop at the first of them.
    for (const Neighbour_Slot& s : coordination.slots[0])
        if (s.atom == 2 && s.symop == j && s.transl == Vec3{0, 0, 0}) {
            found = true;
            EXPECT_NEAR(s.dist, 2.6476f, 1e-4f);
            // In lengths the image is at (-1, 0.5, 2.4) with deviations (0.015, 0.005, 0.016). The
            // root of 0.015^2 + 0.0025^2 + 0.0384^2 is 0.0413, and divided by 2.6476 it gives
            // 0.0156. Unturned deviations would give 0.0149, which is outside the tolerance.
            EXPECT_NEAR(s.sigma, 0.0156f, 2e-4f);
        }
    EXPECT_TRUE(found);
}

// The design's loop for the report: translations -n_c..n_c with n_c = nint(dmax/length +
// 2.5), all m operators, the image deviations transformed by the operator.
std::vector<std::vector<Neighbour_Slot>> design_report(float dmax, const Cell_Type& cell, const SpaceGroup_Record& g,
                                                       const Atom_Set& atoms) {
    Deriv_Orth D{};
    // The derivatives are taken in the "AC" frame, so this reference holds for cells set up with
    // "AC", as those of its callers are.
    CellMetrics_Tools::Get_Deriv_Orth_Cell(cell.cell, cell.ang, D, "AC");
    int nc[3];
    Vec3 s;
    for (int c = 0; c < 3; ++c) {
        // For dmax = 3.5 and a length of 6 this is nint(0.583 + 2.5) = 3, so seven translations
        // along that axis.
        nc[c] = base::nint(dmax / cell.cell[c] + 2.5f);
        // The inverse of a reciprocal length is the spacing of the lattice planes, which in an
        // oblique cell is shorter than the axis.
        s[c] = 1.0f / cell.rcell[c];
    }
    std::vector<std::vector<Neighbour_Slot>> out(atoms.ATOM.size());
    for (std::size_t i = 0; i < atoms.ATOM.size(); ++i) {
        const Vec3 xo = atoms.ATOM[i].X, so = atoms.ATOM[i].X_STD;
        for (std::size_t k = 0; k < atoms.ATOM.size(); ++k) {
            // The list starts with the central atom itself, so its own position is never taken as
            // a neighbour. It is made anew for each atom k: images of one atom that coincide on a
            // special position count once, but two different atoms on one site are both kept.
            std::vector<Vec3> images = {xo};
            for (int j = 0; j < g.GENERAL_MULTIPLICITY; ++j) {
                const Vec3 xx = SpaceGroup_Tools::Apply_SymOp(g.SYMOP[j], atoms.ATOM[k].X);
                Vec3 unused, sx;
                // Only the deviations are wanted from this call; the transformed point is already
                // in xx.
                Transform_Point_Sigma(g.SYMOP[j].ROT_MATRIX, g.SYMOP[j].TRANS_VECTOR, atoms.ATOM[k].X,
                                      atoms.ATOM[k].X_STD, unused, sx);
                // The nesting fixes the slot order, which the comparison checks: atom, operator,
                // then t1, t2 and t3 rising.
                for (int t1 = -nc[0]; t1 <= nc[0]; ++t1)
                    for (int t2 = -nc[1]; t2 <= nc[1]; ++t2)
                        for (int t3 = -nc[2]; t3 <= nc[2]; ++t3) {
                            const Vec3 T = {float(t1), float(t2), float(t3)};
                            const Vec3 x1 = {xx[0] + T[0], xx[1] + T[1], xx[2] + T[2]};
                            bool out_of_box = false;
                            // A fractional difference times the plane spacing is the part of the
                            // distance across those planes. It cannot exceed the whole distance,
                            // so nothing within dmax is thrown away here.
                            for (int c = 0; c < 3; ++c) out_of_box |= std::fabs(x1[c] - xo[c]) * s[c] > dmax;
                            if (out_of_box) continue;
                            bool dup = false;
                            for (const Vec3& p : images)
                                dup |= std::fabs(x1[0] - p[0]) + std::fabs(x1[1] - p[1]) + std::fabs(x1[2] - p[2]) <= 0.001f;
                            if (dup) continue;
                            float d, sigma;
                            Distance_With_Sigma(cell, D, xo, x1, so, sx, d, sigma);
                            // The lower bound drops another atom lying on the same point. An image
                            // refused here is not added to images; only accepted neighbours are.
                            if (d > dmax || d < 0.001f) continue;
                            images.push_back(x1);
                            // Atom and operator are stored counting from 1, as in the report's
                            // record.
                            out[i].push_back({static_cast<int>(k) + 1, j + 1, d, sigma, T});
                        }
            }
        }
    }
    return out;
}

// Compares whole slots, in order, between the report and the plain loop of design_report. The
// model has atoms with different deviations in each direction, so a mix-up of axes shows in the
// sigmas.
TEST(DistanceReport, SameSlotsInTheSameOrderAsTheDesignLoop) {
    const Atom_Set atoms = atoms_of({{"Ca1", {0.13f, 0.27f, 0.41f}, {0.001f, 0.002f, 0.001f}},
                                     {"O1", {0.0f, 0.5f, 0.25f}, {0, 0.003f, 0}},
                                     {"O2", {0.61f, 0.08f, 0.93f}, {0.002f, 0.002f, 0.004f}}});
    struct Case {
        const char* group;
        Vec3 abc, angles;
        float dmax;
    };
    // A monoclinic, a body-centred tetragonal and a hexagonal group, so the comparison covers
    // oblique axes, centring and many operators that can give the same image.
    for (const Case& c : {Case{"P 21/c", {6, 7, 8}, {90, 100, 90}, 3.5f}, Case{"I 41/a m d", {7, 7, 9}, {90, 90, 90}, 3.2f},
                          Case{"P 63/m m c", {5, 5, 8}, {90, 90, 120}, 3.4f}}) {
        Cell_Type cell;
        const Vec3 cs = {0.001f, 0.002f, 0.003f}, as = {0, 0.05f, 0};
        CellMetrics_Tools::SET_CRYSTAL_CELL(c.abc, c.angles, cell, "AC", &cs, &as);
        const SpaceGroup_Record g = group(c.group);
        const auto expected = design_report(c.dmax, cell, g, atoms);
        Distance_Angle_Report(c.dmax, c.dmax, cell, g, atoms);
        ASSERT_FALSE(Geom_Error_Flag);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(coordination.slots[i - 1], expected[i - 1]) << c.group << " atom " << i;
            // Guards against a pass in which both sides found nothing.
            EXPECT_FALSE(expected[i - 1].empty()) << c.group;
        }
    }
    // A large cell, where only the images near each atom are looked at, with neighbours
    // across the cell faces and images of atoms given outside the cell.
    const Atom_Set spread = atoms_of({{"N1", {0.02f, 0.97f, 0.5f}, {0.001f, 0, 0}},
                                      {"N2", {0.97f, 0.03f, 0.52f}},
                                      {"N3", {1.49f, -0.27f, 0.03f}},
                                      {"N4", {0.51f, 0.25f, 0.98f}}});
    Cell_Type big;
    const Vec3 cs = {0.01f, 0.01f, 0.01f}, as = {0, 0.1f, 0};
    CellMetrics_Tools::SET_CRYSTAL_CELL({30, 31, 32}, {90, 100, 90}, big, "AC", &cs, &as);
    const SpaceGroup_Record g = group("P 21/c");
    const auto expected = design_report(6.0f, big, g, spread);
    Distance_Angle_Report(6.0f, 0.0f, big, g, spread);
    std::size_t total = 0;
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(coordination.slots[i - 1], expected[i - 1]) << "atom " << i;
        total += expected[i - 1].size();
    }
    EXPECT_GE(total, 8u);
}

TEST(DistanceReport, FarImagesAndTheCapacityFailure) {
    const Cell_Type cell = make_cell({10, 10, 10}, {90, 90, 90});
    // The inverted atom is at -1.9, and the translation 4 brings it to 2.1, which is 0.2 * 10 =
    // 2.0 away. That is outside the range of design_report, whose limit would be nint(0.3 + 2.5) =
    // 3, so the search must follow the atom's coordinates.
    Distance_Angle_Report(3.0f, 0.0f, cell, group("P -1"), atoms_of({{"Fe1", {1.9f, 0, 0}}}));
    ASSERT_EQ(coordination.COORD_NUM[0], 1);
    EXPECT_EQ(coordination.slots[0][0].transl, (Vec3{4, 0, 0}));
    EXPECT_EQ(coordination.N_SYMOP(1, 1), 2);

    // With an axis of 0.2 and a limit of 1.0, an atom meets its own images at steps of 1 to 5 in
    // both directions, ten in all. Cl1 also has ten images of Cl2 in reach, which makes twenty and
    // exceeds its room.
    const Cell_Type thin = make_cell({0.2f, 10, 10}, {90, 90, 90});
    EXPECT_EQ(base::open_memory_unit(REPORT), 0);
    Distance_Angle_Report(1.0f, 1.0f, thin, group("P 1"),
                          atoms_of({{"Na1", {0, 0, 0}}, {"Cl1", {0, 0.5f, 0.5f}}, {"Cl2", {0.5f, 0.5f, 0.52f}}}), REPORT);
    const auto lines = unit_lines(REPORT);
    ASSERT_TRUE(Geom_Error_Flag);
    EXPECT_EQ(base::trim(Geom_Error_Message), " => Too many distances around atom:  Cl1");
    // The atom that fails is left with a count of 0 and the atoms after it are not reached, while
    // the finished first atom keeps its ten.
    EXPECT_EQ(coordination.COORD_NUM, (std::vector<int>{10, 0, 0}));
    // The lines written stay: the first atom's block and the second's header and 15 lines.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return base::substr(l, 32, 33) == "):"; }),
              25);
    // The last line written belongs to the atom that ran out of room.
    EXPECT_EQ(base::substr(lines.back(), 17, 22), " Cl1  ");
}

// ---------------------------------------------------------------------------------------
// Restraints file and CIF loops.

class Restraints : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the tests of this fixture apart within a run.
        dir_ = std::filesystem::temp_directory_path() /
               ("geom_restraints_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

const std::vector<Site> TRIANGLE = {{"Si1", {0, 0, 0}}, {"O12A1", {0.16f, 0, 0}}, {"O2", {0, 0.16f, 0}}};

TEST_F(Restraints, FileHeaderAnglesAndSummary) {
    const std::string name = (dir_ / "r.tpcr").string();
    const Cell_Type cell = make_cell({10, 10, 10}, {90, 90, 90});
    ASSERT_EQ(base::open_memory_unit(CIF), 0);
    // The report gets no listing unit here, only the restraints unit with its file name and the
    // CIF unit. The restraints unit is not opened by the test, and it must be closed again on
    // return.
    Distance_Angle_Report(2.0f, 2.0f, cell, group("P 1"), atoms_of(TRIANGLE), std::nullopt, RESTRAINTS, CIF, name,
                          std::nullopt, 40.0f);
    EXPECT_FALSE(Geom_Error_Flag);
    EXPECT_FALSE(base::unit_is_open(RESTRAINTS));
    const auto r = file_lines(name);
    ASSERT_GT(r.size(), 11u);
    EXPECT_EQ(r[0], " FILE with lines for soft distance and angle constraints (restraints).");
    EXPECT_EQ(r[6], "");
    EXPECT_EQ(r[7], " Warning! ");
    EXPECT_EQ(r[10], "");
    EXPECT_EQ(r[11], "=> Help for possible angle restraints around atom Si1                 ");
    // Around Si1: the angles at O12A1 and O2 (45) and twice the angle at Si1 (90), once
    // from each untransformed neighbour.
    // The neighbours as short labels, moved right; the vertex in the middle.
    EXPECT_EQ(r[12].substr(0, 28), "Si1     O12A1  O2      1   1");
    EXPECT_EQ(r[13].substr(0, 21), "Si1     O2     O12A1 ");
    EXPECT_EQ(r[14].substr(0, 21), "O12A1  Si1     O2    ");
    EXPECT_EQ(r[15].substr(0, 21), "O2      Si1    O12A1 ");
    EXPECT_NEAR(std::stof(r[15].substr(78, 7)), 90.0f, 1e-3f);
    // Each O has a single neighbour and hence no pair, so its heading is followed at once by the
    // next one.
    EXPECT_EQ(r[16], "=> Help for possible angle restraints around atom O12A1               ");
    EXPECT_EQ(r[17], "=> Help for possible angle restraints around atom O2                  ");
    // The bond Si1-O12A1 is found from both atoms: one restraint.
    EXPECT_EQ(r[19], "=> Total number of independent distances:     2");
    EXPECT_EQ(r[22], " At1   At2  ITnum     T1        T2        T3          DIST   SIGMA");
    // This table cuts labels to four characters, O12A, while the DFIX and AFIX lines further down
    // keep O12A1 in full.
    EXPECT_EQ(r[23], "  Si1   O12A    1   0.00000   0.00000   0.00000      1.6000 0.0000");
    const auto dfix = std::find(r.begin(), r.end(), "=> Total number of independent distance restraints:     2");
    ASSERT_NE(dfix, r.end());
    EXPECT_EQ(*(dfix + 1), "DFIX   1.60000  0.00000  Si1  O12A1");
    const auto afix = std::find(r.begin(), r.end(), "=> Total number of possible angle restraints:     4");
    ASSERT_NE(afix, r.end());
    EXPECT_EQ(*(afix + 4), "AFIX    90.000    0.000  O2  Si1  O12A1");
    // The angle restraints are the last thing in the file: the total, then four lines, then the
    // end.
    EXPECT_EQ(afix + 5, r.end());

    const auto c = unit_lines(CIF);
    ASSERT_GT(c.size(), 20u);
    EXPECT_EQ(c[0], " ");
    EXPECT_EQ(c[1], "#=============================================================================#");
    // The setting goes with the group P 1, although the cell's metric is cubic.
    EXPECT_EQ(c[4], "_symmetry_cell_setting                Triclinic");
    EXPECT_EQ(c[10], "'x,y,z'");
    const auto bonds = std::find(c.begin(), c.end(), "   _geom_bond_publ_flag");
    ASSERT_NE(bonds, c.end());
    // The full labels, not their first four characters.
    EXPECT_EQ(words(*(bonds + 1)), (std::vector<std::string>{"Si1", "O12A1", "1.60000", "1_555", "?"}));
    const auto angles = std::find(c.begin(), c.end(), "   _geom_angle_publ_flag");
    ASSERT_NE(angles, c.end());
    EXPECT_EQ(words(*(angles + 1)), (std::vector<std::string>{"O12A1", "Si1", "O2", "90.0000", "1_555", "1_555", "?"}));
    // One row only, ending the output: the CIF lists the angle at Si1 once, while the restraints
    // file has four angle lines.
    EXPECT_EQ(angles + 2, c.end());
}

TEST_F(Restraints, CifLabelsAreSingleValues) {
    // Labels come from the caller's files: one with a blank and one that would start a
    // comment are quoted.
    ASSERT_EQ(base::open_memory_unit(CIF), 0);
    Distance_Angle_Report(2.0f, 0.0f, make_cell({10, 10, 10}, {90, 90, 90}), group("P 1"),
                          atoms_of({{"Si 1", {0, 0, 0}}, {"#O", {0.16f, 0, 0}}}), std::nullopt, std::nullopt, CIF);
    const auto c = unit_lines(CIF);
    const auto bonds = std::find(c.begin(), c.end(), "   _geom_bond_publ_flag");
    ASSERT_NE(bonds, c.end());
    // The heading line and two rows up to the end: the bond is listed from each of its atoms, and
    // without an angle limit no angle loop follows.
    ASSERT_EQ(c.end() - bonds, 3);
    EXPECT_EQ(*(bonds + 1), "'Si 1'  '#O'  1.60000       1_555 ?");
    EXPECT_EQ(*(bonds + 2), "'#O'  'Si 1'  1.60000       1_555 ?");
}

TEST_F(Restraints, HexagonalAxesGiveNoAngleAtTheCentralAtom) {
    const std::string name = (dir_ / "hex.tpcr").string();
    const Cell_Type cell = make_cell({10, 10, 10}, {90, 90, 120});
    // The sixfold axis through Si1 makes six O1 at 1.6, so Si1 has many pairs. The test requires
    // that none of the lines has Si1 in the middle.
    Distance_Angle_Report(2.0f, 2.0f, cell, group("P 6"), atoms_of({{"Si1", {0, 0, 0}}, {"O1", {0.16f, 0, 0}}}),
                          std::nullopt, RESTRAINTS, std::nullopt, name);
    const auto r = file_lines(name);
    std::string centre;
    int angle_lines = 0;
    for (const std::string& l : r) {
        if (base::starts_with(l, "=> Help for possible angle restraints around atom ")) {
            // The heading text before the label is 50 characters long.
            centre = base::trim(l.substr(50));
        } else if (base::starts_with(l, "=> Total")) {
            break;
        } else if (!centre.empty() && !l.empty()) {
            ++angle_lines;
            // The middle label is the vertex, so a line that starts with the central atom has its
            // angle at one of the other two.
            EXPECT_EQ(base::trim(l.substr(0, 6)), centre) << l;
        }
    }
    // Without this the loop would also pass on a file with no angle lines.
    EXPECT_GT(angle_lines, 0);
}

TEST_F(Restraints, EveryRestraintAndBondIsKept) {
    // 100 atoms with about 60 distinct bonds each: more than the design's 3500 restraints
    // and 1500 CIF bonds.
    std::vector<Site> sites;
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same sites on each
    // run.
    unsigned seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        // Sixteen bits of the state divided by 65536 give a fraction from 0 up to but not
        // including 1.
        return static_cast<float>((seed >> 8) & 0xFFFF) / 65536.0f;
    };
    for (int a = 1; a <= 100; ++a) {
        char label[8];
        // Labels of exactly four characters, A001 to A100, stay distinct in the table that cuts
        // them to four.
        std::snprintf(label, sizeof label, "A%03d", a);
        sites.push_back({label, {next(), next(), next()}, {0.001f, 0.001f, 0.001f}});
    }
    const std::string name = (dir_ / "many.tpcr").string();
    ASSERT_EQ(base::open_memory_unit(CIF), 0);
    Distance_Angle_Report(8.0f, 0.0f, make_cell({12, 12, 12}, {90, 90, 90}), group("P 1"), atoms_of(sites),
                          std::nullopt, RESTRAINTS, CIF, name);
    ASSERT_FALSE(Geom_Error_Flag);
    int neighbours = 0;
    for (int n : coordination.COORD_NUM) neighbours += n;
    const auto r = file_lines(name);
    const auto total = std::find_if(r.begin(), r.end(), [](const std::string& l) {
        return base::starts_with(l, "=> Total number of independent distances: ");
    });
    ASSERT_NE(total, r.end());
    const int ncont = std::stoi(total->substr(43));
    EXPECT_GT(ncont, 3500);
    // A bond met from both ends is one independent distance but two neighbours, so the total must
    // be lower.
    EXPECT_LT(ncont, neighbours);
    const auto header = std::find(r.begin(), r.end(), " At1   At2  ITnum     T1        T2        T3          DIST   SIGMA");
    ASSERT_NE(header, r.end());
    // The blank line must come right after ncont rows, so the table is as long as the total says.
    // The last two rows must also differ, so the end is not one row repeated.
    EXPECT_EQ(*(header + ncont + 1), "");
    EXPECT_NE(*(header + ncont), *(header + ncont - 1));
    const auto c = unit_lines(CIF);
    const auto bonds = std::find(c.begin(), c.end(), "   _geom_bond_publ_flag");
    ASSERT_NE(bonds, c.end());
    // The bond loop ends the output and has one row per neighbour, counted from both ends.
    EXPECT_EQ(c.end() - bonds - 1, neighbours);
    EXPECT_GT(neighbours, 1500);
}

TEST_F(Restraints, UnopenableFileIsReportedAndTheReportCompletes) {
    // The directory "missing" is never created, so opening fails. This error does not stop the
    // run: the record, the listing and the one angle block at Si1 are still complete.
    const std::string name = (dir_ / "missing" / "r.tpcr").string();
    ASSERT_EQ(base::open_memory_unit(REPORT), 0);
    Distance_Angle_Report(2.0f, 2.0f, make_cell({10, 10, 10}, {90, 90, 90}), group("P 1"), atoms_of(TRIANGLE), REPORT,
                          RESTRAINTS, std::nullopt, name);
    ASSERT_TRUE(Geom_Error_Flag);
    // The message, cut to its 150 characters, ends with the cause.
    EXPECT_EQ(base::trim(Geom_Error_Message),
              base::trim((" => The restraints file could not be opened: " + name + " (No such file or directory)").substr(0, 150)));
    EXPECT_EQ(coordination.COORD_NUM, (std::vector<int>{2, 1, 1}));
    const auto lines = unit_lines(REPORT);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return base::starts_with(l, "     Atm-1"); }),
              1);
    EXPECT_FALSE(std::filesystem::exists(name));
}

TEST_F(Restraints, CapacityFailureDropsTheUnfinishedFile) {
    const std::string name = (dir_ / "full.tpcr").string();
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the report runs.
    std::ofstream(name) << "earlier\n";
    ASSERT_EQ(base::open_memory_unit(CIF), 0);
    Distance_Angle_Report(1.0f, 0.0f, make_cell({0.2f, 10, 10}, {90, 90, 90}), group("P 1"),
                          atoms_of({{"Na1", {0, 0, 0}}, {"Cl1", {0, 0.5f, 0.5f}}, {"Cl2", {0.5f, 0.5f, 0.52f}}}),
                          std::nullopt, RESTRAINTS, CIF, name);
    ASSERT_TRUE(Geom_Error_Flag);
    EXPECT_FALSE(base::unit_is_open(RESTRAINTS));
    // A file without its summary never replaces the earlier one, and nothing is left beside it.
    EXPECT_EQ(file_lines(name), std::vector<std::string>{"earlier"});
    // The only entry left in the directory is the earlier file itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
    const auto c = unit_lines(CIF);
    EXPECT_EQ(std::find(c.begin(), c.end(), "loop_") + 1, std::find(c.begin(), c.end(), "    _symmetry_equiv_pos_as_xyz   #<--must include 'x,y,z'"));
    // The output ends with a rule line, not with a bond row.
    EXPECT_EQ(c.back(), "#=============================================================================#");
}

TEST_F(Restraints, FailedWriteKeepsTheEarlierFileAndNamesTheCause) {
    const std::string name = (dir_ / "r.tpcr").string();
    std::ofstream(name) << "earlier\n";
    const std::string said = test_support::run_under_size_cap(100, [&] {
        // The error state is read inside the callback and returned as text, because the capped run
        // is a process of its own and its globals do not reach the test.
        Distance_Angle_Report(2.0f, 2.0f, make_cell({10, 10, 10}, {90, 90, 90}), group("P 1"), atoms_of(TRIANGLE),
                              std::nullopt, RESTRAINTS, std::nullopt, name);
        return Geom_Error_Flag ? base::trim(Geom_Error_Message) : std::string();
    });
    EXPECT_EQ(said, " => The restraints file could not be written: " + name + " (File too large)");
    EXPECT_EQ(file_lines(name), std::vector<std::string>{"earlier"});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
}

TEST_F(Restraints, DefaultFileName) {
    const auto here = std::filesystem::current_path();
    // The default name is relative, so the test moves into its directory and goes back before that
    // directory is removed.
    std::filesystem::current_path(dir_);
    Distance_Angle_Report(2.0f, 0.0f, make_cell({10, 10, 10}, {90, 90, 90}), group("P 1"), atoms_of(TRIANGLE),
                          std::nullopt, RESTRAINTS);
    std::filesystem::current_path(here);
    const auto r = file_lines(dir_ / "ZANF_Restraints.tpcr");
    ASSERT_FALSE(r.empty());
    // No angles asked: no per-atom lines; the three counts.
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const std::string& l) { return base::starts_with(l, "=> Help"); }), 0);
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const std::string& l) { return base::starts_with(l, "=> Total"); }), 3);
}

// The CIF part is CIF whatever the model: labels that are no bare values come out quoted, and
// a group without operators gives no operator loop without rows.
TEST_F(Restraints, CifPartOfOddLabelsAndOfNoOperators) {
    // A label may not start with "_" or "#" as a bare CIF value, but a quote at the end, as in
    // Cl', is allowed, so only the first two need quoting.
    const Atom_Set odd = atoms_of({{"_Na", {0, 0, 0}}, {"#Cl", {0.2f, 0, 0}}, {"Cl'", {0, 0.2f, 0}}});
    for (const SpaceGroup_Record& g : {group("P 1"), SpaceGroup_Record{}}) {
        ASSERT_EQ(base::open_memory_unit(CIF), 0);
        Distance_Angle_Report(2.5f, 2.5f, make_cell({10, 10, 10}, {90, 90, 90}), g, odd, std::nullopt, std::nullopt,
                              CIF);
        // The report writes no data block heading of its own here, and CIF loops must stand inside
        // a block, so the check adds one.
        std::string text = "data_t\n";
        for (const std::string& l : unit_lines(CIF)) text += l + "\n";
        EXPECT_EQ(cif_check::describe(cif_check::syntax_errors(text)), "") << text;
        // The operator loop must be there exactly when the group has operators.
        EXPECT_EQ(text.find("_symmetry_equiv_pos_as_xyz") != std::string::npos, g.GENERAL_MULTIPLICITY > 0) << text;
        if (g.GENERAL_MULTIPLICITY > 0) {
            // The angle row at _Na, with each neighbour 2.0 away; it shows the two quoted labels
            // beside the bare one.
            EXPECT_NE(text.find("'#Cl'  '_Na'  Cl'"), std::string::npos) << text;
        }
        base::close_unit(CIF);
    }
}

}  // namespace
