// Contents of the bond-valence record tables: keys, order, the fully known rows, look-ups and
// the invariants every cell keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "zanf/BondValence_Tables.h"

using namespace BondValence_Tables;

namespace {

// Checks the contents of four record tables against values written out in the tests. The fixture
// fills all four tables before a test and frees them afterwards, so pointers taken from row() are
// good only within one test. Rows count from 1 and find() answers 0 for an unknown key, while the
// per-anion arrays inside a record count from 0, so a column from anion_column() needs 1
// subtracted. Two helpers compare a whole row and also demand the default in the cells a test
// leaves out. Further tests walk whole tables for key order, value ranges and agreement between
// tables.
class BondValenceRows : public ::testing::Test {
protected:
    void SetUp() override {
        Fill_Species_Table();
        Fill_SoftCation_Table();
        Fill_BV_Param_Table();
        Fill_SoftBV_Param_Table();
    }
    void TearDown() override {
        Free_Species_Table();
        Free_SoftCation_Table();
        Free_BV_Param_Table();
        Free_SoftBV_Param_Table();
    }
};

// ---- Bond-valence parameters --------------------------------------------------------------

struct Cell {
    // Matched through anion_column(), so trailing blanks may be left off. A symbol that it does
    // not know gives column 0, which equals no k in the row check, and the entry would then have
    // no effect on the expected row.
    const char* anion;
    float d0, B0;
    int ref;
};

// Compares all anion columns of row i, not just those in cells. The key must be given in its
// stored, blank-padded form, such as "U+2 ", since Symb is compared as it stands. The ASSERT
// leaves this helper only; the calling test goes on with its next row.
void expect_bv_row(int i, std::string_view key, const std::vector<Cell>& cells) {
    const BV_Param_Record* r = BV_Param_Table.row(i);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Symb, key) << i;
    for (int k = 1; k <= Num_Anions; ++k) {
        // A pair without a parameter is expected to hold d0 = 0, B0 = 0.37 and reference 0. B0 is
        // not zero there, so it cannot be used to tell whether a pair is present.
        Cell want{"", 0.0f, 0.37f, 0};
        for (const Cell& c : cells)
            if (anion_column(c.anion) == k) want = c;
        const std::size_t j = static_cast<std::size_t>(k - 1);
        // Exact float comparison is intended: both sides should be the same decimal rounded to
        // float, so a value that is merely close counts as wrong.
        EXPECT_EQ(r->d0[j], want.d0) << key << " " << anion_symbol(k);
        EXPECT_EQ(r->B0[j], want.B0) << key << " " << anion_symbol(k);
        EXPECT_EQ(r->Ref[j], want.ref) << key << " " << anion_symbol(k);
    }
}

// The order is by character code, where '+' comes before the letters, so "B+3 " stands ahead of
// keys such as "BA+2". The strict comparison also rules out duplicates among the rows it covers.
TEST_F(BondValenceRows, BVParamKeysInTheirOrder) {
    int prev = 0;
    for (int i = 1; i <= Num_BV_Params; ++i) {
        const std::string_view key = BV_Param_Table.row(i)->Symb;
        EXPECT_EQ(key.size(), Symb_Length) << i;
        // Ascending by character code, except row 43, which repeats row 38's key.
        if (i != 43 && prev != 0) {
            EXPECT_LT(BV_Param_Table.row(prev)->Symb, key) << i;
        }
        // Row 43 must not become the predecessor: prev stays at 42, so row 44 is checked as "CL+7"
        // < "CM+3" and the chain continues unbroken past the repeated key.
        if (i != 43) prev = i;
    }
    EXPECT_EQ(BV_Param_Table.row(43)->Symb, "CF+3");
    EXPECT_EQ(BV_Param_Table.row(42)->Symb, "CL+7");
    EXPECT_EQ(BV_Param_Table.row(44)->Symb, "CM+3");
}

