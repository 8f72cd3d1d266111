// The SHELX card readers, the SHELX atom-line reader and the SHELX structure reader.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/base/temp_folder.h"
#include "zanf/StructureFile_Tools.h"

namespace SF = StructureFile_Tools;
using SF::Card_Rule;

namespace {

int all(const std::vector<std::string>& lines) { return static_cast<int>(lines.size()); }

CellMetrics_Tools::Cell_Type cubic10() {
    CellMetrics_Tools::Cell_Type c;
    CellMetrics_Tools::SET_CRYSTAL_CELL({10, 10, 10}, {90, 90, 90}, c, "A");
    return c;
}

SF::File_Lines load(const std::string& name) {
    SF::File_Lines image;
    SF::Load_File_Lines(std::string(MIRVANTE_TEST_DATA) + "/shelx/" + name, image);
    return image;
}

}  // namespace

TEST(ShxCards, CellAndZerr) {
    struct Case {
        std::vector<std::string> lines;
        std::array<float, 6> cell;
        float wave;
        int z;
        int first_after;
    };
    const std::vector<Case> cases{
        {{"CELL 0.71073 10.0 11.0 12.0 90 90 90"}, {10, 11, 12, 90, 90, 90}, 0.71073f, 0, 1},
        {{"CELL 10.0 11.0 12.0 90 90 90"}, {0, 0, 0, 0, 0, 0}, 0.0f, 0, 1},
        // A comment after "!" is no part of the card: its numbers count and the first line moves
        // to the card.
        {{"TITL x", "CELL 0.71073 10 11 12 90 90 90 ! comment"}, {10, 11, 12, 90, 90, 90}, 0.71073f, 0, 2},
        {{"CELL 0.71073 10 11 12 90 90 90", "ZERR 4.0 0.001 0.002 0.003 0 0.01 0"}, {10, 11, 12, 90, 90, 90},
         0.71073f, 4, 2},
    };
    for (const Case& c : cases) {
        int first = 1;
        std::array<float, 6> cell{}, esd{};
        float wave = -1;
        int z = -1;
        SF::Scan_Shx_Cell(c.lines, first, all(c.lines), cell, &esd, &wave, &z);
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(cell[i], c.cell[i]) << c.lines[0];
        EXPECT_FLOAT_EQ(wave, c.wave);
        EXPECT_EQ(z, c.z);
        EXPECT_EQ(first, c.first_after) << c.lines.back();
        if (c.z == 4) {
            EXPECT_FLOAT_EQ(esd[2], 0.003f);
        }
    }
}

TEST(ShxCards, RemHoldingCellIsTheCardOnlyUnderTheAnywhereRule) {
    const std::vector<std::string> lines{"TITL t", "REM the cell below", "CELL 0.71073 10 11 12 90 90 90"};
    int first = 1;
    std::array<float, 6> cell{};
    SF::Scan_Shx_Cell(lines, first, 3, cell);
    EXPECT_FLOAT_EQ(cell[0], 0.0f);
    first = 1;
    SF::Scan_Shx_Cell(lines, first, 3, cell, nullptr, nullptr, nullptr, Card_Rule::First_Word);
    EXPECT_FLOAT_EQ(cell[0], 10.0f);
    EXPECT_EQ(first, 3);
}

