// Every tabulated setting, built from its Hall symbol, is identified again by the Hall search.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace SpaceGroup_Tools;
namespace T = SpaceGroup_Tables;

namespace {

// The first row holding the Hall symbol of row r (rows 382/384, 386/388 and 390/392, and the
// full and short monoclinic symbols, share one).
int first_row_of_hall(int r) {
    for (int k = 1; k <= T::Num_Settings; ++k)
        if (T::Setting_Row(k).Hall_Symbol == T::Setting_Row(r).Hall_Symbol) return k;
    return 0;
}

// The reduced operators of a Hall symbol, as the generation road leaves them, in a record
// that holds only what the search reads.
SpaceGroup_Record record_from_hall(std::string_view hall) {
    int crystal_system = 0, centric = 0, lattice = 0, count = 0, generators = 0;
    std::vector<Rot3> rotations(384);
    std::vector<Vec3> translations(384);
    std::string bravais;
    Vec3 centre{};
    Clear_Sym_Error();
    Group_From_Hall_Symbol(crystal_system, centric, lattice, count, rotations, translations, bravais, centre,
                           generators, hall);
    EXPECT_FALSE(Err_SpaceGroup) << hall << ": " << Err_SpaceGroup_Mess;
    SpaceGroup_Record g;
    g.LATTICE_LETTER = bravais.substr(1, 1);
    g.CENTRE_CODE = centric;
    g.CENTRE_AT = centre;
    g.NUM_REDUCED_OPS = count;
    for (int k = 0; k < count; ++k) g.SYMOP.push_back({rotations[k], translations[k]});
    return g;
}

// Rows whose tabulated Hall symbol is not the one the search writes for their operators; they
// are found by their operator set instead:
//   362, 365  "B 2ab 2c -1ac", "C 2bc 2n -1ab": the inversion's translation is a centring
//             vector, so the search writes "B 2ab 2c -1" and "C 2bc 2c -1";
//   398       "-I 2 2ab": the search shortens 2ab by the I centring to "-I 2 2c";
//   505, 507, 537..540  symbols with a change of origin, "P 31 2c (0 0 1)", which the
//             search never writes;
//   510, 516, 518, 524, 526  rhombohedral axes with twofolds or mirrors ("P 3* 2"), whose
//             three face-diagonal twofolds all become generators.
constexpr std::array<int, 14> Rows_Written_Otherwise = {362, 365, 398, 505, 507, 510, 516, 518, 524, 526, 537, 538, 539, 540};

// Identifies g, built from the Hall symbol of row r, and checks that the row comes back (the
// first of the rows sharing its Hall symbol).
void expect_row_found(int r, SpaceGroup_Record g) {
    const T::SpaceGroup_Setting_Record& row = T::Setting_Row(r);
    g.SG_NUMBER = 0;
    g.HM_SYMBOL = g.HALL_SYMBOL = g.TABLE_SETTING = g.SETTING_TYPE = "";
    std::string text;
    Clear_Sym_Error();
    Find_Hall_Symbol(g, &text);
    EXPECT_FALSE(Err_SpaceGroup);
    if (std::find(Rows_Written_Otherwise.begin(), Rows_Written_Otherwise.end(), r) == Rows_Written_Otherwise.end()) {
        EXPECT_EQ(base::strip(text), row.Hall_Symbol);
    }
    const T::SpaceGroup_Setting_Record& found = T::Setting_Row(first_row_of_hall(r));
    EXPECT_EQ(g.SG_NUMBER, row.Group_Number);
    EXPECT_EQ(g.HALL_SYMBOL, row.Hall_Symbol);
    EXPECT_EQ(g.HM_SYMBOL, found.HM_Symbol);
    EXPECT_EQ(g.TABLE_SETTING, found.Setting_Code);
    EXPECT_EQ(g.SETTING_TYPE, "Tabulated Setting");
}

TEST(HallSearchTable, EveryGeneratedSettingFindsItsRow) {
    T::Fill_Setting_Table();
    for (int r = 1; r <= T::Num_Settings; ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r << " " << T::Setting_Row(r).Hall_Symbol);
        expect_row_found(r, record_from_hall(T::Setting_Row(r).Hall_Symbol));
    }
}

TEST(HallSearchTable, EveryConstructedSettingFindsItsRow) {
    T::Fill_Setting_Table();
    for (int r = 1; r <= T::Num_Settings; ++r) {
        const std::string hall(T::Setting_Row(r).Hall_Symbol);
        SCOPED_TRACE(testing::Message() << "row " << r << " " << hall);
        SpaceGroup_Record g;
        Set_SpaceGroup(hall, g, std::nullopt, std::nullopt, "HAL");
        ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
        expect_row_found(r, g);
    }
}

}  // namespace