// Every column missing from a list is asserted to be empty, so giving a row a new parameter means
// extending its list here as well.
TEST_F(BondValenceRows, BVParamRowsGivenInFull) {
    expect_bv_row(1, "AC+3", {{"O-2", 2.24f, 0.37f, 2}, {"F-1", 2.13f, 0.37f, 2}, {"CL-1", 2.63f, 0.37f, 2},
                              {"BR-1", 2.75f, 0.40f, 16}});
    expect_bv_row(43, "CF+3", {{"CL-1", 2.45f, 0.37f, 2}});
    expect_bv_row(72, "FE+3", {{"O-2", 1.759f, 0.37f, 1}, {"F-1", 1.679f, 0.37f, 1}, {"CL-1", 2.09f, 0.37f, 2},
                               {"S-2", 2.149f, 0.37f, 1}, {"N-3", 1.815f, 0.37f, 10}});
    expect_bv_row(73, "FE+4", {{"O-2", 1.7656f, 0.41f, 36}, {"S-2", 2.23f, 0.35f, 5}});
    expect_bv_row(75, "FE+9", {{"O-2", 1.74f, 0.38f, 15}, {"BR-1", 2.26f, 0.37f, 2}, {"I-1", 2.47f, 0.37f, 2},
                               {"S-2", 2.16f, 0.37f, 2}, {"SE-2", 2.28f, 0.37f, 2}, {"TE-2", 2.53f, 0.37f, 2},
                               {"N-3", 1.86f, 0.37f, 2}, {"P-3", 2.27f, 0.37f, 2}, {"AS-3", 2.35f, 0.37f, 2},
                               {"H-1", 1.53f, 0.37f, 2}});
    // A row whose single parameter sits in the last column, SE-1, which shows that the sparse
    // columns at the end are filled and that the ones before them stay at their defaults.
    expect_bv_row(76, "GA+1", {{"SE-1", 2.55f, 0.37f, 5}});
    // This row holds two of the limits used by the invariants test below: 0.569 is the smallest d0
    // and 0.94 the largest B0 accepted there.
    expect_bv_row(84, "H+1 ", {{"O-2", 0.569f, 0.94f, 5}, {"F-1", 0.70779f, 0.558f, 34}});
    expect_bv_row(199, "SI+4", {{"S-2", 2.126f, 0.37f, 1}, {"N-3", 1.724f, 0.37f, 1}, {"O-2", 1.624f, 0.37f, 2},
                                {"F-1", 1.58f, 0.37f, 2}, {"CL-1", 2.03f, 0.37f, 2}, {"BR-1", 2.20f, 0.37f, 2},
                                {"I-1", 2.41f, 0.37f, 2}, {"SE-2", 2.26f, 0.37f, 2}, {"TE-2", 2.49f, 0.37f, 2},
                                {"P-3", 2.23f, 0.37f, 2}, {"AS-3", 2.31f, 0.37f, 2}, {"H-1", 1.47f, 0.37f, 2}});
    expect_bv_row(224, "U+2 ", {{"O-1", 2.08f, 0.37f, 5}});
    expect_bv_row(228, "U+6 ", {{"O-2", 2.051f, 0.519f, 18}, {"F-1", 1.98f, 0.40f, 16}, {"CL-1", 2.42f, 0.40f, 16},
                                {"N-3", 1.93f, 0.35f, 5}});
    expect_bv_row(247, "ZR+4", {{"O-2", 1.928f, 0.37f, 1}, {"F-1", 1.846f, 0.37f, 1}, {"CL-1", 2.33f, 0.37f, 2},
                                {"BR-1", 2.48f, 0.37f, 2}, {"I-1", 2.69f, 0.37f, 2}, {"S-2", 2.41f, 0.37f, 2},
                                {"SE-2", 2.53f, 0.37f, 2}, {"TE-2", 2.67f, 0.37f, 2}, {"N-3", 2.11f, 0.37f, 2},
                                {"P-3", 2.52f, 0.37f, 2}, {"AS-3", 2.57f, 0.37f, 2}, {"H-1", 1.79f, 0.37f, 2}});
}