TEST(ShxCards, LattSymmSfacUnitFvarTitl) {
    struct LattCase {
        std::string line;
        int latt;
    };
    for (const LattCase& c : std::vector<LattCase>{{"LATT -1", -1}, {"LATT 2 3", 1}, {"LATT", 1}, {"REM", 1}}) {
        int first = 1, latt = 0;
        SF::Scan_Shx_Latt(std::vector<std::string>{c.line}, first, 1, latt);
        EXPECT_EQ(latt, c.latt) << c.line;
    }

    const std::vector<std::string> lines{"TITL  Mixed Case Title", "SYMM -X, 1/2+Y, 1/2-Z", "REM x", "SYMM -X,-Y,-Z",
                                         "", "SYMM X,-Y,Z", "SFAC C H N O", "UNIT 24 32 4 8", "SFAC S",
                                         "FVAR 0.5 0.3"};
    int first = 1;
    std::string title;
    SF::Scan_Shx_Titl(lines, first, all(lines), title);
    EXPECT_EQ(title, "Mixed Case Title");
    std::vector<std::string> ops(192);
    int n_ops = 0;
    SF::Scan_Shx_Symm(lines, first, all(lines), n_ops, ops);
    EXPECT_EQ(n_ops, 3);
    EXPECT_EQ(ops[0], "-X, 1/2+Y, 1/2-Z");
    EXPECT_EQ(ops[2], "X,-Y,Z");
    EXPECT_EQ(first, 7);
    std::vector<std::string> species(15);
    std::vector<float> counts(15, -1.0f);
    int n_species = 0;
    SF::Scan_Shx_Sfac(lines, first, all(lines), n_species, species, &counts);
    EXPECT_EQ(n_species, 4);
    ASSERT_EQ(species.size(), 15u);
    EXPECT_EQ(species[3], "O");
    EXPECT_EQ(species[4], "");
    EXPECT_EQ(counts, (std::vector<float>{24, 32, 4, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    std::vector<float> fvar(10);
    int n_fvar = 0;
    SF::Scan_Shx_Fvar(lines, first, all(lines), n_fvar, fvar);
    EXPECT_EQ(n_fvar, 2);
    EXPECT_EQ(fvar, (std::vector<float>{0.5f, 0.3f, 0, 0, 0, 0, 0, 0, 0, 0}));

    // No card: defaults, first unchanged.
    const std::vector<std::string> none{"TITL", "END"};
    first = 2;
    SF::Scan_Shx_Symm(none, first, 2, n_ops, ops);
    EXPECT_EQ(n_ops, 0);
    EXPECT_EQ(first, 2);
    SF::Scan_Shx_Fvar(none, first, 2, n_fvar, fvar);
    EXPECT_EQ(n_fvar, 1);
    EXPECT_EQ(fvar, std::vector<float>(10, 1.0f));
}

TEST(ShxCards, LongCardsAreReadWholeAndOperatorsBeyondTheListDropped) {
    std::string sfac = "SFAC", fv = "FVAR";
    for (int i = 0; i < 17; ++i) sfac += " E" + std::to_string(i);
    for (int i = 0; i < 12; ++i) fv += " 0." + std::to_string(i + 1);
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i) lines.push_back("SYMM X,Y,Z");
    lines.push_back(sfac);
    lines.push_back(fv);
    int first = 1, n = 0;
    std::vector<std::string> ops(192);
    SF::Scan_Shx_Symm(lines, first, all(lines), n, ops);
    EXPECT_EQ(n, 192);
    EXPECT_EQ(first, 201);
    std::vector<std::string> species(15);
    SF::Scan_Shx_Sfac(lines, first, all(lines), n, species);
    EXPECT_EQ(n, 17);
    ASSERT_EQ(species.size(), 17u);
    EXPECT_EQ(species[16], "E16");
    std::vector<float> fvar(10);
    SF::Scan_Shx_Fvar(lines, first, all(lines), n, fvar);
    EXPECT_EQ(n, 12);
    ASSERT_EQ(fvar.size(), 12u);
    EXPECT_FLOAT_EQ(fvar[11], 0.12f);
}

// SHELX numbers the species over every SFAC card before UNIT; a card of the long form (a label
// and its scattering-factor coefficients, continued after "=") is one species, its label; an
// atom on it is typed as the ion it names.
TEST(ShxCards, SpeciesOfEverySfacCardBeforeUnitTheLongFormOne) {
    const std::vector<std::string> lines{
        "SFAC  Ba     O      Ti",
        "SFAC O2- 4.75800 7.83100 3.63700 30.05000 0.00000 0.00000 0.00000 0.00000 =",
        "     1.59400 0.008 0.006 32.500 0.680 15.999",
        "SFAC  Cl",
        "UNIT 1 3 1 8 2",
        "SFAC  Xx",
        "FVAR 0.1",
        "X1    4    0.120000    0.230000    0.340000   11.000000    0.006333",
        "END"};
    int first = 1, n = 0;
    std::vector<std::string> species(15);
    std::vector<float> counts(15);
    SF::Scan_Shx_Sfac(lines, first, all(lines), n, species, &counts);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(std::vector<std::string>(species.begin(), species.begin() + 5),
              (std::vector<std::string>{"Ba", "O", "Ti", "O2-", "Cl"}));
    EXPECT_EQ(std::vector<float>(counts.begin(), counts.begin() + 5), (std::vector<float>{1, 3, 1, 8, 2}));
    EXPECT_EQ(SF::Shx_Sfac_Species("C 2.31 20.84 1.02 10.21 1.59 0.57 0.87 51.65 0.22 0.0 0.0 1.0 0.77 12.01"),
              std::vector<std::string>{"C"});
    EXPECT_EQ(SF::Shx_Sfac_Species("C H N O"), (std::vector<std::string>{"C", "H", "N", "O"}));
    // The long card's values, read across its continuation line; one short of them is named.
    std::vector<SF::Shx_Sfac_Form> forms;
    std::string fault;
    first = 1;
    SF::Scan_Shx_Sfac(lines, first, all(lines), n, species, nullptr, Card_Rule::Anywhere, &forms, &fault);
    EXPECT_EQ(fault, "");
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].Label, "O2-");
    EXPECT_EQ(forms[0].A, (std::array<float, 4>{4.758f, 3.637f, 0.0f, 0.0f}));
    EXPECT_EQ(forms[0].B, (std::array<float, 4>{7.831f, 30.05f, 0.0f, 0.0f}));
    EXPECT_EQ(std::vector<float>({forms[0].C, forms[0].Fp, forms[0].Fpp, forms[0].Mu, forms[0].R, forms[0].Wt}),
              (std::vector<float>{1.594f, 0.008f, 0.006f, 32.5f, 0.68f, 15.999f}));
    SF::Shx_Sfac_Form form;
    EXPECT_TRUE(SF::Shx_Sfac_Long_Form("F 3.5392 10.2825 2.6412 4.2944 1.5170 0.2615 1.0243 26.1476 0.2776", form, fault));
    EXPECT_EQ(fault, "the SFAC card of F gives 9 numbers, not the 14 of its long form: a1 b1 a2 b2 a3 b3 a4 b4 c f' f'' mu r wt");
    EXPECT_FALSE(SF::Shx_Sfac_Long_Form("C H N O", form, fault));
    EXPECT_EQ(fault, "");
    Atom_Tools::Atom_Set atoms;
    const std::vector<float> fvar{1.0f};
    SF::Scan_Shx_Atoms(lines, 7, all(lines), 1, fvar, std::span<const std::string>(species.data(), 5), cubic10(), atoms);
    ASSERT_EQ(atoms.N_ATOMS, 1);
    EXPECT_EQ(atoms.ATOM[0].CHEM_SYMBOL, "O2-");
}

TEST(ShxAtoms, FormsAndOccupancies) {
    const std::vector<std::string> species{"C", "H", "CL"};
    const std::vector<float> fvar{1.0f, 0.6f};
    struct Case {
        std::vector<std::string> lines;
        int atoms;
        std::string label;
        float occ, ueq, x;
        std::string adp;
    };
    const std::vector<Case> cases{
        {{"C1 1 0.1 0.2 0.3 11.0 0.025"}, 1, "C1", 1.0f, 0.025f, 0.1f, "isotr"},
        {{"C1 1 10.5 0.2 0.3 10.5 0.025"}, 1, "C1", 0.5f, 0.025f, 0.5f, "isotr"},
        {{"C1 1 0.1 0.2 0.3 21.0 0.025"}, 1, "C1", 0.6f, 0.025f, 0.1f, "isotr"},
        {{"C1 1 0.1 0.2 0.3 -21.0 0.025"}, 1, "C1", 0.4f, 0.025f, 0.1f, "isotr"},
        // A reference beyond the free variables refuses the lines (the case below).
        {{"C1 1 0.1 0.2 0.3 31.0 0.025"}, 0, "", 0, 0, 0, ""},
        {{"Cl1234 3 0.1 0.2 0.3"}, 1, "Cl12", 0.0f, 0.0f, 0.1f, "isotr"},
        {{"C1 1 0.1 0.2 0.3 0.5"}, 1, "C1", 0.5f, 0.0f, 0.1f, "isotr"},
        {{"C1 1 0.1 0.2 0.3 11.0 0.01 0.01 =", " 0.01 0 0 0"}, 1, "C1", 1.0f, 0.01f, 0.1f, "aniso"},
        {{"C1 1 0.1 0.2 0.3 11.0 0.01 0.01 0.01 =", " 0 0 0"}, 1, "C1", 1.0f, 0.01f, 0.1f, "aniso"},
        // A 9-word form whose continuation does not hold four numbers gives nothing.
        {{"C1 1 0.1 0.2 0.3 11.0 0.01 0.01 =", " 0.01 0 0"}, 0, "", 0, 0, 0, ""},
        // Continued forms on the array's last line are cut.
        {{"C1 1 0.1 0.2 0.3 11.0 0.01 0.01 ="}, 0, "", 0, 0, 0, ""},
        {{"C1 1 0.1 0.2 0.3 ="}, 0, "", 0, 0, 0, ""},
        {{"C1 1 0.1 0.2"}, 0, "", 0, 0, 0, ""},
        {{"C1 1 0.1 0.2 0.3 11 0.02 1 2 3 4"}, 0, "", 0, 0, 0, ""},
        {{"C1 x 0.1 0.2 0.3 11.0 0.025"}, 0, "", 0, 0, 0, ""},
        // SFAC index outside the list.
        {{"C1 0 0.1 0.2 0.3 11.0 0.025"}, 0, "", 0, 0, 0, ""},
        {{"C1 4 0.1 0.2 0.3 11.0 0.025"}, 0, "", 0, 0, 0, ""},
        // A line beginning 11.0 is a continuation, not a 7-word atom.
        {{"11.0 1 0.1 0.2 0.3 0.4 0.5"}, 0, "", 0, 0, 0, ""},
        {{}, 0, "", 0, 0, 0, ""},
    };
    const auto cell = cubic10();
    for (const Case& c : cases) {
        Atom_Tools::Atom_Set set;
        SF::Scan_Shx_Atoms(c.lines, 1, all(c.lines), 2, fvar, species, cell, set);
        const std::string what = c.lines.empty() ? "empty" : c.lines[0];
        ASSERT_EQ(set.N_ATOMS, c.atoms) << what;
        if (c.atoms == 0) continue;
        const auto& a = set.ATOM[0];
        EXPECT_EQ(a.LABEL, c.label) << what;
        EXPECT_NEAR(a.OCC, c.occ, 1e-5) << what;
        EXPECT_NEAR(a.UEQ, c.ueq, 1e-6) << what;
        EXPECT_NEAR(a.X[0], c.x, 1e-6) << what;
        EXPECT_EQ(a.ADP_KIND, c.adp) << what;
    }
}

