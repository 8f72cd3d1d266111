// The International Tables generator table and its look-up by number or short symbol.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/zanf/spacegroup_tables_groups.h"
#include "zanf/SpaceGroup_Tables.h"

namespace {

using namespace SpaceGroup_Tables;

// Runs the generator look-up by number and by symbol, then proves the whole table against
// reference groups. A list returned by Get_IT_Generators is split at semicolons, each triplet
// becomes an operator in parse_op, and the closure of those operators must equal the group of the
// matching settings row. Err_Tables and Err_Tables_Mess are shared by all calls, so a test reads
// them straight after the call they belong to. The expected message is padded because the stored
// one is compared at its full fixed width.
const std::string error_message =
    base::pad(" Error in the symbol or number of the space group", Err_Tables_Mess_Length);

TEST(GetITGenerators, ByNumber) {
    std::string out;
    Get_IT_Generators("14", out);
    EXPECT_FALSE(Err_Tables);
    EXPECT_EQ(out, " -x,y+1/2,-z+1/2; -x,-y,-z");
    Get_IT_Generators("   14      ", out);
    EXPECT_FALSE(Err_Tables);
    EXPECT_EQ(out, " -x,y+1/2,-z+1/2; -x,-y,-z");
    Get_IT_Generators("1", out);
    EXPECT_EQ(out, " x,y,z");
    Get_IT_Generators("230", out);
    EXPECT_EQ(out, " x+1/2,y+1/2,z+1/2; -x+1/2,-y,z+1/2; -x,y+1/2,-z+1/2; z,x,y; y+3/4,x+1/4,-z+1/4; -x,-y,-z");
}

// A bad number overwrites the output with the identity, whereas an unknown symbol leaves it
// untouched. The values 0 and 231 lie just outside the range 1 to 230.
TEST(GetITGenerators, NumberOutOfRangeGivesTheIdentityAndTheError) {
    for (const char* text : {"0", "231", "-3"}) {
        std::string out = "previous";
        Get_IT_Generators(text, out);
        EXPECT_TRUE(Err_Tables) << text;
        EXPECT_EQ(Err_Tables_Mess, error_message);
        EXPECT_EQ(out, " x,y,z") << text;
    }
    // A later success clears the flag; the message keeps its text.
    std::string out;
    Get_IT_Generators("14", out);
    EXPECT_FALSE(Err_Tables);
    EXPECT_EQ(Err_Tables_Mess, error_message);
}

TEST(GetITGenerators, BySymbol) {
    const std::string p21c = " -x,y+1/2,-z+1/2; -x,-y,-z";
    for (const char* text : {"P 21/c", "p 21/c", "P 21/C", "P 21/c              "}) {
        std::string out;
        Get_IT_Generators(text, out);
        EXPECT_FALSE(Err_Tables) << text;
        EXPECT_EQ(out, p21c) << text;
    }
    std::string out;
    Get_IT_Generators("F d -3 m", out);
    EXPECT_FALSE(Err_Tables);
    EXPECT_EQ(out, " x+1/2,y+1/2,z; x+1/2,y,z+1/2;-x+3/4,-y+1/4,z+1/2;-x+1/4,y+1/2,-z+3/4;z,x,y;y+3/4,x+1/4,-z+1/2;-x,-y,-z");
}

TEST(GetITGenerators, UnknownSymbolLeavesTheOutput) {
    // Matching ignores case and trailing blanks but nothing else: a leading blank, a doubled inner
    // blank, the full monoclinic symbol or extra text after the symbol all fail.
    for (const char* text : {"P 1 21/c 1", " P 21/c", "P 21/c ab", "P  21/c", "", "X 1"}) {
        std::string out = "previous";
        Get_IT_Generators(text, out);
        EXPECT_TRUE(Err_Tables) << text;
        EXPECT_EQ(Err_Tables_Mess, error_message);
        EXPECT_EQ(out, "previous") << text;
    }
}

TEST(GeneratorTable, EntryLayout) {
    std::string out;
    // This look-up is what fills Generator_Table, so it has to come before the entries are read.
    Get_IT_Generators("1", out);
    ASSERT_TRUE(Generator_Table_Filled);
    for (int n = 1; n <= Num_Generator_Entries; ++n) {
        const std::string& e = Generator_Table[static_cast<std::size_t>(n - 1)];
        ASSERT_EQ(e.size(), Generator_Entry_Length) << n;
        EXPECT_EQ(e[10], ':') << n;
        EXPECT_EQ(e[11], ' ') << n;
        EXPECT_NE(e[0], ' ') << n;
        const int used = base::len_trim(e);
        // The symbol field and colon take 11 characters and the rest is the list with its leading
        // blank. For 227 the list has 103 characters, so the text ends at 11 + 103 = 114.
        const int expected_end = n == 227 ? 114 : n == 228 ? 110 : 0;
        if (expected_end > 0) {
            EXPECT_EQ(used, expected_end);
        } else {
            EXPECT_LT(used, 110) << n;
        }
    }
    EXPECT_EQ(base::trim(Generator_Table[13]), "P 21/c    : -x,y+1/2,-z+1/2; -x,-y,-z");
    EXPECT_EQ(base::trim(Generator_Table[225]).substr(0, 12), "F m -3 c  : ");
}

// A coordinate triplet such as "-x+y,-y+1/4,z+3/4" as an operator in 24ths.
sg_test::Op parse_op(const std::string& text) {
    sg_test::Op op;
    int row = 0;
    std::size_t i = 0;
    // The loop runs one step past the last character so that the end of the text closes the third
    // component just as a comma closes the first two. For "x,y,z" row goes up at positions 1, 3
    // and 5 and ends at 3.
    while (i <= text.size()) {
        if (i == text.size() || text[i] == ',') {
            ++row;
            ++i;
            if (i > text.size()) break;
            continue;
        }
        int sign = 1;
        if (text[i] == '+' || text[i] == '-') sign = text[i++] == '-' ? -1 : 1;
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            int num = 0, den = 1;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) num = num * 10 + (text[i++] - '0');
            if (i < text.size() && text[i] == '/') {
                ++i;
                den = 0;
                while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) den = den * 10 + (text[i++] - '0');
            }
            // Testing for zero first keeps the remainder from dividing by zero. Only divisors of
            // 24 give whole 24ths: "3/4" adds 3 * (24 / 4) = 18.
            if (den == 0 || 24 % den != 0) throw std::runtime_error("bad fraction in " + text);
            op.t[static_cast<std::size_t>(row)] += sign * num * (24 / den);
        } else {
            const std::size_t col = std::string("xyz").find(text[i++]);
            if (col == std::string::npos) throw std::runtime_error("bad operator " + text);
            // Terms accumulate, so "-x+y" sets -1 in column 0 and +1 in column 1 of the same row.
            op.r[static_cast<std::size_t>(row)][col] += sign;
        }
    }
    if (row != 3) throw std::runtime_error("bad operator " + text);
    return op;
}