TEST_F(BondValenceRows, BVParamRowsFromTheCompilation) {
    // The first entry listed for the pair wins, whether the carried copy keeps it or not (Ag+1
    // with O-2: 1.842 "a" is listed before the kept 1.805 "b").
    expect_bv_row(2, "AG+1", {{"O-2", 1.842f, 0.37f, 1}, {"S-2", 2.119f, 0.37f, 1}, {"F-1", 1.80f, 0.37f, 2},
                              {"CL-1", 2.09f, 0.37f, 2}});
    // Entries citing sources outside codes 1..31 give nothing: Tc+7 and W+5 have only such
    // entries, and Bi+2, O+2, Sn+3 none at all.
    for (const char* key : {"TC+7", "W+5", "BI+2", "O+2", "SN+3"}) {
        // The look-up takes the short form, so "W+5" finds the row stored as "W+5 ". The assertion
        // has to come before row(i) is dereferenced, because row 0 does not exist and gives a null
        // pointer.
        const int i = BV_Param_Table.find(key);
        ASSERT_NE(i, 0) << key;
        // The stored key is passed instead of the short one because the helper compares keys
        // exactly. With an empty list, all cells must hold the defaults.
        expect_bv_row(i, BV_Param_Table.row(i)->Symb, {});
    }
}