// SHELX reads every FVAR card, continued or not, as one list, up to the card that ends the
// instructions.
TEST(ShxCards, EveryFvarCardIsOneList) {
    const std::vector<std::string> lines{"L.S. 4", "FVAR 0.5 0.3 =", "  0.7", "C1 1 0.1 0.2 0.3 21.0 0.02",
                                         "FVAR 0.9", "HKLF 4", "FVAR 0.1"};
    std::vector<float> fvar(2);
    int first = 1, n = 0;
    SF::Scan_Shx_Fvar(lines, first, all(lines), n, fvar);
    EXPECT_EQ(n, 4);
    const std::vector<float> expected{0.5f, 0.3f, 0.7f, 0.9f};
    ASSERT_EQ(fvar.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_FLOAT_EQ(fvar[k], expected[k]) << k;
    EXPECT_EQ(first, 2);
}

// A code as cctbx decodes it: m and p are scitbx.math.divmod(code, 10) (the multiple of ten
// nearest, a half to the even one), then p, 0 for m = -1, p fv(m) or p (fv(-m) - 1).
TEST(ShxCards, CodesDecodeOnTheFreeVariables) {
    const std::vector<float> fvar{0.35f, 0.8f, 0.3f};
    const struct {
        double code;
        int missing;
        float value;
    } cases[] = {{11.0, 0, 1.0f},   {10.5, 0, 0.5f},   {9.75, 0, -0.25f}, {0.25, 0, 0.25f},  {-0.5, 0, -0.5f},
                 {21.0, 0, 0.8f},   {-21.0, 0, 0.2f},  {20.5, 0, 0.4f},   {-30.5, 0, 0.35f}, {-11.0, 0, 0.0f},
                 {15.0, 0, -4.0f},  {25.0, 0, 4.0f},   {30.0, 0, 0.0f},   {41.0, 4, 7.0f},   {-121.0, 12, 7.0f}};
    for (const auto& c : cases) {
        float v = 7.0f;
        EXPECT_EQ(SF::Shx_Decode(c.code, fvar, 3, v), c.missing) << c.code;
        EXPECT_NEAR(v, c.value, 1e-6) << c.code;
    }
    EXPECT_EQ(SF::Shx_Split_Code(-31.5).m, -3);
    EXPECT_DOUBLE_EQ(SF::Shx_Split_Code(-31.5).p, -1.5);
}

// PART n sof gives its atoms sof (in any part but 0, and but a sof of 0) until the next PART
// card; coordinates and U are decoded as the occupancy; a free variable the values lack refuses
// the lines, naming the atom and the card that gives its code.
TEST(ShxAtoms, PartCardsAndFreeVariables) {
    const std::vector<std::string> species{"C", "H"};
    const std::vector<float> fvar{1.0f, 0.8f, 0.3f};
    const std::vector<std::string> lines{
        "PART 1 21", "C1 1 0.1 0.2 0.3 11.0 0.02", "H1 2 0.1 0.25 0.3 31.0 -1.2",
        "PART 2 -21", "C2 1 20.5 0.2 0.3 11.0 0.02", "PART 0 21", "C3 1 0.1 0.2 0.3 31.0 10.03",
        "PART 1 0", "C4 1 0.1 0.2 0.3 -31.0 0.02 0.02 =", "  0.02 0 0 30.5", "PART 0"};
    Atom_Tools::Atom_Set set;
    std::string refusal = "x";
    SF::Scan_Shx_Atoms(lines, 1, all(lines), 3, fvar, species, cubic10(), set, &refusal);
    EXPECT_EQ(refusal, "");
    ASSERT_EQ(set.N_ATOMS, 5);
    const float occ[] = {0.8f, 0.8f, 0.2f, 0.3f, 0.7f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(set.ATOM[static_cast<std::size_t>(i)].OCC, occ[i], 1e-6) << i;
    EXPECT_NEAR(set.ATOM[1].UEQ, 0.024f, 1e-6);
    EXPECT_NEAR(set.ATOM[2].X[0], 0.4f, 1e-6);
    EXPECT_NEAR(set.ATOM[3].UEQ, 0.03f, 1e-6);
    // U12, the last value of the card.
    EXPECT_NEAR(set.ATOM[4].U[3], 0.15f, 1e-6);

    const struct {
        std::vector<std::string> lines;
        std::string refusal;
    } refused[] = {
        {{"C1 1 0.1 0.2 0.3 41.0 0.02"},
         "the card of atom C1 (line 1), occupancy 41.00 names free variable 4, which the FVAR cards do not give (3 "
         "values)"},
        {{"C1 1 0.1 0.2 0.3 11.0 0.02", "PART 2 -51", "C2 1 0.1 0.2 0.3 11.0 0.02"},
         "the card of atom C2 (line 3), occupancy -51.00 of the PART card (line 2) names free variable 5, which the "
         "FVAR cards do not give (3 values)"},
        {{"C1 1 41.5 0.2 0.3 11.0 0.02"},
         "the card of atom C1 (line 1), x 41.50 names free variable 4, which the FVAR cards do not give (3 values)"},
    };
    for (const auto& c : refused) {
        SF::Clear_StructureFile_Error();
        SF::Scan_Shx_Atoms(c.lines, 1, all(c.lines), 3, fvar, species, cubic10(), set, &refusal);
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(set.N_ATOMS, 0);
    }
    SF::Clear_StructureFile_Error();
}

TEST(ShxAtoms, ContinuationOrdersAndCardsAreNotAtoms) {
    const std::vector<std::string> species{"C", "H", "N", "O"};
    const std::vector<float> fvar{1.0f, 0.6f};
    const auto cell = cubic10();
    // 9-word form: U33 U23 U13 U12; 6-word form: occ U11 U22 U33 U23 U13 U12.
    const std::vector<std::string> lines{
        "UNIT 4 8 2 2",
        "FVAR 1.2 0.4 0.5",
        "C1 1 0.1 0.2 0.3 11.0 0.01 0.02 =",
        " 0.03 0.004 0.005 0.006",
        "N1 3 0.1 0.2 0.3 =",
        " 11.0 0.01 0.02 0.03 0.004 0.005 0.006",
        "N2 3 0.1 0.2 0.3 =",
        " 21.0 0.01 0.02 0.03 0.004 0.005 0.006",
    };
    Atom_Tools::Atom_Set set;
    SF::Scan_Shx_Atoms(lines, 1, all(lines), 2, fvar, species, cell, set);
    ASSERT_EQ(set.N_ATOMS, 3);
    const std::array<float, 6> u{0.01f, 0.02f, 0.03f, 0.006f, 0.005f, 0.004f};
    EXPECT_EQ(set.ATOM[0].LABEL, "C1");
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(set.ATOM[0].U[i], u[i], 1e-7) << i;
        EXPECT_NEAR(set.ATOM[1].U[i], u[i], 1e-7) << i;
    }
    EXPECT_NEAR(set.ATOM[0].UEQ, 0.02f, 1e-6);
    EXPECT_FLOAT_EQ(set.ATOM[1].OCC, 1.0f);
    // The continuation beginning 21.0 belongs to its card as well.
    EXPECT_EQ(set.ATOM[2].LABEL, "N2");
    EXPECT_NEAR(set.ATOM[2].OCC, 0.6f, 1e-6);
    EXPECT_EQ(set.ATOM[2].ADP_KIND, "aniso");
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(set.ATOM[2].U[i], u[i], 1e-7) << i;
}

// A card is its lines joined across their "=" ends wherever the lines break, tabs being
// blanks; the U values come out as written (U11 U22 U33 U23 U13 U12 on the card).
TEST(ShxAtoms, CardsJoinedWhereverTheirLinesBreak) {
    const std::vector<std::string> species{"C", "O"};
    const std::vector<float> fvar{1.0f};
    const auto cell = cubic10();
    const std::string pad(60, ' ');
    const std::vector<std::string> lines{
        "REM a remark ending in =",
        "C1    1    0.10000    0.20000    0.30000    11.00000    0.02000    0.03000 =",
        "         0.04000    0.00100    0.00200    0.00300",
        "O1    2    0.30000    0.20000    0.10000    11.00000    0.02000    0.03000    0.04000 =",
        "         0.00100    0.00200    0.00300",
        "O2    2    0.40000    0.25000    0.15000    11.00000    0.02000    0.03000    0.04000    0.00100 =",
        "         0.00200    0.00300",
        "O3\t2\t0.5\t0.25\t0.15\t11.0\t0.02 0.03 0.04 0.001 0.002 0.003",
        "C2 1 0.6 =", "  0.2 =", "  0.3 11.0" + pad + "0.025",
        // Numeric cards whose words would fit an atom card.
        "HKLF 4 1 1 0 0 0 1 0 0 0 1", "SUMP 1 0.001 1 2 1 3", "GRID 1 1 1 1 1 1",
    };
    Atom_Tools::Atom_Set set;
    SF::Clear_StructureFile_Error();
    SF::Scan_Shx_Atoms(lines, 1, all(lines), 1, fvar, species, cell, set);
    EXPECT_FALSE(SF::Err_StructureFile);
    ASSERT_EQ(set.N_ATOMS, 5);
    const std::array<float, 6> u{0.02f, 0.03f, 0.04f, 0.003f, 0.002f, 0.001f};
    const std::array<const char*, 4> labels{"C1", "O1", "O2", "O3"};
    for (int k = 0; k < 4; ++k) {
        const auto& a = set.ATOM[static_cast<std::size_t>(k)];
        EXPECT_EQ(a.LABEL, labels[static_cast<std::size_t>(k)]);
        EXPECT_EQ(a.ADP_KIND, "aniso") << a.LABEL;
        EXPECT_FLOAT_EQ(a.OCC, 1.0f) << a.LABEL;
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(a.U[i], u[i]) << a.LABEL << " " << i;
    }
    EXPECT_EQ(set.ATOM[1].CHEM_SYMBOL, "O");
    EXPECT_FLOAT_EQ(set.ATOM[2].X[0], 0.4f);
    EXPECT_EQ(set.ATOM[4].LABEL, "C2");
    EXPECT_EQ(set.ATOM[4].ADP_KIND, "isotr");
    EXPECT_FLOAT_EQ(set.ATOM[4].X[2], 0.3f);
    EXPECT_FLOAT_EQ(set.ATOM[4].UEQ, 0.025f);
}

// A card cut inside its continuation gives no atom and is named; the atoms around it stay.
TEST(ShxAtoms, CutCardsAreNamed) {
    const std::vector<std::string> species{"C"};
    const std::vector<float> fvar{1.0f};
    const auto cell = cubic10();
    struct Case {
        std::vector<std::string> lines;
        int atoms;
        const char* message;  // "" when the error state stays clear
    };
    const std::vector<Case> cases{
        {{"C1 1 0.1 0.2 0.3 11 0.02", "C22 1 0.1 0.2 0.3 11 0.01 0.02 =", "  0.03 0.001 ="}, 1,
         "The card of atom C22 is cut: the atom is not read"},
        // A line after "=" that begins with no blank is a card of its own, as SHELX reads it.
        {{"C22 1 0.1 0.2 0.3 11 0.01 0.02 =", "C1 1 0.1 0.2 0.3 11 0.02"}, 1,
         "The card of atom C22 is cut: the atom is not read"},
        {{"C22 1 0.1 0.2 0.3 11 0.01 0.02 0.03 =", "", "C1 1 0.1 0.2 0.3 11 0.02"}, 1,
         "The card of atom C22 is cut: the atom is not read"},
        {{"C1 1 0.1 0.2 0.3 11 0.02", "C2 1 0.1 0.2 0.3 11 0.01 0.02 0.03 ="}, 1,
         "The card of atom C2 is cut: the atom is not read"},
        {{"C21 1 0.1 0.2 0.3 11 0.01 0.02 =", "C22 1 0.1 0.2 0.3 ="}, 0,
         "The cards of 2 atoms are cut (the first: C21): they are not read"},
        // Not an atom card: nothing to name.
        {{"DFIX 1.5 C1 C2 =", "  C3 C4", "C1 1 0.1 0.2 0.3 11 0.02"}, 1, ""},
    };
    for (const Case& c : cases) {
        Atom_Tools::Atom_Set set;
        SF::Clear_StructureFile_Error();
        SF::Scan_Shx_Atoms(c.lines, 1, all(c.lines), 1, fvar, species, cell, set);
        EXPECT_EQ(set.N_ATOMS, c.atoms) << c.lines[0];
        if (c.atoms > 0) {
            EXPECT_EQ(set.ATOM.back().LABEL, "C1") << c.lines[0];
        }
        EXPECT_EQ(SF::Err_StructureFile, *c.message != 0) << c.lines[0];
        EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess), c.message) << c.lines[0];
    }

    // The structure reader reports it too and completes the atoms it read.
    const std::vector<std::string> lines{"CELL 0.71 10 10 10 90 90 90", "LATT 1", "SFAC C",
                                         "C1 1 0.1 0.2 0.3 11 0.02", "C2 1 0.1 0.2 0.3 11 0.01 0.02 =", "HKLF 4"};
    CellMetrics_Tools::Cell_Type structure_cell;
    SpaceGroup_Tools::SpaceGroup_Record spg;
    Atom_Tools::Atom_Set atoms;
    SF::Clear_StructureFile_Error();
    SF::Read_Shx_Structure(lines, all(lines), structure_cell, spg, atoms);
    EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess), "The card of atom C2 is cut: the atom is not read");
    ASSERT_EQ(atoms.N_ATOMS, 1);
    EXPECT_EQ(atoms.ATOM[0].MULT, 2);
    EXPECT_NEAR(atoms.ATOM[0].BISO, 0.02f * SF::B_Over_U, 1e-4);
}