// The generators of entry n close to exactly the group of the Hall symbol of the row whose
// symbol equals the entry's symbol in upper case (the reference setting of number n).
TEST(GeneratorTable, EachListGeneratesTheHallGroupOfItsRow) {
    const auto groups = sg_test::load_reference_groups();
    Fill_Setting_Table();
    for (int n = 1; n <= Num_Generator_Entries; ++n) {
        std::string list;
        Get_IT_Generators(std::to_string(n), list);
        ASSERT_FALSE(Err_Tables);
        // Columns 0 to 9 hold the symbol. Upper case is needed because the settings table writes
        // "P 21/C" where this table has "P 21/c".
        const std::string symbol = base::to_upper(base::trim(Generator_Table[static_cast<std::size_t>(n - 1)].substr(0, 10)));
        int row = 0;
        for (int i = 1; i <= Num_Settings && row == 0; ++i)
            if (Setting_Row(i).HM_Symbol == symbol) row = i;
        ASSERT_NE(row, 0) << symbol;
        EXPECT_EQ(Setting_Row(row).Group_Number, n);
        const std::string code(Setting_Row(row).Setting_Code);
        EXPECT_TRUE(code.empty() || code == "b" || code == "b1" || code == "2" || code == "H") << n << " " << code;

        std::vector<sg_test::Op> generators;
        std::vector<std::string> texts;
        std::size_t start = 0;
        while (start < list.size()) {
            std::size_t end = list.find(';', start);
            // The last generator has no semicolon after it; taking the list's size as its end also
            // stops the loop.
            if (end == std::string::npos) end = list.size();
            const std::string text = base::strip(list.substr(start, end - start));
            generators.push_back(parse_op(text));
            texts.push_back(text);
            start = end + 1;
        }
        // Only entry 1 lists the identity; a centrosymmetric list ends in the inversion.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "x,y,z"), n == 1 ? 1 : 0) << n;
        EXPECT_EQ(texts.back() == "-x,-y,-z", groups[static_cast<std::size_t>(row - 1)].centric) << n;
        const auto generated = sg_test::closure(generators);
        // Comparing whole sets catches a missing operator as well as a surplus one.
        EXPECT_EQ(generated, groups[static_cast<std::size_t>(row - 1)].all()) << n << " " << symbol;
    }
}

}  // namespace