TEST_F(BondValenceRows, BVParamLookUps) {
    struct Case {
        const char* key;
        int row;
    };
    // Look-ups are case-sensitive, ignore a missing trailing blank and do not cut long keys:
    // "Fe+3" and "FE+3X" both give 0. For the repeated key "CF+3" the first row, 38, is returned,
    // so row 43 can be reached by number only.
    const Case cases[] = {{"FE+3", 72}, {"Fe+3", 0}, {"B+3", 18}, {"B+3 ", 18}, {"FE+5", 0}, {"FE+9", 75},
                          {"CF+3", 38}, {"NH+1", 129}, {"O+2", 139}, {"W+9 ", 238}, {"", 0}, {"FE+3X", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(BV_Param_Table.find(c.key), c.row) << c.key;
    }
    EXPECT_EQ(BV_Param_Table.row(18)->Symb, "B+3 ");

    // A known cation with an anion it has no parameter for: the row exists, d0 and the reference
    // are 0, yet B0 reads 0.37. Callers have to test d0 or the reference to see that the pair is
    // absent.
    const BV_Param_Record& fe = *BV_Param_Table.row(72);
    const std::size_t iodide = static_cast<std::size_t>(anion_column("I-1") - 1);
    EXPECT_EQ(fe.d0[iodide], 0.0f);
    EXPECT_EQ(fe.B0[iodide], 0.37f);
    EXPECT_EQ(fe.Ref[iodide], 0);

    // The O-1 column has a parameter for U+2 only, the SE-1 column for four rows.
    int o1 = 0, se1 = 0;
    for (int i = 1; i <= Num_BV_Params; ++i) {
        // Each comparison adds 1 or 0 to its count. Indices 12 and 13 are the 0-based places of
        // columns 13 (O-1) and 14 (SE-1).
        o1 += BV_Param_Table.row(i)->d0[12] != 0.0f;
        se1 += BV_Param_Table.row(i)->d0[13] != 0.0f;
    }
    EXPECT_EQ(o1, 1);
    EXPECT_EQ(se1, 4);
}

TEST_F(BondValenceRows, BVParamEveryCellKeepsTheInvariants) {
    // Keys are written with their padding because they are looked up against r.Symb by exact
    // equality; "W+5" without the blank would not match its row.
    const std::set<std::string_view> without_source = {"BI+2", "O+2 ", "SN+3", "TC+7", "W+5 "};
    for (int i = 1; i <= Num_BV_Params; ++i) {
        const BV_Param_Record& r = *BV_Param_Table.row(i);
        int cells = 0;
        for (std::size_t j = 0; j < Num_Anions; ++j) {
            SCOPED_TRACE(std::string(r.Symb) + " " + std::string(Anion_List[j]));
            // Presence is marked twice, by d0 and by the reference, and the two must agree: either
            // both are 0 or neither is.
            EXPECT_EQ(r.d0[j] == 0.0f, r.Ref[j] == 0);
            if (r.Ref[j] == 0) {
                EXPECT_EQ(r.B0[j], 0.37f);
                // An absent pair stops here, since its d0 of 0 would fail the range checks that
                // follow, and it is not counted in cells.
                continue;
            }
            ++cells;
            // The bounds are tight against rows checked above: H+1 with O-2 has d0 = 0.569 and B0
            // = 0.94, and FE+4 with O-2 has reference 36. A new parameter outside them means
            // widening these limits deliberately.
            EXPECT_GE(r.d0[j], 0.569f);
            EXPECT_LE(r.d0[j], 3.18f);
            EXPECT_GE(r.B0[j], 0.30f);
            EXPECT_LE(r.B0[j], 0.94f);
            EXPECT_GE(r.Ref[j], 1);
            EXPECT_LE(r.Ref[j], 36);
        }
        // Exactly the five listed rows may be empty. Checking both directions catches a row that
        // loses its parameters as well as a listed row that gains one.
        if (without_source.count(r.Symb)) {
            EXPECT_EQ(cells, 0) << r.Symb;
        } else {
            EXPECT_GE(cells, 1) << r.Symb;
        }
    }
}

// ---- Ion species --------------------------------------------------------------------------

TEST_F(BondValenceRows, SpeciesRowsGivenInFull) {
    // Ox_State and Nom_Valence follow the key and can differ: C+2 has 2 and 4, TB+4 has 4 and 3.
    // Rows 182 and 183 carry Z = -1 because they stand for no element, which is why the scan by
    // element further down ends at row 181.
    const std::vector<std::pair<int, Species_Record>> rows = {
        {1, {1, "H+1 ", 1, 1, 1.0079f, 1, 1, 0, 0.37f, 0.0f}},
        {2, {1, "HX+1", 1, 1, 1.008f, 1, 1, 0, 0.37f, 0.0f}},
        {3, {1, "D+1 ", 1, 1, 2.0141f, 1, 1, 0, 0.37f, 0.0f}},
        {7, {6, "C+4 ", 4, 4, 12.0107f, 2, 4, 1, 0.77f, 0.00611f}},
        {8, {6, "C+2 ", 2, 4, 12.0107f, 2, 4, 1, 0.77f, 0.08509f}},
        {12, {8, "O-2 ", -2, -2, 15.9994f, 2, 6, 1, 1.33f, 0.14752f}},
        {13, {8, "OX-2", -2, -2, 15.9994f, 2, 6, 1, 1.33f, 0.14752f}},
        {29, {18, "AR-0", 0, 0, 39.948f, 3, 8, 1, 0.0f, 0.99999f}},
        {51, {26, "FE+3", 3, 3, 55.845f, 4, 8, 2, 1.26f, 0.08271f}},
        {125, {57, "LA+3", 3, 3, 138.906f, 6, 0, 3, 1.81f, 0.065f}},
        {135, {65, "TB+4", 4, 3, 158.9254f, 6, 0, 3, 1.61f, 0.99999f}},
        {182, {-1, "NH+1", 1, 1, 18.04f, 4, 1, 0, 2.1f, 0.06993f}},
        {183, {-1, "DU-1", -1, -1, 1.0079f, 1, 1, 0, 0.0f, 0.0f}},
    };
    for (const auto& [i, want] : rows) {
        EXPECT_EQ(*Species_Table.row(i), want) << i;
    }
    // OX-2 is O-2 under another key.
    Species_Record ox = *Species_Table.row(13);
    // ox is a copy, so renaming it leaves the table alone. With the key made equal, the comparison
    // covers the remaining fields.
    ox.Symb = "O-2 ";
    EXPECT_EQ(ox, *Species_Table.row(12));
}

TEST_F(BondValenceRows, SpeciesKeysElementsAndLookUps) {
    int three = 0;
    std::set<std::string_view> keys;
    for (int i = 1; i <= Num_Species; ++i) {
        const std::string_view key = Species_Table.row(i)->Symb;
        EXPECT_EQ(key.size(), Symb_Length);
        // A blank in the fourth place marks a three-character key such as "H+1 "; 31 of these are
        // expected.
        three += key[3] == ' ';
        keys.insert(key);
    }
    EXPECT_EQ(three, 31);
    // The set drops duplicates, so equal sizes prove that all species keys differ, unlike the
    // bond-valence table with its repeated "CF+3".
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(Num_Species));

    struct Case {
        const char* key;
        int row;
    };
    // Several anions that have a parameter column have no species row, among them P-3, AS-3, H-1,
    // O-1 and SE-1. The neutral atoms are keyed with "-0", so "AR+0" is not found, and ammonium is
    // found as "NH+1", not "NH4+1".
    const Case cases[] = {{"FE+3", 51}, {"Fe+3", 0}, {"H+1", 1}, {"NH+1", 182}, {"NH4+1", 0}, {"AR-0", 29},
                          {"AR+0", 0}, {"KR-0", 77}, {"DU-1", 183}, {"O-2", 12}, {"CL-1", 28}, {"P-3", 0},
                          {"AS-3", 0}, {"H-1", 0}, {"O-1", 0}, {"SE-1", 0}, {"N-3", 11}, {"TE-2", 116}};
    for (const Case& c : cases) {
        EXPECT_EQ(Species_Table.find(c.key), c.row) << c.key;
    }

    // Rows 1..181: the elements Z = 1, 3-9, 11-60, 62-83, 90, 92 in ascending order; the fields
    // of the element are equal in all its rows, the radius apart from the anion's.
    std::set<int> z_seen;
    std::map<int, const Species_Record*> first;
    int prev_z = 0;
    for (int i = 1; i <= 181; ++i) {
        const Species_Record& r = *Species_Table.row(i);
        EXPECT_GE(r.Z, prev_z) << r.Symb;
        prev_z = r.Z;
        z_seen.insert(r.Z);
        // emplace() keeps an existing entry, so it->second stays the first row seen for this Z and
        // all later rows of the element are measured against that one. The stored pointers refer
        // to table storage and last until the table is freed.
        auto [it, fresh] = first.emplace(r.Z, &r);
        const Species_Record& e = *it->second;
        EXPECT_EQ(r.N_Quantum, e.N_Quantum) << r.Symb;
        EXPECT_EQ(r.Group, e.Group) << r.Symb;
        EXPECT_EQ(r.Block, e.Block) << r.Symb;
        EXPECT_EQ(r.Nom_Valence, e.Nom_Valence) << r.Symb;
        // The radius is compared only between rows on the same side of Ox_State < 0, as anions
        // have their own value (O-2 has 1.33). A radius of 0, as in AR-0, is left out of the
        // comparison.
        if ((r.Ox_State < 0) == (e.Ox_State < 0) && r.Radius != 0.0f && e.Radius != 0.0f) {
            EXPECT_EQ(r.Radius, e.Radius) << r.Symb;
        }
        EXPECT_GE(r.Softness, 0.0f);
        EXPECT_LE(r.Softness, 1.0f);
    }
    // Comparing complete sets catches an extra element as well as a missing one. The gaps are
    // intended: Z = 2, 10, 61, 84 to 89 and 91 have no species row.
    std::set<int> z_want = {1, 90, 92};
    for (int z = 3; z <= 9; ++z) z_want.insert(z);
    for (int z = 11; z <= 60; ++z) z_want.insert(z);
    for (int z = 62; z <= 83; ++z) z_want.insert(z);
    EXPECT_EQ(z_seen, z_want);

    // The soft-parameter relations and the pair energy use the period: 2 for Li and B.
    EXPECT_EQ(Species_Table.row(Species_Table.find("LI+1"))->N_Quantum, 2);
    EXPECT_EQ(Species_Table.row(Species_Table.find("B+3"))->N_Quantum, 2);
    EXPECT_EQ(Species_Table.row(Species_Table.find("U+6"))->N_Quantum, 7);
    EXPECT_EQ(Species_Table.row(Species_Table.find("U+6"))->Mass, 238.03f);
    EXPECT_EQ(Species_Table.row(Species_Table.find("CS+1"))->Radius, 2.46f);
    EXPECT_EQ(Species_Table.row(Species_Table.find("KR-0"))->Softness, 0.99999f);
    EXPECT_EQ(Species_Table.row(Species_Table.find("OS+8"))->Nom_Valence, 8);
    EXPECT_EQ(Species_Table.row(Species_Table.find("FE+2"))->Radius, 1.26f);
}