// A card SHELX reads as an atom, before HKLF or END, whose SFAC number names no species, whose
// words fit no atom form or whose values are no numbers refuses the lines: no atom, and the card
// named. After END (the difference peaks, read on request), or an instruction, is no such card.
TEST(ShxAtoms, AnAtomCardSHELXCannotBuildRefusesTheLines) {
    const std::vector<std::string> species{"C", "H", "F", "N"};
    const std::vector<float> fvar{1.0f};
    const auto cell = cubic10();
    struct Case {
        std::string card;
        const char* refusal;  // "" when the lines are read
        int atoms;
    };
    const std::vector<Case> cases{
        {"C1 5 0.20604 0.45735 -0.10937 11.0 0.02242", "the card of atom C1 (line 2), SFAC number 5 names none of the 4 species of the SFAC card", 0},
        {"C1 0 0.20604 0.45735 -0.10937 11.0 0.02242", "the card of atom C1 (line 2), SFAC number 0 names none of the 4 species of the SFAC card", 0},
        {"C1 ? 0.20604 0.45735 -0.10937 11.0 0.02242", "the card of atom C1 (line 2), SFAC number ? names none of the 4 species of the SFAC card", 0},
        {"C1 -1 0.20604 0.45735 -0.10937", "the card of atom C1 (line 2), SFAC number -1 names none of the 4 species of the SFAC card", 0},
        // Cut across its "=": the card is read whole.
        {"C1 9 0.20604 0.45735 =\n -0.10937 11.0 0.02242", "the card of atom C1 (line 2), SFAC number 9 names none of the 4 species of the SFAC card", 0},
        // Instructions, a residue suffix and a remark are no atoms whatever their numbers.
        {"DISP $C 0.0033 0.0016 9.4", "", 2},
        {"SADI_CCO 0.02 0.1 0.2 0.3", "", 2},
        {"REMARK 0 0.1 0.2 0.3", "", 2},
        {"EQIV $1 -x+1, -y, -z", "", 2},
        // A card read as an atom that fits no atom form, or whose values are no numbers, whatever
        // its lines.
        {"C1 ? x y z", "the card of atom C1 (line 2), SFAC number ? names none of the 4 species of the SFAC card", 0},
        {"C1 1 x y z", "the card of atom C1 (line 2), x = x is no number", 0},
        {"C1 1 0.1 0.2 0.3 11.0 0.02 0.5a", "the card of atom C1 (line 2), peak height = 0.5a is no number", 0},
        {"C1 1 0.1 0.2 0.3 11.0 0.02 0.03 0.04", "the card of atom C1 (line 2), 9 words: an atom card holds 5 to 8, or 12 with six U values", 0},
        {"C1 1 0.1 0.2 0.3 11.0 0.02 0.03 =\n 0.04 0.05", "the card of atom C1 (line 2), 10 words: an atom card holds 5 to 8, or 12 with six U values", 0},
        {"C1 1 0.1", "the card of atom C1 (line 2), 3 words: an atom card holds 5 to 8, or 12 with six U values", 0},
        // A Q peak of a solution program, its height after U, is an atom.
        {"Q1 1 0.1 0.2 0.3 11.0 0.02 1.5", "", 3},
        // After END.
        {"END\nQ1 5 0.1 0.2 0.3 11.0 0.05 1.2", "", 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines{"N3 4 0.22193 0.43032 0.12983 11.0 0.02"};
        for (std::size_t from = 0;;) {
            const std::size_t nl = c.card.find('\n', from);
            lines.push_back(c.card.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
            if (nl == std::string::npos) break;
            from = nl + 1;
        }
        lines.push_back("C3 1 0.22193 0.43032 0.12983 11.0 0.02");
        Atom_Tools::Atom_Set set;
        std::string refusal = "left";
        SF::Clear_StructureFile_Error();
        SF::Scan_Shx_Atoms(lines, 1, all(lines), 1, fvar, species, cell, set, &refusal);
        EXPECT_EQ(refusal, c.refusal) << c.card;
        EXPECT_EQ(set.N_ATOMS, c.atoms) << c.card;
        EXPECT_EQ(SF::Err_StructureFile, *c.refusal != 0) << c.card;
        if (*c.refusal != 0) {
            std::string said = c.refusal;
            said[0] = 'T';
            EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess), said);
        }
    }
}

