// The console listings of vectors and matrices, exact to the character, and the uniform
// random matrix generator.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "zanf/Eigen_Tools.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;
using Lines = std::vector<std::string>;
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Fixture that captures the console in a string stream, so tests compare printed output line by
// line. A test prints, calls lines() for what appeared, and can then print again in the same body.
class Listing : public ::testing::Test {
protected:
    void SetUp() override { base::console::set_output(&out_); }
    // Detach the console before out_ is destroyed with the fixture; otherwise it would keep a
    // dangling pointer.
    void TearDown() override { base::console::set_output(nullptr); }
    Lines lines() {
        // Buffered text must reach out_ before it is read.
        base::console::flush();
        Lines result;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);) result.push_back(line);
        // Emptying the stream makes each call return only what was printed since the previous one.
        out_.str("");
        return result;
    }

private:
    std::ostringstream out_;
};

TEST_F(Listing, IntegerVector) {
    const std::vector<int> a = {1, 20, -7};
    // The trailing blanks of the title must be dropped: the second line is exactly "Counts".
    PRINT_INT_VECTOR(3, a, "Counts   ");
    const Lines got = lines();
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0], " ");
    EXPECT_EQ(got[1], "Counts");
    EXPECT_EQ(got[2], " ");
    EXPECT_EQ(got[5], blanks(9) + "3:" + blanks(12) + "-7");
    EXPECT_EQ(got[5].size(), 25u);
    EXPECT_EQ(got[4], blanks(9) + "2:" + blanks(12) + "20");

    // With a blank title and no entries, just one of the two " " lines around the title remains.
    PRINT_INT_VECTOR(0, {}, "    ");
    EXPECT_EQ(lines(), (Lines{" "}));
}

TEST_F(Listing, RealVector) {
    const Vec a = {0.5, -1234.5678};
    PRINT_REAL_VECTOR(2, a, "  ");
    // Eight significant digits, then four blanks where an exponent would stand. Unlike the integer
    // listing, a blank title still leaves its empty line.
    EXPECT_EQ(lines(),
              (Lines{"", "", "", "         1    0.50000000    ", "         2    -1234.5678    "}));
}

TEST_F(Listing, VectorPairLayouts) {
    // Every entry is a whole number, so both columns use the 8-character integer layout.
    PRINT_REAL_VECTOR_PAIR(2, Vec{1, 2}, Vec{3, -4}, "Pair");
    EXPECT_EQ(lines(),
              (Lines{"", "Pair", "", "       1       1       3", "       2       2      -4"}));

    // The single fraction -4.5 moves both columns to six decimals, whole numbers included.
    PRINT_REAL_VECTOR_PAIR(2, Vec{1, 2}, Vec{3, -4.5}, "Pair");
    EXPECT_EQ(lines(), (Lines{"", "Pair", "", "       1      1.000000      3.000000",
                              "       2      2.000000     -4.500000"}));

    // With 2e6 among fractional entries, the pair takes the general layout of six significant
    // digits, with an exponent where needed.
    PRINT_REAL_VECTOR_PAIR(2, Vec{1.5, 2}, Vec{2e6, 0.5}, "");
    EXPECT_EQ(lines(), (Lines{"", "", "", "       1   1.50000      0.200000E+07",
                              "       2   2.00000      0.500000    "}));

    // Integer-valued entries beyond the 8-character field or the 32-bit range: asterisks,
    // never a cast of an out-of-range double.
    PRINT_REAL_VECTOR_PAIR(1, Vec{1e12}, Vec{123456789}, "");
    // 1e12 fails on both counts, while 123456789 fits 32 bits but needs nine characters. Each
    // fills its own field, giving 16 asterisks.
    EXPECT_EQ(lines(), (Lines{"", "", "", "       1****************"}));
}

TEST_F(Listing, MatrixCellsAndStrips) {
    // 2 rows by 7 columns: two strips, 1-5 and 6-7.
    Vec a(14, 0.0);
    a[0] = 2.0;
    a[1] = 0.5;
    // Row 1, column 2: not a whole number and too large for plain digits, so it prints with an
    // exponent.
    a[2] = 1234567.5;
    // Row 2, column 2: a whole number, but its eight digits plus the point exceed the eight
    // characters available, hence asterisks.
    a[3] = 12345678;
    // The remaining cells hold their own storage index, (i-1) + 2(j-1), so a misplaced cell shows
    // at once: row 1, column 7 must print 12.
    for (int k = 4; k < 14; ++k) a[k] = k;
    PRINT_REAL_MATRIX(2, 7, a, "Matrix");
    const std::string col = blanks(6);
    const Lines want = {
        "",
        "Matrix",
        "",
        "  Col          1" + col + "       2" + col + "       3" + col + "       4" + col +
            "       5" + col,
        "  Row",
        "",
        "    1       2.      " + std::string("  0.123457E+07") + "      4.      " +
            "      6.      " + "      8.      ",
        "    2   0.500000    " + std::string("********      ") + "      5.      " +
            "      7.      " + "      9.      ",
        "",
        "  Col          6" + col + "       7" + col,
        "  Row",
        "",
        "    1      10.           12.      ",
        "    2      11.           13.      ",
    };
    EXPECT_EQ(lines(), want);
}