// ---- Cation soft parameters ---------------------------------------------------------------

TEST_F(BondValenceRows, SoftCationRowsGivenInFull) {
    // Keys are five characters wide here, one more than in the other tables, because "NH4+1" needs
    // them; "H+1  " therefore ends in two blanks.
    const std::vector<std::pair<int, SoftCation_Record>> rows = {
        {1, {"H+1  ", 1.923f, 0.87045f, 4.0f, 1.8858f, 1.12768f, 2.188184f, 33}},
        {6, {"C+2  ", 1.0f, 1.41368f, 5.0f, 2.40553f, 1.03098f, 2.409639f, 33}},
        {7, {"N+5  ", 3.0f, 1.46267f, 5.0f, 6.27677f, 1.16142f, 2.222222f, 33}},
        {9, {"NH4+1", 3.467f, 2.0338f, 6.0f, 0.40537f, 2.45364f, 2.262443f, 33}},
        {13, {"SI+4 ", 4.1f, 1.60817f, 5.0f, 2.8572f, 1.53594f, 2.314815f, 33}},
        {40, {"FE+3 ", 5.733f, 1.7084f, 5.0f, 1.66681f, 1.86647f, 2.380952f, 33}},
        {70, {"RE+3 ", 6.0f, 2.2071f, 6.0f, 0.81067f, 2.33218f, 2.493766f, 33}},
        {71, {"OS+8 ", 5.333f, 1.97728f, 6.0f, 3.71019f, 1.66146f, 1.953125f, 33}},
        {111, {"CS+1 ", 11.79f, 2.25899f, 6.5f, 0.23307f, 3.13121f, 2.386635f, 33}},
        {132, {"W+6  ", 5.688f, 1.90641f, 5.0f, 1.84267f, 1.77713f, 2.493766f, 33}},
    };
    std::set<int> given;
    for (const auto& [i, want] : rows) {
        EXPECT_EQ(*SoftCation_Table.row(i), want) << i;
        given.insert(i);
    }
    // The other rows hold no parameter until the published set is carried.
    for (int i = 1; i <= Num_SoftCations; ++i) {
        if (given.count(i)) continue;
        const SoftCation_Record& r = *SoftCation_Table.row(i);
        // The expected record borrows the row's own key, so only the parameters are tested against
        // 0. The parentheses are needed because the macro would otherwise split its arguments at
        // the commas inside the braces.
        EXPECT_EQ(r, (SoftCation_Record{r.Symb, 0, 0, 0, 0, 0, 0, 0})) << r.Symb;
    }
}