// The lines of a file cut before its ending cards, and the lattice codes SHELX knows.
TEST(ShxCards, CutFilesAndLatticeCodes) {
    EXPECT_EQ(SF::Shx_Cut_Fault(std::vector<std::string>{"TITL", "SFAC C", "C1 1 0.1 0.2 0.3 11 0.02", "HKLF 4"}), "");
    EXPECT_EQ(SF::Shx_Cut_Fault(std::vector<std::string>{"TITL", "C1 1 0.1 0.2 0.3 11 0.02", " end"}), "");
    // A file ends at its END, HKLF or last line: only a card stopped inside itself (its "=" with
    // no continuation, or an atom's words fitting no atom form) cuts it.
    const std::string cut = " before any HKLF or END card: it is cut";
    const std::string read = " without an HKLF or END card: it is read to its last line";
    const struct {
        std::vector<std::string> lines;
        std::string cut, missing;
    } ends[] = {
        {{"TITL", "REM HKLF 4", "C1 1 0.1 0.2 0.3 11 0.02 0.03 =", " 0.04 0.0", ""},
         "the file ends at line 4, in the card C1," + cut, ""},
        {{"TITL", "C1 1 0.1 0.2 0.3 11 0.02 0.03 ="}, "the file ends at line 2, in the card C1," + cut, ""},
        {{"TITL", "C1 1 0.1 0.2"}, "the file ends at line 2, in the card C1," + cut, ""},
        {{"TITL", "SAME C1 C2 ="}, "the file ends at line 2, in the card SAME," + cut, ""},
        {{"TITL", "C1 1 0.1 0.2 0.3 11 0.02"}, "", "the file ends at line 2, in the card C1," + read},
        {{"TITL", "C1 1 0.1 0.2 0.3 11 0.02 0.03 =", " 0.04 0.0 0.0 0.0", "", "  "}, "",
         "the file ends at line 3, in the card C1," + read},
        {{"TITL", "C1 1 0.1 0.2 0.3 11 0.02", "AFIX 0"}, "", "the file ends at line 3, in the card AFIX," + read},
        {{"TITL", "C1 1 0.1 0.2 0.3 11 0.02", "HKLF 4"}, "", ""},
        {{}, "the file holds no card: it is cut", ""},
    };
    for (const auto& e : ends) {
        EXPECT_EQ(SF::Shx_Cut_Fault(e.lines), e.cut) << e.lines.size();
        EXPECT_EQ(SF::Shx_Missing_End(e.lines), e.missing) << e.lines.size();
    }
    for (int latt = -7; latt <= 7; ++latt) EXPECT_EQ(SF::Shx_Latt_Fault(latt).empty(), latt != 0) << latt;
    EXPECT_EQ(SF::Shx_Latt_Fault(9), "9 is no lattice code (1 to 7, or -1 to -7 without a centre of symmetry)");
    EXPECT_EQ(SF::Shx_Latt_Fault(-9), "-9 is no lattice code (1 to 7, or -1 to -7 without a centre of symmetry)");
}