TEST_F(Listing, MatrixPartClipping) {
    const Vec a = {1, 2, 3, 4};  // 2 by 2
    // The bounds are first row, first column, last row, last column. Rows 2 to 9 clip to row 2 and
    // columns -3 to 100 clip to 1 to 2.
    PRINT_REAL_MATRIX_PART(2, 2, a, 2, -3, 9, 100, "Part");
    EXPECT_EQ(lines(), (Lines{"", "Part", "", "  Col          1      " + blanks(7) + "2      ",
                              "  Row", "", "    2       2.            4.      "}));
    // Columns 2 to 1 form an empty range, so nothing follows the title.
    PRINT_REAL_MATRIX_PART(2, 2, a, 1, 2, 2, 1, "Part");
    EXPECT_EQ(lines(), (Lines{"", "Part"}));
    PRINT_REAL_MATRIX(2, 0, a, "Empty");
    EXPECT_EQ(lines(), (Lines{"", "Empty"}));
    // Strips run over the columns, so a matrix without rows still gets its column heading.
    PRINT_REAL_MATRIX(0, 3, {}, "No rows");
    EXPECT_EQ(lines(),
              (Lines{"", "No rows", "",
                     "  Col          1      " + blanks(7) + "2      " + blanks(7) + "3      ",
                     "  Row", ""}));
    // Non-finite cells and values beyond the 32-bit range take the general field.
    const Vec odd = {std::nan(""), 3e9};
    PRINT_REAL_MATRIX(1, 2, odd, "");
    const Lines got = lines();
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[6], "    1" + blanks(12) + "NaN  0.300000E+10");
}

// ---- random matrix ------------------------------------------------------------------------

TEST(RandomUniformMatrix, ParkMillerSequence) {
    // Each step is seed = 16807 * seed mod 2147483647, and the entry is the new seed times
    // 4.656612875e-10. From 1 the seeds are 16807, 282475249 and 1622650073; the last is handed
    // back.
    int seed = 1;
    Vec r(3, -1.0);
    RANDOM_UNIFORM_MATRIX(3, 1, seed, r);
    EXPECT_EQ(seed, 1622650073);
    EXPECT_EQ(r[0], 16807 * 4.656612875e-10);
    EXPECT_EQ(r[1], 282475249 * 4.656612875e-10);
    EXPECT_EQ(r[2], 1622650073 * 4.656612875e-10);
    EXPECT_NEAR(r[0], 7.826369259e-6, 1e-15);
    EXPECT_NEAR(r[1], 0.1315377881, 1e-10);
    EXPECT_NEAR(r[2], 0.7556053222, 1e-10);

    // 1043618065 is the well-known check value after 10000 steps from seed 1.
    seed = 1;
    Vec many(10000);
    RANDOM_UNIFORM_MATRIX(100, 100, seed, many);
    EXPECT_EQ(seed, 1043618065);

    // Both starts are congruent to -1 modulo 2147483647, so one step gives 2147483647 - 16807 =
    // 2147466840.
    for (const int start : {-1, INT_MIN}) {
        seed = start;
        Vec one(1);
        RANDOM_UNIFORM_MATRIX(1, 1, seed, one);
        EXPECT_EQ(seed, 2147466840) << start;
    }
    // Multiples of the modulus reduce to 0, which the multiplication can never leave: all entries
    // and the returned seed are 0.
    for (const int start : {0, 2147483647, -2147483647}) {
        seed = start;
        Vec zeros(4, -1.0);
        RANDOM_UNIFORM_MATRIX(2, 2, seed, zeros);
        EXPECT_EQ(seed, 0);
        EXPECT_EQ(zeros, Vec(4, 0.0));
    }
}

TEST(RandomUniformMatrix, EmptyShapesAndContinuation) {
    int seed = 42;
    Vec r(4, -1.0);
    RANDOM_UNIFORM_MATRIX(0, 3, seed, r);
    RANDOM_UNIFORM_MATRIX(3, 0, seed, r);
    RANDOM_UNIFORM_MATRIX(2, 3, seed, r);  // r too short for 2 by 3
    // A refused call is refused whole: no partial fill, and the seed does not advance.
    EXPECT_EQ(seed, 42);
    EXPECT_EQ(r, Vec(4, -1.0));

    // The returned seed carries the sequence on, so two 3 by 1 calls must reproduce one 3 by 2
    // call, column after column.
    int s1 = 12345, s2 = 12345;
    Vec first(3), second(3), both(6);
    RANDOM_UNIFORM_MATRIX(3, 1, s1, first);
    RANDOM_UNIFORM_MATRIX(3, 1, s1, second);
    RANDOM_UNIFORM_MATRIX(3, 2, s2, both);
    EXPECT_EQ(s1, s2);
    first.insert(first.end(), second.begin(), second.end());
    EXPECT_EQ(first, both);
}

}  // namespace