TEST_F(BondValenceRows, SoftCationKeysAndLookUps) {
    std::set<std::string_view> keys;
    for (int i = 1; i <= Num_SoftCations; ++i) {
        const std::string_view key = SoftCation_Table.row(i)->Symb;
        EXPECT_EQ(key.size(), SoftCation_Symb_Length);
        EXPECT_TRUE(key == "NH4+1" || key.back() == ' ') << key;
        keys.insert(key);
        if (key != "NH4+1") {
            // A five-character key such as "H+1  " must still find the four-character species key
            // "H+1 ", so the look-up has to disregard surplus trailing blanks. "NH4+1" is exempt
            // because its species row is keyed "NH+1".
            EXPECT_NE(Species_Table.find(key), 0) << key;
        }
    }
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(Num_SoftCations));
    struct Case {
        const char* key;
        int row;
    };
    // The row numbers show that this table is not in key order: MO+6 is row 64 and MO+5 row 89.
    // Nothing may rely on sorted keys when searching it.
    const Case cases[] = {{"FE+3", 40}, {"Fe+3", 0}, {"NH4+", 0}, {"NH4+1", 9}, {"NH+1", 0}, {"MO+6", 64},
                          {"MO+5", 89}, {"W+5", 65}, {"TA+4", 101}, {"TA+5", 131}, {"W+6", 132}};
    for (const Case& c : cases) {
        EXPECT_EQ(SoftCation_Table.find(c.key), c.row) << c.key;
    }
}

