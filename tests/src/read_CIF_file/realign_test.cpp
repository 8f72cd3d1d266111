// Aligned loop rows: the cells of the numeric columns, the atom-site layout table, and rows
// laid out so that every value stays one value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/realign.h"

namespace {

using ARCHIVE_REALIGN::Field;

std::vector<FmtCell> cells(const std::vector<std::string>& texts, int mode) {
    std::vector<FmtCell> out = {{9, 9}};  // replaced whole
    GET_FMT(static_cast<int>(texts.size()), texts, out, mode);
    return out;
}

TEST(GetFmt, CellsByModeAndValue) {
    const struct {
        std::vector<std::string> texts;
        int mode;
        std::vector<FmtCell> cells;
    } cases[] = {
        {{"0.25(3)", "-0.75(2)", "0.0"}, 0, {{1, 12}, {0, 13}, {1, 12}}},
        {{"99.99(2)", "100.02(3)", "9.87(5)"}, 100, {{1, 12}, {0, 13}, {1, 12}}},
        {{"-179.8(2)", "-65.4(3)", "-0.5(4)", "0.5(4)", "65.4(3)", "179.8(2)"},
         -100,
         {{0, 13}, {1, 12}, {2, 11}, {3, 10}, {2, 11}, {1, 12}}},
        {{"-0.0(3)", "9.995(3)"}, -100, {{2, 11}, {2, 11}}},
        // A first text without a number takes the cell of 0; a later one keeps the last value.
        {{"?", "150.1(2)", "."}, 100, {{1, 12}, {0, 13}, {0, 13}}},
        {{"1.0"}, 50, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(cells(c.texts, c.mode), c.cells);
    }
    EXPECT_EQ(cells({}, 0), std::vector<FmtCell>{});
}

TEST(AtomSiteLayouts, TableRowsAndChoice) {
    const auto& table = ARCHIVE_REALIGN::kAtomSiteLayouts;
    ASSERT_EQ(table.size(), 24u);
    EXPECT_EQ(table[0].fields, "5, 3, C, 5, 10, 5, 4, 2, 2");
    EXPECT_EQ(table[9].fields, "5, 3, C, 5, 10, 5, 4, 2, 2, 2, 2, 2");
    EXPECT_EQ(table[21].fields, "5, C, 5, 7, 5, 3, 2, 3");
    EXPECT_EQ(table[23].flags, '0');
    EXPECT_EQ(table[23].one_char, 'N');

    // The archive's loop: flags in column 11, type second, 15 items.
    NUMOR_REFINEMENT_FLAGS = 11;
    NUMOR_H_TYPE_SYMBOL = 2;
    NUMOR_MULTIPLICITY = 9;
    NUMOR_OCCUPANCY = 8;
    std::vector<std::string_view> row = {"C1", "C", "0.1", "0.2", "0.3", "0.01", "Uani", "1",
                                         "1",  "d", ".",   ".",   ".",   ".",    "."};
    EXPECT_EQ(ARCHIVE_REALIGN::atom_site_layout(row), &table[9]);
    row[10] = "P";
    EXPECT_EQ(ARCHIVE_REALIGN::atom_site_layout(row), &table[1]);
    NUMOR_H_TYPE_SYMBOL = 15;
    EXPECT_EQ(ARCHIVE_REALIGN::atom_site_layout(row), &table[5]);
    NUMOR_H_TYPE_SYMBOL = 3;  // neither second nor last
    EXPECT_EQ(ARCHIVE_REALIGN::atom_site_layout(row), nullptr);

    // No flag column, 11 items, type last: the occupancy's length decides.
    NUMOR_REFINEMENT_FLAGS = 0;
    NUMOR_H_TYPE_SYMBOL = 11;
    NUMOR_OCCUPANCY = 7;
    std::vector<std::string_view> eleven(11, "x");
    EXPECT_EQ(ARCHIVE_REALIGN::atom_site_layout(eleven), &table[20]);
    eleven[6] = "0.5";
    EXPECT_EQ(ARCHIVE_REALIGN::atom_site_layout(eleven), &table[21]);
    NUMOR_OCCUPANCY = 0;
    EXPECT_EQ(ARCHIVE_REALIGN::atom_site_layout(eleven), nullptr);
    eleven.resize(13);  // a count without a layout when there is no flag column
    EXPECT_EQ(ARCHIVE_REALIGN::atom_site_layout(eleven), nullptr);
}

TEST(LayOut, FieldsWidenRatherThanJoinValues) {
    const std::vector<Field> fields = {{0, 5, true}, {0, 3, true}, {1, 12, true}, {0, 4, true}, {0, 2, true}};
    EXPECT_EQ(ARCHIVE_REALIGN::lay_out(fields, {"O1", "O", "0.5(1)", "d", "."}), "O1   O   0.5(1)      d   . ");
    // A label of five characters, a flag of four: each keeps a blank before the next value.
    EXPECT_EQ(ARCHIVE_REALIGN::lay_out(fields, {"C10A1", "O", "0.5(1)", "calc", "R"}),
              "C10A1 O   0.5(1)      calc R ");
    // A value that fills its field before a cell with a leading blank needs no more room.
    EXPECT_EQ(ARCHIVE_REALIGN::lay_out(fields, {"C1", "Hg1", "0.5(1)", "d", "."}), "C1   Hg1 0.5(1)      d   . ");
    // A value longer than its cell is not cut.
    EXPECT_EQ(ARCHIVE_REALIGN::lay_out({{1, 12, true}, {0, 2, true}}, {"0.123456789(12)", "."}), " 0.123456789(12) . ");
}

TEST(SplitValues, QuotedValuesKeepTheirQuotes) {
    const std::vector<ARCHIVE_REALIGN::Value> v =
        ARCHIVE_REALIGN::split_values(" 'C' \"it's\"  0.0033 'Intl Tables 4.2' x'y");
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0].text, "'C'");
    EXPECT_TRUE(v[0].quoted);
    EXPECT_EQ(v[1].text, "\"it's\"");
    EXPECT_EQ(v[2].text, "0.0033");
    EXPECT_FALSE(v[2].quoted);
    EXPECT_EQ(v[3].text, "'Intl Tables 4.2'");
    EXPECT_EQ(v[4].text, "x'y");
}

}  // namespace