// A card copied whole: its continuation lines with it (their leading blanks kept), the line after
// it next; an "=" that no line continues is left out (a comment after it kept), and a line that
// held only that "=" goes; a remark keeps its "=", which continues nothing.
TEST(ShxCards, CardLinesAsAWriterCopiesThem) {
    using Lines = std::vector<std::string>;
    const struct {
        Lines file;
        int at;
        Lines card;
        int end;
    } cases[] = {
        {{"FVAR 0.35838 =", "   0.87977 0.5", "C1 1 0.1 0.2 0.3 11 0.02"}, 1, {"FVAR 0.35838 =", "   0.87977 0.5"}, 2},
        {{"L.S. 4 =", "", "PLAN  20"}, 1, {"L.S. 4"}, 1},
        {{"L.S. 4 =   ", "PLAN  20"}, 1, {"L.S. 4"}, 1},
        {{"L.S. 4 = ! cycles", "PLAN  20"}, 1, {"L.S. 4 ! cycles"}, 1},
        {{"EXYZ N3 =", "   C3 =", "   =", "PLAN 20"}, 1, {"EXYZ N3 =", "   C3"}, 3},
        {{"FVAR 1.0 =", "   ="}, 1, {"FVAR 1.0"}, 2},
        {{"REM a remark =", "   not its continuation"}, 1, {"REM a remark ="}, 1},
        {{"TITL", "SFAC C H =", "\tN O", "UNIT 1 2 3 4"}, 2, {"SFAC C H =", "\tN O"}, 3},
        // Closed to the end: every "=" left open goes in its turn, a line then last included,
        // and a continuation left with its comment alone keeps the blank that makes it one.
        {{"=", " ="}, 1, {""}, 2},
        {{"WGHT 0.05 0.3 = =", "END"}, 1, {"WGHT 0.05 0.3"}, 1},
        {{"WGHT 0.05 0.3 = =", " =!c"}, 1, {"WGHT 0.05 0.3 = =", " !c"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file[static_cast<std::size_t>(c.at - 1)]);
        int end = 0;
        const Lines card = SF::Shx_Card_Lines(c.file, c.at, &end);
        EXPECT_EQ(card, c.card);
        EXPECT_EQ(end, c.end);
        // The copy of the copy is the copy.
        EXPECT_EQ(SF::Shx_Card_Lines(card, 1), card);
    }
}

TEST(ShxAtoms, RidingAtomsTakeTheirParentsEquivalentU) {
    const std::vector<std::string> species{"C", "H"};
    const std::vector<float> fvar{1.0f};
    const auto cell = cubic10();
    const std::vector<std::string> lines{
        "H0 2 0.1 0.2 0.3 11.0 -1.2",         // nothing before it: stays
        "C1 1 0.1 0.2 0.3 11.0 0.02 0.02 =", " 0.02 0 0 0",
        "H1A 2 0.1 0.2 0.3 11.0 -1.2",
        "H1B 2 0.1 0.2 0.3 11.0 -1.5",        // parent C1, not H1A
        "H1C 2 0.1 0.2 0.3 11.0 -0.2",        // out of the riding range
        "O1 1 0.1 0.2 0.3 11.0 0.03",
        "H2 2 0.1 0.2 0.3 11.0 -1.2",         // isotropic parent: its U
    };
    Atom_Tools::Atom_Set set;
    SF::Scan_Shx_Atoms(lines, 1, all(lines), 1, fvar, species, cell, set);
    ASSERT_EQ(set.N_ATOMS, 7);
    EXPECT_FLOAT_EQ(set.ATOM[0].UEQ, -1.2f);
    EXPECT_NEAR(set.ATOM[2].UEQ, 0.024f, 1e-6);
    EXPECT_NEAR(set.ATOM[2].BISO, 0.024f * SF::B_Over_U, 1e-4);
    EXPECT_NEAR(set.ATOM[3].UEQ, 0.03f, 1e-6);
    EXPECT_FLOAT_EQ(set.ATOM[4].UEQ, -0.2f);
    EXPECT_NEAR(set.ATOM[6].UEQ, 0.036f, 1e-6);
}

TEST(ShxStructure, GeneratorsFromLattAndSymm) {
    struct Case {
        std::vector<std::string> cards;
        int number, multiplicity;
    };
    const std::vector<Case> cases{
        {{"LATT -1"}, 1, 1},
        {{"LATT 1"}, 2, 2},
        {{"LATT -4", "SYMM -X,-Y,Z", "SYMM -X,Y,-Z"}, 22, 16},
        {{"LATT 2", "SYMM -X,-Y,Z"}, 0, 8},
        {{"LATT 1", "SYMM 0.5-X,0.5+Y,0.5-Z"}, 14, 4},
        // A card read across its "=": closed by it before an empty line, or going on.
        {{"LATT 1", "SYMM 0.5-X,0.5+Y,0.5-Z =", ""}, 14, 4},
        {{"LATT 1", "SYMM 0.5-X, 0.5+Y, =", "   0.5-Z"}, 14, 4},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines{"TITL t", "CELL 0.71 10 10 10 90 90 90"};
        lines.insert(lines.end(), c.cards.begin(), c.cards.end());
        lines.push_back("SFAC C");
        lines.push_back("C1 1 0.1 0.2 0.3 11.0 0.02");
        lines.push_back("END");
        CellMetrics_Tools::Cell_Type cell;
        SpaceGroup_Tools::SpaceGroup_Record spg;
        Atom_Tools::Atom_Set atoms;
        SF::Clear_StructureFile_Error();
        SF::Read_Shx_Structure(lines, all(lines), cell, spg, atoms);
        EXPECT_EQ(spg.GENERAL_MULTIPLICITY, c.multiplicity) << c.cards[0];
        if (c.number > 0) {
            EXPECT_EQ(spg.SG_NUMBER, c.number) << c.cards[0];
        }
        ASSERT_EQ(atoms.N_ATOMS, 1);
        EXPECT_EQ(atoms.ATOM[0].MULT, c.multiplicity);
        EXPECT_NEAR(atoms.ATOM[0].BISO, 0.02f * SF::B_Over_U, 1e-4);
    }
}

// A LATT card out of SHELX's order is read where it stands: above CELL or ZERR, or below the
// SYMM cards, which it then hides none of (LATT -1 with the 21 axis gives P 1 21 1, as cctbx
// reads it).
TEST(ShxStructure, TheLatticeCardIsReadWhereItStands) {
    struct Case {
        std::vector<std::string> head;
        int number, multiplicity, latt_line;
    };
    const std::string cell = "CELL 0.71 10 11 12 90 95 90", zerr = "ZERR 4 0 0 0 0 0 0", symm = "SYMM 0.5-X,0.5+Y,0.5-Z";
    const std::vector<Case> cases{
        // 0: the 21 axis off the table's origin gives no table number.
        {{"TITL t", cell, "LATT -1", zerr, symm}, 0, 2, 3},
        {{"TITL t", "LATT -1", cell, zerr, symm}, 0, 2, 2},
        {{"LATT -1", "TITL t", cell, zerr, symm}, 0, 2, 1},
        {{"TITL t", cell, zerr, symm, "LATT 1"}, 14, 4, 5},
        {{"TITL t", cell, zerr, symm}, 14, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head[c.latt_line > 0 ? c.latt_line - 1 : 0]);
        std::vector<std::string> lines = c.head;
        for (const char* l : {"SFAC C", "C1 1 0.1 0.2 0.3 11.0 0.02", "END"}) lines.push_back(l);
        CellMetrics_Tools::Cell_Type structure_cell;
        SpaceGroup_Tools::SpaceGroup_Record spg;
        Atom_Tools::Atom_Set atoms;
        SF::Clear_StructureFile_Error();
        SF::Read_Shx_Structure(lines, all(lines), structure_cell, spg, atoms);
        EXPECT_EQ(spg.SG_NUMBER, c.number);
        EXPECT_EQ(spg.GENERAL_MULTIPLICITY, c.multiplicity);
        EXPECT_EQ(spg.CENTRE_CODE, c.multiplicity == 4 ? 2 : 1);  // with or without the inversion
        ASSERT_EQ(atoms.N_ATOMS, 1);
        // The scan alone, and the line of the card it read.
        int first = 3, latt = 0, n_ops = 0, latt_line = -1;
        std::vector<std::string> ops(4);
        std::string fault;
        SF::Scan_Shx_Lattice(lines, first, all(lines), latt, &fault, n_ops, ops, SF::Card_Rule::First_Word, &latt_line);
        EXPECT_EQ(latt_line, c.latt_line);
        EXPECT_EQ(n_ops, 1);
        EXPECT_TRUE(fault.empty());
    }
}

TEST(ShxStructure, CardsAreFoundByTheirFirstWordAndAreNeverAtoms) {
    // Without FVAR the atoms are scanned from SFAC: the UNIT card looks like a 5-word atom of
    // species 4, and a REM text holding "cell" must not hide the CELL card.
    const std::vector<std::string> lines{"TITL t", "REM cell from the diffractometer", "CELL 0.71 8 9 10 90 95 90",
                                         "LATT -1", "SFAC C H N O", "UNIT 4 8 2 2",
                                         "O1 4 0.1 0.2 0.3 11.0 0.02", "HKLF 4", "END"};
    CellMetrics_Tools::Cell_Type cell;
    SpaceGroup_Tools::SpaceGroup_Record spg;
    Atom_Tools::Atom_Set atoms;
    SF::Clear_StructureFile_Error();
    SF::Read_Shx_Structure(lines, all(lines), cell, spg, atoms);
    EXPECT_FLOAT_EQ(cell.cell[0], 8.0f);
    EXPECT_FLOAT_EQ(cell.ang[1], 95.0f);
    ASSERT_EQ(atoms.N_ATOMS, 1);
    EXPECT_EQ(atoms.ATOM[0].LABEL, "O1");
    EXPECT_EQ(atoms.ATOM[0].CHEM_SYMBOL, "O");
}

TEST(ShxStructure, Thpp) {
    const auto image = load("thpp.ins");
    ASSERT_EQ(image.nlines, 59);
    CellMetrics_Tools::Cell_Type cell;
    SpaceGroup_Tools::SpaceGroup_Record spg;
    Atom_Tools::Atom_Set atoms;
    SF::Clear_StructureFile_Error();
    SF::Read_Shx_Structure(image.line, image.nlines, cell, spg, atoms);
    const std::array<float, 6> abc{6.9196f, 14.5749f, 9.7248f, 90, 90.637f, 90};
    const std::array<float, 6> esd{0.0001f, 0.0002f, 0.0001f, 0, 0.001f, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(cell.cell[i], abc[i], 1e-4);
        EXPECT_NEAR(cell.ang[i], abc[i + 3], 1e-4);
        EXPECT_NEAR(cell.cell_std[i], esd[i], 1e-7);
        EXPECT_NEAR(cell.ang_std[i], esd[i + 3], 1e-7);
    }
    EXPECT_EQ(spg.SG_NUMBER, 14);
    EXPECT_EQ(base::trim(spg.HM_SYMBOL), "P 1 21/n 1");
    EXPECT_EQ(spg.GENERAL_MULTIPLICITY, 4);
    ASSERT_EQ(atoms.N_ATOMS, 18);
    int beta = 0;
    for (const auto& a : atoms.ATOM) {
        beta += a.U_KIND == "beta";
        EXPECT_EQ(a.MULT, 4) << a.LABEL;
    }
    EXPECT_EQ(beta, 16);
    auto atom = [&](const std::string& label) -> const Atom_Tools::Atom_Record& {
        for (const auto& a : atoms.ATOM)
            if (a.LABEL == label) return a;
        ADD_FAILURE() << label;
        return atoms.ATOM[0];
    };
    EXPECT_EQ(atoms.ATOM[0].LABEL, "F1");
    EXPECT_EQ(atoms.ATOM[17].LABEL, "C3");
    EXPECT_NEAR(atom("F1").OCC, 1.0f, 1e-6);
    EXPECT_NEAR(atom("N3").OCC, 0.5f, 1e-6);
    EXPECT_NEAR(atom("C7a").OCC, 0.87977f, 1e-5);
    EXPECT_NEAR(atom("C7b").OCC, 0.12023f, 1e-5);
    EXPECT_NEAR(atom("C3").OCC, 0.5f, 1e-6);
    const auto& f1 = atom("F1");
    EXPECT_NEAR(f1.UEQ, 0.028171f, 2e-6);
    EXPECT_NEAR(f1.BISO, 2.2243f, 2e-4);
    const std::array<float, 6> b{0.014827f, 0.0027356f, 0.0039746f, -1.7616e-5f, -8.7425e-4f, -1.0599e-3f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(f1.U[i], b[i], std::abs(b[i]) * 1e-4) << i;
    EXPECT_NEAR(atom("N3").UEQ, 0.02131f, 1e-6);
    EXPECT_NEAR(atom("N3").BISO, 1.6826f, 1e-4);
    EXPECT_FALSE(SF::Err_StructureFile);
}

// Defective copies of thpp.ins give no atoms and no group, and the error state says why: a cell
// or lattice SHELX refuses, a SYMM card that is no operator, an atom card naming no species, fitting no atom form or with a value
// that is no number, a file cut before its end.
TEST(ShxStructure, DefectiveFilesGiveNothing) {
    const auto image = load("thpp.ins");
    struct Case {
        std::string from, to;  // the text of the file changed
        const char* message;
        std::size_t lines = 0;  // the lines kept when the file is cut
    };
    const std::vector<Case> cases{
        {"CELL 0.71073 6.9196 14.5749", "CELL 0.71073 6.9196 0", "The CELL card, b = 0: a length must be above 0"},
        {"9.7248 90 90.637 90", "9.7248 90 180 90", "The CELL card, beta = 180: an angle must lie between 0 and 180 degrees"},
        {"LATT 1", "LATT -9", "The LATT card, -9 is no lattice code (1 to 7, or -1 to -7 without a centre of symmetry)"},
        {"CELL 0.71073 ", "CELL ", "No CELL card with the wavelength and six cell parameters"},
        {"C1    1", "C1    5", "The card of atom C1 (line 37), SFAC number 5 names none of the 4 species of the SFAC card"},
        {"0.20604", "0.2a604", "The card of atom C1 (line 37), x = 0.2a604 is no number"},
        {"0.45735", "0.4a735", "The card of atom C1 (line 37), y = 0.4a735 is no number"},
        {"0.02242", "0.0a242", "The card of atom C1 (line 37), U11 = 0.0a242 is no number"},
        {"0.02131", "0.0a131", "The card of atom N3 (line 26), U = 0.0a131 is no number"},
        // C1's first line alone (its continuation after it a line of numbers, no atom).
        {"0.02167  0.01778 =", "0.02167  0.01778",
         "The card of atom C1 (line 37), 9 words: an atom card holds 5 to 8, or 12 with six U values"},
        {" -0.00389 -0.00127  0.00281", " -0.00389 -0.00127",
         "The card of atom C1 (line 37), 11 words: an atom card holds 5 to 8, or 12 with six U values"},
        {" -0.00389 -0.00127  0.00281", " -0.00389 -0.00127  0.00281 1 2",
         "The card of atom C1 (line 37), more than 12 words: an atom card holds 5 to 8, or 12 with six U values"},
        {"-0.10937  11.00000  0.02242  0.02167  0.01778 =", "",
         "The card of atom C1 (line 37), 4 words: an atom card holds 5 to 8, or 12 with six U values"},
        {"LATT 1", "LATT", "The LATT card, no lattice code is given (1 to 7, or -1 to -7 without a centre of symmetry)"},
        {"LATT 1", "LATT x", "The LATT card, x is no lattice code (1 to 7, or -1 to -7 without a centre of symmetry)"},
        {"0.5-Z", "0.5-Q",
         "The SYMM card of line 5: 0.5-X,0.5+Y,0.5-Q is no symmetry operator (its third part '0.5-Q' is no sum of x, "
         "y, z and numbers)"},
        {"0.5-X,0.5+Y,0.5-Z", "0.5-X,0.5+Y", "The SYMM card of line 5: 0.5-X,0.5+Y is no symmetry operator (it has 2 "
                                             "parts, not 3)"},
        // Cut inside C1's card: the continuation its first line asks for is not there.
        {"0.02242  0.02167  0.01778 =", "0.02242  0.02167  0.01778 =",
         "The file ends at line 37, in the card C1, before any HKLF or END card: it is cut", 37},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = test_support::changed_lines(
            std::vector<std::string>(image.line.begin(), image.line.begin() + image.nlines), c.from, c.to);
        ASSERT_FALSE(lines.empty()) << c.from;
        if (c.lines > 0) lines.resize(c.lines);
        CellMetrics_Tools::Cell_Type cell;
        SpaceGroup_Tools::SpaceGroup_Record spg;
        Atom_Tools::Atom_Set atoms;
        SF::Clear_StructureFile_Error();
        SF::Read_Shx_Structure(lines, static_cast<int>(lines.size()), cell, spg, atoms);
        EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess), c.message) << c.to;
        EXPECT_EQ(atoms.N_ATOMS, 0) << c.to;
        EXPECT_EQ(spg.GENERAL_MULTIPLICITY, 0) << c.to;
    }
}

