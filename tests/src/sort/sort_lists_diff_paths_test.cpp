// HKL_DIFF decodes the lines of the usual layouts directly and finds partners in a box of
// indices; other layouts take the formatted reader and widely spread indices a hash table.
// Both ways must give the same file, line for line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "tests/base/temp_folder.h"

namespace {

using namespace GLOBAL_VARIABLES;

class HklDiffPathsTest : public test_support::AppTest {
protected:
    std::string diff(const std::string& first, const std::string& second) {
        FILENAME_IN.HKL_DIFF(1) = first;
        FILENAME_IN.HKL_DIFF(2) = second;
        HKL_DIFF_ROUTINE();
        console();
        return test_support::read_file("HKL_diff.hkl");
    }
};

// A reflection line of fields as given: h, k, l right-aligned in 4 columns, F2 and sigma in 8.
std::string line(const std::string& h, const std::string& k, const std::string& l, const std::string& f2,
                 const std::string& sig) {
    std::string s;
    for (const std::string* f : {&h, &k, &l}) s += std::string(4 - f->size(), ' ') + *f;
    for (const std::string* f : {&f2, &sig}) s += std::string(8 - f->size(), ' ') + *f;
    return s;
}

// Lines of the plain forms and of every form the direct decoding must leave to the reader.
std::vector<std::string> lines() {
    std::vector<std::string> v = {
        line("1", "0", "0", "100.00", "3.00"),
        line("-1", "2", "-3", "55.5", "1.2"),
        line("2", "0", "0", "12345678", "125"),   // no point: the last two digits are decimals
        line("2", "1", "0", "+7.25", "-0.5"),
        line("2", "2", "0", "1.", ".5"),
        line("2", "3", "0", "", "0.00"),           // a blank field is 0
        line("+3", "-0", "1", "1 2.5", "0.1"),    // a blank inside a field is dropped
        line("3", "1", "1", "1e2", "1.0E+01"),    // exponents (1e2 without a point: 0.01e2)
        line("3", "2", "1", "\t3.0", "1.0"),      // a tab
        line("3", "3", "1", "abc", "1.0"),        // letters: no values
        line("3", "4", "1", "1.2.3", "1.0"),
        line("3", "5", "1", "--1", "1.0"),
        line("3", "6", "1", "-", "1.0"),
        line("3", "7", "1", "1.5D+01", "+"),      // a D exponent, a sign alone
        line("x", "1", "1", "5.0", "1.0"),
        line("4", "1 1", "1", "5.0", "1.0"),
        "   1   0   0   50",                      // a short line: the missing fields are blank
        "   3",
        line("5", "0", "0", "20.00", "2.00") + "\r",
        line("5", "1", "0", "20.00", "2.00") + "   9 0.1 0.2 0.3 0.4 0.5 0.6",
        line("5", "2", "0", "20.00", "2.00") + std::string(240, ' ') + "tail",
        "letters only here",
        line("-9", "-9", "-9", "1.00", "1.00"),
    };
    return v;
}

std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += x + "\n";
    return s;
}

TEST_F(HklDiffPathsTest, DirectDecodingGivesTheFormattedReadersFile) {
    const std::vector<std::string> first = lines();
    // The second file: the same lines in reverse (so other values meet), then again in order
    // (later duplicates are never used), with values of their own.
    std::vector<std::string> second = {line("1", "0", "0", "25.00", "4.00"), line("3", "1", "1", "10.00", "2.00")};
    second.insert(second.end(), first.rbegin(), first.rend());
    second.push_back(line("1", "0", "0", "77.00", "1.00"));
    for (const std::string& x : first) second.push_back(x);
    second.push_back(line("2", "0", "0", "0.25", "0.50"));
    const std::string tail = join({line("0", "0", "0", "0.00", "0.00"), line("2", "0", "0", "1.00", "1.00")});
    test_support::write_file("a.hkl", join(first) + tail);
    test_support::write_file("b.hkl", join(second) + tail);
    const std::string header = "title\n(I4,I4,I4,F8.2,F8.2)\nthird\n";
    test_support::write_file("a.int", header + join(first) + tail);
    test_support::write_file("b.int", header + join(second) + tail);

    const std::string direct = diff("a.hkl", "b.hkl");
    EXPECT_EQ(direct, diff("a.int", "b.int"));
    EXPECT_EQ(direct, diff("a.hkl", "b.int"));
    EXPECT_EQ(direct, diff("a.int", "b.hkl"));
    // Lines of the plain forms and of the reader's forms are both there.
    EXPECT_NE(direct.find("   1   0   0   75.00    5.00\n"), std::string::npos) << direct;
    EXPECT_NE(direct.find("   1   0   0  -24.50    4.00\n"), std::string::npos) << direct;
    EXPECT_NE(direct.find("   3   1   1   -9.00   10.20\n"), std::string::npos) << direct;
    EXPECT_EQ(direct.find("   3   3   1"), std::string::npos) << direct;
}

TEST_F(HklDiffPathsTest, WidelySpreadIndicesFindTheSamePartners) {
    const std::vector<std::string> first = lines();
    std::vector<std::string> second(first.rbegin(), first.rend());
    test_support::write_file("a.hkl", join(first));
    test_support::write_file("b.hkl", join(second));
    const std::string boxed = diff("a.hkl", "b.hkl");
    ASSERT_FALSE(boxed.empty());
    // One far reflection in the second file spreads its indices beyond any box.
    second.insert(second.begin() + 3, line("9999", "-999", "9999", "1.00", "1.00"));
    second.push_back(line("-999", "9999", "-999", "1.00", "1.00"));
    test_support::write_file("b.hkl", join(second));
    EXPECT_EQ(diff("a.hkl", "b.hkl"), boxed);
    // Reflections of the first file beyond the second file's indices have no partner.
    test_support::write_file("b.hkl", join({line("1", "0", "0", "90.00", "4.00")}));
    test_support::write_file("a.hkl", join({line("2", "0", "0", "9.00", "4.00"), line("1", "0", "0", "95.00", "3.00"),
                                            line("0", "0", "-1", "9.00", "4.00"), line("1", "1", "0", "9.00", "4.00")}));
    EXPECT_EQ(diff("a.hkl", "b.hkl"), "   1   0   0    5.00    5.00\n");
}

}  // namespace