// The rows given in full follow the relations between the columns and the species table
// (softness sigma, block and period of the cation).
TEST_F(BondValenceRows, SoftCationRowsFollowTheirRelations) {
    const float sigma_o = Species_Table.row(Species_Table.find("O-2"))->Softness;
    struct Case {
        const char* cation;
        const char* species;
        int valence;
    };
    // The cation and species keys are separate since ammonium is "NH4+1" in one table and "NH+1"
    // in the other. The cases reach both forms of the D0 relation: FE+3 has block 2, the others
    // block 0 or 1.
    const Case cases[] = {{"H+1", "H+1", 1}, {"C+2", "C+2", 2}, {"NH4+1", "NH+1", 1}, {"FE+3", "FE+3", 3}};
    for (const Case& c : cases) {
        const SoftCation_Record& r = *SoftCation_Table.row(SoftCation_Table.find(c.cation));
        const Species_Record& s = *Species_Table.row(Species_Table.find(c.species));
        const double b = 1.0 / r.Alpha, v = c.valence, n = s.N_Quantum;
        // For FE+3, b = 1/2.380952 = 0.42 and the softness difference is 0.06481, so the first
        // term is 0.93331 * 1.7084 = 1.59447. The logarithm of 3/5.733 is -0.64763, which adds
        // 0.27200 and gives the stored 1.86647.
        const double rmin = (0.9185 + 0.2285 * std::fabs(s.Softness - sigma_o)) * r.R0 - b * std::log(v / r.Nc);
        EXPECT_NEAR(r.Rmin, rmin, 6e-5) << c.cation;
        // Uses the rmin computed above, not the stored one. For FE+3 the second form applies: 14.4
        // * 0.1764 * sqrt(6) / (1.86647 * sqrt(4)) = 1.66681. For H+1 the first gives 14.4 *
        // 0.208849 / (1.12768 * sqrt(2)) = 1.8858.
        const double d0 = s.Block <= 1 ? 14.4 * b * b * v / (rmin * std::sqrt(2.0 * n))
                                       : 14.4 * b * b * std::sqrt(2.0 * v) / (rmin * std::sqrt(n));
        EXPECT_NEAR(r.D0, d0, 6e-5) << c.cation;
    }
}

// ---- Soft bond-valence parameters ---------------------------------------------------------

struct SoftPair {
    float R0, B, Av_Coord, R_Cutoff;
    int Ref;
};

// The list is positional: entry j belongs to Anion_List[j], so a gap in the middle has to be
// filled with an all-zero entry, while columns after the end of the list are expected to be zero.
void expect_soft_row(int i, std::string_view key, const std::vector<SoftPair>& first_nine) {
    const SoftBV_Param_Record* r = SoftBV_Param_Table.row(i);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Symb, key);
    for (std::size_t j = 0; j < Num_Anions; ++j) {
        const SoftPair want = j < first_nine.size() ? first_nine[j] : SoftPair{0, 0, 0, 0, 0};
        EXPECT_EQ(r->R0[j], want.R0) << key << " " << Anion_List[j];
        EXPECT_EQ(r->B[j], want.B) << key << " " << Anion_List[j];
        EXPECT_EQ(r->Av_Coord[j], want.Av_Coord) << key << " " << Anion_List[j];
        EXPECT_EQ(r->R_Cutoff[j], want.R_Cutoff) << key << " " << Anion_List[j];
        EXPECT_EQ(r->Ref[j], want.Ref) << key << " " << Anion_List[j];
    }
}