TEST(ShxStructure, SucroseAndShelxd) {
    {
        const auto image = load("sucrose_p1.res");
        ASSERT_EQ(image.nlines, 242);
        CellMetrics_Tools::Cell_Type cell;
        SpaceGroup_Tools::SpaceGroup_Record spg;
        Atom_Tools::Atom_Set atoms;
        SF::Clear_StructureFile_Error();
        SF::Read_Shx_Structure(image.line, image.nlines, cell, spg, atoms);
        EXPECT_EQ(spg.SG_NUMBER, 1);
        EXPECT_EQ(spg.GENERAL_MULTIPLICITY, 1);
        ASSERT_EQ(atoms.N_ATOMS, 90);
        int aniso = 0, riding = 0;
        for (const auto& a : atoms.ATOM) {
            aniso += a.ADP_KIND == "aniso";
            riding += a.CHEM_SYMBOL == "H";
        }
        EXPECT_EQ(aniso, 46);
        EXPECT_EQ(riding, 44);
        const auto& h1a = atoms.ATOM[1];
        EXPECT_EQ(h1a.LABEL, "H1a");
        EXPECT_NEAR(atoms.ATOM[0].UEQ, 0.044243f, 2e-6);
        EXPECT_NEAR(h1a.UEQ, 0.066365f, 3e-6);
        EXPECT_NEAR(h1a.BISO, 5.2400f, 3e-4);
        EXPECT_FLOAT_EQ(atoms.ATOM[0].X[0], -0.70791f);
    }
    {
        const auto image = load("shelx.ins");
        ASSERT_EQ(image.nlines, 13);
        CellMetrics_Tools::Cell_Type cell;
        SpaceGroup_Tools::SpaceGroup_Record spg;
        Atom_Tools::Atom_Set atoms;
        SF::Clear_StructureFile_Error();
        SF::Read_Shx_Structure(image.line, image.nlines, cell, spg, atoms);
        EXPECT_NEAR(cell.cell[0], 87.8432f, 1e-3);
        EXPECT_NEAR(cell.cell[2], 209.866f, 1e-3);
        EXPECT_NEAR(cell.ang[1], 99.2821f, 1e-4);
        EXPECT_FLOAT_EQ(cell.cell_std[0], 0.0f);
        EXPECT_EQ(base::trim(spg.HM_SYMBOL), "P 1 21 1");
        EXPECT_EQ(atoms.N_ATOMS, 0);
        EXPECT_FALSE(SF::Err_StructureFile);
    }
}