TEST_F(BondValenceRows, SoftBVRowsGivenInFull) {
    const SoftPair none{0, 0, 0, 0, 0};
    // The seventh and eighth pairs have an average coordination of 0 but are present, so that
    // field does not show absence; the reference does.
    expect_soft_row(1, "AG+1", {{1.78239f, 0.394f, 4.438f, 5, 33}, {1.58298f, 0.498f, 9, 5, 34},
                                {1.98819f, 0.429f, 5.667f, 5, 34}, {2.03699f, 0.47f, 5, 5.5f, 34},
                                {2.08036f, 0.53f, 4.692f, 6, 34}, {2.11006f, 0.365f, 3.308f, 5, 34},
                                {2.17409f, 0.385f, 0, 5, 34}, {2.34487f, 0.42f, 0, 5, 34}, none});
    // The first pair repeats what the cation table holds for H+1: R0 0.87045, coordination 1.923,
    // cutoff 4 and reference 33, with 1/0.457 giving its Alpha of 2.188184. A change to one table
    // calls for the same change in the other.
    expect_soft_row(50, "H+1 ", {{0.87045f, 0.457f, 1.923f, 4, 33}, {0.70779f, 0.558f, 2, 4.5f, 35},
                                 {1.0104f, 0.685f, 6.333f, 5.5f, 34}, {1.2f, 0.725f, 0, 6, 34},
                                 {1.29f, 0.786f, 0, 6.5f, 34}, {1.19164f, 0.591f, 1, 5.5f, 35},
                                 {1.2975f, 0.625f, 0, 6, 34}, {1.4039f, 0.678f, 0, 6.5f, 34},
                                 {0.91281f, 0.54f, 0, 5, 34}});
    expect_soft_row(159, "XE+2", {none, {1.77407f, 0.569f, 2, 6.5f, 34}});
    expect_soft_row(168, "ZR+4", {{1.84505f, 0.49f, 6.765f, 5.5f, 33}, {1.83174f, 0.388f, 7.146f, 5.5f, 34},
                                  {2.18437f, 0.608f, 6, 6.5f, 34}, {2.32815f, 0.648f, 6, 7, 34}, none,
                                  {2.26265f, 0.626f, 6.333f, 7, 34}});
}

TEST_F(BondValenceRows, SoftBVKeysLookUpsAndAbsentPairs) {
    for (int i = 1; i <= Num_SoftBV_Params; ++i) {
        const SoftBV_Param_Record& r = *SoftBV_Param_Table.row(i);
        EXPECT_EQ(r.Symb.size(), Symb_Length);
        if (i > 1) {
            // Strictly ascending over all rows, so this table has no repeated key.
            EXPECT_LT(SoftBV_Param_Table.row(i - 1)->Symb, r.Symb) << i;
        }
        for (std::size_t j = 0; j < Num_Anions; ++j) {
            const bool present = r.Ref[j] != 0;
            // Soft parameters exist for the first nine anion columns only; the remaining ones must
            // stay empty in all rows.
            if (j >= 9) {
                EXPECT_FALSE(present) << r.Symb << " " << Anion_List[j];
            }
            if (present) {
                EXPECT_GT(r.R0[j], 0.0f);
                EXPECT_GT(r.B[j], 0.0f);
                EXPECT_GT(r.R_Cutoff[j], 0.0f);
                EXPECT_TRUE(r.Ref[j] >= 33 && r.Ref[j] <= 35) << r.Symb;
            } else {
                // An absent pair is zero in all four fields, with no default such as the 0.37 of
                // the other parameter table. As long as no entry is negative, a zero sum means
                // that each of them is zero.
                EXPECT_EQ(r.R0[j] + r.B[j] + r.Av_Coord[j] + r.R_Cutoff[j], 0.0f) << r.Symb;
            }
        }
    }
    struct Case {
        const char* key;
        int row;
    };
    // HX+1 and D+1 have rows of their own and do not fall back to H+1. FE+9 has a row in the
    // bond-valence table but none here.
    const Case cases[] = {{"B+3 ", 9}, {"B+3", 9}, {"BA+2", 10}, {"C+4", 16}, {"ag+1", 0}, {"AG+1", 1},
                          {"H+1", 50}, {"HX+1", 55}, {"D+1", 37}, {"ZR+4", 168}, {"FE+9", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SoftBV_Param_Table.find(c.key), c.row) << c.key;
    }
}

}  // namespace
